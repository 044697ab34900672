/*
 * Works out, item by item, the two categories that govern an assembly and the Bosnian lines that
 * justify them. Each item is labelled, then counts as out of scope, towards the protection maximum
 * alone, or towards both the integration and protection maxima. A maximum keeps just its highest
 * category and the first few names that reach it, so the items themselves need not be kept.
 * Reading the result changes nothing, so it can be taken at any point and gathering can go on.
 */
#include "ped_logic/sklop.hpp"

namespace ped {

namespace {

// "A, B, C" or "A, B, C, D, E i još 3".
std::string nabroji(const detail::Navedene& n) {
    std::string s;
    for (std::size_t i = 0; i < n.prve.size(); ++i) {
        if (i > 0) s += ", ";
        s += n.prve[i];
    }
    // The count runs past the stored names: 8 items with 5 stored end in "i još 3".
    if (n.broj > n.prve.size()) s += " i još " + std::to_string(n.broj - n.prve.size());
    return s;
}

// Reads the category unchecked, so callers must first make sure one is set.
std::string linija(std::string_view uvod, const detail::Najvisa& n) {
    return std::string(uvod) + std::string(kod(*n.kategorija)) + " (" + nabroji(n.stavke) + ").";
}

}  // namespace

namespace detail {

void Navedene::dodaj(std::string naziv) {
    if (prve.size() < NAJVISE_NAVEDENIH) prve.push_back(std::move(naziv));
    ++broj;
}

void Najvisa::dodaj(Kategorija k, std::string naziv) {
    // A strictly higher category restarts the list and an equal one joins it: I, III, II, III
    // leaves III with two names.
    if (!kategorija || indeks(k) > indeks(*kategorija)) {
        kategorija = k;
        stavke = {};
    }
    if (k == *kategorija) stavke.dodaj(std::move(naziv));
}

}  // namespace detail

std::string oznaka_stavke(const UlazniPodaci& u, std::size_t redni_broj) {
    if (!u.oznaka_projekta.empty()) return u.oznaka_projekta;
    if (!u.naziv_opreme.empty()) return u.naziv_opreme;
    return "stavka " + std::to_string(redni_broj);
}

std::string oznaka_reda(const UlazniPodaci& u, std::size_t red) {
    const std::string broj = "red " + std::to_string(red);
    if (!u.oznaka_projekta.empty()) return u.oznaka_projekta + " (" + broj + ")";
    if (!u.naziv_opreme.empty()) return u.naziv_opreme + " (" + broj + ")";
    return broj;
}

KategorijeSklopa kategorije_sklopa(std::span<const StavkaSklopa> stavke) {
    SklopUNastajanju sklop;
    for (const StavkaSklopa& s : stavke) sklop.dodaj(*s.ulaz, *s.rezultat);
    return sklop.kategorije();
}

void SklopUNastajanju::dodaj(const UlazniPodaci& u, const Rezultat& r,
                             std::optional<std::size_t> red) {
    // Counts out-of-scope items too, so "stavka 3" is the third item passed, whatever became of
    // the first two.
    ++broj_;
    std::string naziv = red ? oznaka_reda(u, *red) : oznaka_stavke(u, broj_);
    // Tested before the kind, so an out-of-scope safety accessory does not contribute its
    // protected category either.
    if (r.van_opsega_ped) {
        van_opsega_.dodaj(std::move(naziv));
    } else if (u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR) {
        // A safety accessory made for specific equipment names that
        // equipment's category: equipment to be protected.
        if (u.sig_pribor_kat_opreme)
            zastita_.dodaj(*u.sig_pribor_kat_opreme, "oprema koju štiti " + naziv);
    } else {
        // Copies the name, because the next call moves it away; the order of the two matters.
        integracija_.dodaj(r.kategorija, naziv);
        zastita_.dodaj(r.kategorija, std::move(naziv));
    }
}

KategorijeSklopa SklopUNastajanju::kategorije() const {
    const detail::Najvisa& integracija = integracija_;
    const detail::Najvisa& zastita = zastita_;
    KategorijeSklopa k{integracija.kategorija, zastita.kategorija, {}};
    auto& o = k.obrazlozenje;
    o.push_back(integracija.kategorija
                    ? linija("Član 14(6)(b): integracija dijelova sklopa (Prilog I, tačke 2.3, "
                             "2.8 i 2.9) ocjenjuje se prema najvišoj kategoriji opreme sklopa, "
                             "ne računajući sigurnosni pribor: kategorija ",
                             integracija)
                    : "Član 14(6)(b): sklop nema opreme osim sigurnosnog pribora u području "
                      "primjene Direktive, pa se kategorija za integraciju ne određuje.");
    o.push_back(zastita.kategorija
                    ? linija("Član 14(6)(c): zaštita sklopa od prekoračenja dozvoljenih radnih "
                             "granica (Prilog I, tačke 2.10 i 3.2.3) ocjenjuje se prema najvišoj "
                             "kategoriji opreme koju treba zaštititi: kategorija ",
                             zastita)
                    : "Član 14(6)(c): sklop nema opreme koju treba zaštititi u području "
                      "primjene Direktive, pa se kategorija za zaštitu ne određuje.");
    // Without out-of-scope items the reasoning has two lines, (b) then (c).
    if (van_opsega_.broj > 0)
        o.push_back(
            "Izvan područja primjene Direktive (PS ≤ 0,5 bar, član 1(1)), ne ulazi u "
            "kategorije sklopa: " +
            nabroji(van_opsega_) + ".");
    return k;
}

}  // namespace ped
