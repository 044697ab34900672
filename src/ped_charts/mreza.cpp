/*
 * Turns a table's plane into a grid of category indices, sampled at logarithmically even points,
 * and keeps one grid per table. A request goes through mreza_kesirana, which takes the table's
 * ranges from opseg_osa, samples on first use and afterwards returns the stored grid. The grid is
 * stored row by row, with the dimension running fastest, and both ways of sampling must keep that
 * order because the accessors compute positions from it.
 */
#include "ped_charts/mreza.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "ped_logic/ped_logic.hpp"

namespace ped::charts {

namespace {

// A slot is null until its table is first asked for and is never replaced afterwards, so
// references handed out stay valid.
std::array<std::unique_ptr<MrezaKategorija>, 9> _kes_mreza;
int _uzorkovanja = 0;

}  // namespace

const Opseg& opseg_osa(int broj_tabele) {
    if (!je_tabela(broj_tabele))
        throw std::out_of_range("nema tabele " + std::to_string(broj_tabele));
    return OPSEG_OSA[static_cast<std::size_t>(broj_tabele - 1)];
}

MrezaKategorija::MrezaKategorija(std::vector<double> x, std::vector<double> y,
                                 std::vector<std::uint8_t> z)
    : x_(std::move(x)), y_(std::move(y)), z_(std::move(z)) {}

std::vector<int> MrezaKategorija::prisutni_indeksi() const {
    std::array<bool, 5> ima{};
    // The index is used unchecked, so every stored category must lie between 0 and 4.
    for (auto k : z_) ima[k] = true;
    std::vector<int> r;
    for (int k = 0; k < 5; ++k)
        if (ima[static_cast<std::size_t>(k)]) r.push_back(k);
    return r;
}

std::size_t MrezaKategorija::bajtova() const {
    // Capacity is counted, not size, since that is what the vectors hold; a category takes one
    // byte.
    return sizeof(*this) + (x_.capacity() + y_.capacity()) * sizeof(double) + z_.capacity();
}

std::vector<double> logaritamski_niz(double od, double do_, int n) {
    std::vector<double> v(static_cast<std::size_t>(n));
    // From 0.1 to 10000 with n = 700, a is -1 and b is 4, so neighbours lie 5/699 of a decade
    // apart. n must be at least 2, as the step divides by n - 1.
    const double a = std::log10(od), b = std::log10(do_);
    for (int i = 0; i < n; ++i)
        v[static_cast<std::size_t>(i)] = std::pow(10.0, a + i * (b - a) / (n - 1));
    return v;
}

namespace detail {

MrezaKategorija mreza_po_celijama(int broj_tabele, double xmin, double xmax, double ymin,
                                  double ymax, int n) {
    auto x = logaritamski_niz(xmin, xmax, n);
    auto y = logaritamski_niz(ymin, ymax, n);
    std::vector<std::uint8_t> z(x.size() * y.size());
    std::size_t k = 0;
    for (double ps : y)
        for (double dim : x)
            z[k++] = static_cast<std::uint8_t>(indeks(kategorija_po_tabeli(broj_tabele, ps, dim)));
    return {std::move(x), std::move(y), std::move(z)};
}

}  // namespace detail

// Along a PS row every table's category only grows with V (or DN), so each
// category holds one run of samples: the end of each run is found by
// bisection over the samples themselves, which gives exactly the grid of
// evaluating every sample.
MrezaKategorija _mreza_kategorija(int broj_tabele, double xmin, double xmax, double ymin,
                                  double ymax, int n) {
    auto x = logaritamski_niz(xmin, xmax, n);
    auto y = logaritamski_niz(ymin, ymax, n);
    std::vector<std::uint8_t> z(x.size() * y.size());
    const int kolona = static_cast<int>(x.size());
    for (std::size_t i = 0; i < y.size(); ++i) {
        const double ps = y[i];
        auto kat = [&](int j) {
            return static_cast<std::uint8_t>(
                indeks(kategorija_po_tabeli(broj_tabele, ps, x[static_cast<std::size_t>(j)])));
        };
        std::uint8_t* red = z.data() + i * x.size();
        for (int j = 0; j < kolona;) {
            const std::uint8_t c = kat(j);
            // The last sample of this category: lo holds it, hi does not.
            int lo = j, hi = kolona;
            // Since categories never fall along the row, an equal last sample means the whole rest
            // is c and no search is needed.
            if (kat(kolona - 1) == c) {
                lo = kolona - 1;
            } else {
                hi = kolona - 1;
                // With 10 columns, j = 0 and a run ending at 3, (lo, hi) goes (0, 9), (0, 4), (2,
                // 4), (3, 4); samples 0 to 3 are filled and the next run starts at 4. At 700
                // columns a search takes at most 10 halvings.
                while (hi - lo > 1) {
                    const int sredina = lo + (hi - lo) / 2;
                    (kat(sredina) == c ? lo : hi) = sredina;
                }
            }
            std::fill(red + j, red + lo + 1, c);
            j = lo + 1;
        }
    }
    return {std::move(x), std::move(y), std::move(z)};
}

const MrezaKategorija& mreza_kesirana(int broj_tabele) {
    // This comes first because it throws for a number that is no table, before the number is used
    // as an index.
    const Opseg& o = opseg_osa(broj_tabele);
    auto& mjesto = _kes_mreza[static_cast<std::size_t>(broj_tabele - 1)];
    if (!mjesto) {
        mjesto = std::make_unique<MrezaKategorija>(
            _mreza_kategorija(broj_tabele, o.xmin, o.xmax, o.ymin, o.ymax));
        // Counted only after the grid is stored: if sampling throws, the slot stays empty and the
        // next request samples again.
        ++_uzorkovanja;
    }
    return *mjesto;
}

int broj_uzorkovanja() { return _uzorkovanja; }

}  // namespace ped::charts
