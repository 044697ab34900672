/*
 * Runs the main window: it loads the form, wires buttons and menus to commands, and passes work
 * between the controllers of the form, the result, the diagram and the project. A calculation goes
 * from the form's check through ped::razvrstaj into the result controller, and the chart and the
 * PDF report follow from what is held there. Later edits only mark that result stale. The
 * controllers reach each other through references and callbacks into the window, so the order of
 * construction matters.
 */
#include "app/glavni_prozor.hpp"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <string>

#include "app/dijalozi.hpp"
#include "app/dokumenti.hpp"
#include "app/fajlovi.hpp"
#include "app/kursor_cekanja.hpp"
#include "app/podesavanja.hpp"
#include "app/pokretanje.hpp"
#include "app/radnja.hpp"
#include "app/tocak.hpp"
#include "ped_charts/platno.hpp"
#include "ped_report/izvjestaj.hpp"
#include "projekat/dokument.hpp"
#include "putanje/putanje.hpp"
#include "qtekst/qtekst.hpp"

namespace {

// The status when the desktop's opener could not be started.
QString nije_otvoren(const QString& putanja) {
    return QStringLiteral("Fajl nije otvoren (program za otvaranje nije pokrenut): ") +
           vidljivo(putanja);
}

}  // namespace

GlavniProzor::GlavniProzor(const QString& forma) : QMainWindow() {
    const QString fajl = forma.isEmpty() ? UI_FAJL() : forma;
    // Fills w_, from which the next line takes the widgets. Everything below, even status(), goes
    // through ui_ and so has to come after both.
    ucitaj_ui(fajl, this, w_);
    ui_ = FormaGlavnogProzora::iz(w_);
    // The helper dialogs' forms lie beside the window's.
    napravi_kontrolere(QFileInfo(fajl).absolutePath());
    povezi_dugmad();
    // The menus ask projekat_ for its menu and for the register's dock, so the controllers must
    // exist by now.
    napravi_menije();
    postavi_ikonice();
    postavi_logo();
    // The form, the preview's table and the register's filters alike.
    tocak_samo_uz_fokus(this);
    setAcceptDrops(true);
    ui_.lblVerzija->setText(VERZIJA_PRIKAZ);
    // The splitter treats these as proportions when its width differs from their sum: at 700
    // instead of 1400 the panes get about 230 and 470, minimum sizes permitting.
    ui_.splitterGlavni->setSizes({460, 940});
    rezultat_->prikazi_prazno();
    projekat_->nova_stavka_u_formi();
    status(QStringLiteral("Spremno. Unesite ulazne podatke i pritisnite Izračunaj."));
    // Fires from the event loop, so the first table is drawn after the constructor has returned.
    // With this as context, the call is dropped if the window is destroyed sooner.
    QTimer::singleShot(120, this,
                       [this] { izvrsi([this] { dijagram_->prikazi_tekucu_tabelu(); }); });
}

// Deleting the controllers through unique_ptr needs their complete types, which are known here.
GlavniProzor::~GlavniProzor() = default;

void GlavniProzor::napravi_kontrolere(const QString& folder_formi) {
    // The callbacks look up their controller when called, so they may name one that is built
    // further down. For the same reason none may fire during construction: na_promjenu_izbora, for
    // one, uses dijagram_, which is still null here.
    forma_ = std::make_unique<KontrolerForme>(
        ui_, folder_formi,
        VezeForme{[this] { na_promjenu_izbora(); }, [this] { oznaci_zastarjelo(); },
                  [this] { izracunaj(); }, [this](const QString& poruka) { status(poruka); }});
    rezultat_ = std::make_unique<KontrolerRezultata>(ui_);
    // Takes references to the form and result controllers, so both must be built before it and
    // must not be replaced while it lives.
    dijagram_ = std::make_unique<KontrolerDijagrama>(
        ui_, *forma_, *rezultat_,
        VezeDijagrama{[this] { izracunaj(); }, [this](const QString& poruka) { status(poruka); },
                      [this](const QString& cilj, const QString& naslov) {
                          return projekat_->cilj_nije_ulaz(cilj, naslov);
                      }});
    projekat_ = std::make_unique<KontrolerProjekta>(
        *this, VezeProjekta{[this] { return forma_->stavka_iz_forme(); },
                            [this](const ped::Stavka& s) { ucitaj_stavku(s); },
                            [this](const QString& poruka) { status(poruka); }, nullptr});
}

