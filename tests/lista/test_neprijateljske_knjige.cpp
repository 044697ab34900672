// Workbooks of a few kilobytes that would amplify into gigabytes, made here:
// each is refused by the sheet's byte budget or read within it, and reading
// any of them keeps the process under 300 MB. Merged ranges and cells right
// of the header, as spreadsheet programs write them.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "lista/tabela_fajl.hpp"
#include "zip_test.hpp"

namespace {

using namespace ped::lista;
using ped::lista::test::zip_bajtovi;

// Packs the smallest workbook the tests need. Both arguments go in as raw XML without escaping:
// dijeljeni holds the <si> items, which cells of type "s" name by their index from 0, and list
// holds everything inside the worksheet, so merged ranges can follow the sheet data.
std::string xlsx(const std::string& dijeljeni, const std::string& list) {
    const std::string knjiga =
        R"(<workbook xmlns:r="r"><sheets><sheet name="Oprema" r:id="rId1"/></sheets></workbook>)";
    // The sheet is found through its id: rId1 in the workbook leads here to worksheets/a.xml, so
    // the two ids must match.
    const std::string veze =
        R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/a.xml"/>
<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";
    return zip_bajtovi({{"xl/workbook.xml", knjiga},
                        {"xl/_rels/workbook.xml.rels", veze},
                        {"xl/sharedStrings.xml", "<sst>" + dijeljeni + "</sst>"},
                        {"xl/worksheets/a.xml", "<worksheet>" + list + "</worksheet>"}});
}

// An ODS workbook needs only content.xml here. The namespace declarations must stay, since the
// rows passed in use the table and text prefixes without declaring them.
std::string ods(const std::string& redovi) {
    const std::string sadrzaj =
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>
<table:table table:name="Oprema">)" +
        redovi + "</table:table></office:spreadsheet></office:body></office:document-content>";
    return zip_bajtovi({{"content.xml", sadrzaj}});
}

std::string ponovi(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Two header columns, so in the cases below whatever stands from the third column on lies right of
// the header.
const std::string ZAGLAVLJE_ODS =
    R"(<table:table-row><table:table-cell><text:p>vrsta_opreme</text:p></table:table-cell>
<table:table-cell><text:p>naziv_opreme</text:p></table:table-cell></table:table-row>)";
// One repeated letter compresses to almost nothing, which lets a small workbook carry 1,048,576
// bytes of text.
const std::string MEGABAJT(1 << 20, 'x');

struct Slucaj {
    const char* opis;
    std::string bajtovi;
    bool odbijen;  // refused by the budget; else read
};

