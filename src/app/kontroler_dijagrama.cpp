/*
 * Draws a classification table on the canvas, either bare, as the form's current choices give it,
 * or with the working point of the last calculation. The point is drawn in one place,
 * nacrtaj_sa_tackom, which also decides whether it is current or outdated; the status text is
 * mostly a separate step after drawing, read back from what the canvas then shows. In the other
 * direction a mouse position is rounded to what the fields accept, shown in the status bar on
 * hover and, on a click, written into the form and calculated. Before a click writes anything, the
 * fields and the result are pushed on prije_klika_, and undoing pops them, last click first.
 */
#include "app/kontroler_dijagrama.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/dijalozi.hpp"
#include "app/dokumenti.hpp"
#include "app/fajlovi.hpp"
#include "app/forma_glavnog_prozora.hpp"
#include "app/kontroler_forme.hpp"
#include "app/kursor_cekanja.hpp"
#include "app/pokretanje.hpp"
#include "app/radnja.hpp"
#include "ped_charts/platno.hpp"
#include "ped_report/izvjestaj.hpp"
#include "qtekst/qtekst.hpp"

using ped::q;

namespace {

// A diagram reading as a field takes it: three significant digits, never more
// decimals than the field's validator lets through; DN a whole number.
double zaokruzi_za_polje(double x, bool cijeli) {
    // Written as a negation so that NaN, for which the comparison is false, also gives 0, as zero
    // and negative readings do. The logarithm below needs a value above 0.
    if (!(x > 0)) return 0.0;
    const int decimale =
        std::min(2 - static_cast<int>(std::floor(std::log10(x))), ped::DECIMALE_POLJA);
    // Powers of ten as whole numbers, so that 5437 becomes exactly 5440.
    const double faktor = std::pow(10.0, std::abs(decimale));
    // A negative decimale rounds before the decimal point. For 5437 the logarithm's floor is 3, so
    // decimale is -1 and faktor 10: 543.7 rounds to 544 and gives 5440. For 123.4 decimale is 0
    // and the result 123.
    const double r =
        decimale >= 0 ? std::round(x * faktor) / faktor : std::round(x / faktor) * faktor;
    // DN is rounded a second time to a whole number and never drops below 1, since the field wants
    // one above zero: 54.37 becomes 54, while 0.4 would round to 0 and becomes 1.
    return cijeli ? std::max(1.0, std::round(r)) : r;
}

}  // namespace

// The order matters. The canvas comes first because napravi_akcije and slot() use platno_, and the
// chooser is filled before its signal is connected, so that adding the first table does not run
// na_rucni_izbor_tabele.
KontrolerDijagrama::KontrolerDijagrama(const FormaGlavnogProzora& ui, KontrolerForme& forma,
                                       KontrolerRezultata& rezultat, VezeDijagrama veze)
    : ui_(ui), forma_(forma), rezultat_(rezultat), veze_(std::move(veze)) {
    pripremi_platno();
    for (int t = 1; t <= ped::BROJ_TABELA; ++t) ui_.cboTabela->addItem(q(ped::naziv_tabele(t)), t);
    napravi_akcije();
}

// Turns a member function without arguments into a callable for connect. The window is asked of
// the canvas at this moment, so pripremi_platno must have run.
std::function<void()> KontrolerDijagrama::slot(void (KontrolerDijagrama::*radnja)()) {
    return kao_slot(platno_->window(), [this, radnja] { (this->*radnja)(); });
}

void KontrolerDijagrama::pripremi_platno() {
    QWidget* kontejner = ui_.kontejnerDijagrama;
    // The container is the parent, so Qt deletes the canvas with it and this class never does.
    platno_ = new ped::charts::PlatnoDijagrama(kontejner);
    QLayout* raspored = kontejner->layout();
    // A layout already set on the container is reused, because Qt refuses to install a second one
    // on the same widget.
    if (!raspored) {
        raspored = new QVBoxLayout(kontejner);
        raspored->setContentsMargins(0, 0, 0, 0);
    }
    raspored->addWidget(platno_);
}

