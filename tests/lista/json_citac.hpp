// A small strict JSON reader for the tests: it accepts only what RFC 8259
// allows (no raw control characters in strings, no NaN or Infinity, no leading
// zeros or plus signs), so a line it reads is a line any JSON consumer reads.
#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace json_test {

// Parses one JSON text by recursive descent into a tree of values, or gives nothing when the
// grammar is broken. procitaj builds a Citac over the text; citaj_sve asks vrijednost for the top
// value, which chooses by the first character and calls tekst, broj or, for elements and members,
// itself. They all advance one shared position i_, and a false from a nested value or string ends
// the whole parse, so no partial tree gets out. The tree owns its strings, while the reader only
// views the text, which must stay alive during the call.
struct Vrijednost {
    enum Vrsta { NUL, LOGICKA, BROJ, TEKST, NIZ, OBJEKAT };
    Vrsta vrsta = NUL;
    bool logicka = false;
    double broj = 0.0;
    std::string broj_tekst;  // the number as written
    std::string tekst;
    // A vector of the still incomplete Vrijednost is allowed since C++17, so the tree needs no
    // pointers.
    std::vector<Vrijednost> niz;
    // An object's members in the order written: names and values side by side.
    std::vector<std::string> imena;
    // Runs in step with imena: the value of imena[i] is clanovi[i], so both must grow together.
    std::vector<Vrijednost> clanovi;

    // Gives the first member of that name: for {"a":1,"a":2} it points at the 1. The result is
    // null when the name is missing or this is no object, and it points into clanovi, so it must
    // not outlive this value.
    const Vrijednost* clan(std::string_view kljuc) const {
        for (std::size_t i = 0; i < imena.size(); ++i)
            if (imena[i] == kljuc) return &clanovi[i];
        return nullptr;
    }
    std::vector<std::string> kljucevi() const { return imena; }
    // An element that is no string gives an empty text: ["a",5] becomes "a" and "".
    std::vector<std::string> tekstovi() const {
        std::vector<std::string> r;
        for (const auto& v : niz) r.push_back(v.tekst);
        return r;
    }
};

class Citac {
public:
    explicit Citac(std::string_view s) : s_(s) {}

    // Only blanks may follow the value: "1 2" stops with i_ short of the end and gives nullopt.
    std::optional<Vrijednost> citaj_sve() {
        Vrijednost v;
        if (!vrijednost(v, 0)) return std::nullopt;
        praznine();
        if (i_ != s_.size()) return std::nullopt;
        return v;
    }

private:
    void praznine() {
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r'))
            ++i_;
    }
    // Moves i_ only on a full match, so a caller can try one token after another. i_ never passes
    // s_.size(), which keeps substr from throwing.
    bool slijedi(std::string_view t) {
        if (s_.substr(i_, t.size()) != t) return false;
        i_ += t.size();
        return true;
    }

    // Expects a fresh v, because strings and elements are appended to what it holds.
    bool vrijednost(Vrijednost& v, int dubina) {
        // The top value has depth 0, so 65 nested arrays are read and a 66th fails; without a
        // limit deep input could exhaust the stack.
        if (dubina > 64) return false;
        praznine();
        if (i_ >= s_.size()) return false;
        const char c = s_[i_];
        if (c == 'n') {
            v.vrsta = Vrijednost::NUL;
            return slijedi("null");
        }
        if (c == 't' || c == 'f') {
            v.vrsta = Vrijednost::LOGICKA;
            v.logicka = c == 't';
            return slijedi(v.logicka ? "true" : "false");
        }
        if (c == '"') {
            v.vrsta = Vrijednost::TEKST;
            return tekst(v.tekst);
        }
        if (c == '[') {
            v.vrsta = Vrijednost::NIZ;
            ++i_;
            praznine();
            // The empty array is settled before the loop, so in the loop a value must follow each
            // comma and "[1,]" fails.
            if (slijedi("]")) return true;
            for (;;) {
                Vrijednost e;
                if (!vrijednost(e, dubina + 1)) return false;
                v.niz.push_back(std::move(e));
                praznine();
                if (slijedi("]")) return true;
                if (!slijedi(",")) return false;
            }
        }
        if (c == '{') {
            v.vrsta = Vrijednost::OBJEKAT;
            ++i_;
            praznine();
            if (slijedi("}")) return true;
            for (;;) {
                praznine();
                std::string k;
                // tekst skips its first character unchecked, so the quote has to be tested here.
                if (i_ >= s_.size() || s_[i_] != '"' || !tekst(k)) return false;
                praznine();
                if (!slijedi(":")) return false;
                Vrijednost e;
                if (!vrijednost(e, dubina + 1)) return false;
                v.imena.push_back(std::move(k));
                v.clanovi.push_back(std::move(e));
                praznine();
                if (slijedi("}")) return true;
                if (!slijedi(",")) return false;
            }
        }
        // Whatever is left must be a number; '+' or 'N' fails at the first digit check in broj.
        v.vrsta = Vrijednost::BROJ;
        return broj(v);
    }

