// Classification of pressure equipment under Directive 2014/68/EU (PED):
// vocabulary, Annex II tables, the classification procedure and the Annex III
// module catalogue. Pure standard C++: constant tables and free functions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ped {

// ---------------------------------------------------------------------------
// Vocabulary
// ---------------------------------------------------------------------------

inline constexpr std::string_view OPREMA_POSUDA = "posuda";
inline constexpr std::string_view OPREMA_CJEVOVOD = "cjevovod";
inline constexpr std::string_view OPREMA_PARNI_KOTAO = "parni_kotao";
inline constexpr std::string_view OPREMA_SIGURNOSNI_PRIBOR = "sigurnosni_pribor";
inline constexpr std::string_view OPREMA_PRIBOR_POD_PRITISKOM = "pribor_pod_pritiskom";

inline constexpr std::string_view FAZA_GAS = "gas";
inline constexpr std::string_view FAZA_TECNOST = "tecnost";

struct Pojam {
    std::string_view kljuc;
    std::string_view naziv;
    std::string_view opis;
};

struct GrupaFluida {
    int broj;
    std::string_view naziv;
    std::string_view opis;
};

// Order of the equipment-kind list; the first entry is the default kind.
inline constexpr std::array<Pojam, 5> VRSTE_OPREME{{
    {OPREMA_POSUDA, "Posuda pod pritiskom",
     "Kućište za držanje fluida pod pritiskom. Razvrstava se prema Prilogu II, tabele 1-4 "
     "(zapremina V)."},
    {OPREMA_CJEVOVOD, "Cjevovod",
     "Cjevovodne komponente za transport fluida. Razvrstava se prema tabelama 6-9 (nazivni "
     "prečnik DN)."},
    {OPREMA_PARNI_KOTAO, "Parni kotao / generator pare",
     "Ložena ili na drugi način grijana oprema za proizvodnju pare ili pregrijane vode iznad "
     "110 °C. Tabela 5."},
    {OPREMA_SIGURNOSNI_PRIBOR, "Sigurnosni pribor",
     "Ventili sigurnosti, rasprskavajući diskovi i sl. Član 4(1)(d) - po pravilu kategorija IV."},
    {OPREMA_PRIBOR_POD_PRITISKOM, "Pribor pod pritiskom",
     "Uređaji sa radnom funkcijom i kućištem pod pritiskom. Član 2(5) - razvrstava se po V ili "
     "po DN."},
}};

inline constexpr std::array<Pojam, 2> FAZE_FLUIDA{{
    {FAZA_GAS, "Gas / para",
     "Gasovi, tečni gasovi, gasovi rastvoreni pod pritiskom, pare, kao i tečnosti\n"
     "čiji pritisak pare na najvećoj dozvoljenoj temperaturi prelazi normalni\n"
     "atmosferski pritisak (1013 mbar) za više od 0,5 bar."},
    {FAZA_TECNOST, "Tečnost",
     "Tečnosti čiji pritisak pare na najvećoj dozvoljenoj temperaturi ne prelazi\n"
     "normalni atmosferski pritisak (1013 mbar) za više od 0,5 bar."},
}};

// Fluid groups, Article 13(1).
inline constexpr std::array<GrupaFluida, 2> GRUPE_FLUIDA{{
    {1, "Grupa 1 - opasni fluidi",
     "Eksplozivni, zapaljivi (izuzetno/veoma/lako zapaljivi), toksični (akutno toksični\n"
     "kat. 1, 2, 3), oksidujući, samoreagujući, piroforni, samozagrijavajući i drugi\n"
     "fluidi razvrstani prema članu 13(1)(a) Direktive."},
    {2, "Grupa 2 - ostali fluidi",
     "Svi fluidi koji nijesu obuhvaćeni Grupom 1 (npr. vazduh, azot, voda, vodena para)."},
}};

const Pojam* nadji_vrstu_opreme(std::string_view kljuc);
const Pojam* nadji_fazu(std::string_view kljuc);
const GrupaFluida* nadji_grupu(int broj);