void KontrolerDijagrama::napravi_akcije() {
    connect(ui_.cboTabela, &QComboBox::currentIndexChanged, this,
            slot(&KontrolerDijagrama::na_rucni_izbor_tabele));
    // A narrow pane cuts the table's long name: the whole name as tooltip,
    // and the list never wider than the pane.
    ui_.cboTabela->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui_.cboTabela->setMinimumContentsLength(16);
    connect(ui_.cboTabela, &QComboBox::currentTextChanged, ui_.cboTabela,
            [this](const QString& tekst) { ui_.cboTabela->setToolTip(tekst); });
    connect(ui_.btnVratiTabelu, &QPushButton::clicked, this,
            slot(&KontrolerDijagrama::vrati_izracunatu_tabelu));
    // Signals with arguments cannot go through slot(), so they call izvrsi themselves, with the
    // coordinates copied into the inner lambda.
    connect(platno_, &ped::charts::PlatnoDijagrama::tacka_pod_misem, this,
            [this](double dim, double ps) {
                izvrsi(platno_->window(), [=, this] { ocitaj_tacku(dim, ps); });
            });
    // When the mouse leaves the plotted area, the reading in the status bar gives way to the
    // description of the table on show.
    connect(platno_, &ped::charts::PlatnoDijagrama::van_podrucja, this,
            slot(&KontrolerDijagrama::status_prikaza));
    connect(platno_, &ped::charts::PlatnoDijagrama::kliknuto, this,
            [this](double dim, double ps, Qt::KeyboardModifiers tipke) {
                // Only Ctrl is tested, so other keys held with it change nothing; the result
                // becomes `potvrdjeno`, which skips the question in postavi_tacku.
                izvrsi(platno_->window(),
                       [=, this] { postavi_tacku(dim, ps, tipke.testFlag(Qt::ControlModifier)); });
            });
    // Copying the diagram: Ctrl+C once the canvas is clicked, and its context menu.
    platno_->setFocusPolicy(Qt::ClickFocus);
    auto* kopiraj = new QAction(QStringLiteral("Kopiraj dijagram"), platno_);
    kopiraj->setShortcut(QKeySequence::Copy);
    // The shortcut works only while the canvas or a child of it has the focus, so Ctrl+C in a text
    // field still copies that field's text. The click focus policy above is what lets the canvas
    // get the focus.
    kopiraj->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    platno_->addAction(kopiraj);
    // Qt builds this menu from the actions added to the canvas, in the order they were added. An
    // action without addAction would be missing from it.
    platno_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(kopiraj, &QAction::triggered, this, slot(&KontrolerDijagrama::kopiraj));
    // A click on the diagram is taken back from its menu, or with the
    // window's Ctrl+Z while the canvas has the focus.
    ponisti_klik_ = new QAction(QStringLiteral("Poništi klik na dijagram"), platno_);
    ponisti_klik_->setObjectName(QStringLiteral("actPonistiKlik"));
    // Enabled exactly while prije_klika_ holds something: postavi_tacku turns it on after a push,
    // ponisti_klik sets it again after a pop.
    ponisti_klik_->setEnabled(false);
    platno_->addAction(ponisti_klik_);
    connect(ponisti_klik_, &QAction::triggered, this, slot(&KontrolerDijagrama::ponisti_klik));
    // Zone names for prints without colour, in what the canvas shows and saves.
    auto* oznake = new QAction(QStringLiteral("Oznake zona (za crno-bijelu štampu)"), platno_);
    oznake->setCheckable(true);
    platno_->addAction(oznake);
    connect(oznake, &QAction::toggled, this, [this](bool da) {
        izvrsi(platno_->window(), [=, this] { platno_->postavi_oznake_zona(da); });
    });
}

// A result with a table is drawn with its point. One without a table gets a text instead, and
// van_opsega_ped chooses between the two reasons. With no result the canvas stays as it is, and
// the status bar is left to the caller.
void KontrolerDijagrama::prikazi_proracun() {
    const auto& r = rezultat_.rezultat();
    if (!r) return;
    if (r->broj_tabele) {
        postavi_combo_tabele(*r->broj_tabele);
        nacrtaj_sa_tackom(*r->broj_tabele);
    } else if (r->van_opsega_ped) {
        platno_->prikazi_prazno(
            QStringLiteral("Sigurnosni pribor — PS ≤ 0,5 bar, izvan područja primjene\n"
                           "Direktive (član 1(1)), bez dijagrama."));
    } else {
        platno_->prikazi_prazno(
            QStringLiteral("Sigurnosni pribor — kategorija se određuje direktno\nprema članu "
                           "4(1)(d), bez dijagrama."));
    }
}

