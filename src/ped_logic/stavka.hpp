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

#include "ped_logic/izbori.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/unos.hpp"

namespace ped {

// Choices and numbers as their source gave them (a form, a list's cells, a
// project file); an empty choice was not given and takes its default, said
// in a note. Units of PS and TS: empty is bar and °C.
struct Stavka {
    std::string vrsta_opreme;
    std::string faza_fluida;
    std::string grupa_fluida;
    std::string ps, v, dn, ts;  // as typed; empty when not given
    // PS, V, DN, TS given as values (a workbook's numeric cells), read at
    // full precision rather than as the form's typed digits.
    std::array<bool, 4> po_vrijednosti{};
    std::string osnov_pribora;
    std::optional<Kategorija> sig_pribor_kat_opreme;
    bool nestabilni_gas = false;
    // "ne" typed in its own cell (a list's): said where the fluid's hazard
    // statements make it an unstable gas all the same.
    bool nestabilni_gas_ne = false;
    bool prenosni_aparat = false;
    bool ekspres_lonac = false;
    bool topla_voda = false;
    std::string naziv_opreme;
    std::string oznaka_projekta;
    std::string ps_jedinica, ts_jedinica;
    // Units of V and DN as the grammar of units reads them (a header's hint,
    // a unit column or row, a number format): empty is litres and DN. They
    // have no column: a list's row keeps V and DN converted.
    std::string v_jedinica, dn_jedinica;
    // What the engineer knows about the fluid (izvod_fluida.hpp): a name,
    // hazard statements, a flash point; empty when not given. The flash
    // point's unit as TS's (empty: °C).
    std::string fluid, h_oznake, tacka_paljenja;
    std::string tacka_paljenja_jedinica;
    // Values the source held that could not be read into the fields above
    // (a flag that is no flag, a category that is none): the item fails with
    // them rather than take a default.
    std::vector<std::string> neprocitano;

    bool operator==(const Stavka&) const = default;
};

// The fields of an item, in the order of lists and project files: those of
// UlazniPodaci, then the units of PS and TS, then the fluid's data.
inline constexpr std::size_t BROJ_POLJA = 21;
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
                                                                       "oznaka_projekta",
                                                                       "ps_jedinica",
                                                                       "ts_jedinica",
                                                                       "fluid",
                                                                       "h_oznake",
                                                                       "tacka_paljenja",
                                                                       "tacka_paljenja_jedinica"};
// Places of the fields in POLJA_STAVKE.
enum class PoljeStavke : std::size_t {
    vrsta_opreme,
    faza_fluida,
    grupa_fluida,
    ps,
    v,
    dn,
    ts,
    osnov_pribora,
    sig_pribor_kat_opreme,
    nestabilni_gas,
    prenosni_aparat,
    ekspres_lonac,
    topla_voda,
    naziv_opreme,
    oznaka_projekta,
    ps_jedinica,
    ts_jedinica,
    fluid,
    h_oznake,
    tacka_paljenja,
    tacka_paljenja_jedinica
};
constexpr std::size_t indeks(PoljeStavke p) { return static_cast<std::size_t>(p); }

// The place of a number field in Stavka::po_vrijednosti.
constexpr std::size_t indeks(Polje p) { return static_cast<std::size_t>(p); }

// The item's field of a form's number field.
constexpr PoljeStavke polje_stavke(Polje p) {
    switch (p) {
    case Polje::PS: return PoljeStavke::ps;
    case Polje::V: return PoljeStavke::v;
    case Polje::DN: return PoljeStavke::dn;
    case Polje::TS: return PoljeStavke::ts;
    }
    return PoljeStavke::ps;
}

// The item's text of a form's number field: s.*tekst_broja(p).
constexpr std::string Stavka::*tekst_broja(Polje p) {
    switch (p) {
    case Polje::PS: return &Stavka::ps;
    case Polje::V: return &Stavka::v;
    case Polje::DN: return &Stavka::dn;
    case Polje::TS: return &Stavka::ts;
    }
    return &Stavka::ps;
}

// Basis of a pressure accessory, Article 2(5): by volume, by nominal size, by both.
inline constexpr std::array<std::string_view, 3> OSNOVI_PRIBORA{"V", "DN", "OBA"};

// How a list writes a flag; the reader also takes the other spellings of
// IZRAZI_ZASTAVICE.
inline constexpr std::string_view DA = "da";
inline constexpr std::string_view NE = "ne";

