#include "app/glavni_prozor.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "app/dijalog_zapremine.hpp"
#include "app/dijalozi.hpp"
#include "app/dokumenti.hpp"
#include "app/fajlovi.hpp"
#include "app/kursor_cekanja.hpp"
#include "app/odbijeni_znak.hpp"
#include "app/podesavanja.hpp"
#include "app/pokretanje.hpp"
#include "app/radnja.hpp"
#include "app/registar.hpp"
#include "ped_charts/platno.hpp"
#include "ped_report/izvjestaj.hpp"
#include "putanje/putanje.hpp"
#include "qtekst/qtekst.hpp"

using ped::q;

namespace {

// The status when the desktop's opener could not be started.
QString nije_otvoren(const QString& putanja) {
    return QStringLiteral("Fajl nije otvoren (program za otvaranje nije pokrenut): ") +
           vidljivo(putanja);
}

// Holds back the change signals of these widgets while the window sets them
// itself; released when the result goes out of scope.
std::vector<QSignalBlocker> zadrzi_signale(std::initializer_list<QObject*> objekti) {
    std::vector<QSignalBlocker> blokade;
    blokade.reserve(objekti.size());
    for (QObject* o : objekti) blokade.emplace_back(o);
    return blokade;
}

// A diagram reading as a field takes it: three significant digits, never more
// decimals than the field's validator lets through; DN a whole number.
double zaokruzi_za_polje(double x, bool cijeli) {
    if (!(x > 0)) return 0.0;
    const int decimale =
        std::min(2 - static_cast<int>(std::floor(std::log10(x))), ped::DECIMALE_POLJA);
    // Powers of ten as whole numbers, so that 5437 becomes exactly 5440.
    const double faktor = std::pow(10.0, std::abs(decimale));
    const double r =
        decimale >= 0 ? std::round(x * faktor) / faktor : std::round(x / faktor) * faktor;
    return cijeli ? std::max(1.0, std::round(r)) : r;
}

// The TS caption: the unit its field is typed in, and table 7's warning.
QString natpis_ts(ped::JedinicaTemperature j, bool upozorenje) {
    return QStringLiteral("&TS — najveća dozvoljena temp.  [") + q(ped::oznaka_jedinice(j)) +
           QStringLiteral("]") + (upozorenje ? QStringLiteral("  ⚠") : QString());
}

// What a numeric field holds.
ped::Broj procitano(const QLineEdit* polje) {
    return ped::procitaj_broj(polje->text().toStdString());
}

std::optional<double> kao_optional(ped::Broj b) {
    return b.je_broj() ? std::optional<double>(b.vrijednost) : std::nullopt;
}

}  // namespace

FormaGlavnogProzora FormaGlavnogProzora::iz(const WidgetiForme& f) {
    FormaGlavnogProzora u{};
    f.uzmi(u.lblLogo, "lblLogo");
    f.uzmi(u.lblVerzija, "lblVerzija");
    f.uzmi(u.splitterGlavni, "splitterGlavni");
    f.uzmi(u.scrollUlaz, "scrollUlaz");
    f.uzmi(u.editNazivOpreme, "editNazivOpreme");
    f.uzmi(u.editOznakaProjekta, "editOznakaProjekta");
    f.uzmi(u.cboVrstaOpreme, "cboVrstaOpreme");
    f.uzmi(u.lblOpisOpreme, "lblOpisOpreme");
    f.uzmi(u.grpFluid, "grpFluid");
    f.uzmi(u.editFluid, "editFluid");
    f.uzmi(u.editHOznake, "editHOznake");
    f.uzmi(u.spinTackaPaljenja, "spinTackaPaljenja");
    f.uzmi(u.lblIzvodFluida, "lblIzvodFluida");
    f.uzmi(u.rbGas, "rbGas");
    f.uzmi(u.rbTecnost, "rbTecnost");
    f.uzmi(u.lblOpisFaze, "lblOpisFaze");
    f.uzmi(u.rbGrupa1, "rbGrupa1");
    f.uzmi(u.rbGrupa2, "rbGrupa2");
    f.uzmi(u.lblOpisGrupe, "lblOpisGrupe");
    f.uzmi(u.wgtOsnovPribora, "wgtOsnovPribora");
    f.uzmi(u.rbOsnovV, "rbOsnovV");
    f.uzmi(u.rbOsnovDN, "rbOsnovDN");
    f.uzmi(u.rbOsnovOba, "rbOsnovOba");
    f.uzmi(u.wgtSigPribor, "wgtSigPribor");
    f.uzmi(u.chkSigPriborPrilagodi, "chkSigPriborPrilagodi");
    f.uzmi(u.cboSigPriborKat, "cboSigPriborKat");
    f.uzmi(u.lblPS, "lblPS");
    f.uzmi(u.spinPS, "spinPS");
    f.uzmi(u.cboJedinicaPS, "cboJedinicaPS");
    f.uzmi(u.lblPSPreracunato, "lblPSPreracunato");
    f.uzmi(u.lblV, "lblV");
    f.uzmi(u.spinV, "spinV");
    f.uzmi(u.btnZapremina, "btnZapremina");
    f.uzmi(u.lblDN, "lblDN");
    f.uzmi(u.spinDN, "spinDN");
    f.uzmi(u.btnNPS, "btnNPS");
    f.uzmi(u.lblTS, "lblTS");
    f.uzmi(u.spinTS, "spinTS");
    f.uzmi(u.cboJedinicaTS, "cboJedinicaTS");
    f.uzmi(u.lblTSPreracunato, "lblTSPreracunato");
    f.uzmi(u.lblProizvod, "lblProizvod");
    f.uzmi(u.lblAktivanPosebni, "lblAktivanPosebni");
    f.uzmi(u.chkNestabilniGas, "chkNestabilniGas");
    f.uzmi(u.chkPrenosniAparat, "chkPrenosniAparat");
    f.uzmi(u.chkEkspresLonac, "chkEkspresLonac");
    f.uzmi(u.chkToplaVoda, "chkToplaVoda");
    f.uzmi(u.btnIzracunaj, "btnIzracunaj");
    f.uzmi(u.btnResetuj, "btnResetuj");
    f.uzmi(u.btnIzvjestaj, "btnIzvjestaj");
    f.uzmi(u.btnSacuvajDijagram, "btnSacuvajDijagram");
    f.uzmi(u.btnPomoc, "btnPomoc");
    f.uzmi(u.btnOProgramu, "btnOProgramu");
    f.uzmi(u.btnZatvori, "btnZatvori");
    f.uzmi(u.frameRezultat, "frameRezultat");
    f.uzmi(u.lblZnackaKategorije, "lblZnackaKategorije");
    f.uzmi(u.lblKategorijaNaziv, "lblKategorijaNaziv");
    f.uzmi(u.lblKategorijaOpis, "lblKategorijaOpis");
    f.uzmi(u.lblTabelaInfo, "lblTabelaInfo");
    f.uzmi(u.lblModuliKratko, "lblModuliKratko");
    f.uzmi(u.tabPrikaz, "tabPrikaz");
    f.uzmi(u.kontejnerDijagrama, "kontejnerDijagrama");
    f.uzmi(u.cboTabela, "cboTabela");
    f.uzmi(u.btnVratiTabelu, "btnVratiTabelu");
    f.uzmi(u.txtObrazlozenje, "txtObrazlozenje");
    f.uzmi(u.txtModuli, "txtModuli");
    f.uzmi(u.txtNapomene, "txtNapomene");
    f.uzmi(u.statusbar, "statusbar");
    return u;
}

GlavniProzor::~GlavniProzor() = default;

