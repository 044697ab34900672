// The category grid behind the zones of every Annex II diagram.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "ped_charts/mreza.hpp"
#include "ped_logic/ped_logic.hpp"

using namespace ped;
using namespace ped::charts;

namespace {

::testing::AssertionResult blizu(double stvarno, double ocekivano) {
    if (std::abs(stvarno - ocekivano) <= 1e-9 * std::abs(ocekivano))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << stvarno << " instead of " << ocekivano;
}

struct Ravan {
    int tabela;
    double xmin, xmax, ymin, ymax;
    std::vector<int> indeksi;  // categories present in the table's plane
};

// The plane of each table and the categories the directive gives it there.
const Ravan RAVNI[] = {
    {1, 0.1, 10000, 0.1, 10000, {0, 1, 2, 3, 4}}, {2, 0.1, 10000, 0.1, 10000, {0, 1, 2, 3, 4}},
    {3, 0.1, 10000, 0.1, 10000, {0, 1, 2, 3}},    {4, 0.1, 100000, 0.1, 10000, {0, 1, 2}},
    {5, 0.1, 10000, 0.1, 10000, {0, 1, 2, 3, 4}}, {6, 1, 2000, 0.1, 10000, {0, 1, 2, 3}},
    {7, 1, 2000, 0.1, 10000, {0, 1, 2, 3}},       {8, 1, 2000, 0.1, 10000, {0, 1, 2, 3}},
    {9, 1, 2000, 0.1, 10000, {0, 1, 2}},
};

class MrezaTabele : public ::testing::TestWithParam<Ravan> {};

INSTANTIATE_TEST_SUITE_P(SveTabele, MrezaTabele, ::testing::ValuesIn(RAVNI), [](const auto& info) {
    return "Tabela" + std::to_string(info.param.tabela);
});

}  // namespace

TEST_P(MrezaTabele, AxisRangesOfThePlane) {
    const Ravan& r = GetParam();
    const Opseg& o = opseg_osa(r.tabela);
    EXPECT_EQ(o.xmin, r.xmin);
    EXPECT_EQ(o.xmax, r.xmax);
    EXPECT_EQ(o.ymin, r.ymin);
    EXPECT_EQ(o.ymax, r.ymax);
}

TEST_P(MrezaTabele, SamplesRunFromLimitToLimitEvenlyInLog) {
    const Ravan& r = GetParam();
    const MrezaKategorija& m = mreza_kesirana(r.tabela);
    ASSERT_EQ(m.n(), 700);
    ASSERT_EQ(m.x().size(), 700u);
    ASSERT_EQ(m.y().size(), 700u);
    EXPECT_TRUE(blizu(m.x().front(), r.xmin));
    EXPECT_TRUE(blizu(m.x().back(), r.xmax));
    EXPECT_TRUE(blizu(m.y().front(), r.ymin));
    EXPECT_TRUE(blizu(m.y().back(), r.ymax));

    // Neighbouring samples differ by one constant factor.
    const double kx = std::pow(r.xmax / r.xmin, 1.0 / 699),
                 ky = std::pow(r.ymax / r.ymin, 1.0 / 699);
    for (int k : {1, 2, 349, 350, 698, 699}) {
        EXPECT_TRUE(blizu(m.x()[k] / m.x()[k - 1], kx)) << "dimension sample " << k;
        EXPECT_TRUE(blizu(m.y()[k] / m.y()[k - 1], ky)) << "PS sample " << k;
    }
}

TEST_P(MrezaTabele, RowsArePsColumnsAreDimensionAndZIsTheCategory) {
    const Ravan& r = GetParam();
    const MrezaKategorija& m = mreza_kesirana(r.tabela);
    for (int i = 0; i < 700; i += 23)
        for (int j = 0; j < 700; j += 19) {
            ASSERT_EQ(m.X(i, j), m.x()[j]);
            ASSERT_EQ(m.Y(i, j), m.y()[i]);
            const int k = indeks(kategorija_po_tabeli(r.tabela, m.y()[i], m.x()[j]));
            ASSERT_EQ(m.Z(i, j), static_cast<double>(k))
                << "row " << i << " (PS " << m.y()[i] << "), column " << j << " (dim " << m.x()[j]
                << ")";
        }
    // The last row and column too.
    for (int k = 0; k < 700; k += 7) {
        EXPECT_EQ(m.indeks(699, k), indeks(kategorija_po_tabeli(r.tabela, r.ymax, m.x()[k])));
        EXPECT_EQ(m.indeks(k, 699), indeks(kategorija_po_tabeli(r.tabela, m.y()[k], r.xmax)));
    }
}

TEST_P(MrezaTabele, CategoriesPresentInThePlane) {
    const Ravan& r = GetParam();
    EXPECT_EQ(mreza_kesirana(r.tabela).prisutni_indeksi(), r.indeksi);
}

TEST_P(MrezaTabele, UncachedSamplingEqualsTheCachedGrid) {
    const Ravan& r = GetParam();
    const MrezaKategorija svjeza = _mreza_kategorija(r.tabela, r.xmin, r.xmax, r.ymin, r.ymax);
    const MrezaKategorija& kes = mreza_kesirana(r.tabela);
    EXPECT_EQ(svjeza.x(), kes.x());
    EXPECT_EQ(svjeza.y(), kes.y());
    for (int i = 0; i < 700; ++i)
        for (int j = 0; j < 700; ++j)
            ASSERT_EQ(svjeza.indeks(i, j), kes.indeks(i, j)) << i << ", " << j;
}

