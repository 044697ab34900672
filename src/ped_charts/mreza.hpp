// The category zone grid: each Annex II table's plane sampled on a 700 x 700
// logarithmic grid of the very function that computes the category, so that
// the drawn zones always agree with the computed result.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace ped::charts {

struct Opseg {
    double xmin, xmax;  // dimension: V in litres (tables 1 to 5) or DN (6 to 9)
    double ymin, ymax;  // PS in bar
};

// The plane of each table, index broj - 1. Table 4 reaches V = 100000 l.
inline constexpr std::array<Opseg, 9> OPSEG_OSA{{
    {0.1, 10000, 0.1, 10000},
    {0.1, 10000, 0.1, 10000},
    {0.1, 10000, 0.1, 10000},
    {0.1, 100000, 0.1, 10000},
    {0.1, 10000, 0.1, 10000},
    {1, 2000, 0.1, 10000},
    {1, 2000, 0.1, 10000},
    {1, 2000, 0.1, 10000},
    {1, 2000, 0.1, 10000},
}};

inline constexpr int REZOLUCIJA = 700;

const Opseg& opseg_osa(int broj_tabele);

// Rows are PS samples, columns dimension samples. The samples of each axis
// are kept once; the category indices (0 = SEP ... 4 = IV) as bytes.
class MrezaKategorija {
public:
    MrezaKategorija(std::vector<double> x, std::vector<double> y, std::vector<std::uint8_t> z);

    int n() const { return static_cast<int>(x_.size()); }
    // The grids as doubles: X[i][j] is the j-th dimension sample, Y[i][j] the
    // i-th PS sample, Z[i][j] the category index of that point.
    double X(int, int j) const { return x_[static_cast<std::size_t>(j)]; }
    double Y(int i, int) const { return y_[static_cast<std::size_t>(i)]; }
    double Z(int i, int j) const { return indeks(i, j); }
    std::uint8_t indeks(int i, int j) const {
        return z_[static_cast<std::size_t>(i) * x_.size() + static_cast<std::size_t>(j)];
    }
    const std::vector<double>& x() const { return x_; }
    const std::vector<double>& y() const { return y_; }
    // The category indices of row i, n() of them.
    const std::uint8_t* red(int i) const {
        return z_.data() + static_cast<std::size_t>(i) * x_.size();
    }

    // The distinct category indices present, in ascending order.
    std::vector<int> prisutni_indeksi() const;
    std::size_t bajtova() const;

private:
    std::vector<double> x_, y_;
    std::vector<std::uint8_t> z_;
};

// n values evenly spaced in log10 from od to do_, both included.
std::vector<double> logaritamski_niz(double od, double do_, int n);

// Samples table broj_tabele over the given ranges, n samples per axis.
MrezaKategorija _mreza_kategorija(int broj_tabele, double xmin, double xmax, double ymin,
                                  double ymax, int n = REZOLUCIJA);

namespace detail {
// The same grid with the category evaluated at every sample: the reference
// that _mreza_kategorija must equal.
MrezaKategorija mreza_po_celijama(int broj_tabele, double xmin, double xmax, double ymin,
                                  double ymax, int n = REZOLUCIJA);
}  // namespace detail

// The grid of a table (1 to 9), sampled on the first request and kept for the
// rest of the run. Not for concurrent use.
const MrezaKategorija& mreza_kesirana(int broj_tabele);

// How many times mreza_kesirana has sampled a table (for tests of the cache).
int broj_uzorkovanja();

}  // namespace ped::charts
