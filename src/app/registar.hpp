// The register panel of an open project: the table of its items over the
// model, its commands' buttons, the filters, undo and redo, and the
// assembly's categories under it. The window connects the commands that
// read or fill its form.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "app/registar_model.hpp"

class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QAction;
class QToolButton;

namespace ped::projekat {
class ProjektniDokument;
}

namespace registar {

// Undo and redo of the document as actions: enabled when there is a step,
// their texts naming it ("Poništi: dodavanje stavke").
QAction* akcija_ponistavanja(ped::projekat::ProjektniDokument& d, QObject* roditelj);
QAction* akcija_ponavljanja(ped::projekat::ProjektniDokument& d, QObject* roditelj);

// "Sklop (član 14(6)) — integracija: [III]  zaštita: [IV]" as rich text with
// the categories as badges; "ne određuje se" for an absent category. With
// failing items the categories are lower bounds: "najmanje [III]", and
// "1 stavka neispravna" (an absent one is then "nepoznata").
QString tekst_sklopa(const ped::KategorijeSklopa& k, int neispravnih = 0);

// "1 stavka neispravna", "3 stavke neispravne", "5 stavki neispravnih".
QString broj_neispravnih(int n);

// A view of the document: the model follows it, the buttons and keys are
// connected by the project's controller.
class PanelRegistra : public QWidget {
public:
    explicit PanelRegistra(ped::projekat::ProjektniDokument& dokument, QWidget* roditelj = nullptr);

    RegistarModel& model() { return *model_; }
    FilterRegistra& filter() { return *filter_; }

    // Rows of the model: the selected ones ascending, the current one.
    std::vector<int> izabrani_redovi() const;
    std::optional<int> tekuci_red() const;
    // Selects rows od .. od + broj - 1 of the model (those the filter shows),
    // the first one current; none, and no current row, when broj is 0.
    void izaberi(int od, int broj = 1);
    // While the model's rows are inserted, removed or reset, and the filter
    // and selection follow: a current row that changes then is not the user's.
    bool mijenja_se() const { return mijenja_ > 0; }
    // The bar over the table while the project's file changed on disk.
    void prikazi_izmjenu_na_disku(bool ima);

    QFrame* trakaNaDisku;
    QPushButton *btnUcitajPonovo, *btnZadrziMoje;
    QTableView* tabela;
    QPushButton *btnDodaj, *btnAzuriraj, *btnDupliraj, *btnObrisi;
    QToolButton *btnPonisti, *btnPonovi;
    QComboBox *cboRezultat, *cboVrsta;
    QLabel *lblSklop, *lblBroj;

private:
    // The panel's parts, top to bottom: the bar of a change on disk, the
    // commands with undo and redo, the filters, the table, the assembly's
    // categories and the count of rows.
    QFrame* napravi_traku();
    QHBoxLayout* napravi_komande();
    QHBoxLayout* napravi_filtere();
    QTableView* napravi_tabelu();
    void napravi_sazetak();
    // The summary follows the model's and the filter's changes.
    void povezi_model();
    void osvjezi_sazetak();

    ped::projekat::ProjektniDokument& dokument_;
    RegistarModel* model_;
    FilterRegistra* filter_;
    int mijenja_ = 0;
};

}  // namespace registar
