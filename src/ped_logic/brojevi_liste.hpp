// Numbers of a list as spreadsheets export them: a decimal comma or point,
// thousands grouped by '.', ',', blanks or no-break spaces. A list's
// convention is decided for the whole file from its cells that show it
// ("1.200,75", "2,5", "1.200.000"); a cell such as "2,500" or "2.500" (one
// separator, three digits after it, a whole part that is not zero) shows none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ped_logic/stavka.hpp"

namespace ped {

enum class DecimalniZnak : std::uint8_t { zarez, tacka };

// The decimal sign of "," or "."; nothing for any other text.
std::optional<DecimalniZnak> decimalni_znak(std::string_view tekst);

// The decimal sign a cell shows, or nothing (no separator, ambiguous, not a
// number).
std::optional<DecimalniZnak> znak_iz_celije(std::string_view tekst);

// Whether the cell reads differently by the two conventions: one '.' or ','
// with exactly three digits after it and a whole part of one to three digits
// that is not zero.
bool dvosmislen_broj(std::string_view tekst);

// The cell in the form the field reader takes ("-1200.75", a point as the
// decimal sign, no grouping), read by the convention; nothing when the text
// does not fit it. Blanks at both ends are ignored; an empty text stays empty.
std::optional<std::string> kanonski_broj(std::string_view tekst, DecimalniZnak znak);

// Evidence of the cells of one file.
struct DokazZnaka {
    std::size_t zarez = 0, tacka = 0;

    void dodaj(std::string_view celija);
    // The file's convention: the only sign its cells show, else nothing.
    std::optional<DecimalniZnak> znak() const;
};

// How a list's numbers are read: the convention, by the user's option or by
// the file's evidence, and whether the user named it.
struct PravilaBrojeva {
    std::optional<DecimalniZnak> znak;
    bool zadan = false;
};

// The rules of a file: the named sign, else the one its cells show.
PravilaBrojeva pravila_brojeva(std::optional<DecimalniZnak> zadan, const DokazZnaka& dokaz);

// The numbers of a list's item read by the rules into the form the field
// reader takes ("1.200,75" → "1200.75"), then the item checked by
// provjeri_stavku. Values (po_vrijednosti) are taken as they are. Without a
// convention each cell is read by the sign it shows; an ambiguous one as the
// window reads it (a decimal sign), and when its other reading gives another
// result the item fails with a message naming both readings and both
// results. A cell that does not fit a named convention fails.
struct StavkaListe {
    Stavka stavka;  // with its numbers as read
    ProvjerenaStavka provjera;
    bool dvosmislena = false;  // failed on an ambiguous number
};
StavkaListe provjeri_stavku_liste(Stavka s, const PravilaBrojeva& pravila);

}  // namespace ped
