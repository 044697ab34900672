/*
 * Keeps the input form consistent and translates it both ways: controls to calculation input or to
 * a register item, and an item back to controls. A user's change marks the result outdated and
 * refreshes what depends on it, such as enabled fields, converted units and the product. When the
 * code itself sets many choices, it holds back their signals and calls osvjezi_sve once at the
 * end. ped::stanje_forme decides which fields count, and both the display and the reading follow
 * it. vrijednosti_ remembers the text of numbers loaded from an item as values, until that text is
 * edited.
 */
#include "app/kontroler_forme.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "app/dijalog_zapremine.hpp"
#include "app/dijalozi.hpp"
#include "app/forma_glavnog_prozora.hpp"
#include "app/izgled.hpp"
#include "app/izvod_u_formi.hpp"
#include "app/odbijeni_znak.hpp"
#include "app/radnja.hpp"
#include "qtekst/qtekst.hpp"

using ped::q;

namespace {

// Holds back the change signals of these widgets while the form sets them
// itself; released when the result goes out of scope.
std::vector<QSignalBlocker> zadrzi_signale(std::initializer_list<QObject*> objekti) {
    // The caller must keep the returned vector in a named variable. If it is discarded, the
    // blockers end at once and the handlers run again.
    std::vector<QSignalBlocker> blokade;
    blokade.reserve(objekti.size());
    for (QObject* o : objekti) blokade.emplace_back(o);
    return blokade;
}

// The TS caption: the unit its field is typed in, and table 7's warning.
QString natpis_ts(ped::JedinicaTemperature j, bool upozorenje) {
    // The caption shown and the captions measured in sirine_natpisa are both built here, so the
    // reserved width fits the text that appears later.
    return QStringLiteral("&TS — najveća dozvoljena temp.  [") + q(ped::oznaka_jedinice(j)) +
           QStringLiteral("]") + (upozorenje ? QStringLiteral("  ⚠") : QString());
}

// What a numeric field holds.
ped::Broj procitano(const QLineEdit* polje) {
    return ped::procitaj_broj(polje->text().toStdString());
}

// Keeps a field that holds no number apart from one that holds 0, which a replacement value such
// as 0.0 would hide.
std::optional<double> kao_optional(ped::Broj b) {
    return b.je_broj() ? std::optional<double>(b.vrijednost) : std::nullopt;
}

}  // namespace

// The lists are filled before the signals are connected, so adding entries runs no handlers. For
// the same reason nothing has been refreshed yet, and osvjezi_sve at the end brings the form into
// its first consistent state.
KontrolerForme::KontrolerForme(const FormaGlavnogProzora& ui, QString folder_formi, VezeForme veze)
    : ui_(ui), folder_formi_(std::move(folder_formi)), veze_(std::move(veze)) {
    popuni_kontrole();
    // Gets the TS field and its unit besides the fluid's own fields, since the derivation works at
    // the typed temperature. `this` as parent makes Qt delete it with the controller.
    izvod_fluida_ = new IzvodUFormi(
        {ui_.editFluid, ui_.editHOznake, ui_.spinTackaPaljenja, ui_.lblIzvodFluida, ui_.rbGas,
         ui_.rbTecnost, ui_.rbGrupa1, ui_.rbGrupa2, polje(ped::Polje::TS), ui_.cboJedinicaTS},
        this);
    povezi_signale();
    osvjezi_sve();
}

// Asked anew at each call, so it is the window the form sits in at that moment. It is the parent
// of the dialogs opened here.
QWidget* KontrolerForme::roditelj() const { return ui_.scrollUlaz->window(); }

std::function<void()> KontrolerForme::slot(void (KontrolerForme::*radnja)()) {
    return kao_slot(roditelj(), [this, radnja] { (this->*radnja)(); });
}

void KontrolerForme::povezi_signale() {
    povezi_izbore();
    povezi_brojeve();
    povezi_okvire_i_tekstove();
}

