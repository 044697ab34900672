/*
 * Builds the register panel: a table of the project's items with undo, filters and a summary of
 * the assembly's categories. The document feeds the model, the model feeds the filter, and the
 * table shows the filter, so row numbers in the view are filter rows and are mapped to the model's
 * before they leave the panel. Changes in the model or the filter come back as signals that
 * rewrite the two summary labels. The order of connections in the constructor matters, since it
 * decides whether the filter has caught up when the panel's own slots run.
 */
#include "app/registar.hpp"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dokumenti.hpp"
#include "app/kontroler_projekta_detail.hpp"
#include "projekat/dokument.hpp"
#include "qtekst/qtekst.hpp"

namespace registar {

namespace {

using ped::q;

// Failing items named in the assembly's tooltip; the rest as "…".
constexpr qsizetype NAJVISE_U_SAVJETU = 10;

// Returns HTML, so it belongs in a label set to rich text. The text colour is worked out from the
// background colour, and the arg call with three arguments fills the markers in one pass, so a
// percent sign in an inserted text is not taken for a marker.
QString znacka(std::optional<ped::Kategorija> k) {
    if (!k) return QStringLiteral("<i>ne određuje se</i>");
    const QString boja = q(ped::boja_kategorije(*k));
    return QStringLiteral(
               "<span style=\"background-color:%1; color:%2; font-weight:bold;\">"
               "&nbsp;%3&nbsp;</span>")
        .arg(boja, dokumenti::tekst_na_boji(boja), q(ped::oznaka_kategorije(*k)));
}

}  // namespace

namespace {

// Undo and redo differ only in the three member functions passed in: whether the step is possible,
// what it is called, and the step itself. The action belongs to `roditelj`. Each connection has
// the action at one end and the document at the other, so Qt drops both when either is destroyed
// and no lambda runs with a dangling reference.
QAction* akcija_istorije(ped::projekat::ProjektniDokument& d, QObject* roditelj,
                         const QString& naziv,
                         bool (ped::projekat::ProjektniDokument::*moze)() const,
                         QString (ped::projekat::ProjektniDokument::*tekst)() const,
                         void (ped::projekat::ProjektniDokument::*radnja)()) {
    auto* a = new QAction(naziv, roditelj);
    const auto osvjezi = [a, &d, naziv, moze, tekst] {
        a->setEnabled((d.*moze)());
        const QString t = (d.*tekst)();
        // Built from the bare name each time, not from the current text, which would otherwise
        // grow by one step name per change.
        a->setText(t.isEmpty() ? naziv : naziv + QStringLiteral(": ") + t);
    };
    QObject::connect(&d, &ped::projekat::ProjektniDokument::stanje_izmijenjeno, a, osvjezi);
    QObject::connect(a, &QAction::triggered, &d, [&d, radnja] { (d.*radnja)(); });
    // The signal reports only later changes, so the first state is read here.
    osvjezi();
    return a;
}

}  // namespace

QAction* akcija_ponistavanja(ped::projekat::ProjektniDokument& d, QObject* roditelj) {
    using D = ped::projekat::ProjektniDokument;
    return akcija_istorije(d, roditelj, QStringLiteral("Poništi"), &D::moze_ponistiti,
                           &D::tekst_ponistavanja, &D::ponisti);
}

QAction* akcija_ponavljanja(ped::projekat::ProjektniDokument& d, QObject* roditelj) {
    using D = ped::projekat::ProjektniDokument;
    return akcija_istorije(d, roditelj, QStringLiteral("Ponovi"), &D::moze_ponoviti,
                           &D::tekst_ponavljanja, &D::ponovi);
}

QString broj_neispravnih(int n) {
    // Bosnian plural: 1, 21, 31 …; 2-4, 22-24 …; the rest, with 11-14.
    const int d = n % 10, s = n % 100;
    // For 21, d is 1 and s is 21, giving "21 stavka neispravna". For 11, s rules out the first
    // form and d the second, so the third is used. For 112, d is 2 but s is 12, which again gives
    // the third. Zero ends there too.
    const char* oblik = d == 1 && s != 11                        ? "%1 stavka neispravna"
                        : d >= 2 && d <= 4 && (s < 12 || s > 14) ? "%1 stavke neispravne"
                                                                 : "%1 stavki neispravnih";
    return QString::fromUtf8(oblik).arg(n);
}

QString tekst_sklopa(const ped::KategorijeSklopa& k, int neispravnih) {
    if (neispravnih == 0)
        return QStringLiteral("<b>Sklop (član 14(6))</b> &nbsp; integracija: %1 &nbsp; zaštita: %2")
            .arg(znacka(k.integracija), znacka(k.zastita));
    // A failing item may raise either category: what is shown is a floor.
    const auto najmanje = [](std::optional<ped::Kategorija> kat) {
        // With failing items present, an absent category reads as unknown and not as "ne određuje
        // se", because a failing item might still bring one in once it is corrected.
        return kat ? QStringLiteral("najmanje ") + znacka(kat) : QStringLiteral("<i>nepoznata</i>");
    };
    return QStringLiteral(
               "<b>Sklop (član 14(6))</b> &nbsp; integracija: %1 &nbsp; zaštita: %2 "
               "&nbsp; <span style=\"color:#c62828; font-weight:bold;\">%3</span>")
        .arg(najmanje(k.integracija), najmanje(k.zastita), broj_neispravnih(neispravnih));
}

PanelRegistra::PanelRegistra(ped::projekat::ProjektniDokument& dokument, QWidget* roditelj)
    : QWidget(roditelj),
      dokument_(dokument),
      model_(new RegistarModel(dokument, this)),
      filter_(new FilterRegistra(this)) {
    setObjectName(QStringLiteral("wgtRegistar"));
    // The rows' change is known before the filter and the selection follow
    // it, and until they have.
    using M = QAbstractItemModel;
    // A counter held above zero from the start of a change to its end; each "about to" signal
    // raises it and the matching finished signal lowers it.
    const auto pocetak = [this] { ++mijenja_; };
    const auto kraj = [this] { --mijenja_; };
    connect(model_, &M::rowsAboutToBeInserted, this, pocetak);
    connect(model_, &M::rowsAboutToBeRemoved, this, pocetak);
    connect(model_, &M::modelAboutToBeReset, this, pocetak);
    // Qt runs the slots of a signal in the order they were connected, and setSourceModel connects
    // the filter's own. Standing between the two groups, it makes `pocetak` run before the filter
    // reacts and `kraj` after it. Moved up or down, it would leave part of the filter's work
    // outside the marked span.
    filter_->setSourceModel(model_);
    filter_->setDynamicSortFilter(true);
    connect(model_, &M::rowsInserted, this, kraj);
    connect(model_, &M::rowsRemoved, this, kraj);
    connect(model_, &M::modelReset, this, kraj);

    auto* raspored = new QVBoxLayout(this);
    raspored->setContentsMargins(6, 6, 6, 6);
    raspored->setSpacing(6);
    raspored->addWidget(napravi_traku());
    raspored->addLayout(napravi_komande());
    raspored->addLayout(napravi_filtere());
    // The stretch of 1 gives the table all the spare height; the rows around it keep their own.
    raspored->addWidget(napravi_tabelu(), 1);
    // Creates both labels, so it has to come before they are added to the layout.
    napravi_sazetak();
    raspored->addWidget(lblSklop);
    raspored->addWidget(lblBroj);
    povezi_model();
    // Comes last, because it writes to both labels and reads the filter's row count.
    osvjezi_sazetak();
}

QFrame* PanelRegistra::napravi_traku() {
    trakaNaDisku = new QFrame(this);
    trakaNaDisku->setObjectName(QStringLiteral("trakaIzmjenaNaDisku"));
    trakaNaDisku->setFrameShape(QFrame::StyledPanel);
    // A child widget does not paint its palette's Window colour by itself; without this the bar
    // would keep the panel's background.
    trakaNaDisku->setAutoFillBackground(true);
    QPalette paleta = trakaNaDisku->palette();
    paleta.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xce));
    paleta.setColor(QPalette::WindowText, QColor(0x3d, 0x2e, 0x00));
    trakaNaDisku->setPalette(paleta);
    auto* red = new QHBoxLayout(trakaNaDisku);
    red->setContentsMargins(8, 4, 4, 4);
    auto* tekst = new QLabel(QStringLiteral("Projekat je izmijenjen na disku"), trakaNaDisku);
    tekst->setObjectName(QStringLiteral("lblIzmjenaNaDisku"));
    tekst->setWordWrap(true);
    red->addWidget(tekst, 1);
    btnUcitajPonovo = new QPushButton(QStringLiteral("&Učitaj ponovo"), trakaNaDisku);
    btnUcitajPonovo->setObjectName(QStringLiteral("btnUcitajPonovo"));
    btnUcitajPonovo->setToolTip(
        QStringLiteral("Učitava projekat s diska; Poništi vraća projekat iz prozora."));
    btnZadrziMoje = new QPushButton(QStringLiteral("&Zadrži moje"), trakaNaDisku);
    btnZadrziMoje->setObjectName(QStringLiteral("btnZadrziMoje"));
    btnZadrziMoje->setToolTip(
        QStringLiteral("Zadržava projekat iz prozora; čuvanje prepisuje fajl na disku."));
    red->addWidget(btnUcitajPonovo);
    red->addWidget(btnZadrziMoje);
    // The bar stays hidden until prikazi_izmjenu_na_disku(true) shows it.
    trakaNaDisku->hide();
    return trakaNaDisku;
}