void KontrolerDijagrama::osvjezi_tacku() {
    // The point on show is the last calculation's.
    const auto& crtez = platno_->trenutna();
    const auto& r = rezultat_.rezultat();
    // A redraw is needed only when the canvas holds a point and shows the calculated table. A
    // preview without a point, or of another table, does not depend on the result's age and stays.
    // A result without a table compares unequal to any number.
    if (r && crtez && crtez->ps && crtez->broj_tabele == r->broj_tabele)
        nacrtaj_sa_tackom(crtez->broj_tabele);
}

namespace {

// The point of a table as its fields take it: x is V or DN, y is PS.
struct TackaDijagrama {
    bool dn;
    double dim, ps;
};

// Hovering and clicking both round here, so the status bar shows the same V or DN that a click
// would write. On a DN table 54.37 and 123.4 become DN 54 and PS 123.
TackaDijagrama tacka_dijagrama(int broj, double dim, double ps) {
    const bool dn = ped::je_dn_tabela(broj);
    return {dn, zaokruzi_za_polje(dim, dn), zaokruzi_za_polje(ps, false)};
}

}  // namespace

// The status bar names what the canvas shows, so that it never names a
// table the canvas has left.
void KontrolerDijagrama::status_prikaza() {
    // Read from the canvas and not from the form or the result, so it must be called after the
    // drawing. A drawing with ps set has a working point; one without it is a preview.
    const auto& crtez = platno_->trenutna();
    if (!crtez) {
        veze_.status(QStringLiteral("Sigurnosni pribor — dijagram se ne primjenjuje."));
        return;
    }
    const QString tabela = q(ped::kratki_naziv_tabele(crtez->broj_tabele));
    veze_.status(crtez->ps
                     ? QStringLiteral("Prikazana %1 s radnom tačkom proračuna.").arg(tabela)
                     : QStringLiteral("Prikazana %1 (pregled — bez radne tačke).").arg(tabela));
}