// Display names; a key or group without an entry shows as itself.
std::string_view naziv_vrste(std::string_view kljuc);
std::string_view naziv_faze(std::string_view kljuc);
std::string naziv_grupe(int broj);

// ---------------------------------------------------------------------------
// Categories. SEP (sound engineering practice, Article 4(3)) sits below I.
// The enumerator's value is the place in REDOSLIJED_KATEGORIJA and the zone
// index of the diagrams.
// ---------------------------------------------------------------------------

enum class Kategorija : std::uint8_t { SEP, I, II, III, IV };

inline constexpr Kategorija KAT_SEP = Kategorija::SEP;
inline constexpr Kategorija KAT_I = Kategorija::I;
inline constexpr Kategorija KAT_II = Kategorija::II;
inline constexpr Kategorija KAT_III = Kategorija::III;
inline constexpr Kategorija KAT_IV = Kategorija::IV;

inline constexpr std::array<Kategorija, 5> REDOSLIJED_KATEGORIJA{KAT_SEP, KAT_I, KAT_II, KAT_III,
                                                                 KAT_IV};

constexpr int indeks(Kategorija k) { return static_cast<int>(k); }

inline constexpr std::array<std::string_view, 5> KODOVI_KATEGORIJA{"SEP", "I", "II", "III", "IV"};

// The code as records and reasoning lines hold it: "SEP", "I", ... "IV".
constexpr std::string_view kod(Kategorija k) {
    return KODOVI_KATEGORIJA[static_cast<std::size_t>(indeks(k))];
}

// The category of a code, or nothing for a text that is not one of the five.
std::optional<Kategorija> kategorija_iz_koda(std::string_view kod);

// The category as users read it in result texts: "DIP / SEP", "Kategorija II".
std::string tekst_kategorije(Kategorija k);
// The category's badge: "DIP" for SEP, otherwise the code.
std::string_view oznaka_kategorije(Kategorija k);

struct OpisKategorije {
    std::string_view naziv;
    std::string_view opis;
};

// Indexed by indeks(kategorija).
extern const std::array<OpisKategorije, 5> KATEGORIJE_OPIS;
extern const std::array<std::string_view, 5> KATEGORIJE_KRATKO;
inline constexpr std::array<std::string_view, 5> BOJE_KATEGORIJA{"#7c8095", "#2f9e5e", "#c9a227",
                                                                 "#e07b39", "#cf3b52"};

const OpisKategorije& opis_kategorije(Kategorija k);

// Text colour on a coloured background "#rrggbb": dark "#1b1b1b" when the
// lightness 0.2126 R + 0.7152 G + 0.0722 B (no gamma) is above 0.55, else
// white "#ffffff". The category badge and the report's banner use it.
std::string_view tekst_na_boji(std::string_view hex_boja);

// Contrast a text in colour needs on white (WCAG 2 level AA, normal text).
inline constexpr double KONTRAST_TEKSTA = 4.5;
// Contrast ratio of two colours "#rrggbb" from their relative luminance.
double kontrast(std::string_view hex_a, std::string_view hex_b);
// The colour itself when a text in it reaches KONTRAST_TEKSTA on white, else
// the same hue darkened just enough. Bars and badges keep the colour itself.
std::string boja_teksta(std::string_view hex_boja);
std::string_view kratki_opis_kategorije(Kategorija k);
std::string_view boja_kategorije(Kategorija k);

// ---------------------------------------------------------------------------
// Annex II tables 1 to 9
// ---------------------------------------------------------------------------

inline constexpr int BROJ_TABELA = 9;

// Tables 1 to 5 are read with the volume V, tables 6 to 9 with the nominal size DN.
inline constexpr int PRVA_DN_TABELA = 6;
constexpr bool je_tabela(int broj) { return broj >= 1 && broj <= BROJ_TABELA; }
constexpr bool je_dn_tabela(int broj) { return je_tabela(broj) && broj >= PRVA_DN_TABELA; }
constexpr bool je_v_tabela(int broj) { return je_tabela(broj) && broj < PRVA_DN_TABELA; }
constexpr bool je_dn_tabela(std::optional<int> broj) { return broj && je_dn_tabela(*broj); }
constexpr bool je_v_tabela(std::optional<int> broj) { return broj && je_v_tabela(*broj); }

