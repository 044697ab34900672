// The window's project: the document (src/projekat) with the register docked
// beside the form as its view, the Project menu, the questions the user
// answers (locks, unsaved changes, a file changed on disk), import, export
// and the reports of many items. Without a project the register is hidden
// and the window is the single-item form. One controller in named parts, each
// in its own file: the menu, register and title (kontroler_projekta.cpp), the
// project's file and lock (fajl_projekta.cpp), the register's items and the
// form (stavke_projekta.cpp), import and export (uvoz_izvoz_projekta.cpp),
// the reports of many items (izvjestaji_projekta.cpp).
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ped_logic/stavka.hpp"
#include "projekat/brava.hpp"
#include "projekat/dokument.hpp"
#include "projekat/projekat.hpp"

class QAction;
class QDockWidget;
class QMainWindow;
class QMenu;
class QMimeData;
struct UvezenaLista;

namespace registar {
class PanelRegistra;
}
namespace ped::izvjestaj {
struct PodaciProjekta;
struct OkolnostiIzvjestaja;
}  // namespace ped::izvjestaj

// A project's data as its items' reports show them.
ped::izvjestaj::PodaciProjekta podaci_za_izvjestaj(const ped::projekat::Projekat& p);

// The projects opened or saved last, newest first, kept between runs.
inline constexpr int NAJVISE_NEDAVNIH = 8;
QStringList nedavni_projekti();
void postavi_nedavne_projekte(const QStringList& putanje);

// The one local project or list among dropped URLs, or empty.
QString fajl_za_otvaranje(const QMimeData* podaci);

// What the project asks of the rest of the window.
struct VezeProjekta {
    std::function<ped::Stavka()> stavka_iz_forme;           // the form as an item
    std::function<void(const ped::Stavka&)> ucitaj_stavku;  // an item into the form
    std::function<void(const QString&)> status;             // the status bar's message
    std::function<void(bool)> promijenjen;                  // opened (true) or closed
};

class KontrolerProjekta : public QObject {
public:
    // Docks the register into `prozor` (hidden) and adds the File menu
    // (Datoteka) with the project's commands to its menu bar.
    KontrolerProjekta(QMainWindow& prozor, VezeProjekta veze);
    ~KontrolerProjekta() override;

    // The project's file (fajl_projekta.cpp).
    void novi_projekat();
    void otvori_projekat();  // asks for the file
    bool otvori_projekat(const QString& putanja);
    bool sacuvaj_projekat();  // false when not saved (cancelled or failed)
    bool sacuvaj_projekat_kao();
    void zatvori_projekat();
    void podaci_projekta();
    // A file from the command line, a drop or the desktop: a project
    // (.ovranik) opens, a list (.csv, .xlsx, .ods) is imported into a new
    // project; anything else is a message. False when nothing was opened.
    bool otvori_fajl(const QString& putanja);
    // A file dropped on the window: a list dropped on an open project asks
    // whether it goes into that project or into a new one.
    void ispusten_fajl(const QString& putanja);
    // The prompt for unsaved changes; false: the user stays.
    bool potvrdi_napustanje();
    // False, after a message under `naslov`, when `cilj` is a file of the
    // open project an output never replaces: its file, its lock and the
    // lists imported into it.
    bool cilj_nije_ulaz(const QString& cilj, const QString& naslov);

    // Import and export (uvoz_izvoz_projekta.cpp).
    void uvezi_listu();
    void uvezi_listu(const QString& putanja);
    void izvezi_csv();
    void izvezi_xlsx();

    // The reports of many items (izvjestaji_projekta.cpp).
    void izvjestaji_svih();
    void izvjestaji_izabranih();
    // The assembly's report (Article 14(6)) of every item, into one PDF.
    void izvjestaj_sklopa();
    // What the single report of the calculation of `stavka` knows beside it:
    // the values' origins as typed and, with a project, its data and the
    // item's row in the register.
    ped::izvjestaj::OkolnostiIzvjestaja okolnosti_izvjestaja(
        const std::optional<ped::Stavka>& stavka) const;

    // The register's commands (stavke_projekta.cpp).
    // The form starts a new item, bound to no row (reset, start): the
    // register's selection goes, the form's edits count from here.
    void nova_stavka_u_formi();
    // Ažuriraj replaces the item the form is bound to; none after a reset
    // or a deselect.
    void dodaj_stavku();
    void azuriraj_stavku();
    void dupliraj_stavke();
    void obrisi_stavke();

    // The project as a document: what every command edits and every view
    // follows.
    ped::projekat::ProjektniDokument& dokument() { return *dokument_; }
    const ped::projekat::ProjektniDokument& dokument() const { return *dokument_; }
    bool ima_projekat() const { return dokument_->otvoren(); }
    // The project is open without its lock (another window holds it, or it
    // could not be made): nothing edits it, saving goes to another file.
    bool samo_za_citanje() const { return dokument_->samo_za_citanje(); }
    // Unsaved changes of the open project.
    bool izmijenjen() const { return dokument_->izmijenjen(); }
    QString putanja_projekta() const;
    // The open project's data and items, as it would be saved.
    ped::projekat::Projekat projekat() const { return dokument_->projekat(); }

