// The project's file: new, open, save, save as, close, its data, its lock
// shared with other windows, and the files an output never replaces.
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "app/dijalozi.hpp"
#include "app/dijalozi_projekta.hpp"
#include "app/fajlovi.hpp"
#include "app/kontroler_projekta.hpp"
#include "app/kontroler_projekta_detail.hpp"
#include "app/pokretanje.hpp"
#include "app/registar.hpp"
#include "ped_logic/citat.hpp"
#include "qtekst/qtekst.hpp"
#include "zapis/zapis.hpp"

using ped::q;
using ped::qcitat;

namespace {

// Given to both the open and the save dialog, so the two offer the same kind of file.
const QString FILTER_PROJEKTA = QStringLiteral("Ovranik projekat (*.ovranik)");

}  // namespace

// True means the target may be written. The check reports a clash by throwing, so reaching the
// return is the success path; a GreskaZapisa becomes a dialog and false. Exceptions of other types
// pass through to the caller. naslov serves twice, as the dialog's title and as the first line of
// its text.
bool KontrolerProjekta::cilj_nije_ulaz(const QString& cilj, const QString& naslov) {
    try {
        ped::zapis::ne_preko_ulaza(detail::u_putanju(cilj), dokument_->ulazi());
        return true;
    } catch (const ped::zapis::GreskaZapisa& e) {
        dijalozi().greska(&prozor_, naslov,
                          naslov + QStringLiteral(":\n\n") + vidljivo(QString::fromUtf8(e.what())));
        return false;
    }
}

// True tells the caller it may replace or close the document. Without changes nothing is asked. A
// caller must ask before it touches the document, because the Save answer still writes the present
// one.
bool KontrolerProjekta::potvrdi_napustanje() {
    if (!izmijenjen()) return true;
    const std::string& naziv = dokument_->podaci().naziv;
    const QString ime = naziv.empty() ? QStringLiteral("Novi projekat") : q(naziv);
    switch (dijalozi().pitanje(
        &prozor_, QStringLiteral("Nesačuvane izmjene"),
        QStringLiteral("Projekat %1 ima nesačuvane izmjene.\n\nSačuvati ih prije nego što "
                       "nastavite?")
            .arg(qcitat(ime)),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        {{QMessageBox::Yes, QStringLiteral("&Sačuvaj")},
         {QMessageBox::No, QStringLiteral("&Odbaci")},
         {QMessageBox::Cancel, QStringLiteral("Otkaži")}})) {
    // The save's own result decides: a cancelled Save As or a failed write returns false, so the
    // caller stops and the unsaved changes stay in the window.
    case QMessageBox::Yes: return sacuvaj_projekat();
    case QMessageBox::No: return true;
    default: return false;
    }
}

namespace {

// Judges by the last extension alone, in either case: "hala.v2.OVRANIK" has the suffix "OVRANIK"
// and counts as a project. The file need not exist.
bool je_projekat(const QString& putanja) {
    return QFileInfo(putanja).suffix().compare(QStringLiteral("ovranik"), Qt::CaseInsensitive) == 0;
}

// Lower-cased first, so "oprema.XLSX" is a list too.
bool je_lista(const QString& putanja) {
    const QString n = QFileInfo(putanja).suffix().toLower();
    return n == QLatin1String("csv") || n == QLatin1String("xlsx") || n == QLatin1String("ods");
}

}  // namespace

// Gives the path of exactly one local file with a known extension, otherwise an empty string. Two
// files at once, a web address or a "pdf" all give the empty string. Whether the file exists is
// left to otvori_fajl and the opening itself.
QString fajl_za_otvaranje(const QMimeData* podaci) {
    if (!podaci || !podaci->hasUrls() || podaci->urls().size() != 1) return {};
    const QUrl url = podaci->urls().front();
    if (!url.isLocalFile()) return {};
    const QString putanja = url.toLocalFile();
    return je_projekat(putanja) || je_lista(putanja) ? putanja : QString();
}