void PanelRegistra::prikazi_izmjenu_na_disku(bool ima) { trakaNaDisku->setVisible(ima); }

// The layout has no parent until the constructor adds it to the panel's own. The buttons are
// children of the panel from the start, so the panel deletes them.
QHBoxLayout* PanelRegistra::napravi_komande() {
    auto* komande = new QHBoxLayout;
    auto dugme = [&](const char* ime, const QString& tekst, const QString& opis) {
        auto* b = new QPushButton(tekst, this);
        b->setObjectName(QString::fromLatin1(ime));
        b->setToolTip(opis);
        komande->addWidget(b);
        return b;
    };
    btnDodaj = dugme("btnDodajStavku", QStringLiteral("Dodaj"),
                     QStringLiteral("Dodaje unos iz forme kao novu stavku projekta."));
    btnAzuriraj = dugme("btnAzurirajStavku", QStringLiteral("Ažuriraj"),
                        QStringLiteral("Zamjenjuje izabranu stavku unosom iz forme."));
    btnDupliraj = dugme("btnDupliraj", QStringLiteral("Dupliraj"),
                        QStringLiteral("Dodaje kopije izabranih stavki iza njih."));
    btnObrisi = dugme("btnObrisiStavke", QStringLiteral("Obriši"),
                      QStringLiteral("Briše izabrane stavke iz projekta."));
    komande->addStretch(1);

    // Their keys are the window's (menu Uredi), anywhere in it.
    auto akcija = [&](QAction* a, const char* ime, QKeySequence tipka, QStyle::StandardPixmap s) {
        a->setObjectName(QString::fromLatin1(ime));
        // The key is only written into the tooltip here; it is not set as the action's shortcut.
        a->setToolTip(a->text() + QStringLiteral(" (") + tipka.toString(QKeySequence::NativeText) +
                      QLatin1Char(')'));
        a->setIcon(style()->standardIcon(s));
        auto* b = new QToolButton(this);
        // The button takes its text, icon, tooltip and enabled state from the action and follows
        // them, so the refresh in akcija_istorije needs no link to the button.
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        komande->addWidget(b);
        return b;
    };
    btnPonisti = akcija(akcija_ponistavanja(dokument_, this), "actPonisti",
                        QKeySequence(Qt::CTRL | Qt::Key_Z), QStyle::SP_ArrowBack);
    btnPonovi = akcija(akcija_ponavljanja(dokument_, this), "actPonovi",
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QStyle::SP_ArrowForward);
    return komande;
}

