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

// Hazard statements as typed: "H225, H319", "H225 H319", "h225;H319",
// "H300+H310+H330" (a combined statement counts as its parts). Each one is
// H or EUH and three digits, optionally with the letters of H360 to H362
// ("H360FD"); the prefix is written in capitals. A repeat is kept once.
struct ProcitaneOznake {
    std::vector<std::string> oznake;      // in the order typed
    std::vector<std::string> neispravne;  // the pieces that are no hazard statement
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
struct GrupaPoClp {
    int grupa = 2;
    std::vector<std::string> obrazlozenje;
};
GrupaPoClp grupa_po_clp(std::span<const std::string> h_oznake, std::optional<double> tacka_paljenja,
                        std::optional<double> ts);

}  // namespace ped
