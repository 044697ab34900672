// Marching squares over the category grid. Every cell whose four samples are
// not all in one category is split along straight pieces between the points
// where the category changes on its edges; the pieces of each zone are then
// chained into closed outlines, and the pieces between zones into borders.
#include "zone.hpp"

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "ped_logic.hpp"

namespace ped::charts {

namespace {

using Kljuc = std::uint64_t;

struct Dio {
    Kljuc od, do_;
    std::vector<QPointF> sredina;  // points between the ends (outline of the grid only)
};

class Trasiranje {
public:
    Trasiranje(int tabela, const MrezaKategorija& m) : t_(tabela), m_(m), n_(m.n()) {
        for (double v : m.x()) lx_.push_back(std::log(v));
        for (double v : m.y()) ly_.push_back(std::log(v));
    }

    ZoneTabele izvrsi() {
        for (int i = 0; i + 1 < n_; ++i)
            for (int j = 0; j + 1 < n_; ++j) celija(i, j);
        obod();
        ZoneTabele z;
        for (int k = 0; k < 5; ++k) z.popune[static_cast<std::size_t>(k)] = obrisi(dijelovi_[k]);
        z.granice = linije();
        return z;
    }

private:
    int kat(int i, int j) const { return m_.indeks(i, j); }
    int kat_u(double ly, double lx) const {
        return indeks(kategorija_po_tabeli(t_, std::exp(ly), std::exp(lx)));
    }

    Kljuc cvor_h(int i, int j) const { return 2 * (static_cast<Kljuc>(i) * n_ + j); }
    Kljuc cvor_v(int i, int j) const { return cvor_h(i, j) + 1; }
    Kljuc centar(int i, int j) const {
        return 2 * static_cast<Kljuc>(n_) * n_ + static_cast<Kljuc>(i) * n_ + j;
    }

    // Where the category changes along an edge from sample a, by bisection of
    // the category function in log space.
    double prelaz(int a, double ly0, double lx0, double ly1, double lx1) const {
        double lo = 0, hi = 1;
        for (int k = 0; k < 14; ++k) {  // to 1/16384 of a cell
            const double s = 0.5 * (lo + hi);
            (kat_u(ly0 + s * (ly1 - ly0), lx0 + s * (lx1 - lx0)) == a ? lo : hi) = s;
        }
        return 0.5 * (lo + hi);
    }

    // Horizontal edge (i, j)-(i, j+1) and vertical edge (i, j)-(i+1, j).
    Kljuc presjek_h(int i, int j) {
        const Kljuc k = cvor_h(i, j);
        if (!tacke_.count(k)) {
            const double s = prelaz(kat(i, j), ly_[i], lx_[j], ly_[i], lx_[j + 1]);
            tacke_.emplace(k, QPointF(j + s, i));
        }
        return k;
    }
    Kljuc presjek_v(int i, int j) {
        const Kljuc k = cvor_v(i, j);
        if (!tacke_.count(k)) {
            const double s = prelaz(kat(i, j), ly_[i], lx_[j], ly_[i + 1], lx_[j]);
            tacke_.emplace(k, QPointF(j, i + s));
        }
        return k;
    }

    void dodaj(int zona, Kljuc od, Kljuc do_) { dijelovi_[zona].push_back({od, do_, {}}); }
    void granica(Kljuc a, Kljuc b) { granice_.push_back({a, b}); }