// Index broj - 1.
extern const std::array<std::string_view, BROJ_TABELA> NAZIVI_TABELA;
extern const std::array<std::string_view, BROJ_TABELA> CLANOVI_TABELA;

// Full title and legal basis; empty for a number outside 1 to 9.
std::string_view naziv_tabele(int broj);
std::string_view clan_tabele(int broj);
// The title cut before the first " - ": "Tabela 5".
std::string_view kratki_naziv_tabele(int broj);

// Module identifiers per category (keys of MODULI), in the order a result
// lists them; indexed by indeks(kategorija).
extern const std::array<std::span<const std::string_view>, 5> MODULI_PO_KATEGORIJI;

// ---------------------------------------------------------------------------
// Number format: decimal comma, at most four decimals, never an exponent,
// "-" for an absent value. The argument must be finite.
// ---------------------------------------------------------------------------

std::string fmt(std::optional<double> x);

// ---------------------------------------------------------------------------
// Table selection and category boundaries
// ---------------------------------------------------------------------------

// The higher of two categories; `a` on a tie.
constexpr Kategorija veca_kategorija(Kategorija a, Kategorija b) {
    return indeks(a) >= indeks(b) ? a : b;
}

// The Annex II table of an equipment kind, or nothing (safety accessory,
// pressure accessory by both bases, unknown kind). A state other than "gas"
// counts as liquid, a group other than 1 as group 2.
std::optional<int> broj_tabele_za(std::string_view vrsta_opreme, std::string_view faza, int grupa,
                                  std::string_view osnov = "V");

// Category of a working point on one table: dim is V (litres) for tables 1
// to 5 and DN for tables 6 to 9. A point on a demarcation line belongs to
// the lower category (Annex II, point 4). Inner function of the diagram grid:
// comparisons on doubles only.
Kategorija kategorija_po_tabeli(int broj_tabele, double ps, double dim) noexcept;

inline Kategorija kategorija_po_tabeli(std::optional<int> broj_tabele, double ps,
                                       double dim) noexcept {
    return broj_tabele ? kategorija_po_tabeli(*broj_tabele, ps, dim) : KAT_SEP;
}

// ---------------------------------------------------------------------------
// Classification
// ---------------------------------------------------------------------------

struct UlazniPodaci {
    std::string vrsta_opreme{OPREMA_POSUDA};
    std::string faza_fluida{FAZA_GAS};
    int grupa_fluida = 2;
    double ps = 0.0;
    double v = 0.0;
    double dn = 0.0;
    std::optional<double> ts;         // absent: not given
    std::string osnov_pribora = "V";  // "V", "DN" or "OBA"
    std::optional<Kategorija> sig_pribor_kat_opreme;
    bool nestabilni_gas = false;
    bool prenosni_aparat = false;
    bool ekspres_lonac = false;
    bool topla_voda = false;
    std::string naziv_opreme;
    std::string oznaka_projekta;
    // What the engineer said about the fluid (izvod_fluida.hpp), for the
    // documents: faza_fluida and grupa_fluida already follow from it.
    std::string fluid;
    std::string h_oznake;
    std::optional<double> tacka_paljenja;  // °C
};

struct Rezultat {
    Kategorija kategorija = KAT_SEP;
    std::optional<Kategorija> kategorija_prije_izuzetka;
    std::optional<int> broj_tabele;
    std::optional<Kategorija> kategorija_v;
    std::optional<Kategorija> kategorija_dn;
    std::vector<std::string> moduli;
    std::vector<std::string> obrazlozenje;
    std::vector<std::string> primijenjeni_izuzeci;
    std::optional<double> psv;
    std::optional<double> psdn;
    bool van_opsega_ped = false;
    std::string napomena_modula;
};