// Picks the way by extension: a project is opened, a list becomes a new project, anything else
// gets an error dialog. For a list, true means the import was started; its outcome is not passed
// on.
bool KontrolerProjekta::otvori_fajl(const QString& putanja) {
    if (je_projekat(putanja)) return potvrdi_napustanje() && otvori_projekat(putanja);
    if (je_lista(putanja)) {
        // Tested before the question and before the new project is made, so a path that leads
        // nowhere does not cost the user the project now open.
        if (!QFileInfo(putanja).isFile()) {
            dijalozi().greska(&prozor_, QStringLiteral("Lista nije uvezena"),
                              QStringLiteral("Lista nije uvezena:\n\n") + qcitat(putanja) +
                                  QStringLiteral(": fajl ne postoji"));
            return false;
        }
        if (!potvrdi_napustanje()) return false;
        // The new project has to be in place before the import, or the rows would go into the
        // project that was open until now.
        novi_u_dokument();
        uvezi_listu(putanja);
        return true;
    }
    dijalozi().greska(&prozor_, QStringLiteral("Fajl nije otvoren"),
                      QStringLiteral("Fajl nije otvoren:\n\n") + qcitat(putanja) +
                          QStringLiteral("\n\nOtvaraju se projekti (.ovranik) i liste opreme "
                                         "(.csv, .xlsx, .ods)."));
    return false;
}

// A list dropped on an open project can mean two things, so the user chooses; every other drop
// goes straight to otvori_fajl.
void KontrolerProjekta::ispusten_fajl(const QString& putanja) {
    if (!ima_projekat() || !je_lista(putanja)) {
        otvori_fajl(putanja);
        return;
    }
    switch (dijalozi().pitanje(
        &prozor_, QStringLiteral("Ispuštena lista"),
        QStringLiteral("Lista %1 je ispuštena na otvoren projekat.\n\nUvesti je u ovaj projekat "
                       "ili napraviti novi projekat od nje?")
            .arg(qcitat(QFileInfo(putanja).fileName())),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
        {{QMessageBox::Yes, QStringLiteral("&Uvezi u projekat")},
         {QMessageBox::No, QStringLiteral("&Novi projekat")},
         {QMessageBox::Cancel, QStringLiteral("Otkaži")}})) {
    // The open project stays, so there is nothing to abandon and no question about unsaved
    // changes. The other answer goes through otvori_fajl, which asks it.
    case QMessageBox::Yes: uvezi_listu(putanja); return;
    case QMessageBox::No: otvori_fajl(putanja); return;
    default: return;
    }
}

// Replaces the document without asking; both callers in this file run potvrdi_napustanje first.
// The new project starts with today's date, written like 05.03.2026.
void KontrolerProjekta::novi_u_dokument() {
    ped::projekat::Projekat p;
    p.datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    // The form keeps what it holds, now a new item of no project.
    ucitana_.reset();
    dokument_->novi(std::move(p));
    prikazi_registar();
}

void KontrolerProjekta::prikazi_registar() {
    // Every project opens unfiltered, so that no item it has or gets is hidden.
    registar_->cboRezultat->setCurrentIndex(0);
    registar_->cboVrsta->setCurrentIndex(0);
    // Read before show(), which would make the answer false in any case. A dock that was already
    // visible keeps the width the user gave it.
    const bool bio_skriven = dok_->isHidden();
    dok_->show();
    // A quarter of the window, at most 480: a window 1600 wide gives 400, one 2400 wide would give
    // 600 and is held to 480.
    if (bio_skriven)
        prozor_.resizeDocks({dok_}, {std::min(480, prozor_.width() / 4)}, Qt::Horizontal);
}

void KontrolerProjekta::novi_projekat() {
    if (!potvrdi_napustanje()) return;
    novi_u_dokument();
    veze_.status(QStringLiteral("Novi projekat. Unesite stavku u formu i dodajte je u registar."));
}

// The question comes before the file dialog. Answering that changes may be discarded and then
// cancelling the file dialog loses nothing, since the document is replaced only in the overload
// that takes a path.
void KontrolerProjekta::otvori_projekat() {
    if (!potvrdi_napustanje()) return;
    const QString putanja = izaberi_za_otvaranje(
        &prozor_, VrstaFajla::projekat, QStringLiteral("Otvori projekat"), FILTER_PROJEKTA);
    if (!putanja.isEmpty()) otvori_projekat(putanja);
}

