// The window's project: the controller over its parts, the Project menu, the
// register beside the form, the window's title and the recent projects. The
// parts: the project's file (fajl_projekta.cpp), the register's items and the
// form (stavke_projekta.cpp), import and export (uvoz_izvoz_projekta.cpp),
// the reports of many items (izvjestaji_projekta.cpp).
#include "app/kontroler_projekta.hpp"

#include <QAction>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>

#include "app/fajlovi.hpp"
#include "app/kontroler_projekta_detail.hpp"
#include "app/podesavanja.hpp"
#include "app/radnja.hpp"
#include "app/registar.hpp"
#include "ped_logic/citat.hpp"
#include "ped_report/izvjestaj.hpp"
#include "qtekst/qtekst.hpp"

using ped::q;

namespace {

// Settings key of the recent list. Both nedavni_projekti and postavi_nedavne_projekte go through
// it, so a changed key leaves users' stored lists unread.
const QString KLJUC_NEDAVNIH = QStringLiteral("projekti/nedavni");

}  // namespace

namespace detail {

// Encodes the path in the platform's file name encoding. putanja_projekta decodes the same way, so
// the two must change together or paths with letters such as č stop matching the file.
std::string u_putanju(const QString& putanja) { return QFile::encodeName(putanja).toStdString(); }

// The separator stands only between messages: "a" and "b" with "; " give "a; b", one message
// stands alone, and no messages give an empty string.
QString spojeno(const std::vector<std::string>& poruke, const QString& razmak) {
    QStringList l;
    for (const auto& p : poruke) l << q(p);
    return l.join(razmak);
}

// "stavka 3 "P-101"": how a message names an item of the register.
QString opis_stavke(const ped::Stavka& s, int red) {
    // The project designation wins and the equipment name is the fallback. With both empty the
    // message holds only the number, which is one more than the zero-based row: row 2 is "stavka
    // 3".
    const std::string& ime = !s.oznaka_projekta.empty() ? s.oznaka_projekta : s.naziv_opreme;
    return QStringLiteral("stavka %1").arg(red + 1) +
           (ime.empty() ? QString() : QLatin1Char(' ') + q(ped::citat(ime)));
}

}  // namespace detail

// The values are matched by position, so their order here must follow the order in PodaciProjekta.
ped::izvjestaj::PodaciProjekta podaci_za_izvjestaj(const ped::projekat::Projekat& p) {
    return {p.naziv, p.narucilac, p.autor, p.revizija, p.datum, p.provjerio, p.odobrio};
}

// A key not yet stored gives an empty list, which osvjezi_nedavne shows as "(nema)".
QStringList nedavni_projekti() { return podesavanja().value(KLJUC_NEDAVNIH).toStringList(); }

// Keeps the first NAJVISE_NEDAVNIH paths. zapamti_nedavni puts the newest in front, so the oldest
// fall off the end; a shorter list is stored whole.
void postavi_nedavne_projekte(const QStringList& putanje) {
    QSettings s = podesavanja();
    s.setValue(KLJUC_NEDAVNIH, putanje.mid(0, NAJVISE_NEDAVNIH));
}

KontrolerProjekta::KontrolerProjekta(QMainWindow& prozor, VezeProjekta veze)
    : QObject(),
      prozor_(prozor),
      veze_(std::move(veze)),
      dokument_(new ped::projekat::ProjektniDokument(this)) {
    // The order matters: the menu's last step, osvjezi_meni, enables the register's buttons, so
    // the panel must exist by then, and povezi_dokument connects the document to that same panel.
    napravi_registar();
    napravi_meni();
    povezi_dokument();
}

// The register, a child of the window, outlives the document; a view reads
// only its own rows once the document's signals are gone.
KontrolerProjekta::~KontrolerProjekta() = default;

// Turns a member function without parameters into a callable for connect, run through kao_slot
// with the window. It holds a bare `this`, so it must not be called after the controller is gone.
std::function<void()> KontrolerProjekta::slot(void (KontrolerProjekta::*radnja)()) {
    return kao_slot(&prozor_, [this, radnja] { (this->*radnja)(); });
}

// ---------------------------------------------------------------------------
// Menu, register, title
// ---------------------------------------------------------------------------

