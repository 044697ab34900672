// The register panel of an open project: the table of its items over the
// model, its commands' buttons, the filters, undo and redo, and the
// assembly's categories under it. The window connects the commands that
// read or fill its form.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <QWidget>
#include <optional>
#include <vector>

#include "app/registar_model.hpp"

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QToolButton;
class QUndoStack;

namespace registar {

class PanelRegistra;

// Undoable changes of the register; each selects the rows it changed.
class Umetanje : public QUndoCommand {
public:
    Umetanje(PanelRegistra& panel, int red, std::vector<ped::Stavka> stavke, const QString& tekst);
    void redo() override;
    void undo() override;

private:
    PanelRegistra& panel_;
    int red_;
    std::vector<ped::Stavka> stavke_;
};

class Brisanje : public QUndoCommand {
public:
    // redovi: rows of the model, any order.
    Brisanje(PanelRegistra& panel, std::vector<int> redovi);
    void redo() override;
    void undo() override;

private:
    PanelRegistra& panel_;
    std::vector<int> redovi_;  // ascending
    std::vector<ped::Stavka> stavke_;
};

class Izmjena : public QUndoCommand {
public:
    Izmjena(PanelRegistra& panel, int red, ped::Stavka nova);
    void redo() override;
    void undo() override;

private:
    PanelRegistra& panel_;
    int red_;
    ped::Stavka stara_, nova_;
};

// "Sklop (član 14(6)) — integracija: [III]  zaštita: [IV]" as rich text with
// the categories as badges; "ne određuje se" for an absent category.
QString tekst_sklopa(const ped::KategorijeSklopa& k);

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
    // the first one current; none when broj is 0.
    void izaberi(int od, int broj = 1);

    QTableView* tabela;
    QPushButton *btnDodaj, *btnAzuriraj, *btnDupliraj, *btnObrisi;
    QToolButton *btnPonisti, *btnPonovi;
    QComboBox *cboRezultat, *cboVrsta;
    QLabel *lblSklop, *lblBroj;

private:
    void osvjezi_sazetak();

    RegistarModel* model_;
    FilterRegistra* filter_;
    QUndoStack* istorija_;
};

}  // namespace registar
