// Reading .xlsx and .ods sheets: a workbook written by libxlsxwriter, and
// hand-made minimal workbooks with the constructs spreadsheet programs use.
#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lista/tabela_fajl.hpp"
#include "zip_test.hpp"

namespace {

using namespace ped::lista;
using ped::lista::test::zip_bajtovi;
using ped::lista::test::zip_dio;
using Redovi = std::vector<std::vector<std::string>>;
using Brojevi = std::vector<std::size_t>;

// Returns the file's raw bytes. There is no text mode flag, so line endings are left alone, and
// the length is passed explicitly because an archive holds NUL bytes that would end a plain C
// string. A file that cannot be opened gives an empty string, which the caller's je_zip check then
// reports.
std::string procitaj_fajl(const QString& putanja) {
    QFile f(putanja);
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = f.readAll();
    return std::string(b.constData(), static_cast<std::size_t>(b.size()));
}

// Writes two sheets to disk, then reads them three ways: by default, by sheet name and by path.
// libxlsxwriter counts rows and columns from 0, while brojevi_redova counts from 1, so a cell
// written at row 3 is expected in row 4.
TEST(TabelaFajl, KnjigaIzLibxlsxwritera) {
    // The directory and the workbook in it are deleted when this object goes out of scope, so it
    // has to outlive the last read by path.
    QTemporaryDir dir;
    const QString putanja = dir.filePath("lista.xlsx");
    lxw_workbook* wb = workbook_new(putanja.toUtf8().constData());
    lxw_worksheet* prvi = workbook_add_worksheet(wb, "Oprema");
    lxw_worksheet* drugi = workbook_add_worksheet(wb, "Cjevovodi");
    lxw_format* datum = workbook_add_format(wb);
    format_set_num_format(datum, "dd.mm.yyyy");
    worksheet_write_string(prvi, 0, 0, "vrsta_opreme", nullptr);
    worksheet_write_string(prvi, 0, 1, "ps", nullptr);
    worksheet_write_string(prvi, 0, 27, "napomena", nullptr);  // column AB
    worksheet_write_string(prvi, 1, 0, "posuda", nullptr);
    worksheet_write_number(prvi, 1, 1, 100000, nullptr);
    worksheet_write_string(prvi, 1, 27, "Čelik, šav", nullptr);
    worksheet_write_boolean(prvi, 3, 0, 1, nullptr);  // row 3 left empty
    // The formula is stored with a ready result, which is what gets read. The sum is
    // 0.30000000000000004 as a double, but the expected text is "0.3", so binary noise must not
    // reach the table.
    worksheet_write_formula_num(prvi, 3, 1, "=0.1+0.2", nullptr, 0.1 + 0.2);
    lxw_datetime dt{2026, 12, 15, 0, 0, 0};
    // A date is stored as a plain day number; the dd.mm.yyyy format alone tells the reader to
    // return "15.12.2026" instead of 46371.
    worksheet_write_datetime(prvi, 4, 0, &dt, datum);
    worksheet_write_blank(prvi, 5, 0, datum);  // formatted, but empty
    worksheet_write_string(drugi, 2, 2, "DN", nullptr);
    // Closing is what writes the file and frees the workbook, so it must come before the bytes are
    // read. The assertion stops the test here, as everything below depends on that file.
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
    const std::string bajtovi = procitaj_fajl(putanja);
    EXPECT_TRUE(je_zip(bajtovi));

    const auto t = procitaj_tabelu(bajtovi);
    ASSERT_TRUE(t.tabela) << t.greska;
    EXPECT_EQ(t.tabela->list, "Oprema");
    // Column AB has index 27, so these rows need 28 elements. The unwritten cells between B and AB
    // are expected as empty strings, which keeps the index of a text equal to its column.
    std::vector<std::string> zaglavlje(28);
    zaglavlje[0] = "vrsta_opreme";
    zaglavlje[1] = "ps";
    zaglavlje[27] = "napomena";
    std::vector<std::string> prvi_red(28);
    prvi_red[0] = "posuda";
    prvi_red[1] = "100000";
    prvi_red[27] = "Čelik, šav";
    EXPECT_EQ(t.tabela->redovi, (Redovi{zaglavlje, prvi_red, {"true", "0.3"}, {"15.12.2026"}}));
    // Row 3 was never written and row 6 holds only a formatted blank, so neither appears. The
    // numbers of the remaining rows still match the sheet, which lets a message point to the right
    // row.
    EXPECT_EQ(t.tabela->brojevi_redova, (Brojevi{1, 2, 4, 5}));

    const auto c = procitaj_tabelu(bajtovi, "Cjevovodi");
    ASSERT_TRUE(c.tabela) << c.greska;
    // Empty cells before the first filled one are kept, but empty rows are not: the single text at
    // C3 becomes one row with two leading empty strings, numbered 3.
    EXPECT_EQ(c.tabela->redovi, (Redovi{{"", "", "DN"}}));
    EXPECT_EQ(c.tabela->brojevi_redova, (Brojevi{3}));

    const auto nema = procitaj_tabelu(bajtovi, "Posude");
    EXPECT_FALSE(nema.tabela);
    // The message quotes the requested name and lists the sheets in workbook order.
    EXPECT_EQ(nema.greska,
              "List \"Posude\" ne postoji u fajlu; listovi: \"Oprema\", \"Cjevovodi\".");

    const auto iz_fajla = ucitaj_tabelu(putanja.toStdString(), "Cjevovodi");
    ASSERT_TRUE(iz_fajla.tabela);
    EXPECT_EQ(iz_fajla.tabela->redovi, c.tabela->redovi);
}

// A minimal xlsx as a spreadsheet program writes it, by hand.
std::string rucni_xlsx(const std::string& list1) {
    // The sheet entries carry no path, only an r:id. Lista is reached through rId7 in the
    // relationships below, and the ids deliberately differ from the sheetId values 1 and 2.
    const std::string knjiga =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"
 xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<workbookPr date1904="false"/><sheets>
<sheet name="Lista" sheetId="1" r:id="rId7"/><sheet name="Drugi" sheetId="2" r:id="rId8"/>
</sheets></workbook>)";
    // Targets come in two forms: "worksheets/a.xml" is relative to the xl folder, and
    // "/xl/worksheets/b.xml" starts at the archive root. The shared texts are in strings.xml, so
    // they have to be found through this list and not under the customary name sharedStrings.xml.
    const std::string veze =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/a.xml"/>
<Relationship Id="rId8" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/b.xml"/>
<Relationship Id="rId9" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="strings.xml"/>
<Relationship Id="rId10" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>
</Relationships>)";
    // Cells refer to these entries by an index from 0. Entry 1 is split into two formatted runs
    // that must be joined to "Posuda za zrak", while the phonetic text in rPh must stay out.
    const std::string tekstovi =
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="2">
<si><t>ps</t></si>
<si><r><rPr><b/></rPr><t>Posuda </t></r><r><t xml:space="preserve">za zrak</t></r><rPh sb="0" eb="1"><t>FONETSKI</t></rPh></si>
</sst>)";
    // A cell's s attribute is an index from 0 into cellXfs, not a format number. s="1" leads to
    // built-in date format 14, s="2" to custom format 164 with date and time, and s="3" to format
    // 10, a percentage, which must not turn the number into a date.
    const std::string stilovi =
        R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<numFmts count="1"><numFmt numFmtId="164" formatCode="[$-141A]d/m/yyyy\ h:mm"/></numFmts>
