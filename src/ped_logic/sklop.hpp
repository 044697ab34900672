// Categories of an assembly, Article 14(6): the category that governs the
// assessment of the integration of its items (point (b)) and the one that
// governs the protection against exceeding the allowable limits (point (c)).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ped_logic.hpp"

namespace ped {

// One classified item of an assembly: its input and its result.
struct StavkaSklopa {
    const UlazniPodaci* ulaz;
    const Rezultat* rezultat;
};

struct KategorijeSklopa {
    // Point (b): the highest category among the items other than safety
    // accessories; absent when the assembly has no such item.
    std::optional<Kategorija> integracija;
    // Point (c): the highest category of the items to be protected, that is
    // the items other than safety accessories and the protected categories
    // named by its safety accessories; absent when there is none.
    std::optional<Kategorija> zastita;
    std::vector<std::string> obrazlozenje;  // reasoning lines, in Bosnian
};

// Items outside the directive's scope (PS <= 0,5 bar, Article 1(1)) are no
// pressure equipment and count for neither category; a reasoning line names
// them. Only classified items are passed.
KategorijeSklopa kategorije_sklopa(std::span<const StavkaSklopa> stavke);

// How a reasoning line names an item: its project label, else its name,
// else "stavka N" (N its 1-based place in the assembly).
std::string oznaka_stavke(const UlazniPodaci& u, std::size_t redni_broj);

}  // namespace ped