    void celija(int i, int j) {
        // Corners counter-clockwise from the lower left (y grows with PS).
        const int k[4] = {kat(i, j), kat(i, j + 1), kat(i + 1, j + 1), kat(i + 1, j)};
        if (k[0] == k[1] && k[1] == k[2] && k[2] == k[3]) return;

        // Crossing points on the edges, walking counter-clockwise; point p
        // lies between corner p and corner p + 1.
        Kljuc p[4];
        bool ima[4];
        for (int e = 0; e < 4; ++e) ima[e] = k[e] != k[(e + 1) % 4];
        if (ima[0]) p[0] = presjek_h(i, j);
        if (ima[1]) p[1] = presjek_v(i, j + 1);
        if (ima[2]) p[2] = presjek_h(i + 1, j);
        if (ima[3]) p[3] = presjek_v(i, j);

        // Arcs of the cell's outline between consecutive crossing points: the
        // arc that starts after point e belongs to corner e + 1.
        int tacaka = 0;
        for (bool b : ima) tacaka += b;
        std::vector<int> redom;  // edges with a crossing, counter-clockwise
        for (int e = 0; e < 4; ++e)
            if (ima[e]) redom.push_back(e);

        if (tacaka == 2) {
            // One straight border through the cell.
            const int e0 = redom[0], e1 = redom[1];
            // Arc from p[e0] to p[e1] belongs to corner e0 + 1; close it back to p[e0].
            dodaj(k[(e0 + 1) % 4], p[e1], p[e0]);
            dodaj(k[(e1 + 1) % 4], p[e0], p[e1]);
            granica(p[e0], p[e1]);
            return;
        }

        const double cy = 0.5 * (ly_[i] + ly_[i + 1]), cx = 0.5 * (lx_[j] + lx_[j + 1]);
        const int kc = kat_u(cy, cx);
        if (tacaka == 4 && k[0] == k[2] && k[1] == k[3] && (kc == k[0] || kc == k[1])) {
            // A saddle: the category at the centre joins its two corners, the
            // other two corners are cut off by straight borders.
            const int odsjeceni = kc == k[0] ? 1 : 0;  // corners odsjeceni and odsjeceni + 2
            for (int c : {odsjeceni, odsjeceni + 2}) {
                const Kljuc ulaz = p[(c + 3) % 4], izlaz = p[c];
                dodaj(k[c], izlaz, ulaz);
                dodaj(kc, ulaz, izlaz);
                granica(ulaz, izlaz);
            }
            return;
        }

        // Three or four zones meet: every arc is closed through the centre.
        const Kljuc c = centar(i, j);
        tacke_.emplace(c, QPointF(j + 0.5, i + 0.5));
        for (std::size_t r = 0; r < redom.size(); ++r) {
            const int e0 = redom[r], e1 = redom[(r + 1) % redom.size()];
            const int zona = k[(e0 + 1) % 4];
            dodaj(zona, p[e1], c);
            dodaj(zona, c, p[e0]);
            granica(p[e0], c);
        }
    }

    // The outline of the grid, counter-clockwise, cut where the category changes.
    void obod() {
        struct Korak {
            int i, j;  // sample
            bool ima;  // a crossing after this sample
            Kljuc presjek;
        };
        std::vector<Korak> put;
        const int z = n_ - 1;
        for (int j = 0; j < z; ++j) put.push_back({0, j, kat(0, j) != kat(0, j + 1), 0});
        for (int i = 0; i < z; ++i) put.push_back({i, z, kat(i, z) != kat(i + 1, z), 0});
        for (int j = z; j > 0; --j) put.push_back({z, j, kat(z, j) != kat(z, j - 1), 0});
        for (int i = z; i > 0; --i) put.push_back({i, 0, kat(i, 0) != kat(i - 1, 0), 0});
        const std::size_t n = put.size();
        const int strana_duzina = z;
        for (std::size_t s = 0; s < n; ++s) {
            if (!put[s].ima) continue;
            const int strana = static_cast<int>(s) / strana_duzina;
            const auto [i, j] = std::pair{put[s].i, put[s].j};
            put[s].presjek = strana == 0   ? presjek_h(0, j)
                             : strana == 1 ? presjek_v(i, z)
                             : strana == 2 ? presjek_h(z, j - 1)
                                           : presjek_v(i - 1, 0);
        }

        std::size_t prvi = n;
        for (std::size_t s = 0; s < n; ++s)
            if (put[s].ima) {
                prvi = s;
                break;
            }
        if (prvi == n) {
            // One zone touches the whole outline.
            const Kljuc a = centar(n_ - 1, n_ - 1) + 1;  // a key no cell uses
            tacke_.emplace(a, QPointF(0, 0));
            dodaj_sa_sredinom(kat(0, 0), a, a, {QPointF(z, 0), QPointF(z, z), QPointF(0, z)});
            return;
        }
        // From each crossing to the next, through the grid's corners on the way.
        for (std::size_t r = 0; r < n; ++r) {
            const std::size_t s = (prvi + r) % n;
            if (!put[s].ima) continue;
            std::vector<QPointF> sredina;
            std::size_t u = (s + 1) % n;
            for (;; u = (u + 1) % n) {
                const Korak& korak = put[u];
                if (u % static_cast<std::size_t>(strana_duzina) == 0)
                    sredina.emplace_back(korak.j, korak.i);  // a corner of the grid
                if (korak.ima) break;
            }
            const Korak& sljedeci = put[(s + 1) % n];
            dodaj_sa_sredinom(kat(sljedeci.i, sljedeci.j), put[s].presjek, put[u].presjek,
                              std::move(sredina));
        }
    }

