#include "ped_logic/jedinice.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "ped_logic/detail_tekst.hpp"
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
    if (!std::isfinite(x) || x == 0.0) return x;
    char buf[64];
    const auto [kraj, ec] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    if (ec != std::errc{}) return x * std::pow(10.0, stepen);
    const std::string_view tekst(buf, static_cast<std::size_t>(kraj - buf));
    const std::size_t e = tekst.find('e');
    int eksponent = 0;
    const char* pocetak_eksponenta = tekst.data() + e + 1;
    if (*pocetak_eksponenta == '+') ++pocetak_eksponenta;
    std::from_chars(pocetak_eksponenta, tekst.data() + tekst.size(), eksponent);
    const std::string novi =
        std::string(tekst.substr(0, e)) + "e" + std::to_string(eksponent + stepen);
    double rezultat = 0.0;
    const auto [p, greska] = std::from_chars(novi.data(), novi.data() + novi.size(), rezultat);
    (void)p;
    return greska == std::errc{} ? rezultat : x * std::pow(10.0, stepen);
}

// The decimal exponent of bar in one unit: bar = value · 10^stepen.
int stepen_bara(JedinicaPritiska j) {
    switch (j) {
    case JedinicaPritiska::MPA: return 1;
    case JedinicaPritiska::KPA: return -2;
    case JedinicaPritiska::BAR:
    case JedinicaPritiska::PSI: return 0;
    }
    return 0;
}

// A unit's row in its table; the first row (the default unit) for a value
// outside the enumeration.
template <typename Tabela, typename Jedinica>
const auto& opis_u(const Tabela& tabela, Jedinica j) {
    for (const auto& o : tabela)
        if (o.jedinica == j) return o;
    return tabela[0];
}

// The unit whose key or display text the text is, ignoring case and blanks
// at both ends.
template <typename Tabela>
auto jedinica_iz(const Tabela& tabela, std::string_view tekst)
    -> std::optional<typename Tabela::value_type::Jedinica> {
    const std::string_view t = obrezi(tekst);
    for (const auto& o : tabela)
        if (jednako_bez_velicine(t, o.kljuc) || jednako_bez_velicine(t, o.oznaka))
            return o.jedinica;
    return std::nullopt;
}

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

double u_bar(double vrijednost, JedinicaPritiska j) {
    if (j == JedinicaPritiska::PSI) return vrijednost * BARA_PO_PSI;
    return pomakni_decimale(vrijednost, stepen_bara(j));
}

double iz_bara(double bar, JedinicaPritiska j) {
    if (j == JedinicaPritiska::PSI) return bar / BARA_PO_PSI;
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
    if (j == JedinicaTemperature::F) return (vrijednost - 32.0) * 5.0 / 9.0;
    return vrijednost;
}

double iz_celzijusa(double celzijusa, JedinicaTemperature j) {
    if (j == JedinicaTemperature::F) return celzijusa * 9.0 / 5.0 + 32.0;
    return celzijusa;
}

OpsegTemperature opseg_ts(JedinicaTemperature j) {
    switch (j) {
    case JedinicaTemperature::F: return {TS_NAJMANJE_F, TS_NAJVISE_F};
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
    char buf[400];
    const auto [kraj, ec] = std::to_chars(buf, buf + sizeof buf, zaokruzi(x, decimale),
                                          std::chars_format::fixed, decimale);
    std::string s(buf, ec == std::errc{} ? kraj : buf);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") return "0";
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

namespace {

constexpr int NAJVISE_DECIMALA = 10;

int znak(double x) { return (x > 0) - (x < 0); }

// x cut to d decimals towards the threshold: the digits shown never round
// across it ("1,5135", not "1,514", for 1,51354 above 1,513).
double prema_granici(double x, double granica, int d) {
    const double faktor = std::pow(10.0, d);
    return (x > granica ? std::floor(x * faktor) : std::ceil(x * faktor)) / faktor;
}

}  // namespace

std::string fmt_prema_granici(double x, double granica, int decimale) {
    int d = decimale;
    while (d < NAJVISE_DECIMALA &&
           znak(prema_granici(x, granica, d) - granica) != znak(x - granica))
        ++d;
    return fmt_decimala(x, d);
}

ParBrojeva fmt_para(double a, double b, int decimale) {
    int d = decimale;
    while (d < NAJVISE_DECIMALA && znak(zaokruzi(a, d) - zaokruzi(b, d)) != znak(a - b)) ++d;
    return {fmt_decimala(a, d), fmt_decimala(b, d)};
}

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

std::optional<std::string> red_pritiska(double vrijednost, JedinicaPritiska j) {
    if (j == JedinicaPritiska::BAR) return std::nullopt;
    return "PS = " + tekst_pritiska(vrijednost, j);
}

std::optional<std::string> red_temperature(double vrijednost, JedinicaTemperature j) {
    if (j == JedinicaTemperature::C) return std::nullopt;
    return "TS = " + tekst_temperature(vrijednost, j);
}

std::string uz_polje(std::optional<double> vrijednost, JedinicaPritiska j) {
    if (!vrijednost || j == JedinicaPritiska::BAR) return {};
    return "= " + fmt_bar(u_bar(*vrijednost, j)) + " bar";
}

std::string uz_polje(std::optional<double> vrijednost, JedinicaTemperature j) {
    if (!vrijednost || j == JedinicaTemperature::C) return {};
    return "= " + fmt_celzijusa(u_celzijuse(*vrijednost, j)) + " °C";
}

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

OpsegUnosa opseg_unosa(JedinicaPritiska jp, JedinicaTemperature jt) {
    const OpsegTemperature t = opseg_ts(jt);
    return {granica_ps(jp), oznaka_jedinice(jp), t.najmanje, t.najvise, poruka_opsega_ts(jt)};
}

Provjera provjeri_ulaz(const TekstoviPolja& tekstovi, std::string_view vrsta_opreme,
                       std::string_view osnov_pribora, std::optional<int> tabela) {
    static const OpsegUnosa bar_c = opseg_unosa(JedinicaPritiska::BAR, JedinicaTemperature::C);
    return provjeri_ulaz(tekstovi, vrsta_opreme, osnov_pribora, tabela, bar_c);
}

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
    if (auto red = red_pritiska(ps, jp)) redovi.push_back(std::move(*red));
    if (ts)
        if (auto red = red_temperature(*ts, jt)) redovi.push_back(std::move(*red));
    return redovi;
}

}  // namespace ped
