// The window's project: the Project menu, the register beside the form and
// its commands, the project's data, import, export and the reports of many
// items.
#include "app/kontroler_projekta.hpp"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QUndoStack>
#include <QUrl>
#include <algorithm>

#include "app/dijalozi.hpp"
#include "app/dijalozi_projekta.hpp"
#include "app/fajlovi.hpp"
#include "app/komande_registra.hpp"
#include "app/kursor_cekanja.hpp"
#include "app/podesavanja.hpp"
#include "app/pokretanje.hpp"
#include "app/radnja.hpp"
#include "app/registar.hpp"
#include "app/uvoz_liste.hpp"
#include "lista/izlaz.hpp"
#include "lista/radna_knjiga.hpp"
#include "lista/ulaz_liste.hpp"
#include "ped_logic/citat.hpp"
#include "ped_report/izvjestaj.hpp"
#include "ped_report/izvjestaj_sklopa.hpp"
#include "qtekst/qtekst.hpp"
#include "zapis/zapis.hpp"

using ped::q;
using ped::qcitat;

namespace {

const QString FILTER_PROJEKTA = QStringLiteral("Ovranik projekat (*.ovranik)");
const QString FILTER_LISTE = QStringLiteral(
    "Liste opreme (*.csv *.xlsx *.ods);;CSV tabela (*.csv);;Radna knjiga "
    "(*.xlsx *.ods);;Svi fajlovi (*)");
const QString KLJUC_NEDAVNIH = QStringLiteral("projekti/nedavni");

std::string u_putanju(const QString& putanja) { return QFile::encodeName(putanja).toStdString(); }

QString spojeno(const std::vector<std::string>& poruke, const QString& razmak) {
    QStringList l;
    for (const auto& p : poruke) l << q(p);
    return l.join(razmak);
}

// "stavka 3 "P-101"": how a message names an item of the register.
QString opis_stavke(const ped::Stavka& s, int red) {
    const std::string& ime = !s.oznaka_projekta.empty() ? s.oznaka_projekta : s.naziv_opreme;
    return QStringLiteral("stavka %1").arg(red + 1) +
           (ime.empty() ? QString() : QLatin1Char(' ') + q(ped::citat(ime)));
}

}  // namespace

ped::izvjestaj::PodaciProjekta podaci_za_izvjestaj(const ped::projekat::Projekat& p) {
    return {p.naziv, p.narucilac, p.autor, p.revizija, p.datum, p.provjerio, p.odobrio};
}

QStringList nedavni_projekti() { return podesavanja().value(KLJUC_NEDAVNIH).toStringList(); }

void postavi_nedavne_projekte(const QStringList& putanje) {
    QSettings s = podesavanja();
    s.setValue(KLJUC_NEDAVNIH, putanje.mid(0, NAJVISE_NEDAVNIH));
}

KontrolerProjekta::KontrolerProjekta(QMainWindow& prozor, VezeProjekta veze)
    : QObject(), prozor_(prozor), veze_(std::move(veze)) {
    napravi_registar();
    napravi_meni();
}

// The register's undo stack signals while it is destroyed, after the
// controller is gone.
KontrolerProjekta::~KontrolerProjekta() {
    if (registar_) registar_->istorija().disconnect(this);
}

std::function<void()> KontrolerProjekta::slot(void (KontrolerProjekta::*radnja)()) {
    return kao_slot(&prozor_, [this, radnja] { (this->*radnja)(); });
}

// ---------------------------------------------------------------------------
// Menu, register, title
// ---------------------------------------------------------------------------