QHBoxLayout* PanelRegistra::napravi_filtere() {
    auto* filteri = new QHBoxLayout;
    cboRezultat = new QComboBox(this);
    cboRezultat->setObjectName(QStringLiteral("cboFilterKategorija"));
    // The item data, not the visible text, goes to the filter; the empty string belongs to the
    // entry for all categories.
    cboRezultat->addItem(QStringLiteral("Sve kategorije"), QString());
    for (const ped::Kategorija k : ped::REDOSLIJED_KATEGORIJA)
        cboRezultat->addItem(q(ped::tekst_kategorije(k)), q(ped::kod(k)));
    // These two values travel through the same item data as the category codes, so they must
    // differ from every code.
    cboRezultat->addItem(q(ped::VAN_OPSEGA_NAZIV), FILTER_VAN_OPSEGA);
    cboRezultat->addItem(QStringLiteral("Neispravne stavke"), FILTER_NEISPRAVNE);
    cboVrsta = new QComboBox(this);
    cboVrsta->setObjectName(QStringLiteral("cboFilterVrsta"));
    cboVrsta->addItem(QStringLiteral("Sve vrste opreme"), QString());
    for (const ped::Pojam& p : ped::VRSTE_OPREME) cboVrsta->addItem(q(p.naziv), q(p.kljuc));
    for (QComboBox* c : {cboRezultat, cboVrsta}) {
        // The width comes from the twelve characters set below, not from the longest entry, so a
        // long category name cannot force the whole panel wider.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(12);
        filteri->addWidget(c, 1);
    }
    // Connected only after the boxes are filled: the first addItem moves the current index from -1
    // to 0 and would emit the signal while lblSklop and lblBroj do not exist yet.
    connect(cboRezultat, &QComboBox::currentIndexChanged, this, [this] {
        filter_->postavi_rezultat(cboRezultat->currentData().toString());
        osvjezi_sazetak();
    });
    connect(cboVrsta, &QComboBox::currentIndexChanged, this, [this] {
        filter_->postavi_vrstu(cboVrsta->currentData().toString());
        osvjezi_sazetak();
    });
    return filteri;
}

