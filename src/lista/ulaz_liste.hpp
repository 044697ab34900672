// The input of klasifikuj and izvjestaj: a CSV list, a workbook's sheet
// (.xlsx, .ods) or a project file (.ovranik), read into the same data rows.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lista/csv_citac.hpp"
#include "lista/red_unosa.hpp"
#include "ped_logic/stavka.hpp"
#include "projekat/projekat.hpp"

namespace ovranik::lista {

using Napomena = std::function<void(const std::string&)>;

// Reads the rows and hands each to obradi; a message when the input has no
// usable header or cannot be read.
using CitacRedova = std::function<std::optional<std::string>(
    const std::function<void(RedUnosa&&)>& obradi, const Napomena& napomena)>;

struct OtvorenUlaz {
    std::optional<CitacRedova> citac;  // absent: greska says why
    std::string greska;
    // A usage error (an option that cannot apply to this input), not a
    // failure to read it.
    bool greska_upotrebe = false;
    std::string naziv_projekta{};  // of a project file; empty for a list
    // A project file's data (name, client, people), for its reports.
    std::shared_ptr<const ped::projekat::Projekat> projekat{};
};

// The list at putanja ("-" for standard input). A workbook is told by its
// name (.xlsx, .ods) or its ZIP signature and read from its first sheet or
// the sheet `list`; a project by its extension (.ovranik). `list` with a CSV
// or project input is a usage error; --kodiranje with a workbook or project
// is a note that it does not apply. `znak` names the decimal sign of a
// list's numbers (a project's are the form's); without it each list shows its own.
OtvorenUlaz otvori_ulaz(const std::string& putanja, const std::optional<std::string>& list,
                        std::optional<Kodiranje> kodiranje, const Napomena& napomena,
                        std::optional<ped::DecimalniZnak> znak = std::nullopt);

// A project's items as data rows: each checked as the window checks it, its
// messages its own; the item's place (from 1) as its row and line.
std::optional<std::string> citaj_stavke(const std::vector<ped::Stavka>& stavke,
                                        const std::function<void(RedUnosa&&)>& obradi);

// A classified row (one with ulaz) as a project item: the choices as keys
// (a state or group as typed where typed, else as applied), the numbers and
// the units of PS and TS as typed (a number read by the
// list's convention as read), the special cases and protected category as
// the record took them (what did not apply is in the row's notes), the
// fluid's data as typed.
ped::Stavka stavka_iz_reda(const RedUnosa& red);

}  // namespace ovranik::lista