void GlavniProzor::status(const QString& poruka) { ui_.statusbar->showMessage(poruka); }

void GlavniProzor::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    // Runs on each show event, not just the first, so it has to bear being repeated.
    forma_->sirine_natpisa();
}

// A slot of the window: no exception ever leaves it.
std::function<void()> GlavniProzor::slot(void (GlavniProzor::*radnja)()) {
    // The member pointer is captured by value, so the returned function can be stored in a
    // connection after this call ends.
    return kao_slot(this, [this, radnja] { (this->*radnja)(); });
}

// The :: reaches the free function; without it the name would find this one-argument member.
void GlavniProzor::izvrsi(const std::function<void()>& radnja) { ::izvrsi(this, radnja); }

void GlavniProzor::povezi_dugmad() {
    connect(ui_.btnIzracunaj, &QPushButton::clicked, this, slot(&GlavniProzor::izracunaj));
    connect(ui_.btnResetuj, &QPushButton::clicked, this, slot(&GlavniProzor::resetuj));
    // Closing goes through closeEvent, so this button gets the same question about leaving the
    // project as the window's frame does.
    connect(ui_.btnZatvori, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_.btnIzvjestaj, &QPushButton::clicked, this, slot(&GlavniProzor::napravi_izvjestaj));
    connect(ui_.btnSacuvajDijagram, &QPushButton::clicked, this,
            [this] { izvrsi([this] { dijagram_->sacuvaj(); }); });
    connect(ui_.btnPomoc, &QPushButton::clicked, this, slot(&GlavniProzor::prikazi_pomoc));
    // The cast picks the overload without arguments; the bare name is ambiguous, as o_programu
    // also exists with a form's path.
    connect(ui_.btnOProgramu, &QPushButton::clicked, this,
            slot(static_cast<void (GlavniProzor::*)()>(&GlavniProzor::o_programu)));
    // Help and about live in the menu Pomoć, as in KDE programs.
    ui_.btnPomoc->hide();
    // A hidden button still answers click(), which the menu actions rely on, so these two must
    // stay alive and enabled.
    ui_.btnOProgramu->hide();
}

namespace {

// An action of menu `m` that clicks `dugme`, so that the button and the menu
// are one command.
QAction* akcija_dugmeta(QMenu* m, const char* ime, const QString& tekst, QPushButton* dugme,
                        const QKeySequence& tipka = {}) {
    QAction* a = m->addAction(tekst);
    a->setObjectName(QString::fromLatin1(ime));
    a->setShortcut(tipka);
    // click() does nothing on a disabled button, so disabling the button also stops the menu
    // command and its shortcut.
    QObject::connect(a, &QAction::triggered, dugme, &QPushButton::click);
    return a;
}

}  // namespace

void GlavniProzor::napravi_menije() {
    dopuni_meni_datoteka();
    napravi_meni_uredi();
    napravi_meni_prikaz();
    napravi_meni_pomoc();
}

void GlavniProzor::dopuni_meni_datoteka() {
    QMenu* m = projekat_->meni_projekta();
    // The single item's outputs before closing the project, then quitting.
    QAction* prije = findChild<QAction*>(QStringLiteral("actZatvoriProjekat"));
    // insertActions places an action without taking ownership, so the menu is given as parent here
    // to delete it.
    auto* izvjestaj = new QAction(QStringLiteral("PDF izvješta&j…"), m);
    izvjestaj->setObjectName(QStringLiteral("actIzvjestaj"));
    izvjestaj->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(izvjestaj, &QAction::triggered, ui_.btnIzvjestaj, &QPushButton::click);
    auto* dijagram = new QAction(QStringLiteral("Sačuvaj dija&gram…"), m);
    dijagram->setObjectName(QStringLiteral("actSacuvajDijagram"));
    dijagram->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    connect(dijagram, &QAction::triggered, ui_.btnSacuvajDijagram, &QPushButton::click);
    // If no action named actZatvoriProjekat is found, prije is null and Qt appends the actions at
    // the end of the menu.
    m->insertActions(prije, {izvjestaj, dijagram});
    m->insertSeparator(prije);
    m->addSeparator();
    QAction* kraj = m->addAction(QStringLiteral("&Izađi"));
    kraj->setObjectName(QStringLiteral("actIzadji"));
    // The platform's own key for quitting; on some platforms there is none.
    kraj->setShortcut(QKeySequence::Quit);
    connect(kraj, &QAction::triggered, this, &QWidget::close);
}

