// Units in which PS and TS may be typed, and their conversion into the units
// of the classification: PS in bar (gauge), TS in °C.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ped_logic/unos.hpp"

namespace ped {

// ---------------------------------------------------------------------------
// Pressure. PS is always gauge pressure (above atmospheric), in every unit:
// a psi value is read as psig.
// ---------------------------------------------------------------------------

enum class JedinicaPritiska : std::uint8_t { BAR, MPA, KPA, PSI, MBAR, KGCM2 };

struct OpisJedinicePritiska {
    using Jedinica = JedinicaPritiska;
    Jedinica jedinica;
    std::string_view kljuc;   // in lists and CSV columns
    std::string_view oznaka;  // shown beside the number
};

// Order of the unit list; the first entry is the default.
inline constexpr std::array<OpisJedinicePritiska, 6> JEDINICE_PRITISKA{{
    {JedinicaPritiska::BAR, "bar", "bar"},
    {JedinicaPritiska::MPA, "mpa", "MPa"},
    {JedinicaPritiska::KPA, "kpa", "kPa"},
    {JedinicaPritiska::PSI, "psi", "psi"},
    {JedinicaPritiska::MBAR, "mbar", "mbar"},
    {JedinicaPritiska::KGCM2, "kgcm2", "kg/cm²"},
}};
static_assert(JEDINICE_PRITISKA[0].jedinica == JedinicaPritiska{},
              "bar is the default pressure unit");

// 1 psi = 1 lbf/in² = 0,45359237 kg · 9,80665 m/s² / (0,0254 m)²
//       = 6894,757293168361... Pa = 0,06894757293168361... bar (exact by definition).
inline constexpr double BARA_PO_PSI = 0.06894757293168361;
// 1 kgf/cm² (the technical atmosphere, at) = 98066,5 Pa (exact by definition).
inline constexpr double BARA_PO_KGCM2 = 0.980665;
// The standard atmosphere an absolute pressure is read against: PS is gauge.
inline constexpr double ATMOSFERA_BAR = 1.01325;

// Tooltip of the PS unit.
inline constexpr std::string_view OPIS_JEDINICE_PS =
    "PS je nadpritisak (iznad atmosferskog), u izabranoj jedinici; psi se čita kao psig.\n"
    "Za proračun se preračunava u bar.";

const OpisJedinicePritiska& opis_jedinice(JedinicaPritiska j);
std::string_view oznaka_jedinice(JedinicaPritiska j);  // "MPa"
std::string_view kljuc_jedinice(JedinicaPritiska j);   // "mpa"

// The unit of a key or display text, ignoring case and blanks at both ends
// ("MPa", "mpa", " PSI "); nothing for any other text, the empty one included.
std::optional<JedinicaPritiska> jedinica_pritiska(std::string_view tekst);

// A value typed in the unit, in bar, and back. MPa and kPa move the decimal
// point, so that 0,7 MPa is the very double that "7" typed in bar gives and a
// point on a demarcation line stays on it.
double u_bar(double vrijednost, JedinicaPritiska j);
double iz_bara(double bar, JedinicaPritiska j);

// ---------------------------------------------------------------------------
// Temperature
// ---------------------------------------------------------------------------

enum class JedinicaTemperature : std::uint8_t { C, F, K };

struct OpisJediniceTemperature {
    using Jedinica = JedinicaTemperature;
    Jedinica jedinica;
    std::string_view kljuc;
    std::string_view oznaka;
};

inline constexpr std::array<OpisJediniceTemperature, 3> JEDINICE_TEMPERATURE{{
    {JedinicaTemperature::C, "c", "°C"},
    {JedinicaTemperature::F, "f", "°F"},
    {JedinicaTemperature::K, "k", "K"},
}};
static_assert(JEDINICE_TEMPERATURE[0].jedinica == JedinicaTemperature{},
              "°C is the default temperature unit");

inline constexpr std::string_view OPIS_JEDINICE_TS =
    "TS u izabranoj jedinici; za proračun se preračunava u °C.";

const OpisJediniceTemperature& opis_jedinice(JedinicaTemperature j);
std::string_view oznaka_jedinice(JedinicaTemperature j);  // "°F"
std::string_view kljuc_jedinice(JedinicaTemperature j);   // "f"

// "c", "C", "°C", "f", "F", "°F", "k", "K" (any case, blanks at both ends ignored).
std::optional<JedinicaTemperature> jedinica_temperature(std::string_view tekst);

// °C = (°F − 32) · 5/9, °C = K − 273,15, and back.
double u_celzijuse(double vrijednost, JedinicaTemperature j);
double iz_celzijusa(double celzijusa, JedinicaTemperature j);

// The allowed TS range (−273,15 °C to 2000 °C) in the unit: −459,67 °F to
// 3632 °F, 0 K to 2273,15 K. A typed value is checked against these in its own unit, so that
// absolute zero typed in °F is not lost to rounding.
inline constexpr double TS_NAJMANJE_F = -459.67;  // absolute zero
inline constexpr double TS_NAJVISE_F = 3632.0;
inline constexpr double NULA_CELZIJUSA_K = 273.15;
struct OpsegTemperature {
    double najmanje, najvise;
};
OpsegTemperature opseg_ts(JedinicaTemperature j);

// ---------------------------------------------------------------------------
// Texts of a conversion. A converted pressure is shown to 3 decimals (1 mbar,
// "150 psi = 10,342 bar"), a converted temperature to 2 ("100 °F = 37,78 °C");
// the typed value is shown as fmt writes it. The calculation itself always
// uses the unrounded converted value.
// ---------------------------------------------------------------------------

inline constexpr int DECIMALE_BAR = 3;
inline constexpr int DECIMALE_CELZIJUSA = 2;

// The value in bar or °C as shown beside a conversion: "10,342", "37,78".
std::string fmt_bar(double bar);
std::string fmt_celzijusa(double celzijusa);

// x to at most `decimale` decimals, trailing zeros dropped: "1,5135", "30".
std::string fmt_decimala(double x, int decimale);

// Numbers shown beside the threshold they were compared with carry the
// digits that make the comparison visible: from `decimale` decimals up (to
// ten), the fewest whose rounded values keep the numbers' order. A value
// against an exact threshold (1,513 bar): "1,5135" beside "1,513"; a pair
// of values: "30,0001" beside "30", "373,95" beside "373,946".
std::string fmt_prema_granici(double x, double granica, int decimale);
struct ParBrojeva {
    std::string a, b;
};
ParBrojeva fmt_para(double a, double b, int decimale);

// "1,6 MPa = 16 bar"; in bar only "16 bar".
std::string tekst_pritiska(double vrijednost, JedinicaPritiska j);
// "100 °F = 37,78 °C"; in °C only "20 °C".
std::string tekst_temperature(double vrijednost, JedinicaTemperature j);

// Reasoning line of a value typed in another unit: "PS = 1,6 MPa = 16 bar",
// "TS = 100 °F = 37,78 °C"; nothing in bar or °C.
std::optional<std::string> red_pritiska(double vrijednost, JedinicaPritiska j);
std::optional<std::string> red_temperature(double vrijednost, JedinicaTemperature j);

// Label beside the field: "= 16 bar", "= 37,78 °C"; empty in bar or °C and
// while the field holds no number.
std::string uz_polje(std::optional<double> vrijednost, JedinicaPritiska j);
std::string uz_polje(std::optional<double> vrijednost, JedinicaTemperature j);

// The checks of the fields in their units. PS's upper bound (GRANICE, in bar)
// in the unit: 10000 MPa, 10000000 kPa, 1450377,3773 psi.
double granica_ps(JedinicaPritiska j);
// "TS — temperatura mora biti između −273,15 °C i 2000 °C." in °C, and the
// same range in °F ("−459,67 °F i 3632 °F"); the minus is U+2212.
std::string poruka_opsega_ts(JedinicaTemperature j);

// The bounds of PS and TS in these units, for provjeri_ulaz.
OpsegUnosa opseg_unosa(JedinicaPritiska jp, JedinicaTemperature jt);

// provjeri_ulaz for the fields as typed with PS in bar and TS in °C.
Provjera provjeri_ulaz(const TekstoviPolja& tekstovi, std::string_view vrsta_opreme,
                       std::string_view osnov_pribora, std::optional<int> tekuca_tabela);

// A field read in its unit, in bar or °C: a number is converted, an empty or
// unreadable field stays so. Defaults (0 bar, TS_PODRAZUMIJEVANO °C) apply
// after the conversion: an empty TS is 20 °C whatever its unit.
Broj preracunaj(Broj b, JedinicaPritiska j);
Broj preracunaj(Broj b, JedinicaTemperature j);

// The reasoning lines of the values typed in other units, PS first; none
// when PS is in bar and TS in °C or absent.
std::vector<std::string> redovi_jedinica(double ps, JedinicaPritiska jp, std::optional<double> ts,
                                         JedinicaTemperature jt);

// ---------------------------------------------------------------------------
// Volume and nominal size
// ---------------------------------------------------------------------------

enum class JedinicaZapremine : std::uint8_t { L, M3, US_GAL, IMP_GAL, FT3 };

struct OpisJediniceZapremine {
    using Jedinica = JedinicaZapremine;
    Jedinica jedinica;
    std::string_view kljuc;
    std::string_view oznaka;
    double litara;  // one unit in litres, exact by definition
};

// clang-format off
inline constexpr std::array<OpisJediniceZapremine, 5> JEDINICE_ZAPREMINE{{
    {JedinicaZapremine::L,       "l",      "l",        1.0},
    {JedinicaZapremine::M3,      "m3",     "m³",       1000.0},
    {JedinicaZapremine::US_GAL,  "usgal",  "US gal",   3.785411784},  // 231 in³
    {JedinicaZapremine::IMP_GAL, "impgal", "imp. gal", 4.54609},
    {JedinicaZapremine::FT3,     "ft3",    "ft³",      28.316846592}, // 0,3048³ m³
}};
// clang-format on
static_assert(JEDINICE_ZAPREMINE[0].jedinica == JedinicaZapremine{} &&
                  JEDINICE_ZAPREMINE[0].litara == 1.0,
              "litres are the default volume unit");

// DN as DN, or the pipe's NPS in inches (through NPS_DN).
enum class JedinicaPrecnika : std::uint8_t { DN, NPS };

// ---------------------------------------------------------------------------
// The grammar of units. Every place a unit is written (a header's brackets
// and words, a unit column or row, a cell's number format, the window's unit
// fields) is read here, so that a spelling means one thing everywhere.
// Spellings are compared without case, diacritics, blanks, brackets, '-',
// '^' and '°' ("m^3", "M³", "bar (g)", "°C"). A pressure may carry a gauge
// mark ("barg", "bar(g)", "g") or an absolute one ("bara", "psia", "MPaA",
// "abs", "a"); PS is a gauge pressure, so an absolute value is read less
// one standard atmosphere.
// ---------------------------------------------------------------------------

enum class Velicina : std::uint8_t { pritisak, zapremina, precnik, temperatura };

struct Jedinica {
    std::variant<JedinicaPritiska, JedinicaZapremine, JedinicaPrecnika, JedinicaTemperature> vrsta;
    bool apsolutni = false;  // a pressure given as absolute

