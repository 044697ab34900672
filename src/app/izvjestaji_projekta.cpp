// The reports of the project's items: what an item's report knows of the
// project, one report per item into a folder, and the assembly's report.
#include <QFileInfo>
#include <QMainWindow>
#include <QProgressDialog>

#include "app/dijalozi.hpp"
#include "app/fajlovi.hpp"
#include "app/kontroler_projekta.hpp"
#include "app/kontroler_projekta_detail.hpp"
#include "app/kursor_cekanja.hpp"
#include "app/pokretanje.hpp"
#include "app/registar.hpp"
#include "ped_logic/citat.hpp"
#include "ped_report/izvjestaj.hpp"
#include "ped_report/izvjestaj_sklopa.hpp"
#include "qtekst/qtekst.hpp"
#include "zapis/zapis.hpp"

ped::izvjestaj::OkolnostiIzvjestaja KontrolerProjekta::okolnosti_izvjestaja(
    const std::optional<ped::Stavka>& stavka) const {
    ped::izvjestaj::OkolnostiIzvjestaja o;
    if (stavka) o.porijeklo = ped::izvjestaj::porijeklo_celija(ped::celije(*stavka));
    if (!ima_projekat()) return o;
    o.projekat = podaci_za_izvjestaj(dokument_->podaci());
    // The item's row, as the project's reports number it: the row loaded
    // while the form still holds it, else the first row equal to it.
    const registar::RegistarModel& m = registar_->model();
    if (ucitana_ && ucitana_->first < m.rowCount() && stavka && forma_ucitane_ &&
        *forma_ucitane_ == *stavka && m.stavka(ucitana_->first) == ucitana_->second) {
        o.redni_broj = static_cast<std::size_t>(ucitana_->first) + 1;
        return o;
    }
    for (int r = 0; stavka && r < m.rowCount(); ++r)
        if (m.stavka(r) == *stavka) {
            o.redni_broj = static_cast<std::size_t>(r) + 1;
            break;
        }
    return o;
}

bool KontrolerProjekta::podaci_svjezi() {
    if (!dokument_->provjeri_disk()) return true;
    switch (dijalozi().pitanje(
        &prozor_, QStringLiteral("Projekat je izmijenjen na disku"),
        QStringLiteral("Projekat %1 je izmijenjen na disku otkako je pročitan.\n\n"
                       "Učitati ga ponovo prije izlaza, ili zadržati projekat iz prozora?")
            .arg(ped::qcitat(putanja_projekta())),
        QMessageBox::Reset | QMessageBox::Ignore | QMessageBox::Cancel,
        {{QMessageBox::Reset, QStringLiteral("Učitaj ponovo")},
         {QMessageBox::Ignore, QStringLiteral("Zadrži moje")},
         {QMessageBox::Cancel, QStringLiteral("Otkaži")}})) {
    case QMessageBox::Reset: ucitaj_ponovo(); return !dokument_->izmjena_na_disku();
    case QMessageBox::Ignore: zadrzi_moje(); return true;
    default: return false;
    }
}

void KontrolerProjekta::izvjestaji_svih() {
    if (!ima_projekat() || !podaci_svjezi()) return;
    std::vector<int> redovi(static_cast<std::size_t>(registar_->model().rowCount()));
    for (std::size_t i = 0; i < redovi.size(); ++i) redovi[i] = static_cast<int>(i);
    izvjestaji(redovi);
}

void KontrolerProjekta::izvjestaji_izabranih() {
    if (!ima_projekat() || !podaci_svjezi()) return;
    izvjestaji(registar_->izabrani_redovi());
}

namespace {

// How a run of reports ended.
struct IshodIzvjestaja {
    int ukupno = 0, obradjeno = 0, napisano = 0;
    bool otkazano = false;
    QStringList neuspjeli;  // "stavka 2 (P-2): why"

