// A list of equipment read for import into the register, as ovranik-cli
// reads it: every row an item, failing rows kept with their messages.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "ped_logic/stavka.hpp"

// A list read for import: its items, the reader's notes, the rows that were
// not taken with their messages, or why the list could not be read.
struct UvezenaLista {
    std::vector<ped::Stavka> stavke;
    std::vector<bool> ispravne;  // per item: false for a row that failed its checks
    QStringList napomene, neuvezeni;
    std::size_t redova = 0;
    std::optional<std::string> problem;

    std::size_t broj_ispravnih() const;
    // The failing rows left out, keeping the order of the others.
    void bez_neispravnih();
    // "Napomene: …" and "Neispravni redovi: …"; empty when there is nothing
    // to say.
    QString izvjestaj() const;
};

// Each row's notes and messages named by its row and line. A failing row is
// an item with its cells as typed, to be fixed in the form: the one reader
// gives it the same messages again.
UvezenaLista procitaj_listu(const QString& putanja);
