// Checks of one JSON Lines object against the result record it stands for.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "lista/json_citac.hpp"
#include "ped_logic/ped_logic.hpp"

namespace json_test {

inline const std::vector<std::string> POLJA_REZULTATA{
    "kategorija", "kategorija_prije_izuzetka", "broj_tabele", "kategorija_v", "kategorija_dn",
    "moduli", "obrazlozenje", "primijenjeni_izuzeci", "psv", "psdn", "van_opsega_ped",
    "napomena_modula",
    // the record's state and group
    "faza_fluida", "grupa_fluida"};

// The fields every row starts with, in this order.
inline const std::vector<std::string> POLJA_REDA{"red", "linija", "naziv_opreme", "oznaka_projekta",
                                                 "napomene"};

// The row's fields first, then exactly the twelve fields of the result and the
// record's state and group, in any order.
inline ::testing::AssertionResult ima_polja_rezultata(const Vrijednost& j) {
    auto k = j.kljucevi();
    if (k.size() < POLJA_REDA.size() ||
        !std::equal(POLJA_REDA.begin(), POLJA_REDA.end(), k.begin()))
        return ::testing::AssertionFailure() << "the row's fields do not come first";
    k.erase(k.begin(), k.begin() + static_cast<std::ptrdiff_t>(POLJA_REDA.size()));
    auto ocekivano = POLJA_REZULTATA;
    std::sort(k.begin(), k.end());
    std::sort(ocekivano.begin(), ocekivano.end());
    if (k != ocekivano)
        return ::testing::AssertionFailure() << "the keys are not the result's fields";
    return ::testing::AssertionSuccess();
}

inline bool isti_double(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every field of the object holds what the result holds; absent fields are null.
inline void uporedi(const Vrijednost& j, const ped::Rezultat& r) {
    ASSERT_EQ(j.vrsta, Vrijednost::OBJEKAT);
    ASSERT_TRUE(ima_polja_rezultata(j));
    auto kategorija = [&](const char* kljuc, std::optional<ped::Kategorija> k) {
        const Vrijednost* v = j.clan(kljuc);
        ASSERT_TRUE(v) << kljuc;
        if (!k) {
            EXPECT_EQ(v->vrsta, Vrijednost::NUL) << kljuc;
        } else {
            EXPECT_EQ(v->vrsta, Vrijednost::TEKST) << kljuc;
            EXPECT_EQ(v->tekst, ped::kod(*k)) << kljuc;
        }
    };
    auto broj = [&](const char* kljuc, std::optional<double> x) {
        const Vrijednost* v = j.clan(kljuc);
        ASSERT_TRUE(v) << kljuc;
        if (!x) {
            EXPECT_EQ(v->vrsta, Vrijednost::NUL) << kljuc;
        } else {
            EXPECT_EQ(v->vrsta, Vrijednost::BROJ) << kljuc;
            EXPECT_TRUE(isti_double(v->broj, *x))
                << kljuc << ": " << v->broj_tekst << " for " << *x;
        }
    };
    auto niz = [&](const char* kljuc, const std::vector<std::string>& ocekivano) {
        const Vrijednost* v = j.clan(kljuc);
        ASSERT_TRUE(v) << kljuc;
        ASSERT_EQ(v->vrsta, Vrijednost::NIZ) << kljuc;
        for (const auto& e : v->niz) EXPECT_EQ(e.vrsta, Vrijednost::TEKST) << kljuc;
        EXPECT_EQ(v->tekstovi(), ocekivano) << kljuc;
    };
    kategorija("kategorija", r.kategorija);
    kategorija("kategorija_prije_izuzetka", r.kategorija_prije_izuzetka);
    kategorija("kategorija_v", r.kategorija_v);
    kategorija("kategorija_dn", r.kategorija_dn);
    broj("broj_tabele", r.broj_tabele ? std::optional<double>(*r.broj_tabele) : std::nullopt);
    if (const Vrijednost* t = j.clan("broj_tabele"); t && r.broj_tabele) {
        EXPECT_EQ(t->broj_tekst, std::to_string(*r.broj_tabele));  // a whole number, no "1.0"
    }
    niz("moduli", r.moduli);
    niz("obrazlozenje", r.obrazlozenje);
    niz("primijenjeni_izuzeci", r.primijenjeni_izuzeci);
    broj("psv", r.psv);
    broj("psdn", r.psdn);
    const Vrijednost* van = j.clan("van_opsega_ped");
    ASSERT_TRUE(van);
    EXPECT_EQ(van->vrsta, Vrijednost::LOGICKA);
    EXPECT_EQ(van->logicka, r.van_opsega_ped);
    const Vrijednost* napomena = j.clan("napomena_modula");
    ASSERT_TRUE(napomena);
    EXPECT_EQ(napomena->vrsta, Vrijednost::TEKST);
    EXPECT_EQ(napomena->tekst, r.napomena_modula);
}

// As above, and the state and group are the record's: null for a steam
// boiler and a safety accessory, whose classification they play no part in.
inline void uporedi(const Vrijednost& j, const ped::Rezultat& r, const ped::UlazniPodaci& u) {
    uporedi(j, r);
    const Vrijednost* faza = j.clan("faza_fluida");
    const Vrijednost* grupa = j.clan("grupa_fluida");
    ASSERT_TRUE(faza && grupa);
    if (u.vrsta_opreme == "parni_kotao" || u.vrsta_opreme == "sigurnosni_pribor") {
        EXPECT_EQ(faza->vrsta, Vrijednost::NUL);
        EXPECT_EQ(grupa->vrsta, Vrijednost::NUL);
    } else {
        EXPECT_EQ(faza->tekst, u.faza_fluida);
        EXPECT_EQ(grupa->broj_tekst, std::to_string(u.grupa_fluida));
    }
}

}  // namespace json_test
