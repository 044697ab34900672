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

// How a list's numbers are read: the convention (by option or by the file's
// evidence), whether it was named by the user, and whether the cells are a
// workbook's numeric cells, taken at their value whatever their decimals.
struct PravilaBrojeva {
    std::optional<DecimalniZnak> znak;
    bool zadan = false;
    bool sve_decimale = false;
};

}  // namespace ped
