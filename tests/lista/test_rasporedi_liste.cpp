// Layouts of real line lists, each read to the right category or refused with
// a message naming the cell or the header: units in the headers' brackets and
// words, result columns, formulas without a stored value.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lista/red_unosa.hpp"
#include "lista/tabela_fajl.hpp"
#include "ped_logic/ped_logic.hpp"
#include "zip_test.hpp"

namespace {

using namespace ped::lista;
using ped::lista::test::zip_bajtovi;

struct Procitano {
    std::optional<std::string> greska;  // the file's refusal
    std::vector<ovranik::lista::RedUnosa> redovi;
    std::vector<std::string> napomene;
};

Procitano csv(const std::string& tekst) {
    Procitano p;
    ovranik::lista::IzvorTekst izvor(tekst);
    p.greska = ovranik::lista::citaj_redove(
        izvor, [&](ovranik::lista::RedUnosa&& r) { p.redovi.push_back(std::move(r)); },
        [&](const std::string& n) { p.napomene.push_back(n); });
    return p;
}

std::string kategorija(const ovranik::lista::RedUnosa& r) {
    if (!r.ulaz) return "greška: " + (r.greske.empty() ? std::string() : r.greske.front());
    return ped::tekst_rezultata(ovranik::lista::razvrstaj(r));
}

// One row of a vessel (gas, group 2) under the header; its category or message.
TEST(RasporediListe, UnitsInTheHeaderGiveTheRightCategory) {
    struct Slucaj {
        const char* zaglavlje;
        const char* red;
        std::string_view ocekivano;  // a category's name, or a piece of the refusal
    };
    const Slucaj slucajevi[] = {
        // 1,5 MPa · 1000 l = 15000 bar·l: IV; read in bar, 1,5 · 1000 would be I.
        {"ps [N/mm²];v", "1,5;1000", "IV"},
        {"ps [MPa, g];v", "1,5;1000", "IV"},
        {"ps [MPa] (g);v", "1,5;1000", "IV"},
        // 1,1 MPa absolute is 9,987 bar gauge: 9,987 · 100 l ≈ 999 bar·l, II.
        {"ps [MPaA];v", "1,1;100", "II"},
        // 10 bar · 0,5 m³ = 5000 bar·l: IV, not 10 · 0,5 (outside).
        {"ps;V [m^3]", "10;0,5", "IV"},
        {"ps;V [cbm]", "10;0,5", "IV"},
        {"ps;V [m3] (approx.)", "10;0,5", "IV"},
        {"ps;V [US gal]", "10;50", "III"},
        {"ps;V [ft3]", "10;5", "III"},
        {"ps;V [Nm3]", "10;0,5", "normni kubni metar"},
        {"ps [N/mm];v", "10;1", "\"N/mm\" nije poznata jedinica"},
        {"PS test;v", "10;1", "ispitna"},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.zaglavlje);
        const Procitano p = csv(std::string("vrsta_opreme;faza_fluida;grupa_fluida;") +
                                s.zaglavlje + "\nposuda;gas;2;" + s.red + "\n");
        if (p.greska) {
            EXPECT_NE(p.greska->find(s.ocekivano), std::string::npos) << *p.greska;
            continue;
        }
        ASSERT_EQ(p.redovi.size(), 1u);
        EXPECT_EQ(kategorija(p.redovi[0]), "Kategorija " + std::string(s.ocekivano));
    }
}

// Piping by NPS: DN [inch] 4 is DN 100, not DN 4; a size without a DN fails.
TEST(RasporediListe, NominalSizeInInches) {
    const Procitano p =
        csv("vrsta_opreme;faza_fluida;grupa_fluida;ps;DN [inch]\n"
            "cjevovod;gas;1;20;4\ncjevovod;gas;1;20;7\n");
    ASSERT_FALSE(p.greska) << *p.greska;
    ASSERT_EQ(p.redovi.size(), 2u);
    EXPECT_EQ(kategorija(p.redovi[0]), "Kategorija II");
    // The row keeps the DN it was classified with.
    EXPECT_EQ(p.redovi[0].celije[ped::indeks(ped::PoljeStavke::dn)], "100");
    EXPECT_NE(kategorija(p.redovi[1]).find("nema nazivnog prečnika"), std::string::npos);
}

// A flash point in °F is read in °C: 100 °F (37,8 °C) is no 100 °C.
TEST(RasporediListe, FlashPointInFahrenheit) {
    const Procitano p = csv("vrsta_opreme;ps;v;Tačka paljenja [°F]\nposuda;10;100;100\n");
    ASSERT_FALSE(p.greska) << *p.greska;
    ASSERT_EQ(p.redovi.size(), 1u);
    EXPECT_EQ(p.redovi[0].celije[ped::indeks(ped::PoljeStavke::tacka_paljenja_jedinica)], "°F");
}

