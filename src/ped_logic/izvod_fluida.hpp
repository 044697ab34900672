// The fluid decides: the state and group of an item derived from what the
// engineer knows about its fluid (name, hazard statements, flash point), and
// combined with a state and group typed by hand, the stricter winning.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/fluidi.hpp"
#include "ped_logic/ped_logic.hpp"

namespace ped {

// What the engineer knows about the fluid, as typed; empty texts and an
// absent flash point are not given.
struct PodaciFluida {
    std::string fluid;                     // name, synonym or CAS number
    std::string h_oznake;                  // "H225, H319" or "H225 H319"
    std::optional<double> tacka_paljenja;  // °C

    bool prazno() const { return fluid.empty() && h_oznake.empty() && !tacka_paljenja; }
};

// Captions of the three fields, for forms, list headers and messages.
inline constexpr std::string_view NASLOV_FLUIDA = "Fluid";
inline constexpr std::string_view NASLOV_H_OZNAKA = "H oznake";
inline constexpr std::string_view NASLOV_TACKE_PALJENJA = "Tačka paljenja [°C]";

// The field an error of the derivation belongs to.
enum class PoljeFluida { fluid, h_oznake, tacka_paljenja, ts };

struct IzvodFluida {
    const Fluid* fluid = nullptr;          // the table's entry of the name
    std::vector<std::string> h_oznake;     // the fluid's and the typed ones
    std::optional<double> tacka_paljenja;  // the lower of the typed and the fluid's
    // State: only from a known fluid within its correlation's range.
    std::optional<std::string_view> faza;
    std::optional<double> pritisak_pare;  // bar absolute at TS
    // Whether obrazlozenje[1] is the state's line (a known fluid at a TS).
    bool red_faze = false;
    // Group: whenever anything is known about the fluid.
    std::optional<int> grupa;
    // H230 or H231 (chemically unstable gases): the unstable-gas case of the
    // Annex II notes to tables 1 and 6 applies as if ticked.
    std::optional<std::string> nestabilni_gas;
    std::vector<std::string> obrazlozenje;   // the fluid, the state, one line per class
    std::vector<std::string> greske;         // an unknown name, pieces that are no H statement
    std::vector<PoljeFluida> polja_gresaka;  // the field of each error
    // Warnings of a row that do not stop it: a combination Annex III does
    // not list, a desensitised explosive.
    std::vector<std::string> napomene;
};

// The derivation at TS (°C; absent: not given). Nothing is derived from
// empty data; a name the table does not know and an unreadable hazard
// statement are errors, never ignored. Nothing is derived at an assumed
// temperature: where the state (a fluid's vapour pressure) or the group (a
// flash point, H226) needs TS and none is given, that is an error of TS and
// the state or group is not derived.
IzvodFluida izvedi_fluid(const PodaciFluida& p, std::optional<double> ts);

// The state and group an item is classified with: the derived ones, or the
// typed ones, or where both exist the stricter (gas over liquid, group 1
// over group 2), with a note whenever the two differ. Absent where neither
// exists. Nothing derived ever lowers what was typed.
struct OdlukaFluida {
    std::optional<std::string> faza;
    std::optional<int> grupa;
    std::vector<std::string> obrazlozenje;  // the derivation's lines, then the notes
};
OdlukaFluida odluci_fluid(const IzvodFluida& izvod, std::optional<std::string_view> unesena_faza,
                          std::optional<int> unesena_grupa);

// Several fluids in one chamber (Article 13(2), second sentence): names
// separated by '+' ("voda + propan"), blanks around each dropped. One name
// gives one; empty pieces are dropped.
std::vector<std::string> imena_fluida(std::string_view fluid);

// Each fluid of a chamber derived with the hazard statements and flash
// point typed (they are the contents', so they count for each), and decided
// beside the typed state and group; the one requiring the highest category,
// as `kategorija` gives it for a fluid's decision, decides (the first among
// equals). Reusable wherever several fluids meet: per fluid, then a max.
struct FluidUKomori {
    std::string ime;
    IzvodFluida izvod;
    OdlukaFluida odluka;
};
struct OdlukaViseFluida {
    std::vector<FluidUKomori> fluidi;
    std::size_t odlucujuci = 0;
    // A line per fluid with its state, group and category, the line naming
    // the deciding one (Article 13(2)), then the deciding one's derivation.
    std::vector<std::string> obrazlozenje;
};
OdlukaViseFluida odluci_vise_fluida(
    const PodaciFluida& p, std::optional<double> ts, std::optional<std::string_view> unesena_faza,
    std::optional<int> unesena_grupa,
    const std::function<Kategorija(const FluidUKomori&)>& kategorija);

// The derivation as a form shows it under its fields, one line each: the
// derived state with its reason, the derived group with its reasons, then
// the errors. None for empty data.
std::vector<std::string> redovi_za_formu(const IzvodFluida& iz);

// The fluid data an input record carries, and their derivation at its TS.
PodaciFluida podaci_fluida(const UlazniPodaci& u);
IzvodFluida izvod_ulaza(const UlazniPodaci& u);

// The fluid's rows of a document's input table, in this order and each only
// where known: "Fluid" ("propan (CAS 74-98-6)", or the name as typed), "H
// oznake", "Tačka paljenja", "Pritisak pare pri TS" (with the threshold and
// the articles). None for an input without fluid data.
struct RedPodatka {
    std::string naziv, vrijednost;
};
std::vector<RedPodatka> redovi_fluida(const UlazniPodaci& u);

}  // namespace ped
