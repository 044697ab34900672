// The diagram preview: the canvas with the table the form's choices lead
// to, or the calculated table with its working point; the table chooser;
// reading a point under the mouse, a click that puts it into the form (asked
// first over typed values unless Ctrl is held; undone with Ctrl+Z on the
// canvas); copying and saving the diagram.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "app/kontroler_forme.hpp"
#include "app/kontroler_rezultata.hpp"

class QAction;
struct FormaGlavnogProzora;

namespace ped::charts {
class PlatnoDijagrama;
}

// The kinds the diagram is saved as; the file name picks one.
inline const QString FILTER_DIJAGRAMA =
    QStringLiteral("PNG slika (*.png);;SVG crtež (*.svg);;PDF dokument (*.pdf)");

// What the diagram asks of the rest of the window.
struct VezeDijagrama {
    std::function<void()> izracunaj;             // the form's values calculated
    std::function<void(const QString&)> status;  // the status bar's message
    std::function<bool(const QString&, const QString&)>
        cilj;  // a save target allowed (path, title)
};

class KontrolerDijagrama : public QObject {
public:
    // Puts the canvas into the form's diagram container.
    KontrolerDijagrama(const FormaGlavnogProzora& ui, KontrolerForme& forma,
                       KontrolerRezultata& rezultat, VezeDijagrama veze);

    ped::charts::PlatnoDijagrama* platno() const { return platno_; }

    // The table of the form's choices, without a point.
    void prikazi_tekucu_tabelu();
    // The calculation on show: its table with the point, or why there is none.
    void prikazi_proracun();
    // The result became outdated: a point on show becomes the last calculation's.
    void osvjezi_tacku();
    // The status bar names what the canvas shows.
    void status_prikaza();
    // The canvas shows the working point of a calculation the form has left.
    bool tacka_zadnjeg_proracuna() const;

    // A click on the diagram puts its point into the form and calculates,
    // when the canvas shows the form's current table. Over values the user
    // typed it asks first, unless `potvrdjeno` (Ctrl held while clicking).
    void postavi_tacku(double dim, double ps, bool potvrdjeno);
    // Takes back the last click on the diagram: the values typed before it
    // and the result then on show.
    void ponisti_klik();
    bool ima_klik_za_ponistavanje() const { return !prije_klika_.empty(); }
    void sacuvaj();

private:
    // The diagram under the mouse: the point's values and category in the
    // status bar.
    void ocitaj_tacku(double dim, double ps);
    // Whether the user lets the point replace the PS and V or DN typed.
    bool potvrdi_tacku(const QString& ps, const QString& dim, bool dn);
    void kopiraj();
    void pripremi_platno();
    void napravi_akcije();
    void postavi_combo_tabele(int broj);
    void na_rucni_izbor_tabele();
    void vrati_izracunatu_tabelu();
    void nacrtaj_sa_tackom(int broj);
    std::function<void()> slot(void (KontrolerDijagrama::*radnja)());

    const FormaGlavnogProzora& ui_;
    KontrolerForme& forma_;
    KontrolerRezultata& rezultat_;
    VezeDijagrama veze_;
    ped::charts::PlatnoDijagrama* platno_ = nullptr;
    struct StanjePrijeKlika {
        KontrolerForme::StanjePolja ps, v, dn;
        KontrolerRezultata::Stanje rezultat;
    };
    std::vector<StanjePrijeKlika> prije_klika_;
    QAction* ponisti_klik_ = nullptr;
};
