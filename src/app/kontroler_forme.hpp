// The input form: its fields read into an item and a record, checked by the
// one reader with the failing fields marked; what is enabled and shown for
// the current choices, the units, the special cases, the helpers of V and DN.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "ped_logic/jedinice.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"

class QCheckBox;
class QLineEdit;
class QWidget;
class IzvodUFormi;
struct FormaGlavnogProzora;

// What the form tells the rest of the window.
struct VezeForme {
    std::function<void()> promijenjen_izbor;     // a choice changed (kind, state, …)
    std::function<void()> izmijenjen_unos;       // a value or box changed
    std::function<void()> izracunaj;             // Enter in a field of the form
    std::function<void(const QString&)> status;  // a message for the status bar
};

class KontrolerForme : public QObject {
public:
    // Fills the choices and sets up the fields of `ui`; the helper dialogs'
    // forms lie in `folder_formi`.
    KontrolerForme(const FormaGlavnogProzora& ui, QString folder_formi, VezeForme veze);

    // The form as a record (PS and TS in bar and °C; disabled fields empty).
    ped::UlazniPodaci procitaj_ulaz() const;
    // The table the current choices lead to; none for a safety accessory.
    std::optional<int> tekuca_tabela() const;
    // The unit PS is typed in.
    ped::JedinicaPritiska jedinica_ps() const;
    // The form's line edit of a numeric field.
    QLineEdit* polje(ped::Polje p) const;
    // A numeric field as it stands: its text, and whether that is still a
    // value loaded from an item. Put back, it is that again.
    struct StanjePolja {
        QString tekst;
        bool vrijednost = false;
    };
    StanjePolja stanje_polja(ped::Polje p) const;
    void vrati_polje(ped::Polje p, const StanjePolja& s);

    // The form as an item (numbers and units as typed), and an item into the
    // form, its choices set without their handlers. A number the item gave as
    // a value (a workbook's numeric cell) is shown as its own text and stays a
    // value, at full precision, until the user edits its field.
    ped::Stavka stavka_iz_forme() const;
    void ucitaj_stavku(const ped::Stavka& s);
    // The form read as an item by the one reader (ped::provjeri_stavku), its
    // failing fields marked.
    ped::ProvjerenaStavka provjeri();
    // Focus on the first marked field, in the order of the fields.
    void fokus_na_gresku();
    // Every field and choice back to its start.
    void resetuj();

    // Enter anywhere in the form calculates: a key the field leaves unused
    // reaches the form's pane.
    bool eventFilter(QObject* o, QEvent* e) override;

    // The captions of the numbers as wide as their longest texts, and the
    // form's pane as wide as the form then needs: nothing cut at any size.
    void sirine_natpisa();

private:
    ped::JedinicaTemperature jedinica_ts() const;
    // PS as typed, converted into bar; 0 when it holds no number.
    double ps_u_baru() const;
    // The helper dialog of V (volume from geometry) and of DN (from NPS).
    void pomoc_zapremine();
    void pomoc_nps();
    void popuni_kontrole();
    // The fields' and boxes' tooltips: what each value is, and which note of
    // the directive a box comes from.
    void postavi_savjete();
    // The handlers of the choices; of the numbers, their units and helpers;
    // of the special cases, the name and the label.
    void povezi_signale();
    void povezi_izbore();
    void povezi_brojeve();
    void povezi_okvire_i_tekstove();
    void osvjezi_sve();
    void osvjezi_vidljivost();
    // The TS caption: its unit, and table 7's warning.
    void osvjezi_natpis_ts(std::optional<int> tabela);
    // The item's choices, units and boxes into the form, without their
    // handlers, as in a reset.
    void postavi_izbore(const ped::Stavka& s);
    void osvjezi_posebni_slucaj();
    void osvjezi_proizvod();
    // The values of PS and TS converted into bar and °C, beside their fields.
    void osvjezi_jedinice();
    void na_promjenu_izbora();
    void na_izmjenu_broja();
    void oznaci_polje(QLineEdit* polje, bool greska);
    // A field's value forgotten once its text is no longer the one loaded.
    void na_izmjenu_vrijednosti(ped::Polje p, const QString& tekst);
    std::array<QLineEdit*, 4> polja_brojevi() const;
    std::array<QCheckBox*, 4> posebni_slucajevi() const;
    static double vrijednost_polja(const QLineEdit* polje, double zamjena = 0.0);
    static std::optional<int> tabela_od(const ped::UlazniPodaci& u);
    QWidget* roditelj() const;
    std::function<void()> slot(void (KontrolerForme::*radnja)());

    const FormaGlavnogProzora& ui_;
    QString folder_formi_;
    VezeForme veze_;
    IzvodUFormi* izvod_fluida_ = nullptr;  // the Fluid group's derivation
    // By Polje: the text of a value loaded from an item, while its field
    // still shows it unedited.
    std::array<std::optional<QString>, 4> vrijednosti_;
};