GlavniProzor::GlavniProzor(const QString& forma) : QMainWindow() {
    const QString fajl = forma.isEmpty() ? UI_FAJL() : forma;
    ucitaj_ui(fajl, this, w_);
    folder_forme_ = QFileInfo(fajl).absolutePath();
    ui_ = FormaGlavnogProzora::iz(w_);
    ulaz_.reset();
    rezultat_.reset();
    pripremi_dijagram();
    popuni_kontrole();
    izvod_fluida_ = new IzvodUFormi(
        {ui_.editFluid, ui_.editHOznake, ui_.spinTackaPaljenja, ui_.lblIzvodFluida, ui_.rbGas,
         ui_.rbTecnost, ui_.rbGrupa1, ui_.rbGrupa2, polje(ped::Polje::TS), ui_.cboJedinicaTS},
        this);
    povezi_signale();
    postavi_ikonice();
    postavi_logo();
    projekat_ = std::make_unique<KontrolerProjekta>(
        *this, VezeProjekta{[this] { return stavka_iz_forme(); },
                            [this](const ped::Stavka& s) { ucitaj_stavku(s); },
                            [this](const QString& poruka) { status(poruka); },
                            [this](bool ima) { cuvanje_dijagrama_->setEnabled(!ima); }});
    setAcceptDrops(true);
    ui_.lblVerzija->setText(VERZIJA_PRIKAZ);
    ui_.splitterGlavni->setSizes({460, 940});
    osvjezi_vidljivost();
    osvjezi_proizvod();
    osvjezi_jedinice();
    prikazi_prazan_rezultat();
    status(QStringLiteral("Spremno. Unesite ulazne podatke i pritisnite Izračunaj."));
    QTimer::singleShot(120, this, slot(&GlavniProzor::prikazi_tekucu_tabelu));
}

void GlavniProzor::status(const QString& poruka) { ui_.statusbar->showMessage(poruka); }

void GlavniProzor::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    sirine_natpisa();
}

void GlavniProzor::sirine_natpisa() {
    // Measured as shown, in the style and font of the screen.
    QLabel* ts = ui_.lblTS;
    ts->ensurePolished();
    const QString tekst = ts->text();
    int najsira = 0;
    for (const ped::OpisJediniceTemperature& j : ped::JEDINICE_TEMPERATURE) {
        ts->setText(natpis_ts(j.jedinica, true));
        najsira = std::max(najsira, ts->sizeHint().width());
    }
    ts->setText(tekst);
    ts->setMinimumWidth(najsira);
    for (QLabel* l : {ui_.lblPS, ui_.lblV, ui_.lblDN}) {
        l->ensurePolished();
        l->setMinimumWidth(l->sizeHint().width());
    }
    // The form's pane never narrower than its widest row; the diagram gives way.
    QScrollArea* s = ui_.scrollUlaz;
    if (QWidget* sadrzaj = s->widget()) {
        sadrzaj->ensurePolished();
        s->setMinimumWidth(sadrzaj->minimumSizeHint().width() +
                           s->verticalScrollBar()->sizeHint().width() + 2 * s->frameWidth());
    }
}

QLineEdit* GlavniProzor::polje(ped::Polje p) const {
    switch (p) {
    case ped::Polje::PS: return ui_.spinPS;
    case ped::Polje::V: return ui_.spinV;
    case ped::Polje::DN: return ui_.spinDN;
    case ped::Polje::TS: return ui_.spinTS;
    }
    return nullptr;
}

std::array<QCheckBox*, 4> GlavniProzor::posebni_slucajevi() const {
    return {ui_.chkNestabilniGas, ui_.chkPrenosniAparat, ui_.chkEkspresLonac, ui_.chkToplaVoda};
}

std::array<QLineEdit*, 4> GlavniProzor::polja_brojevi() const {
    return {polje(ped::Polje::PS), polje(ped::Polje::V), polje(ped::Polje::DN),
            polje(ped::Polje::TS)};
}

void GlavniProzor::pripremi_dijagram() {
    QWidget* kontejner = ui_.kontejnerDijagrama;
    platno_ = new ped::charts::PlatnoDijagrama(kontejner);
    QLayout* raspored = kontejner->layout();
    if (!raspored) {
        raspored = new QVBoxLayout(kontejner);
        raspored->setContentsMargins(0, 0, 0, 0);
    }
    raspored->addWidget(platno_);
}