void KontrolerForme::povezi_izbore() {
    connect(ui_.cboVrstaOpreme, &QComboBox::currentIndexChanged, this,
            slot(&KontrolerForme::na_promjenu_izbora));
    // Switching between two buttons of a group emits toggled twice, once for the button that goes
    // off and once for the one that goes on. The handler therefore runs twice for one click and
    // must bear being repeated.
    for (QRadioButton* rb : {ui_.rbGas, ui_.rbTecnost, ui_.rbGrupa1, ui_.rbGrupa2, ui_.rbOsnovV,
                             ui_.rbOsnovDN, ui_.rbOsnovOba})
        connect(rb, &QRadioButton::toggled, this, slot(&KontrolerForme::na_promjenu_izbora));
    connect(ui_.chkSigPriborPrilagodi, &QCheckBox::toggled, this,
            slot(&KontrolerForme::na_promjenu_izbora));
    connect(ui_.cboSigPriborKat, &QComboBox::currentIndexChanged, this,
            slot(&KontrolerForme::na_promjenu_izbora));
}

void KontrolerForme::povezi_brojeve() {
    // A loaded value is forgotten before anything reads the edited field.
    for (ped::Polje p : ped::POLJA)
        connect(polje(p), &QLineEdit::textChanged, this, [this, p](const QString& tekst) {
            // `tekst` is captured by reference and is valid only while the signal is being
            // handled, so this call must not be postponed.
            izvrsi(roditelj(), [this, p, &tekst] { na_izmjenu_vrijednosti(p, tekst); });
        });
    // Qt calls slots in the order they were connected. This loop must stay after the one above, or
    // these handlers would run while an edited field still counts as a loaded value.
    for (QLineEdit* p : polja_brojevi())
        connect(p, &QLineEdit::textChanged, this, slot(&KontrolerForme::na_izmjenu_broja));
    // Watches the widget inside the scroll area, which receives the key presses a focused field
    // does not use itself. That is how Enter in a number field reaches eventFilter.
    ui_.scrollUlaz->widget()->installEventFilter(this);
    // Another unit changes the meaning of the same digits, so it is treated like an edited number:
    // the conversion line, the product and the result all depend on it.
    for (QComboBox* c : {ui_.cboJedinicaPS, ui_.cboJedinicaTS})
        connect(c, &QComboBox::currentIndexChanged, this, slot(&KontrolerForme::na_izmjenu_broja));
    // The TS caption names the unit chosen.
    connect(ui_.cboJedinicaTS, &QComboBox::currentIndexChanged, this,
            slot(&KontrolerForme::osvjezi_vidljivost));
    connect(ui_.btnZapremina, &QToolButton::clicked, this, slot(&KontrolerForme::pomoc_zapremine));
    connect(ui_.btnNPS, &QToolButton::clicked, this, slot(&KontrolerForme::pomoc_nps));
}

void KontrolerForme::povezi_okvire_i_tekstove() {
    // The special cases, name and label count at the next calculation; a
    // change makes the result on show outdated.
    for (QCheckBox* c : posebni_slucajevi()) {
        // Two connections on one box: the first reports the change to the window, the second
        // renews the line that names the active special cases.
        connect(c, &QCheckBox::toggled, this,
                [this] { izvrsi(roditelj(), veze_.izmijenjen_unos); });
        connect(c, &QCheckBox::toggled, this, slot(&KontrolerForme::osvjezi_posebni_slucaj));
    }
    for (QLineEdit* e : {ui_.editNazivOpreme, ui_.editOznakaProjekta}) {
        connect(e, &QLineEdit::textChanged, this,
                [this] { izvrsi(roditelj(), veze_.izmijenjen_unos); });
        // Typing here removes the error mark of this field alone, while an edit of a number clears
        // the marks of all four number fields.
        connect(e, &QLineEdit::textChanged, this,
                [this, e] { izvrsi(roditelj(), [this, e] { oznaci_polje(e, false); }); });
    }
}

bool KontrolerForme::eventFilter(QObject* o, QEvent* e) {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    // Enter on the numeric keypad carries KeypadModifier, so that one is ignored. With Shift, Ctrl
    // or Alt held the key is not ours, and false lets it travel on.
    if (!enter || (k->modifiers() & ~Qt::KeypadModifier)) return false;
    izvrsi(roditelj(), veze_.izracunaj);
    // True ends the handling here, so the key that started the calculation does nothing else.
    return true;
}

void KontrolerForme::osvjezi_sve() {
    // Must come first: osvjezi_proizvod asks whether V and DN are enabled, and that is set here.
    osvjezi_vidljivost();
    osvjezi_proizvod();
    osvjezi_jedinice();
}