<cellXfs count="4"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/><xf numFmtId="10"/></cellXfs>
</styleSheet>)";
    // Some cells have no r attribute and take the place after the previous cell: in row 5 the
    // boolean follows B5 and becomes C5, and in row 7 the 1.5 becomes B7. B4 holds 46371.4375,
    // where 0.4375 of a day is 10.5 hours, hence 10:30.
    const std::string a =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>naziv_opreme</t></is></c></row>
<row r="3" spans="1:3"><c r="A3"><v>1E+5</v></c><c r="B3" t="s"><v>1</v></c><c r="C3" t="str"><f>A3&amp;"x"</f><v>100000x</v></c></row>
<row r="4"><c r="A4" s="1"><v>46371</v></c><c r="B4" s="2"><v>46371.4375</v></c><c r="C4" s="3"><v>0.30000000000000004</v></c></row>
<row r="5"><c r="A5" t="e"><v>#DIV/0!</v></c><c r="B5"/><c t="b"><v>0</v></c><c r="E5" t="d"><v>2026-12-15T10:30:00</v></c></row>
<row r="6"><c r="A6" t="inlineStr"><is><t>  </t></is></c></row>
<row r="7"><c r="A7"><v>-0.5</v></c><c><v>1.5</v></c></row>
</sheetData></worksheet>)";
    // The same format with a namespace prefix on each element and no positions on the row or the
    // cell, so names must match without the prefix and the text must land in A1.
    const std::string b =
        R"(<x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData>
