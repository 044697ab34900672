// One table of representative items sent through every way an item comes
// in: the form's reader, a CSV list in each number convention, an .xlsx and
// an .ods workbook, project files of versions 1, 2 and 3, an item imported
// from a list into a project, and the run's own result workbook read back as
// a list. Every way gives the same record: result, table, modules,
// exceptions, applied state and group, notes and reasoning.
#include <gtest/gtest.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "lista/radna_knjiga.hpp"
#include "lista/red_unosa.hpp"
#include "lista/tabela_rezultata.hpp"
#include "lista/ulaz_liste.hpp"
#include "ped_logic/detail_tekst.hpp"
#include "ped_logic/izbori.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"
#include "projekat/projekat.hpp"
#include "zip_test.hpp"

namespace {

namespace fs = std::filesystem;
using namespace ovranik::lista;
using ped::PoljeStavke;
using ped::Stavka;

// ---------------------------------------------------------------------------
// The items, as the form gives them: every choice as its key, the numbers
// as typed with a decimal comma, a field the form disables left empty.
// ---------------------------------------------------------------------------

struct Primjer {
    // Shown through SCOPED_TRACE, so a failure inside the loops names its item.
    const char* naziv;
    Stavka stavka;
    std::string rezultat;  // what the directive gives, as the result's face
};

// Shared by posuda and cjevovod, which pass an empty text for the size their form disables. Fields
// not named here keep Stavka's own defaults, and the base is set to "V" whatever the kind.
Stavka oprema(std::string vrsta, std::string faza, std::string grupa, std::string ps, std::string v,
              std::string dn) {
    // Designated initialisers have to follow the order in which Stavka declares its fields;
    // reordering the struct stops this from compiling.
    return Stavka{.vrsta_opreme = std::move(vrsta),
                  .faza_fluida = std::move(faza),
                  .grupa_fluida = std::move(grupa),
                  .ps = std::move(ps),
                  .v = std::move(v),
                  .dn = std::move(dn),
                  .osnov_pribora = "V"};
}
Stavka posuda(std::string faza, std::string grupa, std::string ps, std::string v) {
    return oprema("posuda", std::move(faza), std::move(grupa), std::move(ps), std::move(v), "");
}
Stavka cjevovod(std::string faza, std::string grupa, std::string ps, std::string dn) {
    return oprema("cjevovod", std::move(faza), std::move(grupa), std::move(ps), "", std::move(dn));
}
// An empty ps is a valid call here: SigurnosniBezPs expects category IV from it. With stiti set,
// as in SigurnosniStitiKategorijuII, the expected result is the category of the protected
// equipment instead, II in that item.
Stavka sigurnosni(std::string ps, std::optional<ped::Kategorija> stiti = std::nullopt) {
    return Stavka{.vrsta_opreme = "sigurnosni_pribor",
                  .faza_fluida = "gas",
                  .grupa_fluida = "2",
                  .ps = std::move(ps),
                  .osnov_pribora = "V",
                  .sig_pribor_kat_opreme = stiti};
}
// Takes the item by value, lets promjena change that copy and returns it, so a table entry can set
// a field the builders have no parameter for and still be one expression.
template <typename F>
Stavka uz(Stavka s, F promjena) {
    promjena(s);
    return s;
}

// Built once, on the first call, so the reference stays valid for the whole run. An item is known
// by its index here: SvakiPutDajeIstiZapis pairs rows with items by position, and every writer
// below keeps this order.
const std::vector<Primjer>& primjeri() {
    static const std::vector<Primjer> p{
        // Article 1(1): at most 0,5 bar is outside the directive, 0,5 included.
        {"PsTacnoPolaBara", posuda("gas", "2", "0,5", "100"), "Izvan područja primjene PED-a"},
        // Table 1: PS·V = 50 bar·l lies on the line between I and II.
        {"PsPutaVNaGranici", posuda("gas", "1", "2,5", "20"), "Kategorija I"},
        // 145,1 psi = 10,004 bar: above the 10 bar of table 4 only at full precision.
        {"PsUPsi",
         uz(posuda("tecnost", "2", "145,1", "2500"), [](Stavka& s) { s.ps_jedinica = "psi"; }),
         "Kategorija I"},
        {"PsUMPa",
         uz(posuda("gas", "2", "1,6", "1200,75"), [](Stavka& s) { s.ps_jedinica = "MPa"; }),
         "Kategorija IV"},
        // 752 °F = 400 °C: the note to table 7 raises II to III.
        {"TsUFarenhajtima",
         uz(cjevovod("gas", "2", "30", "150"),
            [](Stavka& s) {
                s.ts = "752";
                s.ts_jedinica = "°F";
            }),
         "Kategorija III"},
        {"NestabilniGas",
         uz(posuda("gas", "1", "10", "3"), [](Stavka& s) { s.nestabilni_gas = true; }),
         "Kategorija III"},
        {"ToplaVoda",
         uz(posuda("tecnost", "2", "600", "100"), [](Stavka& s) { s.topla_voda = true; }),
         "Kategorija II"},
        {"SigurnosniBezPs", sigurnosni(""), "Kategorija IV"},
        {"SigurnosniPsIspodGranice", sigurnosni("0,3"), "Izvan područja primjene PED-a"},
        {"SigurnosniStitiKategorijuII", sigurnosni("10", ped::KAT_II), "Kategorija II"},
        {"CjevovodPoDn", cjevovod("tecnost", "1", "20", "200"), "Kategorija II"},
        // By both bases table 7's raise to III ties with table 2's III: the volume
        // table decides and the raise is said.
        {"PriborPoObaOsnova",
         Stavka{.vrsta_opreme = "pribor_pod_pritiskom",
                .faza_fluida = "gas",
                .grupa_fluida = "2",
                .ps = "30",
                .v = "40",
                .dn = "150",
                .ts = "400",
                .osnov_pribora = "OBA"},
         "Kategorija III"},
        // The fluid decides: propane is a group 1 gas, stricter than the group typed.
        {"FluidPoNazivu",
         uz(posuda("gas", "2", "10", "100"), [](Stavka& s) { s.fluid = "propan"; }),
         "Kategorija III"},
        {"FluidPoHOznakama",
         uz(posuda("tecnost", "2", "10", "100"), [](Stavka& s) { s.h_oznake = "H225"; }),
         "Kategorija I"},
    };
    return p;
}

// ---------------------------------------------------------------------------
// The record a way gives
// ---------------------------------------------------------------------------

struct Zapis {
    // Filled even when the item could not be read; the other fields then keep their defaults.
    std::vector<std::string> greske;
    std::string rezultat;
    std::optional<int> tabela;
    std::optional<ped::Kategorija> kategorija_prije_izuzetka;
    std::vector<std::string> moduli, izuzeci;
    std::string faza;
    // 0 means that no input was read, not a fluid group.
    int grupa = 0;
    std::vector<std::string> napomene, obrazlozenje;
};

// The classification comes as a callback because it may run only once an input is known to exist.
// The callers' lambdas capture by reference, which holds because razvrstano is called before this
// returns and is not kept.
Zapis zapis(const std::optional<ped::UlazniPodaci>& u, const std::vector<std::string>& greske,
            const std::vector<std::string>& napomene,
            const std::function<ped::Rezultat()>& razvrstano) {
    Zapis z;
    z.greske = greske;
    // Without an input there is nothing to classify, so the record carries the errors alone and
    // the notes are left out as well.
    if (!u) return z;
    const ped::Rezultat r = razvrstano();
    z.rezultat = ped::tekst_rezultata(r);
    z.tabela = r.broj_tabele;
    z.kategorija_prije_izuzetka = r.kategorija_prije_izuzetka;
    z.moduli = r.moduli;
    z.izuzeci = r.primijenjeni_izuzeci;
    // State and group are taken from the checked input, not from the typed fields, so they show
    // what was applied. FluidPoNazivu types group 2 but names propane, and a way that lost the
    // name would differ here.
    z.faza = u->faza_fluida;
    z.grupa = u->grupa_fluida;
    z.napomene = napomene;
    z.obrazlozenje = r.obrazlozenje;
    return z;
}

// The expected side of every comparison. Both this and iz_reda go through zapis, so two records
// can differ only by what their readers gave.
Zapis iz_forme(const Stavka& s) {
    const ped::ProvjerenaStavka p = ped::provjeri_stavku(s);
    return zapis(p.ulaz, p.greske, p.napomene, [&] { return ped::razvrstaj(p); });
}

Zapis iz_reda(const RedUnosa& red) {
    return zapis(red.ulaz, red.greske, red.napomene, [&] { return razvrstaj(red); });
}

// ASSERT_EQ leaves this function only, so the caller goes on to the next row. It comes first
// because a row with other errors would differ in most fields below too; the EXPECT lines then
// report all differences of a row together.
void uporedi(const Zapis& dobiveno, const Zapis& ocekivano) {
    ASSERT_EQ(dobiveno.greske, ocekivano.greske);
    EXPECT_EQ(dobiveno.rezultat, ocekivano.rezultat);
    EXPECT_EQ(dobiveno.tabela, ocekivano.tabela);
    EXPECT_EQ(dobiveno.kategorija_prije_izuzetka, ocekivano.kategorija_prije_izuzetka);
    EXPECT_EQ(dobiveno.moduli, ocekivano.moduli);
    EXPECT_EQ(dobiveno.izuzeci, ocekivano.izuzeci);
    EXPECT_EQ(dobiveno.faza, ocekivano.faza);
    EXPECT_EQ(dobiveno.grupa, ocekivano.grupa);
    EXPECT_EQ(dobiveno.napomene, ocekivano.napomene);
    EXPECT_EQ(dobiveno.obrazlozenje, ocekivano.obrazlozenje);
}

// ---------------------------------------------------------------------------
// The ways in, each writing its file in a temporary folder
// ---------------------------------------------------------------------------

class Fajlovi {
public:
    Fajlovi() {
        // The object's address is part of the name, so two Fajlovi alive in the same process get
        // different folders.
        folder_ = fs::temp_directory_path() /
                  ("ovranik_svi_putevi_" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::create_directories(folder_);
    }
    ~Fajlovi() {
        // With an error_code remove_all reports a failure instead of throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code e;
        fs::remove_all(folder_, e);
    }
    // Binary mode keeps the CRLF ends of csv_tacka and the bytes of the zip files unchanged on
    // Windows. The stream is a temporary, so the file is closed before the path is returned and
    // can be opened at once.
    std::string upisi(const std::string& ime, const std::string& sadrzaj) const {
        const fs::path p = folder_ / ime;
        std::ofstream(p, std::ios::binary) << sadrzaj;
        return p.string();
    }
    // Gives a path without creating anything, for the result workbook, which KnjigaRezultata
    // writes by itself.
    std::string putanja(const std::string& ime) const { return (folder_ / ime).string(); }

private:
    fs::path folder_;
};

// The rows the list reader gives for a file, by the command line's way in.
std::vector<RedUnosa> procitaj_fajl(const std::string& putanja) {
    // Failures are recorded without stopping the test. A file that does not open gives an empty
    // list, which the row count check in SvakiPutDajeIstiZapis then catches.
    std::vector<RedUnosa> redovi;
    std::vector<std::string> napomene;
    const Napomena napomena = [&](const std::string& n) { napomene.push_back(n); };
    OtvorenUlaz ulaz = otvori_ulaz(putanja, std::nullopt, std::nullopt, napomena);
    EXPECT_TRUE(ulaz.citac) << ulaz.greska;
    // EXPECT_TRUE does not leave the function, so the missing reader has to be stopped here,
    // before it is dereferenced below.
    if (!ulaz.citac) return redovi;
    // The reader hands over its rows one by one and they are moved into redovi. A returned value
    // is the text of a failure; it is dereferenced only when the check fails, and the rows read
    // until then are kept.
    const auto problem =
        (*ulaz.citac)([&](RedUnosa&& r) { redovi.push_back(std::move(r)); }, napomena);
    EXPECT_FALSE(problem) << *problem;
    return redovi;
}

// The index is that of celije and POLJA_STAVKE, which share the order of PoljeStavke. These four
// fields get separators in the CSV lists and become number cells in the workbooks.
bool je_broj(std::size_t polje) {
    const auto p = static_cast<PoljeStavke>(polje);
    return p == PoljeStavke::ps || p == PoljeStavke::v || p == PoljeStavke::dn ||
           p == PoljeStavke::ts;
}

// A number typed with a decimal comma ("1200,75") as a list of the
// convention writes it: "1.200,75" or "1,200.75".
std::string po_konvenciji(std::string_view tekst, char decimalni, char grupa) {
    // Expects digits with at most one comma. "1200,75" splits into "1200" and "75"; a text without
    // a comma is all whole part, and an empty one comes back empty, so a blank cell stays blank.
    std::string_view cijeli = tekst, decimale;
    if (const auto z = tekst.find(','); z != std::string_view::npos) {
        cijeli = tekst.substr(0, z);
        decimale = tekst.substr(z + 1);
    }
    std::string r;
    for (std::size_t i = 0; i < cijeli.size(); ++i) {
        // A separator goes before a digit when the digits left, itself included, are a multiple of
        // three: in "1200" that is at i = 1, with three left. The i > 0 test keeps "100" from
        // becoming ".100". The item's 2500 becomes "2.500" in one list and "2,500" in the other,
        // and would mean 2,5 if read by the wrong convention.
        if (i > 0 && (cijeli.size() - i) % 3 == 0) r += grupa;
        r += cijeli[i];
    }
    if (!decimale.empty()) r += decimalni + std::string(decimale);
    return r;
}

// A choice as the window shows it, for the list that writes captions.
std::string prikaz(std::size_t polje, const std::string& kljuc) {
    // Has to come first: std::stoi throws on an empty text, and an empty category key has no
    // category to dereference.
    if (kljuc.empty()) return kljuc;
    switch (static_cast<PoljeStavke>(polje)) {
    case PoljeStavke::vrsta_opreme: return std::string(ped::naziv_vrste(kljuc));
    case PoljeStavke::faza_fluida: return std::string(ped::naziv_faze(kljuc));
    case PoljeStavke::grupa_fluida: return ped::naziv_grupe(std::stoi(kljuc));
    case PoljeStavke::osnov_pribora:
        // The first form listed for the key is written; a key not in the table goes out unchanged.
        for (const auto& i : ped::IZRAZI_OSNOVA)
            if (i.kljuc == kljuc) return std::string(i.oblici[0]);
        return kljuc;
    case PoljeStavke::sig_pribor_kat_opreme:
        // Dereferenced without a check, so the cell must hold a code that kategorija_iz_koda
        // knows.
        return ped::tekst_kategorije(*ped::kategorija_iz_koda(kljuc));
    case PoljeStavke::nestabilni_gas:
    case PoljeStavke::prenosni_aparat:
    case PoljeStavke::ekspres_lonac:
    case PoljeStavke::topla_voda: return kljuc == "da" ? "x" : "";
    // Units, fluid data and other free texts go out as they are. Numbers do not come through here,
    // since csv_tacka sends them to po_konvenciji.
    default: return kljuc;
    }
}

// Quotes a cell only when it holds the separator or a quote, and doubles the quotes inside: a"b
// becomes "a""b". With ',' between cells "1,200.75" is quoted, while "1.200,75" needs nothing
// between ';'. Line breaks are not looked for, so a cell must not hold one.
std::string csv_celija(std::string c, char separator) {
    if (c.find(separator) == std::string::npos && c.find('"') == std::string::npos) return c;
    std::string r = "\"";
    for (const char z : c) r += z == '"' ? std::string("\"\"") : std::string(1, z);
    return r + "\"";
}

// Decimal comma, '.' groups, ';' between cells, the fields' keys as the header.
std::string csv_zarez(const std::vector<Primjer>& p) {
    std::string csv;
    // Header and rows run over the same field index, so column i of the header names cell i of
    // each row.
    for (std::size_t i = 0; i < ped::BROJ_POLJA; ++i)
        csv += (i ? ";" : "") + std::string(ped::POLJA_STAVKE[i]);
    csv += "\n";
    for (const Primjer& x : p) {
        const auto c = celije(x.stavka);
        for (std::size_t i = 0; i < c.size(); ++i)
            csv +=
                (i ? ";" : "") + csv_celija(je_broj(i) ? po_konvenciji(c[i], ',', '.') : c[i], ';');
        csv += "\n";
    }
    return csv;
}

// Decimal point, ',' groups, ',' between cells (quoted where a cell holds
// one), the window's captions and texts, CRLF line ends.
std::string csv_tacka(const std::vector<Primjer>& p) {
    std::string csv;
    for (std::size_t i = 0; i < ped::BROJ_POLJA; ++i) {
        // The captions for ps and ts carry a unit, while items such as PsUPsi and TsUFarenhajtima
        // name their own in the unit column. Their records match the form's only if the row's unit
        // wins over the caption's.
        std::string naslov(ped::naslovi_polja(static_cast<PoljeStavke>(i)).front());
        if (static_cast<PoljeStavke>(i) == PoljeStavke::ps) naslov += " [bar]";
        if (static_cast<PoljeStavke>(i) == PoljeStavke::ts) naslov += " (°C)";
        csv += (i ? "," : "") + csv_celija(naslov, ',');
    }
    csv += "\r\n";
    for (const Primjer& x : p) {
        const auto c = celije(x.stavka);
        // The convention is applied before the quoting, because the group separator it adds is the
        // same ',' that divides the cells.
        for (std::size_t i = 0; i < c.size(); ++i)
            csv += (i ? "," : "") +
                   csv_celija(je_broj(i) ? po_konvenciji(c[i], '.', ',') : prikaz(i, c[i]), ',');
        csv += "\r\n";
    }
    return csv;
}

// Enough for text between tags, where it is used; a quote is left alone, so the result does not
// suit an attribute value.
std::string xml_tekst(std::string_view s) {
    std::string r;
    for (const char c : s) {
        if (c == '&')
            r += "&amp;";
        else if (c == '<')
            r += "&lt;";
        else
            r += c;
    }
    return r;
}

// A number cell's value as a spreadsheet stores it.
std::string vrijednost(const std::string& tekst) {
    // The typed text goes through the program's own number reader, then std::to_chars gives the
    // shortest form that reads back as the same double, with a point in any locale: "1200,75"
    // becomes "1200.75". That form fits well within 64 characters, so the result's error code is
    // not looked at.
    const double x = ped::procitaj_broj(tekst).vrijednost;
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, x).ptr);
}

