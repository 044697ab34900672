// The volume V of a vessel from its geometry, and the nominal size DN of a
// pipe from its NPS. Every length is on the inner diameter D, in millimetres;
// volumes are in litres.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ped {

// ---------------------------------------------------------------------------
// Heads (dance) of a cylindrical shell
// ---------------------------------------------------------------------------

enum class VrstaDanca : std::uint8_t { RAVNO, POLUSFERNO, ELIPTICNO, KLOPPER, KORBBOGEN };

struct OpisDanca {
    VrstaDanca vrsta;
    std::string_view kljuc;
    std::string_view naziv;
    std::string_view formula;  // volume of the head without its straight flange
    // Torispherical heads: crown radius R and knuckle radius r as parts of D.
    std::optional<double> r_krune, r_prelaza;
};

// clang-format off
inline constexpr std::array<OpisDanca, 5> VRSTE_DANACA{{
    {VrstaDanca::RAVNO,      "ravno",      "Ravno",
     "0", {}, {}},
    {VrstaDanca::POLUSFERNO, "polusferno", "Polusferno",
     "π·D³/12", {}, {}},
    {VrstaDanca::ELIPTICNO,  "elipticno",  "Eliptično 2:1",
     "π·D³/24", {}, {}},
    {VrstaDanca::KLOPPER,    "klopper",    "Torisferno Klöpper (R = D, r = 0,1·D)",
     "kalota sfere R + torusni prelaz r, tačno kao tijelo obrtanja", 1.0, 0.1},
    {VrstaDanca::KORBBOGEN,  "korbbogen",  "Torisferno Korbbogen (R = 0,8·D, r = 0,154·D)",
     "kalota sfere R + torusni prelaz r, tačno kao tijelo obrtanja", 0.8, 0.154},
}};
// clang-format on

const OpisDanca& opis_danca(VrstaDanca v);
// The head kind of a key ("klopper"), ignoring case; nothing for another text.
std::optional<VrstaDanca> vrsta_danca(std::string_view kljuc);

struct Dance {
    VrstaDanca vrsta = VrstaDanca::ELIPTICNO;
    double h_mm = 0.0;  // straight flange, a cylinder of diameter D
};

// A cylindrical shell of inner diameter D and length L between its two heads.
struct Posuda {
    double d_mm = 0.0;
    double l_mm = 0.0;
    Dance dance1, dance2;
};

// Volume of one head without its flange, in litres; nothing unless D > 0 and finite.
std::optional<double> zapremina_danca(VrstaDanca v, double d_mm);
// Depth of the head's curved part, from the flange to the crown, in mm.
std::optional<double> dubina_danca(VrstaDanca v, double d_mm);

// V = π·D²/4·(L + h₁ + h₂) + V₁ + V₂, in litres; nothing unless D > 0
// and L, h₁, h₂ are at least 0 (all finite).
std::optional<double> zapremina_posude(const Posuda& p);
// V = π·D³/6, in litres.
std::optional<double> zapremina_sfere(double d_mm);

// The formula used, one line per part, for the volume dialog.
std::string formula_posude(const Posuda& p);
std::string formula_sfere();

// What the volume dialog shows for the texts of its fields: the volume, or
// nothing with the reason; and the formula used.
struct UnosZapremine {
    bool sfera = false;
    std::string_view d, l, h1, h2;  // mm, as typed; empty L, h₁, h₂ count as 0
    VrstaDanca dance1 = VrstaDanca::ELIPTICNO, dance2 = VrstaDanca::ELIPTICNO;
};

struct ProracunZapremine {
    std::optional<double> v;  // litres; absent unless the field V can take it
    std::string formula;
    std::string poruka;  // why there is no volume; empty when there is one
};

ProracunZapremine proracunaj_zapreminu(const UnosZapremine& u);

// ---------------------------------------------------------------------------
// Pipes: NPS (inches, ASME B36.10/B36.19) to DN (ISO 6708)
// ---------------------------------------------------------------------------

struct NpsDn {
    double nps;              // in inches: 0.5, 1.25, ...
    std::string_view naziv;  // "½", "1¼", "48"
    int dn;
};

// clang-format off
inline constexpr std::array<NpsDn, 32> NPS_DN{{
    {0.5,   "½",   15}, {0.75, "¾",   20}, {1.0,  "1",   25}, {1.25, "1¼",  32},
    {1.5,   "1½",  40}, {2.0,  "2",   50}, {2.5,  "2½",  65}, {3.0,  "3",   80},
    {3.5,   "3½",  90}, {4.0,  "4",  100}, {5.0,  "5",  125}, {6.0,  "6",  150},
    {8.0,   "8",  200}, {10.0, "10", 250}, {12.0, "12", 300}, {14.0, "14", 350},
    {16.0,  "16", 400}, {18.0, "18", 450}, {20.0, "20", 500}, {22.0, "22", 550},
    {24.0,  "24", 600}, {26.0, "26", 650}, {28.0, "28", 700}, {30.0, "30", 750},
    {32.0,  "32", 800}, {34.0, "34", 850}, {36.0, "36", 900}, {40.0, "40", 1000},
    {42.0,  "42", 1050}, {44.0, "44", 1100}, {46.0, "46", 1150}, {48.0, "48", 1200},
}};
// clang-format on

namespace detail {
constexpr bool nps_rastuce() {
    for (std::size_t i = 1; i < NPS_DN.size(); ++i)
        if (NPS_DN[i].nps <= NPS_DN[i - 1].nps || NPS_DN[i].dn <= NPS_DN[i - 1].dn) return false;
    return true;
}
}  // namespace detail
static_assert(detail::nps_rastuce(), "NPS and DN grow together, row by row");
static_assert(NPS_DN.front().dn == 15 && NPS_DN.back().dn == 1200, "NPS ½ to 48");

// DN of an NPS given as its name ("1¼", "1 1/4", "1-1/4", "1/2") or its
// number of inches ("1.25", "1,25"); nothing for a size outside the table.
std::optional<int> dn_za_nps(std::string_view nps);

}  // namespace ped