void KontrolerForme::na_promjenu_izbora() {
    // The result is reported outdated before the form is rebuilt, and the change of choice is
    // announced last, when the enabled fields already match it. A listener that reads the form
    // then finds it consistent.
    veze_.izmijenjen_unos();
    osvjezi_vidljivost();
    osvjezi_proizvod();
    veze_.promijenjen_izbor();
}

void KontrolerForme::na_izmjenu_broja() {
    // Editing one number clears the marks of all four. The marks come back only with the next
    // provjeri.
    for (QLineEdit* p : polja_brojevi())
        if (p->property("nevalidno").toBool()) oznaci_polje(p, false);
    osvjezi_jedinice();
    osvjezi_proizvod();
    veze_.izmijenjen_unos();
}

void KontrolerForme::na_izmjenu_vrijednosti(ped::Polje p, const QString& tekst) {
    std::optional<QString>& vrijednost = vrijednosti_[ped::indeks(p)];
    // The comparison keeps the value when the signal brings the very text that was loaded. Any
    // other text was typed or set later, so the number no longer counts as a loaded value.
    if (vrijednost && *vrijednost != tekst) vrijednost.reset();
}

void KontrolerForme::fokus_na_gresku() {
    // The first marked field in this order gets the focus, with its text selected so that typing
    // replaces it. The marks must already be set by provjeri; without one nothing happens.
    for (QLineEdit* p : {ui_.editNazivOpreme, ui_.editOznakaProjekta, polje(ped::Polje::PS),
                         polje(ped::Polje::V), polje(ped::Polje::DN), polje(ped::Polje::TS)})
        if (p->property("nevalidno").toBool()) {
            p->setFocus();
            p->selectAll();
            return;
        }
}

void KontrolerForme::resetuj() {
    {
        // The choices change without their handlers; typing handlers still run.
        const auto blokade =
            zadrzi_signale({ui_.cboVrstaOpreme, ui_.rbGas, ui_.rbTecnost, ui_.rbGrupa1,
                            ui_.rbGrupa2, ui_.rbOsnovV, ui_.rbOsnovDN, ui_.rbOsnovOba,
                            ui_.chkSigPriborPrilagodi, ui_.cboJedinicaPS, ui_.cboJedinicaTS});
        // The fluid's fields first: the buttons they derive are set below.
        izvod_fluida_->postavi({});
        // Index 0 is the first entry that popuni_kontrole added. For the units it is the same one
        // that jedinica_ps and jedinica_ts fall back to.
        ui_.cboVrstaOpreme->setCurrentIndex(0);
        ui_.cboJedinicaPS->setCurrentIndex(0);
        ui_.cboJedinicaTS->setCurrentIndex(0);
        ui_.rbGas->setChecked(true);
        ui_.rbGrupa2->setChecked(true);
        ui_.rbOsnovV->setChecked(true);
        ui_.chkSigPriborPrilagodi->setChecked(false);
        for (QLineEdit* p : polja_brojevi()) {
            oznaci_polje(p, false);
            p->setText(QString());  // TS too: never assumed, the fluid's derivation asks for it
        }
        // Cleared outright, so that no field counts as loaded after a reset, whatever the change
        // handlers did.
        vrijednosti_ = {};
        for (QCheckBox* c : posebni_slucajevi()) c->setChecked(false);
        ui_.editNazivOpreme->clear();
        ui_.editOznakaProjekta->clear();
    }
    // Outside the block, once the choice signals flow again. Their handlers were held back, so
    // enabled fields, captions and the product would otherwise still show the old choices.
    osvjezi_sve();
}

QLineEdit* KontrolerForme::polje(ped::Polje p) const {
    switch (p) {
    case ped::Polje::PS: return ui_.spinPS;
    case ped::Polje::V: return ui_.spinV;
    case ped::Polje::DN: return ui_.spinDN;
    case ped::Polje::TS: return ui_.spinTS;
    }
    // Not reached for the four fields; it only gives the function a result for a value outside the
    // enumeration.
    return nullptr;
}

// The counterpart of vrati_polje: together they let a click on the diagram be undone without
// turning a loaded value into typed text.
KontrolerForme::StanjePolja KontrolerForme::stanje_polja(ped::Polje p) const {
    return {polje(p)->text(), vrijednosti_[ped::indeks(p)].has_value()};
}

