// Category zones traced from the sampled grid as filled outlines and the
// borders between them, like a filled contour plot.
#pragma once

#include <QPainterPath>
#include <array>

#include "ped_charts/mreza.hpp"

namespace ped::charts {

// Geometry in grid-index space: x = column (dimension sample), y = row (PS
// sample), both 0 to n - 1, which is linear in log10 of the axis values.
struct ZoneTabele {
    std::array<QPainterPath, 5> popune;  // region of each category index; empty when absent
    // The same regions with each separate piece its own subpath, also two
    // parts that touch at a corner only (neighbouring pieces may share a
    // strip of one row: for placing names, not for filling).
    std::array<QPainterPath, 5> komadi;
    QPainterPath granice;  // every border between two zones, as open polylines
};

// Traces the zones of table broj_tabele from its grid. Where two samples of
// an edge differ, the border is placed where the category function changes
// along that edge, so all borders between any two zones run along one line.
ZoneTabele trasiraj_zone(int broj_tabele, const MrezaKategorija& mreza);

// The zones of a table (1 to 9) from its cached grid, traced once per run.
const ZoneTabele& zone_kesirane(int broj_tabele);

}  // namespace ped::charts
