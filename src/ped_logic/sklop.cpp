#include "sklop.hpp"

namespace ped {

namespace {

constexpr std::size_t NAJVISE_NAVEDENIH = 5;  // items named in one reasoning line

// "A, B, C" or "A, B, C, D, E i još 3".
std::string nabroji(const std::vector<std::string>& nazivi) {
    std::string s;
    for (std::size_t i = 0; i < nazivi.size() && i < NAJVISE_NAVEDENIH; ++i) {
        if (i > 0) s += ", ";
        s += nazivi[i];
    }
    if (nazivi.size() > NAJVISE_NAVEDENIH)
        s += " i još " + std::to_string(nazivi.size() - NAJVISE_NAVEDENIH);
    return s;
}

// The highest category seen so far and the items that reach it.
struct Najvisa {
    std::optional<Kategorija> kategorija;
    std::vector<std::string> stavke;

    void dodaj(Kategorija k, std::string naziv) {
        if (!kategorija || indeks(k) > indeks(*kategorija)) {
            kategorija = k;
            stavke.clear();
        }
        if (k == *kategorija) stavke.push_back(std::move(naziv));
    }
};

std::string linija(std::string_view uvod, const Najvisa& n) {
    return std::string(uvod) + std::string(kod(*n.kategorija)) + " (" + nabroji(n.stavke) + ").";
}

}  // namespace

std::string oznaka_stavke(const UlazniPodaci& u, std::size_t redni_broj) {
    if (!u.oznaka_projekta.empty()) return u.oznaka_projekta;
    if (!u.naziv_opreme.empty()) return u.naziv_opreme;
    return "stavka " + std::to_string(redni_broj);
}

KategorijeSklopa kategorije_sklopa(std::span<const StavkaSklopa> stavke) {
    Najvisa integracija, zastita;
    std::vector<std::string> van_opsega;
    for (std::size_t i = 0; i < stavke.size(); ++i) {
        const UlazniPodaci& u = *stavke[i].ulaz;
        const Rezultat& r = *stavke[i].rezultat;
        std::string naziv = oznaka_stavke(u, i + 1);
        if (u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR) {
            // A safety accessory made for specific equipment names that
            // equipment's category: equipment to be protected.
            if (u.sig_pribor_kat_opreme)
                zastita.dodaj(*u.sig_pribor_kat_opreme, "oprema koju štiti " + naziv);
        } else if (r.van_opsega_ped) {
            van_opsega.push_back(std::move(naziv));
        } else {
            integracija.dodaj(r.kategorija, naziv);
            zastita.dodaj(r.kategorija, std::move(naziv));
        }
    }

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
    if (!van_opsega.empty())
        o.push_back(
            "Izvan područja primjene Direktive (PS ≤ 0,5 bar, član 1(1)), ne ulazi u "
            "kategorije sklopa: " +
            nabroji(van_opsega) + ".");
    return k;
}

}  // namespace ped