// Zero-based: 0 is A, 25 is Z, 26 is AA, 27 is AB. Two letters reach to 701, which is ZZ.
std::string kolona(std::size_t i) {
    return i < 26 ? std::string(1, static_cast<char>('A' + i))
                  : std::string(1, static_cast<char>('A' + i / 26 - 1)) +
                        static_cast<char>('A' + i % 26);
}

// An .xlsx with inline texts, its numbers as number cells.
std::string xlsx(const std::vector<Primjer>& p) {
    std::string list =
        R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)";
    // Appends one row to the sheet. The header is passed with brojevi false, since its cells in
    // the number columns hold field names that must stay text.
    auto red = [&](std::size_t r, const std::array<std::string, ped::BROJ_POLJA>& c, bool brojevi) {
        list += "<row r=\"" + std::to_string(r) + "\">";
        for (std::size_t i = 0; i < c.size(); ++i) {
            const std::string adresa = kolona(i) + std::to_string(r);
            // A blank cell is left out altogether, so the cells after it keep their column only
            // through their r address.
            if (c[i].empty()) continue;
            if (brojevi && je_broj(i))
                list += "<c r=\"" + adresa + "\"><v>" + vrijednost(c[i]) + "</v></c>";
            else
                list += "<c r=\"" + adresa + "\" t=\"inlineStr\"><is><t>" + xml_tekst(c[i]) +
                        "</t></is></c>";
        }
        list += "</row>";
    };
    std::array<std::string, ped::BROJ_POLJA> zaglavlje;
    for (std::size_t i = 0; i < zaglavlje.size(); ++i) zaglavlje[i] = ped::POLJA_STAVKE[i];
    red(1, zaglavlje, false);
    // Sheet rows count from 1 and the header takes the first, so item 0 stands in row 2.
    for (std::size_t i = 0; i < p.size(); ++i) red(i + 2, celije(p[i].stavka), true);
    list += "</sheetData></worksheet>";
    // The three parts depend on each other: the sheet's r:id must equal the relationship's Id, and
    // its Target, taken from xl/, must name the sheet's entry.
    return ped::lista::test::zip_bajtovi({
        {"xl/workbook.xml",
         R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
         R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
         R"(<sheets><sheet name="Oprema" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"xl/_rels/workbook.xml.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
         R"(relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
        {"xl/worksheets/sheet1.xml", list},
    });
}