    QString poruka(const QString& folder) const {
        QString tekst = QStringLiteral("Napisano izvještaja: %1 od %2, u folder:\n%3")
                            .arg(napisano)
                            .arg(ukupno)
                            .arg(folder);
        if (otkazano)
            tekst += QStringLiteral("\n\nIzrada je prekinuta; neobrađenih stavki: %1.")
                         .arg(ukupno - obradjeno);
        if (!neuspjeli.isEmpty())
            tekst +=
                QStringLiteral("\n\nNisu napisani:\n• ") + neuspjeli.join(QStringLiteral("\n• "));
        return tekst;
    }
};

// The report of the register's row `red` (from 0), naming the project, into
// the folder under its proposed name, never replacing a file; throws when it
// cannot be made or written.
void napisi_izvjestaj(const QString& folder, const ped::Stavka& stavka,
                      const registar::ObradjenaStavka& o, int red,
                      const ped::projekat::Projekat& projekat, const QString& vrijeme) {
    ped::izvjestaj::OkolnostiIzvjestaja okolnosti;
    okolnosti.redni_broj = static_cast<std::size_t>(red) + 1;
    okolnosti.projekat = podaci_za_izvjestaj(projekat);
    okolnosti.porijeklo = ped::izvjestaj::porijeklo_celija(ped::celije(stavka));
    const QByteArray pdf = ped::izvjestaj::izvjestaj_pdf(*o.ulaz, *o.rezultat, okolnosti);
    ped::zapis::sacuvaj_novi(
        detail::u_putanju(folder), ped::izvjestaj::ime_u_folderu(*o.ulaz, vrijeme), ".pdf",
        std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
}

// One row of a run: its report written, or the row named with why not. A
// failing item or a report that fails is named at the end; the others are
// still written.
void izvjestaj_reda(IshodIzvjestaja& ishod, const registar::RegistarModel& m, int red,
                    const QString& folder, const ped::projekat::Projekat& projekat,
                    const QString& vrijeme) {
    ++ishod.obradjeno;
    const registar::ObradjenaStavka& o = m.obrada(red);
    const QString opis = detail::opis_stavke(m.stavka(red), red) + QStringLiteral(": ");
    if (!o.ulaz) {
        ishod.neuspjeli << opis + detail::spojeno(o.greske, QStringLiteral(" "));
        return;
    }
    try {
        napisi_izvjestaj(folder, m.stavka(red), o, red, projekat, vrijeme);
        ++ishod.napisano;
    } catch (const std::exception& e) {
        ishod.neuspjeli << opis + QString::fromUtf8(e.what());
    }
}

// The run's progress: modal to the window, with room for the text and the
// whole percentage, whatever the font.
void pripremi_napredak(QProgressDialog& napredak) {
    napredak.setWindowTitle(QStringLiteral("Izvještaji"));
    napredak.setWindowModality(Qt::WindowModal);
    napredak.setMinimumWidth(napredak.fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    napredak.setMinimumDuration(0);
}

}  // namespace

void KontrolerProjekta::izvjestaji(const std::vector<int>& redovi) {
    if (redovi.empty()) {
        dijalozi().informacija(&prozor_, QStringLiteral("Nema stavki"),
                               QStringLiteral("Nema stavki za koje bi se napravili izvještaji."));
        return;
    }
    const QString folder =
        izaberi_folder_za(&prozor_, VrstaFajla::izvjestaj, QStringLiteral("Folder za izvještaje"));
    if (folder.isEmpty()) return;
    IshodIzvjestaja ishod;
    ishod.ukupno = static_cast<int>(redovi.size());
    QProgressDialog napredak(QStringLiteral("Izrada izvještaja…"), QStringLiteral("Otkaži"), 0,
                             ishod.ukupno, &prozor_);
    pripremi_napredak(napredak);
    const QString vrijeme = ped::izvjestaj::vremenska_oznaka();
    for (int red : redovi) {
        dijalozi().napredak(napredak, ishod.obradjeno);
        if (napredak.wasCanceled()) break;
        izvjestaj_reda(ishod, registar_->model(), red, folder, dokument_->podaci(), vrijeme);
    }
    ishod.otkazano = napredak.wasCanceled();
    dijalozi().napredak(napredak, ishod.ukupno);
    veze_.status(
        QStringLiteral("Napisano izvještaja: %1 od %2.").arg(ishod.napisano).arg(ishod.ukupno));
    if (ishod.otkazano || !ishod.neuspjeli.isEmpty())
        dijalozi().upozorenje(&prozor_, QStringLiteral("Izvještaji"), ishod.poruka(folder));
    else
        dijalozi().informacija(&prozor_, QStringLiteral("Izvještaji"), ishod.poruka(folder));
}

namespace {

// The register as the assembly's report reads it: every item, failing ones
// with their messages, named by their rows; with the project's data.
QByteArray sklop_registra(const registar::RegistarModel& m, std::string naziv,
                          const ped::projekat::Projekat& projekat) {
    ped::izvjestaj::IzvjestajSklopa sklop(std::move(naziv), podaci_za_izvjestaj(projekat));
    for (int r = 0; r < m.rowCount(); ++r) {
        const ped::Stavka& s = m.stavka(r);
        const registar::ObradjenaStavka& o = m.obrada(r);
        sklop.dodaj({static_cast<std::size_t>(r) + 1, s.oznaka_projekta, s.naziv_opreme,
                     s.vrsta_opreme, o.ulaz, o.rezultat, o.greske});
    }
    return sklop.pdf();
}

}  // namespace

void KontrolerProjekta::izvjestaj_sklopa() {
    if (!ima_projekat() || !podaci_svjezi()) return;
    if (registar_->model().rowCount() == 0) {
        dijalozi().informacija(&prozor_, QStringLiteral("Nema stavki"),
                               QStringLiteral("Projekat nema stavki za izvještaj sklopa."));
        return;
    }
    std::string naziv = dokument_->podaci().naziv;
    if (naziv.empty() && !putanja_projekta().isEmpty())
        naziv = QFileInfo(putanja_projekta()).completeBaseName().toStdString();
    // The report's own rule for a safe file name, over "<project> sklop".
    ped::UlazniPodaci za_ime;
    za_ime.oznaka_projekta = (naziv.empty() ? std::string("PED") : naziv) + " sklop";
    const QString osnova = ped::izvjestaj::osnova_predlozenog_naziva(za_ime);
    const QString putanja = izaberi_za_cuvanje(
        &prozor_, VrstaFajla::izvjestaj, QStringLiteral("Sačuvaj izvještaj sklopa"),
        QStringLiteral("%1_%2.pdf").arg(osnova, ped::izvjestaj::vremenska_oznaka()),
        QStringLiteral("PDF dokument (*.pdf)"));
    if (putanja.isEmpty() ||
        !cilj_nije_ulaz(putanja, QStringLiteral("Izvještaj sklopa nije kreiran")))
        return;
    try {
        KursorCekanja k;
        const QByteArray pdf = sklop_registra(registar_->model(), naziv, dokument_->podaci());
        ped::zapis::sacuvaj(
            detail::u_putanju(putanja),
            std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    } catch (const std::exception& e) {
        dijalozi().greska(&prozor_, QStringLiteral("Greška pri izradi izvještaja"),
                          QStringLiteral("Izvještaj sklopa nije kreiran:\n\n") +
                              vidljivo(QString::fromUtf8(e.what())));
        return;
    }
    veze_.status(QStringLiteral("Izvještaj sklopa sačuvan: ") + putanja);
}
