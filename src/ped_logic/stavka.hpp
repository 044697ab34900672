// One item of an equipment list or project as the user typed it: the numbers
// as texts, the choices as keys. A list's columns and a project item's keys
// are the input record's field names.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/ped_logic.hpp"

namespace ped {

struct Stavka {
    std::string vrsta_opreme{OPREMA_POSUDA};
    std::string faza_fluida{FAZA_GAS};
    int grupa_fluida = 2;
    std::string ps, v, dn, ts;  // as typed; empty when not given
    std::string osnov_pribora = "V";
    std::optional<Kategorija> sig_pribor_kat_opreme;
    bool nestabilni_gas = false;
    bool prenosni_aparat = false;
    bool ekspres_lonac = false;
    bool topla_voda = false;
    std::string naziv_opreme;
    std::string oznaka_projekta;

    bool operator==(const Stavka&) const = default;
};

// The fields of UlazniPodaci (and of Stavka), in the record's order.
inline constexpr std::size_t BROJ_POLJA = 15;
inline constexpr std::array<std::string_view, BROJ_POLJA> POLJA_STAVKE{"vrsta_opreme",
                                                                       "faza_fluida",
                                                                       "grupa_fluida",
                                                                       "ps",
                                                                       "v",
                                                                       "dn",
                                                                       "ts",
                                                                       "osnov_pribora",
                                                                       "sig_pribor_kat_opreme",
                                                                       "nestabilni_gas",
                                                                       "prenosni_aparat",
                                                                       "ekspres_lonac",
                                                                       "topla_voda",
                                                                       "naziv_opreme",
                                                                       "oznaka_projekta"};

// Basis of a pressure accessory, Article 2(5): by volume, by nominal size, by both.
inline constexpr std::array<std::string_view, 3> OSNOVI_PRIBORA{"V", "DN", "OBA"};

// How a list writes a flag; the list reader also takes 1/0 and true/false.
inline constexpr std::string_view DA = "da";
inline constexpr std::string_view NE = "ne";

// An item with the choices, flags, name and label of an input record; its
// numbers are left empty for the caller, who knows how they were typed.
Stavka stavka_bez_brojeva(const UlazniPodaci& u);

// The item's fields as a list's cells, in the order of POLJA_STAVKE: a flag
// as "da" or "ne", an absent protected category as the empty text.
std::array<std::string, BROJ_POLJA> celije(const Stavka& s);

// The values a choice field takes, as keys, for a list's drop-down; empty
// for a number or a free text.
std::span<const std::string_view> izbor_polja(std::size_t polje);

// An item read as the window reads its form and checked as its calculate
// command checks it: an input record ready for klasifikuj, or the messages.
// The numbers are read like the form's fields (an empty TS is 20 °C), the
// protected category counts for a safety accessory only and each special
// case only where the form enables its box; an empty choice takes its default.
struct ProvjerenaStavka {
    std::optional<UlazniPodaci> ulaz;
    std::vector<std::string> greske;
};
ProvjerenaStavka provjeri_stavku(const Stavka& s);

// A number as a person would type it: plain decimal notation with a decimal
// point and no exponent, rounded to the 15 significant digits spreadsheets
// show ("100000", "0.3", "0.00001"). The argument must be finite.
std::string broj_kao_tekst(double x);

// A number converted from another unit as an item keeps it: rounded to the
// decimals a form's field takes (DECIMALE_POLJA), as broj_kao_tekst writes
// it, so that the item reads back as a number.
std::string broj_za_polje(double x);

}  // namespace ped