void GlavniProzor::napravi_meni_uredi() {
    QMenu* m = menuBar()->addMenu(QStringLiteral("Ur&edi"));
    m->setObjectName(QStringLiteral("meniUredi"));
    // A field being typed in keeps Ctrl+Z for itself (QLineEdit takes it first).
    QAction* ponisti = m->addAction(QStringLiteral("&Poništi"));
    ponisti->setObjectName(QStringLiteral("actPonistiProzor"));
    ponisti->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(ponisti, &QAction::triggered, this, slot(&GlavniProzor::ponisti));
    QAction* ponovi = m->addAction(QStringLiteral("P&onovi"));
    ponovi->setObjectName(QStringLiteral("actPonoviProzor"));
    ponovi->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    connect(ponovi, &QAction::triggered, this, slot(&GlavniProzor::ponovi));
    m->addSeparator();
    akcija_dugmeta(m, "actIzracunaj", QStringLiteral("&Izračunaj"), ui_.btnIzracunaj,
                   QKeySequence(Qt::Key_F5));
    akcija_dugmeta(m, "actResetuj", QStringLiteral("&Resetuj formu"), ui_.btnResetuj);
}

void GlavniProzor::napravi_meni_prikaz() {
    QMenu* m = menuBar()->addMenu(QStringLiteral("Prika&z"));
    m->setObjectName(QStringLiteral("meniPrikaz"));
    QAction* registar = projekat_->dok_registra()->toggleViewAction();
    registar->setText(QStringLiteral("&Registar projekta"));
    // Starts disabled and is set anew each time the menu opens, so no code has to report that a
    // project was opened or closed.
    registar->setEnabled(false);
    m->addAction(registar);
    connect(m, &QMenu::aboutToShow, this,
            [this, registar] { registar->setEnabled(projekat_->ima_projekat()); });
    m->addSeparator();
    // The result's tabs, Ctrl+1 to Ctrl+4.
    QTabWidget* kartice = ui_.tabPrikaz;
    // The key is counted up from Key_1, so index 2 gives Ctrl+3; the digits run out after nine
    // tabs. An & already in a tab's title is removed before one is put in front, which leaves a
    // single mnemonic.
    for (int i = 0; i < kartice->count(); ++i) {
        QAction* a = m->addAction(QLatin1Char('&') + kartice->tabText(i).remove(QLatin1Char('&')));
        a->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)));
        // The index is captured by value, as the loop variable is gone when the action fires.
        connect(a, &QAction::triggered, kartice, [kartice, i] { kartice->setCurrentIndex(i); });
    }
}

void GlavniProzor::napravi_meni_pomoc() {
    QMenu* m = menuBar()->addMenu(QStringLiteral("Pomo&ć"));
    m->setObjectName(QStringLiteral("meniPomoc"));
    akcija_dugmeta(m, "actPomoc", QStringLiteral("&Pomoć — Direktiva 2014/68/EU"), ui_.btnPomoc,
                   QKeySequence(Qt::Key_F1));
    akcija_dugmeta(m, "actOProgramu", QStringLiteral("&O programu Ovranik"), ui_.btnOProgramu);
}