namespace {

// "korisnik ana na računaru radna-3, od 15.12.2026 14:50": who holds a lock.
QString opis_vlasnika(const ped::projekat::Vlasnik& v) {
    // A time in UTC is shown in local time: "2026-12-15T13:50:00Z" reads 15.12.2026 14:50 on a
    // machine one hour ahead. Text that does not parse is shown quoted, as it stands in the lock.
    const QDateTime od = QDateTime::fromString(q(v.od), Qt::ISODate);
    // One arg() call with three texts fills the places in a single pass, so a user name that
    // itself contains "%2" is left as it is.
    return QStringLiteral("korisnik %1 na računaru %2, od %3")
        .arg(qcitat(q(v.korisnik)), qcitat(q(v.racunar)),
             od.isValid() ? od.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                          : qcitat(q(v.od)));
}

}  // namespace

// True lets the opening go on, with either brava filled or samo_citanje set. False comes only from
// tudja_brava, when the user gives up or a takeover fails. The result with neither lock nor owner
// is kept apart from a lock held by someone else.
bool KontrolerProjekta::zakljucaj_za_otvaranje(const QString& putanja,
                                               std::optional<ped::projekat::Brava>& brava,
                                               bool& samo_citanje) {
    const std::string fajl = detail::u_putanju(putanja);
    ped::projekat::IshodBrave ishod = ped::projekat::zakljucaj(fajl);
    if (ishod.brava) {
        brava = std::move(ishod.brava);
        return true;
    }
    if (!ishod.vlasnik) {
        // No lock can be made there (a read-only folder): the project opens,
        // and saving goes to another file.
        dijalozi().upozorenje(
            &prozor_, QStringLiteral("Projekat samo za čitanje"),
            QStringLiteral("Projekat %1 se otvara samo za čitanje: brava nije napravljena.\n\n")
                    .arg(qcitat(putanja)) +
                vidljivo(q(ishod.greska)));
        samo_citanje = true;
        return true;
    }
    return tudja_brava(putanja, *ishod.vlasnik, brava, samo_citanje);
}

// Asks what to do about a lock another window holds. Opening read-only leaves brava empty and that
// lock untouched; taking over fills brava; everything else returns false and the project is not
// opened.
bool KontrolerProjekta::tudja_brava(const QString& putanja, const ped::projekat::Vlasnik& vlasnik,
                                    std::optional<ped::projekat::Brava>& brava,
                                    bool& samo_citanje) {
    // A lock of this machine whose window still runs is never taken over; one
    // of another machine may be stale, which only the user can tell.
    const bool ovdje = vlasnik.racunar == ped::projekat::ovaj_proces().racunar;
    QString tekst = QStringLiteral("Projekat %1 je otvoren u drugom prozoru: %2.\n\n")
                        .arg(qcitat(putanja), opis_vlasnika(vlasnik));
    QMessageBox::StandardButtons dugmad = QMessageBox::Open | QMessageBox::Cancel;
    std::vector<std::pair<QMessageBox::StandardButton, QString>> natpisi = {
        {QMessageBox::Open, QStringLiteral("Samo za čitanje")}};
    if (ovdje) {
        tekst += QStringLiteral("Otvoriti ga samo za čitanje?");
    } else {
        tekst += QStringLiteral(
            "Otvoriti ga samo za čitanje, ili preuzeti bravu ako taj prozor više nije otvoren? "
            "Izmjene koje bi taj prozor još sačuvao prepisale bi se.");
        // The takeover button exists only for a lock of another machine, and its label is added
        // along with it so that the buttons and their texts agree.
        dugmad |= QMessageBox::Ignore;
        natpisi.emplace_back(QMessageBox::Ignore, QStringLiteral("Preuzmi bravu"));
    }
    natpisi.emplace_back(QMessageBox::Cancel, QStringLiteral("Otkaži"));
    switch (dijalozi().pitanje(&prozor_, QStringLiteral("Projekat je već otvoren"), tekst, dugmad,
                               natpisi)) {
    case QMessageBox::Open: samo_citanje = true; return true;
    case QMessageBox::Ignore: {
        // Repeats the rule at the point of action: even if this answer came back for a lock of
        // this machine, the lock would not be taken.
        if (ovdje) return false;
        // The second argument asks to take the lock although it has an owner. This can still fail,
        // hence the test of the result and a dialog with the reason.
        ped::projekat::IshodBrave ishod =
            ped::projekat::zakljucaj(detail::u_putanju(putanja), true);
        if (ishod.brava) {
            brava = std::move(ishod.brava);
            return true;
        }
        dijalozi().greska(
            &prozor_, QStringLiteral("Projekat nije otvoren"),
            QStringLiteral("Brava projekta %1 nije preuzeta:\n\n").arg(qcitat(putanja)) +
                vidljivo(q(ishod.greska)));
        return false;
    }
    default: return false;
    }
}