// A result column of the list is no input, and says so.
TEST(RasporediListe, ResultColumnIsIgnoredWithANote) {
    const Procitano p =
        csv("vrsta_opreme;faza_fluida;grupa_fluida;ps;dn;Kategorija opreme\n"
            "sigurnosni_pribor;gas;2;10;25;IV\n");
    ASSERT_FALSE(p.greska) << *p.greska;
    ASSERT_EQ(p.redovi.size(), 1u);
    ASSERT_TRUE(p.redovi[0].ulaz);
    EXPECT_FALSE(p.redovi[0].ulaz->sig_pribor_kat_opreme);
    ASSERT_FALSE(p.napomene.empty());
    EXPECT_NE(p.napomene[0].find("rezultat razvrstavanja"), std::string::npos) << p.napomene[0];
}

// A formula without a stored value fails its cell, never reads as empty.
TEST(RasporediListe, FormulaWithoutAStoredValueFailsItsCell) {
    const std::string knjiga =
        R"(<workbook xmlns:r="r"><sheets><sheet name="Oprema" r:id="rId1"/></sheets></workbook>)";
    const std::string veze =
        R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/a.xml"/></Relationships>)";
    const std::string list = R"(<worksheet><sheetData>
<row r="1"><c t="inlineStr"><is><t>vrsta_opreme</t></is></c><c t="inlineStr"><is><t>ps</t></is></c><c t="inlineStr"><is><t>v</t></is></c></row>
<row r="2"><c t="inlineStr"><is><t>posuda</t></is></c><c><f>10*2</f></c><c><v>100</v></c></row>
<row r="3"><c t="inlineStr"><is><t>posuda</t></is></c><c><f>10*2</f><v>20</v></c><c><v>100</v></c></row>
</sheetData></worksheet>)";
    const auto t = procitaj_tabelu(zip_bajtovi({{"xl/workbook.xml", knjiga},
                                                {"xl/_rels/workbook.xml.rels", veze},
                                                {"xl/worksheets/a.xml", list}}));
    ASSERT_TRUE(t.tabela) << t.greska;
    std::vector<ovranik::lista::RedUnosa> redovi;
    const auto greska = ovranik::lista::citaj_redove(
        *t.tabela, [&](ovranik::lista::RedUnosa&& r) { redovi.push_back(std::move(r)); }, {});
    ASSERT_FALSE(greska) << *greska;
    ASSERT_EQ(redovi.size(), 2u);
    EXPECT_FALSE(redovi[0].ulaz);
    ASSERT_FALSE(redovi[0].greske.empty());
    EXPECT_EQ(redovi[0].greske[0],
              "list „Oprema”, ćelija B2 — formula bez izračunate vrijednosti; otvorite i "
              "sačuvajte list u tabelarnom programu.");
    EXPECT_TRUE(redovi[1].ulaz);
}

// The active visible sheet is read, not a hidden first one; the other visible
// sheets are named, a hidden one only read by its name.
TEST(RasporediListe, ActiveVisibleSheetAndTheOthersNamed) {
    const std::string knjiga =
        R"(<workbook xmlns:r="r"><bookViews><workbookView activeTab="1"/></bookViews>
<sheets><sheet name="Rev A" state="hidden" r:id="rId1"/><sheet name="Rev B" r:id="rId2"/>
<sheet name="Posude" r:id="rId3"/></sheets></workbook>)";
    const std::string veze = R"(<Relationships>
<Relationship Id="rId1" Type="x/worksheet" Target="worksheets/a.xml"/>
<Relationship Id="rId2" Type="x/worksheet" Target="worksheets/b.xml"/>
<Relationship Id="rId3" Type="x/worksheet" Target="worksheets/c.xml"/></Relationships>)";
    const auto list = [](const char* ime) {
        return std::string(R"(<worksheet><sheetData><row r="1"><c t="inlineStr"><is><t>)") + ime +
               "</t></is></c></row></sheetData></worksheet>";
    };
    const std::string bajtovi = zip_bajtovi({{"xl/workbook.xml", knjiga},
                                             {"xl/_rels/workbook.xml.rels", veze},
                                             {"xl/worksheets/a.xml", list("a")},
                                             {"xl/worksheets/b.xml", list("b")},
                                             {"xl/worksheets/c.xml", list("c")}});
    const auto t = procitaj_tabelu(bajtovi);
    ASSERT_TRUE(t.tabela) << t.greska;
    EXPECT_EQ(t.tabela->list, "Rev B");
    ASSERT_EQ(t.tabela->napomene.size(), 1u);
    EXPECT_NE(t.tabela->napomene[0].find("\"Posude\""), std::string::npos);
    EXPECT_EQ(t.tabela->napomene[0].find("Rev A"), std::string::npos);
    const auto skriveni = procitaj_tabelu(bajtovi, "Rev A");
    ASSERT_TRUE(skriveni.tabela) << skriveni.greska;
    EXPECT_EQ(skriveni.tabela->redovi.at(0).at(0), "a");
}

}  // namespace
