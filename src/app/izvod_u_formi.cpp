/*
 * Derives a fluid's state and group from the form's fields and shows the reasons under them. Edits
 * to the text fields and the temperature unit lead to osvjezi, which reads the widgets afresh and
 * sets the buttons from the decision. The engineer's own choices are kept apart from the buttons'
 * checked state, because osvjezi moves the buttons itself. The widgets belong to the form and are
 * used through plain pointers, so they must outlive this object's use of them.
 */
#include "app/izvod_u_formi.hpp"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStringList>

#include "ped_logic/fluidi.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/unos.hpp"
#include "qtekst/qtekst.hpp"

using ped::q;

namespace {

std::string tekst(const QLineEdit* e) { return e->text().trimmed().toStdString(); }

QCompleter* dopuna_fluida(QObject* roditelj) {
    QStringList imena;
    for (const ped::Fluid& f : ped::FLUIDI) imena << q(f.naziv);
    auto* c = new QCompleter(imena, roditelj);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFilterMode(Qt::MatchContains);
    return c;
}

}  // namespace

IzvodUFormi::IzvodUFormi(const Widgeti& w, QObject* roditelj) : QObject(roditelj), w_(w) {
    w_.fluid->setCompleter(dopuna_fluida(w_.fluid));
    // The numeric fields' validator: a flash point may lie below 0 °C.
    w_.tacka_paljenja->setValidator(new QRegularExpressionValidator(
        QRegularExpression(q(ped::uzorak_validatora(true))), w_.tacka_paljenja));
    // Hidden until osvjezi has lines to show; the constructor does not derive anything itself.
    w_.izvod->setVisible(false);
    for (QLineEdit* e : {w_.fluid, w_.h_oznake, w_.tacka_paljenja, w_.ts})
        connect(e, &QLineEdit::textChanged, this, &IzvodUFormi::osvjezi);
    connect(w_.jedinica_ts, &QComboBox::currentIndexChanged, this, &IzvodUFormi::osvjezi);
    // Only a click is the engineer's choice; the buttons set here are not.
    for (QRadioButton* b : {w_.gas, w_.tecnost})
        connect(b, &QRadioButton::clicked, this, [this] {
            // A click on a button already checked also emits clicked, so the engineer can make a
            // derived state his own choice without changing it.
            unesena_faza_ = std::string(w_.gas->isChecked() ? ped::FAZA_GAS : ped::FAZA_TECNOST);
            osvjezi();
        });
    for (QRadioButton* b : {w_.grupa1, w_.grupa2})
        connect(b, &QRadioButton::clicked, this, [this] {
            unesena_grupa_ = w_.grupa1->isChecked() ? 1 : 2;
            osvjezi();
        });
}

ped::PodaciFluida IzvodUFormi::podaci() const {
    const ped::Broj tp = ped::procitaj_polje(tekst(w_.tacka_paljenja), true);
    return {tekst(w_.fluid), tekst(w_.h_oznake),
            tp.je_broj() ? std::optional(tp.vrijednost) : std::nullopt};
}

IzvodUFormi::Tekstovi IzvodUFormi::tekstovi() const {
    // Texts, not parsed values: an unfinished flash point such as "-" survives tekstovi followed
    // by postavi, though podaci leaves it out.
    return {w_.fluid->text().trimmed(), w_.h_oznake->text().trimmed(),
            w_.tacka_paljenja->text().trimmed()};
}

void IzvodUFormi::postavi(const Tekstovi& t, std::optional<std::string> faza,
                          std::optional<int> grupa) {
    // The choices go in before the texts, since each setText that changes a field runs osvjezi at
    // once, and that would otherwise decide with the previous item's choices.
    unesena_faza_ = std::move(faza);
    unesena_grupa_ = grupa;
    w_.fluid->setText(t.fluid);
    w_.h_oznake->setText(t.h_oznake);
    w_.tacka_paljenja->setText(t.tacka_paljenja);
    // Still needed after the setters: when all three texts equal the old ones no textChanged is
    // emitted, yet the choices may differ.
    osvjezi();
}

void IzvodUFormi::osvjezi() {
    // An item without a known unit key falls back to the first unit of the table.
    const auto jedinica =
        ped::jedinica_temperature(w_.jedinica_ts->currentData().toString().toStdString())
            .value_or(ped::JEDINICE_TEMPERATURE[0].jedinica);
    // TS as typed: none typed derives nothing that needs it, and says so.
    const ped::Broj ts = ped::preracunaj(ped::procitaj_polje(tekst(w_.ts), true), jedinica);
    const std::optional<double> ts_c = ts.je_broj() ? std::optional(ts.vrijednost) : std::nullopt;
    // Several fluids: each one's lines; which decides needs the item's
    // numbers, so the reader says it with the result, and the buttons keep
    // the engineer's choice.
    if (const auto imena = ped::imena_fluida(podaci().fluid); imena.size() > 1) {
        QStringList redovi;
        for (const auto& ime : imena) {
            // Each name gets a fresh copy of the fields, so all the fluids share the same hazard
            // statements and flash point.
            ped::PodaciFluida p = podaci();
            p.fluid = ime;
            for (const auto& r : ped::redovi_za_formu(ped::izvedi_fluid(p, ts_c)))
                redovi << q(ime + ": " + r);
        }
        redovi << q(
            std::string("Više fluida: odlučuje onaj koji zahtijeva najvišu kategoriju "
                        "(član 13(2)), u obrazloženju rezultata."));
        w_.izvod->setText(redovi.join(u'\n'));
        w_.izvod->setVisible(true);
        return;
    }
    const ped::IzvodFluida iz = ped::izvedi_fluid(podaci(), ts_c);
    // The decision's reasons are expected to begin with the derivation's own, so the loop below
    // starts past them: with 3 derived and 4 decided, only the one at index 3 is added.
    const ped::OdlukaFluida o = ped::odluci_fluid(iz, unesena_faza_, unesena_grupa_);
    QStringList redovi;
    for (const auto& r : ped::redovi_za_formu(iz)) redovi << q(r);
    // Where the choice differs from the derivation, which one stands and why.
    for (std::size_t i = iz.obrazlozenje.size(); i < o.obrazlozenje.size(); ++i)
        redovi << q(o.obrazlozenje[i]);
    w_.izvod->setText(redovi.join(u'\n'));
    w_.izvod->setVisible(!redovi.isEmpty());
    // An undecided state or group leaves its buttons as they were. setChecked does not emit
    // clicked, so nothing here is recorded as a choice.
    if (o.faza) (*o.faza == ped::FAZA_GAS ? w_.gas : w_.tecnost)->setChecked(true);
    if (o.grupa) (*o.grupa == 1 ? w_.grupa1 : w_.grupa2)->setChecked(true);
}