void KontrolerProjekta::napravi_meni() {
    // The File menu of KDE programs: the project's file is this program's file.
    meni_ = prozor_.menuBar()->addMenu(QStringLiteral("D&atoteka"));
    meni_->setObjectName(QStringLiteral("meniProjekat"));
    napravi_komande_fajla();
    meni_->addSeparator();
    napravi_komande_izlaza();
    meni_->addSeparator();
    dodaj_akciju(meni_, "actZatvoriProjekat", QStringLiteral("Za&tvori projekat"),
                 slot(&KontrolerProjekta::zatvori_projekat), true);
    // Both refreshes come last: osvjezi_nedavne fills the submenu that napravi_komande_fajla
    // creates, and osvjezi_meni reaches only the actions already collected in the two lists.
    osvjezi_nedavne();
    osvjezi_meni();
}

// With uz_projekat the action joins akcije_projekta_, which osvjezi_meni enables only while a
// project is open. The action is returned so that a caller can also put it in akcije_izmjene_.
QAction* KontrolerProjekta::dodaj_akciju(QMenu* m, const char* ime, const QString& tekst,
                                         const std::function<void()>& radnja, bool uz_projekat,
                                         const QKeySequence& tipka) {
    QAction* a = m->addAction(tekst);
    a->setObjectName(QString::fromLatin1(ime));
    a->setShortcut(tipka);
    connect(a, &QAction::triggered, this, radnja);
    if (uz_projekat) akcije_projekta_.push_back(a);
    return a;
}