void GlavniProzor::popuni_kontrole() {
    for (const ped::Pojam& p : ped::VRSTE_OPREME)
        ui_.cboVrstaOpreme->addItem(q(p.naziv), q(p.kljuc));
    for (ped::Kategorija k : {ped::KAT_I, ped::KAT_II, ped::KAT_III, ped::KAT_IV})
        ui_.cboSigPriborKat->addItem(QStringLiteral("Kategorija ") + q(ped::kod(k)),
                                     q(ped::kod(k)));
    for (int t = 1; t <= ped::BROJ_TABELA; ++t) ui_.cboTabela->addItem(q(ped::naziv_tabele(t)), t);
    for (const ped::OpisJedinicePritiska& j : ped::JEDINICE_PRITISKA)
        ui_.cboJedinicaPS->addItem(q(j.oznaka), q(j.kljuc));
    for (const ped::OpisJediniceTemperature& j : ped::JEDINICE_TEMPERATURE)
        ui_.cboJedinicaTS->addItem(q(j.oznaka), q(j.kljuc));
    ui_.cboJedinicaPS->setToolTip(q(ped::OPIS_JEDINICE_PS));
    ui_.cboJedinicaTS->setToolTip(q(ped::OPIS_JEDINICE_TS));

    auto* strazar = new StrazarZnakova(
        [this](QLineEdit* polje_unosa, const QString& znak) {
            for (ped::Polje p : ped::POLJA)
                if (polje(p) == polje_unosa)
                    status(q(ped::poruka_odbijenog_znaka(p, znak.toStdString())));
        },
        this);
    for (QLineEdit* p : polja_brojevi()) {
        p->setValidator(validator_polja(p == polje(ped::Polje::TS), p));
        p->setText(QString());
        strazar->cuvaj(p);
    }
    polje(ped::Polje::TS)->setText(QStringLiteral("20"));

    polje(ped::Polje::PS)
        ->setToolTip(QStringLiteral(
            "Najveći dozvoljeni pritisak koji je odredio proizvođač (član 2(12)), u barima.\n"
            "Izražava se kao nadpritisak u odnosu na atmosferski. PS ≤ 0,5 bar → izvan PED-a.\n"
            "Decimale se mogu pisati sa tačkom ili zarezom (npr. 1,5 ili 1.5)."));
    polje(ped::Polje::V)
        ->setToolTip(QStringLiteral(
            "Unutrašnja zapremina prostora pod pritiskom, u litrima.\nMora biti veća od nule."));
    polje(ped::Polje::DN)
        ->setToolTip(QStringLiteral(
            "Nazivni prečnik — bezdimenzionalna oznaka veličine, npr. 100 za DN 100.\n"
            "Unosi se cio broj veći od nule."));
    polje(ped::Polje::TS)
        ->setToolTip(QStringLiteral(
            "Najveća dozvoljena temperatura fluida (član 2(13)), u °C.\n"
            "Jedino polje koje prima negativnu vrijednost (dozvoljeno od −273 °C).\n"
            "Koristi se za izuzetak: cjevovodi Grupe 2 iznad 350 °C — kategorija II → III."));
    ui_.chkNestabilniGas->setToolTip(QStringLiteral(
        "Prilog II, napomene uz tabele 1 i 6:\n"
        "oprema za nestabilne gasove iz kategorije I ili II prelazi u kategoriju III."));
    ui_.chkPrenosniAparat->setToolTip(
        QStringLiteral("Prilog II, napomena uz Tabelu 2:\n"
                       "prenosni aparati za gašenje požara i boce za disajne aparate "
                       "— najmanje kategorija III."));
    ui_.chkEkspresLonac->setToolTip(
        QStringLiteral("Prilog II, napomena uz Tabelu 5:\n"
                       "projektovanje ekspres lonaca podliježe modulima kategorije III.\n"
                       "Mijenja se modul, ne i izračunata kategorija."));
    ui_.chkToplaVoda->setToolTip(QStringLiteral(
        "Član 4(2) i napomena uz Tabelu 4:\n"
        "sklopovi za proizvodnju tople vode — Modul B (projektni tip) ili Modul H."));
    ui_.rbOsnovOba->setToolTip(
        QStringLiteral("Kada su i zapremina i nazivna veličina relevantni, pribor pod pritiskom\n"
                       "razvrstava se u višu od dvije dobijene kategorije."));

    ui_.scrollUlaz->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// A slot of the window: no exception ever leaves it, since one that reached
// Qt's event loop would end the program and lose the user's input.
std::function<void()> GlavniProzor::slot(void (GlavniProzor::*radnja)()) {
    return [this, radnja] { izvrsi([this, radnja] { (this->*radnja)(); }); };
}

void GlavniProzor::izvrsi(const std::function<void()>& radnja) { ::izvrsi(this, radnja); }

void GlavniProzor::povezi_signale() {
    connect(ui_.cboVrstaOpreme, &QComboBox::currentIndexChanged, this,
            slot(&GlavniProzor::na_promjenu_ulaza));
    for (QRadioButton* rb : {ui_.rbGas, ui_.rbTecnost, ui_.rbGrupa1, ui_.rbGrupa2, ui_.rbOsnovV,
                             ui_.rbOsnovDN, ui_.rbOsnovOba})
        connect(rb, &QRadioButton::toggled, this, slot(&GlavniProzor::na_promjenu_ulaza));
    connect(ui_.chkSigPriborPrilagodi, &QCheckBox::toggled, this,
            slot(&GlavniProzor::na_promjenu_ulaza));
    connect(ui_.cboSigPriborKat, &QComboBox::currentIndexChanged, this,
            slot(&GlavniProzor::na_promjenu_ulaza));
    for (QLineEdit* p : polja_brojevi()) {
        connect(p, &QLineEdit::textChanged, this, slot(&GlavniProzor::na_izmjenu_broja));
        connect(p, &QLineEdit::returnPressed, this, slot(&GlavniProzor::izracunaj));
    }
    for (QComboBox* c : {ui_.cboJedinicaPS, ui_.cboJedinicaTS})
        connect(c, &QComboBox::currentIndexChanged, this, slot(&GlavniProzor::na_izmjenu_broja));
    // The TS caption names the unit chosen.
    connect(ui_.cboJedinicaTS, &QComboBox::currentIndexChanged, this,
            slot(&GlavniProzor::osvjezi_vidljivost));
    connect(ui_.btnZapremina, &QToolButton::clicked, this, slot(&GlavniProzor::pomoc_zapremine));
    connect(ui_.btnNPS, &QToolButton::clicked, this, slot(&GlavniProzor::pomoc_nps));
    // The special cases, name and label count at the next calculation; a
    // change makes the result on show outdated.
    for (QCheckBox* c : posebni_slucajevi()) {
        connect(c, &QCheckBox::toggled, this, slot(&GlavniProzor::oznaci_zastarjelo));
        connect(c, &QCheckBox::toggled, this, slot(&GlavniProzor::osvjezi_posebni_slucaj));
    }
    for (QLineEdit* e : {ui_.editNazivOpreme, ui_.editOznakaProjekta}) {
        connect(e, &QLineEdit::textChanged, this, slot(&GlavniProzor::oznaci_zastarjelo));
        connect(e, &QLineEdit::textChanged, this,
                [this, e] { izvrsi([this, e] { oznaci_polje(e, false); }); });
    }
    connect(ui_.btnIzracunaj, &QPushButton::clicked, this, slot(&GlavniProzor::izracunaj));
    connect(ui_.btnResetuj, &QPushButton::clicked, this, slot(&GlavniProzor::resetuj));
    connect(ui_.btnZatvori, &QPushButton::clicked, this, &QWidget::close);
    connect(ui_.btnIzvjestaj, &QPushButton::clicked, this, slot(&GlavniProzor::napravi_izvjestaj));
    connect(ui_.btnSacuvajDijagram, &QPushButton::clicked, this,
            slot(&GlavniProzor::sacuvaj_dijagram));
    connect(ui_.btnPomoc, &QPushButton::clicked, this, slot(&GlavniProzor::prikazi_pomoc));
    connect(ui_.btnOProgramu, &QPushButton::clicked, this,
            slot(static_cast<void (GlavniProzor::*)()>(&GlavniProzor::o_programu)));
    connect(ui_.cboTabela, &QComboBox::currentIndexChanged, this,
            slot(&GlavniProzor::na_rucni_izbor_tabele));
    connect(ui_.btnVratiTabelu, &QPushButton::clicked, this,
            slot(&GlavniProzor::vrati_izracunatu_tabelu));
    connect(platno_, &ped::charts::PlatnoDijagrama::tacka_pod_misem, this,
            [this](double dim, double ps) { izvrsi([=, this] { ocitaj_tacku(dim, ps); }); });
    connect(platno_, &ped::charts::PlatnoDijagrama::van_podrucja, this,
            slot(&GlavniProzor::status_prikaza));
    connect(platno_, &ped::charts::PlatnoDijagrama::kliknuto, this,
            [this](double dim, double ps) { izvrsi([=, this] { postavi_tacku(dim, ps); }); });
    // Copying the diagram: Ctrl+C once the canvas is clicked, and its context menu.
    platno_->setFocusPolicy(Qt::ClickFocus);
    auto* kopiraj = new QAction(QStringLiteral("Kopiraj dijagram"), platno_);
    kopiraj->setShortcut(QKeySequence::Copy);
    kopiraj->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    platno_->addAction(kopiraj);
    platno_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(kopiraj, &QAction::triggered, this, slot(&GlavniProzor::kopiraj_dijagram));
    // A click on the diagram is taken back with Ctrl+Z on the canvas.
    ponisti_klik_ = new QAction(QStringLiteral("Poništi klik na dijagram"), platno_);
    ponisti_klik_->setObjectName(QStringLiteral("actPonistiKlik"));
    ponisti_klik_->setShortcut(QKeySequence::Undo);
    ponisti_klik_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    ponisti_klik_->setEnabled(false);
    platno_->addAction(ponisti_klik_);
    connect(ponisti_klik_, &QAction::triggered, this, slot(&GlavniProzor::ponisti_klik));
    // Zone names for prints without colour, in what the canvas shows and saves.
    auto* oznake = new QAction(QStringLiteral("Oznake zona (za crno-bijelu štampu)"), platno_);
    oznake->setCheckable(true);
    platno_->addAction(oznake);
    connect(oznake, &QAction::toggled, this,
            [this](bool da) { izvrsi([=, this] { platno_->postavi_oznake_zona(da); }); });
    // Keys for the commands: F1 help, Ctrl+P report, Ctrl+Shift+S diagram;
    // Ctrl+S is the diagram's only while no project is open, the project's
    // save takes it then.
    const std::pair<QKeySequence, QPushButton*> tipke[] = {
        {QKeySequence(Qt::Key_F1), ui_.btnPomoc},
        {QKeySequence(Qt::CTRL | Qt::Key_P), ui_.btnIzvjestaj},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), ui_.btnSacuvajDijagram}};
    for (const auto& [tipka, dugme] : tipke)
        connect(new QShortcut(tipka, this), &QShortcut::activated, dugme, &QPushButton::click);
    cuvanje_dijagrama_ = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(cuvanje_dijagrama_, &QShortcut::activated, ui_.btnSacuvajDijagram, &QPushButton::click);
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
        if (QFileInfo::exists(putanja)) i.dugme->setIcon(QIcon(putanja));
    }
    if (QFileInfo::exists(putanje::IKONA())) setWindowIcon(QIcon(putanje::IKONA()));
}

