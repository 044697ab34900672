// Writing workbooks: the result table and the template, read back with the
// spreadsheet reader; the category's colour, the frozen header, the filter
// and the drop-down lists checked in the workbook's own parts.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "lista/radna_knjiga.hpp"
#include "lista/tabela_fajl.hpp"
#include "ulazi.hpp"
#include "zip_test.hpp"

namespace {

using namespace ped;
using namespace ped::lista;
using ped::lista::test::zip_dio;
using Tekstovi = std::vector<std::string>;

// Moves on by one character after each find, so overlapping matches count too: "aa" occurs twice
// in "aaa".
std::size_t broj_pojava(const std::string& s, const std::string& dio) {
    std::size_t n = 0;
    for (auto i = s.find(dio); i != std::string::npos; i = s.find(dio, i + 1)) ++n;
    return n;
}

// Takes the result by pointer, so the Rezultat must outlive the row. A null pointer stands for a
// row that could not be classified, and its errors are then given in greske.
RedRezultata red(std::size_t broj, const Stavka& s, const Rezultat* r,
                 std::vector<std::string> greske = {}) {
    return {broj, celije(s), r, std::move(greske)};
}

// The item's fields are text as typed. Its category is not worked out from them here: each test
// passes the result separately, so the two need not agree.
Stavka posuda_ii() {
    Stavka s;
    s.ps = "10";
    s.v = "100";
    s.naziv_opreme = "Posuda";
    s.oznaka_projekta = "V-1";
    return s;
}

TEST(TabelaRezultata, CelijeRedova) {
    // A liquid of group 1, while the result ii comes from a gas of group 2. The expected "Tečnost"
    // and "Grupa 1" can therefore come only from the input attached to the row.
    const UlazniPodaci posuda = ped::test::posuda(FAZA_TECNOST, 1, 10, 100);
    const UlazniPodaci kotao = ped::test::lonac(ped::test::kotao(2, 20));
    // PS·V = 10·100 = 1000 gives category II. The next line's 0.5 bar does not exceed the
    // directive's lower limit, so that vessel is out of scope.
    const Rezultat ii = klasifikuj(ped::test::posuda(FAZA_GAS, 2, 10, 100));
    const Rezultat van = klasifikuj(ped::test::posuda(FAZA_GAS, 2, 0.5, 100));
    const Rezultat lonac = klasifikuj(kotao);
    PosudaSKomorama e101{"posuda", "Izmjenjivač", "E-101", false, {}};
    // The first element is spelled out as a tuple to fix the type, and the second braced list
    // converts to it. PS·V is 1000 for the shell and 2500 for the tubes, whose group 1 gas brings
    // the vessel to category IV.
    for (const auto& [naziv, grupa, ps] : {std::tuple{"Plašt", "2", "10"}, {"Cijevi", "1", "25"}}) {
        Komora k{naziv, {}};
        k.stavka.faza_fluida = "gas";
        k.stavka.grupa_fluida = grupa;
        k.stavka.ps = ps;
        k.stavka.v = "100";
        e101.komore.push_back(k);
    }
    const RezultatPosude izmjenjivac = razvrstaj_posudu(e101);
    // A pipeline without chambers gets no category as a vessel, so the last expected row shows its
    // chamber's name but leaves the vessel's category and the deciding chamber empty.
    const RezultatPosude neispravna = razvrstaj_posudu({"cjevovod", "", "E-1", false, {}});
    // Joins the lines of reasoning with the same separator the table's cell uses. It reads them
    // from the result, so a change in their wording does not break the expected rows.
    const auto sve = [](const Rezultat& r) {
        std::string s;
        for (const auto& l : r.obrazlozenje) s += (s.empty() ? "" : " | ") + l;
        return s;
    };
    Stavka s = posuda_ii();
    // Works on a copy of the row but stores the address of u, so the input must live until the
    // cells have been made.
    auto sa_ulazom = [](RedRezultata r, const UlazniPodaci& u) {
        r.klasifikovano = &u;
        return r;
    };
    struct Slucaj {
        RedRezultata red;
        std::array<std::string, KOLONE_REZULTATA.size()> celije;
    };
    // The state and group applied as the window names them, none for a
    // steam boiler; the reasoning's lines joined.
    const Slucaj slucajevi[]{
        {sa_ulazom(red(1, s, &ii), posuda),
         {"1", "Posuda", "V-1", "Kategorija II", "Tabela 2", "1000", "-",
          std::string(modul("A2").kratko) + ", " + std::string(modul("D1").kratko) + ", " +
              std::string(modul("E1").kratko),
          "", "", "Tečnost", "Grupa 1 - opasni fluidi", sve(ii), "", "", "", ""}},
        {red(2, s, &van),
         {"2", "Posuda", "V-1", std::string(VAN_OPSEGA_NAZIV), "Tabela 2", "-", "-", "", "", "", "",
          "", sve(van), "", "", "", ""}},
        {sa_ulazom(red(3, Stavka{}, &lonac), kotao),
         {"3", "", "", "Kategorija I", "Tabela 5", "40", "-",
          std::string(modul("B_D").kratko) + ", " + std::string(modul("B_F").kratko) + ", " +
              std::string(modul("B_E").kratko) + ", " + std::string(modul("B_C2").kratko) + ", " +
              std::string(modul("H").kratko),
          std::string(IZUZETAK_EKSPRES_LONAC), "", "-", "-", sve(lonac), "", "", "", ""}},
        {red(4, s, nullptr, {"PS — nedostaje.", "V — nije broj."}),
         {"4", "Posuda", "V-1", "", "", "", "", "", "", "PS — nedostaje. | V — nije broj.", "", "",
          "", "", "", "", ""}},
        {RedRezultata{5, celije(s), &ii, {}, {"grupa_fluida — nije navedeno.", "TS — x."}},
         {"5", "Posuda", "V-1", "Kategorija II", "Tabela 2", "1000", "-",
          std::string(modul("A2").kratko) + ", " + std::string(modul("D1").kratko) + ", " +
              std::string(modul("E1").kratko),
          "", "", "", "", sve(ii), "grupa_fluida — nije navedeno. | TS — x.", "", "", ""}},
        // A chamber's row: its chamber, its vessel's category and deciding chamber.
        {RedRezultata{6, celije(s), &ii, {}, {}, nullptr, "Plašt", &izmjenjivac},
         {"6", "Posuda", "V-1", "Kategorija II", "Tabela 2", "1000", "-",
          std::string(modul("A2").kratko) + ", " + std::string(modul("D1").kratko) + ", " +
              std::string(modul("E1").kratko),
          "", "", "", "", sve(ii), "", "Plašt", "Kategorija IV", "Cijevi"}},
        {RedRezultata{7, celije(s), nullptr, {"x"}, {}, nullptr, "Plašt", &neispravna},
         {"7", "Posuda", "V-1", "", "", "", "", "", "", "x", "", "", "", "", "Plašt", "", ""}},
    };
    for (const auto& c : slucajevi) EXPECT_EQ(celije_rezultata(c.red), c.celije) << c.red.red;
}

TEST(RadnaKnjiga, RezultatiSeCitajuNazad) {
    const Rezultat ii = klasifikuj(ped::test::posuda(FAZA_GAS, 2, 10, 100));
    const Rezultat van = klasifikuj(ped::test::posuda(FAZA_GAS, 2, 0.5, 100));
    // This row is paired with the out-of-scope result, so its "10,5" serves only to show that the
    // typed text, comma included, comes back unchanged.
    Stavka zarez = posuda_ii();
    zarez.ps = "10,5";
    zarez.naziv_opreme = "=SUM(A1)";  // a text, never a formula
    const std::vector<RedRezultata> redovi{red(1, posuda_ii(), &ii), red(2, zarez, &van),
                                           red(3, Stavka{}, nullptr, {"PS — nedostaje."})};
    const std::string bajtovi = xlsx_rezultata(redovi);

    const auto t = procitaj_tabelu(bajtovi);
    ASSERT_TRUE(t.tabela) << t.greska;
    // The header and three rows. The refused row is written too.
    ASSERT_EQ(t.tabela->redovi.size(), 4u);
    Tekstovi zaglavlje(KOLONE_REZULTATA.begin(), KOLONE_REZULTATA.end());
    // The item's fields follow the result's columns. The name and the label are left out because
    // they already stand among the result's columns.
    for (auto p : POLJA_STAVKE)
        if (p != "naziv_opreme" && p != "oznaka_projekta") zaglavlje.emplace_back(p);
    EXPECT_EQ(t.tabela->redovi[0], zaglavlje);
    for (std::size_t i = 0; i < redovi.size(); ++i) {
        const auto c = celije_rezultata(redovi[i]);
        // A row read back ends at its last filled cell, so it is padded to the header's width
        // before the comparison.
        auto procitano = t.tabela->redovi[i + 1];
        procitano.resize(zaglavlje.size());
        // The products are number cells, read back with a decimal point.
        Tekstovi ocekivano(c.begin(), c.end());
        // Columns 5 and 6 hold the products. Where there is a number, the expected text is
        // replaced by the one read, so this comparison leaves the number open; a dash or an empty
        // cell must still match exactly.
        for (std::size_t k : {5u, 6u})
            if (ocekivano[k] != "-" && !ocekivano[k].empty()) ocekivano[k] = procitano[k];
        // Picks the item that row i was built from, so this order must follow that of redovi
        // above.
        const auto ulaz = celije(i == 1 ? zarez : i == 0 ? posuda_ii() : Stavka{});
        for (std::size_t p = 0; p < BROJ_POLJA; ++p)
            if (POLJA_STAVKE[p] != "naziv_opreme" && POLJA_STAVKE[p] != "oznaka_projekta")
                ocekivano.push_back(ulaz[p]);
        EXPECT_EQ(procitano, ocekivano) << i;
    }
    // Pins one product by value, since the loop above accepts whatever number was read.
    EXPECT_EQ(t.tabela->redovi[1][5], "1000");

    const std::string list = zip_dio(bajtovi, "xl/worksheets/sheet1.xml");
    EXPECT_NE(list.find("state=\"frozen\""), std::string::npos);
    // The filter covers the whole table: AI is column 35, and row 4 is the header plus three rows.
    EXPECT_NE(list.find("<autoFilter ref=\"A1:AI4\""), std::string::npos);
    EXPECT_EQ(list.find("<f>"), std::string::npos);  // no formula anywhere
    // One width for each column. The space in the searched text keeps the enclosing cols element
    // out of the count.
    EXPECT_EQ(broj_pojava(list, "<col "), zaglavlje.size());
    // The category cells in their colours: II ochre with dark text, out of
    // scope grey with white text.
    const std::string stilovi = zip_dio(bajtovi, "xl/styles.xml");
    // Colours are written as ARGB, so each begins with FF for full opacity.
    EXPECT_NE(stilovi.find("FFC9A227"), std::string::npos);
    EXPECT_NE(stilovi.find("FF1B1B1B"), std::string::npos);
    EXPECT_NE(stilovi.find("FF8A8A8A"), std::string::npos);
    EXPECT_NE(stilovi.find("FFFFFFFF"), std::string::npos);
}

TEST(RadnaKnjiga, SirinaKolonaPremaSadrzaju) {
    Stavka dugo = posuda_ii();
    dugo.naziv_opreme = std::string(30, 'x');
    const Rezultat ii = klasifikuj(ped::test::posuda(FAZA_GAS, 2, 10, 100));
    // The searched widths have no closing quote, so further decimals may follow. Thirty characters
    // give 32.7, which is 2.7 beyond the text; the three of "Red" give 7.7, which leaves 2 more
    // for the button.
    const std::vector<RedRezultata> redovi{red(1, dugo, &ii)};
    const std::string list = zip_dio(xlsx_rezultata(redovi), "xl/worksheets/sheet1.xml");
    // Column B (the name) fits its 30 characters, column A its header "Red"
    // beside the filter button.
    EXPECT_NE(list.find("<col min=\"2\" max=\"2\" width=\"32.7"), std::string::npos) << list;
    EXPECT_NE(list.find("<col min=\"1\" max=\"1\" width=\"7.7"), std::string::npos);
}

TEST(RadnaKnjiga, NeispravanIPredugTekstNeKvariKnjigu) {
    // A row the list reader refused for its bytes still goes into the table.
    Stavka s;
    // The byte C4 opens a two-byte UTF-8 character, but a space follows instead of a continuation
    // byte, so the text is invalid.
    s.naziv_opreme = "ne\xC4 valja";
    s.oznaka_projekta = std::string(40000, 'x') + "č";
    const std::vector<RedRezultata> redovi{
        red(1, s, nullptr, {"CSV — red sadrži tekst koji nije ispravan UTF-8."})};
    const auto t = procitaj_tabelu(xlsx_rezultata(redovi));
    ASSERT_TRUE(t.tabela) << t.greska;
    // Only the stray byte turns into the replacement character U+FFFD. The space after it is kept.
    EXPECT_EQ(t.tabela->redovi.at(1).at(1), "ne\xEF\xBF\xBD valja");
    // An Excel cell holds at most 32,767 characters, so the text is cut there and the final letter
    // is lost with the rest.
    EXPECT_EQ(t.tabela->redovi.at(1).at(2), std::string(32767, 'x'));
}

TEST(RadnaKnjiga, Predlozak) {
    const std::string bajtovi = xlsx_predloska();
    const auto t = procitaj_tabelu(bajtovi);
    ASSERT_TRUE(t.tabela) << t.greska;
    // The header and three example rows.
    ASSERT_EQ(t.tabela->redovi.size(), 4u);
    EXPECT_EQ(t.tabela->redovi[0], Tekstovi(POLJA_STAVKE.begin(), POLJA_STAVKE.end()));
    // A sheet's row ends at its last filled cell: the examples fill the fluid's
    // columns, the first two by name, the third by hazard statements and
    // flash point.
    const auto fluid = indeks(PoljeStavke::fluid);
    // The index counts from 0, so a row whose last filled cell is the fluid's has fluid + 1 cells.
    // The third example fills the very last field and so has full length.
    for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(t.tabela->redovi[i].size(), fluid + 1);
    EXPECT_EQ(t.tabela->redovi[3].size(), BROJ_POLJA);
    EXPECT_EQ(t.tabela->redovi[1][fluid], "vazduh");
    EXPECT_EQ(t.tabela->redovi[3][indeks(PoljeStavke::h_oznake)], "H304");
    EXPECT_EQ(t.tabela->redovi[3][indeks(PoljeStavke::tacka_paljenja)], "200");

    const std::string list = zip_dio(bajtovi, "xl/worksheets/sheet1.xml");
    EXPECT_EQ(broj_pojava(list, "<dataValidation type=\"list\""), 11u);
    // The allowed values stand in the rule itself as one quoted, comma-separated text, so no value
    // may contain a comma.
    EXPECT_NE(list.find("\"posuda,cjevovod,parni_kotao,sigurnosni_pribor,pribor_pod_pritiskom\""),
              std::string::npos);
    EXPECT_NE(list.find("\"SEP,I,II,III,IV\""), std::string::npos);
    // The list starts below the header and runs to the sheet's last row, so rows added later offer
    // it too.
    EXPECT_NE(list.find("sqref=\"A2:A1048576\""), std::string::npos);

    const std::string csv = csv_predloska();
    // rfind from position 0 can match only at the start, so this checks the opening text. It
    // begins with the UTF-8 byte order mark, by which spreadsheet programs recognise the encoding.
    EXPECT_EQ(csv.rfind("\xEF\xBB\xBFvrsta_opreme;faza_fluida;grupa_fluida;ps;v;dn;ts;", 0), 0u);
    // Four lines, as in the workbook, with the last one ended as well.
    EXPECT_EQ(broj_pojava(csv, "\r\n"), 4u);
    // The CSV template's example rows are the workbook's.
    EXPECT_NE(csv.find("\r\nposuda;gas;2;10;100;;;V;;ne;ne;ne;ne;"), std::string::npos) << csv;
}

TEST(RadnaKnjiga, CuvanjeBezOstatakaUPrivremenomFolderu) {
    QTemporaryDir privremeni, cilj;
    const QByteArray stari = qgetenv("TMPDIR");
    // Points temporary files at a fresh, empty folder, so anything a writer leaves behind shows up
    // there. Both saves must run before the old value is put back.
    qputenv("TMPDIR", privremeni.path().toUtf8());
    const std::string putanja = cilj.filePath("predlozak.xlsx").toStdString();
    sacuvaj_predlozak(putanja, FormatPredloska::xlsx);
    sacuvaj_xlsx_rezultata(cilj.filePath("rezultati.xlsx").toStdString(), {});
    qputenv("TMPDIR", stari);
    // Checked after both saves, so it covers the template and the result table alike.
    EXPECT_TRUE(QDir(privremeni.path()).isEmpty());
    const auto t = ucitaj_tabelu(putanja);
    ASSERT_TRUE(t.tabela) << t.greska;
    EXPECT_EQ(t.tabela->list, "Lista opreme");
    const auto r = ucitaj_tabelu(cilj.filePath("rezultati.xlsx").toStdString());
    ASSERT_TRUE(r.tabela) << r.greska;
    // Saving no rows still gives a workbook that can be read.
    EXPECT_EQ(r.tabela->redovi.size(), 1u);  // the header only
}

}  // namespace