Rezultat klasifikuj(const UlazniPodaci& u);

// Article 1(1): at PS of at most 0,5 bar the directive does not apply. Such a
// result keeps the code SEP (van_opsega_ped set) for readers of the record, but
// is shown with its own face, never as sound engineering practice.
inline constexpr double PS_GRANICA_PED = 0.5;
inline constexpr std::string_view VAN_OPSEGA_ZNACKA = "—";
inline constexpr std::string_view VAN_OPSEGA_NAZIV = "Izvan područja primjene PED-a";
inline constexpr std::string_view VAN_OPSEGA_OPIS =
    "PS ≤ 0,5 bar — Direktiva 2014/68/EU se ne primjenjuje (član 1(1)).";
inline constexpr std::string_view VAN_OPSEGA_BOJA = "#8a8a8a";  // neutral grey, no category's

// What a result view shows as the result's face: the category, or the
// out-of-scope face.
std::string_view znacka_rezultata(const Rezultat& r);  // "DIP", "II", "—"
std::string_view naziv_rezultata(const Rezultat& r);   // KATEGORIJE_OPIS name or VAN_OPSEGA_NAZIV
std::string tekst_rezultata(const Rezultat& r);  // "Kategorija II", "DIP / SEP", VAN_OPSEGA_NAZIV
std::string_view boja_rezultata(const Rezultat& r);  // category colour or VAN_OPSEGA_BOJA

// The one-line description under the result's name: the out-of-scope text,
// the text of an exception that replaced the modules (Annex II notes to
// tables 4 and 5), else the category's short text.
std::string_view kratki_opis_rezultata(const Rezultat& r);

// ---------------------------------------------------------------------------
// Special cases named by the Annex II notes
// ---------------------------------------------------------------------------

// The four special cases the user ticks; each counts only on the tables whose
// Annex II note names it. The form's boxes and the classification both read
// this one table.
enum class PosebniSlucaj : std::uint8_t {
    nestabilni_gas,
    prenosni_aparat,
    ekspres_lonac,
    topla_voda
};

struct OpisSlucaja {
    PosebniSlucaj slucaj;
    bool UlazniPodaci::*zastavica;  // the record's flag
    std::string_view kljuc;         // the record's field name
    std::string_view naziv;         // as the form's box says it
    std::array<int, 2> tabele;      // the tables whose note names it; 0 fills
};

inline constexpr std::array<OpisSlucaja, 4> POSEBNI_SLUCAJEVI{{
    {PosebniSlucaj::nestabilni_gas,
     &UlazniPodaci::nestabilni_gas,
     "nestabilni_gas",
     "Nestabilni gas",
     {1, 6}},
    {PosebniSlucaj::prenosni_aparat,
     &UlazniPodaci::prenosni_aparat,
     "prenosni_aparat",
     "Aparat za gašenje / boca disajnog aparata",
     {2, 0}},
    {PosebniSlucaj::ekspres_lonac,
     &UlazniPodaci::ekspres_lonac,
     "ekspres_lonac",
     "Ekspres lonac",
     {5, 0}},
    {PosebniSlucaj::topla_voda,
     &UlazniPodaci::topla_voda,
     "topla_voda",
     "Sklop za proizvodnju tople vode",
     {4, 0}},
}};

constexpr const OpisSlucaja& opis_slucaja(PosebniSlucaj s) {
    return POSEBNI_SLUCAJEVI[static_cast<std::size_t>(s)];
}

// Whether the note of table `broj` names the special case.
constexpr bool slucaj_tabele(PosebniSlucaj s, std::optional<int> broj) {
    if (!broj || !je_tabela(*broj)) return false;
    for (const int t : opis_slucaja(s).tabele)
        if (t == *broj) return true;
    return false;
}

// Whether the record ticks the special case.
inline bool oznacen(const UlazniPodaci& u, PosebniSlucaj s) { return u.*opis_slucaja(s).zastavica; }

