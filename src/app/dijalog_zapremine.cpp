/*
 * Computes a vessel's volume from its dimensions and finds a pipe's DN from its NPS, one page for
 * each. The constructor loads the form, fills the lists, connects the signals and then computes
 * both pages once; after that, a change on a page recomputes that page. The latest volume result
 * stays in proracun_, from which the apply button takes its value. Applying stores the value in v_
 * or dn_, clears the other and accepts the dialog, while closing stores nothing.
 */
#include "app/dijalog_zapremine.hpp"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <initializer_list>
#include <string>
#include <tuple>

#include "app/izgled.hpp"
#include "app/tocak.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/unos.hpp"
#include "putanje/putanje.hpp"
#include "qtekst/qtekst.hpp"

using ped::q;

QString ZAPREMINA_FAJL() { return putanje::UI() + QStringLiteral("/zapremina.ui"); }

DijalogZapremine::DijalogZapremine(QWidget* roditelj, Kartica kartica, const QString& forma)
    : QDialog(roditelj) {
    // Has to come before the lookups below, which find the widgets by object name; renaming one in
    // the form means renaming it here.
    ucitaj_ui(forma.isEmpty() ? ZAPREMINA_FAJL() : forma, this, w_);
    tab_ = w_.w<QTabWidget>(QStringLiteral("tabPomoc"));
    rb_plast_ = w_.w<QRadioButton>(QStringLiteral("rbPlast"));
    rb_sfera_ = w_.w<QRadioButton>(QStringLiteral("rbSfera"));
    d_ = w_.w<QLineEdit>(QStringLiteral("spinD"));
    l_ = w_.w<QLineEdit>(QStringLiteral("spinL"));
    h1_ = w_.w<QLineEdit>(QStringLiteral("spinH1"));
    h2_ = w_.w<QLineEdit>(QStringLiteral("spinH2"));
    dance1_ = w_.w<QComboBox>(QStringLiteral("cboDance1"));
    dance2_ = w_.w<QComboBox>(QStringLiteral("cboDance2"));
    nps_ = w_.w<QComboBox>(QStringLiteral("cboNps"));
    formula_ = w_.w<QLabel>(QStringLiteral("lblFormula"));
    rezultat_ = w_.w<QLabel>(QStringLiteral("lblRezultat"));
    poruka_ = w_.w<QLabel>(QStringLiteral("lblPoruka"));
    dn_rezultat_ = w_.w<QLabel>(QStringLiteral("lblDnRezultat"));
    dance1_info_ = w_.w<QLabel>(QStringLiteral("lblDance1Info"));
    dance2_info_ = w_.w<QLabel>(QStringLiteral("lblDance2Info"));
    primijeni_v_ = w_.w<QPushButton>(QStringLiteral("btnPrimijeniV"));
    primijeni_dn_ = w_.w<QPushButton>(QStringLiteral("btnPrimijeniDN"));
    zatvori_ = w_.w<QPushButton>(QStringLiteral("btnZatvori"));

    // Filled before the signals are connected, so that adding items and choosing the defaults does
    // not start a computation for every change. The first display comes from the two calls at the
    // end.
    popuni();
    povezi();
    tocak_samo_uz_fokus(this);
    // Relies on the order of pages in the form: index 0 is the volume, index 1 the NPS.
    tab_->setCurrentIndex(kartica == Kartica::NPS ? 1 : 0);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The dialog never smaller than its fields need: a torispherical head's
    // formula takes more lines than an elliptical one's.
    if (layout()) layout()->setSizeConstraint(QLayout::SetMinimumSize);
    osvjezi_zapreminu();
    osvjezi_dn();
}

// Empty until a value has been applied. The volume is looked at first, which is why primijeni_dn
// must clear it.
QString DijalogZapremine::tekst_za_polje() const {
    if (v_) return q(ped::fmt(*v_));
    if (dn_) return QString::number(*dn_);
    return {};
}

void DijalogZapremine::popuni() {
    for (QComboBox* c : {dance1_, dance2_}) {
        for (const ped::OpisDanca& o : ped::VRSTE_DANACA) c->addItem(q(o.naziv), q(o.kljuc));
        // Items carry the head's key as their data, so the default is found by key and does not
        // depend on the order of VRSTE_DANACA.
        c->setCurrentIndex(c->findData(q(ped::opis_danca(ped::VrstaDanca::ELIPTICNO).kljuc)));
    }
    for (QLineEdit* p : {d_, l_, h1_, h2_}) p->setValidator(validator_polja(false, p));
    // The DN travels as the item's data; osvjezi_dn and primijeni_dn read it from there and never
    // parse the shown text.
    for (const ped::NpsDn& red : ped::NPS_DN)
        nps_->addItem(QStringLiteral("NPS ") + q(red.naziv), red.dn);
}