    void dodaj_sa_sredinom(int zona, Kljuc od, Kljuc do_, std::vector<QPointF> sredina) {
        dijelovi_[zona].push_back({od, do_, std::move(sredina)});
    }

    // Chains a zone's pieces into closed outlines.
    QPainterPath obrisi(std::vector<Dio>& dijelovi) {
        QPainterPath put;
        put.setFillRule(Qt::WindingFill);
        if (dijelovi.empty()) return put;
        std::unordered_multimap<Kljuc, std::size_t> od;
        od.reserve(dijelovi.size());
        for (std::size_t d = 0; d < dijelovi.size(); ++d) od.emplace(dijelovi[d].od, d);
        std::vector<bool> uzet(dijelovi.size());
        for (std::size_t d0 = 0; d0 < dijelovi.size(); ++d0) {
            if (uzet[d0]) continue;
            std::size_t d = d0;
            put.moveTo(tacke_.at(dijelovi[d].od));
            for (;;) {
                uzet[d] = true;
                for (const QPointF& q : dijelovi[d].sredina) put.lineTo(q);
                const Kljuc kraj = dijelovi[d].do_;
                put.lineTo(tacke_.at(kraj));
                std::size_t sljedeci = dijelovi.size();
                auto [a, b] = od.equal_range(kraj);
                for (auto it = a; it != b; ++it)
                    if (!uzet[it->second]) {
                        sljedeci = it->second;
                        break;
                    }
                if (sljedeci == dijelovi.size()) break;
                d = sljedeci;
            }
            put.closeSubpath();
        }
        return put;
    }

    // Chains the border pieces into polylines, broken where borders meet.
    QPainterPath linije() {
        QPainterPath put;
        std::unordered_multimap<Kljuc, std::size_t> uz;
        uz.reserve(2 * granice_.size());
        for (std::size_t g = 0; g < granice_.size(); ++g) {
            uz.emplace(granice_[g].first, g);
            uz.emplace(granice_[g].second, g);
        }
        std::vector<bool> uzet(granice_.size());
        auto slobodan_iz = [&](Kljuc k) -> std::size_t {
            if (uz.count(k) != 2) return granice_.size();  // an end or a junction
            auto [a, b] = uz.equal_range(k);
            for (auto it = a; it != b; ++it)
                if (!uzet[it->second]) return it->second;
            return granice_.size();
        };
        auto produzi = [&](Kljuc k, std::vector<QPointF>& tacke) {
            for (std::size_t g; (g = slobodan_iz(k)) != granice_.size();) {
                uzet[g] = true;
                k = granice_[g].first == k ? granice_[g].second : granice_[g].first;
                tacke.push_back(tacke_.at(k));
            }
        };
        for (std::size_t g0 = 0; g0 < granice_.size(); ++g0) {
            if (uzet[g0]) continue;
            uzet[g0] = true;
            std::vector<QPointF> naprijed{tacke_.at(granice_[g0].second)};
            std::vector<QPointF> nazad{tacke_.at(granice_[g0].first)};
            produzi(granice_[g0].second, naprijed);
            produzi(granice_[g0].first, nazad);
            put.moveTo(nazad.back());
            for (auto it = nazad.rbegin() + 1; it != nazad.rend(); ++it) put.lineTo(*it);
            for (const QPointF& q : naprijed) put.lineTo(q);
        }
        return put;
    }

    int t_;
    const MrezaKategorija& m_;
    int n_;
    std::vector<double> lx_, ly_;
    std::unordered_map<Kljuc, QPointF> tacke_;
    std::vector<Dio> dijelovi_[5];
    std::vector<std::pair<Kljuc, Kljuc>> granice_;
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
