/*
 * Turns one row of results into a fixed array of texts, one per column of KOLONE_REZULTATA.
 * celije_rezultata fills it by position, taking the fluid columns from tekst_stanja and
 * tekst_grupe and the last three from celije_posude. The numeric indices must therefore follow the
 * column order.
 */
#include "lista/tabela_rezultata.hpp"

#include <algorithm>

#include "ped_logic/detail_tekst.hpp"
#include "ped_logic/unos.hpp"

namespace ped::lista {

namespace {

using ped::detail::spoji;

std::string isti(const std::string& s) { return s; }

// Positions in a row's ulaz; reordering POLJA_STAVKE stops the build here instead of swapping
// texts silently.
constexpr std::size_t NAZIV = 13, OZNAKA = 14;
static_assert(POLJA_STAVKE[NAZIV] == "naziv_opreme" && POLJA_STAVKE[OZNAKA] == "oznaka_projekta");

}  // namespace

bool fluid_u_razvrstavanju(const UlazniPodaci& u) { return stanje_forme(u).fluid; }

// "-" means the form takes no fluid, whatever faza_fluida holds; an empty cell means there was no
// classification.
std::string tekst_stanja(const UlazniPodaci& u) {
    return fluid_u_razvrstavanju(u) ? std::string(naziv_faze(u.faza_fluida)) : "-";
}

std::string tekst_grupe(const UlazniPodaci& u) {
    return fluid_u_razvrstavanju(u) ? naziv_grupe(u.grupa_fluida) : "-";
}

// Without rezultat, cells 3 to 8 and 10 to 12 stay empty; 10 and 11 also need klasifikovano.
std::array<std::string, KOLONE_REZULTATA.size()> celije_rezultata(const RedRezultata& red) {
    std::array<std::string, KOLONE_REZULTATA.size()> c;
    c[0] = std::to_string(red.red);
    c[1] = red.ulaz[NAZIV];
    c[2] = red.ulaz[OZNAKA];
    if (const Rezultat* r = red.rezultat) {
        c[3] = tekst_rezultata(*r);
        c[4] = r->broj_tabele ? std::string(kratki_naziv_tabele(*r->broj_tabele)) : "-";
        c[5] = fmt(r->psv);
        c[6] = fmt(r->psdn);
        c[7] = spoji(r->moduli, ", ",
                     [](const std::string& id) { return std::string(modul(id).kratko); });
        c[8] = spoji(r->primijenjeni_izuzeci, " | ", isti);
        if (const UlazniPodaci* u = red.klasifikovano) {
            c[10] = tekst_stanja(*u);
            c[11] = tekst_grupe(*u);
        }
        c[12] = spoji(r->obrazlozenje, " | ", isti);
    }
    // Outside the branch, so a row without a result still shows its errors and notes.
    c[9] = spoji(red.greske, " | ", isti);
    c[13] = spoji(red.napomene, " | ", isti);
    const auto posuda = celije_posude(red.komora, red.posuda);
    // Fills 14, 15 and 16; std::copy checks no bounds, so the array needs at least 17 elements.
    std::copy(posuda.begin(), posuda.end(), c.begin() + 14);
    return c;
}

// komora is kept even when the vessel has no result.
std::array<std::string, 3> celije_posude(const std::string& komora, const RezultatPosude* posuda) {
    if (!posuda || !posuda->rezultat) return {komora, "", ""};
    return {komora, tekst_rezultata(*posuda->rezultat), std::string(posuda->naziv_odlucujuce())};
}

}  // namespace ped::lista