std::vector<Slucaj> slucajevi() {
    return {
        {"xlsx: one 1 MiB shared string in 3,000 cells",
         xlsx("<si><t>vrsta_opreme</t></si><si><t>" + MEGABAJT + "</t></si>",
              "<sheetData><row><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c></row>" +
                  ponovi("<row><c t=\"s\"><v>1</v></c><c t=\"s\"><v>1</v></c></row>", 1500) +
                  "</sheetData>"),
         true},
        {"xlsx: shared strings beyond the budget",
         xlsx(ponovi("<si><t>" + std::string(1000, 'y') + "</t></si>", 70'000), "<sheetData/>"),
         true},
        {"ods: a 1 MiB text in a row repeated 3,000 times",
         ods(ZAGLAVLJE_ODS +
             "<table:table-row table:number-rows-repeated=\"3000\"><table:table-cell><text:p>" +
             MEGABAJT + "</text:p></table:table-cell></table:table-row>"),
         true},
        {"ods: a 1 MiB text repeated over the columns of the header row",
         ods("<table:table-row><table:table-cell table:number-columns-repeated=\"16000\">"
             "<text:p>" +
             MEGABAJT + "</text:p></table:table-cell></table:table-row>"),
         true},
        {"ods: a long text repeated over columns right of the header, never built",
         ods(ZAGLAVLJE_ODS +
             ponovi("<table:table-row><table:table-cell table:number-columns-repeated=\"16000\">"
                    "<text:p>" +
                        std::string(1000, 'z') + "</text:p></table:table-cell></table:table-row>",
                    100)),
         false},
        {"ods: 200,000 runs of 1,000 spaces in a cell",
         ods(ZAGLAVLJE_ODS + "<table:table-row><table:table-cell><text:p>" +
             ponovi("<text:s text:c=\"1000\"/>", 200'000) + "</text:p></table:table-cell>" +
             "</table:table-row>"),
         true},
        {"xlsx: a merged range over the whole sheet",
         xlsx("<si><t>vrsta_opreme</t></si>",
              "<sheetData><row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>0</v></c></row>"
              "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>posuda</t></is></c></row>"
              "</sheetData><mergeCells><mergeCell ref=\"A2:XFD1048576\"/></mergeCells>"),
         true},
    };
}

TEST(NeprijateljskeKnjige, AmplifyingWorkbooksAreRefusedByTheBudget) {
    for (const auto& s : slucajevi()) {
        SCOPED_TRACE(s.opis);
        // The workbook itself stays below 2 MiB, so its size on disk gives no hint of what it
        // unfolds to.
        EXPECT_LT(s.bajtovi.size(), 2u << 20);
        const auto t = procitaj_tabelu(s.bajtovi);
        if (s.odbijen) {
            EXPECT_FALSE(t.tabela);
            // The message must name the budget in whole megabytes, taken from the constant by the
            // shift. This tells a refusal by the budget from any other reading error and follows a
            // change of the limit.
            EXPECT_NE(t.greska.find(std::to_string(NAJVISE_BAJTOVA >> 20) + " MB"),
                      std::string::npos)
                << t.greska;
        } else {
            EXPECT_TRUE(t.tabela) << t.greska;
        }
    }
}

// The peak memory of a child that reads every case above.
TEST(NeprijateljskeKnjige, MemoryStaysUnder300MB) {
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer's shadow memory and quarantine measure the tool, not the reader.
    GTEST_SKIP() << "peak memory is measured without AddressSanitizer";
#endif
    // Built before the fork, so the child inherits the finished workbooks and does nothing but
    // read them.
    const auto svi = slucajevi();
    // A process's peak memory never falls, so measuring in this process would include whatever
    // earlier tests used. A child gives the reading its own figure.
    const pid_t dijete = ::fork();
    ASSERT_GE(dijete, 0);
    if (dijete == 0) {
        // The results are dropped because only memory matters here. _exit leaves without running
        // the test framework's or the library's exit handlers, which belong to the parent.
        for (const auto& s : svi) (void)procitaj_tabelu(s.bajtovi);
        ::_exit(0);
    }
    int status = 0;
    rusage upotreba{};
    // wait4 returns the usage of this one child along with its status.
    ASSERT_EQ(::wait4(dijete, &status, 0, &upotreba), dijete);
    // A child that crashed or ran out of memory may have stopped early with a low peak, so its
    // figure counts only after a normal exit with 0.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_LT(upotreba.ru_maxrss, 300L * 1024) << "KB";  // ru_maxrss is in kilobytes
}

TEST(NeprijateljskeKnjige, MergedRangesGiveTheirValueToEveryCell) {
    // Group merged over rows 2 to 4 (C2:C4), a header merged over two columns.
    const auto x = procitaj_tabelu(xlsx(
        "<si><t>naziv_opreme</t></si><si><t>ps</t></si><si><t>grupa_fluida</t></si>",
        "<sheetData><row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c>"
        "<c t=\"s\"><v>2</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>V-1</t></is></c><c r=\"B2\"><v>10</v></c>"
        "<c r=\"C2\"><v>1</v></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>V-2</t></is></c><c r=\"B3\"><v>20</v></c>"
        "</row>"
        "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>V-3</t></is></c></row>"
        "</sheetData><mergeCells><mergeCell ref=\"C2:C4\"/><mergeCell ref=\"A5:B5\"/>"
        "</mergeCells>"));
    ASSERT_TRUE(x.tabela) << x.greska;
    // C2:C4 carries "1" down to rows 3 and 4. Row 4 is absent from the sheet data and exists only
    // through the merge, hence its two empty cells before the value. A5:B5 repeats V-3 to the
    // right, and that row ends after two cells.
    EXPECT_EQ(x.tabela->redovi,
              (std::vector<std::vector<std::string>>{{"naziv_opreme", "ps", "grupa_fluida"},
                                                     {"V-1", "10", "1"},
                                                     {"V-2", "20", "1"},
                                                     {"", "", "1"},
                                                     {"V-3", "V-3"}}));
    // The sheet's own row numbers, counted from 1, with row 4 among them.
    EXPECT_EQ(x.tabela->brojevi_redova, (std::vector<std::size_t>{1, 2, 3, 4, 5}));

    // In ODS the span stands on the first cell and a covered cell holds the place below it. The
    // covered cell takes the value "posuda", which keeps V-2 in the second column.
    const auto o = procitaj_tabelu(
        ods(ZAGLAVLJE_ODS +
            "<table:table-row><table:table-cell table:number-rows-spanned=\"2\"><text:p>posuda"
            "</text:p></table:table-cell><table:table-cell><text:p>V-1</text:p>"
            "</table:table-cell></table:table-row><table:table-row><table:covered-table-cell/>"
            "<table:table-cell><text:p>V-2</text:p></table:table-cell></table:table-row>"));
    ASSERT_TRUE(o.tabela) << o.greska;
    EXPECT_EQ(o.tabela->redovi,
              (std::vector<std::vector<std::string>>{
                  {"vrsta_opreme", "naziv_opreme"}, {"posuda", "V-1"}, {"posuda", "V-2"}}));
}

// The column counts from 0 and the row from 1. Column letters have no zero digit, so Z (25) is
// followed by AA (26). The last column, XFD, is 24·676 + 6·26 + 4 = 16,384 counted from 1, so
// 16383 here.
TEST(NeprijateljskeKnjige, PlaceOfACell) {
    EXPECT_EQ(adresa_celije(0, 1), "A1");
    EXPECT_EQ(adresa_celije(11, 11), "L11");
    EXPECT_EQ(adresa_celije(25, 2), "Z2");
    EXPECT_EQ(adresa_celije(26, 2), "AA2");
    EXPECT_EQ(adresa_celije(16383, 1048576), "XFD1048576");
    EXPECT_EQ(mjesto_celije("Oprema", 11, 11), "list „Oprema”, ćelija L11");
    // A control byte in a sheet's name is written out as visible text, so it cannot act on a
    // terminal that shows the message.
    EXPECT_EQ(mjesto_celije("a\x1b", 0, 1), "list „a\\x1b”, ćelija A1");
}

}  // namespace
