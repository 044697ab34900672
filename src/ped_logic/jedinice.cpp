/*
 * Converts pressures, temperatures and volumes to the bar, °C and litres used for calculation,
 * prints them, and reads units as people spell them. Decimal units are converted by moving the
 * exponent of the number's text, the others by a factor or formula. In the reading half,
 * kljuc_upute normalises a piece, procitaj_uputu classifies it, and SkupUputa gathers the pieces
 * of a field into one unit with an optional gauge or absolute mark, or into one refusal. Refusals
 * come back as text in the result for the caller to show.
 */
#include "ped_logic/jedinice.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "ped_logic/citat.hpp"
#include "ped_logic/detail_tekst.hpp"
#include "ped_logic/izbori.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/unos.hpp"

namespace ped {

using detail::jednako_bez_velicine;
using detail::obrezi;

namespace {

// x · 10^stepen as the double nearest to the decimal number that x stands for:
// the shortest text that reads back as x, with its exponent moved. Plain
// x * 10 gives 0,07 · 10 = 0,7000000000000001.
double pomakni_decimale(double x, int stepen) {
    // Infinity and NaN are written without an exponent, so the search for 'e' below would find
    // nothing; zero stays zero whatever the shift.
    if (!std::isfinite(x) || x == 0.0) return x;
    char buf[64];
    const auto [kraj, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    if (ec != std::errc{}) return x * std::pow(10.0, stepen);
    const std::string_view tekst(buf, static_cast<std::size_t>(kraj - buf));
    const std::size_t e = tekst.find('e');
    int eksponent = 0;
    const char* pocetak_eksponenta = tekst.data() + e + 1;
    // to_chars writes a sign in the exponent, but from_chars does not accept a leading '+', so it
    // is stepped over; a '-' is read as it is.
    if (*pocetak_eksponenta == '+') ++pocetak_eksponenta;
    std::from_chars(pocetak_eksponenta, tekst.data() + tekst.size(), eksponent);
    // For 0,07 and stepen 1 the text is "7e-02", the exponent read is -2, and "7e-1" reads back as
    // exactly the double written 0.7.
    const std::string novi =
        std::string(tekst.substr(0, e)) + "e" + std::to_string(eksponent + stepen);
    double rezultat = 0.0;
    const auto [p, greska] = std::from_chars(novi.data(), novi.data() + novi.size(), rezultat);
    (void)p;
    // from_chars leaves the result untouched when the number is out of a double's range; the plain
    // product then gives the infinity or the tiny value instead of the initial 0.
    return greska == std::errc{} ? rezultat : x * std::pow(10.0, stepen);
}

// The decimal exponent of bar in one unit: bar = value · 10^stepen.
int stepen_bara(JedinicaPritiska j) {
    switch (j) {
    case JedinicaPritiska::MPA: return 1;
    case JedinicaPritiska::KPA: return -2;
    case JedinicaPritiska::MBAR: return -3;
    // psi and kg/cm² are not powers of ten of a bar; u_bar and iz_bara handle them before asking
    // here, and must go on doing so, or the 0 would pass their values through unconverted.
    case JedinicaPritiska::BAR:
    case JedinicaPritiska::PSI:
    case JedinicaPritiska::KGCM2: return 0;
    }
    return 0;
}

// A unit's row in its table; the first row (the default unit) for a value
// outside the enumeration.
template <typename Tabela, typename Jedinica>
const auto& opis_u(const Tabela& tabela, Jedinica j) {
    // Returns a reference into the table, so the table must outlive the result and must have at
    // least one row.
    for (const auto& o : tabela)
        if (o.jedinica == j) return o;
    return tabela[0];
}

// The unit whose key or display text the text is, ignoring case and blanks
// at both ends.
template <typename Tabela>
auto jedinica_iz(const Tabela& tabela, std::string_view tekst)
    -> std::optional<typename Tabela::value_type::Jedinica> {
    // The whole trimmed text has to equal one of the row's two spellings. The wider vocabulary,
    // with marks and filler words, belongs to procitaj_uputu.
    const std::string_view t = obrezi(tekst);
    for (const auto& o : tabela)
        if (jednako_bez_velicine(t, o.kljuc) || jednako_bez_velicine(t, o.oznaka))
            return o.jedinica;
    return std::nullopt;
}

// Halves go away from zero: 2,5 to 0 decimals is 3 and -2,5 is -3.
double zaokruzi(double x, int decimale) {
    const double faktor = std::pow(10.0, decimale);
    return std::round(x * faktor) / faktor;
}

}  // namespace

// ---------------------------------------------------------------------------
// Pressure
// ---------------------------------------------------------------------------

const OpisJedinicePritiska& opis_jedinice(JedinicaPritiska j) {
    return opis_u(JEDINICE_PRITISKA, j);
}

std::string_view oznaka_jedinice(JedinicaPritiska j) { return opis_jedinice(j).oznaka; }
std::string_view kljuc_jedinice(JedinicaPritiska j) { return opis_jedinice(j).kljuc; }

std::optional<JedinicaPritiska> jedinica_pritiska(std::string_view tekst) {
    return jedinica_iz(JEDINICE_PRITISKA, tekst);
}

// The two factor units are taken out first because stepen_bara has no exponent for them. 0,07 MPa
// gives 0,7 bar with no stray digits.
double u_bar(double vrijednost, JedinicaPritiska j) {
    if (j == JedinicaPritiska::PSI) return vrijednost * BARA_PO_PSI;
    if (j == JedinicaPritiska::KGCM2) return vrijednost * BARA_PO_KGCM2;
    return pomakni_decimale(vrijednost, stepen_bara(j));
}

// The inverse of u_bar: the same factors divided, the same exponent negated, so 25 bar in MPa is
// 2,5.
double iz_bara(double bar, JedinicaPritiska j) {
    if (j == JedinicaPritiska::PSI) return bar / BARA_PO_PSI;
    if (j == JedinicaPritiska::KGCM2) return bar / BARA_PO_KGCM2;
    return pomakni_decimale(bar, -stepen_bara(j));
}

// ---------------------------------------------------------------------------
// Temperature
// ---------------------------------------------------------------------------

const OpisJediniceTemperature& opis_jedinice(JedinicaTemperature j) {
    return opis_u(JEDINICE_TEMPERATURE, j);
}

std::string_view oznaka_jedinice(JedinicaTemperature j) { return opis_jedinice(j).oznaka; }
std::string_view kljuc_jedinice(JedinicaTemperature j) { return opis_jedinice(j).kljuc; }

std::optional<JedinicaTemperature> jedinica_temperature(std::string_view tekst) {
    return jedinica_iz(JEDINICE_TEMPERATURE, tekst);
}

// Subtracting first keeps whole-degree points exact: 212 °F is 100 °C, 662 °F
// exactly the 350 °C of the note to table 7.
double u_celzijuse(double vrijednost, JedinicaTemperature j) {
    // Multiplying by 5 before dividing by 9 keeps the intermediate whole: 180 · 5 = 900, and 900 /
    // 9 = 100. A factor 5/9 computed first would already be rounded.
    if (j == JedinicaTemperature::F) return (vrijednost - 32.0) * 5.0 / 9.0;
    if (j == JedinicaTemperature::K) return vrijednost - NULA_CELZIJUSA_K;
    return vrijednost;
}

double iz_celzijusa(double celzijusa, JedinicaTemperature j) {
    // Multiplies before dividing as well: 100 · 9 / 5 + 32 = 212.
    if (j == JedinicaTemperature::F) return celzijusa * 9.0 / 5.0 + 32.0;
    if (j == JedinicaTemperature::K) return celzijusa + NULA_CELZIJUSA_K;
    return celzijusa;
}

// The limits are in the unit asked for. Fahrenheit has constants of its own instead of converted
// ones, and Kelvin starts at absolute zero.
OpsegTemperature opseg_ts(JedinicaTemperature j) {
    switch (j) {
    case JedinicaTemperature::F: return {TS_NAJMANJE_F, TS_NAJVISE_F};
    case JedinicaTemperature::K: return {0.0, TS_NAJVISE + NULA_CELZIJUSA_K};
    // Celsius leaves the switch and shares the return below with any value outside the
    // enumeration.
    case JedinicaTemperature::C: break;
    }
    return {TS_NAJMANJE, TS_NAJVISE};
}

// ---------------------------------------------------------------------------
// Texts
// ---------------------------------------------------------------------------

std::string fmt_bar(double bar) { return fmt(zaokruzi(bar, DECIMALE_BAR)); }
std::string fmt_celzijusa(double celzijusa) { return fmt(zaokruzi(celzijusa, DECIMALE_CELZIJUSA)); }

std::string fmt_decimala(double x, int decimale) {
    // The largest double has 309 digits before the point, so 400 leaves room for the sign, the
    // point and the few decimals used here. If to_chars fails, the text is empty.
    char buf[400];
    const auto [kraj, ec] = std::to_chars(buf, buf + sizeof buf, zaokruzi(x, decimale),
                                          std::chars_format::fixed, decimale);
    std::string s(buf, ec == std::errc{} ? kraj : buf);
    // Zeros are dropped only behind a decimal point, or 100 would become 1. "2.500" ends as "2,5",
    // and "3.000" loses its zeros and then the point.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative number rounds to negative zero: -0,0004 to 3 decimals is written "-0.000"
    // and stripped to "-0". The test works only after the stripping.
    if (s == "-0") return "0";
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

namespace {

// Ends the search for decimals in fmt_prema_granici and fmt_para when two numbers differ by too
// little to be told apart; the texts may then look equal.
constexpr int NAJVISE_DECIMALA = 10;

// Gives 1, 0 or -1, so that equality counts as a side of its own in the comparisons below.
int znak(double x) { return (x > 0) - (x < 0); }

// x cut to d decimals towards the threshold: the digits shown never round
// across it ("1,5135", not "1,514", for 1,51354 above 1,513).
double prema_granici(double x, double granica, int d) {
    // Above the threshold it rounds down, otherwise up, which is the worst case for the shown
    // digits: if even this value stays on x's side, the rounded one does too.
    const double faktor = std::pow(10.0, d);
    return (x > granica ? std::floor(x * faktor) : std::ceil(x * faktor)) / faktor;
}

}  // namespace

std::string fmt_prema_granici(double x, double granica, int decimale) {
    int d = decimale;
    // For 1,51354 against 1,513 from 3 decimals: the cut is 1,513, equal to the threshold, so d
    // becomes 4; the cut is then 1,5135, which lies above, and the loop ends.
    while (d < NAJVISE_DECIMALA &&
           znak(prema_granici(x, granica, d) - granica) != znak(x - granica))
        ++d;
    // Prints x rounded, not the cut value. Rounding lands on the cut or one step farther from the
    // threshold, so the side that was tested holds.
    return fmt_decimala(x, d);
}

// Adds decimals to both numbers until their rounded order is the real one: 1,0004 and 1,0002 at 3
// decimals are both 1, so 4 are used. Equal numbers need no more than decimale.
ParBrojeva fmt_para(double a, double b, int decimale) {
    int d = decimale;
    while (d < NAJVISE_DECIMALA && znak(zaokruzi(a, d) - zaokruzi(b, d)) != znak(a - b)) ++d;
    return {fmt_decimala(a, d), fmt_decimala(b, d)};
}

// The typed value is shown unrounded and only the converted one is rounded: 2,5 MPa is followed by
// "= 25 bar".
std::string tekst_pritiska(double vrijednost, JedinicaPritiska j) {
    if (j == JedinicaPritiska::BAR) return fmt(vrijednost) + " bar";
    return fmt(vrijednost) + " " + std::string(oznaka_jedinice(j)) + " = " +
           fmt_bar(u_bar(vrijednost, j)) + " bar";
}

std::string tekst_temperature(double vrijednost, JedinicaTemperature j) {
    if (j == JedinicaTemperature::C) return fmt(vrijednost) + " °C";
    return fmt(vrijednost) + " " + std::string(oznaka_jedinice(j)) + " = " +
           fmt_celzijusa(u_celzijuse(vrijednost, j)) + " °C";
}

// Bar gives no row, since there is no conversion to show.
std::optional<std::string> red_pritiska(double vrijednost, JedinicaPritiska j) {
    if (j == JedinicaPritiska::BAR) return std::nullopt;
    return "PS = " + tekst_pritiska(vrijednost, j);
}

std::optional<std::string> red_temperature(double vrijednost, JedinicaTemperature j) {
    if (j == JedinicaTemperature::C) return std::nullopt;
    return "TS = " + tekst_temperature(vrijednost, j);
}

// An empty text covers both a field without a number and a field already in bar.
std::string uz_polje(std::optional<double> vrijednost, JedinicaPritiska j) {
    if (!vrijednost || j == JedinicaPritiska::BAR) return {};
    return "= " + fmt_bar(u_bar(*vrijednost, j)) + " bar";
}

std::string uz_polje(std::optional<double> vrijednost, JedinicaTemperature j) {
    if (!vrijednost || j == JedinicaTemperature::C) return {};
    return "= " + fmt_celzijusa(u_celzijuse(*vrijednost, j)) + " °C";
}

// The limit is kept in bar in GRANICE and converted to the unit typed; 0 comes back only if the
// table has no row for PS.
double granica_ps(JedinicaPritiska j) {
    for (const Granica& g : GRANICE)
        if (g.polje == Polje::PS) return iz_bara(g.najvise, j);
    return 0.0;
}

std::string poruka_opsega_ts(JedinicaTemperature j) {
    // fmt writes a hyphen-minus; the message has the minus sign.
    const auto granica = [j](double x) {
        const std::string t = fmt(x);
        return (t.front() == '-' ? "−" + t.substr(1) : t) + " " + std::string(oznaka_jedinice(j));
    };
    const OpsegTemperature o = opseg_ts(j);
    return "TS — temperatura mora biti između " + granica(o.najmanje) + " i " + granica(o.najvise) +
           ".";
}

// All limits are in the units typed, so a field can be checked as written, before preracunaj
// converts it.
OpsegUnosa opseg_unosa(JedinicaPritiska jp, JedinicaTemperature jt) {
    const OpsegTemperature t = opseg_ts(jt);
    return {granica_ps(jp), oznaka_jedinice(jp), t.najmanje, t.najvise, poruka_opsega_ts(jt)};
}

Provjera provjeri_ulaz(const TekstoviPolja& tekstovi, std::string_view vrsta_opreme,
                       std::string_view osnov_pribora, std::optional<int> tabela) {
    // Built on the first call and shared by later ones, which is possible because these limits do
    // not depend on the arguments. Passing it as the fifth argument selects the other overload.
    static const OpsegUnosa bar_c = opseg_unosa(JedinicaPritiska::BAR, JedinicaTemperature::C);
    return provjeri_ulaz(tekstovi, vrsta_opreme, osnov_pribora, tabela, bar_c);
}

// Works on a copy, and a field that holds no number passes through unchanged. Convert once: the
// result carries no unit, so a second call would convert bar again.
Broj preracunaj(Broj b, JedinicaPritiska j) {
    if (b.je_broj()) b.vrijednost = u_bar(b.vrijednost, j);
    return b;
}

Broj preracunaj(Broj b, JedinicaTemperature j) {
    if (b.je_broj()) b.vrijednost = u_celzijuse(b.vrijednost, j);
    return b;
}

std::vector<std::string> redovi_jedinica(double ps, JedinicaPritiska jp, std::optional<double> ts,
                                         JedinicaTemperature jt) {
    std::vector<std::string> redovi;
    // The pressure row comes before the temperature row, and units already in bar and °C add
    // nothing, so the list can be empty.
    if (auto red = red_pritiska(ps, jp)) redovi.push_back(std::move(*red));
    if (ts)
        if (auto red = red_temperature(*ts, jt)) redovi.push_back(std::move(*red));
    return redovi;
}

// ---------------------------------------------------------------------------
// The grammar of units
// ---------------------------------------------------------------------------

namespace {

struct Pravopis {
    std::string_view kljuc;  // as kljuc_upute leaves it
    Jedinica jedinica;
};

// These four wrap an enumerator of each quantity in the common Jedinica, so that one table can
// hold pressure, volume, diameter and temperature.
constexpr Jedinica P(JedinicaPritiska j) { return {j}; }
constexpr Jedinica Z(JedinicaZapremine j) { return {j}; }
constexpr Jedinica D(JedinicaPrecnika j) { return {j}; }
constexpr Jedinica T(JedinicaTemperature j) { return {j}; }

// clang-format off
const std::array<Pravopis, 42> PRAVOPIS{{
    {"bar",    P(JedinicaPritiska::BAR)},   {"mbar",    P(JedinicaPritiska::MBAR)},
    {"hpa",    P(JedinicaPritiska::MBAR)},  {"kpa",     P(JedinicaPritiska::KPA)},
    {"mpa",    P(JedinicaPritiska::MPA)},   {"n/mm2",   P(JedinicaPritiska::MPA)},
    {"psi",    P(JedinicaPritiska::PSI)},   {"lb/in2",  P(JedinicaPritiska::PSI)},
    {"kg/cm2", P(JedinicaPritiska::KGCM2)}, {"kgf/cm2", P(JedinicaPritiska::KGCM2)},
    {"kgcm2",  P(JedinicaPritiska::KGCM2)}, {"at",      P(JedinicaPritiska::KGCM2)},
    {"l",      Z(JedinicaZapremine::L)},    {"lit",     Z(JedinicaZapremine::L)},
    {"litara", Z(JedinicaZapremine::L)},    {"dm3",     Z(JedinicaZapremine::L)},
    {"m3",     Z(JedinicaZapremine::M3)},   {"cbm",     Z(JedinicaZapremine::M3)},
    {"cu.m",   Z(JedinicaZapremine::M3)},   {"cum",     Z(JedinicaZapremine::M3)},
    {"usgal",  Z(JedinicaZapremine::US_GAL)}, {"galus", Z(JedinicaZapremine::US_GAL)},
    {"impgal", Z(JedinicaZapremine::IMP_GAL)}, {"imp.gal", Z(JedinicaZapremine::IMP_GAL)},
    {"ukgal",  Z(JedinicaZapremine::IMP_GAL)}, {"galuk", Z(JedinicaZapremine::IMP_GAL)},
    {"galimp", Z(JedinicaZapremine::IMP_GAL)}, {"ft3",   Z(JedinicaZapremine::FT3)},
    {"cuft",   Z(JedinicaZapremine::FT3)},  {"cu.ft",   Z(JedinicaZapremine::FT3)},
    {"dn",     D(JedinicaPrecnika::DN)},    {"mm",      D(JedinicaPrecnika::DN)},
    {"nps",    D(JedinicaPrecnika::NPS)},   {"inch",    D(JedinicaPrecnika::NPS)},
    {"in",     D(JedinicaPrecnika::NPS)},   {"\"",      D(JedinicaPrecnika::NPS)},
    {"col",    D(JedinicaPrecnika::NPS)},   {"inc",     D(JedinicaPrecnika::NPS)},
    {"c",      T(JedinicaTemperature::C)},  {"degc",    T(JedinicaTemperature::C)},
    {"f",      T(JedinicaTemperature::F)},  {"k",       T(JedinicaTemperature::K)},
}};
// clang-format on

// Marks and words that carry no unit.
constexpr std::array<std::string_view, 5> NADPRITISAK{"g", "gauge", "nadpritisak", "nadpr",
                                                      "pretlak"};
constexpr std::array<std::string_view, 7> APSOLUTNI{
    "a", "abs", "aps", "absolute", "apsolutni", "apsolutno", "apsolutna"};
// Words that leave a unit's meaning alone. As in the other lists, an entry must be written the way
// kljuc_upute leaves a piece, lower case and without diacritics: "najveći" arrives as "najveci",
// and an entry with ć would not match.
constexpr std::array<std::string_view, 27> RIJECI{
    "max",       "maks",       "maximum",    "maksimum",  "maksimalni", "maksimalna", "maksimalno",
    "najveci",   "najveca",    "approx",     "aprox",     "pribl",      "priblizno",  "cca",
    "ca",        "oko",        "~",          "design",    "proj",       "projektni",  "projektna",
    "projektno", "dozvoljeni", "dozvoljena", "allowable", "racunski",   "racunska"};
// Unlike the words above, these refuse the whole hint, because the value beside them is not a
// maximum allowable one.
constexpr std::array<std::string_view, 20> ZABRANJENE{
    "min",     "minimum",   "minimalni", "minimalna", "najmanji", "najmanja", "test",
    "ispitni", "ispitna",   "ispitno",   "probni",    "probna",   "radni",    "radna",
    "radno",   "operating", "oper",      "op",        "working",  "hydrotest"};
// Kept apart from the unknown pieces so that the refusal can explain that a normal cubic metre is
// an amount of gas.
constexpr std::array<std::string_view, 6> NORMNE{"nm3", "sm3", "scm", "ncm", "nl", "nm3/h"};

template <std::size_t N>
bool medju(const std::array<std::string_view, N>& niz, std::string_view k) {
    return std::find(niz.begin(), niz.end(), k) != niz.end();
}

// A piece as spellings are compared: sazeto, then without blanks, brackets,
// '-', '_', '^', '°' and a closing '.', with ³ and ² as digits.
std::string kljuc_upute(std::string_view dio) {
    // Case and diacritics are settled by sazeto, so the loop deals with symbols only. "N/mm²" ends
    // as "n/mm2", "[°C]" as "c" and "bar(g)" as "barg"; the closing points of "approx." go last,
    // but a lone "." stays.
    const std::string s = sazeto(dio);
    std::string k;
    for (std::size_t i = 0; i < s.size();) {
        const std::string_view ostatak = std::string_view(s).substr(i);
        // The steps of 2 and 3 are the UTF-8 lengths of the symbols and must match them, or the
        // rest of a symbol would be copied as stray bytes.
        if (ostatak.starts_with("\u00B3")) {
            k += '3';
            i += 2;
        } else if (ostatak.starts_with("\u00B2")) {
            k += '2';
            i += 2;
        } else if (ostatak.starts_with("\u00B0") || ostatak.starts_with("\u00BA")) {
            i += 2;
        } else if (ostatak.starts_with("\u2103")) {
            k += 'c';
            i += 3;
        } else if (ostatak.starts_with("\u2109")) {
            k += 'f';
            i += 3;
        } else {
            const char c = s[i++];
            if (std::string_view(" ()[]-_^").find(c) == std::string_view::npos) k += c;
        }
    }
    while (k.size() > 1 && k.back() == '.') k.pop_back();
    return k;
}

std::optional<Jedinica> iz_pravopisa(std::string_view k) {
    for (const Pravopis& p : PRAVOPIS)
        if (p.kljuc == k) return p.jedinica;
    return std::nullopt;
}

// "barg", "psia", "MPaA", "bar abs": a pressure unit with its mark.
std::optional<Jedinica> sa_oznakom(std::string_view k) {
    // Tried by procitaj_uputu after the plain spellings, so "kpa" and "mpa" are already found as
    // units and their final 'a' is not taken for a mark.
    const struct {
        std::string_view nastavak;
        bool apsolutni;
    } nastavci[] = {{"abs", true}, {"aps", true}, {"a", true}, {"gauge", false}, {"g", false}};
    for (const auto& n : nastavci) {
        // A piece that is nothing but the mark has no unit in front of it and is skipped.
        if (!k.ends_with(n.nastavak) || k.size() == n.nastavak.size()) continue;
        auto j = iz_pravopisa(k.substr(0, k.size() - n.nastavak.size()));
        // Only pressures take a mark: "la" leaves "l", a litre, and is passed over, while "mpaa"
        // leaves "mpa" and becomes absolute MPa.
        if (j && j->velicina() == Velicina::pritisak) {
            j->apsolutni = n.apsolutni;
            return j;
        }
    }
    return std::nullopt;
}

// The names are in the genitive, to follow "jedinica" in the messages.
std::string_view ime_velicine(Velicina v) {
    switch (v) {
    case Velicina::pritisak: return "pritiska";
    case Velicina::zapremina: return "zapremine";
    case Velicina::precnik: return "nazivnog prečnika";
    case Velicina::temperatura: return "temperature";
    }
    return "";
}

// The pieces are views into s, so its text must outlive them. Empty and blank pieces are dropped,
// and the end of the text closes the last piece like a separator.
std::vector<std::string_view> dijelovi(std::string_view s, std::string_view razdjelnici) {
    std::vector<std::string_view> d;
    std::size_t pocetak = 0;
    for (std::size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || razdjelnici.find(s[i]) != std::string_view::npos) {
            const std::string_view dio = detail::obrezi_celiju(s.substr(pocetak, i - pocetak));
            if (!dio.empty()) d.push_back(dio);
            pocetak = i + 1;
        }
    return d;
}

std::string navod(std::string_view s) { return citat(s, NAJDUZI_CITAT); }

// The pieces of one hint gathered into a field's unit.
class SkupUputa {
public:
    // Used in one order: dodaj for each piece until it returns false, then zavrsi once. Unit and
    // mark are gathered apart, so they may come in either order.
    explicit SkupUputa(Velicina v) : v_(v) {}

    // Reads one piece; false when the hint is refused (greska set).
    bool dodaj(std::string_view dio, const Uputa& u) {
        switch (u.vrsta) {
        // Relies on procitaj_uputu filling jedinica for both a unit and a mark; for a mark only
        // its apsolutni flag is read.
        case VrstaUpute::jedinica: return jedinica(dio, *u.jedinica);
        case VrstaUpute::oznaka:
            if (v_ != Velicina::pritisak)
                return odbij(navod(dio) + " označava vrstu pritiska, a ovo nije pritisak");
            return oznaka(dio, u.jedinica->apsolutni);
        // A filler word is accepted and remembered, which lets procitaj_jedinicu refuse it later
        // where only a unit will do.
        case VrstaUpute::rijec: rez_.rijeci.emplace_back(dio); return true;
        case VrstaUpute::zabranjena:
            return odbij(navod(dio) +
                         " — PS i TS su najveći dozvoljeni pritisak i najveća dozvoljena "
                         "temperatura (član 2. Direktive 2014/68/EU); ispitna, radna ili "
                         "najmanja vrijednost nije PS ni TS");
        case VrstaUpute::normna:
            return odbij(navod(dio) +
                         " je normni kubni metar (količina gasa pri normnim uslovima), a ne "
                         "zapremina opreme; navedite V u l ili m³");
        case VrstaUpute::nepoznata: break;
        }
        return odbij(navod(dio) + " nije poznata jedinica " + std::string(ime_velicine(v_)) +
                     " ni poznata riječ (jedinice: " + std::string(poznate_jedinice(v_)) + ")");
    }
    JedinicaPolja zavrsi() {
        if (!rez_.greska.empty()) return rez_;
        // A mark alone stands for bar: the hint "abs" gives absolute bar. This also guarantees
        // that the next line has a unit to write to.
        if (oznaka_ && !rez_.jedinica) rez_.jedinica = Jedinica{JedinicaPritiska::BAR};
        if (oznaka_) rez_.jedinica->apsolutni = *oznaka_;
        return rez_;
    }

private:
    // Returns false so that a caller can refuse and leave in one statement.
    bool odbij(std::string poruka) {
        rez_.greska = std::move(poruka);
        return false;
    }
    bool jedinica(std::string_view dio, Jedinica j) {
        if (j.velicina() != v_)
            return odbij(navod(dio) + " nije jedinica " + std::string(ime_velicine(v_)) + " (" +
                         std::string(poznate_jedinice(v_)) + ")");
        // An absolute unit passes its mark through the same check as a separate one, so "bara, g"
        // is refused as contradictory.
        if (j.apsolutni && !oznaka(dio, true)) return false;
        // The unit is compared and stored without its mark. "mbar, hPa" is one unit spelled twice
        // and passes, "bar, psi" is refused, and zavrsi puts the mark back.
        const Jedinica osnova{j.vrsta};
        if (rez_.jedinica && *rez_.jedinica != osnova)
            return odbij("dvije jedinice, " + prva_ + " i " + navod(dio));
        if (!rez_.jedinica) prva_ = navod(dio);
        rez_.jedinica = osnova;
        return true;
    }
    bool oznaka(std::string_view dio, bool apsolutni) {
        // Repeating the same mark is harmless; only gauge against absolute is refused.
        if (oznaka_ && *oznaka_ != apsolutni)
            return odbij("oznake nadpritiska i apsolutnog pritiska zajedno (" + navod(dio) + ")");
        oznaka_ = apsolutni;
        return true;
    }

    Velicina v_;
    JedinicaPolja rez_;
    // Empty until a mark is read, which keeps "no mark given" apart from "gauge".
    std::optional<bool> oznaka_;
    // The first unit as quoted, for the message about two units.
    std::string prva_;
};

}  // namespace

// The order matters: plain spellings and the word lists are tried whole, and only a piece that
// none of them knows is taken apart into unit and mark. An empty key gives the same answer as an
// unknown piece.
Uputa procitaj_uputu(std::string_view dio) {
    const std::string k = kljuc_upute(dio);
    if (k.empty()) return {};
    if (auto j = iz_pravopisa(k)) return {VrstaUpute::jedinica, j};
    // Bar is only a carrier for the flag here and does not mean that bar was written.
    if (medju(NADPRITISAK, k)) return {VrstaUpute::oznaka, Jedinica{JedinicaPritiska::BAR, false}};
    if (medju(APSOLUTNI, k)) return {VrstaUpute::oznaka, Jedinica{JedinicaPritiska::BAR, true}};
    if (medju(RIJECI, k)) return {VrstaUpute::rijec, std::nullopt};
    if (medju(ZABRANJENE, k)) return {VrstaUpute::zabranjena, std::nullopt};
    if (medju(NORMNE, k)) return {VrstaUpute::normna, std::nullopt};
    if (auto j = sa_oznakom(k)) return {VrstaUpute::jedinica, j};
    return {};
}

JedinicaPolja procitaj_upute(Velicina v, const std::vector<std::string>& upute) {
    // One collector serves all hints of a field, so a contradiction between two hints is found
    // like one inside a single hint. No hints at all give neither a unit nor an error.
    SkupUputa skup(v);
    for (const std::string& uputa : upute)
        for (const std::string_view dio : dijelovi(uputa, ",;")) {
            // The piece is read whole before it is split at blanks, because some units contain
            // one: "US gal" becomes "usgal", while neither "us" nor "gal" is known alone.
            const Uputa u = procitaj_uputu(dio);
            if (u.vrsta != VrstaUpute::nepoznata) {
                if (!skup.dodaj(dio, u)) return skup.zavrsi();
                continue;
            }
            // "approx. m3", "bar abs": words apart, each known, or the whole refused.
            const auto rijeci = dijelovi(dio, " \t");
            // All words are checked before any is added, so an unknown word refuses the piece as a
            // whole, quoted in full. A single word is not retried, as it has just been read.
            const bool sve_poznate =
                rijeci.size() > 1 &&
                std::all_of(rijeci.begin(), rijeci.end(), [](std::string_view r) {
                    return procitaj_uputu(r).vrsta != VrstaUpute::nepoznata;
                });
            if (!sve_poznate) {
                // The false returned can be ignored: the refusal is stored in the collector and
                // zavrsi hands it back.
                skup.dodaj(dio, u);
                return skup.zavrsi();
            }
            for (const std::string_view r : rijeci)
                if (!skup.dodaj(r, procitaj_uputu(r))) return skup.zavrsi();
        }
    return skup.zavrsi();
}

ProcitanaJedinica procitaj_jedinicu(Velicina v, std::string_view tekst) {
    const std::string_view t = detail::obrezi_celiju(tekst);
    // Blank text is neither a unit nor an error, which leaves the choice of a default to the
    // caller.
    if (t.empty()) return {};
    // A single unknown word gets this short message with the accepted units; longer texts go on to
    // procitaj_upute, whose refusals name the piece at fault.
    if (procitaj_uputu(t).vrsta == VrstaUpute::nepoznata && !jedinica_bilo_koja(t) &&
        dijelovi(t, " \t,;").size() < 2)
        return {std::nullopt, "nepoznata vrijednost " + navod(t) +
                                  " (dozvoljeno: " + std::string(poznate_jedinice(v)) + ")"};
    JedinicaPolja j = procitaj_upute(v, {std::string(t)});
    // Filler words are fine in a hint but not where a unit is chosen: "max bar" reads as a word
    // and a unit and is refused because of "max".
    if (j.greska.empty() && !j.rijeci.empty())
        j.greska = navod(j.rijeci.front()) + " nije jedinica " + std::string(ime_velicine(v));
    if (j.greska.empty() && !j.jedinica)
        j.greska = navod(t) + " nije jedinica " + std::string(ime_velicine(v));
    if (!j.greska.empty()) return {std::nullopt, std::move(j.greska)};
    return {j.jedinica, {}};
}

// Reads a unit of whatever quantity, so the caller must check velicina() if it needs a particular
// one.
std::optional<Jedinica> jedinica_bilo_koja(std::string_view tekst) {
    const Uputa u = procitaj_uputu(tekst);
    if (u.vrsta == VrstaUpute::jedinica) return u.jedinica;
    // "bar a", "bar abs": a pressure and its mark in two words.
    const auto rijeci = dijelovi(tekst, " \t");
    // Needed for marks that sa_oznakom does not split off: "bar absolute" is unknown as one piece
    // but reads as a unit and a mark. A first word that is already absolute is not accepted with a
    // second mark.
    if (rijeci.size() == 2) {
        const Uputa prva = procitaj_uputu(rijeci[0]);
        const Uputa druga = procitaj_uputu(rijeci[1]);
        if (prva.vrsta == VrstaUpute::jedinica && druga.vrsta == VrstaUpute::oznaka &&
            prva.jedinica->velicina() == Velicina::pritisak && !prva.jedinica->apsolutni) {
            Jedinica j = *prva.jedinica;
            j.apsolutni = druga.jedinica->apsolutni;
            return j;
        }
    }
    return std::nullopt;
}

std::string tekst_jedinice(const Jedinica& j) {
    // The branches are chosen at compile time by the type held, the last one taking temperature.
    // Only pressure shows the absolute mark; gauge is left unmarked.
    return std::visit(
        [&](auto e) -> std::string {
            using E = decltype(e);
            if constexpr (std::is_same_v<E, JedinicaPritiska>)
                return std::string(oznaka_jedinice(e)) + (j.apsolutni ? " (aps.)" : "");
            else if constexpr (std::is_same_v<E, JedinicaZapremine>)
                return std::string(oznaka_jedinice(e));
            else if constexpr (std::is_same_v<E, JedinicaPrecnika>)
                return e == JedinicaPrecnika::NPS ? "NPS" : "DN";
            else
                return std::string(oznaka_jedinice(e));
        },
        j.vrsta);
}

// Written by hand for the messages and not drawn from PRAVOPIS, so a unit added there has to be
// added here too.
std::string_view poznate_jedinice(Velicina v) {
    switch (v) {
    case Velicina::pritisak:
        return "bar, mbar, kPa, MPa, N/mm², psi, kg/cm², uz oznaku nadpritiska g ili "
               "apsolutnog pritiska a";
    case Velicina::zapremina: return "l, dm³, m³, US gal, imp. gal, ft³";
    case Velicina::precnik: return "DN ili mm, NPS ili inch";
    case Velicina::temperatura: return "°C, °F, K";
    }
    return "";
}

double u_litre(double vrijednost, JedinicaZapremine j) {
    // Cubic metres move the decimal point, as decimal pressures do, so 0,07 m³ is exactly 70 l;
    // the other volumes use the table's factor.
    if (j == JedinicaZapremine::M3) return pomakni_decimale(vrijednost, 3);
    return vrijednost * opis_u(JEDINICE_ZAPREMINE, j).litara;
}

std::string_view oznaka_jedinice(JedinicaZapremine j) {
    return opis_u(JEDINICE_ZAPREMINE, j).oznaka;
}

// A unit that is not a pressure leaves the number as it is, taken as bar.
double u_bar_nadpritiska(double vrijednost, const Jedinica& j) {
    const auto* p = std::get_if<JedinicaPritiska>(&j.vrsta);
    const double bar = p ? u_bar(vrijednost, *p) : vrijednost;
    // Subtracted after the conversion because the atmosphere is given in bar: 1100 kPa absolute is
    // first 11 bar, then less one atmosphere. An absolute pressure below the atmosphere comes out
    // negative.
    return j.apsolutni ? bar - ATMOSFERA_BAR : bar;
}

}  // namespace ped
