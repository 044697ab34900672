// Categories of an assembly, Article 14(6): the category that governs the
// assessment of the integration of its items (point (b)) and the one that
// governs the protection against exceeding the allowable limits (point (c)).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ped_logic/ped_logic.hpp"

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

namespace detail {

inline constexpr std::size_t NAJVISE_NAVEDENIH = 5;  // items named in one reasoning line

// The first items named in a reasoning line and how many there are in all.
struct Navedene {
    std::vector<std::string> prve;  // at most NAJVISE_NAVEDENIH
    std::size_t broj = 0;
    void dodaj(std::string naziv);
};

// The highest category seen so far and the items that reach it.
struct Najvisa {
    std::optional<Kategorija> kategorija;
    Navedene stavke;
    void dodaj(Kategorija k, std::string naziv);
};

}  // namespace detail

// The same categories gathered item by item, in memory bounded whatever the
// number of items (a list read as a stream).
class SklopUNastajanju {
public:
    // `red` is the item's row in its list or register (from 1), which the
    // reasoning cites beside its label; without it the items are counted.
    void dodaj(const UlazniPodaci& u, const Rezultat& r, std::optional<std::size_t> red = {});
    KategorijeSklopa kategorije() const;

private:
    detail::Najvisa integracija_, zastita_;
    detail::Navedene van_opsega_;
    std::size_t broj_ = 0;
};

// Items outside the directive's scope (PS <= 0,5 bar, Article 1(1)) are no
// pressure equipment and count for neither category; a reasoning line names
// them. Only classified items are passed.
KategorijeSklopa kategorije_sklopa(std::span<const StavkaSklopa> stavke);

// How a reasoning line names an item: its project label, else its name,
// else "stavka N" (N its 1-based place in the assembly).
std::string oznaka_stavke(const UlazniPodaci& u, std::size_t redni_broj);
// How a reasoning line names the item of a list's row: "V-101 (red 7)", or
// "red 7" for an item without label and name.
std::string oznaka_reda(const UlazniPodaci& u, std::size_t red);

}  // namespace ped
