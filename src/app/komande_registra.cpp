/*
 * Undo commands over the register's rows and the project's data. Pushing a command on a QUndoStack
 * runs redo at once, so redo is also the first execution and the constructors only gather what it
 * needs. Row numbers hold because the stack undoes and redoes in strict order, bringing the
 * register back to the state each command was made for.
 */
#include "app/komande_registra.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/registar.hpp"

namespace registar {

Umetanje::Umetanje(PanelRegistra& panel, int red, std::vector<ped::Stavka> stavke,
                   const QString& tekst)
    : QUndoCommand(tekst), panel_(panel), red_(red), stavke_(std::move(stavke)) {}

void Umetanje::redo() {
    const PanelRegistra::UKomandi u_komandi(panel_);
    panel_.model().umetni(red_, stavke_);
    panel_.izaberi(red_, static_cast<int>(stavke_.size()));
}

void Umetanje::undo() {
    const PanelRegistra::UKomandi u_komandi(panel_);
    panel_.model().ukloni(red_, static_cast<int>(stavke_.size()));
    // The row may now lie past the end, so the last one is taken; when the register is left empty
    // this passes -1.
    panel_.izaberi(std::min(red_, panel_.model().rowCount() - 1));
}

Brisanje::Brisanje(PanelRegistra& panel, std::vector<int> redovi)
    : QUndoCommand(redovi.size() == 1 ? QStringLiteral("brisanje stavke")
                                      : QStringLiteral("brisanje stavki")),
      panel_(panel),
      redovi_(std::move(redovi)) {
    // Sorted and without duplicates, as the grouping into runs needs: 5, 2, 3, 2 becomes 2, 3, 5,
    // that is, two rows from 2 and one from 5.
    std::sort(redovi_.begin(), redovi_.end());
    redovi_.erase(std::unique(redovi_.begin(), redovi_.end()), redovi_.end());
}

void Brisanje::redo() {
    const PanelRegistra::UKomandi u_komandi(panel_);
    // From the last run back, so that the rows before keep their places.
    const auto n = detail::nizovi(redovi_);
    std::vector<std::vector<ped::Stavka>> uklonjene(n.size());
    for (std::size_t i = n.size(); i-- > 0;)
        uklonjene[i] = panel_.model().ukloni(n[i].first, n[i].second);
    stavke_.clear();
    // Removed from the back but stored in ascending row order, which is the order undo reads them
    // in.
    for (auto& u : uklonjene)
        stavke_.insert(stavke_.end(), std::make_move_iterator(u.begin()),
                       std::make_move_iterator(u.end()));
    if (!redovi_.empty()) panel_.izaberi(std::min(redovi_.front(), panel_.model().rowCount() - 1));
}

void Brisanje::undo() {
    const PanelRegistra::UKomandi u_komandi(panel_);
    std::size_t k = 0;
    for (const auto& [od, broj] : detail::nizovi(redovi_)) {
        // Runs go back from the front, so each start row is right again when its turn comes: for
        // rows 2, 3, 5, items 0 and 1 go in at 2, then item 2 at 5. The items are copied out, and
        // the next redo refills the list.
        const auto pocetak = stavke_.begin() + static_cast<std::ptrdiff_t>(k);
        panel_.model().umetni(od, std::vector<ped::Stavka>(pocetak, pocetak + broj));
        k += static_cast<std::size_t>(broj);
    }
    if (!redovi_.empty()) panel_.izaberi(redovi_.front());
}

// The old item is read from the model here, so the command must be built before the row is
// changed.
Izmjena::Izmjena(PanelRegistra& panel, int red, ped::Stavka nova)
    : QUndoCommand(QStringLiteral("izmjena stavke")),
      panel_(panel),
      red_(red),
      stara_(panel.model().stavka(red)),
      nova_(std::move(nova)) {}

void Izmjena::redo() {
    const PanelRegistra::UKomandi u_komandi(panel_);
    panel_.model().zamijeni(red_, nova_);
    panel_.izaberi(red_);
}

void Izmjena::undo() {
    const PanelRegistra::UKomandi u_komandi(panel_);
    panel_.model().zamijeni(red_, stara_);
    panel_.izaberi(red_);
}

}  // namespace registar

// Both versions are kept whole, so either direction is one call of the setter. Whatever the setter
// captures must live as long as the command.
PromjenaPodataka::PromjenaPodataka(std::function<void(const ped::projekat::Projekat&)> postavi,
                                   ped::projekat::Projekat stari, ped::projekat::Projekat novi)
    : QUndoCommand(QStringLiteral("podaci o projektu")),
      postavi_(std::move(postavi)),
      stari_(std::move(stari)),
      novi_(std::move(novi)) {}

void PromjenaPodataka::redo() { postavi_(novi_); }
void PromjenaPodataka::undo() { postavi_(stari_); }
