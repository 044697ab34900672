// Project files (.ovranik): a project's name, client, author, revision, date,
// checker and approver and its items as typed, as UTF-8 JSON with a format
// version. Results are not stored; they are computed again from the items.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/stavka.hpp"

namespace ped::projekat {

// The format version this program writes and the newest it reads. Version 3
// keeps what the engineer knows about the fluid (fluid, h_oznake,
// tacka_paljenja), which an older program would drop unseen and classify
// with the state and group typed alone: it refuses the file instead.
// Version 2 keeps PS and TS as typed with their units (ps_jedinica,
// ts_jedinica); version 1 kept them in bar and °C and is read as such.
inline constexpr int VERZIJA = 3;
inline constexpr std::string_view EKSTENZIJA = ".ovranik";

struct Projekat {
    std::string naziv, narucilac, autor, revizija, datum;
    std::string provjerio, odobrio;  // who checks and who approves its documents
    std::vector<Stavka> stavke;

    bool operator==(const Projekat&) const = default;
};

struct Ucitano {
    // Absent when the content is no project this program can read.
    std::optional<Projekat> projekat;
    // Why it could not be read: a fault of its structure (the project's data
    // or "stavke" of the wrong kind, an item that is no object) refuses the
    // whole file, never drops an item or a value. An item's own values of
    // the wrong kind stay with the item (Stavka::neprocitano), which fails.
    std::vector<std::string> poruke;
};

// Reads a project from the bytes of a file. Never throws.
Ucitano procitaj(std::string_view bajtovi);

// Reads the file at putanja; an unreadable file is a message. Never throws.
Ucitano ucitaj(const std::string& putanja);

// The bytes of a project file: JSON, UTF-8, the items one per line.
std::string u_json(const Projekat& p);

// Writes the project through the one safe writer; throws zapis::GreskaZapisa.
void sacuvaj(const std::string& putanja, const Projekat& p);

}  // namespace ped::projekat
