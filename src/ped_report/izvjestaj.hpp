// The PDF report of one classification: header with logo, info table,
// category banner, Annex II diagram, inputs, reasoning, Annex III modules,
// Annex II notes and a disclaimer, with a footer on every page.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ped_charts/dijagram.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/komore.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_report/raspored.hpp"
#include "ped_report/resursi.hpp"

namespace ped::izvjestaj {

// The time stamp of proposed file names, "yyyyMMdd_HHmm" in local time.
QString vremenska_oznaka();

// The most bytes of UTF-8 a proposed name keeps before its time stamp, so
// that a name of any length stays under the file systems' 255 bytes.
inline constexpr std::size_t NAJDUZA_OSNOVA_NAZIVA = 200;

// The part of a proposed file name before the time stamp: the project label,
// else the equipment name, keeping letters and numbers of any script and
// blank, "-" and "_"; cut to NAJDUZA_OSNOVA_NAZIVA bytes at a character
// boundary, never starting with "-"; "PED_izvjestaj" when nothing is left.
QString osnova_predlozenog_naziva(const UlazniPodaci& u);

// The proposed file name of a report: its base, "_", the time stamp
// ("yyyyMMdd_HHmm") and ".pdf".
QString predlozeni_naziv(const UlazniPodaci& u, const QString& vrijeme);

// The name of a report written into a folder, for zapis::sacuvaj_novi
// (without ".pdf"): the proposed name's base, "_" and the time stamp.
std::string ime_u_folderu(const UlazniPodaci& u, const QString& vrijeme);

// The data of the project an item belongs to, as its report shows them.
struct PodaciProjekta {
    std::string naziv, narucilac, autor, revizija, datum, provjerio, odobrio;
};

// Where an input value came from: typed, a default the reader took (printed
// with "(pretpostavljeno)"), derived from the fluid's data (the state and
// group, printed with "(izvedeno)"), or neither (printed "—", never a number).
enum class Porijeklo { uneseno, pretpostavljeno, izvedeno, nije_dato };

// How the values of an input record were given: per field its origin, and
// the units PS and TS were typed in (printed as typed and converted,
// "145 psi = 9,997 bar").
struct PorijekloUnosa {
    Porijeklo vrsta_opreme = Porijeklo::uneseno, faza_fluida = Porijeklo::uneseno,
              grupa_fluida = Porijeklo::uneseno, osnov_pribora = Porijeklo::uneseno;
    Porijeklo ps = Porijeklo::uneseno, v = Porijeklo::uneseno, dn = Porijeklo::uneseno,
              ts = Porijeklo::uneseno;
    JedinicaPritiska jedinica_ps = JedinicaPritiska::BAR;
    JedinicaTemperature jedinica_ts = JedinicaTemperature::C;
    // The state (key) and group the cells named, where they named one: the
    // applied ones may be derived from the fluid instead, and the report
    // shows both ("Gas / para (izvedeno; uneseno: Tečnost)").
    std::optional<std::string> unesena_faza;
    std::optional<int> unesena_grupa;
    // The special cases ticked in the cells, in POSEBNI_SLUCAJEVI's order,
    // whether or not the record kept them.
    std::array<bool, POSEBNI_SLUCAJEVI.size()> oznaceni_slucajevi{};
};

// The origin of each value when only the record is known: a safety
// accessory's PS of 0, a V or DN of 0 and an absent TS were not given; all
// else was typed.
PorijekloUnosa porijeklo_iz_ulaza(const UlazniPodaci& u);

// The origin of each value of an item's cells as typed (a list's row, a
// register's item, the window's form): an empty choice or TS took its
// default, an empty number was not given; PS and TS in the units their
// cells name.
PorijekloUnosa porijeklo_celija(const std::array<std::string, BROJ_POLJA>& celije);

// What a report knows beyond the input and result.
struct OkolnostiIzvjestaja {
    // The project of the item; absent for a list row or a single item.
    std::optional<PodaciProjekta> projekat;
    // The item's place in the run (its row in the list or register), from 1.
    std::size_t redni_broj = 1;
    // Absent: porijeklo_iz_ulaza.
    std::optional<PorijekloUnosa> porijeklo;
    // A vessel of chambers (Article 13(2)): the report is the vessel's, its
    // input the deciding chamber's, with a table of every chamber.
    std::shared_ptr<const RezultatPosude> posuda{};
};

// The document number of an item's report: "OVR-", the whole label (else
// the name) in a safe short form, a fingerprint of the inputs, the project's
// revision and the running number ("OVR-P-100-3F9A0C-RB-007"). Stable for the
// same item, revision and place; two places of one run never share one.
QString broj_dokumenta(const UlazniPodaci& u, const std::string& revizija, std::size_t redni_broj);

// The PDF's title: "Izvještaj o PED klasifikaciji — LABEL NAME".
QString naslov_pdf(const UlazniPodaci& u);

// The report of u and r as PDF data. Its diagram is the result's table with
// the working point in the print palette; a result without a table (a safety
// accessory) has no diagram section. Throws GreskaIzvjestaja.
QByteArray izvjestaj_pdf(const UlazniPodaci& u, const Rezultat& r,
                         const OkolnostiIzvjestaja& okolnosti = {});

// Writes izvjestaj_pdf(u, r, okolnosti) to putanja_pdf and returns the path.
// Throws GreskaIzvjestaja when the report cannot be made or written; an
// existing file is then left as it was, and no temporary file remains.
QString napravi_izvjestaj(const QString& putanja_pdf, const UlazniPodaci& u, const Rezultat& r,
                          const OkolnostiIzvjestaja& okolnosti = {});

}  // namespace ped::izvjestaj
