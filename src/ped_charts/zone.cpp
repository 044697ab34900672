// Zones from the per-row change points of the category grid. Along every PS
// row the category only grows with V (or DN), so the samples of category k
// or higher are the row's end from the first such column s_k. Between two
// rows the border of level k runs from the row's crossing near s_k through
// the crossings on the columns between s_k of the lower and of the upper
// row. A zone is the strip between the borders of its own level and of the
// next, and every crossing is found once, so neighbouring zones and the
// border lines share their points.
#include "ped_charts/zone.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "ped_logic/ped_logic.hpp"

namespace ped::charts {

namespace {

// Halvings of a grid step in the search for a crossing: 1/16384 of a cell.
constexpr int KORAKA_PRELAZA = 14;

// Points of a border within this distance of the straight line between the
// points kept on either side are left out: 1/1000 of a cell, 0.01 pixel at
// 1200 dpi. The demarcation lines are straight on the log-log plane, so a
// border keeps only its corners and the drawing strokes a few segments, not
// thousands.
constexpr double TOLERANCIJA = 1e-3;

// Levels 0 to 5: the borders of categories 1 to 4 and the left and right
// edges of the grid.
constexpr int NIVOA = 6;

class Trasiranje {
public:
    Trasiranje(int tabela, const MrezaKategorija& m) : t_(tabela), m_(m), n_(m.n()) {
        for (double v : m.x()) lx_.push_back(std::log(v));
        for (double v : m.y()) ly_.push_back(std::log(v));
        uzvisine_.assign(static_cast<std::size_t>(n_), 0.0);
        izracunato_.assign(static_cast<std::size_t>(n_), -1);
    }

    ZoneTabele izvrsi() {
        prelomi();
        for (int k = 0; k < NIVOA; ++k) krive_[k].red.resize(static_cast<std::size_t>(n_));
        for (int i = 0; i < n_; ++i) {
            for (int k = 0; k < NIVOA; ++k) tacka_reda(k, i);
            if (i + 1 < n_)
                for (int k = 0; k < NIVOA; ++k) prelaz_medju_redovima(k, i);
        }
        for (Kriva& kr : krive_) pojednostavi(kr);
        ZoneTabele z;
        for (int k = 0; k < 5; ++k) {
            z.popune[static_cast<std::size_t>(k)] = zona(k, false);
            z.komadi[static_cast<std::size_t>(k)] = zona(k, true);
        }
        z.granice = granice();
        return z;
    }

private:
    // One border: its points bottom to top, for each point whether the
    // border one level lower passes through it too, and where each row's
    // point stands; after pojednostavi, which points it keeps and whether the
    // piece from each point on is drawn.
    struct Kriva {
        std::vector<QPointF> tacke;
        std::vector<std::uint8_t> uz_nizu;
        std::vector<int> red;
        std::vector<std::uint8_t> zadrzana, crta;
    };

    int kat(int i, int j) const { return m_.indeks(i, j); }
    int s(int k, int i) const { return s_[k][static_cast<std::size_t>(i)]; }

    // First column of each row whose category is at least k.
    void prelomi() {
        s_[0].assign(static_cast<std::size_t>(n_), 0);
        s_[NIVOA - 1].assign(static_cast<std::size_t>(n_), n_);
        for (int k = 1; k < NIVOA - 1; ++k) s_[k].resize(static_cast<std::size_t>(n_));
        for (int i = 0; i < n_; ++i) {
            const std::uint8_t* red = m_.red(i);
            for (int k = 1; k < NIVOA - 1; ++k)
                s_[k][static_cast<std::size_t>(i)] = static_cast<int>(
                    std::lower_bound(red, red + n_, static_cast<std::uint8_t>(k)) - red);
        }
    }

    // Where the category of the first end changes between two values of one
    // coordinate, the other fixed, as a fraction of the step in log scale.
    template <class F>
    double prelaz(double a, double b, double la, double lb, F kategorija_u) const {
        const int pocetna = kategorija_u(a);
        for (int k = 0; k < KORAKA_PRELAZA; ++k) {
            const double sredina = 0.5 * (a + b);
            (kategorija_u(sredina) == pocetna ? a : b) = sredina;
        }
        return (std::log(0.5 * (a + b)) - la) / (lb - la);
    }

    // Crossing on row i between columns j - 1 and j.
    QPointF presjek_reda(int i, int j) const {
        const double ps = m_.y()[static_cast<std::size_t>(i)];
        const auto u = static_cast<std::size_t>(j);
        const double f = prelaz(m_.x()[u - 1], m_.x()[u], lx_[u - 1], lx_[u], [&](double dim) {
            return indeks(kategorija_po_tabeli(t_, ps, dim));
        });
        return {j - 1 + f, static_cast<double>(i)};
    }

