#include "ped_logic/clp.hpp"

#include <algorithm>
#include <cctype>

#include "ped_logic/jedinice.hpp"

namespace ped {

namespace {

// Hazard statements per class: CLP Annex I, Parts 2 and 3, and Annex III.
constexpr std::string_view H_EKSPLOZIVI[] = {"H200", "H201", "H202", "H203", "H204", "H205"};
constexpr std::string_view H_ZAPALJIVI_GASOVI[] = {"H220", "H221", "H230", "H231"};
constexpr std::string_view H_OKSIDUJUCI_GASOVI[] = {"H270"};
constexpr std::string_view H_ZAPALJIVE_TECNOSTI[] = {"H224", "H225"};
constexpr std::string_view H_ZAPALJIVE_TECNOSTI_3[] = {"H226"};
constexpr std::string_view H_ZAPALJIVE_CVRSTE[] = {"H228"};
constexpr std::string_view H_SAMOREAGUJUCE[] = {"H240", "H241", "H242"};
constexpr std::string_view H_PIROFORNE[] = {"H250"};
constexpr std::string_view H_SA_VODOM[] = {"H260", "H261"};
constexpr std::string_view H_OKSIDUJUCE[] = {"H271", "H272"};
constexpr std::string_view H_ORALNA[] = {"H300"};
constexpr std::string_view H_DERMALNA[] = {"H310"};
constexpr std::string_view H_INHALACIONA[] = {"H330", "H331"};
constexpr std::string_view H_STOT_SE[] = {"H370"};

}  // namespace

// Article 13(1)(a) of Directive 2014/68/EU, points (i) to (xvii).
const std::array<KlasaOpasnosti, 17> KLASE_CLANA_13{{
    {"(i)", "nestabilni eksplozivi ili eksplozivi podklasa 1.1, 1.2, 1.3, 1.4 i 1.5", H_EKSPLOZIVI},
    {"(ii)", "zapaljivi gasovi, kategorije 1 i 2", H_ZAPALJIVI_GASOVI},
    {"(iii)", "oksidujući gasovi, kategorija 1", H_OKSIDUJUCI_GASOVI},
    {"(iv)", "zapaljive tečnosti, kategorije 1 i 2", H_ZAPALJIVE_TECNOSTI},
    {"(v)", "zapaljive tečnosti, kategorija 3, kada je TS iznad tačke paljenja",
     H_ZAPALJIVE_TECNOSTI_3, true},
    {"(vi)", "zapaljive čvrste materije, kategorije 1 i 2", H_ZAPALJIVE_CVRSTE},
    {"(vii)", "samoreagujuće supstance i smješe, tipovi A do F", H_SAMOREAGUJUCE},
    {"(viii)", "piroforne tečnosti, kategorija 1", H_PIROFORNE},
    {"(ix)", "piroforne čvrste materije, kategorija 1", H_PIROFORNE},
    {"(x)",
     "supstance i smješe koje u dodiru s vodom oslobađaju zapaljive gasove, kategorije 1, 2 i 3",
     H_SA_VODOM},
    {"(xi)", "oksidujuće tečnosti, kategorije 1, 2 i 3", H_OKSIDUJUCE},
    {"(xii)", "oksidujuće čvrste materije, kategorije 1, 2 i 3", H_OKSIDUJUCE},
    {"(xiii)", "organski peroksidi, tipovi A do F", H_SAMOREAGUJUCE},
    {"(xiv)", "akutna oralna toksičnost, kategorije 1 i 2", H_ORALNA},
    {"(xv)", "akutna dermalna toksičnost, kategorije 1 i 2", H_DERMALNA},
    {"(xvi)", "akutna inhalaciona toksičnost, kategorije 1, 2 i 3", H_INHALACIONA},
    {"(xvii)", "specifična toksičnost za ciljni organ - jednokratna izloženost, kategorija 1",
     H_STOT_SE},
}};

std::string citat(const KlasaOpasnosti& k) { return "član 13(1)(a)" + std::string(k.tacka); }

namespace {

bool je_razdjelnik(char c) {
    return c == ',' || c == ';' || c == '+' || c == '/' || c == ' ' || c == '\t' || c == '\n' ||
           c == '\r';
}

bool je_cifra(char c) { return c >= '0' && c <= '9'; }
bool je_slovo(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// "h225" -> "H225", "euh066" -> "EUH066", "H360fd" as typed after the
// digits; nothing for a piece that is no hazard statement.
std::optional<std::string> oznaka(std::string_view dio) {
    std::string prefiks;
    for (char c : dio.substr(0, std::min<std::size_t>(dio.size(), 3)))
        prefiks += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::size_t i = 0;
    if (prefiks.starts_with("EUH"))
        i = 3;
    else if (prefiks.starts_with("H"))
        i = 1;
    else
        return std::nullopt;
    const std::string_view ostatak = dio.substr(i);
    if (ostatak.size() < 3 || ostatak.size() > 5) return std::nullopt;
    if (!std::all_of(ostatak.begin(), ostatak.begin() + 3, je_cifra)) return std::nullopt;
    if (!std::all_of(ostatak.begin() + 3, ostatak.end(), je_slovo)) return std::nullopt;
    return prefiks.substr(0, i) + std::string(ostatak);
}

std::string celzijusi(double t) { return fmt_celzijusa(t) + " °C"; }

bool sadrzi(std::span<const std::string> oznake, std::string_view h) {
    return std::find(oznake.begin(), oznake.end(), h) != oznake.end();
}

// The statements of a class among those given, as "H330, H331".
std::string nadjene(const KlasaOpasnosti& k, std::span<const std::string> oznake) {
    std::string s;
    for (std::string_view h : k.h_oznake)
        if (sadrzi(oznake, h)) s += (s.empty() ? "" : ", ") + std::string(h);
    return s;
}

// Point (v): whether TS lies above the flash point, and the words why.
struct Poredjenje {
    bool iznad;
    std::string tekst;
};
Poredjenje uporedi(std::optional<double> tacka_paljenja, std::optional<double> ts) {
    if (!tacka_paljenja) return {true, "tačka paljenja nije data, uzeto je strože: TS iznad nje"};
    if (!ts) return {true, "TS nije dat, uzeto je strože: TS iznad tačke paljenja"};
    const std::string par = "TS = " + celzijusi(*ts);
    if (*ts > *tacka_paljenja)
        return {true, par + " iznad tačke paljenja " + celzijusi(*tacka_paljenja)};
    return {false, par + " nije iznad tačke paljenja " + celzijusi(*tacka_paljenja)};
}

}  // namespace

ProcitaneOznake procitaj_h_oznake(std::string_view tekst) {
    ProcitaneOznake r;
    std::size_t i = 0;
    while (i < tekst.size()) {
        if (je_razdjelnik(tekst[i])) {
            ++i;
            continue;
        }
        std::size_t kraj = i;
        while (kraj < tekst.size() && !je_razdjelnik(tekst[kraj])) ++kraj;
        const std::string_view dio = tekst.substr(i, kraj - i);
        if (const auto h = oznaka(dio)) {
            if (!sadrzi(r.oznake, *h)) r.oznake.push_back(*h);
        } else {
            r.neispravne.emplace_back(dio);
        }
        i = kraj;
    }
    return r;
}

std::string spoji_oznake(std::span<const std::string> oznake) {
    std::string s;
    for (const auto& h : oznake) s += (s.empty() ? "" : ", ") + h;
    return s;
}

GrupaPoClp grupa_po_clp(std::span<const std::string> h_oznake, std::optional<double> tacka_paljenja,
                        std::optional<double> ts) {
    GrupaPoClp r;
    bool tacka_paljenja_recena = false;
    bool h226_ne_vazi = false;
    for (const KlasaOpasnosti& k : KLASE_CLANA_13) {
        const std::string h = nadjene(k, h_oznake);
        if (h.empty()) continue;
        const std::string klasa = h + " - " + std::string(k.naziv);
        if (!k.iznad_tacke_paljenja) {
            r.grupa = 1;
            r.obrazlozenje.push_back(klasa + " (" + citat(k) + "): grupa 1.");
            continue;
        }
        const Poredjenje p = uporedi(tacka_paljenja, ts);
        tacka_paljenja_recena = tacka_paljenja.has_value() && ts.has_value();
        if (p.iznad) {
            r.grupa = 1;
            r.obrazlozenje.push_back(klasa + "; " + p.tekst + " (" + citat(k) + "): grupa 1.");
        } else {
            h226_ne_vazi = true;
            r.obrazlozenje.push_back(h + " - zapaljiva tečnost, kategorija 3, ali " + p.tekst +
                                     ": " + citat(k) + " se ne primjenjuje.");
        }
    }
    // The last sentence of point (a): any fluid above its flash point.
    if (tacka_paljenja && ts && *ts > *tacka_paljenja && !tacka_paljenja_recena) {
        r.grupa = 1;
        r.obrazlozenje.push_back("TS = " + celzijusi(*ts) + " je iznad tačke paljenja " +
                                 celzijusi(*tacka_paljenja) +
                                 " (član 13(1)(a), posljednja rečenica): grupa 1.");
    }
    if (r.grupa == 2) {
        std::string s = "Nijedna klasa opasnosti iz člana 13(1)(a) se ne primjenjuje (";
        s += h_oznake.empty() ? "bez H oznaka" : "H oznake: " + spoji_oznake(h_oznake);
        s += ")";
        if (tacka_paljenja && ts && !h226_ne_vazi)
            s += "; TS = " + celzijusi(*ts) + " nije iznad tačke paljenja " +
                 celzijusi(*tacka_paljenja);
        s += ": grupa 2 (član 13(1)(b)).";
        r.obrazlozenje.push_back(s);
    }
    return r;
}

}  // namespace ped