QTableView* PanelRegistra::napravi_tabelu() {
    tabela = new QTableView(this);
    tabela->setObjectName(QStringLiteral("tblRegistar"));
    tabela->setModel(filter_);
    tabela->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabela->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabela->setWordWrap(false);
    tabela->setAlternatingRowColors(true);
    // The view does not take ownership of a delegate; the table is its parent and deletes it.
    tabela->setItemDelegateForColumn(static_cast<int>(Kolona::kategorija),
                                     new ZnackaDelegat(tabela));
    // Rows of one height, so that a long project scrolls without measuring rows.
    QHeaderView* vertikalno = tabela->verticalHeader();
    vertikalno->setSectionResizeMode(QHeaderView::Fixed);
    vertikalno->setDefaultSectionSize(fontMetrics().height() + 8);
    QHeaderView* zaglavlje = tabela->horizontalHeader();
    zaglavlje->setSectionResizeMode(QHeaderView::Interactive);
    zaglavlje->setStretchLastSection(true);
    zaglavlje->setSectionsMovable(true);
    // One width in pixels per column, in column order. If BROJ_KOLONA grows and no width is added,
    // the new column gets 0 and cannot be seen.
    const int sirine[BROJ_KOLONA] = {72, 84, 100, 120, 120, 56, 80, 64, 120, 160};
    for (int k = 0; k < BROJ_KOLONA; ++k) tabela->setColumnWidth(k, sirine[k]);
    // The project's order until a header is clicked.
    zaglavlje->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's current indicator. The -1 set just before
    // means no column, so the rows keep their source order; in the opposite order the table could
    // start out sorted by a column.
    tabela->setSortingEnabled(true);
    return tabela;
}

void PanelRegistra::napravi_sazetak() {
    lblSklop = new QLabel(this);
    lblSklop->setObjectName(QStringLiteral("lblSklop"));
    // Set outright, so that the label does not have to guess whether its text is HTML.
    lblSklop->setTextFormat(Qt::RichText);
    lblSklop->setWordWrap(true);
    lblBroj = new QLabel(this);
    lblBroj->setObjectName(QStringLiteral("lblBrojStavki"));
}

// Runs after the constructor has connected the filter and `kraj`, so for a change of the model
// these slots find the filter up to date. The filter's own signals can arrive earlier, in the
// middle of a change, and one insertion may refresh the summary twice; the later refresh has the
// final counts.
void PanelRegistra::povezi_model() {
    // The model's changes, and the filter's (the count of rows shown).
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { osvjezi_sazetak(); });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] { osvjezi_sazetak(); });
    for (QAbstractItemModel* m :
         {static_cast<QAbstractItemModel*>(model_), static_cast<QAbstractItemModel*>(filter_)}) {
        connect(m, &QAbstractItemModel::rowsInserted, this, [this] { osvjezi_sazetak(); });
        connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { osvjezi_sazetak(); });
    }
}

