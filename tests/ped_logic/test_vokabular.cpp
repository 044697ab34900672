// The directive's vocabulary as the program shows it, and the number format.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/izbori.hpp"
#include "ped_logic/ped_logic.hpp"

namespace {

using namespace ped;

std::string jedan_red(std::string_view s) {
    std::string r(s);
    std::replace(r.begin(), r.end(), '\n', ' ');
    return r;
}

std::vector<std::string_view> kao_vektor(std::span<const std::string_view> s) {
    return {s.begin(), s.end()};
}

// ---------------------------------------------------------------------------
// Equipment kinds, fluid states and groups
// ---------------------------------------------------------------------------

TEST(Vokabular, EquipmentKindsInComboOrderWithKeysNamesAndDescriptions) {
    struct Red {
        std::string_view kljuc, naziv, opis;
    };
    const Red ocekivano[] = {
        {"posuda", "Posuda pod pritiskom",
         "Kućište za držanje fluida pod pritiskom. Razvrstava se prema Prilogu II, tabele 1-4 "
         "(zapremina V)."},
        {"cjevovod", "Cjevovod",
         "Cjevovodne komponente za transport fluida. Razvrstava se prema tabelama 6-9 (nazivni "
         "prečnik DN)."},
        {"parni_kotao", "Parni kotao / generator pare",
         "Ložena ili na drugi način grijana oprema za proizvodnju pare ili pregrijane vode iznad "
         "110 °C. Tabela 5."},
        {"sigurnosni_pribor", "Sigurnosni pribor",
         "Ventili sigurnosti, rasprskavajući diskovi i sl. Član 4(1)(d) - po pravilu kategorija "
         "IV."},
        {"pribor_pod_pritiskom", "Pribor pod pritiskom",
         "Uređaji sa radnom funkcijom i kućištem pod pritiskom. Član 2(5) - razvrstava se po V "
         "ili po DN."},
    };
    ASSERT_EQ(VRSTE_OPREME.size(), std::size(ocekivano));
    for (std::size_t i = 0; i < VRSTE_OPREME.size(); ++i) {
        SCOPED_TRACE(ocekivano[i].kljuc);
        EXPECT_EQ(VRSTE_OPREME[i].kljuc, ocekivano[i].kljuc);
        EXPECT_EQ(VRSTE_OPREME[i].naziv, ocekivano[i].naziv);
        EXPECT_EQ(VRSTE_OPREME[i].opis, ocekivano[i].opis);
        ASSERT_NE(nadji_vrstu_opreme(ocekivano[i].kljuc), nullptr);
        EXPECT_EQ(nadji_vrstu_opreme(ocekivano[i].kljuc)->naziv, ocekivano[i].naziv);
    }
    EXPECT_EQ(OPREMA_POSUDA, "posuda");
    EXPECT_EQ(OPREMA_CJEVOVOD, "cjevovod");
    EXPECT_EQ(OPREMA_PARNI_KOTAO, "parni_kotao");
    EXPECT_EQ(OPREMA_SIGURNOSNI_PRIBOR, "sigurnosni_pribor");
    EXPECT_EQ(OPREMA_PRIBOR_POD_PRITISKOM, "pribor_pod_pritiskom");
    // The window shows an empty description for a kind it does not know.
    EXPECT_EQ(nadji_vrstu_opreme("kompresor"), nullptr);
}

TEST(Vokabular, FluidStatesWithMultiLineDescriptions) {
    ASSERT_EQ(FAZE_FLUIDA.size(), 2u);
    EXPECT_EQ(FAZA_GAS, "gas");
    EXPECT_EQ(FAZA_TECNOST, "tecnost");
    EXPECT_EQ(FAZE_FLUIDA[0].kljuc, "gas");
    EXPECT_EQ(FAZE_FLUIDA[0].naziv, "Gas / para");
    EXPECT_EQ(FAZE_FLUIDA[0].opis,
              "Gasovi, tečni gasovi, gasovi rastvoreni pod pritiskom, pare, kao i tečnosti\n"
              "čiji pritisak pare na najvećoj dozvoljenoj temperaturi prelazi normalni\n"
              "atmosferski pritisak (1013 mbar) za više od 0,5 bar.");
    EXPECT_EQ(FAZE_FLUIDA[1].kljuc, "tecnost");
    EXPECT_EQ(FAZE_FLUIDA[1].naziv, "Tečnost");
    EXPECT_EQ(FAZE_FLUIDA[1].opis,
              "Tečnosti čiji pritisak pare na najvećoj dozvoljenoj temperaturi ne prelazi\n"
              "normalni atmosferski pritisak (1013 mbar) za više od 0,5 bar.");

    // Shown in one label, each line feed becomes one blank: no blank may
    // stand beside the line feed, or the label would show two.
    EXPECT_EQ(jedan_red(FAZE_FLUIDA[0].opis),
              "Gasovi, tečni gasovi, gasovi rastvoreni pod pritiskom, pare, kao i tečnosti čiji "
              "pritisak pare na najvećoj dozvoljenoj temperaturi prelazi normalni atmosferski "
              "pritisak (1013 mbar) za više od 0,5 bar.");

    ASSERT_NE(nadji_fazu("tecnost"), nullptr);
    EXPECT_EQ(nadji_fazu("tecnost")->naziv, "Tečnost");
    EXPECT_EQ(nadji_fazu("plazma"), nullptr);
}

TEST(Vokabular, FluidGroupsOfArticle13) {
    ASSERT_EQ(GRUPE_FLUIDA.size(), 2u);
    EXPECT_EQ(GRUPE_FLUIDA[0].broj, 1);
    EXPECT_EQ(GRUPE_FLUIDA[0].naziv, "Grupa 1 - opasni fluidi");
    EXPECT_EQ(GRUPE_FLUIDA[0].opis,
              "Eksplozivni, zapaljivi (izuzetno/veoma/lako zapaljivi), toksični (akutno toksični\n"
              "kat. 1, 2, 3), oksidujući, samoreagujući, piroforni, samozagrijavajući i drugi\n"
              "fluidi razvrstani prema članu 13(1)(a) Direktive.");
    EXPECT_EQ(GRUPE_FLUIDA[1].broj, 2);
    EXPECT_EQ(GRUPE_FLUIDA[1].naziv, "Grupa 2 - ostali fluidi");
    EXPECT_EQ(GRUPE_FLUIDA[1].opis,
              "Svi fluidi koji nijesu obuhvaćeni Grupom 1 (npr. vazduh, azot, voda, vodena para).");
    ASSERT_NE(nadji_grupu(2), nullptr);
    EXPECT_EQ(nadji_grupu(2)->naziv, "Grupa 2 - ostali fluidi");
    EXPECT_EQ(nadji_grupu(3), nullptr);
}

// ---------------------------------------------------------------------------
// Categories
// ---------------------------------------------------------------------------

TEST(Kategorije, CodesInOrderFromSepToIv) {
    const std::string_view kodovi[] = {"SEP", "I", "II", "III", "IV"};
    ASSERT_EQ(REDOSLIJED_KATEGORIJA.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        const Kategorija k = REDOSLIJED_KATEGORIJA[i];
        EXPECT_EQ(kod(k), kodovi[i]);
        EXPECT_EQ(indeks(k), static_cast<int>(i)) << "zone index of " << kodovi[i];
        EXPECT_EQ(kategorija_iz_koda(kodovi[i]), k);
    }
    EXPECT_EQ(kod(KAT_SEP), "SEP");
    EXPECT_EQ(kod(KAT_IV), "IV");
    // "DIP" is how SEP is shown, never a code.
    EXPECT_EQ(kategorija_iz_koda("DIP"), std::nullopt);
    EXPECT_EQ(kategorija_iz_koda("V"), std::nullopt);
    EXPECT_EQ(kategorija_iz_koda(""), std::nullopt);
    EXPECT_EQ(kategorija_iz_koda("ii"), std::nullopt);
}

TEST(Kategorije, NamesDescriptionsShortTextsAndColours) {
    struct Red {
        Kategorija k;
        std::string_view naziv, opis, kratko, boja;
    };
    const Red ocekivano[] = {
        {KAT_SEP, "Dobra inženjerska praksa (DIP)",
         "Član 4(3) - oprema mora biti projektovana i izrađena u skladu sa dobrom inženjerskom "
         "praksom države članice. NE nosi CE oznaku po PED-u i ne uključuje prijavljeno tijelo.",
         "Član 4(3) — bez CE oznake po PED-u i bez prijavljenog tijela.", "#7c8095"},
        {KAT_I, "Kategorija I",
         "Najniži nivo rizika. Samodeklaracija proizvođača, bez prijavljenog tijela.",
         "Najniži nivo rizika — samodeklaracija proizvođača.", "#2f9e5e"},
        {KAT_II, "Kategorija II",
         "Uključenje prijavljenog tijela kroz nadzor ispitivanja ili sistem kvaliteta.",
         "Prijavljeno tijelo kroz nadzor ispitivanja ili sistem kvaliteta.", "#c9a227"},
        {KAT_III, "Kategorija III",
         "Obavezno EU ispitivanje tipa ili potpuno osiguranje kvaliteta.",
         "Obavezno EU ispitivanje tipa ili potpuno osiguranje kvaliteta.", "#e07b39"},
        {KAT_IV, "Kategorija IV",
         "Najviši nivo rizika. Najstrože procedure ocjenjivanja usklađenosti.",
         "Najviši nivo rizika — najstrože procedure ocjenjivanja.", "#cf3b52"},
    };
    for (const Red& r : ocekivano) {
        SCOPED_TRACE(kod(r.k));
        EXPECT_EQ(opis_kategorije(r.k).naziv, r.naziv);
        EXPECT_EQ(opis_kategorije(r.k).opis, r.opis);
        EXPECT_EQ(kratki_opis_kategorije(r.k), r.kratko);
        EXPECT_EQ(boja_kategorije(r.k), r.boja);
        EXPECT_EQ(KATEGORIJE_OPIS[indeks(r.k)].naziv, r.naziv);
        EXPECT_EQ(KATEGORIJE_KRATKO[indeks(r.k)], r.kratko);
        EXPECT_EQ(BOJE_KATEGORIJA[indeks(r.k)], r.boja);
    }
}

TEST(Kategorije, TextShadesReachTheContrastOnWhiteAndKeepTheHue) {
    // Known ratios: black on white 21:1, the same colour 1:1.
    EXPECT_NEAR(kontrast("#000000", "#ffffff"), 21.0, 1e-9);
    EXPECT_NEAR(kontrast("#c9a227", "#c9a227"), 1.0, 1e-9);

    std::vector<std::string_view> boje(BOJE_KATEGORIJA.begin(), BOJE_KATEGORIJA.end());
    boje.push_back(VAN_OPSEGA_BOJA);
    for (std::string_view boja : boje) {
        SCOPED_TRACE(boja);
        const std::string tekst = boja_teksta(boja);
        EXPECT_GE(kontrast(tekst, "#ffffff"), KONTRAST_TEKSTA);
        // Darkened by one factor for all three channels: the hue stays.
        auto kanal = [](std::string_view h, int i) {
            return std::stoi(std::string(h.substr(1 + 2 * static_cast<std::size_t>(i), 2)), nullptr,
                             16);
        };
        const double f = kanal(tekst, 0) / static_cast<double>(kanal(boja, 0));
        for (int i = 1; i < 3; ++i) EXPECT_NEAR(kanal(tekst, i), f * kanal(boja, i), 1.0);
    }
    // A colour dark enough already is its own text shade; the gold of
    // category II is not.
    EXPECT_EQ(boja_teksta("#1b1b1b"), "#1b1b1b");
    EXPECT_NE(boja_teksta(boja_kategorije(KAT_II)), boja_kategorije(KAT_II));
}

// ---------------------------------------------------------------------------
// Annex II tables
// ---------------------------------------------------------------------------

TEST(Tabele, TitlesLegalBasesAndShortNames) {
    struct Red {
        int broj;
        std::string_view naziv, clan;
    };
    const Red ocekivano[] = {
        {1, "Tabela 1 - Posude pod pritiskom, gas/para, Grupa fluida 1",
         "Član 4(1)(a)(i), prva alineja"},
        {2, "Tabela 2 - Posude pod pritiskom, gas/para, Grupa fluida 2",
         "Član 4(1)(a)(i), druga alineja"},
        {3, "Tabela 3 - Posude pod pritiskom, tečnost, Grupa fluida 1",
         "Član 4(1)(a)(ii), prva alineja"},
        {4, "Tabela 4 - Posude pod pritiskom, tečnost, Grupa fluida 2",
         "Član 4(1)(a)(ii), druga alineja"},
        {5, "Tabela 5 - Parni kotlovi i generatori pare (ložena oprema)", "Član 4(1)(b)"},
        {6, "Tabela 6 - Cjevovodi, gas/para, Grupa fluida 1", "Član 4(1)(c)(i), prva alineja"},
        {7, "Tabela 7 - Cjevovodi, gas/para, Grupa fluida 2", "Član 4(1)(c)(i), druga alineja"},
        {8, "Tabela 8 - Cjevovodi, tečnost, Grupa fluida 1", "Član 4(1)(c)(ii), prva alineja"},
        {9, "Tabela 9 - Cjevovodi, tečnost, Grupa fluida 2", "Član 4(1)(c)(ii), druga alineja"},
    };
    ASSERT_EQ(NAZIVI_TABELA.size(), 9u);
    ASSERT_EQ(CLANOVI_TABELA.size(), 9u);
    for (const Red& r : ocekivano) {
        SCOPED_TRACE(r.broj);
        EXPECT_EQ(NAZIVI_TABELA[static_cast<std::size_t>(r.broj - 1)], r.naziv);
        EXPECT_EQ(CLANOVI_TABELA[static_cast<std::size_t>(r.broj - 1)], r.clan);
        EXPECT_EQ(naziv_tabele(r.broj), r.naziv);
        EXPECT_EQ(clan_tabele(r.broj), r.clan);
        EXPECT_EQ(kratki_naziv_tabele(r.broj), "Tabela " + std::to_string(r.broj));
    }
}

// ---------------------------------------------------------------------------
// Modules allowed per category
// ---------------------------------------------------------------------------

TEST(ModuliPoKategoriji, ListsInTheOrderAResultShowsThem) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(kao_vektor(MODULI_PO_KATEGORIJI[indeks(KAT_SEP)]), V{});
    EXPECT_EQ(kao_vektor(MODULI_PO_KATEGORIJI[indeks(KAT_I)]), V{"A"});
    EXPECT_EQ(kao_vektor(MODULI_PO_KATEGORIJI[indeks(KAT_II)]), (V{"A2", "D1", "E1"}));
    EXPECT_EQ(kao_vektor(MODULI_PO_KATEGORIJI[indeks(KAT_III)]),
              (V{"B_D", "B_F", "B_E", "B_C2", "H"}));
    EXPECT_EQ(kao_vektor(MODULI_PO_KATEGORIJI[indeks(KAT_IV)]), (V{"BP_D", "BP_F", "G", "H1"}));
}

