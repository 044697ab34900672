#include "ped_logic/zapremina.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "ped_logic/detail_tekst.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/unos.hpp"

namespace ped {

using detail::jednako_bez_velicine;
using detail::obrezi;

namespace {

using std::numbers::pi;

constexpr double MM3_PO_LITRU = 1e6;

bool pozitivna(double x) { return std::isfinite(x) && x > 0.0; }
bool nenegativna(double x) { return std::isfinite(x) && x >= 0.0; }

// A cylinder of diameter D and length L, in mm³.
double valjak(double d, double l) { return pi * d * d / 4.0 * l; }

// Geometry of a torispherical head on the inner diameter D: the knuckle
// (a torus of tube radius r whose centre circle has radius a = D/2 − r) meets
// the cylinder at z = 0 and the crown (a sphere of radius R centred on the
// axis at z = −c) at z_t, where the two arcs share their tangent.
struct Torisfera {
    double R, r, a, c, z_t;

    Torisfera(double d, double r_krune, double r_prelaza)
        : R(r_krune * d),
          r(r_prelaza * d),
          a(d / 2.0 - r),
          c(std::sqrt((R - r) * (R - r) - a * a)),
          z_t(c * r / (R - r)) {}

    double dubina() const { return R - c; }

    // Volume of revolution, in mm³: the knuckle from 0 to z_t, the crown from
    // z_t to the top, each ∫ π·ρ(z)² dz in closed form.
    double zapremina() const {
        // ρ = a + √(r² − z²)
        const double korijen = std::sqrt(r * r - z_t * z_t);
        const double prelaz =
            pi * ((a * a + r * r) * z_t - z_t * z_t * z_t / 3.0 +
                  2.0 * a * (z_t / 2.0 * korijen + r * r / 2.0 * std::asin(z_t / r)));
        // ρ² = R² − u², u = z + c from z_t + c to R
        const double u1 = z_t + c;
        const double kalota = pi * (R * R * (R - u1) - (R * R * R - u1 * u1 * u1) / 3.0);
        return prelaz + kalota;
    }
};

// Head without flange, in mm³.
double danca_mm3(const OpisDanca& o, double d) {
    switch (o.vrsta) {
    case VrstaDanca::RAVNO: return 0.0;
    case VrstaDanca::POLUSFERNO: return pi * d * d * d / 12.0;
    case VrstaDanca::ELIPTICNO: return pi * d * d * d / 24.0;
    case VrstaDanca::KLOPPER:
    case VrstaDanca::KORBBOGEN: return Torisfera(d, *o.r_krune, *o.r_prelaza).zapremina();
    }
    return 0.0;
}

// "V₁ = π·D³/24 — Eliptično 2:1"
std::string red_danca(std::string_view ime, const Dance& d) {
    const OpisDanca& o = opis_danca(d.vrsta);
    return std::string(ime) + " = " + std::string(o.formula) + " — " + std::string(o.naziv);
}

}  // namespace

const OpisDanca& opis_danca(VrstaDanca v) {
    for (const OpisDanca& o : VRSTE_DANACA)
        if (o.vrsta == v) return o;
    return VRSTE_DANACA[0];
}

std::optional<VrstaDanca> vrsta_danca(std::string_view kljuc) {
    const std::string_view t = obrezi(kljuc);
    for (const OpisDanca& o : VRSTE_DANACA)
        if (jednako_bez_velicine(t, o.kljuc)) return o.vrsta;
    return std::nullopt;
}

std::optional<double> zapremina_danca(VrstaDanca v, double d_mm) {
    if (!pozitivna(d_mm)) return std::nullopt;
    return danca_mm3(opis_danca(v), d_mm) / MM3_PO_LITRU;
}

std::optional<double> dubina_danca(VrstaDanca v, double d_mm) {
    if (!pozitivna(d_mm)) return std::nullopt;
    const OpisDanca& o = opis_danca(v);
    switch (v) {
    case VrstaDanca::RAVNO: return 0.0;
    case VrstaDanca::POLUSFERNO: return d_mm / 2.0;
    case VrstaDanca::ELIPTICNO: return d_mm / 4.0;
    case VrstaDanca::KLOPPER:
    case VrstaDanca::KORBBOGEN: return Torisfera(d_mm, *o.r_krune, *o.r_prelaza).dubina();
    }
    return std::nullopt;
}

std::optional<double> zapremina_posude(const Posuda& p) {
    if (!pozitivna(p.d_mm) || !nenegativna(p.l_mm) || !nenegativna(p.dance1.h_mm) ||
        !nenegativna(p.dance2.h_mm))
        return std::nullopt;
    const double mm3 = valjak(p.d_mm, p.l_mm + p.dance1.h_mm + p.dance2.h_mm) +
                       danca_mm3(opis_danca(p.dance1.vrsta), p.d_mm) +
                       danca_mm3(opis_danca(p.dance2.vrsta), p.d_mm);
    return mm3 / MM3_PO_LITRU;
}

std::optional<double> zapremina_sfere(double d_mm) {
    if (!pozitivna(d_mm)) return std::nullopt;
    return pi * d_mm * d_mm * d_mm / 6.0 / MM3_PO_LITRU;
}

std::string formula_posude(const Posuda& p) {
    return "V = π·D²/4·(L + h₁ + h₂) + V₁ + V₂\n" + red_danca("V₁", p.dance1) + "\n" +
           red_danca("V₂", p.dance2);
}

std::string formula_sfere() { return "V = π·D³/6"; }

namespace {

// The bound of the field V, which the dialog fills.
constexpr const Granica& granica_v() {
    for (const Granica& g : GRANICE)
        if (g.polje == Polje::V) return g;
    throw "GRANICE nema V";
}

// A length field: a number of at least 0; empty counts as 0 unless required.
struct Duzina {
    std::optional<double> mm;
    std::string poruka;
};

Duzina duzina(std::string_view tekst, std::string_view ime, bool obavezno) {
    const Broj b = procitaj_polje(tekst, false);
    if (b.vrsta == Broj::NEISPRAVNO)
        return {std::nullopt, std::string(ime) + " — unesena vrijednost nije broj."};
    if (b.vrsta == Broj::PRAZNO) {
        if (obavezno) return {std::nullopt, std::string(ime) + " — vrijednost nije unesena."};
        return {0.0, {}};
    }
    if (obavezno && b.vrijednost <= 0.0)
        return {std::nullopt, std::string(ime) + " — mora biti veće od 0."};
    return {b.vrijednost, {}};
}

}  // namespace

ProracunZapremine proracunaj_zapreminu(const UnosZapremine& u) {
    ProracunZapremine r;
    Posuda p{.dance1 = {u.dance1, 0.0}, .dance2 = {u.dance2, 0.0}};
    r.formula = u.sfera ? formula_sfere() : formula_posude(p);

    std::vector<Duzina> polja{duzina(u.d, "D", true)};
    if (!u.sfera) {
        polja.push_back(duzina(u.l, "L", false));
        polja.push_back(duzina(u.h1, "h₁", false));
        polja.push_back(duzina(u.h2, "h₂", false));
    }
    for (const Duzina& d : polja)
        if (!d.mm) {
            r.poruka = d.poruka;
            return r;
        }

    std::optional<double> v;
    if (u.sfera) {
        v = zapremina_sfere(*polja[0].mm);
    } else {
        p.d_mm = *polja[0].mm;
        p.l_mm = *polja[1].mm;
        p.dance1.h_mm = *polja[2].mm;
        p.dance2.h_mm = *polja[3].mm;
        v = zapremina_posude(p);
    }
    constexpr const Granica& granica = granica_v();
    if (!v || *v <= 0.0) {
        r.poruka = "V = 0 l: posuda bez plašta i sa ravnim dancima nema zapreminu.";
    } else if (*v > granica.najvise) {
        r.poruka = "V = " + fmt(*v) + " l je izvan realnog opsega (najviše " +
                   fmt(granica.najvise) + " " + std::string(granica.jedinica) + ").";
    } else {
        r.v = v;
    }
    return r;
}

// ---------------------------------------------------------------------------
// NPS to DN
// ---------------------------------------------------------------------------

namespace {

// "1 1/4", "1-1/4", "3/4": the whole inches (possibly none) and a fraction.
std::optional<double> razlomak(std::string_view t) {
    const std::size_t crta = t.find('/');
    if (crta == std::string_view::npos) return std::nullopt;
    const std::size_t razmak = t.find_last_of(" -", crta);
    const std::string_view cijeli = razmak == std::string_view::npos ? "" : t.substr(0, razmak);
    const std::string_view brojnik =
        t.substr(razmak == std::string_view::npos ? 0 : razmak + 1,
                 crta - (razmak == std::string_view::npos ? 0 : razmak + 1));
    const Broj b = procitaj_broj(brojnik), n = procitaj_broj(t.substr(crta + 1));
    if (!b.je_broj() || !n.je_broj() || n.vrijednost == 0.0) return std::nullopt;
    double x = b.vrijednost / n.vrijednost;
    if (!cijeli.empty()) {
        const Broj c = procitaj_broj(cijeli);
        if (!c.je_broj()) return std::nullopt;
        x += c.vrijednost;
    }
    return x;
}

}  // namespace

std::optional<int> dn_za_nps(std::string_view nps) {
    std::string_view t = obrezi(nps);
    if (t.size() >= 3 && jednako_bez_velicine(t.substr(0, 3), "nps")) t = obrezi(t.substr(3));
    for (const NpsDn& red : NPS_DN)
        if (t == red.naziv) return red.dn;
    std::optional<double> inci = razlomak(t);
    if (!inci) {
        const Broj b = procitaj_broj(t);
        if (b.je_broj()) inci = b.vrijednost;
    }
    if (!inci) return std::nullopt;
    for (const NpsDn& red : NPS_DN)
        if (std::fabs(red.nps - *inci) < 1e-9) return red.dn;
    return std::nullopt;
}

}  // namespace ped