void DijalogZapremine::povezi() {
    for (QLineEdit* p : {d_, l_, h1_, h2_})
        connect(p, &QLineEdit::textChanged, this, [this] { osvjezi_zapreminu(); });
    for (QComboBox* c : {dance1_, dance2_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { osvjezi_zapreminu(); });
    // toggled fires both when the sphere is chosen and when it is left, so rb_plast_ needs no
    // connection of its own.
    connect(rb_sfera_, &QRadioButton::toggled, this, [this] { osvjezi_zapreminu(); });
    connect(nps_, &QComboBox::currentIndexChanged, this, [this] { osvjezi_dn(); });
    connect(primijeni_v_, &QPushButton::clicked, this, [this] { primijeni_v(); });
    connect(primijeni_dn_, &QPushButton::clicked, this, [this] { primijeni_dn(); });
    connect(zatvori_, &QPushButton::clicked, this, &QDialog::reject);
}

void DijalogZapremine::osvjezi_zapreminu() {
    const bool sfera = rb_sfera_->isChecked();
    // A sphere needs only the diameter. The other fields are disabled but keep their contents, so
    // switching back restores the earlier input.
    for (QWidget* p : std::initializer_list<QWidget*>{l_, h1_, h2_, dance1_, dance2_})
        p->setEnabled(!sfera);
    const std::string d = d_->text().toStdString(), l = l_->text().toStdString(),
                      h1 = h1_->text().toStdString(), h2 = h2_->text().toStdString();
    // Turns the key in the list's data back into a head type; a key that names none counts as
    // elliptical, the same choice popuni makes at the start.
    const auto vrsta = [](const QComboBox* c) {
        return ped::vrsta_danca(c->currentData().toString().toStdString())
            .value_or(ped::VrstaDanca::ELIPTICNO);
    };
    // The texts go in as typed. The result carries the volume, if there is one, together with the
    // formula and the message shown below.
    proracun_ = ped::proracunaj_zapreminu({.sfera = sfera,
                                           .d = d,
                                           .l = l,
                                           .h1 = h1,
                                           .h2 = h2,
                                           .dance1 = vrsta(dance1_),
                                           .dance2 = vrsta(dance2_)});
    // Each head beside its flange: "V₁ = 117,47 l · dubina 193,9 mm".
    const double d_mm = ped::procitaj_broj(d).ili(0.0);
    // A diameter that could not be read enters here as 0. The line is written only when both
    // volume and depth are known, so a sphere, which has no heads, clears it.
    for (auto [info, combo, indeks] :
         {std::tuple{dance1_info_, dance1_, u'₁'}, std::tuple{dance2_info_, dance2_, u'₂'}}) {
        const auto v_danca = sfera ? std::nullopt : ped::zapremina_danca(vrsta(combo), d_mm);
        const auto dubina = sfera ? std::nullopt : ped::dubina_danca(vrsta(combo), d_mm);
        info->setText(v_danca && dubina
                          ? QStringLiteral("V%1 = %2 l · dubina %3 mm")
                                .arg(QChar(indeks), q(ped::fmt(*v_danca)), q(ped::fmt(*dubina)))
                          : QString());
    }
    formula_->setText(q(proracun_.formula));
    rezultat_->setText(QStringLiteral("V = ") + q(ped::fmt(proracun_.v)) +
                       (proracun_.v ? QStringLiteral(" l") : QString()));
    poruka_->setText(q(proracun_.poruka));
    // Follows the result on every recomputation, so a volume that is no longer valid cannot be
    // applied.
    primijeni_v_->setEnabled(proracun_.v.has_value());
}

void DijalogZapremine::osvjezi_dn() {
    const QVariant dn = nps_->currentData();
    // With no item selected the data is an invalid QVariant, shown as "DN -"; the check keeps it
    // from turning into DN 0.
    dn_rezultat_->setText(dn.isValid() ? QStringLiteral("DN %1").arg(dn.toInt())
                                       : QStringLiteral("DN -"));
    primijeni_dn_->setEnabled(dn.isValid());
}

void DijalogZapremine::primijeni_v() {
    // Checked again here, so that the dialog is never accepted without a value.
    if (!proracun_.v) return;
    v_ = proracun_.v;
    dn_.reset();
    accept();
}

void DijalogZapremine::primijeni_dn() {
    const QVariant dn = nps_->currentData();
    if (!dn.isValid()) return;
    dn_ = dn.toInt();
    // A volume left from an earlier use of the same dialog would otherwise win over the new DN in
    // tekst_za_polje.
    v_.reset();
    accept();
}
