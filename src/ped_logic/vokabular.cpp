// Vocabulary of the directive as the program shows it, and the number format.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "ped_logic/ped_logic.hpp"

namespace ped {

static_assert(VRSTE_OPREME[0].kljuc == OPREMA_POSUDA, "the vessel is the default kind");
static_assert(REDOSLIJED_KATEGORIJA.size() == 5);
// opis_kategorije, kratki_opis_kategorije and boja_kategorije use indeks(k) directly as an array
// position, so a changed order of the categories has to stop the build here; otherwise each text
// or colour would silently go to a neighbouring category.
static_assert(indeks(KAT_SEP) == 0 && indeks(KAT_I) == 1 && indeks(KAT_II) == 2 &&
                  indeks(KAT_III) == 3 && indeks(KAT_IV) == 4,
              "SEP < I < II < III < IV");
static_assert(veca_kategorija(KAT_SEP, KAT_I) == KAT_I);

const std::array<OpisKategorije, 5> KATEGORIJE_OPIS{{
    {"Dobra inženjerska praksa (DIP)",
     "Član 4(3) - oprema mora biti projektovana i izrađena u skladu sa dobrom inženjerskom "
     "praksom države članice. NE nosi CE oznaku po PED-u i ne uključuje prijavljeno tijelo."},
    {"Kategorija I", "Najniži nivo rizika. Samodeklaracija proizvođača, bez prijavljenog tijela."},
    {"Kategorija II",
     "Uključenje prijavljenog tijela kroz nadzor ispitivanja ili sistem kvaliteta."},
    {"Kategorija III", "Obavezno EU ispitivanje tipa ili potpuno osiguranje kvaliteta."},
    {"Kategorija IV", "Najviši nivo rizika. Najstrože procedure ocjenjivanja usklađenosti."},
}};

const std::array<std::string_view, 5> KATEGORIJE_KRATKO{
    "Član 4(3) — bez CE oznake po PED-u i bez prijavljenog tijela.",
    "Najniži nivo rizika — samodeklaracija proizvođača.",
    "Prijavljeno tijelo kroz nadzor ispitivanja ili sistem kvaliteta.",
    "Obavezno EU ispitivanje tipa ili potpuno osiguranje kvaliteta.",
    "Najviši nivo rizika — najstrože procedure ocjenjivanja.",
};

// Annex II: the table and the article of the directive it serves.
const std::array<std::string_view, BROJ_TABELA> NAZIVI_TABELA{
    "Tabela 1 - Posude pod pritiskom, gas/para, Grupa fluida 1",
    "Tabela 2 - Posude pod pritiskom, gas/para, Grupa fluida 2",
    "Tabela 3 - Posude pod pritiskom, tečnost, Grupa fluida 1",
    "Tabela 4 - Posude pod pritiskom, tečnost, Grupa fluida 2",
    "Tabela 5 - Parni kotlovi i generatori pare (ložena oprema)",
    "Tabela 6 - Cjevovodi, gas/para, Grupa fluida 1",
    "Tabela 7 - Cjevovodi, gas/para, Grupa fluida 2",
    "Tabela 8 - Cjevovodi, tečnost, Grupa fluida 1",
    "Tabela 9 - Cjevovodi, tečnost, Grupa fluida 2",
};

// Runs in step with NAZIVI_TABELA: table n sits at position n - 1 in both, so table 5 reads
// position 4, "Član 4(1)(b)". A row moved in one array must move in the other.
const std::array<std::string_view, BROJ_TABELA> CLANOVI_TABELA{
    "Član 4(1)(a)(i), prva alineja",
    "Član 4(1)(a)(i), druga alineja",
    "Član 4(1)(a)(ii), prva alineja",
    "Član 4(1)(a)(ii), druga alineja",
    "Član 4(1)(b)",
    "Član 4(1)(c)(i), prva alineja",
    "Član 4(1)(c)(i), druga alineja",
    "Član 4(1)(c)(ii), prva alineja",
    "Član 4(1)(c)(ii), druga alineja",
};

namespace {

// These arrays have static storage because MODULI_PO_KATEGORIJI holds spans that own nothing and
// point into them. The empty one gives KAT_SEP an empty span, so a loop over its modules simply
// does nothing.
constexpr std::array<std::string_view, 0> MODULI_SEP{};
constexpr std::array<std::string_view, 1> MODULI_I{"A"};
constexpr std::array<std::string_view, 3> MODULI_II{"A2", "D1", "E1"};
constexpr std::array<std::string_view, 5> MODULI_III{"B_D", "B_F", "B_E", "B_C2", "H"};
constexpr std::array<std::string_view, 4> MODULI_IV{"BP_D", "BP_F", "G", "H1"};

// Has to be asked before broj - 1 is cast to std::size_t: for table 0 the subtraction gives -1,
// which the cast turns into a huge index.
bool u_opsegu_tabela(int broj) { return broj >= 1 && broj <= BROJ_TABELA; }

}  // namespace

const std::array<std::span<const std::string_view>, 5> MODULI_PO_KATEGORIJI{
    MODULI_SEP, MODULI_I, MODULI_II, MODULI_III, MODULI_IV};

// The key must match exactly, letter case included. The pointer refers to the table's own element,
// so the caller must not free it; an unknown key gives nullptr.
const Pojam* nadji_vrstu_opreme(std::string_view kljuc) {
    auto it = std::find_if(VRSTE_OPREME.begin(), VRSTE_OPREME.end(),
                           [&](const Pojam& p) { return p.kljuc == kljuc; });
    return it == VRSTE_OPREME.end() ? nullptr : &*it;
}

const Pojam* nadji_fazu(std::string_view kljuc) {
    auto it = std::find_if(FAZE_FLUIDA.begin(), FAZE_FLUIDA.end(),
                           [&](const Pojam& p) { return p.kljuc == kljuc; });
    return it == FAZE_FLUIDA.end() ? nullptr : &*it;
}

const GrupaFluida* nadji_grupu(int broj) {
    auto it = std::find_if(GRUPE_FLUIDA.begin(), GRUPE_FLUIDA.end(),
                           [&](const GrupaFluida& g) { return g.broj == broj; });
    return it == GRUPE_FLUIDA.end() ? nullptr : &*it;
}

// An unknown key comes back unchanged, as a view of the caller's own text, so that text must
// outlive the result.
std::string_view naziv_vrste(std::string_view kljuc) {
    const Pojam* p = nadji_vrstu_opreme(kljuc);
    return p ? p->naziv : kljuc;
}

std::string_view naziv_faze(std::string_view kljuc) {
    const Pojam* p = nadji_fazu(kljuc);
    return p ? p->naziv : kljuc;
}

// Returns an owned string, unlike naziv_vrste, because the fallback is digits built here: an
// unknown group 7 reads "7".
std::string naziv_grupe(int broj) {
    const GrupaFluida* g = nadji_grupu(broj);
    return g ? std::string(g->naziv) : std::to_string(broj);
}

std::optional<Kategorija> kategorija_iz_koda(std::string_view k) {
    for (Kategorija kat : REDOSLIJED_KATEGORIJA)
        if (kod(kat) == k) return kat;
    return std::nullopt;
}

std::string tekst_kategorije(Kategorija k) {
    return k == KAT_SEP ? std::string("DIP / SEP") : "Kategorija " + std::string(kod(k));
}

std::string_view oznaka_kategorije(Kategorija k) { return k == KAT_SEP ? "DIP" : kod(k); }

namespace {

struct Rgb {
    double r, g, b;  // 0..1, gamma-encoded
};

// "#ff8000" gives 1, 128/255 and 0. A text of any other length than 7 becomes black, and that
// check must stay ahead of the kanal calls, which read up to position 7 through raw pointers. A
// pair that doesn't start with a hex digit leaves its channel at 0.
Rgb rgb(std::string_view hex) {
    auto kanal = [&](std::size_t od) {
        int v = 0;
        std::from_chars(hex.data() + od, hex.data() + od + 2, v, 16);
        return v / 255.0;
    };
    if (hex.size() != 7) return {0, 0, 0};
    return {kanal(1), kanal(3), kanal(5)};
}

// Undoes the sRGB gamma for each channel before weighting. The weights add up to 1, so black gives
// 0 and white gives 1.
double relativna_luminansa(Rgb c) {
    auto linearno = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linearno(c.r) + 0.7152 * linearno(c.g) + 0.0722 * linearno(c.b);
}

// The lighter colour always goes on top, so the order of the arguments doesn't matter. The ratio
// runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
double kontrast(Rgb a, Rgb b) {
    const double la = relativna_luminansa(a), lb = relativna_luminansa(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string hex(Rgb c) {
    std::string s = "#";
    for (double v : {c.r, c.g, c.b}) {
        // Clamping keeps n within 0..255, so both digit lookups below stay within 0..15. Rounding
        // instead of truncating lets a channel read by rgb() come back as the same byte.
        const int n = static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
        s += "0123456789abcdef"[n / 16];
        s += "0123456789abcdef"[n % 16];
    }
    return s;
}

}  // namespace

std::string_view tekst_na_boji(std::string_view hex) {
    if (hex.size() != 7) return "#ffffff";
    const Rgb c = rgb(hex);
    // Weighs the gamma-encoded channels directly, so this is a brightness estimate and not the
    // luminance that kontrast uses. "#ffff00" gives about 0.93 and gets dark text; "#808080" gives
    // about 0.50 and gets white.
    const double svjetlina = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    return svjetlina > 0.55 ? "#1b1b1b" : "#ffffff";
}

double kontrast(std::string_view hex_a, std::string_view hex_b) {
    return kontrast(rgb(hex_a), rgb(hex_b));
}

// Darkens the colour until it reaches KONTRAST_TEKSTA against white. Starting at 100 percent keeps
// a colour that already passes, and since darkening raises the contrast, the first hit is the
// lightest shade that will do.
std::string boja_teksta(std::string_view hex_boja) {
    constexpr Rgb bijela{1, 1, 1};
    const Rgb c = rgb(hex_boja);
    // Scaling the channels keeps the hue; one percent at a time, on the
    // rounded colour that is written out.
    for (int posto = 100; posto > 0; --posto) {
        const double f = posto / 100.0;
        const std::string kandidat = hex({c.r * f, c.g * f, c.b * f});
        if (kontrast(rgb(kandidat), bijela) >= KONTRAST_TEKSTA) return kandidat;
    }
    return "#000000";
}

const OpisKategorije& opis_kategorije(Kategorija k) {
    return KATEGORIJE_OPIS[static_cast<std::size_t>(indeks(k))];
}
std::string_view kratki_opis_kategorije(Kategorija k) {
    return KATEGORIJE_KRATKO[static_cast<std::size_t>(indeks(k))];
}
std::string_view boja_kategorije(Kategorija k) {
    return BOJE_KATEGORIJA[static_cast<std::size_t>(indeks(k))];
}

std::string_view naziv_tabele(int broj) {
    return u_opsegu_tabela(broj) ? NAZIVI_TABELA[static_cast<std::size_t>(broj - 1)]
                                 : std::string_view{};
}

std::string_view clan_tabele(int broj) {
    return u_opsegu_tabela(broj) ? CLANOVI_TABELA[static_cast<std::size_t>(broj - 1)]
                                 : std::string_view{};
}

// Cuts the title before its first " - ", so "Tabela 5 - Parni kotlovi..." becomes "Tabela 5"; the
// titles must keep that separator. An unknown number stays empty, since find then returns npos and
// substr(0, npos) accepts it.
std::string_view kratki_naziv_tabele(int broj) {
    std::string_view naziv = naziv_tabele(broj);
    return naziv.substr(0, naziv.find(" - "));
}

std::string fmt(std::optional<double> x) {
    if (!x) return "-";
    // to_chars rather than printf: independent of the C locale a GUI may set.
    char buf[400];  // fixed notation of the largest finite double needs 314 characters
    const double n = std::nearbyint(*x);
    // Values within 1e-9 of a whole number print without decimals, which hides small
    // floating-point errors: 2.9999999999 reads "3".
    const bool cio_broj = std::fabs(*x - n) < 1e-9;
    const auto [kraj, ec] =
        cio_broj
            ? std::to_chars(buf, buf + sizeof buf, n == 0.0 ? 0.0 : n, std::chars_format::fixed, 0)
            : std::to_chars(buf, buf + sizeof buf, *x, std::chars_format::fixed, 4);
    std::string s(buf, ec == std::errc{} ? kraj : buf);
    // Whole numbers must leave before the zeros are stripped, or "100" would shrink to "1".
    if (cio_broj) return s;
    while (s.back() == '0') s.pop_back();
    // 2.5 arrives as "2.5000" and is now "2.5", but 2.00001 arrives as "2.0000" and is now "2.",
    // so the bare point has to go too.
    if (s.back() == '.') s.pop_back();
    if (s == "-0") return "0";  // a tiny negative value rounds to zero
    std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

}  // namespace ped