// Asks nothing about unsaved changes; the callers in this file do so beforehand. The order is
// lock, read, then update the window, so a refused lock ends the attempt before the file is read
// into the document.
bool KontrolerProjekta::otvori_projekat(const QString& putanja) {
    std::optional<ped::projekat::Brava> brava;
    bool samo_citanje = false;
    // A file that is gone takes no lock; its reading says why. The open
    // project again keeps the lock this window holds.
    if (!dokument_->drzi_bravu(detail::u_putanju(putanja)) && QFileInfo(putanja).isFile() &&
        !zakljucaj_za_otvaranje(putanja, brava, samo_citanje))
        return false;
    const std::optional<ped::Stavka> ucitana =
        ucitana_ ? std::optional(ucitana_->second) : std::nullopt;
    const ped::projekat::Ucitano u =
        dokument_->otvori(detail::u_putanju(putanja), brava, samo_citanje);
    // The messages have two meanings: without a project they are the reasons for the failure, with
    // one they are notes on values that could not be read.
    if (!u.projekat) {
        // A recent project that is gone leaves the list.
        if (!QFileInfo::exists(putanja)) zaboravi_nedavni(putanja);
        dijalozi().greska(&prozor_, QStringLiteral("Projekat nije otvoren"),
                          QStringLiteral("Projekat nije otvoren:\n\n") + qcitat(putanja) +
                              QStringLiteral("\n") +
                              detail::spojeno(u.poruke, QStringLiteral("\n")));
        return false;
    }
    // Done only after a successful read: the item loaded in the form belonged to the previous
    // project and must not be tied to one in the new project.
    ucitana_.reset();
    prikazi_registar();
    zapamti_nedavni(putanja);
    javi_otvaranje(putanja, u.projekat->stavke.size(), u.poruke);
    return true;
}

// Called once the document is open, because samo_za_citanje() describes the document as it is now.
// The status line is always set; the warning appears only when there are messages.
void KontrolerProjekta::javi_otvaranje(const QString& putanja, std::size_t stavki,
                                       const std::vector<std::string>& poruke) {
    veze_.status(QStringLiteral("Projekat otvoren%1: %2 · stavki: %3")
                     .arg(samo_za_citanje() ? QStringLiteral(" samo za čitanje") : QString(),
                          vidljivo(putanja))
                     .arg(stavki));
    if (!poruke.empty())
        dijalozi().upozorenje(
            &prozor_, QStringLiteral("Projekat otvoren uz napomene"),
            QStringLiteral("Neke vrijednosti nisu pročitane i uzete su podrazumijevane "
                           "(čuvanje će upisati podrazumijevane):\n\n• ") +
                detail::spojeno(poruke, QStringLiteral("\n• ")));
}

