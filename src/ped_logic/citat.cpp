/*
 * Turns text of unknown content into a form fit for messages or documents. prodji walks the text
 * character by character, with duzina_utf8 deciding where each one ends, and hands it to one of
 * two callbacks: pisi for ordinary characters, kontrolni for control characters and bytes that are
 * not UTF-8. bez_kontrolnih and citat share the escapes of izbjegni, za_dokument substitutes
 * ZAMJENA, and skraceno stands apart: it only counts characters and cuts.
 */
#include "ped_logic/citat.hpp"

namespace ped {

namespace detail {

constexpr char HEX[] = "0123456789abcdef";
constexpr std::string_view ZAMJENA = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at s[i], 0 when there is none
// (no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t duzina_utf8(std::string_view s, std::size_t i) {
    // Needs i < s.size(), since the first byte is read without a test.
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    // Bounds of the second byte. Four leading bytes narrow them: E0 and F0 raise the lower one
    // against overlong forms, ED lowers the upper one against surrogates, F4 against values above
    // U+10FFFF.
    unsigned donja = 0x80, gornja = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) donja = 0xA0;
        if (c == 0xED) gornja = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) donja = 0x90;
        if (c == 0xF4) gornja = 0x8F;
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of s gives 0 and nothing past
    // the end is read.
    if (s.size() - i < n || b(1) < donja || b(1) > gornja) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (b(k) < 0x80 || b(k) > 0xBF) return 0;
    return n;
}

bool je_c1(std::string_view s, std::size_t i, std::size_t n) {
    return n == 2 && static_cast<unsigned char>(s[i]) == 0xC2 &&
           static_cast<unsigned char>(s[i + 1]) < 0xA0;
}

void dodaj_hex(std::string& r, std::string_view prefiks, unsigned char b) {
    r += prefiks;
    r += HEX[b >> 4];
    r += HEX[b & 0xF];
}

// Walks s by characters: pisi(r, s.substr(i, n)) for each well-formed one
// that is no control character, kontrolni(r, i, n) for the others (n is 1
// for a byte that is not UTF-8), until najvise characters were given.
template <typename Pisi, typename Kontrolni>
bool prodji(std::string& r, std::string_view s, std::size_t najvise, Pisi pisi,
            Kontrolni kontrolni) {
    std::size_t znakova = 0;
    for (std::size_t i = 0; i < s.size();) {
        // Tested only when another character follows, so a text of exactly najvise characters
        // still returns true and gets no "…".
        if (znakova++ == najvise) return false;
        std::size_t n = duzina_utf8(s, i);
        const auto c = static_cast<unsigned char>(s[i]);
        if (n == 0) {
            kontrolni(r, i, 1, false);
            // Moves on by one byte, so the walk always advances and can pick up a well-formed
            // sequence right after the bad byte.
            n = 1;
        } else if ((n == 1 && (c < 0x20 || c == 0x7F)) || je_c1(s, i, n)) {
            kontrolni(r, i, n, true);
        } else {
            pisi(r, s.substr(i, n));
        }
        i += n;
    }
    return true;
}

void izbjegni(std::string& r, std::string_view s, std::size_t i, std::size_t n, bool utf8) {
    if (utf8 && n == 2)
        dodaj_hex(r, "\\u00", static_cast<unsigned char>(s[i + 1]));
    else
        dodaj_hex(r, "\\x", static_cast<unsigned char>(s[i]));
}

}  // namespace detail

std::string bez_kontrolnih(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    detail::prodji(
        r, s, CIJELI_CITAT, [](std::string& o, std::string_view z) { o += z; },
        [&](std::string& o, std::size_t i, std::size_t n, bool utf8) {
            detail::izbjegni(o, s, i, n, utf8);
        });
    return r;
}

std::string citat(std::string_view s, std::size_t najvise_znakova) {
    std::string r = "\"";
    const bool cijeli = detail::prodji(
        r, s, najvise_znakova, [](std::string& o, std::string_view z) { o += z; },
        [&](std::string& o, std::size_t i, std::size_t n, bool utf8) {
            detail::izbjegni(o, s, i, n, utf8);
        });
    if (!cijeli) r += "…";
    return r + "\"";
}

std::string za_dokument(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    detail::prodji(
        r, s, CIJELI_CITAT, [](std::string& o, std::string_view z) { o += z; },
        [&](std::string& o, std::size_t i, std::size_t, bool) {
            // The first byte is enough: a two-byte C1 character starts with C2, so it gives one
            // U+FFFD, as does a carriage return.
            const char c = s[i];
            if (c == '\t' || c == '\n')
                o += c;
            else
                o += detail::ZAMJENA;
        });
    return r;
}

std::string skraceno(std::string_view s, std::size_t najvise_znakova) {
    std::size_t znakova = 0, i = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls before
    // a leading byte. With a limit of 2, "abc" stops at i = 2 and gives "ab…".
    for (; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++znakova > najvise_znakova)
            return std::string(s.substr(0, i)) + "…";
    return std::string(s);
}

}  // namespace ped