void KontrolerProjekta::napravi_meni() {
    meni_ = prozor_.menuBar()->addMenu(QStringLiteral("Proj&ekat"));
    meni_->setObjectName(QStringLiteral("meniProjekat"));
    auto akcija = [this](QMenu* m, const char* ime, const QString& tekst,
                         void (KontrolerProjekta::*radnja)(), bool uz_projekat,
                         QKeySequence tipka = {}) {
        QAction* a = m->addAction(tekst);
        a->setObjectName(QString::fromLatin1(ime));
        a->setShortcut(tipka);
        connect(a, &QAction::triggered, this, slot(radnja));
        if (uz_projekat) akcije_projekta_.push_back(a);
        return a;
    };
    akcija(meni_, "actNoviProjekat", QStringLiteral("&Novi projekat"),
           &KontrolerProjekta::novi_projekat, false, QKeySequence(Qt::CTRL | Qt::Key_N));
    akcija(meni_, "actOtvoriProjekat", QStringLiteral("&Otvori…"),
           static_cast<void (KontrolerProjekta::*)()>(&KontrolerProjekta::otvori_projekat), false,
           QKeySequence(Qt::CTRL | Qt::Key_O));
    meni_nedavnih_ = meni_->addMenu(QStringLiteral("Nedavni &projekti"));
    meni_nedavnih_->setObjectName(QStringLiteral("meniNedavni"));
    meni_->addSeparator();
    QAction* sacuvaj = meni_->addAction(QStringLiteral("&Sačuvaj"));
    sacuvaj->setObjectName(QStringLiteral("actSacuvajProjekat"));
    sacuvaj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(sacuvaj, &QAction::triggered, this,
            [this] { izvrsi(&prozor_, [this] { sacuvaj_projekat(); }); });
    akcije_projekta_.push_back(sacuvaj);
    QAction* kao = meni_->addAction(QStringLiteral("Sačuvaj &kao…"));
    kao->setObjectName(QStringLiteral("actSacuvajKao"));
    connect(kao, &QAction::triggered, this,
            [this] { izvrsi(&prozor_, [this] { sacuvaj_projekat_kao(); }); });
    akcije_projekta_.push_back(kao);
    akcija(meni_, "actPodaciProjekta", QStringLiteral("Po&daci o projektu…"),
           &KontrolerProjekta::podaci_projekta, true);
    meni_->addSeparator();
    akcija(meni_, "actUveziListu", QStringLiteral("&Uvezi listu (CSV, XLSX, ODS)…"),
           &KontrolerProjekta::uvezi_listu, true);
    QMenu* izvoz = meni_->addMenu(QStringLiteral("Izvezi &registar"));
    akcije_projekta_.push_back(izvoz->menuAction());
    akcija(izvoz, "actIzveziCsv", QStringLiteral("Kao &CSV…"), &KontrolerProjekta::izvezi_csv,
           true);
    akcija(izvoz, "actIzveziXlsx", QStringLiteral("Kao &XLSX…"), &KontrolerProjekta::izvezi_xlsx,
           true);
    akcija(meni_, "actIzvjestajiSvih", QStringLiteral("Izvještaji za s&ve stavke…"),
           &KontrolerProjekta::izvjestaji_svih, true);
    akcija(meni_, "actIzvjestajiIzabranih", QStringLiteral("Izvještaji za i&zabrane stavke…"),
           &KontrolerProjekta::izvjestaji_izabranih, true);
    akcija(meni_, "actIzvjestajSklopa", QStringLiteral("Izvještaj sk&lopa (član 14(6))…"),
           &KontrolerProjekta::izvjestaj_sklopa, true,
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    meni_->addSeparator();
    akcija(meni_, "actZatvoriProjekat", QStringLiteral("Za&tvori projekat"),
           &KontrolerProjekta::zatvori_projekat, true);
    osvjezi_nedavne();
    osvjezi_meni();
}

void KontrolerProjekta::napravi_registar() {
    naslov_ = prozor_.windowTitle();
    registar_ = new registar::PanelRegistra;
    dok_ = new QDockWidget(QStringLiteral("Registar projekta"), &prozor_);
    dok_->setObjectName(QStringLiteral("dokRegistar"));
    dok_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dok_->setWidget(registar_);
    prozor_.addDockWidget(Qt::LeftDockWidgetArea, dok_);
    dok_->hide();

    auto& r = *registar_;
    connect(r.btnDodaj, &QPushButton::clicked, this, slot(&KontrolerProjekta::dodaj_stavku));
    connect(r.btnAzuriraj, &QPushButton::clicked, this, slot(&KontrolerProjekta::azuriraj_stavku));
    connect(r.btnDupliraj, &QPushButton::clicked, this, slot(&KontrolerProjekta::dupliraj_stavke));
    connect(r.btnObrisi, &QPushButton::clicked, this, slot(&KontrolerProjekta::obrisi_stavke));
    connect(r.tabela->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            slot(&KontrolerProjekta::na_promjenu_reda));
    // Undo and redo put the item they changed back into the form.
    connect(&r.istorija(), &QUndoStack::indexChanged, this,
            slot(&KontrolerProjekta::na_izbor_stavke));
    connect(&r.istorija(), &QUndoStack::cleanChanged, this, [this] { osvjezi_naslov(); });
    auto* obrisi = new QAction(QStringLiteral("Obriši stavke"), r.tabela);
    obrisi->setShortcut(QKeySequence::Delete);
    obrisi->setShortcutContext(Qt::WidgetShortcut);
    r.tabela->addAction(obrisi);
    connect(obrisi, &QAction::triggered, this, slot(&KontrolerProjekta::obrisi_stavke));
}

void KontrolerProjekta::osvjezi_naslov() {
    if (!projekat_) {
        prozor_.setWindowModified(false);
        prozor_.setWindowTitle(naslov_);
        return;
    }
    QString ime = q(projekat_->naziv);
    if (ime.isEmpty())
        ime = putanja_projekta_.isEmpty() ? QStringLiteral("Novi projekat")
                                          : QFileInfo(putanja_projekta_).fileName();
    if (samo_citanje_) ime += QStringLiteral(" (samo za čitanje)");
    prozor_.setWindowTitle(ime + QStringLiteral("[*] — Ovranik"));
    prozor_.setWindowModified(izmijenjen());
}

void KontrolerProjekta::osvjezi_meni() {
    for (QAction* a : akcije_projekta_) a->setEnabled(ima_projekat());
    if (veze_.promijenjen) veze_.promijenjen(ima_projekat());
}

void KontrolerProjekta::osvjezi_nedavne() {
    meni_nedavnih_->clear();
    const QStringList nedavni = nedavni_projekti();
    if (nedavni.isEmpty()) {
        meni_nedavnih_->addAction(QStringLiteral("(nema)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < nedavni.size(); ++i) {
        const QString putanja = nedavni[i];
        QAction* a = meni_nedavnih_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(putanja).fileName()));
        a->setToolTip(putanja);
        a->setData(putanja);
        connect(a, &QAction::triggered, this, [this, putanja] {
            izvrsi(&prozor_, [this, putanja] {
                if (potvrdi_napustanje()) otvori_projekat(putanja);
            });
        });
    }
}

void KontrolerProjekta::zaboravi_nedavni(const QString& putanja) {
    QStringList nedavni = nedavni_projekti();
    if (nedavni.removeAll(QFileInfo(putanja).absoluteFilePath()) == 0) return;
    postavi_nedavne_projekte(nedavni);
    osvjezi_nedavne();
}

void KontrolerProjekta::zapamti_nedavni(const QString& putanja) {
    const QString apsolutna = QFileInfo(putanja).absoluteFilePath();
    QStringList nedavni = nedavni_projekti();
    nedavni.removeAll(apsolutna);
    nedavni.prepend(apsolutna);
    postavi_nedavne_projekte(nedavni);
    osvjezi_nedavne();
}

// ---------------------------------------------------------------------------
// Project commands
// ---------------------------------------------------------------------------

std::vector<std::string> KontrolerProjekta::ulazi_projekta() const {
    std::vector<std::string> ulazi = uvezene_liste_;
    if (!putanja_projekta_.isEmpty()) {
        ulazi.push_back(u_putanju(putanja_projekta_));
        ulazi.push_back(ped::projekat::putanja_brave(ulazi.back()));
    }
    return ulazi;
}

bool KontrolerProjekta::cilj_nije_ulaz(const QString& cilj, const QString& naslov) {
    try {
        ped::zapis::ne_preko_ulaza(u_putanju(cilj), ulazi_projekta());
        return true;
    } catch (const ped::zapis::GreskaZapisa& e) {
        dijalozi().greska(&prozor_, naslov,
                          naslov + QStringLiteral(":\n\n") + vidljivo(QString::fromUtf8(e.what())));
        return false;
    }
}

bool KontrolerProjekta::izmijenjen() const {
    return projekat_ && registar_ && !registar_->istorija().isClean();
}

ped::projekat::Projekat KontrolerProjekta::projekat() const {
    ped::projekat::Projekat p = projekat_.value_or(ped::projekat::Projekat{});
    if (registar_) p.stavke = registar_->model().stavke();
    return p;
}

bool KontrolerProjekta::potvrdi_napustanje() {
    if (!izmijenjen()) return true;
    const QString ime =
        projekat_->naziv.empty() ? QStringLiteral("Novi projekat") : q(projekat_->naziv);
    switch (dijalozi().pitanje(
        &prozor_, QStringLiteral("Nesačuvane izmjene"),
        QStringLiteral("Projekat %1 ima nesačuvane izmjene.\n\nDa li želite da ih sačuvate?")
            .arg(qcitat(ime)),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes: return sacuvaj_projekat();
    case QMessageBox::No: return true;
    default: return false;
    }
}

namespace {

bool je_projekat(const QString& putanja) {
    return QFileInfo(putanja).suffix().compare(QStringLiteral("ovranik"), Qt::CaseInsensitive) == 0;
}

bool je_lista(const QString& putanja) {
    const QString n = QFileInfo(putanja).suffix().toLower();
    return n == QLatin1String("csv") || n == QLatin1String("xlsx") || n == QLatin1String("ods");
}

}  // namespace

QString fajl_za_otvaranje(const QMimeData* podaci) {
    if (!podaci || !podaci->hasUrls() || podaci->urls().size() != 1) return {};
    const QUrl url = podaci->urls().front();
    if (!url.isLocalFile()) return {};
    const QString putanja = url.toLocalFile();
    return je_projekat(putanja) || je_lista(putanja) ? putanja : QString();
}

bool KontrolerProjekta::otvori_fajl(const QString& putanja) {
    if (je_projekat(putanja)) return potvrdi_napustanje() && otvori_projekat(putanja);
    if (je_lista(putanja)) {
        if (!QFileInfo(putanja).isFile()) {
            dijalozi().greska(&prozor_, QStringLiteral("Lista nije uvezena"),
                              QStringLiteral("Lista nije uvezena:\n\n") + qcitat(putanja) +
                                  QStringLiteral(": fajl ne postoji"));
            return false;
        }
        if (!potvrdi_napustanje()) return false;
        ped::projekat::Projekat p;
        p.datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        postavi_projekat(std::move(p), QString());
        uvezi_listu(putanja);
        return true;
    }
    dijalozi().greska(&prozor_, QStringLiteral("Fajl nije otvoren"),
                      QStringLiteral("Fajl nije otvoren:\n\n") + qcitat(putanja) +
                          QStringLiteral("\n\nOtvaraju se projekti (.ovranik) i liste opreme "
                                         "(.csv, .xlsx, .ods)."));
    return false;
}

void KontrolerProjekta::zaboravi_fajl() {
    putanja_projekta_.clear();
    brava_.reset();
    otisak_.reset();
    samo_citanje_ = false;
    uvezene_liste_.clear();
    ucitana_.reset();
    forma_ucitane_.reset();
}

void KontrolerProjekta::postavi_projekat(ped::projekat::Projekat p, const QString& putanja) {
    std::vector<ped::Stavka> stavke = std::move(p.stavke);
    p.stavke.clear();
    projekat_ = std::move(p);
    // The previous project's lock goes; the caller gives the new one's.
    zaboravi_fajl();
    putanja_projekta_ = putanja;
    // Every project opens unfiltered, so that no item it has or gets is hidden.
    registar_->cboRezultat->setCurrentIndex(0);
    registar_->cboVrsta->setCurrentIndex(0);
    registar_->model().postavi(std::move(stavke));
    registar_->istorija().clear();
    registar_->istorija().setClean();
    const bool bio_skriven = dok_->isHidden();
    dok_->show();
    if (bio_skriven)
        prozor_.resizeDocks({dok_}, {std::min(480, prozor_.width() / 4)}, Qt::Horizontal);
    osvjezi_meni();
    osvjezi_naslov();
}

void KontrolerProjekta::novi_projekat() {
    if (!potvrdi_napustanje()) return;
    ped::projekat::Projekat p;
    p.datum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    postavi_projekat(std::move(p), QString());
    veze_.status(QStringLiteral("Novi projekat. Unesite stavku u formu i dodajte je u registar."));
}

void KontrolerProjekta::otvori_projekat() {
    if (!potvrdi_napustanje()) return;
    const QString putanja = izaberi_za_otvaranje(
        &prozor_, VrstaFajla::projekat, QStringLiteral("Otvori projekat"), FILTER_PROJEKTA);
    if (!putanja.isEmpty()) otvori_projekat(putanja);
}

namespace {

// "korisnik ana na računaru radna-3, od 15.12.2026 14:50": who holds a lock.
QString opis_vlasnika(const ped::projekat::Vlasnik& v) {
    const QDateTime od = QDateTime::fromString(q(v.od), Qt::ISODate);
    return QStringLiteral("korisnik %1 na računaru %2, od %3")
        .arg(qcitat(q(v.korisnik)), qcitat(q(v.racunar)),
             od.isValid() ? od.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))
                          : qcitat(q(v.od)));
}

}  // namespace