// An .ods, its numbers as float cells.
std::string ods(const std::vector<Primjer>& p) {
    std::string tabela;
    auto red = [&](const std::array<std::string, ped::BROJ_POLJA>& c, bool brojevi) {
        tabela += "<table:table-row>";
        // These cells carry no address and are placed by their order, so a blank one has to be
        // written too, or the rest of the row would shift left. A number cell holds the value with
        // a point and shows the text with its comma.
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (c[i].empty())
                tabela += "<table:table-cell/>";
            else if (brojevi && je_broj(i))
                tabela += R"(<table:table-cell office:value-type="float" office:value=")" +
                          vrijednost(c[i]) + "\"><text:p>" + c[i] + "</text:p></table:table-cell>";
            else
                tabela += R"(<table:table-cell office:value-type="string"><text:p>)" +
                          xml_tekst(c[i]) + "</text:p></table:table-cell>";
        }
        tabela += "</table:table-row>";
    };
    std::array<std::string, ped::BROJ_POLJA> zaglavlje;
    for (std::size_t i = 0; i < zaglavlje.size(); ++i) zaglavlje[i] = ped::POLJA_STAVKE[i];
    red(zaglavlje, false);
    for (const Primjer& x : p) red(celije(x.stavka), true);
    const std::string sadrzaj =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
        R"(xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" )"
        R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0">)"
        R"(<office:body><office:spreadsheet><table:table table:name="Oprema">)" +
        tabela + "</table:table></office:spreadsheet></office:body></office:document-content>";
    // The mimetype entry stands first, as the OpenDocument package format asks.
    return ped::lista::test::zip_bajtovi(
        {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", sadrzaj}});
}

// Whether a project of the version can hold the item: version 1 has no
// units, versions 1 and 2 no fluid's data.
bool izrazivo(const Stavka& s, int verzija) {
    // A filled field is what counts, not the kind of item. PsUPsi therefore fits version 2 but not
    // 1, and FluidPoNazivu needs version 3.
    const bool jedinice = !s.ps_jedinica.empty() || !s.ts_jedinica.empty();
    const bool fluid = !s.fluid.empty() || !s.h_oznake.empty() || !s.tacka_paljenja.empty();
    return verzija >= 3 || (!fluid && (verzija == 2 || !jedinice));
}

// A project of an older version as that version wrote it: its keys only.
std::string stari_projekat(const std::vector<Primjer>& p, int verzija) {
    std::string json = "{\"verzija\": " + std::to_string(verzija) + ", \"stavke\": [";
    bool prva = true;
    for (const Primjer& x : p) {
        // A skipped item leaves no gap in the list, so the caller must filter by the same izrazivo
        // to know which item a row belongs to.
        if (!izrazivo(x.stavka, verzija)) continue;
        json += prva ? "{" : ", {";
        prva = false;
        const auto c = celije(x.stavka);
        bool prvo_polje = true;
        for (std::size_t i = 0; i < c.size(); ++i) {
            const auto polje = static_cast<PoljeStavke>(i);
            if ((polje == PoljeStavke::ps_jedinica || polje == PoljeStavke::ts_jedinica) &&
                verzija < 2)
                continue;
            // Leans on the order of PoljeStavke: fluid and all fields after it count as version 3.
            // A new field placed before fluid would be written into the older projects as well.
            if (polje >= PoljeStavke::fluid && verzija < 3) continue;
            if (!prvo_polje) json += ", ";
            prvo_polje = false;
            ped::detail::dodaj_json_tekst(json, ped::POLJA_STAVKE[i]);
            json += ": ";
            // The yes/no fields must stay next to each other in PoljeStavke, from nestabilni_gas
            // to topla_voda, for this range to hold. They are written as JSON booleans and a
            // missing category as null; the rest, numbers included, goes out as text.
            if (polje >= PoljeStavke::nestabilni_gas && polje <= PoljeStavke::topla_voda)
                json += c[i] == "da" ? "true" : "false";
            else if (polje == PoljeStavke::sig_pribor_kat_opreme && c[i].empty())
                json += "null";
            else
                ped::detail::dodaj_json_tekst(json, c[i]);
        }
        json += "}";
    }
    return json + "]}";
}

// The run's result workbook of the rows, by the command line's writer.
void knjiga_rezultata(const std::string& putanja, const std::vector<RedUnosa>& redovi) {
    ped::lista::KnjigaRezultata knjiga(putanja);
    for (const RedUnosa& red : redovi) {
        // Declared inside the loop and outliving the dodaj call, because rr holds a plain pointer
        // to it. A row without an input is not classified and passes null for both the result and
        // the input.
        std::optional<ped::Rezultat> r;
        if (red.ulaz) r = razvrstaj(red);
        ped::lista::RedRezultata rr{red.red,    {},           r ? &*r : nullptr,
                                    red.greske, red.napomene, red.ulaz ? &*red.ulaz : nullptr};
        // Fills the member left as {} above with the row's leading cells; red.celije must hold at
        // least rr.ulaz.size() of them.
        std::copy_n(red.celije.begin(), rr.ulaz.size(), rr.ulaz.begin());
        knjiga.dodaj(rr);
    }
    // Comes after the last row, and before the caller opens the same path to read the workbook
    // back.
    knjiga.zavrsi();
}

// ---------------------------------------------------------------------------

// The form's reader gives what the directive says.
TEST(SviPutevi, FormaDajeStoDirektivaKaze) {
    // Ties the form's records to the results written in the table. SvakiPutDajeIstiZapis compares
    // the other ways with the form alone, so a mistake shared by all of them would show up only
    // here.
    for (const Primjer& p : primjeri()) {
        SCOPED_TRACE(p.naziv);
        const Zapis z = iz_forme(p.stavka);
        ASSERT_EQ(z.greske, std::vector<std::string>{});
        EXPECT_EQ(z.rezultat, p.rezultat);
    }
}

// Takes the form's records as the expected ones, collects the rows of every way in putevi, and
// compares them all in one loop at the end. A new way needs only another entry with its rows and
// the item index of each.
TEST(SviPutevi, SvakiPutDajeIstiZapis) {
    const auto& p = primjeri();
    std::vector<Zapis> forma;
    for (const Primjer& x : p) forma.push_back(iz_forme(x.stavka));

    const Fajlovi f;
    struct Put {
        std::string naziv;
        std::vector<RedUnosa> redovi;
        // Needed because projects of versions 1 and 2 leave items out, so row r is not always item
        // r.
        std::vector<std::size_t> primjeri;  // the item of each row
    };
    std::vector<std::size_t> svi(p.size());
    for (std::size_t i = 0; i < svi.size(); ++i) svi[i] = i;
    std::vector<Put> putevi;
    // The order of these entries matters: putevi[1] and putevi[2] are used by index further down,
    // so a new way belongs after them.
    putevi.push_back(
        {"CSV, decimalni zarez", procitaj_fajl(f.upisi("zarez.csv", csv_zarez(p))), svi});
    putevi.push_back(
        {"CSV, decimalna tačka", procitaj_fajl(f.upisi("tacka.csv", csv_tacka(p))), svi});
    putevi.push_back({"xlsx", procitaj_fajl(f.upisi("lista.xlsx", xlsx(p))), svi});
    putevi.push_back({"ods", procitaj_fajl(f.upisi("lista.ods", ods(p))), svi});

    ped::projekat::Projekat projekat;
    for (const Primjer& x : p) projekat.stavke.push_back(x.stavka);
    putevi.push_back({"projekat, verzija 3",
                      procitaj_fajl(f.upisi("v3.ovranik", ped::projekat::u_json(projekat))), svi});
    for (int verzija : {1, 2}) {
        std::vector<std::size_t> izrazivi;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (izrazivo(p[i].stavka, verzija)) izrazivi.push_back(i);
        putevi.push_back({"projekat, verzija " + std::to_string(verzija),
                          procitaj_fajl(f.upisi("v" + std::to_string(verzija) + ".ovranik",
                                                stari_projekat(p, verzija))),
                          izrazivi});
    }

    // Imported from a workbook into a project, and the project read back.
    ped::projekat::Projekat uvezeni;
    // A row without an input is not imported. The project then has fewer items than svi, and the
    // row count check below fails instead of pairing rows with the wrong items.
    for (const RedUnosa& red : putevi[2].redovi)
        if (red.ulaz) uvezeni.stavke.push_back(stavka_iz_reda(red));
    putevi.push_back({"xlsx uvezen u projekat",
                      procitaj_fajl(f.upisi("uvezeni.ovranik", ped::projekat::u_json(uvezeni))),
                      svi});

    // The run's own result workbook, of the list with captions, read back as a list.
    const std::string rezultati = f.putanja("rezultati.xlsx");
    // putevi[1] is the list with the decimal point and the window's captions.
    knjiga_rezultata(rezultati, putevi[1].redovi);
    putevi.push_back({"radna knjiga rezultata", procitaj_fajl(rezultati), svi});

    for (const Put& put : putevi) {
        SCOPED_TRACE(put.naziv);
        // Must hold before primjeri is indexed by row. Being an ASSERT in the test body, it ends
        // the test at the first way with a wrong number of rows, whereas a differing record lets
        // the loop go on.
        ASSERT_EQ(put.redovi.size(), put.primjeri.size());
        for (std::size_t r = 0; r < put.redovi.size(); ++r) {
            const std::size_t i = put.primjeri[r];
            SCOPED_TRACE(p[i].naziv);
            uporedi(iz_reda(put.redovi[r]), forma[i]);
        }
    }
}

}  // namespace
