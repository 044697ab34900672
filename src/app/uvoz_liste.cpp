#include "app/uvoz_liste.hpp"

#include <QFile>
#include <algorithm>

#include "lista/red_unosa.hpp"
#include "lista/ulaz_liste.hpp"
#include "qtekst/qtekst.hpp"

using ped::q;

std::size_t UvezenaLista::broj_ispravnih() const {
    return static_cast<std::size_t>(std::count(ispravne.begin(), ispravne.end(), true));
}

void UvezenaLista::bez_neispravnih() {
    std::vector<ped::Stavka> ostale;
    for (std::size_t i = 0; i < stavke.size(); ++i)
        if (ispravne[i]) ostale.push_back(std::move(stavke[i]));
    stavke = std::move(ostale);
    ispravne.assign(stavke.size(), true);
}

QString UvezenaLista::izvjestaj() const {
    QStringList dijelovi;
    if (!napomene.isEmpty())
        dijelovi << QStringLiteral("Napomene:\n• ") + napomene.join(QStringLiteral("\n• "));
    if (!neuvezeni.isEmpty())
        dijelovi << QStringLiteral("Neispravni redovi:\n• ") +
                        neuvezeni.join(QStringLiteral("\n• "));
    return dijelovi.join(QStringLiteral("\n\n"));
}

namespace {

// The register holds one space per item: a chamber's row comes in as an item
// of its own, said with its vessel's category so that none reads lower.
std::string napomena_komore(const ovranik::cli::RedUnosa& red) {
    std::string n = ped::oznaka_komore(red.komora) + " — registar drži komoru kao zasebnu stavku";
    if (red.posuda && red.posuda->rezultat)
        n += "; posuda (član 13(2)): " + ped::tekst_rezultata(*red.posuda->rezultat) +
             ", odlučuje " + ped::oznaka_komore(red.posuda->naziv_odlucujuce());
    return n + ".";
}

}  // namespace

UvezenaLista procitaj_listu(const QString& putanja) {
    UvezenaLista l;
    const ovranik::cli::Napomena napomena = [&](const std::string& n) { l.napomene << q(n); };
    auto ulaz = ovranik::cli::otvori_ulaz(QFile::encodeName(putanja).toStdString(), std::nullopt,
                                          std::nullopt, napomena);
    if (!ulaz.citac) {
        l.problem = ulaz.greska;
        return l;
    }
    l.problem = (*ulaz.citac)(
        [&](ovranik::cli::RedUnosa&& red) {
            ++l.redova;
            const QString mjesto =
                QStringLiteral("red %1 (linija %2): ").arg(red.red).arg(red.linija);
            for (const auto& n : red.napomene) l.napomene << mjesto + q(n);
            if (!red.komora.empty()) l.napomene << mjesto + q(napomena_komore(red));
            if (!red.ulaz) {
                for (const auto& g : red.greske) l.neuvezeni << mjesto + q(g);
                l.stavke.push_back(ovranik::cli::stavka_reda(red.celije));
                l.ispravne.push_back(false);
                return;
            }
            l.stavke.push_back(ovranik::cli::stavka_iz_reda(red));
            l.ispravne.push_back(true);
        },
        napomena);
    return l;
}