void GlavniProzor::postavi_logo() {
    auto* logo = ui_.lblLogo;
    const QSize najvise = logo->maximumSize();
    if (!postavi_logo_u(logo, najvise.width(), najvise.height()))
        logo->setText(QStringLiteral("PED"));
}

// ---------------------------------------------------------------------------
// Reading the form
// ---------------------------------------------------------------------------

double GlavniProzor::vrijednost_polja(const QLineEdit* polje, double zamjena) {
    return procitano(polje).ili(zamjena);
}

ped::JedinicaPritiska GlavniProzor::jedinica_ps() const {
    return ped::jedinica_pritiska(ui_.cboJedinicaPS->currentData().toString().toStdString())
        .value_or(ped::JEDINICE_PRITISKA[0].jedinica);
}

ped::JedinicaTemperature GlavniProzor::jedinica_ts() const {
    return ped::jedinica_temperature(ui_.cboJedinicaTS->currentData().toString().toStdString())
        .value_or(ped::JEDINICE_TEMPERATURE[0].jedinica);
}

double GlavniProzor::ps_u_baru() const {
    return ped::preracunaj(procitano(polje(ped::Polje::PS)), jedinica_ps()).ili(0.0);
}

ped::UlazniPodaci GlavniProzor::procitaj_ulaz() const {
    ped::UlazniPodaci u;
    u.vrsta_opreme = ui_.cboVrstaOpreme->currentData().toString().toStdString();
    u.faza_fluida = std::string(ui_.rbGas->isChecked() ? ped::FAZA_GAS : ped::FAZA_TECNOST);
    u.grupa_fluida = ui_.rbGrupa1->isChecked() ? 1 : 2;
    u.ps = ps_u_baru();
    u.v = vrijednost_polja(polje(ped::Polje::V), 0.0);
    u.dn = vrijednost_polja(polje(ped::Polje::DN), 0.0);
    u.ts = ped::preracunaj(procitano(polje(ped::Polje::TS)), jedinica_ts())
               .ili(ped::TS_PODRAZUMIJEVANO);
    u.osnov_pribora = ui_.rbOsnovDN->isChecked() ? "DN" : ui_.rbOsnovOba->isChecked() ? "OBA" : "V";
    if (u.vrsta_opreme == ped::OPREMA_SIGURNOSNI_PRIBOR && ui_.chkSigPriborPrilagodi->isChecked())
        u.sig_pribor_kat_opreme =
            ped::kategorija_iz_koda(ui_.cboSigPriborKat->currentData().toString().toStdString());
    // A special case counts only while its box is enabled for the current table.
    auto oznacen = [](const QCheckBox* c) { return c->isChecked() && c->isEnabled(); };
    u.nestabilni_gas = oznacen(ui_.chkNestabilniGas);
    u.prenosni_aparat = oznacen(ui_.chkPrenosniAparat);
    u.ekspres_lonac = oznacen(ui_.chkEkspresLonac);
    u.topla_voda = oznacen(ui_.chkToplaVoda);
    u.naziv_opreme = ui_.editNazivOpreme->text().trimmed().toStdString();
    u.oznaka_projekta = ui_.editOznakaProjekta->text().trimmed().toStdString();
    // A field the form disabled carries nothing into the result or its documents.
    const ped::StanjeForme stanje = ped::stanje_forme(u);
    if (!stanje.ps) u.ps = 0.0;
    if (!stanje.v) u.v = 0.0;
    if (!stanje.dn) u.dn = 0.0;
    if (!stanje.ts) u.ts.reset();
    return u;
}

std::optional<int> GlavniProzor::tekuca_tabela() const { return tabela_od(procitaj_ulaz()); }

std::optional<int> GlavniProzor::tabela_od(const ped::UlazniPodaci& u) {
    return ped::tekuca_tabela(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, u.osnov_pribora);
}

// ---------------------------------------------------------------------------
// Validation, calculation and reset
// ---------------------------------------------------------------------------

void GlavniProzor::oznaci_polje(QLineEdit* polje, bool greska) {
    if (polje->property("nevalidno").toBool() == greska) return;
    polje->setProperty("nevalidno", greska);
    polje->style()->unpolish(polje);
    polje->style()->polish(polje);
}

ped::ProvjerenaStavka GlavniProzor::provjeri_formu() {
    for (QLineEdit* p : polja_brojevi()) oznaci_polje(p, false);
    for (QLineEdit* e : {ui_.editNazivOpreme, ui_.editOznakaProjekta}) oznaci_polje(e, false);
    ped::ProvjerenaStavka p = ped::provjeri_stavku(stavka_iz_forme());
    for (const ped::PoljeStavke f : p.polja_gresaka) {
        switch (f) {
        case ped::PoljeStavke::ps: oznaci_polje(polje(ped::Polje::PS), true); break;
        case ped::PoljeStavke::v: oznaci_polje(polje(ped::Polje::V), true); break;
        case ped::PoljeStavke::dn: oznaci_polje(polje(ped::Polje::DN), true); break;
        case ped::PoljeStavke::ts: oznaci_polje(polje(ped::Polje::TS), true); break;
        case ped::PoljeStavke::naziv_opreme: oznaci_polje(ui_.editNazivOpreme, true); break;
        case ped::PoljeStavke::oznaka_projekta: oznaci_polje(ui_.editOznakaProjekta, true); break;
        default: break;
        }
    }
    return p;
}

void GlavniProzor::na_izmjenu_broja() {
    for (QLineEdit* p : polja_brojevi())
        if (p->property("nevalidno").toBool()) oznaci_polje(p, false);
    osvjezi_jedinice();
    osvjezi_proizvod();
    oznaci_zastarjelo();
}