<x:row><x:c t="inlineStr"><x:is><x:t>drugi</x:t></x:is></x:c></x:row></x:sheetData></x:worksheet>)";
    // The part names must agree with the targets in veze. An empty list1 selects the sheet above;
    // other text replaces the first sheet only, and the rest of the workbook stays valid.
    return zip_bajtovi({{"xl/workbook.xml", knjiga},
                        {"xl/_rels/workbook.xml.rels", veze},
                        {"xl/strings.xml", tekstovi},
                        {"xl/styles.xml", stilovi},
                        {"xl/worksheets/a.xml", list1.empty() ? a : list1},
                        {"xl/worksheets/b.xml", b}});
}

TEST(TabelaFajl, RucnoNapravljenXlsx) {
    const auto t = procitaj_tabelu(rucni_xlsx(""));
    ASSERT_TRUE(t.tabela) << t.greska;
    EXPECT_EQ(t.tabela->list, "Lista");
    // Cells right of the header's last column are left out, with one note.
    EXPECT_EQ(t.tabela->redovi, (Redovi{{"ps", "naziv_opreme"},
                                        {"100000", "Posuda za zrak"},
                                        {"15.12.2026", "15.12.2026 10:30"},
                                        {"#DIV/0!"},
                                        {"  "},
                                        {"-0.5", "1.5"}}));
    // The sheet has no row 2, so the numbering jumps from 1 to 3. Row 6 holds just two spaces and
    // still counts as filled.
    EXPECT_EQ(t.tabela->brojevi_redova, (Brojevi{1, 3, 4, 5, 6, 7}));
    // Numbers are values; dates, texts and a formula's text are not.
    EXPECT_EQ(t.tabela->brojcane,
              (std::vector<std::vector<bool>>{{}, {true}, {}, {}, {}, {true, true}}));
    // The header ends at column B, so the four cells left out are C3, C4, C5 and E5. The order of
    // the notes is checked too.
    EXPECT_EQ(t.tabela->napomene,
              (std::vector<std::string>{"list „Lista” — ćelije desno od posljednje kolone "
                                        "zaglavlja se zanemaruju (njih 4, prva: ćelija C3).",
                                        "čita se list „Lista”; ostali listovi knjige (\"Drugi\") "
                                        "se ne čitaju i njihova oprema nije u kategorijama "
                                        "sklopa (navedite --list IME)."}));

    const auto d = procitaj_tabelu(rucni_xlsx(""), "Drugi");
    ASSERT_TRUE(d.tabela) << d.greska;
    EXPECT_EQ(d.tabela->redovi, (Redovi{{"drugi"}}));
}

// A minimal ods: content.xml with the repetitions LibreOffice writes.
std::string rucni_ods(const std::string& tabela1) {
    // tabela1 is inserted as it stands between the tags of the first table. Both sheets share this
    // one part, so malformed XML in tabela1 also affects the sheet Drugi.
    const std::string sadrzaj =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0">
<office:body><office:spreadsheet>
<table:table table:name="Oprema">)" +
        tabela1 + R"(</table:table>
<table:table table:name="Drugi"><table:table-row><table:table-cell office:value-type="string"><text:p>drugi</text:p></table:table-cell></table:table-row></table:table>
</office:spreadsheet></office:body></office:document-content>)";
    return zip_bajtovi(
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", sadrzaj}});
}

// Repetition counts decide the row numbers: the header is row 1, the repeated empty row covers 2
// and 3, the data is row 4 and the group gives 5 and 6. The later empty block stands for 1048000
// rows of 16384 cells, about 17 billion, so it has to be skipped by count and not expanded.
const std::string ODS_TABELA =
    R"(<table:table-column table:number-columns-repeated="1024"/>