// Sampling by bisection along the rows gives exactly the grid of evaluating
// the category at every sample, for the plane of every table and for a
// coarse and a wider sampling.
TEST_P(MrezaTabele, BisectionEqualsEverySampleEvaluated) {
    const Ravan& r = GetParam();
    for (const auto& [xmin, xmax, ymin, ymax, n] :
         {std::tuple{r.xmin, r.xmax, r.ymin, r.ymax, 700},
          std::tuple{r.xmin, r.xmax, r.ymin, r.ymax, 37},
          std::tuple{r.xmin / 100, r.xmax * 100, r.ymin / 100, r.ymax * 100, 300}}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const MrezaKategorija brza = _mreza_kategorija(r.tabela, xmin, xmax, ymin, ymax, n);
        const MrezaKategorija svaka =
            detail::mreza_po_celijama(r.tabela, xmin, xmax, ymin, ymax, n);
        ASSERT_EQ(brza.x(), svaka.x());
        ASSERT_EQ(brza.y(), svaka.y());
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                ASSERT_EQ(brza.indeks(i, j), svaka.indeks(i, j)) << i << ", " << j;
    }
}

TEST(Mreza, OrientationOnAnAsymmetricPoint) {
    // Table 4, samples V = 10^(0.5 j) l and PS = 10^(0.4 i) bar. At V = 3.16 l
    // and PS = 10000 bar the vessel is category I; with rows and columns
    // swapped that sample would read PS = 2.5 bar, V = 100000 l, which is SEP.
    const MrezaKategorija m = _mreza_kategorija(4, 1, 100000, 1, 10000, 11);
    ASSERT_EQ(m.n(), 11);
    EXPECT_DOUBLE_EQ(m.Y(10, 1), 10000);
    EXPECT_NEAR(m.X(10, 1), std::sqrt(10.0), 1e-12);
    EXPECT_EQ(m.indeks(10, 1), indeks(KAT_I));
    EXPECT_EQ(m.indeks(1, 10), indeks(KAT_SEP));
    EXPECT_EQ(m.indeks(5, 10), indeks(KAT_I));   // PS 100, V 100000
    EXPECT_EQ(m.indeks(9, 10), indeks(KAT_II));  // PS 3981, V 100000
}

TEST(Mreza, SmallSamplingIncludesBothLimits) {
    const auto v = logaritamski_niz(1, 2000, 5);
    ASSERT_EQ(v.size(), 5u);
    EXPECT_TRUE(blizu(v.front(), 1));
    EXPECT_TRUE(blizu(v.back(), 2000));
    EXPECT_TRUE(blizu(v[2], std::sqrt(2000.0)));
}

TEST(Mreza, CacheSamplesEachTableOnce) {
    const int na_pocetku = broj_uzorkovanja();
    EXPECT_LE(na_pocetku, 9);
    for (int t = 1; t <= 9; ++t) {
        const int prije = broj_uzorkovanja();
        const MrezaKategorija& prva = mreza_kesirana(t);
        const int poslije = broj_uzorkovanja();
        EXPECT_LE(poslije - prije, 1) << "table " << t;
        const MrezaKategorija& druga = mreza_kesirana(t);
        EXPECT_EQ(&prva, &druga) << "table " << t;
        EXPECT_EQ(broj_uzorkovanja(), poslije) << "table " << t << " sampled again";
    }
    EXPECT_LE(broj_uzorkovanja(), 9);
    // A second round over all tables samples nothing.
    const int sve = broj_uzorkovanja();
    for (int t = 1; t <= 9; ++t) mreza_kesirana(t);
    EXPECT_EQ(broj_uzorkovanja(), sve);
}

TEST(Mreza, AllNineGridsTakeUnderFiveMegabytes) {
    std::size_t ukupno = 0;
    for (int t = 1; t <= 9; ++t) ukupno += mreza_kesirana(t).bajtova();
    EXPECT_LT(ukupno, 5'000'000u);
    // At least the category of every sample is held.
    EXPECT_GE(ukupno, 9u * 700 * 700);
}

TEST(Mreza, NoGridForATableOutsideOneToNine) {
    for (int t : {0, 10, -1}) {
        EXPECT_THROW(opseg_osa(t), std::out_of_range) << t;
        EXPECT_THROW(mreza_kesirana(t), std::out_of_range) << t;
    }
}

TEST(Mreza, Table1SmallVolumesUpTo200BarAreSep) {
    // Vessels of at most 1 l with gas of group 1 stay SEP up to 200 bar.
    const MrezaKategorija& m = mreza_kesirana(1);
    int redova = 0;
    for (int i = 0; i < m.n(); ++i) {
        const double ps = m.y()[static_cast<std::size_t>(i)];
        if (!(ps > 0.5 && ps <= 200)) continue;
        ++redova;
        for (int j = 0; j < m.n() && m.x()[static_cast<std::size_t>(j)] <= 1; ++j)
            ASSERT_EQ(m.indeks(i, j), 0)
                << "PS " << ps << ", V " << m.x()[static_cast<std::size_t>(j)];
    }
    EXPECT_GT(redova, 200);
    // Just above 1 l the same rows are no longer all SEP.
    bool ima_vise = false;
    for (int i = 0; i < m.n(); ++i) {
        const double ps = m.y()[static_cast<std::size_t>(i)];
        if (ps > 0.5 && ps <= 200)
            for (int j = 0; j < m.n(); ++j)
                if (m.x()[static_cast<std::size_t>(j)] > 1 && m.indeks(i, j) > 0) ima_vise = true;
    }
    EXPECT_TRUE(ima_vise);
}