    // Crossing on column j between rows i and i + 1; computed once per strip.
    QPointF presjek_kolone(int i, int j) {
        const auto u = static_cast<std::size_t>(j), r = static_cast<std::size_t>(i);
        if (izracunato_[u] != i) {
            const double dim = m_.x()[u];
            uzvisine_[u] = prelaz(m_.y()[r], m_.y()[r + 1], ly_[r], ly_[r + 1], [&](double ps) {
                return indeks(kategorija_po_tabeli(t_, ps, dim));
            });
            izracunato_[u] = i;
        }
        return {static_cast<double>(j), i + uzvisine_[u]};
    }

    // The point of border k on row i: on the grid's left or right edge when
    // the whole row is or none of it is of level k, else the crossing.
    void tacka_reda(int k, int i) {
        Kriva& kr = krive_[k];
        const int sk = s(k, i);
        const bool ista_kao_niza = k > 1 && sk == s(k - 1, i);
        QPointF p;
        if (sk == 0)
            p = QPointF(0, i);
        else if (sk == n_)
            p = QPointF(n_ - 1, i);
        else if (ista_kao_niza)
            p = krive_[k - 1].tacke[static_cast<std::size_t>(krive_[k - 1].red[i])];
        else
            p = presjek_reda(i, sk);
        kr.red[static_cast<std::size_t>(i)] = static_cast<int>(kr.tacke.size());
        kr.tacke.push_back(p);
        kr.uz_nizu.push_back(ista_kao_niza);
    }

    // Border k from row i to row i + 1: through the columns whose samples
    // lie on different sides of it, in the direction the border moves.
    void prelaz_medju_redovima(int k, int i) {
        const int od = s(k, i), do_ = s(k, i + 1);
        Kriva& kr = krive_[k];
        auto kolona = [&](int j) {
            kr.tacke.push_back(presjek_kolone(i, j));
            // The border one level lower crosses this column too when the
            // lower sample lies below that level as well.
            kr.uz_nizu.push_back(k > 1 && std::min(kat(i, j), kat(i + 1, j)) < k - 1);
        };
        if (od < do_)
            for (int j = od; j < do_; ++j) kolona(j);
        else
            for (int j = od - 1; j >= do_; --j) kolona(j);
    }

    // Zone k: each run of rows holding it, bounded by border k on the left
    // and border k + 1 on the right, from the row below the run (where the
    // two meet) to the row above it. In pieces, a run also ends where the
    // zone's columns on one row and the next do not overlap: two parts that
    // touch at a corner only.
    QPainterPath zona(int k, bool u_komade) {
        QPainterPath put;
        put.setFillRule(Qt::WindingFill);
        const Kriva &lijevo = krive_[k], &desno = krive_[k + 1];
        for (int i = 0; i < n_;) {
            if (s(k, i) >= s(k + 1, i)) {
                ++i;
                continue;
            }
            int kraj = i;
            auto preklapaju = [&](int a, int b) {
                return std::max(s(k, a), s(k, b)) < std::min(s(k + 1, a), s(k + 1, b));
            };
            while (kraj + 1 < n_ && s(k, kraj + 1) < s(k + 1, kraj + 1) &&
                   (!u_komade || preklapaju(kraj, kraj + 1)))
                ++kraj;
            const auto a = static_cast<std::size_t>(std::max(i - 1, 0)),
                       b = static_cast<std::size_t>(std::min(kraj + 1, n_ - 1));
            QPolygonF obris;
            obris.reserve(lijevo.red[b] - lijevo.red[a] + desno.red[b] - desno.red[a] + 2);
            dodaj_dio(obris, lijevo, lijevo.red[a], lijevo.red[b]);
            dodaj_dio(obris, desno, desno.red[b], desno.red[a]);
            put.addPolygon(obris);
            put.closeSubpath();
            i = kraj + 1;
        }
        return put;
    }

    // The kept points of a border from point od to point do_, both included,
    // in either direction.
    void dodaj_dio(QPolygonF& obris, const Kriva& kr, int od, int do_) const {
        const int korak = od <= do_ ? 1 : -1;
        for (int p = od;; p += korak) {
            const auto u = static_cast<std::size_t>(p);
            if (kr.zadrzana[u] || p == od || p == do_) dodaj(obris, kr.tacke[u]);
            if (p == do_) break;
        }
    }

    bool na_ivici(QPointF p, QPointF q) const {
        return (p.x() == 0 && q.x() == 0) || (p.x() == n_ - 1 && q.x() == n_ - 1);
    }

