// The undoable commands of a project: changes of the register, each
// selecting the rows it changed, and of the project's data.
#pragma once

#include <QString>
#include <QUndoCommand>
#include <functional>
#include <vector>

#include "ped_logic/stavka.hpp"
#include "projekat/projekat.hpp"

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

}  // namespace registar

// An undoable change of the project's data: `postavi` takes the data to show.
class PromjenaPodataka : public QUndoCommand {
public:
    PromjenaPodataka(std::function<void(const ped::projekat::Projekat&)> postavi,
                     ped::projekat::Projekat stari, ped::projekat::Projekat novi);
    void redo() override;
    void undo() override;

private:
    std::function<void(const ped::projekat::Projekat&)> postavi_;
    ped::projekat::Projekat stari_, novi_;
};
