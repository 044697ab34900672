// Reading and checking what the user typed into the numeric fields, and which
// fields and special cases the form enables: shared by the window and the CLI.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/ped_logic.hpp"

namespace ped {

// Outcome of reading a numeric field: a number, nothing entered, or not a number.
struct Broj {
    enum Vrsta { BROJ, PRAZNO, NEISPRAVNO };
    Vrsta vrsta;
    double vrijednost = 0.0;

    bool je_broj() const { return vrsta == BROJ; }
    // The number, or `zamjena` when empty or not a number.
    double ili(double zamjena) const { return vrsta == BROJ ? vrijednost : zamjena; }
};

inline constexpr Broj::Vrsta PRAZNO = Broj::PRAZNO;
inline constexpr Broj::Vrsta NEISPRAVNO = Broj::NEISPRAVNO;

// Blanks at both ends are ignored, a comma counts as a decimal point. Accepts
// an optional minus, digits and at most one point, with at least one digit
// ("1." and ".5" read); anything else, exponents, "inf" and "nan" included, is
// NEISPRAVNO. The value is always finite.
Broj procitaj_broj(std::string_view tekst);

// The most digits before and after the decimal separator a numeric field takes.
inline constexpr int CIFRE_POLJA = 9;
inline constexpr int DECIMALE_POLJA = 4;

// Whether the field's validator lets the text be typed: up to CIFRE_POLJA digits,
// optionally a point or comma and up to four digits, a leading minus only
// where negatives are allowed. The empty text is allowed.
bool dozvoljen_oblik(std::string_view tekst, bool dozvoli_negativno);

// The number a field holds when its text, blanks at both ends aside, is one
// the validator lets through; any other text is NEISPRAVNO.
Broj procitaj_polje(std::string_view tekst, bool dozvoli_negativno);

// The validator's pattern, for the window's QRegularExpressionValidator.
std::string uzorak_validatora(bool dozvoli_negativno);

// The four numeric fields, in the order of every loop over them.
enum class Polje { PS, V, DN, TS };
inline constexpr std::array<Polje, 4> POLJA{Polje::PS, Polje::V, Polje::DN, Polje::TS};

struct Granica {
    Polje polje;
    double najvise;
    std::string_view jedinica;
};

// Upper bounds of PS, V and DN; TS is checked against its own range.
inline constexpr std::array<Granica, 3> GRANICE{{
    {Polje::PS, 100000, "bar"},
    {Polje::V, 10000000, "l"},
    {Polje::DN, 100000, ""},
}};
inline constexpr double TS_NAJMANJE = -273.15;
inline constexpr double TS_NAJVISE = 2000;

// "PS — najveći dozvoljeni pritisak": how messages name the field.
std::string_view naziv_u_poruci(Polje p);
// The hint when a field's validator drops a typed character: "PS — najveći
// dozvoljeni pritisak — znak „,” nije prihvaćen (do 9 cifara, jedan decimalni
// zarez i do 4 decimale, bez razdvajanja hiljada)."
std::string poruka_odbijenog_znaka(Polje p, std::string_view znak);
// "PS — najveći dozvoljeni pritisak — vrijednost 200000 je izvan realnog
// opsega (najviše 100000 bar)."
std::string poruka_izvan_opsega(Polje p, double vrijednost, double najvise,
                                std::string_view jedinica);

// The bounds PS and TS are checked against, in the units they were typed in
// (opseg_unosa in jedinice.hpp).
struct OpsegUnosa {
    double ps_najvise;
    std::string_view ps_jedinica;
    double ts_najmanje, ts_najvise;
    std::string poruka_ts;  // when TS lies outside its range
};

struct TekstoviPolja {
    std::string_view ps, v, dn, ts;
    // By Polje: a value, not typed digits (a workbook's numeric cell), read
    // at full precision; only its bounds are checked.
    std::array<bool, 4> po_vrijednosti{};
};

struct Provjera {
    std::vector<std::string> poruke;   // in the order TS, PS, V, DN
    std::vector<Polje> polja;          // the field of each message
    std::array<bool, 4> neispravno{};  // indexed by Polje

    bool u_redu() const { return poruke.empty(); }
    // The first marked field in the order PS, V, DN, TS: where the focus goes.
    std::optional<Polje> prvo_neispravno() const;
};

// A field's text as a number: typed digits by procitaj_polje, a value at
// full precision by procitaj_broj.
Broj procitaj_polje(std::string_view tekst, bool dozvoli_negativno, bool po_vrijednosti);

// Checks one required field of PS, V or DN as the window does: a number the
// field accepts, greater than zero and within its bound. The message, or
// nothing when the text is a valid value.
std::optional<std::string> provjeri_polje(Polje p, std::string_view tekst);

// Checks the fields that matter for the kind, the basis and the current table
// and returns every problem, PS and TS bounded as `opseg` says (opseg_unosa
// in jedinice.hpp; there too the overload for PS in bar and TS in °C).
Provjera provjeri_ulaz(const TekstoviPolja& tekstovi, std::string_view vrsta_opreme,
                       std::string_view osnov_pribora, std::optional<int> tekuca_tabela,
                       const OpsegUnosa& opseg);

// The equipment name and the project label hold at most this many
// characters (Unicode code points, not bytes): a longer text is refused with
// a message, never cut.
inline constexpr std::size_t NAJVISE_ZNAKOVA_NAZIVA = 200;
// How messages name the two texts.
inline constexpr std::string_view NAZIV_OPREME_U_PORUCI = "Naziv opreme";
inline constexpr std::string_view OZNAKA_PROJEKTA_U_PORUCI = "Oznaka projekta";

// Characters of a UTF-8 text: the bytes that are not continuation bytes.
std::size_t broj_znakova(std::string_view utf8);

// "Naziv opreme — tekst ima 250 znakova, a dozvoljeno je najviše 200." for a
// text over NAJVISE_ZNAKOVA_NAZIVA, named as `naziv`; nothing when it fits.
std::optional<std::string> provjeri_duzinu_naziva(std::string_view naziv, std::string_view tekst);

// The table the form's choices select, without calculating: basis "OBA" reads as "V".
std::optional<int> tekuca_tabela(std::string_view vrsta_opreme, std::string_view faza, int grupa,
                                 std::string_view osnov_pribora);

// Which numeric fields and special-case boxes the form enables.
struct StanjeForme {
    bool ps = false, v = false, dn = false, ts = false;
    bool fluid = false;  // fluid state and group
    bool nestabilni_gas = false, prenosni_aparat = false, ekspres_lonac = false, topla_voda = false;
};

// From the record's kind, state, group and basis.
StanjeForme stanje_forme(const UlazniPodaci& u);

}  // namespace ped