void KontrolerForme::vrati_polje(ped::Polje p, const StanjePolja& s) {
    polje(p)->setText(s.tekst);
    // Must follow setText, whose change handler drops a remembered value that differs from the new
    // text. Set earlier, the mark could be lost again at once.
    if (s.vrijednost) vrijednosti_[ped::indeks(p)] = s.tekst;
}

std::array<QCheckBox*, 4> KontrolerForme::posebni_slucajevi() const {
    return {ui_.chkNestabilniGas, ui_.chkPrenosniAparat, ui_.chkEkspresLonac, ui_.chkToplaVoda};
}

std::array<QLineEdit*, 4> KontrolerForme::polja_brojevi() const {
    return {polje(ped::Polje::PS), polje(ped::Polje::V), polje(ped::Polje::DN),
            polje(ped::Polje::TS)};
}

// List entries show the name and carry the key as data. Reading uses currentData and loading uses
// findData, so the names may change without touching items, but the keys may not.
void KontrolerForme::popuni_kontrole() {
    for (const ped::Pojam& p : ped::VRSTE_OPREME)
        ui_.cboVrstaOpreme->addItem(q(p.naziv), q(p.kljuc));
    for (ped::Kategorija k : {ped::KAT_I, ped::KAT_II, ped::KAT_III, ped::KAT_IV})
        ui_.cboSigPriborKat->addItem(QStringLiteral("Kategorija ") + q(ped::kod(k)),
                                     q(ped::kod(k)));
    for (const ped::OpisJedinicePritiska& j : ped::JEDINICE_PRITISKA)
        ui_.cboJedinicaPS->addItem(q(j.oznaka), q(j.kljuc));
    for (const ped::OpisJediniceTemperature& j : ped::JEDINICE_TEMPERATURE)
        ui_.cboJedinicaTS->addItem(q(j.oznaka), q(j.kljuc));
    ui_.cboJedinicaPS->setToolTip(q(ped::OPIS_JEDINICE_PS));
    ui_.cboJedinicaTS->setToolTip(q(ped::OPIS_JEDINICE_TS));

    auto* strazar = new StrazarZnakova(
        [this](QLineEdit* polje_unosa, const QString& znak) {
            // The guard reports only the widget, so the field is looked up here, because the
            // message about a refused character depends on which number it is.
            for (ped::Polje p : ped::POLJA)
                if (polje(p) == polje_unosa)
                    veze_.status(q(ped::poruka_odbijenog_znaka(p, znak.toStdString())));
        },
        this);
    for (QLineEdit* p : polja_brojevi()) {
        // Only TS gets `true`, being the field that takes negative numbers. The validator limits
        // what is typed but not setText, so a loaded text with more decimals can still be shown.
        p->setValidator(validator_polja(p == polje(ped::Polje::TS), p));
        p->setText(QString());
        strazar->cuvaj(p);
    }
    postavi_savjete();
    // Without this bar a pane that is too narrow would cut the rows, so sirine_natpisa gives it a
    // minimum width that fits them.
    ui_.scrollUlaz->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// These texts stay the same for all tables. The tooltip of the TS caption does not, and is set in
// osvjezi_natpis_ts.
void KontrolerForme::postavi_savjete() {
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
}

void KontrolerForme::sirine_natpisa() {
    // Measured as shown, in the style and font of the screen.
    QLabel* ts = ui_.lblTS;
    // Applies the style sheet and font now. Measured before that, the width would belong to the
    // default look.
    ts->ensurePolished();
    // Kept because the loop writes each unit's caption into the label to measure it; the text is
    // put back afterwards.
    const QString tekst = ts->text();
    int najsira = 0;
    for (const ped::OpisJediniceTemperature& j : ped::JEDINICE_TEMPERATURE) {
        ts->setText(natpis_ts(j.jedinica, true));
        najsira = std::max(najsira, ts->sizeHint().width());
    }
    ts->setText(tekst);
    // The widest caption, warning sign included, is reserved, so choosing another unit or reaching
    // table 7 does not widen the column and shift the fields.
    ts->setMinimumWidth(najsira);
    for (QLabel* l : {ui_.lblPS, ui_.lblV, ui_.lblDN}) {
        l->ensurePolished();
        l->setMinimumWidth(l->sizeHint().width());
    }
    // A number field shows a value such as "18325,9570" whole, with the
    // style sheet's padding and the frame.
    for (QLineEdit* p : polja_brojevi()) {
        p->ensurePolished();
        const QMargins m = p->textMargins();
        // The width is that of ten characters in the field's font, plus its text margins, the
        // frame on both sides and a fixed 16 pixels of room.
        p->setMinimumWidth(p->fontMetrics().horizontalAdvance(QStringLiteral("99999,9999")) +
                           m.left() + m.right() +
                           2 * p->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 16);
    }
    // The form's pane never narrower than its widest row; the diagram gives way.
    QScrollArea* s = ui_.scrollUlaz;
    if (QWidget* sadrzaj = s->widget()) {
        sadrzaj->ensurePolished();
        // Comes last because the content's minimum width includes the minimum widths set above.
        // The vertical scroll bar is added even while hidden, so that its appearance covers
        // nothing.
        s->setMinimumWidth(sadrzaj->minimumSizeHint().width() +
                           s->verticalScrollBar()->sizeHint().width() + 2 * s->frameWidth());
    }
}

double KontrolerForme::vrijednost_polja(const QLineEdit* polje, double zamjena) {
    // An empty or unreadable field gives `zamjena`, so callers that pass 0.0 cannot tell it from a
    // typed 0.
    return procitano(polje).ili(zamjena);
}

ped::JedinicaPritiska KontrolerForme::jedinica_ps() const {
    // If the chooser's key names no known unit, the first unit of the table applies, the one a
    // reset selects.
    return ped::jedinica_pritiska(ui_.cboJedinicaPS->currentData().toString().toStdString())
        .value_or(ped::JEDINICE_PRITISKA[0].jedinica);
}

ped::JedinicaTemperature KontrolerForme::jedinica_ts() const {
    return ped::jedinica_temperature(ui_.cboJedinicaTS->currentData().toString().toStdString())
        .value_or(ped::JEDINICE_TEMPERATURE[0].jedinica);
}

double KontrolerForme::ps_u_baru() const {
    // The number is converted after reading, so the rest of the calculation sees bar whatever unit
    // was typed. A field without a number gives 0, which osvjezi_proizvod takes as no pressure.
    return ped::preracunaj(procitano(polje(ped::Polje::PS)), jedinica_ps()).ili(0.0);
}

// Gives the numbers as the calculation needs them, with PS and TS converted from their units.
// stavka_iz_forme also starts from this, but then takes the numbers as typed text.
ped::UlazniPodaci KontrolerForme::procitaj_ulaz() const {
    ped::UlazniPodaci u;
    u.vrsta_opreme = ui_.cboVrstaOpreme->currentData().toString().toStdString();
    u.faza_fluida = std::string(ui_.rbGas->isChecked() ? ped::FAZA_GAS : ped::FAZA_TECNOST);
    u.grupa_fluida = ui_.rbGrupa1->isChecked() ? 1 : 2;
    u.ps = ps_u_baru();
    u.v = vrijednost_polja(polje(ped::Polje::V), 0.0);
    u.dn = vrijednost_polja(polje(ped::Polje::DN), 0.0);
    // An empty TS falls back to the default here. That differs from a disabled TS, which ends up
    // with no value at all further down.
    u.ts = ped::preracunaj(procitano(polje(ped::Polje::TS)), jedinica_ts())
               .ili(ped::TS_PODRAZUMIJEVANO);
    u.osnov_pribora = ui_.rbOsnovDN->isChecked() ? "DN" : ui_.rbOsnovOba->isChecked() ? "OBA" : "V";
    // The category counts only with both conditions. The box may stay ticked after another kind of
    // equipment is chosen, and must not affect that one.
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

std::optional<int> KontrolerForme::tekuca_tabela() const { return tabela_od(procitaj_ulaz()); }

std::optional<int> KontrolerForme::tabela_od(const ped::UlazniPodaci& u) {
    // The table follows from these four choices alone; numbers do not move the form to another
    // one.
    return ped::tekuca_tabela(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, u.osnov_pribora);
}

void KontrolerForme::oznaci_polje(QLineEdit* polje, bool greska) {
    // A field that was never marked has no such property, and the missing value reads as false.
    // Leaving early also avoids a needless restyling at each keystroke.
    if (polje->property("nevalidno").toBool() == greska) return;
    polje->setProperty("nevalidno", greska);
    // Qt does not evaluate style rules on a property again when the property changes. Taking the
    // style off and putting it back makes the new mark visible.
    polje->style()->unpolish(polje);
    polje->style()->polish(polje);
}

// The form is checked as the register item it would become, not through the converted numbers. Old
// marks go first, so afterwards exactly the fields named in the result are marked, which
// fokus_na_gresku relies on.
ped::ProvjerenaStavka KontrolerForme::provjeri() {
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
        // An error in a part of the item without a text field here gets no mark, but the returned
        // result still carries it.
        default: break;
        }
    }
    return p;
}