    static bool cifra(char c) { return c >= '0' && c <= '9'; }

    bool broj(Vrijednost& v) {
        const std::size_t pocetak = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        if (i_ >= s_.size() || !cifra(s_[i_])) return false;
        // A leading 0 ends the whole part: "012" reads as 0 and leaves "12", which the caller
        // refuses where it expects a comma, a bracket or the end.
        if (s_[i_] == '0')
            ++i_;
        else
            while (i_ < s_.size() && cifra(s_[i_])) ++i_;
        if (i_ < s_.size() && s_[i_] == '.') {
            ++i_;
            if (i_ >= s_.size() || !cifra(s_[i_])) return false;
            while (i_ < s_.size() && cifra(s_[i_])) ++i_;
        }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (i_ >= s_.size() || !cifra(s_[i_])) return false;
            while (i_ < s_.size() && cifra(s_[i_])) ++i_;
        }
        v.broj_tekst = std::string(s_.substr(pocetak, i_ - pocetak));
        // The grammar is already checked, so this only converts. from_chars ignores the locale,
        // and a number beyond double's range, such as 1e999, gives an error code and fails the
        // parse.
        const auto [kraj, ec] =
            std::from_chars(v.broj_tekst.data(), v.broj_tekst.data() + v.broj_tekst.size(), v.broj);
        return ec == std::errc{} && kraj == v.broj_tekst.data() + v.broj_tekst.size();
    }

    // Appends one to four bytes by the size of cp: 0x20AC takes the third branch and becomes E2 82
    // AC.
    static void utf8(std::string& o, std::uint32_t cp) {
        if (cp < 0x80) {
            o += static_cast<char>(cp);
        } else if (cp < 0x800) {
            o += static_cast<char>(0xC0 | (cp >> 6));
            o += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            o += static_cast<char>(0xE0 | (cp >> 12));
            o += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            o += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            o += static_cast<char>(0xF0 | (cp >> 18));
            o += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            o += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            o += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool hex4(std::uint32_t& cp) {
        if (s_.size() - i_ < 4) return false;
        cp = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            cp <<= 4;
            if (cifra(c))
                cp |= static_cast<std::uint32_t>(c - '0');
            else if (c >= 'a' && c <= 'f')
                cp |= static_cast<std::uint32_t>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                cp |= static_cast<std::uint32_t>(c - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    bool tekst(std::string& o) {
        ++i_;  // the opening quote
        for (;;) {
            if (i_ >= s_.size()) return false;
            const char c = s_[i_++];
            if (c == '"') return true;
            // Without the cast, bytes from 0x80 up would be negative where char is signed, and
            // UTF-8 letters would be refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                o += c;
                continue;
            }
            if (i_ >= s_.size()) return false;
            switch (s_[i_++]) {
            case '"': o += '"'; break;
            case '\\': o += '\\'; break;
            case '/': o += '/'; break;
            case 'b': o += '\b'; break;
            case 'f': o += '\f'; break;
            case 'n': o += '\n'; break;
            case 'r': o += '\r'; break;
            case 't': o += '\t'; break;
            case 'u': {
                std::uint32_t cp;
                if (!hex4(cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t nizi;
                    if (!slijedi("\\u") || !hex4(nizi) || nizi < 0xDC00 || nizi > 0xDFFF)
                        return false;
                    // Joins the two halves: D834 and DD1E give 0x10000 + (0x34 << 10) + 0x11E =
                    // 0x1D11E.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (nizi - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return false;
                }
                utf8(o, cp);
                break;
            }
            default: return false;
            }
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

inline std::optional<Vrijednost> procitaj(std::string_view s) { return Citac(s).citaj_sve(); }

// The lines of a JSON Lines text, without their line feeds.
inline std::vector<std::string> linije(std::string_view s) {
    std::vector<std::string> r;
    std::size_t pocetak = 0;
    // A last line without a line feed is kept, and a closing line feed adds no empty line:
    // "a\n\nb\n" gives "a", "" and "b".
    while (pocetak < s.size()) {
        const auto nl = s.find('\n', pocetak);
        if (nl == std::string_view::npos) {
            r.emplace_back(s.substr(pocetak));
            break;
        }
        r.emplace_back(s.substr(pocetak, nl - pocetak));
        pocetak = nl + 1;
    }
    return r;
}

}  // namespace json_test