// The tables whose notes a record's special cases may meet: the table of its
// kind, state, group and basis, and for a pressure accessory judged by both
// bases the volume table and the size table.
std::vector<int> tabele_slucajeva(const UlazniPodaci& u);

// Annex II, note to table 7: a fluid above 350 °C (350 itself does not
// count) raises category II of that table to III.
inline constexpr int TABELA_TEMPERATURE = 7;
inline constexpr double TS_GRANICA_TABELE_7 = 350.0;
inline bool iznad_granice_ts(const UlazniPodaci& u) { return u.ts && *u.ts > TS_GRANICA_TABELE_7; }

// One text per special case that the deciding table `tabela` does not take,
// for a result classified on a table: each ticked one ("Sklop za
// proizvodnju tople vode (Prilog II, napomena uz Tabelu 4) — ne primjenjuje
// se: razvrstano je po Tabeli 9."), and, by both bases, a TS above 350 °C
// that would raise category II of table 7 when the volume table decides.
std::vector<std::string> neprimijenjeni_slucajevi(const UlazniPodaci& u, std::optional<int> tabela);

// Exceptions that replace the category's modules, as primijenjeni_izuzeci
// names them, and their one-line texts for the result's face.
inline constexpr std::string_view IZUZETAK_EKSPRES_LONAC = "Ekspres lonci - moduli kategorije III";
inline constexpr std::string_view IZUZETAK_TOPLA_VODA = "Sklopovi za toplu vodu (član 4(2))";
inline constexpr std::string_view OPIS_IZUZETKA_EKSPRES_LONAC =
    "Ekspres lonac (napomena uz Tabelu 5) — projektovanje po jednom od modula kategorije III.";
inline constexpr std::string_view OPIS_IZUZETKA_TOPLA_VODA =
    "Sklop za toplu vodu (član 4(2)) — modul B (projektni tip) ili modul H, uz prijavljeno "
    "tijelo.";

// The one-line text of an exception that replaced the category's modules, or
// nothing.
std::optional<std::string_view> izuzetak_modula(const Rezultat& r);

// TS of a form or list that leaves the field empty, in °C.
inline constexpr double TS_PODRAZUMIJEVANO = 20.0;

// The dimension a table is read with: V for tables 1 to 5, DN for 6 to 9.
inline double dimenzija(const UlazniPodaci& u, int broj_tabele) {
    return je_dn_tabela(broj_tabele) ? u.dn : u.v;
}

// ---------------------------------------------------------------------------
// Annex III modules and Annex II notes
// ---------------------------------------------------------------------------

struct Modul {
    std::string_view id;
    std::string_view oznaka;
    std::string_view kratko;
    std::string_view naziv;
    std::span<const std::string_view> proizvodjac;
    std::optional<std::span<const std::string_view>> tijelo;  // absent only for "A"
    std::string_view napomena;
};

// The thirteen modules of the categories, then module B (design type) alone,
// which only hot-water assemblies take (Article 4(2)).
extern const std::array<Modul, 14> MODULI;

// The entry of a module identifier; throws std::out_of_range for an unknown one.
const Modul& modul(std::string_view id);

struct Napomena {
    std::string_view izvor;
    std::string_view tekst;
};

extern const Napomena NAPOMENA_DEMARKACIJA;

// Notes per table, index broj - 1: empty for tables 3, 8 and 9.
extern const std::array<std::span<const Napomena>, BROJ_TABELA> NAPOMENE_TABELA;

// The demarcation note followed by the notes of the table, as a new sequence.
std::vector<Napomena> napomene_za_tabelu(std::optional<int> broj_tabele);

// Whether a note of napomene_za_tabelu is shown as applied: a table's own
// note, when the result applied an exception. Every exception with such a
// text belongs to the one note of its table; the demarcation note never is.
bool napomena_primijenjena(const Napomena& n, const std::vector<std::string>& primijenjeni_izuzeci);

}  // namespace ped
