// The widgets of the main window's form, ui/main.ui, looked up once.
#pragma once

#include "app/qtui.hpp"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QToolButton;
class QWidget;

// The widgets of ui/main.ui that the window uses, named as in the form. All
// are looked up and checked once, when the form is loaded: a missing name or
// a widget of another kind fails there with GreskaForme.
struct FormaGlavnogProzora {
    QLabel* lblLogo;
    QLabel* lblVerzija;
    QSplitter* splitterGlavni;
    QScrollArea* scrollUlaz;
    QLineEdit* editNazivOpreme;
    QLineEdit* editOznakaProjekta;
    QComboBox* cboVrstaOpreme;
    QLabel* lblOpisOpreme;
    QGroupBox* grpFluid;
    QLineEdit* editFluid;
    QLineEdit* editHOznake;
    QLineEdit* spinTackaPaljenja;
    QLabel* lblIzvodFluida;
    QRadioButton* rbGas;
    QRadioButton* rbTecnost;
    QLabel* lblOpisFaze;
    QRadioButton* rbGrupa1;
    QRadioButton* rbGrupa2;
    QLabel* lblOpisGrupe;
    QWidget* wgtOsnovPribora;
    QRadioButton* rbOsnovV;
    QRadioButton* rbOsnovDN;
    QRadioButton* rbOsnovOba;
    QWidget* wgtSigPribor;
    QCheckBox* chkSigPriborPrilagodi;
    QComboBox* cboSigPriborKat;
    QLabel* lblPS;
    QLineEdit* spinPS;
    QComboBox* cboJedinicaPS;
    QLabel* lblPSPreracunato;
    QLabel* lblV;
    QLineEdit* spinV;
    QToolButton* btnZapremina;
    QLabel* lblDN;
    QLineEdit* spinDN;
    QToolButton* btnNPS;
    QLabel* lblTS;
    QLineEdit* spinTS;
    QComboBox* cboJedinicaTS;
    QLabel* lblTSPreracunato;
    QLabel* lblProizvod;
    QLabel* lblAktivanPosebni;
    QCheckBox* chkNestabilniGas;
    QCheckBox* chkPrenosniAparat;
    QCheckBox* chkEkspresLonac;
    QCheckBox* chkToplaVoda;
    QPushButton* btnIzracunaj;
    QPushButton* btnResetuj;
    QPushButton* btnIzvjestaj;
    QPushButton* btnSacuvajDijagram;
    QPushButton* btnPomoc;
    QPushButton* btnOProgramu;
    QPushButton* btnZatvori;
    QFrame* frameRezultat;
    QLabel* lblZnackaKategorije;
    QLabel* lblKategorijaNaziv;
    QLabel* lblKategorijaOpis;
    QLabel* lblTabelaInfo;
    QLabel* lblModuliKratko;
    QTabWidget* tabPrikaz;
    QWidget* kontejnerDijagrama;
    QComboBox* cboTabela;
    QPushButton* btnVratiTabelu;
    QTextEdit* txtObrazlozenje;
    QTextEdit* txtModuli;
    QTextEdit* txtNapomene;
    QStatusBar* statusbar;

    // Throws GreskaForme naming the form and the first widget that is
    // missing or of another kind.
    static FormaGlavnogProzora iz(const WidgetiForme& f);
};
