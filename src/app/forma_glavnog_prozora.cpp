/*
 * Fills the struct of widget pointers that the main window works through. The form must already be
 * loaded into the WidgetiForme passed in; iz then hands one struct through five helpers, one for
 * each area of the form, and each line looks up a widget by name into the field of that name. A
 * failed lookup throws out of iz, so no caller receives a partly filled struct.
 */
#include "app/forma_glavnog_prozora.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The frame: logo, version, the splitter and the form's pane.
void uzmi_okvir(const WidgetiForme& f, FormaGlavnogProzora& u) {
    // The string must equal the object name in the form, so renaming a widget means changing the
    // form, the field and this string together.
    f.uzmi(u.lblLogo, "lblLogo");
    f.uzmi(u.lblVerzija, "lblVerzija");
    f.uzmi(u.splitterGlavni, "splitterGlavni");
    f.uzmi(u.scrollUlaz, "scrollUlaz");
}

// The item's name and label, its kind, fluid and basis.
void uzmi_izbore(const WidgetiForme& f, FormaGlavnogProzora& u) {
    f.uzmi(u.editNazivOpreme, "editNazivOpreme");
    f.uzmi(u.editOznakaProjekta, "editOznakaProjekta");
    f.uzmi(u.cboVrstaOpreme, "cboVrstaOpreme");
    f.uzmi(u.lblOpisOpreme, "lblOpisOpreme");
    f.uzmi(u.grpFluid, "grpFluid");
    f.uzmi(u.editFluid, "editFluid");
    f.uzmi(u.editHOznake, "editHOznake");
    // A QLineEdit despite the prefix of its name, like spinPS, spinV, spinDN and spinTS: they hold
    // text that has to be parsed, not a number.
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
}

// The numbers with their units, helpers and products.
void uzmi_brojeve(const WidgetiForme& f, FormaGlavnogProzora& u) {
    f.uzmi(u.lblPS, "lblPS");
    f.uzmi(u.spinPS, "spinPS");
    f.uzmi(u.cboJedinicaPS, "cboJedinicaPS");
    f.uzmi(u.lblPSPreracunato, "lblPSPreracunato");
    f.uzmi(u.lblV, "lblV");
    f.uzmi(u.spinV, "spinV");
    // This and btnNPS are QToolButton, while the command buttons are QPushButton; the field's type
    // has to agree with the class in the form.
    f.uzmi(u.btnZapremina, "btnZapremina");
    f.uzmi(u.lblDN, "lblDN");
    f.uzmi(u.spinDN, "spinDN");
    f.uzmi(u.btnNPS, "btnNPS");
    f.uzmi(u.lblTS, "lblTS");
    f.uzmi(u.spinTS, "spinTS");
    f.uzmi(u.cboJedinicaTS, "cboJedinicaTS");
    f.uzmi(u.lblTSPreracunato, "lblTSPreracunato");
    f.uzmi(u.lblProizvod, "lblProizvod");
}

// The special cases and the command buttons.
void uzmi_komande(const WidgetiForme& f, FormaGlavnogProzora& u) {
    f.uzmi(u.lblAktivanPosebni, "lblAktivanPosebni");
    f.uzmi(u.chkNestabilniGas, "chkNestabilniGas");
    f.uzmi(u.chkPrenosniAparat, "chkPrenosniAparat");
    f.uzmi(u.chkEkspresLonac, "chkEkspresLonac");
    f.uzmi(u.chkToplaVoda, "chkToplaVoda");
    // The window's menu actions connect to QPushButton::click on several of these, so their class
    // matters beyond this lookup.
    f.uzmi(u.btnIzracunaj, "btnIzracunaj");
    f.uzmi(u.btnResetuj, "btnResetuj");
    f.uzmi(u.btnIzvjestaj, "btnIzvjestaj");
    f.uzmi(u.btnSacuvajDijagram, "btnSacuvajDijagram");
    f.uzmi(u.btnPomoc, "btnPomoc");
    f.uzmi(u.btnOProgramu, "btnOProgramu");
    f.uzmi(u.btnZatvori, "btnZatvori");
}

// The result panel, its tabs and the status bar.
void uzmi_rezultat(const WidgetiForme& f, FormaGlavnogProzora& u) {
    f.uzmi(u.frameRezultat, "frameRezultat");
    f.uzmi(u.lblZnackaKategorije, "lblZnackaKategorije");
    f.uzmi(u.lblKategorijaNaziv, "lblKategorijaNaziv");
    f.uzmi(u.lblKategorijaOpis, "lblKategorijaOpis");
    f.uzmi(u.lblTabelaInfo, "lblTabelaInfo");
    f.uzmi(u.lblModuliKratko, "lblModuliKratko");
    // The order of its tabs in the form matters: the window selects index 0 after a calculation
    // and numbers the shortcuts by index.
    f.uzmi(u.tabPrikaz, "tabPrikaz");
    f.uzmi(u.kontejnerDijagrama, "kontejnerDijagrama");
    f.uzmi(u.cboTabela, "cboTabela");
    f.uzmi(u.btnVratiTabelu, "btnVratiTabelu");
    f.uzmi(u.txtObrazlozenje, "txtObrazlozenje");
    f.uzmi(u.txtModuli, "txtModuli");
    f.uzmi(u.txtNapomene, "txtNapomene");
    f.uzmi(u.statusbar, "statusbar");
}

}  // namespace

// In the order of the form, so that the first widget missing is named.
FormaGlavnogProzora FormaGlavnogProzora::iz(const WidgetiForme& f) {
    // The braces set every pointer to null, so a field added without its lookup line stays null
    // instead of holding garbage.
    FormaGlavnogProzora u{};
    uzmi_okvir(f, u);
    uzmi_izbore(f, u);
    uzmi_brojeve(f, u);
    uzmi_komande(f, u);
    uzmi_rezultat(f, u);
    return u;
}
