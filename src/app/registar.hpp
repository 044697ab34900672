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
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class QUndoStack;

namespace registar {

namespace detail {
// Runs of consecutive rows in ascending rows: (first row, count).
std::vector<std::pair<int, int>> nizovi(const std::vector<int>& redovi);
}  // namespace detail

// "Sklop (član 14(6)) — integracija: [III]  zaštita: [IV]" as rich text with
// the categories as badges; "ne određuje se" for an absent category. With
// failing items the categories are lower bounds: "najmanje [III]", and
// "1 stavka neispravna" (an absent one is then "nepoznata").
QString tekst_sklopa(const ped::KategorijeSklopa& k, int neispravnih = 0);

// "1 stavka neispravna", "3 stavke neispravne", "5 stavki neispravnih".
QString broj_neispravnih(int n);

class PanelRegistra : public QWidget {
public:
    explicit PanelRegistra(QWidget* roditelj = nullptr);

    RegistarModel& model() { return *model_; }
    FilterRegistra& filter() { return *filter_; }
    QUndoStack& istorija() { return *istorija_; }

    // Rows of the model: the selected ones ascending, the current one.
    std::vector<int> izabrani_redovi() const;
    std::optional<int> tekuci_red() const;
    // Selects rows od .. od + broj - 1 of the model (those the filter shows),
    // the first one current; none, and no current row, when broj is 0.
    void izaberi(int od, int broj = 1);

    // While a command changes the rows and the selection: the window follows
    // the command once it is done (QUndoStack::indexChanged), never in between.
    class UKomandi {
    public:
        explicit UKomandi(PanelRegistra& p) : p_(p) { ++p_.komanda_; }
        ~UKomandi() { --p_.komanda_; }
        UKomandi(const UKomandi&) = delete;
        UKomandi& operator=(const UKomandi&) = delete;

    private:
        PanelRegistra& p_;
    };
    bool mijenja_komanda() const { return komanda_ > 0; }

    QTableView* tabela;
    QPushButton *btnDodaj, *btnAzuriraj, *btnDupliraj, *btnObrisi;
    QToolButton *btnPonisti, *btnPonovi;
    QComboBox *cboRezultat, *cboVrsta;
    QLabel *lblSklop, *lblBroj;

private:
    // The panel's parts, top to bottom: the commands with undo and redo, the
    // filters, the table, the assembly's categories and the count of rows.
    QHBoxLayout* napravi_komande();
    QHBoxLayout* napravi_filtere();
    QTableView* napravi_tabelu();
    void napravi_sazetak();
    // The summary follows the model's and the filter's changes.
    void povezi_model();
    void osvjezi_sazetak();

    RegistarModel* model_;
    FilterRegistra* filter_;
    QUndoStack* istorija_;
    int komanda_ = 0;
};

}  // namespace registar