void GlavniProzor::ponisti() {
    // Undo has two targets: with the focus on the chart and a click there to take back, the click
    // goes first and the project is left alone. Otherwise the project's last change is undone, if
    // there is one.
    if (dijagram_->platno()->hasFocus() && dijagram_->ima_klik_za_ponistavanje()) {
        dijagram_->ponisti_klik();
        return;
    }
    if (projekat_->dokument().moze_ponistiti()) projekat_->dokument().ponisti();
}

void GlavniProzor::ponovi() {
    // Redo knows the project's changes only; a click taken back on the chart is not restored here.
    if (projekat_->dokument().moze_ponoviti()) projekat_->dokument().ponovi();
}

void GlavniProzor::postavi_ikonice() {
    const struct {
        QPushButton* dugme;
        const char* fajl;
    } ikonice[] = {{ui_.btnIzracunaj, "icon_calculate.png"},
                   {ui_.btnIzvjestaj, "icon_pdf.png"},
                   {ui_.btnPomoc, "icon_documentation.png"},
                   {ui_.btnOProgramu, "icon_about.png"},
                   {ui_.btnZatvori, "icon_exit.png"}};
    for (const auto& i : ikonice) {
        const QString putanja = putanje::IMAGES() + QLatin1Char('/') + QLatin1String(i.fajl);
        // A missing image leaves the button with its text alone and is not an error.
        if (QFileInfo::exists(putanja)) i.dugme->setIcon(QIcon(putanja));
    }
    if (QFileInfo::exists(putanje::IKONA())) setWindowIcon(QIcon(putanje::IKONA()));
}

void GlavniProzor::postavi_logo() {
    auto* logo = ui_.lblLogo;
    // The label's maximum size set in the form is the box the logo has to fit; when no logo can be
    // placed, the label shows text instead.
    const QSize najvise = logo->maximumSize();
    if (!postavi_logo_u(logo, najvise.width(), najvise.height()))
        logo->setText(QStringLiteral("PED"));
}

// ---------------------------------------------------------------------------
// Calculation, reset, the form's changes
// ---------------------------------------------------------------------------

