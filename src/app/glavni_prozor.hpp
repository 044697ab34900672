// The main window: a frame over its controllers. It loads the form of
// ui/main.ui, creates the form, result, diagram and project controllers and
// wires them together, and keeps the menus and keys, the status bar, the
// window's events and its remembered layout.
#pragma once

#include <QMainWindow>
#include <QString>
#include <functional>
#include <memory>

#include "app/forma_glavnog_prozora.hpp"
#include "app/izgled.hpp"
#include "app/kontroler_dijagrama.hpp"
#include "app/kontroler_forme.hpp"
#include "app/kontroler_projekta.hpp"
#include "app/kontroler_rezultata.hpp"
#include "app/qtui.hpp"
#include "ped_logic/ped_logic.hpp"
#include "verzija/verzija.hpp"

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QShowEvent;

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
    void napravi_izvjestaj();
    void prikazi_pomoc();

    KontrolerForme& forma_kontroler() { return *forma_; }
    KontrolerRezultata& rezultat_kontroler() { return *rezultat_; }
    KontrolerDijagrama& dijagram_kontroler() { return *dijagram_; }
    KontrolerProjekta& projekat_kontroler() { return *projekat_; }
    const WidgetiForme& forma() const { return w_; }
    const FormaGlavnogProzora& ui() const { return ui_; }

    // Runs `radnja` as a slot body: a failure shows a critical box through
    // the dialog seam and the window stays.
    void izvrsi(const std::function<void()>& radnja);

    // The window's size, dock and splitter positions, kept in the settings
    // file when the window closes and taken back at start; false when none
    // were kept.
    void zapamti_raspored() const;
    bool vrati_raspored();

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void napravi_kontrolere(const QString& folder_formi);
    void povezi_dugmad();
    // The menus as KDE programs have them: Datoteka (the project's commands
    // with the report, the diagram and quitting), Uredi, Prikaz, Pomoć.
    void napravi_menije();
    void dopuni_meni_datoteka();
    void napravi_meni_uredi();
    void napravi_meni_prikaz();
    void napravi_meni_pomoc();
    // Undo and redo anywhere in the window: a click on the diagram while the
    // canvas has the focus, else the register's last change.
    void ponisti();
    void ponovi();
    void postavi_ikonice();
    void postavi_logo();
    // An item of the register into the form: calculated when it is valid,
    // else its marks and messages without a box.
    void ucitaj_stavku(const ped::Stavka& s);
    // The form has left the result on show.
    void oznaci_zastarjelo();
    // A choice changed: the preview follows the form.
    void na_promjenu_izbora();
    void status(const QString& poruka);
    std::function<void()> slot(void (GlavniProzor::*radnja)());

    WidgetiForme w_;
    FormaGlavnogProzora ui_;
    std::unique_ptr<KontrolerForme> forma_;
    std::unique_ptr<KontrolerRezultata> rezultat_;
    std::unique_ptr<KontrolerDijagrama> dijagram_;
    std::unique_ptr<KontrolerProjekta> projekat_;
};
