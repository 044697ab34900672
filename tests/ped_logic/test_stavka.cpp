// An item as typed: its cells in the order of the record's fields, the
// drop-down values of the choice fields, and numbers written as typed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "stavka.hpp"
#include "unos.hpp"

namespace {

using namespace ped;

TEST(Stavka, CelijeURedoslijeduPolja) {
    Stavka s;
    s.vrsta_opreme = "sigurnosni_pribor";
    s.grupa_fluida = 1;
    s.ps = "10,5";
    s.ts = "-20";
    s.sig_pribor_kat_opreme = KAT_III;
    s.topla_voda = true;
    s.naziv_opreme = "Ventil";
    s.oznaka_projekta = "PSV-1";
    const auto c = celije(s);
    const std::array<std::string, BROJ_POLJA> ocekivano{"sigurnosni_pribor",
                                                        "gas",
                                                        "1",
                                                        "10,5",
                                                        "",
                                                        "",
                                                        "-20",
                                                        "V",
                                                        "III",
                                                        "ne",
                                                        "ne",
                                                        "ne",
                                                        "da",
                                                        "Ventil",
                                                        "PSV-1"};
    EXPECT_EQ(c, ocekivano);
    EXPECT_EQ(celije(Stavka{})[8], "");
}

TEST(Stavka, IzborPoljaSamoZaPoljaIzbora) {
    for (std::size_t i = 0; i < BROJ_POLJA; ++i) {
        const std::string_view p = POLJA_STAVKE[i];
        const bool izbor = p != "ps" && p != "v" && p != "dn" && p != "ts" && p != "naziv_opreme" &&
                           p != "oznaka_projekta";
        EXPECT_EQ(!izbor_polja(i).empty(), izbor) << p;
    }
    // Every kind of the vocabulary is offered, in its order.
    ASSERT_EQ(izbor_polja(0).size(), VRSTE_OPREME.size());
    for (std::size_t i = 0; i < VRSTE_OPREME.size(); ++i)
        EXPECT_EQ(izbor_polja(0)[i], VRSTE_OPREME[i].kljuc);
}

TEST(Stavka, BrojKaoTekst) {
    struct Slucaj {
        double x;
        const char* tekst;
    };
    const Slucaj slucajevi[]{
        {100000, "100000"},
        {1e9, "1000000000"},
        {0.1 + 0.2, "0.3"},
        {1e-5, "0.00001"},
        {-20, "-20"},
        {-0.0, "0"},
        {0.1234, "0.1234"},
        {85602.5, "85602.5"},
        {123456789.1234, "123456789.1234"},
        {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(broj_kao_tekst(s.x), s.tekst) << s.x;
        // What is written reads back as the number the field reader sees.
        EXPECT_TRUE(procitaj_broj(broj_kao_tekst(s.x)).je_broj());
    }
}

}  // namespace
