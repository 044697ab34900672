// Common fluids of pressure equipment: CAS number, hazard statements, flash
// point and vapour-pressure correlation, looked up by name.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ped_logic/pritisak_pare.hpp"

namespace ped {

struct Fluid {
    std::string_view naziv;  // as the form writes it: "vazduh", "ugljen-dioksid"
    std::span<const std::string_view> sinonimi;
    std::string_view cas;
    std::span<const std::string_view> h_oznake;  // CLP hazard statements
    std::optional<double> tacka_paljenja;        // °C, closed cup
    Korelacija korelacija;
    std::string_view izvor;  // of the correlation, for the table's readers
    // A gas at 20 °C and 1013 mbar: a gas for the tables at every TS, as a
    // liquefied gas when below its critical temperature (Article 4(1)(a)(i)).
    bool gas_pri_20 = false;
    // CLP Annex VI index number of the harmonised classification the hazard
    // statements come from; empty where there is none (notified ones).
    std::string_view indeks_clp = {};
};

inline constexpr std::size_t BROJ_FLUIDA = 28;
extern const std::array<Fluid, BROJ_FLUIDA> FLUIDI;

// The critical temperature in °C (for a mixture, the highest temperature at
// which it has a liquid).
double kriticna_temperatura(const Fluid& f);
// The lowest temperature of the correlation's range, in °C.
double najniza_temperatura(const Fluid& f);

// The fluid of a name, synonym or CAS number, ignoring case, diacritics
// (č, ć, đ, š, ž), blanks, hyphens and blanks at both ends: "Dušik",
// "ugljen dioksid", "R-134a", "74-98-6"; nothing for any other text.
const Fluid* nadji_fluid(std::string_view ime);

// Article 4(1)(a)(i) and (c)(i): a liquid whose vapour pressure at TS is
// more than 0,5 bar above normal atmospheric pressure (1013 mbar) counts as
// a gas: 1,513 bar absolute.
inline constexpr double GRANICA_PRITISKA_PARE = 1.513;

// The state of a fluid at TS (°C): a gas at 20 °C stays a gas at every TS
// (a liquefied gas below its critical temperature; TS may be absent);
// another fluid is a gas above the critical temperature or with a vapour
// pressure above GRANICA_PRITISKA_PARE, else a liquid, and below the
// correlation's range or without TS it has no state and a message. The
// vapour pressure is given wherever TS lies within the range.
struct IzvedenaFaza {
    std::optional<std::string_view> faza;  // FAZA_GAS or FAZA_TECNOST
    std::optional<double> pritisak_pare;   // bar absolute
    std::string obrazlozenje;              // one line
};
IzvedenaFaza izvedi_fazu(const Fluid& f, std::optional<double> ts);

// A vapour pressure as the reasoning shows it, in bar: two decimals from
// 1 bar up ("15,55"), else up to four ("0,0293"), and more where needed to
// show on which side of GRANICA_PRITISKA_PARE it lies ("1,5135").
std::string fmt_pritiska_pare(double bar);

}  // namespace ped