// Decides whether a save may write over the file. A lost lock is looked at first, and a change on
// disk only if the lock is still ours or there is none. With neither reason, razlog stays empty
// and the save goes on unasked.
KontrolerProjekta::Prepisivanje KontrolerProjekta::potvrdi_prepisivanje() {
    const std::optional<ped::projekat::Brava>& brava = dokument_->brava();
    QString razlog;
    if (brava && !brava->jos_nasa()) {
        // Reads the lock file anew to name its present holder. If it cannot be opened or
        // understood, the message simply leaves the holder out.
        const auto tekst = [&]() -> std::optional<ped::projekat::Vlasnik> {
            QFile f(QFile::decodeName(QByteArray::fromStdString(brava->putanja())));
            if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
            return ped::projekat::iz_teksta(f.readAll().toStdString());
        }();
        razlog = QStringLiteral("Bravu projekta %1 je u međuvremenu preuzeo drugi prozor%2.")
                     .arg(qcitat(putanja_projekta()),
                          tekst ? QStringLiteral(" (") + opis_vlasnika(*tekst) + QLatin1Char(')')
                                : QString());
    } else if (dokument_->provjeri_disk()) {
        razlog = QStringLiteral("Projekat %1 je izmijenjen na disku otkako je otvoren.")
                     .arg(qcitat(putanja_projekta()));
    }
    if (razlog.isEmpty()) return Prepisivanje::upisi;
    switch (dijalozi().pitanje(
        &prozor_, QStringLiteral("Projekat izmijenjen na disku"),
        razlog + QStringLiteral("\n\nSačuvati ovaj projekat pod drugim imenom, prepisati "
                                "izmjene na disku ili odustati?"),
        QMessageBox::Save | QMessageBox::Ignore | QMessageBox::Cancel,
        {{QMessageBox::Save, QStringLiteral("Sačuvaj kao…")},
         {QMessageBox::Ignore, QStringLiteral("Prepiši")},
         {QMessageBox::Cancel, QStringLiteral("Otkaži")}})) {
    case QMessageBox::Save: return Prepisivanje::sacuvaj_kao;
    case QMessageBox::Ignore: return Prepisivanje::upisi;
    default: return Prepisivanje::otkazi;
    }
}

// Shared end of Save and Save As: runs the write and turns an exception into a dialog and false.
// The path is read after pisi(), since Save As can change it, and a failed write reaches neither
// the recent list nor the status line.
bool KontrolerProjekta::upisi_projekat(const std::function<void()>& pisi) {
    try {
        pisi();
    } catch (const std::exception& e) {
        dijalozi().greska(
            &prozor_, QStringLiteral("Greška"),
            QStringLiteral("Projekat nije sačuvan:\n\n") + vidljivo(QString::fromUtf8(e.what())));
        return false;
    }
    zapamti_nedavni(putanja_projekta());
    veze_.status(QStringLiteral("Projekat sačuvan: ") + vidljivo(putanja_projekta()));
    return true;
}

bool KontrolerProjekta::sacuvaj_projekat() {
    if (!ima_projekat()) return false;
    // A project without a file has nowhere to be written and a read-only one must not replace its
    // file, so both go to Save As before any check of the disk.
    if (dokument_->putanja().empty() || samo_za_citanje()) return sacuvaj_projekat_kao();
    switch (potvrdi_prepisivanje()) {
    case Prepisivanje::sacuvaj_kao: return sacuvaj_projekat_kao();
    case Prepisivanje::otkazi: return false;
    case Prepisivanje::upisi: break;
    }
    return upisi_projekat([this] { dokument_->sacuvaj(); });
}

