// Small text helpers of the core's readers of keys and names.
#pragma once

#include <string>
#include <string_view>

namespace ped::detail {

inline constexpr std::string_view BLANKO = " \t\r\n\v\f";

// The text without blanks at both ends.
constexpr std::string_view obrezi(std::string_view s) {
    const auto pocetak = s.find_first_not_of(BLANKO);
    if (pocetak == std::string_view::npos) return {};
    return s.substr(pocetak, s.find_last_not_of(BLANKO) - pocetak + 1);
}

// A cell's text without blanks, tabs and the no-break spaces of spreadsheets
// at both ends; a line break inside a quoted cell is the cell's own.
constexpr std::string_view obrezi_celiju(std::string_view s) {
    constexpr std::string_view NBSP = "\u00A0";
    constexpr std::string_view RAZMACI = " \t";
    for (bool dalje = true; dalje;) {
        dalje = false;
        const auto pocetak = s.find_first_not_of(RAZMACI);
        s = pocetak == std::string_view::npos
                ? std::string_view{}
                : s.substr(pocetak, s.find_last_not_of(RAZMACI) - pocetak + 1);
        if (s.starts_with(NBSP)) {
            s.remove_prefix(NBSP.size());
            dalje = true;
        }
        if (s.ends_with(NBSP)) {
            s.remove_suffix(NBSP.size());
            dalje = true;
        }
    }
    return s;
}

constexpr char malo_slovo(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal ignoring the case of ASCII letters; "°" and other bytes compare as they are.
constexpr bool jednako_bez_velicine(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (malo_slovo(a[i]) != malo_slovo(b[i])) return false;
    return true;
}

// The texts of a sequence, each made by tekst, joined by razdjelnik.
template <typename Niz, typename Fn>
std::string spoji(const Niz& niz, std::string_view razdjelnik, Fn tekst) {
    std::string s;
    for (const auto& x : niz) {
        if (!s.empty()) s += razdjelnik;
        s += tekst(x);
    }
    return s;
}

// A JSON string of tekst (quotes, backslash and control characters escaped)
// appended to izlaz.
inline void dodaj_json_tekst(std::string& izlaz, std::string_view tekst) {
    static constexpr char HEX[] = "0123456789abcdef";
    izlaz += '"';
    for (char c : tekst) {
        const auto b = static_cast<unsigned char>(c);
        switch (c) {
        case '"': izlaz += "\\\""; break;
        case '\\': izlaz += "\\\\"; break;
        case '\n': izlaz += "\\n"; break;
        case '\r': izlaz += "\\r"; break;
        case '\t': izlaz += "\\t"; break;
        default:
            if (b < 0x20) {
                izlaz += "\\u00";
                izlaz += HEX[b >> 4];
                izlaz += HEX[b & 0xF];
            } else {
                izlaz += c;
            }
        }
    }
    izlaz += '"';
}

}  // namespace ped::detail