    // Skips points in the middle of a straight run along the grid's left or
    // right edge.
    void dodaj(QPolygonF& obris, QPointF p) const {
        const qsizetype n = obris.size();
        if (n >= 1 && obris[n - 1].x() == p.x() && obris[n - 1].y() == p.y()) return;
        if (n >= 2 && na_ivici(obris[n - 2], obris[n - 1]) && na_ivici(obris[n - 1], p))
            obris.back() = p;
        else
            obris.push_back(p);
    }

    // Which pieces of a border are drawn: those inside the grid, each once (a
    // piece that the border one level lower also runs along is left to that
    // one). Then which points are kept: every point where drawing starts or
    // stops, and between those the points that Douglas and Peucker's
    // simplification keeps.
    void pojednostavi(Kriva& kr) const {
        const std::size_t n = kr.tacke.size();
        kr.crta.assign(n, 0);
        kr.zadrzana.assign(n, 0);
        for (std::size_t p = 0; p + 1 < n; ++p)
            kr.crta[p] =
                !(kr.uz_nizu[p] && kr.uz_nizu[p + 1]) && !na_ivici(kr.tacke[p], kr.tacke[p + 1]);
        std::size_t od = 0;
        for (std::size_t p = 1; p < n; ++p)
            if (p + 1 == n || kr.crta[p] != kr.crta[p - 1]) {
                douglas_peucker(kr, od, p);
                od = p;
            }
        kr.zadrzana[0] = kr.zadrzana[n - 1] = 1;
    }

    static double udaljenost(QPointF p, QPointF a, QPointF b) {
        const QPointF d = b - a;
        const double duzina = std::hypot(d.x(), d.y());
        if (duzina == 0) return std::hypot(p.x() - a.x(), p.y() - a.y());
        return std::abs(d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / duzina;
    }

    // Keeps a and b, and the point farthest from the line between them with
    // the same on either side of it while that one lies beyond the tolerance.
    static void douglas_peucker(Kriva& kr, std::size_t a, std::size_t b) {
        std::vector<std::pair<std::size_t, std::size_t>> dijelovi{{a, b}};
        while (!dijelovi.empty()) {
            const auto [od, do_] = dijelovi.back();
            dijelovi.pop_back();
            kr.zadrzana[od] = kr.zadrzana[do_] = 1;
            double najdalje = 0;
            std::size_t gdje = od;
            for (std::size_t p = od + 1; p < do_; ++p)
                if (const double d = udaljenost(kr.tacke[p], kr.tacke[od], kr.tacke[do_]);
                    d > najdalje) {
                    najdalje = d;
                    gdje = p;
                }
            if (najdalje > TOLERANCIJA) {
                dijelovi.emplace_back(od, gdje);
                dijelovi.emplace_back(gdje, do_);
            }
        }
    }

    // The drawn pieces of the borders of levels 1 to 4, through their kept
    // points.
    QPainterPath granice() const {
        QPainterPath put;
        for (int k = 1; k < NIVOA - 1; ++k) {
            const Kriva& kr = krive_[k];
            bool otvorena = false;
            std::size_t a = 0;
            for (std::size_t p = 1; p < kr.tacke.size(); ++p) {
                if (!kr.zadrzana[p]) continue;
                if (kr.crta[a]) {
                    if (!otvorena) put.moveTo(kr.tacke[a]);
                    put.lineTo(kr.tacke[p]);
                }
                otvorena = kr.crta[a];
                a = p;
            }
        }
        return put;
    }

    int t_;
    const MrezaKategorija& m_;
    int n_;
    std::vector<double> lx_, ly_;
    std::array<std::vector<int>, NIVOA> s_;
    std::array<Kriva, NIVOA> krive_;
    // Crossings on the columns of the current strip, and the strip of each.
    std::vector<double> uzvisine_;
    std::vector<int> izracunato_;
};

std::array<std::unique_ptr<ZoneTabele>, 9> _kes_zona;

}  // namespace

ZoneTabele trasiraj_zone(int broj_tabele, const MrezaKategorija& mreza) {
    return Trasiranje(broj_tabele, mreza).izvrsi();
}

const ZoneTabele& zone_kesirane(int broj_tabele) {
    const MrezaKategorija& m = mreza_kesirana(broj_tabele);  // checks the number
    auto& mjesto = _kes_zona[static_cast<std::size_t>(broj_tabele - 1)];
    if (!mjesto) mjesto = std::make_unique<ZoneTabele>(trasiraj_zone(broj_tabele, m));
    return *mjesto;
}

}  // namespace ped::charts
