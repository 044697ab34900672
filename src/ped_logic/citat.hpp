// The one way a text the user or a file gave is shown: in a message (control
// characters escaped, so that nothing raw reaches a terminal or a dialog) or
// written into a document (control characters replaced, so that SVG, PDF
// metadata and workbooks stay well-formed).
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace ped {

// Characters of a cell's or field's value that a row's message quotes, and
// that a failing row's output echoes of any value.
inline constexpr std::size_t NAJDUZI_CITAT = 40;
inline constexpr std::size_t NAJDUZI_ODJEK = 200;
inline constexpr std::size_t CIJELI_CITAT = std::numeric_limits<std::size_t>::max();

// The text with every control character (C0, DEL, C1) and every byte that is
// not UTF-8 written as \xHH or \u00HH; everything else as it is.
std::string bez_kontrolnih(std::string_view s);

// The text between double quotes, escaped as bez_kontrolnih, cut after
// najvise_znakova characters (on a character boundary) with "…" in place of
// the rest: "\"10 bar\"", "\"a\\x1b[31m\"".
std::string citat(std::string_view s, std::size_t najvise_znakova = CIJELI_CITAT);

// The text for a document: valid UTF-8, every control character but tab and
// line feed (and every byte that is not UTF-8) replaced by U+FFFD.
std::string za_dokument(std::string_view s);

// The first najvise_znakova characters of s, "…" added when it was longer.
std::string skraceno(std::string_view s, std::size_t najvise_znakova = NAJDUZI_ODJEK);

}  // namespace ped
