// Lists into the project (CSV, XLSX, ODS) and the register out as CSV and
// XLSX with its results.
#include <QFileInfo>
#include <QHash>
#include <QMainWindow>

#include "app/dijalozi.hpp"
#include "app/dijalozi_projekta.hpp"
#include "app/fajlovi.hpp"
#include "app/kontroler_projekta.hpp"
#include "app/kontroler_projekta_detail.hpp"
#include "app/kursor_cekanja.hpp"
#include "app/pokretanje.hpp"
#include "app/registar.hpp"
#include "app/uvoz_liste.hpp"
#include "lista/izlaz.hpp"
#include "lista/radna_knjiga.hpp"
#include "lista/ulaz_liste.hpp"
#include "ped_logic/citat.hpp"
#include "qtekst/qtekst.hpp"
#include "zapis/zapis.hpp"

using ped::q;
using ped::qcitat;

namespace {

const QString FILTER_LISTE = QStringLiteral(
    "Liste opreme (*.csv *.xlsx *.ods);;CSV tabela (*.csv);;Radna knjiga "
    "(*.xlsx *.ods);;Svi fajlovi (*)");

}  // namespace

void KontrolerProjekta::uvezi_listu() {
    if (!ima_projekat() || samo_za_citanje()) return;
    const QString putanja = izaberi_za_otvaranje(
        &prozor_, VrstaFajla::lista, QStringLiteral("Uvezi listu opreme"), FILTER_LISTE);
    if (!putanja.isEmpty()) uvezi_listu(putanja);
}

namespace {

// Labels that name more than one item of the project, the new ones counted:
// "„C-3” (2 stavke)", sorted.
QStringList ponovljene_oznake(const std::vector<ped::Stavka>& postojece,
                              const std::vector<ped::Stavka>& nove) {
    QHash<QString, int> broj;
    for (const auto* stavke : {&postojece, &nove})
        for (const ped::Stavka& st : *stavke)
            if (!st.oznaka_projekta.empty()) ++broj[q(st.oznaka_projekta)];
    QStringList ponovljene;
    for (auto it = broj.cbegin(); it != broj.cend(); ++it)
        if (it.value() > 1)
            ponovljene << QStringLiteral("%1 (%2 stavke)").arg(qcitat(it.key())).arg(it.value());
    ponovljene.sort();
    return ponovljene;
}

// "Uvezeno stavki: 3 od 4 redova liste „x.csv”." and what became of the
// failing rows.
QString sazetak_uvoza(std::size_t uvezeno, std::size_t redova, std::size_t ispravnih,
                      std::size_t neispravnih, const QString& ime) {
    QString sazetak = QStringLiteral("Uvezeno stavki: %1 od %2 redova liste %3.")
                          .arg(uvezeno)
                          .arg(redova)
                          .arg(ime);
    if (neispravnih > 0)
        sazetak +=
            uvezeno > ispravnih
                ? QStringLiteral(" Neispravnih stavki za ispravku u formi: %1.").arg(neispravnih)
                : QStringLiteral(" Preskočeno neispravnih redova: %1.").arg(neispravnih);
    return sazetak;
}

}  // namespace

std::optional<bool> KontrolerProjekta::uvozi_neispravne(const UvezenaLista& lista,
                                                        const QString& ime) {
    const std::size_t ispravnih = lista.broj_ispravnih();
    DijalogTeksta d(
        &prozor_, QStringLiteral("Uvoz liste"),
        QStringLiteral("Ispravnih redova: %1 od %2 liste %3; neispravnih: %4.\n\n"
                       "Neispravni redovi mogu se uvesti kao neispravne stavke (označene u "
                       "registru, za ispravku u formi) ili preskočiti.")
            .arg(ispravnih)
            .arg(lista.redova)
            .arg(ime)
            .arg(lista.stavke.size() - ispravnih),
        lista.izvjestaj(), true);
    switch (dijalozi().izvrsi_dijalog(d)) {
    case QDialog::Accepted: return true;
    case PRESKOCI_NEISPRAVNE: return false;
    default: return std::nullopt;
    }
}

