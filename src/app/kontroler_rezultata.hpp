// The result panel: the badge and frame in the category's colour, the
// category's name and line, the table and modules, and the reasoning,
// modules and notes tabs. It keeps the calculation on show, and marks it
// outdated once the form has moved on.
#pragma once

#include <QString>
#include <optional>

#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"

struct FormaGlavnogProzora;

class KontrolerRezultata {
public:
    explicit KontrolerRezultata(const FormaGlavnogProzora& ui);

    // What the panel shows: a calculation (its record, result and the form
    // as calculated), or nothing, and whether the form has left it since.
    struct Stanje {
        std::optional<ped::UlazniPodaci> ulaz;
        std::optional<ped::Rezultat> rezultat;
        std::optional<ped::Stavka> stavka;  // what was typed, in what unit
        bool zastarjelo = false;
    };

    void prikazi(ped::UlazniPodaci u, ped::Rezultat r, ped::Stavka s);
    // No calculation: the panel's empty texts.
    void prikazi_prazno();
    // After an input change the result on show no longer matches the form:
    // greyed badge and a line that says so, until the next calculation or
    // reset. True when it became outdated now.
    bool oznaci_zastarjelo();
    // Back to an earlier state, outdated or not, as it was shown.
    void vrati(Stanje s);

    const Stanje& stanje() const { return stanje_; }
    const std::optional<ped::UlazniPodaci>& ulaz() const { return stanje_.ulaz; }
    const std::optional<ped::Rezultat>& rezultat() const { return stanje_.rezultat; }
    const std::optional<ped::Stavka>& stavka() const { return stanje_.stavka; }
    bool zastarjelo() const { return stanje_.zastarjelo; }

private:
    // Paints the badge and the frame in `boja` "#rrggbb" with the badge text `oznaka`.
    void oboji_traku(const QString& boja, const QString& oznaka);
    void prikazi_tekstove();

    const FormaGlavnogProzora& ui_;
    Stanje stanje_;
};