    Velicina velicina() const { return static_cast<Velicina>(vrsta.index()); }
    bool operator==(const Jedinica&) const = default;
};

// What one piece of a hint is.
enum class VrstaUpute : std::uint8_t {
    jedinica,    // a unit (with its gauge or absolute mark)
    oznaka,      // a gauge or absolute mark alone: "g", "abs"
    rijec,       // a word that carries no unit: "max", "approx.", "design", "proj."
    zabranjena,  // a value that is no PS or TS: "min", "test", "ispitni", "radni"
    normna,      // a normal volume ("Nm3"): an amount of gas, not a volume
    nepoznata,
};

struct Uputa {
    VrstaUpute vrsta = VrstaUpute::nepoznata;
    std::optional<Jedinica> jedinica;  // a unit, or a mark's pressure mark
};

// One piece of a hint: "MPa", "barg", "m^3", "US gal", "max", "g".
Uputa procitaj_uputu(std::string_view dio);

// Every hint of a numeric field read together (the texts in a header's
// brackets, the words around its name). A unit of the field's quantity
// applies; words that carry none are listed for a note; anything else, a
// unit of another quantity, two units, a normal volume or a value that is no
// maximum allowable one is the message (without the column's name).
struct JedinicaPolja {
    std::optional<Jedinica> jedinica;
    std::vector<std::string> rijeci;  // as written
    std::string greska;
};
JedinicaPolja procitaj_upute(Velicina v, const std::vector<std::string>& upute);

// A whole text as one unit of the quantity ("bar a", "m³", "inch", "K"): a
// unit column's cell, a unit row's cell, a number format's literal. Nothing
// for an empty text; a message for anything else that is no such unit.
struct ProcitanaJedinica {
    std::optional<Jedinica> jedinica;
    std::string greska;
};
ProcitanaJedinica procitaj_jedinicu(Velicina v, std::string_view tekst);

// The quantity a text's unit measures, when it is a unit alone.
std::optional<Jedinica> jedinica_bilo_koja(std::string_view tekst);

// How a unit is written back, so that the grammar reads it again: "bar",
// "MPa (aps.)", "m³", "NPS", "°F".
std::string tekst_jedinice(const Jedinica& j);

// "bar, mbar, kPa, MPa, N/mm², psi, kg/cm² (uz g ili a)": the accepted
// units of a quantity, for messages.
std::string_view poznate_jedinice(Velicina v);

// A volume in litres: "0,5 m³" is 500 l.
double u_litre(double vrijednost, JedinicaZapremine j);
std::string_view oznaka_jedinice(JedinicaZapremine j);

// PS in gauge bar of a value in the unit: an absolute value less the
// standard atmosphere.
double u_bar_nadpritiska(double vrijednost, const Jedinica& j);

}  // namespace ped
