// Annex II: which table applies, and where its demarcation lines lie.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "ped_logic/ped_logic.hpp"

namespace {

using namespace ped;

constexpr double INF = std::numeric_limits<double>::infinity();
// The next double above x: a point "just beyond" a line.
double iznad(double x) { return std::nextafter(x, INF); }

// ---------------------------------------------------------------------------
// Table selection
// ---------------------------------------------------------------------------

TEST(BrojTabeleZa, EachKindStateGroupAndBasis) {
    struct Red {
        std::string_view vrsta, osnov;
        // gas 1, gas 2, liquid 1, liquid 2
        std::optional<int> tabele[4];
    };
    constexpr auto N = std::nullopt;
    const Red redovi[] = {
        {"parni_kotao", "V", {5, 5, 5, 5}},
        {"parni_kotao", "DN", {5, 5, 5, 5}},
        {"posuda", "V", {1, 2, 3, 4}},
        // A vessel and a piece of piping ignore the basis.
        {"posuda", "DN", {1, 2, 3, 4}},
        {"posuda", "OBA", {1, 2, 3, 4}},
        {"cjevovod", "V", {6, 7, 8, 9}},
        {"cjevovod", "OBA", {6, 7, 8, 9}},
        {"pribor_pod_pritiskom", "V", {1, 2, 3, 4}},
        {"pribor_pod_pritiskom", "DN", {6, 7, 8, 9}},
        // Both bases: no single table; the callers ask once per basis.
        {"pribor_pod_pritiskom", "OBA", {N, N, N, N}},
        {"pribor_pod_pritiskom", "", {N, N, N, N}},
        {"pribor_pod_pritiskom", "v", {N, N, N, N}},
        // Article 4(1)(d): a safety accessory is classified without a table.
        {"sigurnosni_pribor", "V", {N, N, N, N}},
        {"sigurnosni_pribor", "DN", {N, N, N, N}},
        {"kompresor", "V", {N, N, N, N}},
        {"", "V", {N, N, N, N}},
    };
    const std::string_view faze[] = {"gas", "gas", "tecnost", "tecnost"};
    const int grupe[] = {1, 2, 1, 2};
    for (const Red& r : redovi)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(broj_tabele_za(r.vrsta, faze[i], grupe[i], r.osnov), r.tabele[i])
                << r.vrsta << " / " << r.osnov << " / " << faze[i] << " / grupa " << grupe[i];
}

TEST(BrojTabeleZa, UnknownStateIsLiquidAndUnknownGroupIsGroup2) {
    EXPECT_EQ(broj_tabele_za("cjevovod", "tecnost", 3), 9);
    EXPECT_EQ(broj_tabele_za("cjevovod", "gas", 0), 7);
    EXPECT_EQ(broj_tabele_za("posuda", "para", 1), 3);
    EXPECT_EQ(broj_tabele_za("posuda", "Gas", 1), 3);
    EXPECT_EQ(broj_tabele_za("posuda", "", -1), 4);
}

TEST(BrojTabeleZa, PressureAccessoryDefaultsToVolume) {
    EXPECT_EQ(broj_tabele_za("pribor_pod_pritiskom", "gas", 1), 1);
    EXPECT_EQ(broj_tabele_za("pribor_pod_pritiskom", "tecnost", 2), 4);
}

// ---------------------------------------------------------------------------
// Category on one table. Annex II, point 4: the lines are the upper limit
// of each category, so a point on a line stays in the lower one.
// ---------------------------------------------------------------------------

struct Tacka {
    int tabela;
    double ps, dim;  // dim: V in litres for tables 1 to 5, DN for 6 to 9
    Kategorija ocekivano;
};

void PrintTo(const Tacka& t, std::ostream* os) {
    *os << "tabela " << t.tabela << ", PS " << t.ps << ", dim " << t.dim << " -> "
        << kod(t.ocekivano);
}

class NaLinijiIIza : public ::testing::TestWithParam<Tacka> {};

TEST_P(NaLinijiIIza, Kategorija) {
    const Tacka& t = GetParam();
    EXPECT_EQ(kod(kategorija_po_tabeli(t.tabela, t.ps, t.dim)), kod(t.ocekivano));
    EXPECT_EQ(kod(kategorija_po_tabeli(std::optional<int>{t.tabela}, t.ps, t.dim)),
              kod(t.ocekivano));
}

// Each pair: a point on a demarcation line, then one just beyond it.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tabela1, NaLinijiIIza,
    ::testing::Values(Tacka{1, 200, 1, KAT_SEP}, Tacka{1, 200.5, 1, KAT_III},
                      Tacka{1, 1000, 0.5, KAT_III}, Tacka{1, iznad(1000), 0.5, KAT_IV},
                      Tacka{1, 2.5, 10, KAT_SEP}, Tacka{1, 2.6, 10, KAT_I},
                      Tacka{1, 5, 10, KAT_I}, Tacka{1, 5.5, 10, KAT_II},
                      Tacka{1, 20, 10, KAT_II}, Tacka{1, 20.5, 10, KAT_III},
                      Tacka{1, 100, 10, KAT_III}, Tacka{1, 100.5, 10, KAT_IV},
                      Tacka{1, 10, 1, KAT_SEP}, Tacka{1, 10, iznad(1), KAT_SEP},
                      Tacka{1, 30, 1, KAT_SEP}, Tacka{1, 30, 1.1, KAT_I},
                      // Small vessels are judged by pressure alone.
                      Tacka{1, 300, 0.1, KAT_III}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tabela2, NaLinijiIIza,
    ::testing::Values(Tacka{2, 1000, 1, KAT_SEP}, Tacka{2, iznad(1000), 1, KAT_III},
                      Tacka{2, 3000, 0.5, KAT_III}, Tacka{2, iznad(3000), 0.5, KAT_IV},
                      Tacka{2, 5, 10, KAT_SEP}, Tacka{2, 5.5, 10, KAT_I},
                      Tacka{2, 20, 10, KAT_I}, Tacka{2, 20.5, 10, KAT_II},
                      Tacka{2, 10, 100, KAT_II}, Tacka{2, 10.5, 100, KAT_III},
                      // PS on the line PS = 4 while PS·V is above 3000.
                      Tacka{2, 4, 1000, KAT_III}, Tacka{2, 4.5, 1000, KAT_IV},
                      Tacka{2, 30, 100, KAT_III}, Tacka{2, 30.5, 100, KAT_IV},
                      // PS·V 1500 with PS below 4 bar.
                      Tacka{2, 3, 500, KAT_III}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tabela3, NaLinijiIIza,
    ::testing::Values(Tacka{3, 500, 1, KAT_SEP}, Tacka{3, 500.5, 1, KAT_II},
                      Tacka{3, 500.5, 2, KAT_III}, Tacka{3, 500, 2, KAT_II},
                      Tacka{3, 2, 100, KAT_SEP}, Tacka{3, 2.5, 100, KAT_I},
                      Tacka{3, 10, 100, KAT_I}, Tacka{3, 10.5, 100, KAT_II},
                      Tacka{3, 0.6, 1000, KAT_I}, Tacka{3, 100.5, 2, KAT_II},
                      Tacka{3, 100, 2, KAT_SEP}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tabela4, NaLinijiIIza,
    ::testing::Values(Tacka{4, 1000, 10, KAT_SEP}, Tacka{4, iznad(1000), 10, KAT_I},
                      Tacka{4, 100, 100, KAT_SEP}, Tacka{4, 100.5, 100, KAT_I},
                      Tacka{4, 10, 2000, KAT_SEP}, Tacka{4, 10.5, 2000, KAT_I},
                      Tacka{4, 500, 100, KAT_I}, Tacka{4, 500.5, 100, KAT_II},
                      Tacka{4, 600, 10, KAT_SEP}, Tacka{4, 600, iznad(10), KAT_SEP},
                      Tacka{4, 2000, 10, KAT_I}, Tacka{4, 2000, iznad(10), KAT_II},
                      // Up to V 10 the product is not looked at: never II.
                      Tacka{4, 2000, 5, KAT_I}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tabela5, NaLinijiIIza,
    ::testing::Values(Tacka{5, 10, 2, KAT_SEP}, Tacka{5, 10, 2.5, KAT_I},
                      Tacka{5, 0.5, 50, KAT_SEP}, Tacka{5, 0.51, 50, KAT_I},
                      Tacka{5, 5, 10, KAT_I}, Tacka{5, 5.5, 10, KAT_II},
                      Tacka{5, 20, 10, KAT_II}, Tacka{5, 20.5, 10, KAT_III},
                      Tacka{5, 30, 100, KAT_III}, Tacka{5, 30.5, 100, KAT_IV},
                      Tacka{5, 32, 3, KAT_II}, Tacka{5, 32.5, 3, KAT_IV},
                      Tacka{5, 1, 1000, KAT_III}, Tacka{5, 0.6, iznad(1000), KAT_IV}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tabela6, NaLinijiIIza,
    ::testing::Values(Tacka{6, 10, 25, KAT_SEP}, Tacka{6, 10, 26, KAT_I},
                      Tacka{6, 20, 50, KAT_I}, Tacka{6, 20.5, 50, KAT_II},
                      Tacka{6, 10, 100, KAT_I}, Tacka{6, 1, 101, KAT_II},
                      Tacka{6, 17.5, 200, KAT_II}, Tacka{6, 18, 200, KAT_III},
                      Tacka{6, 1, 350, KAT_II}, Tacka{6, 1, 351, KAT_III},
                      Tacka{6, 40, 100, KAT_II}, Tacka{6, 40, 101, KAT_III}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tabela7, NaLinijiIIza,
    ::testing::Values(Tacka{7, 100, 32, KAT_SEP}, Tacka{7, 100, 33, KAT_I},
                      Tacka{7, 20, 50, KAT_SEP}, Tacka{7, 21, 50, KAT_I},
                      Tacka{7, 28, 125, KAT_I}, Tacka{7, 30, 125, KAT_II},
                      Tacka{7, 40, 100, KAT_I}, Tacka{7, 40, 101, KAT_II},
                      Tacka{7, 30, 250, KAT_II}, Tacka{7, 20, 300, KAT_III},
                      Tacka{7, 20, 250, KAT_II}, Tacka{7, 20, 251, KAT_III},
                      // Beyond DN 250 but PS·DN below 5000.
                      Tacka{7, 16, 300, KAT_II}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tabela8, NaLinijiIIza,
    ::testing::Values(Tacka{8, 40, 50, KAT_SEP}, Tacka{8, 41, 50, KAT_II},
                      Tacka{8, 10, 300, KAT_I}, Tacka{8, 10.5, 300, KAT_II},
                      Tacka{8, 500, 300, KAT_II}, Tacka{8, 500.5, 300, KAT_III},
                      Tacka{8, 600, 25, KAT_SEP}, Tacka{8, 600, 30, KAT_III},
                      Tacka{8, 500, 4, KAT_SEP}, Tacka{8, 10, 200, KAT_SEP},
                      Tacka{8, 10, 201, KAT_I}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Tabela9, NaLinijiIIza,
    ::testing::Values(Tacka{9, 600, 200, KAT_SEP}, Tacka{9, 600, 201, KAT_II},
                      Tacka{9, 20, 250, KAT_SEP}, Tacka{9, 20.5, 250, KAT_I},
                      Tacka{9, 10, 1000, KAT_SEP}, Tacka{9, 10.5, 1000, KAT_I},
                      Tacka{9, 500, 300, KAT_I}, Tacka{9, 500.5, 300, KAT_II},
                      // 5000 / 300 is above 16 bar.
                      Tacka{9, 10.5, 300, KAT_SEP}));
// clang-format on

// Article 1(1): at most 0.5 bar the directive does not apply at all.
TEST(KategorijaPoTabeli, PsAtMostHalfBarIsSepOnEveryTable) {
    const double dimenzije[] = {0.1, 1, 2.5, 10, 100, 400, 5000, 1e6};
    for (int t = 1; t <= 9; ++t)
        for (double dim : dimenzije) {
            EXPECT_EQ(kategorija_po_tabeli(t, 0.5, dim), KAT_SEP) << t << " " << dim;
            EXPECT_EQ(kategorija_po_tabeli(t, 0.1, dim), KAT_SEP) << t << " " << dim;
            EXPECT_EQ(kategorija_po_tabeli(t, 0.0, dim), KAT_SEP) << t << " " << dim;
        }
    EXPECT_EQ(kategorija_po_tabeli(6, 0.5, 400), KAT_SEP);
}

TEST(KategorijaPoTabeli, NoTableOrUnknownTableIsSep) {
    EXPECT_EQ(kategorija_po_tabeli(std::optional<int>{}, 5000, 5000), KAT_SEP);
    for (int t : {0, 10, -1, 100}) EXPECT_EQ(kategorija_po_tabeli(t, 5000, 5000), KAT_SEP) << t;
}

// Zero or negative dimensions fall into the small-size branches, never a division.
TEST(KategorijaPoTabeli, ZeroAndNegativeValuesAreHarmless) {
    for (int t = 1; t <= 9; ++t) {
        EXPECT_EQ(kategorija_po_tabeli(t, -5, 100), KAT_SEP) << t;
        EXPECT_EQ(kategorija_po_tabeli(t, 10, 0), KAT_SEP) << t;
        EXPECT_EQ(kategorija_po_tabeli(t, 10, -3), KAT_SEP) << t;
    }
}

// The zones of each diagram only rise with pressure and with size: a
// higher PS or a larger V or DN never gives a lower category.
TEST(KategorijaPoTabeli, NeverFallsAsPressureOrSizeGrows) {
    constexpr int N = 120;
    auto log_tacka = [](double od, double doo, int i) {
        return od * std::pow(doo / od, static_cast<double>(i) / (N - 1));
    };
    for (int t = 1; t <= 9; ++t) {
        for (int i = 0; i < N; ++i) {
            for (int j = 0; j < N; ++j) {
                const double ps = log_tacka(0.1, 10000, i);
                const double dim = log_tacka(0.1, 100000, j);
                const int k = indeks(kategorija_po_tabeli(t, ps, dim));
                if (i + 1 < N) {
                    const double ps2 = log_tacka(0.1, 10000, i + 1);
                    ASSERT_LE(k, indeks(kategorija_po_tabeli(t, ps2, dim)))
                        << "tabela " << t << ", dim " << dim << ", PS " << ps << " -> " << ps2;
                }
                if (j + 1 < N) {
                    const double dim2 = log_tacka(0.1, 100000, j + 1);
                    ASSERT_LE(k, indeks(kategorija_po_tabeli(t, ps, dim2)))
                        << "tabela " << t << ", PS " << ps << ", dim " << dim << " -> " << dim2;
                }
            }
        }
    }
}

// Tables 3, 4 and 6 to 9 have no category IV; tables 4 and 9 have no III;
// table 5 has no SEP once V > 2 and PS > 0.5.
TEST(KategorijaPoTabeli, CategoriesEachTableCanReach) {
    const double ps_vr[] = {0.6, 1, 5, 10.5, 50, 300, 600, 2000, 5000, 10000};
    const double dim_vr[] = {2.1, 5, 30, 150, 300, 1000, 20000, 100000};
    for (int t = 1; t <= 9; ++t)
        for (double ps : ps_vr)
            for (double dim : dim_vr) {
                const Kategorija k = kategorija_po_tabeli(t, ps, dim);
                const bool bez_iv = t == 3 || t == 4 || t >= 6;
                const bool bez_iii = t == 4 || t == 9;
                const bool bez_sep = t == 5;
                EXPECT_FALSE(bez_iv && k == KAT_IV) << t << " " << ps << " " << dim;
                EXPECT_FALSE(bez_iii && k == KAT_III) << t << " " << ps << " " << dim;
                EXPECT_FALSE(bez_sep && k == KAT_SEP) << ps << " " << dim;
            }
}

// ---------------------------------------------------------------------------
// Higher of two categories
// ---------------------------------------------------------------------------

TEST(VecaKategorija, FollowsTheOrderSepBelowI) {
    EXPECT_EQ(veca_kategorija(KAT_II, KAT_II), KAT_II);
    EXPECT_EQ(veca_kategorija(KAT_SEP, KAT_I), KAT_I);
    EXPECT_EQ(veca_kategorija(KAT_I, KAT_SEP), KAT_I);
    EXPECT_EQ(veca_kategorija(KAT_IV, KAT_III), KAT_IV);
    EXPECT_EQ(veca_kategorija(KAT_III, KAT_IV), KAT_IV);
    EXPECT_EQ(veca_kategorija(KAT_SEP, KAT_SEP), KAT_SEP);
    EXPECT_EQ(veca_kategorija(KAT_II, KAT_I), KAT_II);
    static_assert(veca_kategorija(KAT_SEP, KAT_IV) == KAT_IV);
}

}  // namespace