void KontrolerProjekta::uvezi_listu(const QString& putanja) {
    if (!ima_projekat() || samo_za_citanje()) return;
    UvezenaLista lista = [&] {
        KursorCekanja k;
        return procitaj_listu(putanja);
    }();
    if (lista.problem) {
        dijalozi().greska(&prozor_, QStringLiteral("Lista nije uvezena"),
                          QStringLiteral("Lista nije uvezena:\n\n") + qcitat(putanja) +
                              QStringLiteral(": ") + vidljivo(q(*lista.problem)));
        return;
    }
    const QString ime = qcitat(QFileInfo(putanja).fileName());
    if (const QStringList p = ponovljene_oznake(dokument_->stavke(), lista.stavke); !p.isEmpty())
        lista.napomene << QStringLiteral("Ponovljene oznake u projektu: ") +
                              p.join(QStringLiteral(", "));
    const std::size_t ispravnih = lista.broj_ispravnih();
    const std::size_t neispravnih = lista.stavke.size() - ispravnih;
    // Failing rows: the user imports them as failing items or skips them,
    // having read their messages.
    if (neispravnih > 0) {
        const std::optional<bool> i_neispravne = uvozi_neispravne(lista, ime);
        if (!i_neispravne) {
            veze_.status(QStringLiteral("Uvoz liste %1 otkazan; ništa nije uvezeno.").arg(ime));
            return;
        }
        if (!*i_neispravne) lista.bez_neispravnih();
    }
    const std::size_t uvezeno = lista.stavke.size();
    // One step to undo, however many items; an export of the register never
    // replaces the list they came from.
    dokument_->uvezi(std::move(lista.stavke), detail::u_putanju(putanja));
    const QString sazetak = sazetak_uvoza(uvezeno, lista.redova, ispravnih, neispravnih, ime);
    veze_.status(sazetak);
    if (neispravnih == 0)
        if (const QString tekst = lista.izvjestaj(); !tekst.isEmpty()) {
            DijalogTeksta d(&prozor_, QStringLiteral("Uvoz liste"), sazetak, tekst);
            dijalozi().izvrsi_dijalog(d);
        }
}

void KontrolerProjekta::izvezi(const QString& naslov, const QString& ime, const QString& filter,
                               const std::function<void(const std::string&)>& pisi) {
    if (!ima_projekat() || !podaci_svjezi()) return;
    const QString putanja = izaberi_za_cuvanje(&prozor_, VrstaFajla::lista, naslov, ime, filter);
    if (putanja.isEmpty() || !cilj_nije_ulaz(putanja, QStringLiteral("Registar nije izvezen")))
        return;
    try {
        KursorCekanja k;
        pisi(detail::u_putanju(putanja));
    } catch (const std::exception& e) {
        dijalozi().greska(
            &prozor_, QStringLiteral("Greška"),
            QStringLiteral("Registar nije izvezen:\n\n") + vidljivo(QString::fromUtf8(e.what())));
        return;
    }
    veze_.status(QStringLiteral("Registar izvezen: ") + putanja);
}

void KontrolerProjekta::izvezi_csv() {
    izvezi(QStringLiteral("Izvezi registar (CSV)"), QStringLiteral("registar.csv"),
           QStringLiteral("CSV tabela (*.csv)"), [this](const std::string& putanja) {
               const registar::RegistarModel& m = registar_->model();
               std::string izlaz;
               ovranik::lista::dodaj_csv_zaglavlje(izlaz);
               std::size_t i = 0;
               ovranik::lista::citaj_stavke(m.stavke(), [&](ovranik::lista::RedUnosa&& red) {
                   const auto& r = m.obrada(static_cast<int>(i++)).rezultat;
                   ovranik::lista::dodaj_csv_red(izlaz, red, r ? &*r : nullptr);
               });
               ped::zapis::sacuvaj(putanja, izlaz);
           });
}

void KontrolerProjekta::izvezi_xlsx() {
    izvezi(QStringLiteral("Izvezi registar (XLSX)"), QStringLiteral("registar.xlsx"),
           QStringLiteral("Excel radna knjiga (*.xlsx)"), [this](const std::string& putanja) {
               const registar::RegistarModel& m = registar_->model();
               std::vector<ped::lista::RedRezultata> redovi;
               redovi.reserve(m.stavke().size());
               for (int r = 0; r < m.rowCount(); ++r) {
                   const registar::ObradjenaStavka& o = m.obrada(r);
                   redovi.push_back({static_cast<std::size_t>(r) + 1, ped::celije(m.stavka(r)),
                                     o.rezultat ? &*o.rezultat : nullptr, o.greske, o.napomene,
                                     o.ulaz ? &*o.ulaz : nullptr});
               }
               ped::lista::sacuvaj_xlsx_rezultata(putanja, redovi);
           });
}