// ---------------------------------------------------------------------------
// Number format
// ---------------------------------------------------------------------------

struct SlucajFmt {
    std::optional<double> x;
    std::string_view tekst;
};

class Fmt : public ::testing::TestWithParam<SlucajFmt> {};

TEST_P(Fmt, DecimalCommaAtMostFourDecimalsNoExponent) {
    const SlucajFmt& s = GetParam();
    EXPECT_EQ(fmt(s.x), s.tekst);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Vrijednosti, Fmt,
    ::testing::Values(
        SlucajFmt{std::nullopt, "-"},
        SlucajFmt{2.0, "2"},
        SlucajFmt{0.0, "0"},
        SlucajFmt{2.5, "2,5"},
        SlucajFmt{0.1, "0,1"},
        SlucajFmt{12.30, "12,3"},
        SlucajFmt{85602.5, "85602,5"},
        SlucajFmt{1000000.0, "1000000"},
        SlucajFmt{-20.0, "-20"},
        SlucajFmt{-3.5, "-3,5"},
        SlucajFmt{1.23456, "1,2346"},
        SlucajFmt{0.00005, "0,0001"},
        SlucajFmt{100000.0001, "100000,0001"},
        // Within 1e-09 of a whole number: no decimals at all.
        SlucajFmt{2.9999999999, "3"},
        SlucajFmt{1.0000000001, "1"},
        SlucajFmt{-4.0000000001, "-4"},
        // Further from the whole number, but the four decimals are all zero.
        SlucajFmt{2.00001, "2"},
        SlucajFmt{-2.00001, "-2"},
        SlucajFmt{0.00004, "0"},
        SlucajFmt{1000.00004, "1000"},
        // A product that is not exact in binary still shows its short form.
        SlucajFmt{1.1 * 3.0, "3,3"},
        // Large whole numbers keep every digit.
        SlucajFmt{1e15, "1000000000000000"},
        SlucajFmt{1e20, "100000000000000000000"},
        SlucajFmt{123456789.1234, "123456789,1234"},
        // Never a negative zero.
        SlucajFmt{-0.0, "0"},
        SlucajFmt{-1e-10, "0"},
        SlucajFmt{-0.00004, "0"}));