void GlavniProzor::izracunaj() {
    // The check yields either an input or messages. Without an input the method stops before it
    // touches rezultat_, so an earlier result stays as it was.
    const ped::ProvjerenaStavka procitano = forma_->provjeri();
    if (!procitano.ulaz) {
        QStringList poruke;
        for (const std::string& p : procitano.greske) poruke << QString::fromStdString(p);
        dijalozi().upozorenje(
            this, QStringLiteral("Provjerite ulazne podatke"),
            QStringLiteral("Proračun nije moguć:\n\n• ") + poruke.join(QStringLiteral("\n• ")));
        // Comes after the message call, so that the field in error has the focus once the user is
        // back in the form.
        forma_->fokus_na_gresku();
        return;
    }
    // A value typed in another unit: its conversion opens the reasoning.
    ped::Rezultat r = ped::razvrstaj(procitano);
    // The result is moved into the controller, so r must not be read after this; the status below
    // fetches it back through rezultat_. The item is stored along with it, as the report needs the
    // item as it was calculated.
    rezultat_->prikazi(*procitano.ulaz, std::move(r), forma_->stavka_iz_forme());
    dijagram_->prikazi_proracun();
    ui_.tabPrikaz->setCurrentIndex(0);
    status(QStringLiteral("Proračun završen  ·  ") +
           QString::fromStdString(ped::tekst_rezultata(*rezultat_->rezultat())) +
           QStringLiteral("  ·  ") +
           QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy  HH:mm:ss")));
}

void GlavniProzor::resetuj() {
    // Resets the form before the result and the chart, since the chart's table is drawn from the
    // controllers' state and has to see the new values.
    forma_->resetuj();
    projekat_->nova_stavka_u_formi();
    rezultat_->prikazi_prazno();
    dijagram_->prikazi_tekucu_tabelu();
    status(QStringLiteral("Forma je vraćena na početne vrijednosti."));
}

void GlavniProzor::ucitaj_stavku(const ped::Stavka& s) {
    // The form is filled first because the check reads the form, not the item passed in.
    forma_->ucitaj_stavku(s);
    // A valid item takes the calculate path; a failing one shows its marks
    // and messages without a box, so that browsing the register stays quiet.
    const ped::ProvjerenaStavka procitano = forma_->provjeri();
    if (procitano.ulaz) {
        izracunaj();
        return;
    }
    QStringList poruke;
    for (const std::string& p : procitano.greske) poruke << ped::q(p);
    // Empties the panel so that the previous item's result does not stand beside this item's
    // values.
    rezultat_->prikazi_prazno();
    dijagram_->prikazi_tekucu_tabelu();
    status(QStringLiteral("Stavka nije ispravna: ") + poruke.join(QStringLiteral(" · ")));
}

void GlavniProzor::oznaci_zastarjelo() {
    // The point is redrawn only when the result controller answers true, so other edits cost no
    // repaint.
    if (rezultat_->oznaci_zastarjelo()) dijagram_->osvjezi_tacku();
}

void GlavniProzor::na_promjenu_izbora() {
    dijagram_->prikazi_tekucu_tabelu();
    dijagram_->status_prikaza();
}

// ---------------------------------------------------------------------------
// File commands
// ---------------------------------------------------------------------------

void GlavniProzor::napravi_izvjestaj() {
    const auto& ulaz = rezultat_->ulaz();
    const auto& rezultat = rezultat_->rezultat();
    // Both are dereferenced below, so both must be present.
    if (!rezultat || !ulaz) {
        dijalozi().informacija(
            this, QStringLiteral("Nema rezultata"),
            QStringLiteral("Prvo sprovedite proračun (dugme Izračunaj), pa zatim "
                           "kreirajte izvještaj."));
        return;
    }
    // The report describes the last calculation; say so when the form has moved on.
    if (rezultat_->zastarjelo() &&
        dijalozi().pitanje(this, QStringLiteral("Rezultat nije ažuran"),
                           dokumenti::PITANJE_ZASTARJELO,
                           QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The dialog helper settles the .pdf extension and remembers the folder at once, even if the
    // check below then refuses the path.
    const QString putanja = izaberi_za_cuvanje(
        this, VrstaFajla::izvjestaj, QStringLiteral("Sačuvaj izvještaj"),
        ped::izvjestaj::predlozeni_naziv(*ulaz, ped::izvjestaj::vremenska_oznaka()),
        QStringLiteral("PDF dokument (*.pdf)"));
    // A cancelled dialog gives an empty path and ends here, before the target is checked against
    // the project's inputs.
    if (putanja.isEmpty() ||
        !projekat_->cilj_nije_ulaz(putanja, QStringLiteral("Izvještaj nije kreiran")))
        return;
    try {
        // Lives inside the try block, so an exception destroys it before the handler shows its
        // message.
        KursorCekanja k;
        // Input, result and item all come from the last calculation, so values edited in the form
        // since then do not get into the report.
        ped::izvjestaj::napravi_izvjestaj(putanja, *ulaz, *rezultat,
                                          projekat_->okolnosti_izvjestaja(rezultat_->stavka()));
    } catch (const std::exception& e) {
        dijalozi().greska(
            this, QStringLiteral("Greška pri izradi izvještaja"),
            QStringLiteral("Izvještaj nije kreiran:\n\n") + QString::fromUtf8(e.what()));
        return;
    }
    status(QStringLiteral("Izvještaj sačuvan: ") + putanja);
    // The file is opened only after Yes, as && stops at the first false. A failed opening replaces
    // the status about saving, but the report stays on disk.
    if (dijalozi().pitanje(
            this, QStringLiteral("Izvještaj kreiran"),
            QStringLiteral("Izvještaj je sačuvan:\n%1\n\nDa li želite da ga otvorite?")
                .arg(putanja),
            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes &&
        !dijalozi().otvori(putanja))
        status(nije_otvoren(putanja));
}

void GlavniProzor::o_programu() { o_programu(ABOUT_FAJL()); }

void GlavniProzor::o_programu(const QString& forma) {
    // Two different failures: a form that is absent gives the plain text with the version filled
    // in, while one that is present but does not fit raises GreskaForme and is reported.
    if (!QFileInfo::exists(forma)) {
        dijalozi().o_programu(this, QStringLiteral("O programu"),
                              O_PROGRAMU_TEKST.arg(VERZIJA_PRIKAZ));
        return;
    }
    try {
        DijalogOProgramu dijalog(this, forma);
        dijalozi().izvrsi_dijalog(dijalog);
    } catch (const GreskaForme& e) {
        javi(QString::fromUtf8(e.what()));
    }
}

void GlavniProzor::prikazi_pomoc() {
    // The directive's PDF is used when it is found; otherwise the built-in help text is shown.
    if (const std::optional<QString> pdf = putanje::direktiva()) {
        status(dijalozi().otvori(*pdf) ? QStringLiteral("Otvoren tekst Direktive 2014/68/EU.")
                                       : nije_otvoren(*pdf));
        return;
    }
    dijalozi().informacija(this, QStringLiteral("Pomoć"), POMOC_TEKST);
}

// ---------------------------------------------------------------------------
// Window events and layout
// ---------------------------------------------------------------------------

void GlavniProzor::closeEvent(QCloseEvent* e) {
    // Starts as true, so if the question ends in an exception that izvrsi handles, the window
    // still closes.
    bool zatvori = true;
    izvrsi([&] { zatvori = projekat_->potvrdi_napustanje(); });
    if (zatvori) {
        // Saved only when the window really closes; a refused close leaves the stored layout as it
        // was.
        zapamti_raspored();
        e->accept();
    } else {
        e->ignore();
    }
}

namespace {

// These names are the stored keys, shared by saving and restoring; a changed one makes the layout
// saved under it unreachable.
const QString KLJUC_GEOMETRIJE = QStringLiteral("prozor/geometrija");
const QString KLJUC_STANJA = QStringLiteral("prozor/stanje");
const QString KLJUC_RAZDJELNIKA = QStringLiteral("prozor/razdjelnik");

}  // namespace

void GlavniProzor::zapamti_raspored() const {
    QSettings s = podesavanja();
    s.setValue(KLJUC_GEOMETRIJE, saveGeometry());
    s.setValue(KLJUC_STANJA, saveState());
    s.setValue(KLJUC_RAZDJELNIKA, ui_.splitterGlavni->saveState());
}

bool GlavniProzor::vrati_raspored() {
    const QSettings s = podesavanja();
    // zapamti_raspored writes all three keys together, so the geometry key stands for the whole
    // set. False tells the caller that no layout was restored.
    if (!s.contains(KLJUC_GEOMETRIJE)) return false;
    // Read before restoreState, which can show or hide docks. isHidden gives the dock's own flag,
    // while isVisible would also be false whenever the window itself is not yet shown.
    const bool dok_skriven = projekat_->dok_registra()->isHidden();
    const bool vracen = restoreGeometry(s.value(KLJUC_GEOMETRIJE).toByteArray());
    restoreState(s.value(KLJUC_STANJA).toByteArray());
    ui_.splitterGlavni->restoreState(s.value(KLJUC_RAZDJELNIKA).toByteArray());
    // The register shows with a project only, wherever it was docked.
    projekat_->dok_registra()->setHidden(dok_skriven);
    // Reports the geometry alone; a failure to restore the docks or the splitter does not change
    // the answer.
    return vracen;
}

void GlavniProzor::dragEnterEvent(QDragEnterEvent* e) {
    // Without acceptance here Qt delivers no drop, so data that yields no path is refused while
    // still being dragged.
    if (!fajl_za_otvaranje(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void GlavniProzor::dropEvent(QDropEvent* e) {
    const QString putanja = fajl_za_otvaranje(e->mimeData());
    if (putanja.isEmpty()) return;
    e->acceptProposedAction();
    // The dragging program is let go first; the questions come after.
    QTimer::singleShot(0, this, [this, putanja] {
        // The path is captured as a copy because the event and its data are gone when the timer
        // fires. izvrsi is needed as this call does not come through slot().
        izvrsi([this, putanja] { projekat_->ispusten_fajl(putanja); });
    });
}
