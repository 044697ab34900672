#include "ped_logic/brojevi_liste.hpp"

#include <vector>

#include "ped_logic/detail_tekst.hpp"

namespace ped {

namespace {

bool je_cifra(char c) { return c >= '0' && c <= '9'; }
bool sve_cifre(std::string_view s) {
    for (char c : s)
        if (!je_cifra(c)) return false;
    return true;
}

char znak(DecimalniZnak z) { return z == DecimalniZnak::zarez ? ',' : '.'; }

// Blanks that group thousands: a blank, a no-break space, a narrow one.
std::string bez_razmaka_grupa(std::string_view s, bool& ima) {
    std::string r;
    for (std::size_t i = 0; i < s.size();) {
        bool razmak = false;
        for (std::string_view b :
             {std::string_view(" "), std::string_view("\u00A0"), std::string_view("\u202F")})
            if (s.substr(i, b.size()) == b) {
                r += ' ';
                i += b.size();
                razmak = true;
                break;
            }
        if (!razmak) r += s[i++];
    }
    ima = r.find(' ') != std::string::npos;
    return r;
}

// The whole part with its groups ("1 200", "1.200.000") as digits, or
// nothing when the groups are not of three digits after a first of one to
// three, or use two different separators.
std::optional<std::string> cijeli_dio(std::string_view s, char grupa) {
    std::vector<std::string_view> grupe;
    char separator = 0;
    std::size_t od = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == grupa || s[i] == ' ') {
            if (separator && separator != s[i]) return std::nullopt;
            separator = s[i];
            grupe.push_back(s.substr(od, i - od));
            od = i + 1;
        } else if (!je_cifra(s[i])) {
            return std::nullopt;
        }
    }
    grupe.push_back(s.substr(od));
    if (grupe.size() == 1) return std::string(s);
    if (grupe[0].empty() || grupe[0].size() > 3 || grupe[0].front() == '0') return std::nullopt;
    std::string r;
    for (std::size_t i = 0; i < grupe.size(); ++i) {
        if (i > 0 && grupe[i].size() != 3) return std::nullopt;
        r += grupe[i];
    }
    return r;
}

}  // namespace

std::optional<DecimalniZnak> decimalni_znak(std::string_view t) {
    t = detail::obrezi(t);
    if (t == ",") return DecimalniZnak::zarez;
    if (t == ".") return DecimalniZnak::tacka;
    return std::nullopt;
}

std::optional<std::string> kanonski_broj(std::string_view tekst, DecimalniZnak z) {
    bool razmaci = false;
    std::string s = bez_razmaka_grupa(detail::obrezi_celiju(tekst), razmaci);
    if (s.empty()) return std::string();
    std::string predznak;
    if (s.front() == '-' || s.front() == '+') {
        if (s.front() == '-') predznak = "-";
        s.erase(0, 1);
    } else if (s.starts_with("\u2212")) {
        predznak = "-";
        s.erase(0, 3);
    }
    const char decimalni = znak(z);
    const char grupa = z == DecimalniZnak::zarez ? '.' : ',';
    const auto poz = s.find(decimalni);
    const std::string_view cijeli = std::string_view(s).substr(0, poz);
    const std::string_view decimale =
        poz == std::string::npos ? std::string_view{} : std::string_view(s).substr(poz + 1);
    if (!sve_cifre(decimale)) return std::nullopt;
    const auto c = cijeli_dio(cijeli, grupa);
    if (!c || (c->empty() && decimale.empty())) return std::nullopt;
    return predznak + *c + (poz == std::string::npos ? "" : "." + std::string(decimale));
}

bool dvosmislen_broj(std::string_view tekst) {
    std::string_view s = detail::obrezi_celiju(tekst);
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    const auto poz = s.find_first_of(".,");
    if (poz == std::string_view::npos || s.find_first_of(".,", poz + 1) != std::string_view::npos)
        return false;
    const std::string_view cijeli = s.substr(0, poz), decimale = s.substr(poz + 1);
    return decimale.size() == 3 && sve_cifre(decimale) && !cijeli.empty() && cijeli.size() <= 3 &&
           sve_cifre(cijeli) && cijeli.front() != '0';
}

std::optional<DecimalniZnak> znak_iz_celije(std::string_view tekst) {
    std::string_view s = detail::obrezi_celiju(tekst);
    const auto zadnji = s.find_last_of(".,");
    if (zadnji == std::string_view::npos || dvosmislen_broj(s)) return std::nullopt;
    // The last separator that reads the cell as a number is its decimal
    // sign: "1.200,75", "2,5", "0,500"; or, repeated, it groups: "1.200.000".
    const DecimalniZnak z = s[zadnji] == ',' ? DecimalniZnak::zarez : DecimalniZnak::tacka;
    const DecimalniZnak drugi =
        z == DecimalniZnak::zarez ? DecimalniZnak::tacka : DecimalniZnak::zarez;
    const bool moze_z = kanonski_broj(s, z).has_value();
    const bool moze_drugi = kanonski_broj(s, drugi).has_value();
    if (moze_z && !moze_drugi) return z;
    if (moze_drugi && !moze_z) return drugi;
    return std::nullopt;
}

void DokazZnaka::dodaj(std::string_view celija) {
    if (const auto z = znak_iz_celije(celija)) ++(*z == DecimalniZnak::zarez ? zarez : tacka);
}

std::optional<DecimalniZnak> DokazZnaka::znak() const {
    if (zarez > 0 && tacka == 0) return DecimalniZnak::zarez;
    if (tacka > 0 && zarez == 0) return DecimalniZnak::tacka;
    return std::nullopt;
}

}  // namespace ped