// clang-format on

TEST(FmtOblik, NeverExponentPointOrGrouping) {
    const double vrijednosti[] = {1e-7,         3.14159e-3, 7.5e6, 9.87654321e8,
                                  123456.78901, -6.02e5,    1e300};
    for (double x : vrijednosti) {
        const std::string s = fmt(x);
        SCOPED_TRACE(s);
        EXPECT_EQ(s.find_first_of("eE.+ '"), std::string::npos);
        EXPECT_LE(std::count(s.begin(), s.end(), ','), 1);
        const auto zarez = s.find(',');
        if (zarez != std::string::npos) {
            EXPECT_LE(s.size() - zarez - 1, 4u);
            EXPECT_NE(s.back(), '0');
        }
    }
}

// ---------------------------------------------------------------------------
// Spellings of the choices in a list
// ---------------------------------------------------------------------------

// Every key and spelling of a vocabulary reads as its own entry, as typed and
// in capitals: none is another entry's, so finding a typed key before the
// text is normalised cannot change a value.
template <typename E, std::size_t N>
void svaki_oblik_cita_svoj_unos(const std::array<Izraz<E>, N>& izrazi) {
    for (const Izraz<E>& i : izrazi) {
        std::vector<std::string_view> oblici{i.kljuc};
        for (std::string_view o : i.oblici)
            if (!o.empty()) oblici.push_back(o);
        for (std::string_view o : oblici) {
            std::string velikim(o);
            for (char& c : velikim)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            EXPECT_EQ(procitaj_izraz(izrazi, o), i.vrijednost) << o;
            EXPECT_EQ(procitaj_izraz(izrazi, velikim), i.vrijednost) << velikim;
        }
    }
}