// Chooses a name, refuses one that is an input of the project, locks it, then writes. A false at
// any step also stops whoever asked through potvrdi_napustanje.
bool KontrolerProjekta::sacuvaj_projekat_kao() {
    if (!ima_projekat()) return false;
    // Trimmed, so a project name made of blanks also falls back to "projekat".
    QString ime = q(dokument_->podaci().naziv).trimmed();
    if (ime.isEmpty()) ime = QStringLiteral("projekat");
    // Another name than the open file's, which Save As never replaces.
    const QString otvoren = putanja_projekta();
    // For an open "/p/hala.v2.ovranik" the proposal is "/p/hala.v2_kopija" plus the extension:
    // completeBaseName() cuts at the last dot only. A project without a file is proposed under its
    // own name, with no folder.
    const QString predlog = otvoren.isEmpty()
                                ? ime + q(ped::projekat::EKSTENZIJA)
                                : QFileInfo(otvoren).absolutePath() + QLatin1Char('/') +
                                      QFileInfo(otvoren).completeBaseName() +
                                      QStringLiteral("_kopija") + q(ped::projekat::EKSTENZIJA);
    const QString izbor =
        izaberi_za_cuvanje(&prozor_, VrstaFajla::projekat, QStringLiteral("Sačuvaj projekat"),
                           predlog, FILTER_PROJEKTA);
    if (izbor.isEmpty()) return false;
    // Before the lock, so a refused target does not get a lock made for it.
    if (!cilj_nije_ulaz(izbor, QStringLiteral("Projekat nije sačuvan"))) return false;
    // The new file's lock first: a project another window holds is not replaced.
    ped::projekat::IshodBrave ishod = ped::projekat::zakljucaj(detail::u_putanju(izbor));
    if (!ishod.brava) {
        dijalozi().greska(
            &prozor_, QStringLiteral("Projekat nije sačuvan"),
            QStringLiteral("Projekat nije sačuvan:\n\n") +
                (ishod.vlasnik
                     ? QStringLiteral("%1 je otvoren u drugom prozoru (%2). Izaberite drugo ime.")
                           .arg(qcitat(izbor), opis_vlasnika(*ishod.vlasnik))
                     : QStringLiteral("brava za %1 nije napravljena: ").arg(qcitat(izbor)) +
                           vidljivo(q(ishod.greska))));
        return false;
    }
    // The lock moves into the document together with the new path. Capturing by reference works
    // because upisi_projekat calls the function once, before this method returns.
    return upisi_projekat(
        [&] { dokument_->sacuvaj_kao(detail::u_putanju(izbor), std::move(*ishod.brava)); });
}

void KontrolerProjekta::zatvori_projekat() {
    if (!ima_projekat() || !potvrdi_napustanje()) return;
    ucitana_.reset();
    dokument_->zatvori();
    // Hiding the dock also means that the next project shown gets the starting width from
    // prikazi_registar again.
    dok_->hide();
    veze_.status(QStringLiteral("Projekat zatvoren."));
}

// Replaces the window's state with the file's without asking about unsaved changes; the closing
// message points to undo for getting them back, except in a read-only project. On failure the link
// between the form and its item is kept.
void KontrolerProjekta::ucitaj_ponovo() {
    if (!ima_projekat()) return;
    const ped::projekat::Ucitano u = dokument_->ucitaj_ponovo();
    if (!u.projekat) {
        dijalozi().greska(&prozor_, QStringLiteral("Projekat nije učitan"),
                          QStringLiteral("Projekat nije ponovo učitan:\n\n") +
                              qcitat(putanja_projekta()) + QStringLiteral("\n") +
                              detail::spojeno(u.poruke, QStringLiteral("\n")));
        return;
    }
    ucitana_.reset();
    veze_.status(
        QStringLiteral("Projekat ponovo učitan s diska: %1 · stavki: %2")
            .arg(vidljivo(putanja_projekta()))
            .arg(dokument_->broj_stavki()) +
        (samo_za_citanje() ? QString() : QStringLiteral(" (Poništi vraća prethodno stanje)")));
}

// Writes nothing itself: it tells the document to keep the window's state, and the file changes at
// the next save.
void KontrolerProjekta::zadrzi_moje() {
    if (!ima_projekat()) return;
    dokument_->zadrzi_moje();
    veze_.status(
        QStringLiteral("Zadržan projekat iz prozora; čuvanje će prepisati fajl na disku."));
}

void KontrolerProjekta::podaci_projekta() {
    if (!ima_projekat()) return;
    DijalogPodataka d(&prozor_, dokument_->podaci());
    if (dijalozi().izvrsi_dijalog(d) != QDialog::Accepted) return;
    // A false result alone does not say why the data stayed the same, so the message needs the
    // read-only test as well.
    if (!dokument_->postavi_podatke(d.podaci()) && samo_za_citanje())
        veze_.status(
            QStringLiteral("Projekat je otvoren samo za čitanje: podaci nisu izmijenjeni."));
}