<table:table-header-rows><table:table-row>
<table:table-cell office:value-type="string" calcext:value-type="string"><text:p>vrsta_opreme</text:p></table:table-cell>
<table:table-cell office:value-type="string"><text:p>ps</text:p></table:table-cell>
<table:table-cell table:number-columns-repeated="16382"/>
</table:table-row></table:table-header-rows>
<table:table-row table:number-rows-repeated="2"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
<table:table-row>
<table:table-cell office:value-type="string"><text:p>Posuda <text:span>za</text:span><text:s text:c="3"/>zrak</text:p><text:p>red 2</text:p><office:annotation><text:p>komentar</text:p></office:annotation></table:table-cell>
<table:table-cell office:value-type="float" office:value="100000"><text:p>100.000,00</text:p></table:table-cell>
<table:table-cell table:number-columns-spanned="2" office:value-type="percentage" office:value="0.30000000000000004"><text:p>30%</text:p></table:table-cell>
<table:covered-table-cell/>
<table:table-cell table:number-columns-repeated="2" office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>
<table:table-cell office:value-type="date" office:date-value="2026-12-15"><text:p>15.12.26</text:p></table:table-cell>
<table:table-cell office:value-type="date" office:date-value="2026-12-15T10:30:00"><text:p>x</text:p></table:table-cell>
<table:table-cell table:number-columns-repeated="16000"/>
</table:table-row>
<table:table-row-group><table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="string"><text:p>a<text:tab/>b<text:line-break/>c</text:p></table:table-cell></table:table-row></table:table-row-group>
<table:table-row table:number-rows-repeated="1048000"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>
<table:table-row><table:table-cell table:number-columns-repeated="3"/><table:table-cell office:value-type="float" office:value="-20"><text:p>-20</text:p></table:table-cell></table:table-row>)";

TEST(TabelaFajl, RucnoNapravljenOds) {
    const auto t = procitaj_tabelu(rucni_ods(ODS_TABELA));
    ASSERT_TRUE(t.tabela) << t.greska;
    EXPECT_EQ(t.tabela->list, "Oprema");
    // The number comes from office:value and not from the displayed "100.000,00". Paragraphs in a
    // cell are joined by a newline, text:s with a count of 3 gives three spaces, and the
    // annotation's text is dropped. The -20 in column D lies right of the two-column header, so
    // its row does not appear.
    EXPECT_EQ(t.tabela->redovi, (Redovi{{"vrsta_opreme", "ps"},
                                        {"Posuda za   zrak\nred 2", "100000"},
                                        {"a\tb\nc"},
                                        {"a\tb\nc"}}));
    EXPECT_EQ(t.tabela->brojevi_redova, (Brojevi{1, 4, 5, 6}));
    // Flags run up to the last number in a row, so a row without numbers has an empty list. In row
    // 4 the text in A gives false and the number in B true.
    EXPECT_EQ(t.tabela->brojcane, (std::vector<std::vector<bool>>{{}, {false, true}, {}, {}}));
    EXPECT_EQ(t.tabela->napomene.size(), 1u);

    const auto d = procitaj_tabelu(rucni_ods(ODS_TABELA), "Drugi");
    ASSERT_TRUE(d.tabela) << d.greska;
    EXPECT_EQ(d.tabela->redovi, (Redovi{{"drugi"}}));
    EXPECT_EQ(procitaj_tabelu(rucni_ods(ODS_TABELA), "X").greska,
              "List \"X\" ne postoji u fajlu; listovi: \"Oprema\", \"Drugi\".");
}

// One input and its expected outcome. An empty greska means that the input must be read
// successfully.
struct Slucaj {
    const char* opis;
    std::string bajtovi;
    std::string greska;  // the start of the message
};

