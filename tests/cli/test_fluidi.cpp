// `ovranik-cli fluidi` as users run it: the table and its JSON Lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "izvrsi.hpp"
#include "lista/json_citac.hpp"
#include "ped_logic/fluidi.hpp"
#include "provjere.hpp"

namespace {

using izvrsi_test::izvrsi;
using provjere::sadrzi;

// The tests run the command line tool and compare its captured output with the core's FLUIDI
// table. Both split the output with linije(), where a final newline adds no extra entry but a
// blank line would count, so the line totals are exact. The table test checks layout and sample
// texts; the JSON test goes through each fluid field by field.
std::vector<std::string> linije(const std::string& s) {
    std::vector<std::string> r;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) r.push_back(l);
    return r;
}

TEST(FluidiCli, TableHasAHeaderAndOneAlignedRowPerFluid) {
    const auto r = izvrsi(OVRANIK_CLI, {"fluidi"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.greske, "");
    const auto redovi = linije(r.izlaz);
    ASSERT_EQ(redovi.size(), ped::BROJ_FLUIDA + 1);
    EXPECT_TRUE(redovi[0].starts_with("Fluid "));
    EXPECT_TRUE(sadrzi(redovi[0], "Tačka paljenja [°C]"));
    // The CAS column starts where its header does (the names are ASCII).
    const auto stupac_cas = redovi[0].find("CAS");
    // The header is included. A space just before the column and text at it show that no name runs
    // into the CAS number.
    for (const auto& red : redovi) {
        EXPECT_EQ(red[stupac_cas - 1], ' ') << red;
        EXPECT_NE(red[stupac_cas], ' ') << red;
    }
    EXPECT_TRUE(sadrzi(r.izlaz, "propan"));
    EXPECT_TRUE(sadrzi(r.izlaz, "74-98-6"));
    EXPECT_TRUE(sadrzi(r.izlaz, "H225, H301, H311, H331, H370"));
    EXPECT_TRUE(sadrzi(r.izlaz, "-187,68 do 96,7"));
    EXPECT_TRUE(sadrzi(r.izlaz, "IAPWS-IF97"));
    EXPECT_TRUE(sadrzi(r.izlaz, "601-003-00-5"));  // propane's Annex VI entry
    EXPECT_TRUE(sadrzi(redovi[0], "Gas pri 20 °C"));
}

TEST(FluidiCli, JsonLinesOneObjectPerFluid) {
    const auto r = izvrsi(OVRANIK_CLI, {"fluidi", "--json"});
    ASSERT_EQ(r.status, 0);
    const auto redovi = linije(r.izlaz);
    // There is no header line here, so line i must describe FLUIDI[i].
    ASSERT_EQ(redovi.size(), ped::BROJ_FLUIDA);
    for (std::size_t i = 0; i < redovi.size(); ++i) {
        SCOPED_TRACE(redovi[i]);
        const auto v = json_test::Citac(redovi[i]).citaj_sve();
        ASSERT_TRUE(v);
        const ped::Fluid& f = ped::FLUIDI[i];
        EXPECT_EQ(v->clan("naziv")->tekst, f.naziv);
        EXPECT_EQ(v->clan("cas")->tekst, f.cas);
        EXPECT_EQ(v->clan("h_oznake")->niz.size(), f.h_oznake.size());
        // Null must appear exactly when the fluid has no flash point, so a missing value cannot
        // pass for a number.
        EXPECT_EQ(v->clan("tacka_paljenja")->vrsta == json_test::Vrijednost::NUL,
                  !f.tacka_paljenja);
        // The tolerance is half a unit of the second decimal, which admits values rounded to two
        // decimals.
        EXPECT_NEAR(v->clan("kriticna_temperatura")->broj, ped::kriticna_temperatura(f), 0.005);
        EXPECT_NEAR(v->clan("opseg_od")->broj, ped::najniza_temperatura(f), 0.005);
        // Compared exactly, since the range ends at the critical temperature and both fields must
        // print the same number.
        EXPECT_EQ(v->clan("opseg_do")->broj, v->clan("kriticna_temperatura")->broj);
        EXPECT_FALSE(v->clan("izvor")->tekst.empty());
        EXPECT_EQ(v->clan("gas_pri_20")->vrsta, json_test::Vrijednost::LOGICKA);
        EXPECT_EQ(v->clan("indeks_clp")->vrsta == json_test::Vrijednost::NUL, f.indeks_clp.empty());
    }
    // Checks the raw text, because parsing hides the spacing after the colon.
    EXPECT_TRUE(sadrzi(redovi[0], "\"tacka_paljenja\": null"));
}

}  // namespace