void KontrolerProjekta::napravi_komande_fajla() {
    dodaj_akciju(meni_, "actNoviProjekat", QStringLiteral("&Novi projekat"),
                 slot(&KontrolerProjekta::novi_projekat), false,
                 QKeySequence(Qt::CTRL | Qt::Key_N));
    // otvori_projekat is overloaded, with and without a path; the cast picks the one without, the
    // only form slot() takes.
    dodaj_akciju(
        meni_, "actOtvoriProjekat", QStringLiteral("&Otvori…"),
        slot(static_cast<void (KontrolerProjekta::*)()>(&KontrolerProjekta::otvori_projekat)),
        false, QKeySequence(Qt::CTRL | Qt::Key_O));
    meni_nedavnih_ = meni_->addMenu(QStringLiteral("Nedavni &projekti"));
    meni_nedavnih_->setObjectName(QStringLiteral("meniNedavni"));
    meni_->addSeparator();
    dodaj_akciju(meni_, "actSacuvajProjekat", QStringLiteral("&Sačuvaj"),
                 kao_slot(&prozor_, [this] { sacuvaj_projekat(); }), true,
                 QKeySequence(Qt::CTRL | Qt::Key_S));
    dodaj_akciju(meni_, "actSacuvajKao", QStringLiteral("Sačuvaj &kao…"),
                 kao_slot(&prozor_, [this] { sacuvaj_projekat_kao(); }), true,
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    dodaj_akciju(meni_, "actPodaciProjekta", QStringLiteral("Po&daci o projektu…"),
                 slot(&KontrolerProjekta::podaci_projekta), true);
}

void KontrolerProjekta::napravi_komande_izlaza() {
    // Import sits in both lists. For an open read-only project osvjezi_meni first enables it with
    // akcije_projekta_, then disables it with akcije_izmjene_, so the second loop has to stay
    // second.
    akcije_izmjene_.push_back(dodaj_akciju(
        meni_, "actUveziListu", QStringLiteral("&Uvezi listu (CSV, XLSX, ODS)…"),
        slot(static_cast<void (KontrolerProjekta::*)()>(&KontrolerProjekta::uvezi_listu)), true));
    QMenu* izvoz = meni_->addMenu(QStringLiteral("Izvezi &registar"));
    // The submenu's own action is listed too, so the whole submenu greys out without a project.
    akcije_projekta_.push_back(izvoz->menuAction());
    dodaj_akciju(izvoz, "actIzveziCsv", QStringLiteral("Kao &CSV…"),
                 slot(&KontrolerProjekta::izvezi_csv), true);
    dodaj_akciju(izvoz, "actIzveziXlsx", QStringLiteral("Kao &XLSX…"),
                 slot(&KontrolerProjekta::izvezi_xlsx), true);
    dodaj_akciju(meni_, "actIzvjestajiSvih", QStringLiteral("Izvještaji za s&ve stavke…"),
                 slot(&KontrolerProjekta::izvjestaji_svih), true);
    dodaj_akciju(meni_, "actIzvjestajiIzabranih", QStringLiteral("Izvještaji za i&zabrane stavke…"),
                 slot(&KontrolerProjekta::izvjestaji_izabranih), true);
    dodaj_akciju(meni_, "actIzvjestajSklopa", QStringLiteral("Izvještaj sk&lopa (član 14(6))…"),
                 slot(&KontrolerProjekta::izvjestaj_sklopa), true,
                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
}

void KontrolerProjekta::napravi_registar() {
    // The window's title from before any project, kept because osvjezi_naslov overwrites it and
    // puts it back when no project is open.
    naslov_ = prozor_.windowTitle();
    // Created without a parent; setWidget below hands the panel to the dock, which belongs to the
    // window.
    registar_ = new registar::PanelRegistra(*dokument_);
    dok_ = new QDockWidget(QStringLiteral("Registar projekta"), &prozor_);
    dok_->setObjectName(QStringLiteral("dokRegistar"));
    // Without DockWidgetClosable the dock has no close button; the user can only move it or float
    // it.
    dok_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dok_->setWidget(registar_);
    prozor_.addDockWidget(Qt::LeftDockWidgetArea, dok_);
    dok_->hide();

    auto& r = *registar_;
    connect(r.btnDodaj, &QPushButton::clicked, this, slot(&KontrolerProjekta::dodaj_stavku));
    connect(r.btnAzuriraj, &QPushButton::clicked, this, slot(&KontrolerProjekta::azuriraj_stavku));
    connect(r.btnDupliraj, &QPushButton::clicked, this, slot(&KontrolerProjekta::dupliraj_stavke));
    connect(r.btnObrisi, &QPushButton::clicked, this, slot(&KontrolerProjekta::obrisi_stavke));
    // These connections hold for the table's present selection model. A later setModel on the
    // table would replace that model and silence them.
    connect(r.tabela->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            slot(&KontrolerProjekta::na_promjenu_reda));
    // A row deselected (Ctrl+click) leaves the form unbound: a new item.
    connect(r.tabela->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Only a deselection by the user may unbind the form. The flags hold back selection
        // changes made while the program itself is at work, such as the one in the za_prikaz
        // handler, which sets bira_dokument_.
        if (!pitam_za_izmjene_ && !bira_dokument_ && !registar_->mijenja_se() &&
            !registar_->tabela->selectionModel()->hasSelection())
            ucitana_.reset();
    });
    connect(r.btnUcitajPonovo, &QPushButton::clicked, this,
            slot(&KontrolerProjekta::ucitaj_ponovo));
    connect(r.btnZadrziMoje, &QPushButton::clicked, this, slot(&KontrolerProjekta::zadrzi_moje));
    auto* obrisi = new QAction(QStringLiteral("Obriši stavke"), r.tabela);
    obrisi->setObjectName(QStringLiteral("actObrisiStavke"));
    obrisi->setShortcut(QKeySequence::Delete);
    // Delete acts only while the table itself has the focus, so pressing it in a field of the form
    // edits text and removes no items.
    obrisi->setShortcutContext(Qt::WidgetShortcut);
    r.tabela->addAction(obrisi);
    akcije_izmjene_.push_back(obrisi);
    connect(obrisi, &QAction::triggered, this, slot(&KontrolerProjekta::obrisi_stavke));
}

void KontrolerProjekta::povezi_dokument() {
    using D = ped::projekat::ProjektniDokument;
    // An edit, its undo or redo: its rows selected, the current one in the form.
    connect(dokument_, &D::za_prikaz, this, [this](int red, int broj) {
        izvrsi(&prozor_, [this, red, broj] {
            // izaberi changes the selection and so fires the handlers in napravi_registar. The
            // flag keeps them from dropping ucitana_ midway; na_izbor_stavke then runs once, after
            // the selection is complete.
            bira_dokument_ = true;
            registar_->izaberi(red, broj);
            bira_dokument_ = false;
            na_izbor_stavke();
        });
    });
    connect(dokument_, &D::stanje_izmijenjeno, this, [this] {
        osvjezi_naslov();
        osvjezi_meni();
    });
    // Project data affect only the title, not what is enabled, so the menu is left alone here.
    connect(dokument_, &D::podaci_izmijenjeni, this, [this] { osvjezi_naslov(); });
    connect(dokument_, &D::izmjena_na_disku_promijenjena, registar_,
            &registar::PanelRegistra::prikazi_izmjenu_na_disku);
}

// Run on each change of state or data. The check for an empty path matters for a project not yet
// saved: QFileInfo of an empty string would yield the current directory as the project's folder.
void KontrolerProjekta::osvjezi_naslov() {
    // The dialogs start in the project's folder.
    postavi_folder_projekta(ima_projekat() && !dokument_->putanja().empty()
                                ? QFileInfo(putanja_projekta()).absolutePath()
                                : QString());
    if (!ima_projekat()) {
        // The modified mark is cleared before the title without "[*]" is set, as Qt expects that
        // placeholder in the title of a modified window.
        prozor_.setWindowModified(false);
        prozor_.setWindowTitle(naslov_);
        return;
    }
    // The project's own name comes first, then the file name, then "Novi projekat". An unnamed
    // read-only project in x.dat becomes "x.dat (samo za čitanje)".
    QString ime = q(dokument_->podaci().naziv);
    if (ime.isEmpty())
        ime = dokument_->putanja().empty() ? QStringLiteral("Novi projekat")
                                           : QFileInfo(putanja_projekta()).fileName();
    if (samo_za_citanje()) ime += QStringLiteral(" (samo za čitanje)");
    // Qt shows "[*]" as an asterisk while the window is modified and hides it otherwise, so the
    // title is set before the flag.
    prozor_.setWindowTitle(ime + QStringLiteral("[*] — Ovranik"));
    prozor_.setWindowModified(izmijenjen());
}

// Two levels: akcije_projekta_ need an open project, while akcije_izmjene_ and the register's
// editing buttons also need it to be writable.
void KontrolerProjekta::osvjezi_meni() {
    const bool ima = ima_projekat();
    const bool mijenja = ima && !samo_za_citanje();
    for (QAction* a : akcije_projekta_) a->setEnabled(ima);
    for (QAction* a : akcije_izmjene_) a->setEnabled(mijenja);
    for (QPushButton* b : {registar_->btnDodaj, registar_->btnAzuriraj, registar_->btnDupliraj,
                           registar_->btnObrisi})
        b->setEnabled(mijenja);
    // The window hears only of a change between open and closed, not of each refresh. bio_otvoren_
    // is updated before the call, so a refresh started from within it does not report again.
    if (veze_.promijenjen && ima != bio_otvoren_) {
        bio_otvoren_ = ima;
        veze_.promijenjen(ima);
    }
}

// Rebuilds the submenu from the settings; clear() deletes the old entries along with their
// connections.
void KontrolerProjekta::osvjezi_nedavne() {
    meni_nedavnih_->clear();
    const QStringList nedavni = nedavni_projekti();
    if (nedavni.isEmpty()) {
        meni_nedavnih_->addAction(QStringLiteral("(nema)"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < nedavni.size(); ++i) {
        const QString putanja = nedavni[i];
        // Index 0 gives "&1 name", so the digit is the entry's access key. The file name goes in
        // last, so a "%1" inside it is not taken for a placeholder.
        QAction* a = meni_nedavnih_->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(putanja).fileName()));
        a->setToolTip(putanja);
        a->setData(putanja);
        connect(a, &QAction::triggered, this, [this, putanja] {
            izvrsi(&prozor_, [this, putanja] {
                // The path is opened only after potvrdi_napustanje agrees to leave the current
                // project.
                if (potvrdi_napustanje()) otvori_projekat(putanja);
            });
        });
    }
}

// The path is made absolute as in zapamti_nedavni, or it would not match the stored entry. When
// nothing is removed, settings and menu stay untouched.
void KontrolerProjekta::zaboravi_nedavni(const QString& putanja) {
    QStringList nedavni = nedavni_projekti();
    if (nedavni.removeAll(QFileInfo(putanja).absoluteFilePath()) == 0) return;
    postavi_nedavne_projekte(nedavni);
    osvjezi_nedavne();
}

void KontrolerProjekta::zapamti_nedavni(const QString& putanja) {
    const QString apsolutna = QFileInfo(putanja).absoluteFilePath();
    QStringList nedavni = nedavni_projekti();
    // Removing before prepending moves a known project to the front instead of listing it twice:
    // A, B, C with C opened becomes C, A, B.
    nedavni.removeAll(apsolutna);
    nedavni.prepend(apsolutna);
    postavi_nedavne_projekte(nedavni);
    osvjezi_nedavne();
}

// The reverse of u_putanju, from the document's encoded bytes to a QString; empty while the
// document has no path.
QString KontrolerProjekta::putanja_projekta() const {
    return QFile::decodeName(QByteArray::fromStdString(dokument_->putanja()));
}