TEST(TabelaFajl, OstecenIPrevelikFajl) {
    // The repeated cell holds a value, so unlike an empty repetition it cannot be skipped. A few
    // hundred bytes of XML ask for 6 million filled rows.
    const std::string pun_red =
        R"(<table:table-row table:number-rows-repeated="6000000"><table:table-cell office:value-type="float" office:value="1"/></table:table-row>)";
    // 20000 filled columns go past XFD, the 16384th and last column of a sheet.
    const std::string siroka_celija =
        R"(<table:table-row><table:table-cell table:number-columns-repeated="20000" office:value-type="float" office:value="1"/></table:table-row>)";
    // Half of this archive serves as the truncated case. A ZIP keeps its directory at the end, so
    // the cut removes it even though the first parts remain.
    const std::string dobar = rucni_xlsx("");
    // The cases go from the outside in: bytes that are no archive, archives lacking a needed part,
    // then bad content in a sheet. Shared text 99 does not exist because the table has only
    // entries 0 and 1. A cell at XFE1, one column past the last, must not make the whole file
    // unreadable.
    const std::vector<Slucaj> slucajevi{
        {"prazan fajl", "", "Fajl nije ispravna radna knjiga"},
        {"CSV umjesto knjige", "vrsta_opreme;ps\nposuda;10\n", "Fajl nije ispravna radna knjiga"},
        {"odsječena arhiva", dobar.substr(0, dobar.size() / 2), "Fajl nije ispravna radna knjiga"},
        {"arhiva bez knjige", zip_bajtovi({{"a.txt", "x"}}),
         "Fajl nije radna knjiga .xlsx ni .ods"},
        {"knjiga bez veza", zip_bajtovi({{"xl/workbook.xml", "<workbook/>"}}),
         "Fajl je oštećen: nedostaje dio \"xl/_rels/workbook.xml.rels\""},
        {"neispravan XML lista", rucni_xlsx("<worksheet><sheetData><row>"),
         "Fajl je oštećen: XML u dijelu \"xl/worksheets/a.xml\" nije ispravan"},
        {"nepostojeći dijeljeni tekst",
         rucni_xlsx("<worksheet><sheetData><row><c t=\"s\"><v>99</v></c></row></sheetData>"
                    "</worksheet>"),
         "Fajl je oštećen: ćelija upućuje na tekst koji ne postoji"},
        {"kolona iza XFD",
         rucni_xlsx("<worksheet><sheetData><row><c r=\"XFE1\"><v>1</v></c><c><v>1</v></c></row>"
                    "</sheetData></worksheet>"),
         ""},
        {"ods: milioni ponovljenih punih redova", rucni_ods(pun_red), "List ima previše ćelija"},
        {"ods: ćelija ponovljena preko zadnje kolone", rucni_ods(siroka_celija),
         "List ima previše ćelija"},
        {"ods bez tabele", zip_bajtovi({{"content.xml", "<a/>"}}),
         "Radna knjiga nema nijedan list."},
    };
    for (const auto& s : slucajevi) {
        // Puts the case and the message actually returned into each failure below, since all cases
        // share the same assertions.
        SCOPED_TRACE(s.opis + std::string(": ") + procitaj_tabelu(s.bajtovi).greska);
        const auto t = procitaj_tabelu(s.bajtovi);
        if (s.greska.empty()) {
            EXPECT_TRUE(t.tabela) << t.greska;
            continue;
        }
        EXPECT_FALSE(t.tabela);
        // rfind with position 0 can match only at the start, so this compares the beginning of the
        // message and leaves its ending free.
        EXPECT_EQ(t.greska.rfind(s.greska, 0), 0u) << t.greska;
    }
}

// Overwrites the 4-byte little-endian field at `pomak` after each header
// signature: the sizes a ZIP archive declares for its parts.
void upisi_velicinu(std::string& zip, std::string_view potpis, std::size_t pomak, uint32_t n) {
    // Writes the lowest byte first: 0xF0000000 becomes 00 00 00 F0. Each match must have at least
    // pomak + 4 bytes after it, since the writes are not bounds-checked.
    for (auto i = zip.find(potpis); i != std::string::npos; i = zip.find(potpis, i + 1))
        for (std::size_t b = 0; b < 4; ++b) zip[i + pomak + b] = static_cast<char>(n >> (8 * b));
}

TEST(TabelaFajl, ZipBombaSeOdbija) {
    // A small archive whose part declares 4 GB unpacked is refused before unpacking.
    std::string bomba = zip_bajtovi({{"content.xml", std::string(1000, '\0')}});
    // The unpacked size is stored twice, at offset 22 of the local header and at offset 24 of the
    // central directory entry. Both are changed so that they agree whichever one is read. The real
    // content is 1000 bytes, so the refusal can come only from the declared size.
    upisi_velicinu(bomba, "PK\x03\x04", 22, 0xF0000000u);
    upisi_velicinu(bomba, "PK\x01\x02", 24, 0xF0000000u);
    const auto t = procitaj_tabelu(bomba);
    EXPECT_FALSE(t.tabela);
    EXPECT_EQ(t.greska,
              "Dio \"content.xml\" je nakon raspakivanja veći od 200 MB; fajl nije "
              "pročitan.");
}

