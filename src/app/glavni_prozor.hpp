// The main window: the form of ui/main.ui, read into an input record,
// checked, classified, and shown as a result panel, documents and diagram.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/izgled.hpp"
#include "app/izvod_u_formi.hpp"
#include "app/kontroler_projekta.hpp"
#include "app/qtui.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/unos.hpp"
#include "verzija/verzija.hpp"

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
class QRegularExpressionValidator;
class QObject;
class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QShowEvent;
class QDockWidget;
class QMenu;
class QAction;
class QShortcut;

namespace ped::charts {
class PlatnoDijagrama;
}
namespace registar {
class PanelRegistra;
}
namespace ped::izvjestaj {
struct PodaciProjekta;
struct OkolnostiIzvjestaja;
}  // namespace ped::izvjestaj

// The kinds the diagram is saved as; the file name picks one.
inline const QString FILTER_DIJAGRAMA =
    QStringLiteral("PNG slika (*.png);;SVG crtež (*.svg);;PDF dokument (*.pdf)");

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

class GlavniProzor : public QMainWindow {
public:
    // Builds the window from the form at `forma` (ui/main.ui by default);
    // throws GreskaForme when the form cannot be loaded.
    explicit GlavniProzor(const QString& forma = QString());
    ~GlavniProzor() override;

    // Commands.
    void izracunaj();
    void resetuj();
    void o_programu();
    // The about command with its form at `forma`.
    void o_programu(const QString& forma);
    void sacuvaj_dijagram();
    void napravi_izvjestaj();
    void prikazi_pomoc();

    // Reading the form.
    ped::UlazniPodaci procitaj_ulaz() const;
    std::optional<int> tekuca_tabela() const;
    static double vrijednost_polja(const QLineEdit* polje, double zamjena = 0.0);
    // PS as typed, converted into bar; 0 when it holds no number.
    double ps_u_baru() const;
    std::array<QLineEdit*, 4> polja_brojevi() const;
    // The units PS and TS are typed in.
    ped::JedinicaPritiska jedinica_ps() const;
    ped::JedinicaTemperature jedinica_ts() const;

    const std::optional<ped::UlazniPodaci>& ulaz() const { return ulaz_; }
    const std::optional<ped::Rezultat>& rezultat() const { return rezultat_; }
    ped::charts::PlatnoDijagrama* platno() const { return platno_; }
    const WidgetiForme& forma() const { return w_; }
    const FormaGlavnogProzora& ui() const { return ui_; }

    // Live behaviour.
    void na_promjenu_ulaza();
    void osvjezi_vidljivost();
    void osvjezi_posebni_slucaj();
    void osvjezi_proizvod();
    void prikazi_tekucu_tabelu();
    void postavi_combo_tabele(int broj);
    void na_rucni_izbor_tabele();
    void vrati_izracunatu_tabelu();
    void nacrtaj_sa_tackom(int broj);

    // The diagram under the mouse: the point's values and category in the
    // status bar; a click puts them into the form and calculates, when the
    // canvas shows the form's current table.
    void ocitaj_tacku(double dim, double ps);
    void postavi_tacku(double dim, double ps);
    void kopiraj_dijagram();
    // Takes back the last click on the diagram: the values typed before it
    // and the result then on show.
    void ponisti_klik();
    // The canvas shows the working point of a calculation the form has left.
    bool tacka_zadnjeg_proracuna() const;

    // The helper dialog of V (volume from geometry) and of DN (from NPS).
    void pomoc_zapremine();
    void pomoc_nps();
    // The values of PS and TS converted into bar and °C, beside their fields.
    void osvjezi_jedinice();

    // Validation.
    // The form read as an item by the one reader (ped::provjeri_stavku), its
    // failing fields marked.
    ped::ProvjerenaStavka provjeri_formu();
    void na_izmjenu_broja();
    void oznaci_polje(QLineEdit* polje, bool greska);

    // Result panel.
    // Paints the badge and the frame in `boja` "#rrggbb" with the badge text `oznaka`.
    void oboji_traku(const QString& boja, const QString& oznaka);
    void prikazi_prazan_rezultat();
    void prikazi_rezultat(const ped::UlazniPodaci& u, const ped::Rezultat& r);
    // After an input change the result on show no longer matches the form:
    // greyed badge and a line that says so, until the next calculation or reset.
    void oznaci_zastarjelo();
    bool zastarjelo() const { return zastarjelo_; }

    // Runs `radnja` as a slot body: a failure shows a critical box through
    // the dialog seam and the window stays.
    void izvrsi(const std::function<void()>& radnja);

    // The open project and its register; the window's title names it.
    KontrolerProjekta& projekat_kontroler() { return *projekat_; }
    // The window's size, dock and splitter positions, kept in the settings
    // file when the window closes and taken back at start; false when none
    // were kept.
    void zapamti_raspored() const;
    bool vrati_raspored();

    // The form as an item (PS and TS in bar and °C), and an item into the form.
    ped::Stavka stavka_iz_forme() const;
    void ucitaj_stavku(const ped::Stavka& s);

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void pripremi_dijagram();
    void popuni_kontrole();
    void povezi_signale();
    void postavi_ikonice();
    void postavi_logo();
    // The captions of the numbers as wide as their longest texts, and the
    // form's pane as wide as the form then needs: nothing cut at any size.
    void sirine_natpisa();
    void status(const QString& poruka);
    void status_prikaza();
    std::function<void()> slot(void (GlavniProzor::*radnja)());
    static std::optional<int> tabela_od(const ped::UlazniPodaci& u);
    // The form's line edit of a numeric field.
    QLineEdit* polje(ped::Polje p) const;
    std::array<QCheckBox*, 4> posebni_slucajevi() const;

    WidgetiForme w_;
    FormaGlavnogProzora ui_;
    IzvodUFormi* izvod_fluida_ = nullptr;  // the Fluid group's derivation
    QString folder_forme_;                 // the helper dialogs' forms lie beside the window's

    ped::charts::PlatnoDijagrama* platno_ = nullptr;
    std::unique_ptr<KontrolerProjekta> projekat_;
    QShortcut* cuvanje_dijagrama_ = nullptr;  // Ctrl+S without a project
    std::optional<ped::UlazniPodaci> ulaz_;
    std::optional<ped::Rezultat> rezultat_;
    std::optional<ped::Stavka> stavka_;  // the form as calculated: what was typed, in what unit
    bool zastarjelo_ = false;
    struct StanjePrijeKlika {
        QString ps, v, dn;
        std::optional<ped::UlazniPodaci> ulaz;
        std::optional<ped::Rezultat> rezultat;
        std::optional<ped::Stavka> stavka;
        bool zastarjelo = false;
    };
    std::vector<StanjePrijeKlika> prije_klika_;
    QAction* ponisti_klik_ = nullptr;
};