void GlavniProzor::izracunaj() {
    const ped::ProvjerenaStavka procitano_ = provjeri_formu();
    if (!procitano_.ulaz) {
        QStringList poruke;
        for (const std::string& p : procitano_.greske) poruke << QString::fromStdString(p);
        dijalozi().upozorenje(
            this, QStringLiteral("Provjerite ulazne podatke"),
            QStringLiteral("Proračun nije moguć:\n\n• ") + poruke.join(QStringLiteral("\n• ")));
        // Focus in the order of the fields, not of the messages.
        for (QLineEdit* p : {ui_.editNazivOpreme, ui_.editOznakaProjekta, polje(ped::Polje::PS),
                             polje(ped::Polje::V), polje(ped::Polje::DN), polje(ped::Polje::TS)})
            if (p->property("nevalidno").toBool()) {
                p->setFocus();
                p->selectAll();
                break;
            }
        return;
    }
    // A value typed in another unit: its conversion opens the reasoning.
    ped::Rezultat r = ped::razvrstaj(procitano_);
    ulaz_ = *procitano_.ulaz;
    rezultat_ = std::move(r);
    stavka_ = stavka_iz_forme();
    prikazi_rezultat(*ulaz_, *rezultat_);
    if (rezultat_->broj_tabele) {
        postavi_combo_tabele(*rezultat_->broj_tabele);
        nacrtaj_sa_tackom(*rezultat_->broj_tabele);
    } else if (rezultat_->van_opsega_ped) {
        platno_->prikazi_prazno(
            QStringLiteral("Sigurnosni pribor — PS ≤ 0,5 bar, izvan područja primjene\n"
                           "Direktive (član 1(1)), bez dijagrama."));
    } else {
        platno_->prikazi_prazno(
            QStringLiteral("Sigurnosni pribor — kategorija se određuje direktno\nprema članu "
                           "4(1)(d), bez dijagrama."));
    }
    ui_.tabPrikaz->setCurrentIndex(0);
    status(QStringLiteral("Proračun završen  ·  ") +
           QString::fromStdString(ped::tekst_rezultata(*rezultat_)) + QStringLiteral("  ·  ") +
           QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy  HH:mm:ss")));
}

void GlavniProzor::resetuj() {
    {
        // The choices change without their handlers; typing handlers still run.
        const auto blokade =
            zadrzi_signale({ui_.cboVrstaOpreme, ui_.rbGas, ui_.rbTecnost, ui_.rbGrupa1,
                            ui_.rbGrupa2, ui_.rbOsnovV, ui_.rbOsnovDN, ui_.rbOsnovOba,
                            ui_.chkSigPriborPrilagodi, ui_.cboJedinicaPS, ui_.cboJedinicaTS});
        // The fluid's fields first: the buttons they derive are set below.
        izvod_fluida_->postavi({});
        ui_.cboVrstaOpreme->setCurrentIndex(0);
        ui_.cboJedinicaPS->setCurrentIndex(0);
        ui_.cboJedinicaTS->setCurrentIndex(0);
        ui_.rbGas->setChecked(true);
        ui_.rbGrupa2->setChecked(true);
        ui_.rbOsnovV->setChecked(true);
        ui_.chkSigPriborPrilagodi->setChecked(false);
        for (QLineEdit* p : polja_brojevi()) {
            oznaci_polje(p, false);
            p->setText(p == polje(ped::Polje::TS) ? QStringLiteral("20") : QString());
        }
        for (QCheckBox* c : posebni_slucajevi()) c->setChecked(false);
        ui_.editNazivOpreme->clear();
        ui_.editOznakaProjekta->clear();
    }
    ulaz_.reset();
    rezultat_.reset();
    stavka_.reset();
    osvjezi_vidljivost();
    osvjezi_proizvod();
    osvjezi_jedinice();
    prikazi_prazan_rezultat();
    prikazi_tekucu_tabelu();
    status(QStringLiteral("Forma je vraćena na početne vrijednosti."));
}

// ---------------------------------------------------------------------------
// Live behaviour and table preview
// ---------------------------------------------------------------------------

void GlavniProzor::na_promjenu_ulaza() {
    oznaci_zastarjelo();
    osvjezi_vidljivost();
    osvjezi_proizvod();
    prikazi_tekucu_tabelu();
    status_prikaza();
}

// The status bar names what the canvas shows, so that it never names a
// table the canvas has left.
void GlavniProzor::status_prikaza() {
    const auto& crtez = platno_->_trenutna();
    if (!crtez) {
        status(QStringLiteral("Sigurnosni pribor — dijagram se ne primjenjuje."));
        return;
    }
    const QString tabela = q(ped::kratki_naziv_tabele(crtez->broj_tabele));
    status(crtez->ps ? QStringLiteral("Prikazana %1 s radnom tačkom proračuna.").arg(tabela)
                     : QStringLiteral("Prikazana %1 (pregled — bez radne tačke).").arg(tabela));
}

void GlavniProzor::osvjezi_vidljivost() {
    const ped::UlazniPodaci u = procitaj_ulaz();
    const std::string& vrsta = u.vrsta_opreme;
    const ped::Pojam* pojam = ped::nadji_vrstu_opreme(vrsta);
    ui_.lblOpisOpreme->setText(pojam ? q(pojam->opis) : QString());

    const bool sigurnosni = vrsta == ped::OPREMA_SIGURNOSNI_PRIBOR;
    ui_.wgtOsnovPribora->setVisible(vrsta == ped::OPREMA_PRIBOR_POD_PRITISKOM);
    ui_.wgtSigPribor->setVisible(sigurnosni);
    ui_.cboSigPriborKat->setEnabled(sigurnosni && ui_.chkSigPriborPrilagodi->isChecked());

    auto jedna_linija = [](std::string_view s) {
        return q(s).replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    ui_.lblOpisFaze->setText(jedna_linija(ped::nadji_fazu(u.faza_fluida)->opis));
    ui_.lblOpisGrupe->setText(jedna_linija(ped::nadji_grupu(u.grupa_fluida)->opis));

    const std::optional<int> tabela = tabela_od(u);
    const ped::StanjeForme s = ped::stanje_forme(u);
    ui_.grpFluid->setEnabled(s.fluid);
    for (auto [polje_unosa, natpis, ukljuceno] :
         {std::tuple{ui_.spinV, ui_.lblV, s.v}, std::tuple{ui_.spinDN, ui_.lblDN, s.dn},
          std::tuple{ui_.spinPS, ui_.lblPS, s.ps}, std::tuple{ui_.spinTS, ui_.lblTS, s.ts}}) {
        polje_unosa->setEnabled(ukljuceno);
        natpis->setEnabled(ukljuceno);
    }
    // The helpers and units go with their fields.
    for (auto [pomocni, ukljuceno] : {std::pair<QWidget*, bool>{ui_.btnZapremina, s.v},
                                      {ui_.btnNPS, s.dn},
                                      {ui_.cboJedinicaPS, s.ps},
                                      {ui_.lblPSPreracunato, s.ps},
                                      {ui_.cboJedinicaTS, s.ts},
                                      {ui_.lblTSPreracunato, s.ts}})
        pomocni->setEnabled(ukljuceno);
    ui_.chkNestabilniGas->setEnabled(s.nestabilni_gas);
    ui_.chkPrenosniAparat->setEnabled(s.prenosni_aparat);
    ui_.chkEkspresLonac->setEnabled(s.ekspres_lonac);
    ui_.chkToplaVoda->setEnabled(s.topla_voda);
    osvjezi_posebni_slucaj();

    // Annex II, note to table 7: above 350 °C category II becomes III.
    auto* ts = ui_.lblTS;
    if (tabela == 7) {
        ts->setText(natpis_ts(jedinica_ts(), true));
        ts->setToolTip(QStringLiteral(
            "Iznad 350 °C kategorija II prelazi u III (Prilog II, napomena uz Tabelu 7)."));
    } else {
        ts->setText(natpis_ts(jedinica_ts(), false));
        ts->setToolTip(QString());
    }
}

// A ticked box that counts for the current table, named beside the numbers:
// the special-case group lies below the fold on small screens.
void GlavniProzor::osvjezi_posebni_slucaj() {
    QStringList aktivni;
    for (const QCheckBox* c : posebni_slucajevi())
        if (c->isEnabled() && c->isChecked())
            aktivni << QString(c->text()).remove(QLatin1Char('&'));
    ui_.lblAktivanPosebni->setText(QStringLiteral("Aktivan posebni slučaj: ") +
                                   aktivni.join(QStringLiteral("; ")));
    ui_.lblAktivanPosebni->setVisible(!aktivni.isEmpty());
}

void GlavniProzor::osvjezi_jedinice() {
    // Under its field, and only while there is something converted to show.
    const auto prikazi = [](QLabel* l, const std::string& tekst) {
        l->setText(q(tekst));
        l->setVisible(!tekst.empty());
    };
    prikazi(ui_.lblPSPreracunato,
            ped::uz_polje(kao_optional(procitano(polje(ped::Polje::PS))), jedinica_ps()));
    prikazi(ui_.lblTSPreracunato,
            ped::uz_polje(kao_optional(procitano(polje(ped::Polje::TS))), jedinica_ts()));
}

void GlavniProzor::osvjezi_proizvod() {
    const double ps = ps_u_baru(), v = vrijednost_polja(polje(ped::Polje::V)),
                 dn = vrijednost_polja(polje(ped::Polje::DN));
    const std::optional<int> tabela = tekuca_tabela();
    QStringList dijelovi;
    if (ps > 0 && v > 0 && (!tabela || *tabela <= 5 || polje(ped::Polje::V)->isEnabled()))
        dijelovi << QStringLiteral("PS × V = ") + q(ped::fmt(ps * v)) + QStringLiteral(" bar·l");
    if (ps > 0 && dn > 0 && polje(ped::Polje::DN)->isEnabled())
        dijelovi << QStringLiteral("PS × DN = ") + q(ped::fmt(ps * dn));
    ui_.lblProizvod->setText(dijelovi.join(QStringLiteral("     ")));
}

void GlavniProzor::prikazi_tekucu_tabelu() {
    const std::optional<int> tabela = tekuca_tabela();
    if (!tabela) {
        platno_->prikazi_prazno(
            QStringLiteral("Sigurnosni pribor se razvrstava direktno u kategoriju IV\n(član "
                           "4(1)(d)) — dijagram se ne primjenjuje."));
        return;
    }
    postavi_combo_tabele(*tabela);
    KursorCekanja k;
    platno_->prikazi(*tabela);
}

void GlavniProzor::postavi_combo_tabele(int broj) {
    const QSignalBlocker blokada(ui_.cboTabela);
    const int i = ui_.cboTabela->findData(broj);
    if (i >= 0) ui_.cboTabela->setCurrentIndex(i);
}

void GlavniProzor::na_rucni_izbor_tabele() {
    const QVariant v = ui_.cboTabela->currentData();
    if (!v.isValid()) return;
    const int broj = v.toInt();
    if (rezultat_ && rezultat_->broj_tabele == broj) {
        nacrtaj_sa_tackom(broj);
    } else {
        KursorCekanja k;
        platno_->prikazi(broj);
    }
    status_prikaza();
}

void GlavniProzor::vrati_izracunatu_tabelu() {
    if (rezultat_ && rezultat_->broj_tabele) {
        postavi_combo_tabele(*rezultat_->broj_tabele);
        nacrtaj_sa_tackom(*rezultat_->broj_tabele);
    } else {
        prikazi_tekucu_tabelu();
    }
    status_prikaza();
}

void GlavniProzor::nacrtaj_sa_tackom(int broj) {
    if (!ulaz_ || !rezultat_) return;
    KursorCekanja k;
    // Once the form has moved on, the point is the last calculation's: grey,
    // without its category, and the title says so.
    if (zastarjelo_)
        platno_->prikazi(broj, ulaz_->ps, ped::dimenzija(*ulaz_, broj), std::nullopt,
                         dokumenti::DODATAK_ZADNJI_PRORACUN);
    else
        platno_->prikazi(broj, ulaz_->ps, ped::dimenzija(*ulaz_, broj), rezultat_->kategorija, {},
                         ped::charts::izuzetak_rezultata(*rezultat_));
}

bool GlavniProzor::tacka_zadnjeg_proracuna() const {
    const auto& crtez = platno_->_trenutna();
    return crtez && crtez->ps && crtez->naslov_dodatak == dokumenti::DODATAK_ZADNJI_PRORACUN;
}

namespace {

// The point of a table as its fields take it: x is V or DN, y is PS.
struct TackaDijagrama {
    bool dn;
    double dim, ps;
};

TackaDijagrama tacka_dijagrama(int broj, double dim, double ps) {
    const bool dn = ped::je_dn_tabela(broj);
    return {dn, zaokruzi_za_polje(dim, dn), zaokruzi_za_polje(ps, false)};
}

}  // namespace

void GlavniProzor::ocitaj_tacku(double dim, double ps) {
    const auto& crtez = platno_->_trenutna();
    if (!crtez) return;
    const TackaDijagrama t = tacka_dijagrama(crtez->broj_tabele, dim, ps);
    const QString d = t.dn ? QStringLiteral("DN") : QStringLiteral("V");
    const QString jedinica_dim = t.dn ? QString() : QStringLiteral(" l");
    const QString jedinica_proizvoda = t.dn ? QString() : QStringLiteral(" bar·l");
    status(QStringLiteral("%1 = %2%3 · PS = %4 bar · PS·%1 = %5%6 · %7")
               .arg(d, q(ped::fmt(t.dim)), jedinica_dim, q(ped::fmt(t.ps)),
                    q(ped::fmt(t.ps * t.dim)), jedinica_proizvoda,
                    ped::charts::zona_na_tacki(crtez->broj_tabele, t.ps, t.dim)));
}

void GlavniProzor::postavi_tacku(double dim, double ps) {
    const auto& crtez = platno_->_trenutna();
    // On the preview of another table the form's choices still decide.
    if (!crtez || crtez->broj_tabele != tekuca_tabela()) return;
    const TackaDijagrama t = tacka_dijagrama(crtez->broj_tabele, dim, ps);
    // PS in the unit the field is typed in; the diagram's is bar.
    const double ps_polja = jedinica_ps() == ped::JedinicaPritiska::BAR
                                ? t.ps
                                : zaokruzi_za_polje(ped::iz_bara(ps, jedinica_ps()), false);
    prije_klika_.push_back({polje(ped::Polje::PS)->text(), polje(ped::Polje::V)->text(),
                            polje(ped::Polje::DN)->text(), ulaz_, rezultat_, stavka_, zastarjelo_});
    ponisti_klik_->setEnabled(true);
    polje(ped::Polje::PS)->setText(q(ped::fmt(ps_polja)));
    polje(t.dn ? ped::Polje::DN : ped::Polje::V)->setText(q(ped::fmt(t.dim)));
    izracunaj();
}

void GlavniProzor::ponisti_klik() {
    if (prije_klika_.empty()) return;
    StanjePrijeKlika s = std::move(prije_klika_.back());
    prije_klika_.pop_back();
    ponisti_klik_->setEnabled(!prije_klika_.empty());
    polje(ped::Polje::PS)->setText(s.ps);
    polje(ped::Polje::V)->setText(s.v);
    polje(ped::Polje::DN)->setText(s.dn);
    // The result on show before the click, outdated or not, as it was.
    ulaz_ = std::move(s.ulaz);
    rezultat_ = std::move(s.rezultat);
    stavka_ = std::move(s.stavka);
    if (!rezultat_) {
        prikazi_prazan_rezultat();
        prikazi_tekucu_tabelu();
    } else {
        prikazi_rezultat(*ulaz_, *rezultat_);
        if (s.zastarjelo) oznaci_zastarjelo();
        if (rezultat_->broj_tabele) {
            postavi_combo_tabele(*rezultat_->broj_tabele);
            nacrtaj_sa_tackom(*rezultat_->broj_tabele);
        }
    }
    status(QStringLiteral("Poništen klik na dijagram; vraćene su unesene vrijednosti."));
}

void GlavniProzor::pomoc_zapremine() {
    DijalogZapremine d(this, DijalogZapremine::Kartica::ZAPREMINA,
                       folder_forme_ + QStringLiteral("/zapremina.ui"));
    if (dijalozi().izvrsi_dijalog(d) == QDialog::Accepted && d.v())
        polje(ped::Polje::V)->setText(d.tekst_za_polje());
}

void GlavniProzor::pomoc_nps() {
    DijalogZapremine d(this, DijalogZapremine::Kartica::NPS,
                       folder_forme_ + QStringLiteral("/zapremina.ui"));
    if (dijalozi().izvrsi_dijalog(d) == QDialog::Accepted && d.dn())
        polje(ped::Polje::DN)->setText(d.tekst_za_polje());
}

void GlavniProzor::kopiraj_dijagram() {
    QApplication::clipboard()->setImage(platno_->slika());
    status(tacka_zadnjeg_proracuna()
               ? QStringLiteral("Dijagram kopiran u međuspremnik (radna tačka zadnjeg proračuna, "
                                "forma je od tada izmijenjena).")
               : QStringLiteral("Dijagram kopiran u međuspremnik."));
}

// ---------------------------------------------------------------------------
// Result panel
// ---------------------------------------------------------------------------

void GlavniProzor::oboji_traku(const QString& boja, const QString& oznaka) {
    ui_.lblZnackaKategorije->setText(oznaka);
    ui_.lblZnackaKategorije->setStyleSheet(dokumenti::stil_znacke(boja, oznaka));
    ui_.frameRezultat->setStyleSheet(dokumenti::stil_okvira(boja));
}

void GlavniProzor::oznaci_zastarjelo() {
    if (!rezultat_ || zastarjelo_) return;
    zastarjelo_ = true;
    // The badge keeps its text on grey; the line under the name says why.
    oboji_traku(dokumenti::BOJA_ZASTARJELO, ui_.lblZnackaKategorije->text());
    ui_.lblKategorijaOpis->setText(dokumenti::OPIS_ZASTARJELO);
    // The point on show is the last calculation's.
    const auto& crtez = platno_->_trenutna();
    if (crtez && crtez->ps && crtez->broj_tabele == rezultat_->broj_tabele)
        nacrtaj_sa_tackom(crtez->broj_tabele);
}

void GlavniProzor::prikazi_prazan_rezultat() {
    zastarjelo_ = false;
    oboji_traku(q(ped::boja_kategorije(ped::KAT_SEP)), dokumenti::OZNAKA_PRAZNA);
    ui_.lblKategorijaNaziv->setText(dokumenti::NAZIV_PRAZAN);
    ui_.lblKategorijaOpis->setText(dokumenti::OPIS_PRAZAN);
    ui_.lblKategorijaOpis->setToolTip(QString());
    ui_.lblTabelaInfo->setText(QString());
    ui_.lblModuliKratko->setText(dokumenti::MODULI_PRAZNI);
    ui_.lblModuliKratko->setToolTip(QString());
    ui_.txtObrazlozenje->setHtml(dokumenti::prazno_obrazlozenje());
    ui_.txtModuli->setHtml(dokumenti::prazni_moduli());
    ui_.txtNapomene->setHtml(dokumenti::html_napomene(std::nullopt, {}));
}

void GlavniProzor::prikazi_rezultat(const ped::UlazniPodaci& u, const ped::Rezultat& r) {
    zastarjelo_ = false;
    oboji_traku(dokumenti::akcenat(r), dokumenti::oznaka_znacke(r));
    ui_.lblKategorijaNaziv->setText(q(ped::naziv_rezultata(r)));
    // Out of scope, or an exception that replaced the modules, speaks for
    // itself; otherwise the category's short text, its long one as tooltip.
    ui_.lblKategorijaOpis->setText(q(ped::kratki_opis_rezultata(r)));
    ui_.lblKategorijaOpis->setToolTip(
        r.van_opsega_ped ? q(ped::VAN_OPSEGA_OPIS) : q(ped::opis_kategorije(r.kategorija).opis));
    ui_.lblTabelaInfo->setText(dokumenti::linija_tabele(r));
    const dokumenti::LinijaModula moduli = dokumenti::linija_modula(r);
    ui_.lblModuliKratko->setText(moduli.tekst);
    ui_.lblModuliKratko->setToolTip(moduli.opis);
    ui_.txtObrazlozenje->setHtml(dokumenti::html_obrazlozenje(u, r));
    ui_.txtModuli->setHtml(dokumenti::html_moduli(r));
    ui_.txtNapomene->setHtml(dokumenti::html_napomene(r.broj_tabele, r.primijenjeni_izuzeci));
}

// ---------------------------------------------------------------------------
// File commands
// ---------------------------------------------------------------------------

void GlavniProzor::sacuvaj_dijagram() {
    const QString putanja = izaberi_za_cuvanje(
        this, VrstaFajla::dijagram, QStringLiteral("Sačuvaj dijagram"),
        QStringLiteral("PED_dijagram_%1.png").arg(ped::izvjestaj::vremenska_oznaka()),
        FILTER_DIJAGRAMA);
    if (putanja.isEmpty() ||
        !projekat_->cilj_nije_ulaz(putanja, QStringLiteral("Dijagram nije sačuvan")))
        return;
    try {
        // The kind the name asks for, at the figure's own size.
        platno_->sacuvaj(putanja);
    } catch (const std::exception& e) {
        dijalozi().greska(this, QStringLiteral("Greška"),
                          QStringLiteral("Nije moguće sačuvati dijagram:\n\n") +
                              vidljivo(QString::fromUtf8(e.what())));
        return;
    }
    status((tacka_zadnjeg_proracuna()
                ? QStringLiteral("Dijagram sačuvan (radna tačka zadnjeg proračuna, forma je od "
                                 "tada izmijenjena): ")
                : QStringLiteral("Dijagram sačuvan: ")) +
           putanja);
}

void GlavniProzor::napravi_izvjestaj() {
    if (!rezultat_ || !ulaz_) {
        dijalozi().informacija(
            this, QStringLiteral("Nema rezultata"),
            QStringLiteral("Prvo sprovedite proračun (dugme Izračunaj), pa zatim "
                           "kreirajte izvještaj."));
        return;
    }
    // The report describes the last calculation; say so when the form has moved on.
    if (zastarjelo_ && dijalozi().pitanje(this, QStringLiteral("Rezultat nije ažuran"),
                                          dokumenti::PITANJE_ZASTARJELO,
                                          QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    const QString putanja = izaberi_za_cuvanje(
        this, VrstaFajla::izvjestaj, QStringLiteral("Sačuvaj izvještaj"),
        ped::izvjestaj::predlozeni_naziv(*ulaz_, ped::izvjestaj::vremenska_oznaka()),
        QStringLiteral("PDF dokument (*.pdf)"));
    if (putanja.isEmpty() ||
        !projekat_->cilj_nije_ulaz(putanja, QStringLiteral("Izvještaj nije kreiran")))
        return;
    try {
        KursorCekanja k;
        ped::izvjestaj::napravi_izvjestaj(putanja, *ulaz_, *rezultat_,
                                          projekat_->okolnosti_izvjestaja(stavka_));
    } catch (const std::exception& e) {
        dijalozi().greska(
            this, QStringLiteral("Greška pri izradi izvještaja"),
            QStringLiteral("Izvještaj nije kreiran:\n\n") + QString::fromUtf8(e.what()));
        return;
    }
    status(QStringLiteral("Izvještaj sačuvan: ") + putanja);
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
    if (!QFileInfo::exists(forma)) {
        dijalozi().o_programu(this, QStringLiteral("O programu"),
                              O_PROGRAMU_TEKST.arg(VERZIJA_PRIKAZ));
        return;
    }
    try {
        DijalogOProgramu dijalog(this, forma);
        dijalog.exec();
    } catch (const GreskaForme& e) {
        javi(QString::fromUtf8(e.what()));
    }
}

void GlavniProzor::prikazi_pomoc() {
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
    bool zatvori = true;
    izvrsi([&] { zatvori = projekat_->potvrdi_napustanje(); });
    if (zatvori) {
        zapamti_raspored();
        e->accept();
    } else {
        e->ignore();
    }
}

namespace {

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
    if (!s.contains(KLJUC_GEOMETRIJE)) return false;
    const bool dok_skriven = projekat_->dok_registra()->isHidden();
    const bool vracen = restoreGeometry(s.value(KLJUC_GEOMETRIJE).toByteArray());
    restoreState(s.value(KLJUC_STANJA).toByteArray());
    ui_.splitterGlavni->restoreState(s.value(KLJUC_RAZDJELNIKA).toByteArray());
    // The register shows with a project only, wherever it was docked.
    projekat_->dok_registra()->setHidden(dok_skriven);
    return vracen;
}

void GlavniProzor::dragEnterEvent(QDragEnterEvent* e) {
    if (!fajl_za_otvaranje(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void GlavniProzor::dropEvent(QDropEvent* e) {
    const QString putanja = fajl_za_otvaranje(e->mimeData());
    if (putanja.isEmpty()) return;
    e->acceptProposedAction();
    izvrsi([this, putanja] { projekat_->otvori_fajl(putanja); });
}

// ---------------------------------------------------------------------------
// Form and items
// ---------------------------------------------------------------------------

ped::Stavka GlavniProzor::stavka_iz_forme() const {
    const ped::UlazniPodaci u = procitaj_ulaz();
    ped::Stavka s = ped::stavka_bez_brojeva(u);
    // Numbers and their units as typed; bar and °C are the empty unit.
    auto tekst = [](const QLineEdit* e) { return e->text().trimmed().toStdString(); };
    s.ps = tekst(ui_.spinPS);
    s.v = tekst(ui_.spinV);
    s.dn = tekst(ui_.spinDN);
    s.ts = tekst(ui_.spinTS);
    // A field the form disabled holds nothing the item should carry.
    const ped::StanjeForme stanje = ped::stanje_forme(u);
    for (auto [ukljuceno, vrijednost] : {std::pair{stanje.ps, &s.ps}, std::pair{stanje.v, &s.v},
                                         std::pair{stanje.dn, &s.dn}, std::pair{stanje.ts, &s.ts}})
        if (!ukljuceno) vrijednost->clear();
    // The fluid's data as typed, where the kind has a fluid group.
    if (stanje.fluid) {
        const IzvodUFormi::Tekstovi t = izvod_fluida_->tekstovi();
        s.fluid = t.fluid.toStdString();
        s.h_oznake = t.h_oznake.toStdString();
        s.tacka_paljenja = t.tacka_paljenja.toStdString();
    }
    if (jedinica_ps() != ped::JEDINICE_PRITISKA[0].jedinica && !s.ps.empty())
        s.ps_jedinica = ped::kljuc_jedinice(jedinica_ps());
    if (jedinica_ts() != ped::JEDINICE_TEMPERATURE[0].jedinica && !s.ts.empty())
        s.ts_jedinica = ped::kljuc_jedinice(jedinica_ts());
    return s;
}

void GlavniProzor::ucitaj_stavku(const ped::Stavka& s) {
    {
        // The choices change without their handlers, as in a reset.
        const QSignalBlocker b[] = {QSignalBlocker(ui_.cboVrstaOpreme),
                                    QSignalBlocker(ui_.rbGas),
                                    QSignalBlocker(ui_.rbTecnost),
                                    QSignalBlocker(ui_.rbGrupa1),
                                    QSignalBlocker(ui_.rbGrupa2),
                                    QSignalBlocker(ui_.rbOsnovV),
                                    QSignalBlocker(ui_.rbOsnovDN),
                                    QSignalBlocker(ui_.rbOsnovOba),
                                    QSignalBlocker(ui_.chkSigPriborPrilagodi),
                                    QSignalBlocker(ui_.cboSigPriborKat),
                                    QSignalBlocker(ui_.cboJedinicaPS),
                                    QSignalBlocker(ui_.cboJedinicaTS)};
        // The choices as the one reader spells them; one it cannot read
        // shows the default, and the item's message says why.
        const auto vrsta = ped::vrsta_opreme(s.vrsta_opreme).value_or(ped::VrstaOpreme::posuda);
        ui_.cboVrstaOpreme->setCurrentIndex(
            std::max(0, ui_.cboVrstaOpreme->findData(q(ped::kljuc(vrsta)))));
        const auto faza = ped::faza_fluida(s.faza_fluida).value_or(ped::FazaFluida::gas);
        (faza == ped::FazaFluida::tecnost ? ui_.rbTecnost : ui_.rbGas)->setChecked(true);
        const auto grupa = ped::grupa_fluida(s.grupa_fluida).value_or(ped::BrojGrupe::dva);
        (grupa == ped::BrojGrupe::jedan ? ui_.rbGrupa1 : ui_.rbGrupa2)->setChecked(true);
        const auto osnov = ped::osnov_pribora(s.osnov_pribora).value_or(ped::OsnovPribora::V);
        (osnov == ped::OsnovPribora::DN    ? ui_.rbOsnovDN
         : osnov == ped::OsnovPribora::OBA ? ui_.rbOsnovOba
                                           : ui_.rbOsnovV)
            ->setChecked(true);
        ui_.chkSigPriborPrilagodi->setChecked(s.sig_pribor_kat_opreme.has_value());
        if (s.sig_pribor_kat_opreme)
            ui_.cboSigPriborKat->setCurrentIndex(
                std::max(0, ui_.cboSigPriborKat->findData(q(ped::kod(*s.sig_pribor_kat_opreme)))));
        // PS and TS in the units the item keeps them in.
        const auto jp = ped::jedinica_pritiska(s.ps_jedinica);
        ui_.cboJedinicaPS->setCurrentIndex(
            jp ? std::max(0, ui_.cboJedinicaPS->findData(q(ped::kljuc_jedinice(*jp)))) : 0);
        const auto jt = ped::jedinica_temperature(s.ts_jedinica);
        ui_.cboJedinicaTS->setCurrentIndex(
            jt ? std::max(0, ui_.cboJedinicaTS->findData(q(ped::kljuc_jedinice(*jt)))) : 0);
        ui_.chkNestabilniGas->setChecked(s.nestabilni_gas);
        ui_.chkPrenosniAparat->setChecked(s.prenosni_aparat);
        ui_.chkEkspresLonac->setChecked(s.ekspres_lonac);
        ui_.chkToplaVoda->setChecked(s.topla_voda);
    }
    ui_.spinPS->setText(q(s.ps));
    ui_.spinV->setText(q(s.v));
    ui_.spinDN->setText(q(s.dn));
    ui_.spinTS->setText(q(s.ts));
    ui_.editNazivOpreme->setText(q(s.naziv_opreme));
    ui_.editOznakaProjekta->setText(q(s.oznaka_projekta));
    // The fluid's data last, at the item's TS: the buttons follow what they
    // derive, never below the state and group the item gives.
    const auto unesena_faza = ped::faza_fluida(s.faza_fluida);
    const auto unesena_grupa = ped::grupa_fluida(s.grupa_fluida);
    izvod_fluida_->postavi(
        {q(s.fluid), q(s.h_oznake), q(s.tacka_paljenja)},
        unesena_faza ? std::optional(std::string(ped::kljuc(*unesena_faza))) : std::nullopt,
        unesena_grupa ? std::optional(ped::broj(*unesena_grupa)) : std::nullopt);
    osvjezi_vidljivost();
    osvjezi_proizvod();
    osvjezi_jedinice();
    // A valid item takes the calculate path; a failing one shows its marks
    // and messages without a box, so that browsing the register stays quiet.
    const ped::ProvjerenaStavka procitano = provjeri_formu();
    if (procitano.ulaz) {
        izracunaj();
        return;
    }
    QStringList poruke;
    for (const std::string& p : procitano.greske) poruke << q(p);
    ulaz_.reset();
    rezultat_.reset();
    stavka_.reset();
    prikazi_prazan_rezultat();
    prikazi_tekucu_tabelu();
    status(QStringLiteral("Stavka nije ispravna: ") + poruke.join(QStringLiteral(" · ")));
}