    // The file changed on disk: the bar's answers.
    void ucitaj_ponovo();
    void zadrzi_moje();
    registar::PanelRegistra* registar() const { return registar_; }
    QDockWidget* dok_registra() const { return dok_; }
    QMenu* meni_projekta() const { return meni_; }

private:
    // The menu, the register, the title (kontroler_projekta.cpp).
    void napravi_meni();
    // The project's file commands, then import, export and reports.
    void napravi_komande_fajla();
    void napravi_komande_izlaza();
    // An action of menu `m`; one `uz_projekat` is enabled only with a project.
    QAction* dodaj_akciju(QMenu* m, const char* ime, const QString& tekst,
                          const std::function<void()>& radnja, bool uz_projekat,
                          const QKeySequence& tipka = {});
    void napravi_registar();
    // The views follow the document.
    void povezi_dokument();
    void osvjezi_naslov();
    // The commands enabled for a project, the editing ones only when it is
    // not read-only.
    void osvjezi_meni();
    void osvjezi_nedavne();
    void zapamti_nedavni(const QString& putanja);
    void zaboravi_nedavni(const QString& putanja);
    std::function<void()> slot(void (KontrolerProjekta::*radnja)());

    // The register's items and the form (stavke_projekta.cpp).
    // After a command: the current row into the form, unless the form holds
    // edits the row does not (they stay, the form unbound).
    void na_izbor_stavke();
    // The user chose another row: asks first when the form holds edits, of
    // its bound item or of a new one, then loads the row; a deselect leaves
    // the form as it is, unbound.
    void na_promjenu_reda();
    // The form holds what the user typed since it was last filled.
    bool forma_izmijenjena() const;
    // The row the form is bound to, while that row still holds the item loaded.
    std::optional<int> vezani_red() const;
    // The form filled from `red` (or nothing) is now its baseline.
    void vezi_formu(std::optional<int> red);
    // The question before the form's edits would be replaced by row `cilj`;
    // false when the user stays.
    bool odluci_o_formi(int cilj);

    // The reports of many items (izvjestaji_projekta.cpp).
    void izvjestaji(const std::vector<int>& redovi);
    // Before a report or an export: when the file changed on disk since it
    // was read, the user reloads it or keeps this project first. False: the
    // user cancelled.
    bool podaci_svjezi();

    // Import and export (uvoz_izvoz_projekta.cpp).
    // Asks whether the list's failing rows come in as failing items (true),
    // are skipped (false), or nothing is imported (none).
    std::optional<bool> uvozi_neispravne(const UvezenaLista& lista, const QString& ime);
    // Asks for the target and writes the register there with `pisi`; a
    // failure is a message box.
    void izvezi(const QString& naslov, const QString& ime, const QString& filter,
                const std::function<void(const std::string&)>& pisi);

    // The project's file (fajl_projekta.cpp).
    // A new project into the document, shown.
    void novi_u_dokument();
    // The register shown for the project just opened or started, unfiltered.
    void prikazi_registar();
    // The project just opened: the status bar, and a box for what its file
    // held that could not be read.
    void javi_otvaranje(const QString& putanja, std::size_t stavki,
                        const std::vector<std::string>& poruke);
    // The lock of a project about to be opened: taken, or, when another
    // window holds it, the user's choice of read-only or taking it over
    // (samo_citanje set for read-only). False when the user cancels.
    bool zakljucaj_za_otvaranje(const QString& putanja, std::optional<ped::projekat::Brava>& brava,
                                bool& samo_citanje);
    // The lock another window holds: the user chooses read-only or, for a
    // window of another machine, taking it over. False when the user cancels.
    bool tudja_brava(const QString& putanja, const ped::projekat::Vlasnik& vlasnik,
                     std::optional<ped::projekat::Brava>& brava, bool& samo_citanje);
    // Before a save over the open project: whether it changed on disk since
    // it was opened or saved, or another window took its lock over; asks
    // then. The answer: write, save as, or nothing.
    enum class Prepisivanje { upisi, sacuvaj_kao, otkazi };
    Prepisivanje potvrdi_prepisivanje();
    // Writes the project with `pisi` (the document's save or save as); a
    // failure is a message box.
    bool upisi_projekat(const std::function<void()>& pisi);

    QMainWindow& prozor_;
    VezeProjekta veze_;
    QString naslov_;  // the window's title without a project
    ped::projekat::ProjektniDokument* dokument_;
    registar::PanelRegistra* registar_ = nullptr;
    QDockWidget* dok_ = nullptr;
    QMenu* meni_ = nullptr;
    QMenu* meni_nedavnih_ = nullptr;
    std::vector<QAction*> akcije_projekta_;               // enabled only with a project
    std::vector<QAction*> akcije_izmjene_;                // and only when it is not read-only
    std::optional<bool> bio_otvoren_;                     // what veze_.promijenjen last said
    std::optional<std::pair<int, ped::Stavka>> ucitana_;  // the item the form is bound to
    std::optional<ped::Stavka> forma_ucitane_;  // the form as last filled (loaded, reset, saved)
    bool pitam_za_izmjene_ = false;
    // The document selects the rows it changed: no question then.
    bool bira_dokument_ = false;
};
