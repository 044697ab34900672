// The helper dialog of the fields V and DN: the volume of a vessel from its
// geometry, and the DN of a pipe from its NPS. Form ui/zapremina.ui.
#pragma once

#include <QDialog>
#include <QString>
#include <optional>

#include "app/qtui.hpp"
#include "ped_logic/zapremina.hpp"

QString ZAPREMINA_FAJL();

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class DijalogZapremine : public QDialog {
public:
    enum class Kartica { ZAPREMINA, NPS };

    // Builds the dialog from `forma` (ui/zapremina.ui by default), showing the
    // page `kartica`; throws GreskaForme when the form cannot be loaded.
    explicit DijalogZapremine(QWidget* roditelj = nullptr, Kartica kartica = Kartica::ZAPREMINA,
                              const QString& forma = QString());

    // After "Primijeni" the dialog is accepted and exactly one of these holds
    // the value applied: the volume in litres or the nominal size.
    std::optional<double> v() const { return v_; }
    std::optional<int> dn() const { return dn_; }
    // The applied value as the field V or DN takes it: "1895,4276", "150".
    QString tekst_za_polje() const;

    // What the volume page shows now.
    const ped::ProracunZapremine& proracun() const { return proracun_; }
    const WidgetiForme& forma() const { return w_; }

private:
    void popuni();
    void povezi();
    void osvjezi_zapreminu();
    void osvjezi_dn();
    void primijeni_v();
    void primijeni_dn();

    WidgetiForme w_;
    // The form's widgets, looked up once when it is loaded.
    QTabWidget* tab_;
    QRadioButton *rb_plast_, *rb_sfera_;
    QLineEdit *d_, *l_, *h1_, *h2_;
    QComboBox *dance1_, *dance2_, *nps_;
    QLabel *formula_, *rezultat_, *poruka_, *dn_rezultat_;
    QLabel *dance1_info_, *dance2_info_;  // each head's volume and depth
    QPushButton *primijeni_v_, *primijeni_dn_, *zatvori_;

    ped::ProracunZapremine proracun_;
    std::optional<double> v_;
    std::optional<int> dn_;
};