// An item with the choices (as keys), flags, name and label of an input
// record; its numbers and units are left empty for the caller, who knows
// how they were typed.
Stavka stavka_bez_brojeva(const UlazniPodaci& u);

// The item's fields as a list's cells, in the order of POLJA_STAVKE: a flag
// as "da" or "ne", an absent protected category as the empty text.
std::array<std::string, BROJ_POLJA> celije(const Stavka& s);

// The values a choice field takes, as keys, for a list's drop-down; empty
// for a number or a free text.
std::span<const std::string_view> izbor_polja(std::size_t polje);

// ---------------------------------------------------------------------------
// The one reader: an item's texts into a checked input record.
// ---------------------------------------------------------------------------

// An item read as the window reads its form and checked as its calculate
// command checks it: an input record ready for klasifikuj, or the messages.
// Choices are read by their vocabulary (izbori.hpp); a choice not given
// takes its default with a note, where it plays a part. Numbers are read like
// the form's fields (an empty TS is 20 °C); PS and TS typed in another unit
// are converted at full precision, and the conversion is a reasoning line.
// The protected category counts for a safety accessory only and each special
// case only where the form enables its box; what does not apply is a note.
struct ProvjerenaStavka {
    std::optional<UlazniPodaci> ulaz;
    std::vector<std::string> greske;
    std::vector<PoljeStavke> polja_gresaka;  // the field of each message
    std::vector<std::string> napomene;
    std::vector<std::string> redovi_jedinica;  // "PS = 150 psi = 10,342 bar"
    // The fluid's derivation and what became of the typed state and group
    // (izvod_fluida.hpp); they lead the reasoning.
    std::vector<std::string> redovi_fluida;
    bool podrazumijevano = false;  // a choice that plays a part took its default
    // Numbers converted from a unit the item's columns cannot keep (V not in
    // litres, DN as NPS, an absolute PS): the cell as the item keeps it
    // instead (V in litres, the DN, PS as gauge in its unit), by field; the
    // list writes these back so that the row reads back the same.
    std::vector<std::pair<PoljeStavke, std::string>> preracunato;
};
ProvjerenaStavka provjeri_stavku(const Stavka& s);

// A record classified, the fluid's derivation and then the conversions of
// its units leading the reasoning.
Rezultat razvrstaj(const UlazniPodaci& u, std::span<const std::string> redovi_fluida,
                   std::span<const std::string> redovi_jedinica);
// The item's record so. Only for an item with a record.
Rezultat razvrstaj(const ProvjerenaStavka& p);

// ---------------------------------------------------------------------------
// Headers of a list: a field's key or the window's caption.
// ---------------------------------------------------------------------------

// What a header cell names. Text in brackets or parentheses is a hint
// ("PS [bar]", "V (l)", "Grupa fluida (1/2)"). Case, diacritics, '_' and
// blanks are ignored. A number's column (PS, V, DN, TS, the flash point) has
// every hint read by the grammar of units (jedinice.hpp), and so have words
// beside its name ("TS max", "max. TS", "PS design", "PS barg"): a unit
// applies to the column's cells, a word that carries none is a note, anything
// else refuses the header; a value that is no maximum allowable one ("TS
// min", "PS test", "PS radni") is refused. Other columns' hints do not count.
// A cell that names no field has neither polje nor greska; one that names a
// result ("Kategorija", "Moduli") is rezultat, never an input; one that names
// two fields has greska.
struct KolonaZaglavlja {
    std::optional<PoljeStavke> polje;
    std::string jedinica;  // the hint's unit as tekst_jedinice writes it; empty when none
    std::vector<std::string> napomene;  // words read that carry no unit
    bool rezultat = false;              // a result column of the list's own
    std::string greska;
};

// The quantity of a number's column, or nothing for any other.
std::optional<Velicina> velicina_polja(PoljeStavke p);
KolonaZaglavlja procitaj_kolonu(std::string_view naziv);

// The window's captions of each field, beside its key.
std::span<const std::string_view> naslovi_polja(PoljeStavke p);

// A number as a person would type it: plain decimal notation with a decimal
// point and no exponent, rounded to the 15 significant digits spreadsheets
// show ("100000", "0.3", "0.00001"). The argument must be finite.
std::string broj_kao_tekst(double x);

// A number converted from another unit as an item keeps it: rounded to the
// decimals a form's field takes (DECIMALE_POLJA), as broj_kao_tekst writes
// it, so that the item reads back as a number.
std::string broj_za_polje(double x);

}  // namespace ped