// An empty table number means that the choices lead to no diagram, so a text takes its place. The
// chooser then keeps its last entry.
void KontrolerDijagrama::prikazi_tekucu_tabelu() {
    const std::optional<int> tabela = forma_.tekuca_tabela();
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

void KontrolerDijagrama::postavi_combo_tabele(int broj) {
    // Without the blocker, setting the index would run na_rucni_izbor_tabele, which draws again
    // and rewrites the status, as if the user had chosen the table.
    const QSignalBlocker blokada(ui_.cboTabela);
    const int i = ui_.cboTabela->findData(broj);
    // findData gives -1 for a number not in the list; the chooser then keeps its entry instead of
    // becoming empty.
    if (i >= 0) ui_.cboTabela->setCurrentIndex(i);
}

void KontrolerDijagrama::na_rucni_izbor_tabele() {
    const QVariant v = ui_.cboTabela->currentData();
    // The data is invalid when no entry is selected; toInt would turn that into table 0.
    if (!v.isValid()) return;
    const int broj = v.toInt();
    // The calculated table gets its working point back when the user returns to it; any other is
    // drawn as a preview. An empty table number in the result never equals `broj`.
    if (rezultat_.rezultat() && rezultat_.rezultat()->broj_tabele == broj) {
        nacrtaj_sa_tackom(broj);
    } else {
        KursorCekanja k;
        platno_->prikazi(broj);
    }
    status_prikaza();
}

// Returns to the calculated table, or, when there is no result or it has no table, to the one the
// form's choices give.
void KontrolerDijagrama::vrati_izracunatu_tabelu() {
    if (rezultat_.rezultat() && rezultat_.rezultat()->broj_tabele) {
        postavi_combo_tabele(*rezultat_.rezultat()->broj_tabele);
        nacrtaj_sa_tackom(*rezultat_.rezultat()->broj_tabele);
    } else {
        prikazi_tekucu_tabelu();
    }
    status_prikaza();
}

void KontrolerDijagrama::nacrtaj_sa_tackom(int broj) {
    const auto& u = rezultat_.ulaz();
    const auto& r = rezultat_.rezultat();
    // The point needs both: the input gives PS and the dimension, the result gives the category.
    // If either is missing, the old drawing stays.
    if (!u || !r) return;
    KursorCekanja k;
    // Once the form has moved on, the point is the last calculation's: grey,
    // without its category, and the title says so.
    if (rezultat_.zastarjelo())
        platno_->prikazi(broj, u->ps, ped::dimenzija(*u, broj), std::nullopt,
                         dokumenti::DODATAK_ZADNJI_PRORACUN);
    else
        platno_->prikazi(broj, u->ps, ped::dimenzija(*u, broj), r->kategorija, {},
                         ped::charts::izuzetak_rezultata(*r));
}

// Asks what was drawn, not whether the result is outdated now, because copying and saving must
// describe the image they hand over.
bool KontrolerDijagrama::tacka_zadnjeg_proracuna() const {
    const auto& crtez = platno_->trenutna();
    return crtez && crtez->ps && crtez->naslov_dodatak == dokumenti::DODATAK_ZADNJI_PRORACUN;
}

void KontrolerDijagrama::ocitaj_tacku(double dim, double ps) {
    const auto& crtez = platno_->trenutna();
    if (!crtez) return;
    const TackaDijagrama t = tacka_dijagrama(crtez->broj_tabele, dim, ps);
    const QString d = t.dn ? QStringLiteral("DN") : QStringLiteral("V");
    const QString jedinica_dim = t.dn ? QString() : QStringLiteral(" l");
    const QString jedinica_proizvoda = t.dn ? QString() : QStringLiteral(" bar·l");
    // The product and the zone use the rounded values, so the line agrees with itself: DN 54 at PS
    // 123 gives 6642. %1 stands twice for the same letter or DN. Passing all the texts in one
    // arg() call keeps a percent sign inside one of them from being taken for a placeholder.
    veze_.status(QStringLiteral("%1 = %2%3 · PS = %4 bar · PS·%1 = %5%6 · %7")
                     .arg(d, q(ped::fmt(t.dim)), jedinica_dim, q(ped::fmt(t.ps)),
                          q(ped::fmt(t.ps * t.dim)), jedinica_proizvoda,
                          ped::charts::zona_na_tacki(crtez->broj_tabele, t.ps, t.dim)));
}

// Compares texts, not numbers, so "1.5" over a point of "1,5" counts as a change. Only fields that
// hold something and would change are listed; with "10" in PS and "10" from the point, PS is not
// mentioned.
bool KontrolerDijagrama::potvrdi_tacku(const QString& ps, const QString& dim, bool dn) {
    QLineEdit* polje_ps = forma_.polje(ped::Polje::PS);
    QLineEdit* polje_dim = forma_.polje(dn ? ped::Polje::DN : ped::Polje::V);
    const QString jedinica = q(ped::oznaka_jedinice(forma_.jedinica_ps()));
    QStringList promjene;
    if (!polje_ps->text().trimmed().isEmpty() && polje_ps->text() != ps)
        promjene << QStringLiteral("PS: %1 → %2 %3").arg(polje_ps->text(), ps, jedinica);
    if (!polje_dim->text().trimmed().isEmpty() && polje_dim->text() != dim)
        promjene << (dn ? QStringLiteral("DN: %1 → %2").arg(polje_dim->text(), dim)
                        : QStringLiteral("V: %1 → %2 l").arg(polje_dim->text(), dim));
    // Empty fields take the point as the user's own choice.
    if (promjene.isEmpty()) return true;
    // Only Yes lets the point through; any other answer keeps the typed values.
    return dijalozi().pitanje(
               platno_->window(), QStringLiteral("Tačka sa dijagrama"),
               QStringLiteral("Tačka sa dijagrama mijenja unesene vrijednosti:\n\n") +
                   promjene.join(QLatin1Char('\n')) +
                   QStringLiteral("\n\nUpisati je u formu? (Ctrl+klik upisuje "
                                  "bez pitanja, Ctrl+Z na dijagramu vraća.)"),
               QMessageBox::Yes | QMessageBox::Cancel,
               {{QMessageBox::Yes, QStringLiteral("&Upiši u formu")},
                {QMessageBox::Cancel, QStringLiteral("&Otkaži")}},
               QMessageBox::Cancel) == QMessageBox::Yes;
}

void KontrolerDijagrama::postavi_tacku(double dim, double ps, bool potvrdjeno) {
    const auto& crtez = platno_->trenutna();
    // On the preview of another table the form's choices still decide.
    if (!crtez || crtez->broj_tabele != forma_.tekuca_tabela()) return;
    const TackaDijagrama t = tacka_dijagrama(crtez->broj_tabele, dim, ps);
    // PS in the unit the field is typed in; the diagram's is bar.
    const double ps_polja = forma_.jedinica_ps() == ped::JedinicaPritiska::BAR
                                ? t.ps
                                : zaokruzi_za_polje(ped::iz_bara(ps, forma_.jedinica_ps()), false);
    // Asked before anything is stored, so a refused click leaves no entry to undo.
    if (!potvrdjeno && !potvrdi_tacku(q(ped::fmt(ps_polja)), q(ped::fmt(t.dim)), t.dn)) {
        veze_.status(
            QStringLiteral("Tačka sa dijagrama nije upisana; unesene vrijednosti su ostale."));
        return;
    }
    // The state must be taken before setText, whose change handlers forget a loaded value and
    // report the result outdated. V and DN are both kept although only one is written, so that
    // undoing need not know the table.
    prije_klika_.push_back({forma_.stanje_polja(ped::Polje::PS), forma_.stanje_polja(ped::Polje::V),
                            forma_.stanje_polja(ped::Polje::DN), rezultat_.stanje()});
    ponisti_klik_->setEnabled(true);
    forma_.polje(ped::Polje::PS)->setText(q(ped::fmt(ps_polja)));
    forma_.polje(t.dn ? ped::Polje::DN : ped::Polje::V)->setText(q(ped::fmt(t.dim)));
    // Calculated last, once both fields hold the point; earlier it would combine a new PS with the
    // old dimension.
    veze_.izracunaj();
}

void KontrolerDijagrama::ponisti_klik() {
    if (prije_klika_.empty()) return;
    StanjePrijeKlika s = std::move(prije_klika_.back());
    prije_klika_.pop_back();
    // Several clicks are taken back one at a time; the action stays enabled until the last is
    // gone.
    ponisti_klik_->setEnabled(!prije_klika_.empty());
    // A value loaded from an item comes back a value.
    forma_.vrati_polje(ped::Polje::PS, s.ps);
    forma_.vrati_polje(ped::Polje::V, s.v);
    forma_.vrati_polje(ped::Polje::DN, s.dn);
    // The result on show before the click, outdated or not, as it was.
    rezultat_.vrati(std::move(s.rezultat));
    if (!rezultat_.rezultat())
        prikazi_tekucu_tabelu();
    else if (const std::optional<int> broj = rezultat_.rezultat()->broj_tabele) {
        postavi_combo_tabele(*broj);
        nacrtaj_sa_tackom(*broj);
    }
    veze_.status(QStringLiteral("Poništen klik na dijagram; vraćene su unesene vrijednosti."));
}

void KontrolerDijagrama::kopiraj() {
    // The image is taken from the canvas as drawn. The message then says whether its point belongs
    // to a calculation the form has since left.
    QApplication::clipboard()->setImage(platno_->slika());
    veze_.status(
        tacka_zadnjeg_proracuna()
            ? QStringLiteral("Dijagram kopiran u međuspremnik (radna tačka zadnjeg proračuna, "
                             "forma je od tada izmijenjena).")
            : QStringLiteral("Dijagram kopiran u međuspremnik."));
}

void KontrolerDijagrama::sacuvaj() {
    const QString putanja = izaberi_za_cuvanje(
        platno_->window(), VrstaFajla::dijagram, QStringLiteral("Sačuvaj dijagram"),
        QStringLiteral("PED_dijagram_%1.png").arg(ped::izvjestaj::vremenska_oznaka()),
        FILTER_DIJAGRAMA);
    // An empty path means that the user chose no file. The order of the test keeps `cilj` from
    // being asked about an empty path.
    if (putanja.isEmpty() || !veze_.cilj(putanja, QStringLiteral("Dijagram nije sačuvan"))) return;
    try {
        // The kind the name asks for, at the figure's own size.
        platno_->sacuvaj(putanja);
    } catch (const std::exception& e) {
        dijalozi().greska(platno_->window(), QStringLiteral("Greška"),
                          QStringLiteral("Nije moguće sačuvati dijagram:\n\n") +
                              vidljivo(QString::fromUtf8(e.what())));
        // Leaves here so that the message about a saved diagram appears only when sacuvaj on the
        // canvas has returned without an exception.
        return;
    }
    veze_.status(
        (tacka_zadnjeg_proracuna()
             ? QStringLiteral("Dijagram sačuvan (radna tačka zadnjeg proračuna, forma je od "
                              "tada izmijenjena): ")
             : QStringLiteral("Dijagram sačuvan: ")) +
        putanja);
}
