/*
 * Turns typed texts into the enum values of the vocabularies and those values back into their key
 * texts. Both directions go through the same IZRAZI tables, so a spelling is added there and not
 * in the functions here. The text condenser below removes differences of case, diacritics, blanks
 * and dashes.
 */
#include "ped_logic/izbori.hpp"

namespace ped {

// Compares sizes only: a vocabulary that grows without its table stops the build, while a
// differing order passes.
static_assert(IZRAZI_VRSTE.size() == VRSTE_OPREME.size() &&
                  IZRAZI_FAZE.size() == FAZE_FLUIDA.size() &&
                  IZRAZI_GRUPE.size() == GRUPE_FLUIDA.size(),
              "one spelling table per vocabulary, entry for entry");

namespace {

// Letters compared without their diacritics, and the blanks and dashes
// spreadsheets write.
constexpr std::pair<std::string_view, char> ZAMJENE[] = {
    {"č", 'c'},      {"Č", 'c'},      {"ć", 'c'},      {"Ć", 'c'},
    {"š", 's'},      {"Š", 's'},      {"ž", 'z'},      {"Ž", 'z'},
    {"đ", 'd'},      {"Đ", 'd'},      {"\u00A0", ' '}, {"\u202F", ' '},
    {"\u2007", ' '}, {"\u2013", '-'}, {"\u2014", '-'}, {"\u2212", '-'}};

bool je_blanko(char c) { return c == ' ' || c == '\t' || c == '_' || c == '\r' || c == '\n'; }

}  // namespace

// A blank is held back until the next character, so runs collapse and blanks at both ends or
// beside "/" and "-" vanish: " Grupa – 1 " gives "grupa-1".
std::string sazeto(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    bool blanko = false;  // a blank is pending
    auto dodaj = [&](char c) {
        if (je_blanko(c)) {
            blanko = true;
            return;
        }
        const bool uz_crtu = c == '/' || c == '-';
        if (blanko && !r.empty() && !uz_crtu && r.back() != '/' && r.back() != '-') r += ' ';
        blanko = false;
        r += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    for (std::size_t i = 0; i < s.size();) {
        bool zamijenjeno = false;
        // Every replaced sequence starts with a non-ASCII byte.
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            dodaj(s[i++]);
            continue;
        }
        // Here "đ" becomes a single "d", unlike the "dj" of kljuc_imena.
        for (const auto& [utf8, z] : ZAMJENE) {
            if (s.substr(i, utf8.size()) == utf8) {
                dodaj(z);
                i += utf8.size();
                zamijenjeno = true;
                break;
            }
        }
        // Other non-ASCII bytes pass one by one, unchanged, so "°" stays whole.
        if (!zamijenjeno) dodaj(s[i++]);
    }
    return r;
}

std::optional<VrstaOpreme> vrsta_opreme(std::string_view t) {
    return procitaj_izraz(IZRAZI_VRSTE, t);
}
std::optional<FazaFluida> faza_fluida(std::string_view t) { return procitaj_izraz(IZRAZI_FAZE, t); }
std::optional<BrojGrupe> grupa_fluida(std::string_view t) {
    return procitaj_izraz(IZRAZI_GRUPE, t);
}
std::optional<OsnovPribora> osnov_pribora(std::string_view t) {
    return procitaj_izraz(IZRAZI_OSNOVA, t);
}
std::optional<Kategorija> kategorija_iz_teksta(std::string_view t) {
    return procitaj_izraz(IZRAZI_KATEGORIJE, t);
}
std::optional<bool> zastavica(std::string_view t) {
    // An empty or all-blank text means false and never reaches the table.
    if (sazeto(t).empty()) return false;
    return procitaj_izraz(IZRAZI_ZASTAVICE, t);
}

std::string_view kljuc(VrstaOpreme v) { return kljuc_izraza(IZRAZI_VRSTE, v); }
std::string_view kljuc(FazaFluida f) { return kljuc_izraza(IZRAZI_FAZE, f); }
std::string_view kljuc(OsnovPribora o) { return kljuc_izraza(IZRAZI_OSNOVA, o); }
// Every value other than jedan gives 2.
int broj(BrojGrupe g) { return g == BrojGrupe::jedan ? 1 : 2; }

}  // namespace ped