void PanelRegistra::osvjezi_sazetak() {
    const ped::KategorijeSklopa& k = model_->sklop();
    QStringList razlozi;
    for (const auto& o : k.obrazlozenje) razlozi << q(o);
    // The failing items, named with their first message: they are left out
    // of the categories until they are fixed.
    QStringList neispravne;
    // While rows go, the document already holds fewer items than the model.
    const int redova = std::min(model_->rowCount(), dokument_.broj_stavki());
    // Only this loop calls stavka, for the item's description, so only it keeps to the smaller row
    // count. An item without `ulaz` is a failing one.
    for (int r = 0; r < redova; ++r) {
        const ObradjenaStavka& o = model_->obrada(r);
        if (o.ulaz) continue;
        // With 12 failing items the first ten are named, the eleventh finds a size of 10 and adds
        // the "…" line, and the twelfth finds 11 and adds nothing.
        if (neispravne.size() < NAJVISE_U_SAVJETU)
            neispravne << QStringLiteral("• ") + ::detail::opis_stavke(model_->stavka(r), r) +
                              (o.greske.empty() ? QString()
                                                : QStringLiteral(": ") + q(o.greske.front()));
        else if (neispravne.size() == NAJVISE_U_SAVJETU)
            neispravne << QStringLiteral("• …");
    }
    int neispravnih = 0;
    // Counts over all the model's rows and past the tooltip's limit, so the number stays whole
    // where the list of names is cut. Each absent `ulaz` adds 1.
    for (int r = 0; r < model_->rowCount(); ++r) neispravnih += !model_->obrada(r).ulaz;
    lblSklop->setText(tekst_sklopa(k, neispravnih));
    if (neispravnih > 0) {
        // An empty line sets the categories' reasons apart from the failing items, and is left out
        // when there are no reasons.
        if (!razlozi.isEmpty()) razlozi << QString();
        razlozi << QStringLiteral(
                       "Kategorije su najmanje ove: neispravne stavke nisu "
                       "razvrstane i ne ulaze u sklop dok se ne isprave (%1):")
                       .arg(broj_neispravnih(neispravnih))
                << neispravne;
    }
    lblSklop->setToolTip(razlozi.join(QLatin1Char('\n')));
    lblBroj->setText(QStringLiteral("Stavki: %1 · neispravnih: %2 · prikazano: %3")
                         .arg(model_->rowCount())
                         .arg(neispravnih)
                         .arg(filter_->rowCount()));
}

// Gives model rows in ascending order, whatever the table is sorted by: view rows that map to 4, 1
// and 3 come back as 1, 3, 4. The result is empty when nothing is selected.
std::vector<int> PanelRegistra::izabrani_redovi() const {
    std::vector<int> r;
    for (const QModelIndex& i : tabela->selectionModel()->selectedRows())
        r.push_back(filter_->mapToSource(i).row());
    std::sort(r.begin(), r.end());
    r.erase(std::unique(r.begin(), r.end()), r.end());
    return r;
}

// The current row is kept by Qt apart from the selection, so it may be a row that is not selected.
// Like izabrani_redovi, this answers in model rows.
std::optional<int> PanelRegistra::tekuci_red() const {
    const QModelIndex i = tabela->selectionModel()->currentIndex();
    if (!i.isValid()) return std::nullopt;
    return filter_->mapToSource(i).row();
}

// Takes `broj` model rows from `od` and cuts the range to what exists: od = -1 with broj = 3
// leaves rows 0 and 1. Rows the filter hides have no valid index and are skipped; if none remain,
// both selection and current row are cleared.
void PanelRegistra::izaberi(int od, int broj) {
    QItemSelectionModel* izbor = tabela->selectionModel();
    // The rows as the filter shows them, joined into runs: one range per run,
    // so that selecting a whole imported list stays quick.
    std::vector<int> prikazani;
    for (int r = std::max(od, 0); r < std::min(od + broj, model_->rowCount()); ++r) {
        const QModelIndex i = filter_->mapFromSource(model_->index(r, 0));
        if (i.isValid()) prikazani.push_back(i.row());
    }
    if (prikazani.empty()) {
        izbor->clearSelection();
        izbor->clearCurrentIndex();
        return;
    }
    // Taken before the sort, so it is the first shown row in model order, not the topmost on
    // screen. If model rows 5, 6, 7 are shown at 9, 2, 3, the current row is 9; sorting then gives
    // 2, 3, 9, which makes two runs, 2 to 3 and 9 alone.
    const QModelIndex prvi = filter_->index(prikazani.front(), 0);
    std::sort(prikazani.begin(), prikazani.end());
    QItemSelection redovi;
    for (const auto& [pocetak, duzina] : ped::projekat::nizovi(prikazani))
        redovi.select(filter_->index(pocetak, 0), filter_->index(pocetak + duzina - 1, 0));
    // NoUpdate moves the current row and leaves the selection alone; the next call then replaces
    // the selection in one step. The Rows flag widens the ranges, which cover only column 0, to
    // whole rows.
    izbor->setCurrentIndex(prvi, QItemSelectionModel::NoUpdate);
    izbor->select(redovi, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tabela->scrollTo(prvi);
}

}  // namespace registar