// Random damage to the XML of a sheet: a table or a message, never a crash
// (the sanitizer build runs this too).
std::string osteti(std::string s, std::mt19937& g) {
    // Makes 1 to 8 edits on its own copy, so the caller's text stays intact for the next round. An
    // edit overwrites one byte with any value, erases up to 16 bytes or inserts a copy of up to 32
    // bytes from elsewhere in the text. The loop also stops once the text is empty, because g() %
    // s.size() would then divide by zero.
    const int izmjena = 1 + static_cast<int>(g() % 8);
    for (int i = 0; i < izmjena && !s.empty(); ++i) {
        const std::size_t p = g() % s.size();
        switch (g() % 3) {
        case 0: s[p] = static_cast<char>(g()); break;
        case 1: s.erase(p, 1 + g() % 16); break;
        default: s.insert(p, s.substr(g() % s.size(), 1 + g() % 32)); break;
        }
    }
    return s;
}

TEST(TabelaFajl, OstecenXmlDajeTabeluIliPoruku) {
    // The fixed seed makes a failing round repeatable. Both formats draw from this one generator,
    // so adding or reordering calls changes all later damage.
    std::mt19937 g(12);
    // Takes the intact sheet back out of a finished archive. The damage is applied to the XML
    // before packing, so the archive itself stays valid and the broken text reaches the XML
    // reading.
    const std::string list_xlsx = zip_dio(rucni_xlsx(""), "xl/worksheets/a.xml");
    for (int i = 0; i < 300; ++i) {
        const auto x = procitaj_tabelu(rucni_xlsx(osteti(list_xlsx, g)));
        EXPECT_TRUE(x.tabela || !x.greska.empty());
        const auto o = procitaj_tabelu(rucni_ods(osteti(ODS_TABELA, g)));
        EXPECT_TRUE(o.tabela || !o.greska.empty());
    }
}

TEST(TabelaFajl, NepostojeciFajlIImena) {
    const auto t = ucitaj_tabelu("/nema/takvog/fajla.xlsx");
    EXPECT_FALSE(t.tabela);
    // Only the start is compared; what follows the colon is left open.
    EXPECT_EQ(t.greska.rfind("Ne mogu otvoriti \"/nema/takvog/fajla.xlsx\": ", 0), 0u);
    // The extension is matched without regard to case, and it needs its dot: the bare name "xlsx"
    // is refused.
    EXPECT_TRUE(je_tabela_po_imenu("Lista.XLSX"));
    EXPECT_TRUE(je_tabela_po_imenu("a.ods"));
    EXPECT_FALSE(je_tabela_po_imenu("a.csv"));
    EXPECT_FALSE(je_tabela_po_imenu("xlsx"));
}

TEST(TabelaFajl, SerijskiDatumi) {
    // A day number with the properties of its cell: whether the format shows a date or a time, and
    // whether the workbook counts days from 1904.
    struct S {
        double serijski;
        bool datum, vrijeme, s1904;
        const char* tekst;
    };
    // Serial 60 is the 29 February 1900 that spreadsheets count although it never existed, so 59
    // and 61 are neighbouring real days. 46371.5 prints its time even with vrijeme false, as half
    // a day is 12:00. 45000.99999999 is under a millisecond short of midnight, so it must carry
    // into day 45001, 16.03.2023, and show no time.
    const S slucajevi[]{
        {1, true, false, false, "01.01.1900"},
        {59, true, false, false, "28.02.1900"},
        {61, true, false, false, "01.03.1900"},
        {46371, true, false, false, "15.12.2026"},
        {46371.5, true, false, false, "15.12.2026 12:00"},
        {0.75, false, true, false, "18:00:00"},
        {0, true, false, true, "01.01.1904"},
        {45000.99999999, true, false, false, "16.03.2023"}  // rounds up to midnight,
    };
    for (const auto& s : slucajevi)
        EXPECT_EQ(tekst_datuma(s.serijski, s.datum, s.vrijeme, s.s1904), s.tekst) << s.serijski;
}

}  // namespace
