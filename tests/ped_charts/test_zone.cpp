// The zones traced from each table's grid: every point lies in the outline of
// its own category, the outlines tile the plane, and the borders lie on the
// demarcation lines, one line shared by the zones on either side.
#include <gtest/gtest.h>

#include <QPainterPath>
#include <QPolygonF>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "ped_charts/mreza.hpp"
#include "ped_charts/zone.hpp"
#include "ped_logic/ped_logic.hpp"

using namespace ped;
using namespace ped::charts;

namespace {

class ZoneTabela : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(SveTabele, ZoneTabela, ::testing::Range(1, 10),
                         [](const auto& info) { return "Tabela" + std::to_string(info.param); });

// The category at a point of grid-index space (x = column, y = row).
struct Ravan {
    int t;
    const MrezaKategorija& m;
    double lx0, dlx, ly0, dly;

    explicit Ravan(int tabela)
        : t(tabela),
          m(mreza_kesirana(tabela)),
          lx0(std::log(m.x().front())),
          dlx((std::log(m.x().back()) - lx0) / (m.n() - 1)),
          ly0(std::log(m.y().front())),
          dly((std::log(m.y().back()) - ly0) / (m.n() - 1)) {}

    int kat(QPointF p) const {
        return indeks(
            kategorija_po_tabeli(t, std::exp(ly0 + p.y() * dly), std::exp(lx0 + p.x() * dlx)));
    }
    // The category of p, when every point within r cells around it has it.
    std::optional<int> daleko_od_granice(QPointF p, double r) const {
        const int k = kat(p);
        for (double dy : {-r, -r / 2, 0.0, r / 2, r})
            for (double dx : {-r, -r / 2, 0.0, r / 2, r})
                if (kat(p + QPointF(dx, dy)) != k) return std::nullopt;
        return k;
    }
    bool unutra(QPointF p) const {
        return p.x() >= 0 && p.y() >= 0 && p.x() <= m.n() - 1 && p.y() <= m.n() - 1;
    }
};

double povrsina(const QPolygonF& p) {
    double s = 0;
    for (qsizetype k = 0; k < p.size(); ++k) {
        const QPointF a = p[k], b = p[(k + 1) % p.size()];
        s += a.x() * b.y() - b.x() * a.y();
    }
    return s / 2;
}

}  // namespace

TEST_P(ZoneTabela, EveryPointLiesInTheOutlineOfItsOwnCategoryOnly) {
    const Ravan r(GetParam());
    const ZoneTabele z = trasiraj_zone(r.t, r.m);
    const int n = r.m.n();
    std::array<int, 5> provjereno{};
    // Points between the samples, off every grid line.
    for (double y = 0.37; y < n - 1; y += 7.13)
        for (double x = 0.61; x < n - 1; x += 6.91) {
            const QPointF p(x, y);
            const auto k = r.daleko_od_granice(p, 1.5);
            if (!k) continue;
            ++provjereno[static_cast<std::size_t>(*k)];
            for (int zona = 0; zona < 5; ++zona)
                ASSERT_EQ(z.popune[static_cast<std::size_t>(zona)].contains(p), zona == *k)
                    << "zone " << zona << " at column " << x << ", row " << y << " of category "
                    << *k;
        }
    for (int k : r.m.prisutni_indeksi())
        EXPECT_GT(provjereno[static_cast<std::size_t>(k)], 0) << "no point checked in zone " << k;
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_TRUE(provjereno[k] > 0 || z.popune[k].isEmpty()) << "a zone of no point: " << k;
}

TEST_P(ZoneTabela, OutlinesTileTheGridWithoutGapsOrOverlaps) {
    const Ravan r(GetParam());
    const ZoneTabele z = trasiraj_zone(r.t, r.m);
    const double n1 = r.m.n() - 1;
    double ukupno = 0;
    for (const QPainterPath& zona : z.popune)
        for (const QPolygonF& p : zona.toSubpathPolygons()) ukupno += std::abs(povrsina(p));
    EXPECT_NEAR(ukupno, n1 * n1, 1e-6 * n1 * n1);
}

TEST_P(ZoneTabela, BordersLieOnDemarcationLinesSharedByTheZonesOnEitherSide) {
    const Ravan r(GetParam());
    const ZoneTabele z = trasiraj_zone(r.t, r.m);
    // How many zone outlines pass through each vertex.
    std::map<std::pair<double, double>, int> zona_kroz;
    for (const QPainterPath& zona : z.popune) {
        std::set<std::pair<double, double>> svoje;
        for (int e = 0; e < zona.elementCount(); ++e)
            svoje.insert({zona.elementAt(e).x, zona.elementAt(e).y});
        for (const auto& t : svoje) ++zona_kroz[t];
    }
    ASSERT_GT(z.granice.elementCount(), 0);
    int tacaka = 0;
    for (int e = 0; e < z.granice.elementCount(); ++e) {
        const QPointF p = z.granice.elementAt(e);
        // The category changes within 1/1000 of a cell of every vertex.
        const int k = r.kat(p);
        bool mijenja = false;
        for (QPointF d : {QPointF(1e-3, 0), QPointF(-1e-3, 0), QPointF(0, 1e-3), QPointF(0, -1e-3)})
            mijenja = mijenja || (r.unutra(p + d) && r.kat(p + d) != k);
        EXPECT_TRUE(mijenja) << "border vertex at column " << p.x() << ", row " << p.y();
        EXPECT_GE(zona_kroz[std::pair(p.x(), p.y())], 2)
            << "border vertex at column " << p.x() << ", row " << p.y()
            << " is not on the outlines of the zones on both sides";
        ++tacaka;
    }
    EXPECT_GT(tacaka, 0);
}