TEST(Izrazi, EverySpellingReadsAsItsOwnEntry) {
    svaki_oblik_cita_svoj_unos(IZRAZI_VRSTE);
    svaki_oblik_cita_svoj_unos(IZRAZI_FAZE);
    svaki_oblik_cita_svoj_unos(IZRAZI_GRUPE);
    svaki_oblik_cita_svoj_unos(IZRAZI_OSNOVA);
    svaki_oblik_cita_svoj_unos(IZRAZI_KATEGORIJE);
    svaki_oblik_cita_svoj_unos(IZRAZI_ZASTAVICE);
}

// Texts a spreadsheet writes for a choice: diacritics, dashes, no-break
// spaces, runs of blanks and underscores; the key of the entry read or "".
TEST(Izrazi, NormalisedSpellings) {
    const auto kljuc_grupe = [](std::string_view t) {
        const auto g = grupa_fluida(t);
        return g ? kljuc_izraza(IZRAZI_GRUPE, *g) : std::string_view{};
    };
    const auto kljuc_osnova = [](std::string_view t) {
        const auto o = osnov_pribora(t);
        return o ? kljuc_izraza(IZRAZI_OSNOVA, *o) : std::string_view{};
    };
    struct Slucaj {
        std::string_view (*procitaj)(std::string_view);
        std::string_view tekst, kljuc;
    };
    const Slucaj slucajevi[] = {
        {+kljuc_grupe, "Grupa 1 \u2013 opasni fluidi", "1"},
        {+kljuc_grupe, "GRUPA\u00A0FLUIDA  2", "2"},
        {+kljuc_grupe, "grupa_2_-_ostali", "2"},
        {+kljuc_grupe, "Grupa 3", ""},
        {+kljuc_osnova, "PO NAZIVNOM PREČNIKU", "DN"},
        {+kljuc_osnova, "po nazivnom precniku dn", "DN"},
        {+kljuc_osnova, "v + dn", ""},
        {+kljuc_osnova, "dn", "DN"},
        {+kljuc_osnova, "D N", ""},
    };
    for (const Slucaj& s : slucajevi) EXPECT_EQ(s.procitaj(s.tekst), s.kljuc) << s.tekst;
    for (std::string_view t : {"Tečnost", "TEČNOST", "\u00A0te\u010Dnost "})
        EXPECT_EQ(faza_fluida(t), FazaFluida::tecnost) << t;
}

}  // namespace
