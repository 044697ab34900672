// Fluid group 1 of Article 13(1)(a): the hazard classes and categories of
// Regulation (EC) No 1272/2008 (CLP) that make a fluid dangerous, with their
// hazard statements, and the group that a set of hazard statements, a flash
// point and TS give.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ped {

struct KlasaOpasnosti {
    std::string_view tacka;  // "(iv)": the point of Article 13(1)(a)
    std::string_view naziv;  // the class and its categories
    std::span<const std::string_view> h_oznake;
    // Point (v): the class counts only where TS is above the flash point.
    bool iznad_tacke_paljenja = false;
};

// Article 13(1)(a), points (i) to (xvii), in the directive's order.
extern const std::array<KlasaOpasnosti, 17> KLASE_CLANA_13;

// "član 13(1)(a)(iv)"
std::string citat(const KlasaOpasnosti& k);

// The hazard statements of Regulation (EC) No 1272/2008 as amended: Annex
// III, Part 1 (H200 to H420, with the letters of H350i and H360 to H361),
// Annex II, Parts 1 and 2 (the supplemental EUH statements), and the hazard
// class or kind each belongs to.
struct OznakaClp {
    std::string_view kod;    // "H225", "H360Fd", "EUH066"
    std::string_view klasa;  // "zapaljive tečnosti, kategorija 2"
};
extern const std::array<OznakaClp, 112> OZNAKE_CLP;
// The combined statements of Annex III, Part 1 (Table 1.2).
extern const std::array<std::string_view, 12> KOMBINOVANE_OZNAKE;

// The statement of a code as CLP writes it; nothing for any other text.
const OznakaClp* nadji_oznaku(std::string_view kod);

// Hazard statements as typed: "H225, H319", "H225 H319", "h225;H319",
// "H300+H310+H330" (a combined statement counts as its parts). Each one is
// a statement of OZNAKE_CLP, the prefix in any case, the letters after the
// digits as CLP writes them or, where that is unambiguous, in another case.
// "nema" or "-" alone records that the fluid has no statements. A repeat is
// kept once; a statement that is not in the table, a withdrawn one and a
// piece that is no statement are named in `neispravne` with the reason.
struct ProcitaneOznake {
    std::vector<std::string> oznake;      // in the order typed
    std::vector<std::string> neispravne;  // "\"H999\" nije oznaka opasnosti iz CLP-a (…)"
    std::vector<std::string> napomene;    // a combination that Annex III does not list
    bool nema = false;                    // "nema" or "-": no statements, said
};
ProcitaneOznake procitaj_h_oznake(std::string_view tekst);

// "H225, H319"; empty for none.
std::string spoji_oznake(std::span<const std::string> oznake);

// The group of a fluid from its hazard statements and flash point at TS
// (temperatures in °C): group 1 where a class of Article 13(1)(a) applies
// or TS is above the flash point (the last sentence of point (a)), else
// group 2 (point (b)). One reasoning line per class that applies, or one
// line saying that none does. Without a flash point or TS, H226 takes the
// stricter reading (TS above the flash point) and says so.
// Each statement counts for one class, the first point that has it: a
// fluid is no solid, so H250, H271 and H272 count for the liquids' points
// (viii) and (xi); H240 to H242 count for point (vii). H232 (pyrophoric gas,
// a flammable gas of category 1A) counts for point (ii). H206 to H208 (desensitised explosives,
// a class the directive does not name) give a warning in `napomene`.
struct GrupaPoClp {
    int grupa = 2;
    std::vector<std::string> obrazlozenje;
    std::vector<std::string> napomene;
};
GrupaPoClp grupa_po_clp(std::span<const std::string> h_oznake, std::optional<double> tacka_paljenja,
                        std::optional<double> ts);

}  // namespace ped