void KontrolerForme::osvjezi_vidljivost() {
    const ped::UlazniPodaci u = procitaj_ulaz();
    const std::string& vrsta = u.vrsta_opreme;
    const ped::Pojam* pojam = ped::nadji_vrstu_opreme(vrsta);
    // An unknown kind leaves the description empty instead of keeping the one of the previous
    // choice.
    ui_.lblOpisOpreme->setText(pojam ? q(pojam->opis) : QString());

    const bool sigurnosni = vrsta == ped::OPREMA_SIGURNOSNI_PRIBOR;
    ui_.wgtOsnovPribora->setVisible(vrsta == ped::OPREMA_PRIBOR_POD_PRITISKOM);
    ui_.wgtSigPribor->setVisible(sigurnosni);
    // The category can be chosen only for a safety accessory with the box ticked, the same two
    // conditions under which procitaj_ulaz reads it.
    ui_.cboSigPriborKat->setEnabled(sigurnosni && ui_.chkSigPriborPrilagodi->isChecked());

    auto jedna_linija = [](std::string_view s) {
        return q(s).replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    // The lookups are used without a test because procitaj_ulaz gives only one of two phases and
    // group 1 or 2. A new phase or group there needs its entry in these tables too.
    ui_.lblOpisFaze->setText(jedna_linija(ped::nadji_fazu(u.faza_fluida)->opis));
    ui_.lblOpisGrupe->setText(jedna_linija(ped::nadji_grupu(u.grupa_fluida)->opis));

    const std::optional<int> tabela = tabela_od(u);
    const ped::StanjeForme s = ped::stanje_forme(u);
    // Disabling the group box disables everything inside it, so the fluid's fields need no lines
    // of their own.
    ui_.grpFluid->setEnabled(s.fluid);
    for (auto [polje_unosa, natpis, ukljuceno] :
         {std::tuple{ui_.spinV, ui_.lblV, s.v}, std::tuple{ui_.spinDN, ui_.lblDN, s.dn},
          std::tuple{ui_.spinPS, ui_.lblPS, s.ps}, std::tuple{ui_.spinTS, ui_.lblTS, s.ts}}) {
        // The caption goes grey together with its field. The typed text stays, so switching back
        // to an earlier choice brings the number back.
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
    // Only after the four boxes above are set, because the line names boxes that are both ticked
    // and enabled. A change made by code emits no toggled when just the enabled state moves.
    osvjezi_posebni_slucaj();
    osvjezi_natpis_ts(tabela);
}

// Annex II, note to table 7: above 350 °C category II becomes III.
void KontrolerForme::osvjezi_natpis_ts(std::optional<int> tabela) {
    auto* ts = ui_.lblTS;
    // With no table at all the comparison is false, so the caption loses the warning and the
    // tooltip, just as for any table other than 7.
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
void KontrolerForme::osvjezi_posebni_slucaj() {
    QStringList aktivni;
    for (const QCheckBox* c : posebni_slucajevi())
        if (c->isEnabled() && c->isChecked())
            aktivni << QString(c->text()).remove(QLatin1Char('&'));
    ui_.lblAktivanPosebni->setText(QStringLiteral("Aktivan posebni slučaj: ") +
                                   aktivni.join(QStringLiteral("; ")));
    // Hidden when nothing is active, since the prefix alone would otherwise remain.
    ui_.lblAktivanPosebni->setVisible(!aktivni.isEmpty());
}

void KontrolerForme::osvjezi_jedinice() {
    // Under its field, and only while there is something converted to show.
    const auto prikazi = [](QLabel* l, const std::string& tekst) {
        l->setText(q(tekst));
        l->setVisible(!tekst.empty());
    };
    // kao_optional passes an unreadable field on as no number, so it is not converted as though 0
    // had been typed.
    prikazi(ui_.lblPSPreracunato,
            ped::uz_polje(kao_optional(procitano(polje(ped::Polje::PS))), jedinica_ps()));
    prikazi(ui_.lblTSPreracunato,
            ped::uz_polje(kao_optional(procitano(polje(ped::Polje::TS))), jedinica_ts()));
}

void KontrolerForme::osvjezi_proizvod() {
    // PS is already in bar, so the product comes out in bar·l whichever unit is chosen: 10 bar and
    // 50 l give 500.
    const double ps = ps_u_baru(), v = vrijednost_polja(polje(ped::Polje::V)),
                 dn = vrijednost_polja(polje(ped::Polje::DN));
    const std::optional<int> tabela = tekuca_tabela();
    QStringList dijelovi;
    // The volume product also appears while no table applies and for tables up to 5, even with V
    // disabled. The DN product needs an enabled DN. When both conditions hold, both are shown side
    // by side; with none the line is empty.
    if (ps > 0 && v > 0 && (!tabela || *tabela <= 5 || polje(ped::Polje::V)->isEnabled()))
        dijelovi << QStringLiteral("PS × V = ") + q(ped::fmt(ps * v)) + QStringLiteral(" bar·l");
    if (ps > 0 && dn > 0 && polje(ped::Polje::DN)->isEnabled())
        dijelovi << QStringLiteral("PS × DN = ") + q(ped::fmt(ps * dn));
    ui_.lblProizvod->setText(dijelovi.join(QStringLiteral("     ")));
}

void KontrolerForme::pomoc_zapremine() {
    DijalogZapremine d(roditelj(), DijalogZapremine::Kartica::ZAPREMINA,
                       folder_formi_ + QStringLiteral("/zapremina.ui"));
    // Only an accepted dialog that has a value writes to the field. setText then runs the same
    // handlers as typing, so the product, the conversion and the outdated mark follow by
    // themselves.
    if (dijalozi().izvrsi_dijalog(d) == QDialog::Accepted && d.v())
        polje(ped::Polje::V)->setText(d.tekst_za_polje());
}

void KontrolerForme::pomoc_nps() {
    // The same dialog and form file as for the volume, opened on its other tab; the result goes to
    // DN.
    DijalogZapremine d(roditelj(), DijalogZapremine::Kartica::NPS,
                       folder_formi_ + QStringLiteral("/zapremina.ui"));
    if (dijalozi().izvrsi_dijalog(d) == QDialog::Accepted && d.dn())
        polje(ped::Polje::DN)->setText(d.tekst_za_polje());
}

ped::Stavka KontrolerForme::stavka_iz_forme() const {
    const ped::UlazniPodaci u = procitaj_ulaz();
    // Takes over the choices from the input, while the numbers follow below as text. A typed "1,5"
    // thus stays "1,5" in the item and does not become a converted double.
    ped::Stavka s = ped::stavka_bez_brojeva(u);
    // Numbers and their units as typed; bar and °C are the empty unit.
    // A field the form disabled holds nothing the item should carry; one
    // still showing a loaded value gives that value.
    const ped::StanjeForme stanje = ped::stanje_forme(u);
    // Indexed by ped::indeks, so the order PS, V, DN, TS must match that function. A swap would
    // give one field's number by another's state.
    const std::array<bool, 4> ukljuceno{stanje.ps, stanje.v, stanje.dn, stanje.ts};
    for (ped::Polje p : ped::POLJA) {
        const std::size_t i = ped::indeks(p);
        std::string& tekst = s.*ped::tekst_broja(p);
        if (ukljuceno[i]) tekst = polje(p)->text().trimmed().toStdString();
        // A value needs both the memory of being loaded and a text in the item. A disabled field
        // passes no text here, so it is not marked even if it was loaded as a value.
        s.po_vrijednosti[i] = vrijednosti_[i].has_value() && !tekst.empty();
    }
    // The fluid's data as typed, where the kind has a fluid group.
    if (stanje.fluid) {
        const IzvodUFormi::Tekstovi t = izvod_fluida_->tekstovi();
        s.fluid = t.fluid.toStdString();
        s.h_oznake = t.h_oznake.toStdString();
        s.tacka_paljenja = t.tacka_paljenja.toStdString();
    }
    // A unit is written only beside a number. An item without PS carries none, even when the
    // chooser stands on another unit.
    if (jedinica_ps() != ped::JEDINICE_PRITISKA[0].jedinica && !s.ps.empty())
        s.ps_jedinica = ped::kljuc_jedinice(jedinica_ps());
    if (jedinica_ts() != ped::JEDINICE_TEMPERATURE[0].jedinica && !s.ts.empty())
        s.ts_jedinica = ped::kljuc_jedinice(jedinica_ts());
    return s;
}

// Sets the choices, units and special cases but no numbers or texts, and refreshes nothing beyond
// what the special-case boxes trigger. The caller must finish with osvjezi_sve, as ucitaj_stavku
// does.
void KontrolerForme::postavi_izbore(const ped::Stavka& s) {
    // The choices change without their handlers, as in a reset.
    const auto blokade =
        zadrzi_signale({ui_.cboVrstaOpreme, ui_.rbGas, ui_.rbTecnost, ui_.rbGrupa1, ui_.rbGrupa2,
                        ui_.rbOsnovV, ui_.rbOsnovDN, ui_.rbOsnovOba, ui_.chkSigPriborPrilagodi,
                        ui_.cboSigPriborKat, ui_.cboJedinicaPS, ui_.cboJedinicaTS});
    // The choices as the one reader spells them; one it cannot read
    // shows the default, and the item's message says why.
    const auto vrsta = ped::vrsta_opreme(s.vrsta_opreme).value_or(ped::VrstaOpreme::posuda);
    // findData gives -1 for a missing key, and max turns that into the first entry, so the chooser
    // never ends up without a selection.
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
    // The presence of a category ticks the box. Without one the category chooser keeps its earlier
    // entry, which is not read while the box is off.
    ui_.chkSigPriborPrilagodi->setChecked(s.sig_pribor_kat_opreme.has_value());
    if (s.sig_pribor_kat_opreme)
        ui_.cboSigPriborKat->setCurrentIndex(
            std::max(0, ui_.cboSigPriborKat->findData(q(ped::kod(*s.sig_pribor_kat_opreme)))));
    // PS and TS in the units the item keeps them in.
    const auto jp = ped::jedinica_pritiska(s.ps_jedinica);
    // An unreadable or missing unit selects entry 0, the first unit, which is also how an item
    // without a unit is written by stavka_iz_forme.
    ui_.cboJedinicaPS->setCurrentIndex(
        jp ? std::max(0, ui_.cboJedinicaPS->findData(q(ped::kljuc_jedinice(*jp)))) : 0);
    const auto jt = ped::jedinica_temperature(s.ts_jedinica);
    ui_.cboJedinicaTS->setCurrentIndex(
        jt ? std::max(0, ui_.cboJedinicaTS->findData(q(ped::kljuc_jedinice(*jt)))) : 0);
    // These four are not among the blocked widgets, so their handlers run when the state changes:
    // the window hears of a change and the line of active cases is renewed.
    ui_.chkNestabilniGas->setChecked(s.nestabilni_gas);
    ui_.chkPrenosniAparat->setChecked(s.prenosni_aparat);
    ui_.chkEkspresLonac->setChecked(s.ekspres_lonac);
    ui_.chkToplaVoda->setChecked(s.topla_voda);
}

void KontrolerForme::ucitaj_stavku(const ped::Stavka& s) {
    // The units are set before the numbers, so the handlers that run with each number below
    // already convert it with the item's own unit.
    postavi_izbore(s);
    // A value is shown as its own text, even beyond the decimals one may
    // type: what the field shows is what the item is classified by.
    for (ped::Polje p : ped::POLJA) {
        const std::size_t i = ped::indeks(p);
        const std::string& tekst = s.*ped::tekst_broja(p);
        polje(p)->setText(q(tekst));
        // Set after setText, whose handler may drop the previous item's value. The field's own
        // text is stored because that is what later change signals are compared with. The
        // assignment also clears the mark where this item gives plain typed text.
        vrijednosti_[i] =
            s.po_vrijednosti[i] && !tekst.empty() ? std::optional(polje(p)->text()) : std::nullopt;
    }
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
    // Needed even though the number fields ran their handlers, because those of the choices were
    // held back, and only this sets the enabled fields and captions for the loaded kind.
    osvjezi_sve();
}
