/*
 * Turns a vessel's chambers into one classification. razvrstaj_posudu reads the typed chambers
 * into checked items and hands them to razvrstaj_komore, which also accepts chambers read
 * elsewhere. That function gathers errors and notes in one RezultatPosude, and only while the
 * error list is empty does it go on to decide, either by the strictest chamber or, for a membrane,
 * by one pooled space. Both ways rank results with strozi and compose the reasoning in
 * rezultat_posude. The order matters: the deciding steps dereference each chamber's input and
 * result unchecked.
 */
#include "ped_logic/komore.hpp"

#include <algorithm>

#include "ped_logic/citat.hpp"
#include "ped_logic/detail_tekst.hpp"
#include "ped_logic/izbori.hpp"
#include "ped_logic/unos.hpp"

namespace ped {

namespace {

using detail::obrezi_celiju;

constexpr std::string_view NAZIV_KOMORE_U_PORUCI = "Naziv komore";

// The vessel's own fields: its kind must be a vessel, Article 13(2).
void provjeri_vrstu(std::string_view vrsta, RezultatPosude& rez) {
    // The blank case is tested first because greska_vrste_posude also returns nothing for a blank
    // kind, so the note about the default would otherwise be lost. A blank kind is a note, not an
    // error, and classification goes on.
    if (obrezi_celiju(vrsta).empty())
        rez.napomene.push_back("vrsta_opreme — nije navedeno; uzeto je podrazumijevano „" +
                               std::string(OPREMA_POSUDA) + "”.");
    else if (auto g = greska_vrste_posude(vrsta))
        rez.greske.push_back(std::move(*g));
}

// Names: each counted once, none too long.
void provjeri_nazive(RezultatPosude& rez) {
    for (std::size_t i = 0; i < rez.komore.size(); ++i) {
        const std::string& n = rez.komore[i].naziv;
        if (auto poruka = provjeri_duzinu_naziva(NAZIV_KOMORE_U_PORUCI, n))
            rez.greske.push_back(std::move(*poruka));
        // Only the first place of a name reports the repetition. With names A, B, A the message
        // comes at index 0; at index 2 an earlier A is found, so nothing is added.
        const bool prva =
            std::none_of(rez.komore.begin(), rez.komore.begin() + static_cast<long>(i),
                         [&](const RazvrstanaKomora& k) { return k.naziv == n; });
        // The count runs over the whole list and includes the chamber itself, hence more than one.
        const bool ponovljena =
            std::count_if(rez.komore.begin(), rez.komore.end(),
                          [&](const RazvrstanaKomora& k) { return k.naziv == n; }) > 1;
        if (prva && ponovljena)
            rez.greske.push_back(oznaka_komore(n) + " — navedena je više puta.");
    }
}

// One chamber read as an item of the vessel's kind, name and label.
RazvrstanaKomora procitaj_komoru(const PosudaSKomorama& p, const Komora& k, std::size_t i) {
    RazvrstanaKomora rk;
    // The index counts from 0, the default name from 1. An unnamed first chamber becomes "Komora
    // 1", and if another chamber was typed with that very name, provjeri_nazive reports the two as
    // repeated.
    rk.naziv = naziv_komore(k.naziv, i + 1);
    // Works on a copy, so the caller's chamber keeps its own typed fields while the vessel's kind,
    // name and label replace them for the check.
    Stavka s = k.stavka;
    s.vrsta_opreme = OPREMA_POSUDA;
    s.naziv_opreme = p.naziv_opreme;
    s.oznaka_projekta = p.oznaka_projekta;
    rk.provjera = provjeri_stavku(s);
    return rk;
}

// A chamber's messages and notes become the vessel's, naming it; the
// vessel's name and label are said once, not per chamber. A valid chamber
// is classified.
void uzmi_komoru(RazvrstanaKomora& rk, RezultatPosude& rez) {
    const std::string o = oznaka_komore(rk.naziv);
    // greske and polja_gresaka run in parallel: the same index gives a message and the field it
    // concerns, so the two must be kept equally long.
    for (std::size_t g = 0; g < rk.provjera.greske.size(); ++g) {
        const PoljeStavke polje = rk.provjera.polja_gresaka[g];
        const std::string& poruka = rk.provjera.greske[g];
        if (polje == PoljeStavke::naziv_opreme || polje == PoljeStavke::oznaka_projekta) {
            // The vessel's name and label were copied into each chamber by procitaj_komoru, so a
            // fault in them comes back once per chamber with the same text. Comparing texts keeps
            // a single copy, without a chamber's name in front.
            if (std::find(rez.greske.begin(), rez.greske.end(), poruka) == rez.greske.end())
                rez.greske.push_back(poruka);
        } else {
            rez.greske.push_back(o + " — " + poruka);
        }
    }
    for (const std::string& n : rk.provjera.napomene) rez.napomene.push_back(o + " — " + n);
    // An absent input leaves the chamber without a result. The later steps count on such a chamber
    // having brought at least one message, which stops the vessel before they run.
    if (rk.provjera.ulaz) rk.rezultat = razvrstaj(rk.provjera);
}

// "Komora „Plašt” — Tabela 2: PS = 10 bar, V = 150 l, PS x V = 1500 bar·l —
// Kategorija III."
std::string red_komore(const RazvrstanaKomora& k) {
    // Needs both the input and the result to be present, which holds because it is reached only
    // after the error checks in razvrstaj_komore.
    const UlazniPodaci& u = *k.provjera.ulaz;
    const Rezultat& r = *k.rezultat;
    std::string s = oznaka_komore(k.naziv) + " — ";
    if (r.broj_tabele) s += std::string(kratki_naziv_tabele(*r.broj_tabele)) + ": ";
    s += "PS = " + fmt(u.ps) + " bar, V = " + fmt(u.v) + " l, PS x V = " + fmt(u.ps * u.v) +
         " bar·l — " + tekst_rezultata(r) + ".";
    return s;
}

// The first of the strictest results; `rezultati` is not empty.
std::size_t najstrozi(const std::vector<Rezultat>& rezultati) {
    std::size_t n = 0;
    // The comparison is strict, so a tie keeps the earlier place: for categories II, III, III the
    // index goes from 0 to 1 and stays there.
    for (std::size_t i = 1; i < rezultati.size(); ++i)
        if (strozi(rezultati[i], rezultati[n])) n = i;
    return n;
}

// The other chambers that reach the deciding one's result, for the tie's words.
std::string iste_kategorije(const std::vector<Rezultat>& rezultati, std::size_t odlucujuca,
                            const std::vector<RazvrstanaKomora>& komore) {
    // Since the deciding result is among the strictest, "not stricter than this one" means equal
    // to it. For II, III, III with index 1 deciding, only the third chamber is listed.
    std::string s;
    for (std::size_t i = 0; i < rezultati.size(); ++i)
        if (i != odlucujuca && !strozi(rezultati[odlucujuca], rezultati[i]))
            s += (s.empty() ? "" : ", ") + ("„" + bez_kontrolnih(komore[i].naziv) + "”");
    return s;
}

// The vessel's result: the deciding classification, its reasoning led by the
// chambers' lines and the article's, each of its own lines naming its chamber.
Rezultat rezultat_posude(Rezultat odluka, std::string_view naziv_odlucujuce,
                         const std::vector<RazvrstanaKomora>& komore, std::string clanak) {
    // The lines are built in a new list because the chambers' lines and the article must precede
    // the deciding result's own, which are still being read from.
    std::vector<std::string> obrazlozenje;
    for (const RazvrstanaKomora& k : komore) obrazlozenje.push_back(red_komore(k));
    obrazlozenje.push_back(std::move(clanak));
    const std::string o = oznaka_komore(naziv_odlucujuce);
    for (const std::string& red : odluka.obrazlozenje) obrazlozenje.push_back(o + ": " + red);
    odluka.obrazlozenje = std::move(obrazlozenje);
    return odluka;
}

void po_najvisoj_komori(RezultatPosude& rez) {
    std::vector<Rezultat> rezultati;
    // Same order as rez.komore, so the index from najstrozi serves both lists.
    for (const RazvrstanaKomora& k : rez.komore) rezultati.push_back(*k.rezultat);
    const std::size_t n = najstrozi(rezultati);
    const RazvrstanaKomora& odlucujuca = rez.komore[n];
    std::string clanak =
        "Član 13(2): posuda sastavljena od više komora razvrstava se u najvišu kategoriju "
        "pojedinačnih komora — odlučuje " +
        oznaka_komore(odlucujuca.naziv) + " (" + tekst_rezultata(rezultati[n]) + ")";
    if (const std::string iste = iste_kategorije(rezultati, n, rez.komore); !iste.empty())
        clanak += "; isti rezultat daje i " + iste + " — navodi se prva komora";
    clanak += ".";
    rez.odlucujuca = n;
    rez.ulaz = *odlucujuca.provjera.ulaz;
    // Copied before the next statement moves the text away into the reasoning.
    rez.clanak = clanak;
    rez.rezultat = rezultat_posude(rezultati[n], odlucujuca.naziv, rez.komore, std::move(clanak));
}

// Gas-loaded accumulators and the like: the chambers are one space of the
// highest PS and the total volume, classified on each chamber's fluid; the
// fluid requiring the higher category decides, a tie naming the first.
void po_membrani(RezultatPosude& rez) {
    double ps = 0.0, v = 0.0;
    // Pools the chambers: 10 bar with 150 l and 4 bar with 50 l give PS = 10 bar and V = 200 l, so
    // a product of 2000 bar·l.
    for (const RazvrstanaKomora& k : rez.komore) {
        ps = std::max(ps, k.provjera.ulaz->ps);
        v += k.provjera.ulaz->v;
    }
    std::vector<UlazniPodaci> ulazi;
    std::vector<Rezultat> rezultati;
    for (const RazvrstanaKomora& k : rez.komore) {
        // The pooled values go into a copy. The chamber keeps its own PS and V, so its line in the
        // reasoning still shows them, and its own category can be lower than the vessel's.
        UlazniPodaci u = *k.provjera.ulaz;
        u.ps = ps;
        u.v = v;
        rezultati.push_back(razvrstaj(u, k.provjera.redovi_fluida, k.provjera.redovi_jedinica));
        ulazi.push_back(std::move(u));
    }
    const std::size_t n = najstrozi(rezultati);
    std::string clanak =
        "Član 13(2): komore posude odvaja samo elastična membrana ili meh — posuda se razvrstava "
        "kao jedan prostor, sa PS = " +
        fmt(ps) + " bar (najveći PS komora) i ukupnom zapreminom komora V = " + fmt(v) +
        " l, prema fluidu koji zahtijeva višu kategoriju: " + oznaka_komore(rez.komore[n].naziv) +
        " (" + tekst_rezultata(rezultati[n]) + ").";
    rez.odlucujuca = n;
    rez.ulaz = ulazi[n];
    rez.clanak = clanak;
    rez.rezultat =
        rezultat_posude(rezultati[n], rez.komore[n].naziv, rez.komore, std::move(clanak));
}

}  // namespace

std::optional<std::string> greska_vrste_posude(std::string_view vrsta_opreme) {
    const std::string_view t = obrezi_celiju(vrsta_opreme);
    if (t.empty()) return std::nullopt;
    const auto v = procitaj_izraz(IZRAZI_VRSTE, t);
    // Two different refusals: text that names no known kind gets the list of permitted ones, while
    // a known kind other than a vessel is told that only vessels have chambers.
    if (!v)
        return "vrsta_opreme — nepoznata vrijednost " + citat(t, NAJDUZI_CITAT) +
               " (dozvoljeno: " + kljucevi_izraza(IZRAZI_VRSTE) + ").";
    if (*v != VrstaOpreme::posuda)
        return "vrsta_opreme — komore (član 13(2)) ima samo posuda pod pritiskom, a ne " +
               std::string(naziv_vrste(kljuc(*v))) + ".";
    return std::nullopt;
}

bool je_kolona_komore(std::string_view naziv) {
    // Without a bracket find_first_of gives npos and substr takes the whole header. A header that
    // is empty or begins with a bracket reduces to nothing and is refused.
    const std::string s = sazeto(naziv.substr(0, naziv.find_first_of("([")));
    return !s.empty() && std::any_of(NASLOVI_KOMORE.begin(), NASLOVI_KOMORE.end(),
                                     [&](std::string_view n) { return sazeto(n) == s; });
}

std::string oznaka_komore(std::string_view naziv) {
    return "Komora „" + bez_kontrolnih(naziv) + "”";
}

std::string naziv_komore(std::string_view naziv, std::size_t redni_broj) {
    const std::string_view t = obrezi_celiju(naziv);
    return t.empty() ? "Komora " + std::to_string(redni_broj) : std::string(t);
}

bool strozi(const Rezultat& a, const Rezultat& b) {
    // False in both directions for equal results, which the tie handling in najstrozi and
    // iste_kategorije relies on. Two chambers can share KAT_SEP, one at 0.4 bar and outside the
    // scope, the other at 1 bar and inside it: the second is stricter.
    if (a.kategorija != b.kategorija) return indeks(a.kategorija) > indeks(b.kategorija);
    return !a.van_opsega_ped && b.van_opsega_ped;
}

RezultatPosude razvrstaj_komore(std::string_view vrsta_opreme, std::vector<RazvrstanaKomora> komore,
                                bool membrana) {
    RezultatPosude rez;
    provjeri_vrstu(vrsta_opreme, rez);
    if (komore.empty()) rez.greske.emplace_back("Posuda nema nijednu komoru (član 13(2)).");
    // Moved in before the early return, so the caller gets the chambers back even when the kind is
    // refused or the list is empty.
    rez.komore = std::move(komore);
    if (!rez.greske.empty()) return rez;
    // Chamber errors and name errors are both collected before the next check, so the user sees
    // them together.
    for (RazvrstanaKomora& rk : rez.komore) uzmi_komoru(rk, rez);
    provjeri_nazive(rez);
    if (!rez.greske.empty()) return rez;
    if (membrana)
        po_membrani(rez);
    else
        po_najvisoj_komori(rez);
    return rez;
}

RezultatPosude razvrstaj_posudu(const PosudaSKomorama& p) {
    std::vector<RazvrstanaKomora> komore;
    for (std::size_t i = 0; i < p.komore.size(); ++i)
        komore.push_back(procitaj_komoru(p, p.komore[i], i));
    return razvrstaj_komore(p.vrsta_opreme, std::move(komore), p.membrana);
}

}  // namespace ped