bool KontrolerProjekta::zakljucaj_za_otvaranje(const QString& putanja,
                                               std::optional<ped::projekat::Brava>& brava,
                                               bool& samo_citanje) {
    const std::string fajl = u_putanju(putanja);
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
        dugmad |= QMessageBox::Ignore;
        natpisi.emplace_back(QMessageBox::Ignore, QStringLiteral("Preuzmi bravu"));
    }
    natpisi.emplace_back(QMessageBox::Cancel, QStringLiteral("Otkaži"));
    switch (dijalozi().pitanje(&prozor_, QStringLiteral("Projekat je već otvoren"), tekst, dugmad,
                               natpisi)) {
    case QMessageBox::Open: samo_citanje = true; return true;
    case QMessageBox::Ignore: {
        if (ovdje) return false;
        ped::projekat::IshodBrave ishod = ped::projekat::zakljucaj(u_putanju(putanja), true);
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

bool KontrolerProjekta::otvori_projekat(const QString& putanja) {
    std::optional<ped::projekat::Brava> brava;
    bool samo_citanje = false;
    // A file that is gone takes no lock; its reading says why.
    // The open project again: its lock is this window's already.
    const bool vec_nasa =
        brava_ && ped::zapis::isti_fajl(u_putanju(putanja), u_putanju(putanja_projekta_));
    if (vec_nasa) {
        brava = std::move(brava_);
        brava_.reset();
    } else if (QFileInfo(putanja).isFile() &&
               !zakljucaj_za_otvaranje(putanja, brava, samo_citanje)) {
        return false;
    }
    // What the file is before it is read: a later change is noticed at saving.
    const std::optional<ped::projekat::Otisak> otisak = ped::projekat::otisak(u_putanju(putanja));
    ped::projekat::Ucitano u = ped::projekat::ucitaj(u_putanju(putanja));
    if (!u.projekat) {
        // A recent project that is gone leaves the list.
        if (!QFileInfo::exists(putanja)) zaboravi_nedavni(putanja);
        // The open project's own lock, if it was lent, goes back.
        if (vec_nasa) brava_ = std::move(brava);
        dijalozi().greska(&prozor_, QStringLiteral("Projekat nije otvoren"),
                          QStringLiteral("Projekat nije otvoren:\n\n") + qcitat(putanja) +
                              QStringLiteral("\n") + spojeno(u.poruke, QStringLiteral("\n")));
        return false;
    }
    const std::size_t stavki = u.projekat->stavke.size();
    postavi_projekat(std::move(*u.projekat), putanja);
    brava_ = std::move(brava);
    otisak_ = otisak;
    samo_citanje_ = samo_citanje;
    osvjezi_naslov();
    zapamti_nedavni(putanja);
    veze_.status(
        QStringLiteral("Projekat otvoren%1: %2 · stavki: %3")
            .arg(samo_citanje ? QStringLiteral(" samo za čitanje") : QString(), vidljivo(putanja))
            .arg(stavki));
    if (!u.poruke.empty())
        dijalozi().upozorenje(
            &prozor_, QStringLiteral("Projekat otvoren uz napomene"),
            QStringLiteral("Neke vrijednosti nisu pročitane i uzete su podrazumijevane "
                           "(čuvanje će upisati podrazumijevane):\n\n• ") +
                spojeno(u.poruke, QStringLiteral("\n• ")));
    return true;
}

KontrolerProjekta::Prepisivanje KontrolerProjekta::potvrdi_prepisivanje() {
    const std::string fajl = u_putanju(putanja_projekta_);
    QString razlog;
    if (brava_ && !brava_->jos_nasa()) {
        const auto tekst = [&]() -> std::optional<ped::projekat::Vlasnik> {
            QFile f(q(brava_->putanja()));
            if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
            return ped::projekat::iz_teksta(f.readAll().toStdString());
        }();
        razlog = QStringLiteral("Bravu projekta %1 je u međuvremenu preuzeo drugi prozor%2.")
                     .arg(qcitat(putanja_projekta_),
                          tekst ? QStringLiteral(" (") + opis_vlasnika(*tekst) + QLatin1Char(')')
                                : QString());
    } else if (otisak_ && ped::projekat::promijenjen_na_disku(fajl, otisak_)) {
        razlog = QStringLiteral("Projekat %1 je izmijenjen na disku otkako je otvoren.")
                     .arg(qcitat(putanja_projekta_));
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

bool KontrolerProjekta::upisi_projekat(const QString& putanja) {
    try {
        ped::projekat::sacuvaj(u_putanju(putanja), projekat());
    } catch (const std::exception& e) {
        dijalozi().greska(
            &prozor_, QStringLiteral("Greška"),
            QStringLiteral("Projekat nije sačuvan:\n\n") + vidljivo(QString::fromUtf8(e.what())));
        return false;
    }
    putanja_projekta_ = putanja;
    otisak_ = ped::projekat::otisak(u_putanju(putanja));
    registar_->istorija().setClean();
    zapamti_nedavni(putanja);
    osvjezi_naslov();
    veze_.status(QStringLiteral("Projekat sačuvan: ") + vidljivo(putanja));
    return true;
}

bool KontrolerProjekta::sacuvaj_projekat() {
    if (!projekat_) return false;
    if (putanja_projekta_.isEmpty() || samo_citanje_) return sacuvaj_projekat_kao();
    switch (potvrdi_prepisivanje()) {
    case Prepisivanje::sacuvaj_kao: return sacuvaj_projekat_kao();
    case Prepisivanje::otkazi: return false;
    case Prepisivanje::upisi: break;
    }
    // A lock another window took over is taken back by the one who writes.
    if (brava_ && !brava_->jos_nasa()) {
        ped::projekat::IshodBrave ishod =
            ped::projekat::zakljucaj(u_putanju(putanja_projekta_), true);
        if (ishod.brava) brava_ = std::move(ishod.brava);
    }
    return upisi_projekat(putanja_projekta_);
}

bool KontrolerProjekta::sacuvaj_projekat_kao() {
    if (!projekat_) return false;
    QString ime = q(projekat_->naziv).trimmed();
    if (ime.isEmpty()) ime = QStringLiteral("projekat");
    // Another name than the open file's, which Save As never replaces.
    const QString predlog = putanja_projekta_.isEmpty()
                                ? ime + q(ped::projekat::EKSTENZIJA)
                                : QFileInfo(putanja_projekta_).absolutePath() + QLatin1Char('/') +
                                      QFileInfo(putanja_projekta_).completeBaseName() +
                                      QStringLiteral("_kopija") + q(ped::projekat::EKSTENZIJA);
    const QString izbor =
        izaberi_za_cuvanje(&prozor_, VrstaFajla::projekat, QStringLiteral("Sačuvaj projekat"),
                           predlog, FILTER_PROJEKTA);
    if (izbor.isEmpty()) return false;
    if (!cilj_nije_ulaz(izbor, QStringLiteral("Projekat nije sačuvan"))) return false;
    // The new file's lock first: a project another window holds is not replaced.
    ped::projekat::IshodBrave ishod = ped::projekat::zakljucaj(u_putanju(izbor));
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
    std::optional<ped::projekat::Brava> stara = std::move(brava_);
    brava_ = std::move(ishod.brava);
    if (upisi_projekat(izbor)) {
        samo_citanje_ = false;
        osvjezi_naslov();
        return true;
    }
    brava_ = std::move(stara);
    return false;
}

void KontrolerProjekta::zatvori_projekat() {
    if (!projekat_ || !potvrdi_napustanje()) return;
    projekat_.reset();
    zaboravi_fajl();
    registar_->model().postavi({});
    registar_->istorija().clear();
    dok_->hide();
    osvjezi_meni();
    osvjezi_naslov();
    veze_.status(QStringLiteral("Projekat zatvoren."));
}

void KontrolerProjekta::podaci_projekta() {
    if (!projekat_) return;
    DijalogPodataka d(&prozor_, *projekat_);
    if (dijalozi().izvrsi_dijalog(d) != QDialog::Accepted) return;
    ped::projekat::Projekat novi = d.podaci();
    if (novi == *projekat_) return;
    registar_->istorija().push(new PromjenaPodataka(
        [this](const ped::projekat::Projekat& p) {
            projekat_ = p;
            osvjezi_naslov();
        },
        *projekat_, std::move(novi)));
}

ped::izvjestaj::OkolnostiIzvjestaja KontrolerProjekta::okolnosti_izvjestaja(
    const std::optional<ped::Stavka>& stavka) const {
    ped::izvjestaj::OkolnostiIzvjestaja o;
    if (stavka) o.porijeklo = ped::izvjestaj::porijeklo_celija(ped::celije(*stavka));
    if (!projekat_) return o;
    o.projekat = podaci_za_izvjestaj(*projekat_);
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

void KontrolerProjekta::na_izbor_stavke() {
    if (pitam_za_izmjene_) return;
    const std::optional<int> red = registar_->tekuci_red();
    if (!red) return;
    const ped::Stavka& s = registar_->model().stavka(*red);
    if (ucitana_ && ucitana_->first == *red && ucitana_->second == s) return;
    ucitana_ = {*red, s};
    veze_.ucitaj_stavku(s);
    forma_ucitane_ = veze_.stavka_iz_forme();
}

void KontrolerProjekta::na_promjenu_reda() {
    if (pitam_za_izmjene_) return;
    const std::optional<int> red = registar_->tekuci_red();
    // Another row while the form holds edits of the row loaded: asked first.
    // Not when a command moved the rows under the form, nor when the form's
    // edits went into the row now current (an item added from the form).
    const registar::RegistarModel& m = registar_->model();
    const bool pitaj =
        red && ucitana_ && forma_ucitane_ && ucitana_->first != *red &&
        ucitana_->first < m.rowCount() && m.stavka(ucitana_->first) == ucitana_->second &&
        veze_.stavka_iz_forme() != *forma_ucitane_ && veze_.stavka_iz_forme() != m.stavka(*red);
    if (pitaj) {
        const int stari = ucitana_->first;
        pitam_za_izmjene_ = true;
        const QMessageBox::StandardButton odgovor = dijalozi().pitanje(
            &prozor_, QStringLiteral("Izmjene u formi"),
            QStringLiteral("Forma sadrži izmjene stavke %1 koje nisu upisane u registar.\n\n"
                           "Ažurirati stavku izmjenama, odbaciti ih ili ostati na stavci?")
                .arg(opis_stavke(registar_->model().stavka(stari), stari)),
            QMessageBox::Apply | QMessageBox::Discard | QMessageBox::Cancel,
            {{QMessageBox::Apply, QStringLiteral("Ažuriraj")},
             {QMessageBox::Discard, QStringLiteral("Odbaci")},
             {QMessageBox::Cancel, QStringLiteral("Otkaži")}});
        if (odgovor == QMessageBox::Apply)
            registar_->istorija().push(
                new registar::Izmjena(*registar_, stari, veze_.stavka_iz_forme()));
        if (odgovor == QMessageBox::Apply || odgovor == QMessageBox::Discard) {
            ucitana_.reset();
            registar_->izaberi(*red);
        } else {
            registar_->izaberi(stari);
        }
        pitam_za_izmjene_ = false;
    }
    na_izbor_stavke();
}

void KontrolerProjekta::dodaj_stavku() {
    if (!projekat_) return;
    registar_->istorija().push(new registar::Umetanje(*registar_, registar_->model().rowCount(),
                                                      {veze_.stavka_iz_forme()},
                                                      QStringLiteral("dodavanje stavke")));
}

void KontrolerProjekta::azuriraj_stavku() {
    if (!projekat_) return;
    const std::optional<int> red = registar_->tekuci_red();
    if (!red) {
        dijalozi().informacija(
            &prozor_, QStringLiteral("Nema izabrane stavke"),
            QStringLiteral("Izaberite stavku u registru koju forma zamjenjuje."));
        return;
    }
    ped::Stavka nova = veze_.stavka_iz_forme();
    if (nova == registar_->model().stavka(*red)) {
        veze_.status(QStringLiteral("Stavka je već jednaka formi."));
        return;
    }
    registar_->istorija().push(new registar::Izmjena(*registar_, *red, std::move(nova)));
}

void KontrolerProjekta::dupliraj_stavke() {
    if (!projekat_) return;
    const std::vector<int> redovi = registar_->izabrani_redovi();
    if (redovi.empty()) {
        dijalozi().informacija(
            &prozor_, QStringLiteral("Nema izabranih stavki"),
            QStringLiteral("Izaberite stavke u registru koje želite duplirati."));
        return;
    }
    std::vector<ped::Stavka> kopije;
    for (int r : redovi) kopije.push_back(registar_->model().stavka(r));
    registar_->istorija().push(new registar::Umetanje(
        *registar_, redovi.back() + 1, std::move(kopije), QStringLiteral("dupliranje")));
}

void KontrolerProjekta::obrisi_stavke() {
    if (!projekat_) return;
    std::vector<int> redovi = registar_->izabrani_redovi();
    if (redovi.empty()) return;
    registar_->istorija().push(new registar::Brisanje(*registar_, std::move(redovi)));
}

void KontrolerProjekta::uvezi_listu() {
    if (!projekat_) return;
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

bool KontrolerProjekta::uvozi_neispravne(const UvezenaLista& lista, const QString& ime) {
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
    return dijalozi().izvrsi_dijalog(d) == QDialog::Accepted;
}

void KontrolerProjekta::uvezi_listu(const QString& putanja) {
    if (!projekat_) return;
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
    // An export of the register never replaces the list it came from.
    uvezene_liste_.push_back(u_putanju(putanja));
    const QString ime = qcitat(QFileInfo(putanja).fileName());
    if (const QStringList p = ponovljene_oznake(registar_->model().stavke(), lista.stavke);
        !p.isEmpty())
        lista.napomene << QStringLiteral("Ponovljene oznake u projektu: ") +
                              p.join(QStringLiteral(", "));
    const std::size_t ispravnih = lista.broj_ispravnih();
    const std::size_t neispravnih = lista.stavke.size() - ispravnih;
    // Failing rows: the user imports them as failing items or skips them,
    // having read their messages.
    if (neispravnih > 0 && !uvozi_neispravne(lista, ime)) lista.bez_neispravnih();
    const std::size_t uvezeno = lista.stavke.size();
    // One step to undo, however many items.
    if (!lista.stavke.empty())
        registar_->istorija().push(new registar::Umetanje(*registar_, registar_->model().rowCount(),
                                                          std::move(lista.stavke),
                                                          QStringLiteral("uvoz liste")));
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
    if (!projekat_) return;
    const QString putanja = izaberi_za_cuvanje(&prozor_, VrstaFajla::lista, naslov, ime, filter);
    if (putanja.isEmpty() || !cilj_nije_ulaz(putanja, QStringLiteral("Registar nije izvezen")))
        return;
    try {
        KursorCekanja k;
        pisi(u_putanju(putanja));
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
               ovranik::cli::dodaj_csv_zaglavlje(izlaz);
               std::size_t i = 0;
               ovranik::cli::citaj_stavke(m.stavke(), [&](ovranik::cli::RedUnosa&& red) {
                   const auto& r = m.obrada(static_cast<int>(i++)).rezultat;
                   ovranik::cli::dodaj_csv_red(izlaz, red, r ? &*r : nullptr);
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

void KontrolerProjekta::izvjestaji_svih() {
    if (!projekat_) return;
    std::vector<int> redovi(static_cast<std::size_t>(registar_->model().rowCount()));
    for (std::size_t i = 0; i < redovi.size(); ++i) redovi[i] = static_cast<int>(i);
    izvjestaji(redovi);
}

void KontrolerProjekta::izvjestaji_izabranih() {
    if (!projekat_) return;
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

// One item's report into the folder under its proposed name, never replacing
// a file; throws when it cannot be made or written.
// The report of the register's row `red` (from 0), naming the project.
void napisi_izvjestaj(const QString& folder, const ped::Stavka& stavka,
                      const registar::ObradjenaStavka& o, int red,
                      const std::optional<ped::projekat::Projekat>& projekat,
                      const QString& vrijeme) {
    ped::izvjestaj::OkolnostiIzvjestaja okolnosti;
    okolnosti.redni_broj = static_cast<std::size_t>(red) + 1;
    if (projekat) okolnosti.projekat = podaci_za_izvjestaj(*projekat);
    okolnosti.porijeklo = ped::izvjestaj::porijeklo_celija(ped::celije(stavka));
    const QByteArray pdf = ped::izvjestaj::izvjestaj_pdf(*o.ulaz, *o.rezultat, okolnosti);
    ped::zapis::sacuvaj_novi(
        u_putanju(folder), ped::izvjestaj::ime_u_folderu(*o.ulaz, vrijeme), ".pdf",
        std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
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
    const registar::RegistarModel& m = registar_->model();
    IshodIzvjestaja ishod;
    ishod.ukupno = static_cast<int>(redovi.size());
    QProgressDialog napredak(QStringLiteral("Izrada izvještaja…"), QStringLiteral("Otkaži"), 0,
                             ishod.ukupno, &prozor_);
    napredak.setWindowTitle(QStringLiteral("Izvještaji"));
    napredak.setWindowModality(Qt::WindowModal);
    // Room for the text and the whole percentage, whatever the font.
    napredak.setMinimumWidth(napredak.fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48);
    napredak.setMinimumDuration(0);
    const QString vrijeme = ped::izvjestaj::vremenska_oznaka();
    for (int red : redovi) {
        dijalozi().napredak(napredak, ishod.obradjeno);
        if (napredak.wasCanceled()) break;
        ++ishod.obradjeno;
        const registar::ObradjenaStavka& o = m.obrada(red);
        // A failing item or a report that fails is named at the end; the
        // others are still written.
        const QString opis = opis_stavke(m.stavka(red), red) + QStringLiteral(": ");
        if (!o.ulaz) {
            ishod.neuspjeli << opis + spojeno(o.greske, QStringLiteral(" "));
            continue;
        }
        try {
            napisi_izvjestaj(folder, m.stavka(red), o, red, projekat_, vrijeme);
            ++ishod.napisano;
        } catch (const std::exception& e) {
            ishod.neuspjeli << opis + QString::fromUtf8(e.what());
        }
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
    if (!projekat_) return;
    if (registar_->model().rowCount() == 0) {
        dijalozi().informacija(&prozor_, QStringLiteral("Nema stavki"),
                               QStringLiteral("Projekat nema stavki za izvještaj sklopa."));
        return;
    }
    std::string naziv = projekat_->naziv;
    if (naziv.empty() && !putanja_projekta_.isEmpty())
        naziv = QFileInfo(putanja_projekta_).completeBaseName().toStdString();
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
        const QByteArray pdf = sklop_registra(registar_->model(), naziv, *projekat_);
        ped::zapis::sacuvaj(
            u_putanju(putanja),
            std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
    } catch (const std::exception& e) {
        dijalozi().greska(&prozor_, QStringLiteral("Greška pri izradi izvještaja"),
                          QStringLiteral("Izvještaj sklopa nije kreiran:\n\n") +
                              vidljivo(QString::fromUtf8(e.what())));
        return;
    }
    veze_.status(QStringLiteral("Izvještaj sklopa sačuvan: ") + putanja);
}
