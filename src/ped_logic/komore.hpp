// Vessels of several chambers, Article 13(2): a shell-and-tube heat
// exchanger, a jacketed reactor, a double-wall tank. Each chamber is read and
// classified as a vessel of its own; the vessel takes the highest category.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"

namespace ped {

// One chamber: its name and its inputs as typed (fluid, state, group, PS, V,
// TS, their units, special cases). Its kind, name and label are the vessel's.
struct Komora {
    std::string naziv;
    Stavka stavka;

    bool operator==(const Komora&) const = default;
};

// A vessel and its chambers. vrsta_opreme, naziv_opreme and oznaka_projekta
// are typed as an item's; only a vessel ("posuda") has chambers.
struct PosudaSKomorama {
    std::string vrsta_opreme;
    std::string naziv_opreme;
    std::string oznaka_projekta;
    // Chambers divided only by a flexible membrane or bladder (gas-loaded
    // accumulators): one space of the highest PS and the total volume.
    bool membrana = false;
    std::vector<Komora> komore;

    bool operator==(const PosudaSKomorama&) const = default;
};

// A chamber as read and classified: its checked input, and its result when
// the input is valid.
struct RazvrstanaKomora {
    std::string naziv;
    ProvjerenaStavka provjera;
    std::optional<Rezultat> rezultat;
};

// The vessel's classification. A chamber that fails fails the vessel: then
// `rezultat` is absent and each message names its chamber ("Komora „Cijevi”
// — PS — …"). Otherwise `rezultat` is the vessel's: the deciding chamber's
// category, table and modules, the reasoning led by a line per chamber and
// the Article 13(2) line; `ulaz` is the deciding chamber's input (for a
// membrane, the input the vessel was classified with).
struct RezultatPosude {
    std::vector<RazvrstanaKomora> komore;
    std::vector<std::string> greske;
    std::vector<std::string> napomene;  // the chambers' notes, each naming its chamber
    std::optional<Rezultat> rezultat;
    std::optional<UlazniPodaci> ulaz;
    std::optional<std::size_t> odlucujuca;  // the deciding chamber's place
    std::string clanak;  // the Article 13(2) line of the reasoning, with the deciding chamber

    // The deciding chamber's name; empty while the vessel has no result.
    std::string_view naziv_odlucujuce() const {
        return odlucujuca ? std::string_view(komore[*odlucujuca].naziv) : std::string_view();
    }
};

// Headers of a list's chamber column, compared as field headers are (case,
// diacritics, '_' and blanks aside; a hint in brackets does not count).
inline constexpr std::array<std::string_view, 7> NASLOVI_KOMORE{
    "komora", "Komora", "Chamber", "Strana", "Side", "Prostor", "Naziv komore"};
bool je_kolona_komore(std::string_view naziv);

// Article 13(2) speaks of vessels: the message refusing chambers to a kind
// typed otherwise (an unknown kind too), or nothing for a vessel or an empty
// text (the default kind, a vessel).
std::optional<std::string> greska_vrste_posude(std::string_view vrsta_opreme);

// How messages and reasoning lines name a chamber: "Komora „Plašt”".
std::string oznaka_komore(std::string_view naziv);

// A chamber's name as it counts: trimmed, "Komora N" (N from 1) when empty.
std::string naziv_komore(std::string_view naziv, std::size_t redni_broj);

// Whether result `a` needs a stricter treatment than `b`: a higher category,
// and at the same category a result within the directive's scope over one
// outside it (PS <= 0,5 bar), which is no category at all.
bool strozi(const Rezultat& a, const Rezultat& b);

// Chambers read already (a list's rows), each with its checked input or its
// messages: the vessel of kind `vrsta_opreme` (as typed) decided from them.
// A chamber's messages and notes become the vessel's, naming it.
RezultatPosude razvrstaj_komore(std::string_view vrsta_opreme, std::vector<RazvrstanaKomora> komore,
                                bool membrana = false);

// Reads every chamber through provjeri_stavku and classifies it as a vessel
// is classified; the vessel takes the highest category, a tie naming the
// first chamber. A kind other than a vessel, a vessel without chambers and
// two chambers of the same name fail the vessel.
RezultatPosude razvrstaj_posudu(const PosudaSKomorama& p);

}  // namespace ped
