// Annex II: which table applies, and the category of a point on a table.
// Every test keeps a point on a demarcation line in the lower category
// (Annex II, point 4): "at most" for the lower, "more than" for the higher.
#include <algorithm>

#include "ped_logic/ped_logic.hpp"

namespace ped {

std::optional<int> broj_tabele_za(std::string_view vrsta_opreme, std::string_view faza, int grupa,
                                  std::string_view osnov) {
    const bool gas = faza == FAZA_GAS;
    const bool grupa1 = grupa == 1;
    const int po_zapremini = gas ? (grupa1 ? 1 : 2) : (grupa1 ? 3 : 4);
    const int po_precniku = po_zapremini + 5;

    if (vrsta_opreme == OPREMA_PARNI_KOTAO) return 5;
    if (vrsta_opreme == OPREMA_POSUDA) return po_zapremini;
    if (vrsta_opreme == OPREMA_PRIBOR_POD_PRITISKOM && osnov == "V") return po_zapremini;
    if (vrsta_opreme == OPREMA_CJEVOVOD) return po_precniku;
    if (vrsta_opreme == OPREMA_PRIBOR_POD_PRITISKOM && osnov == "DN") return po_precniku;
    return std::nullopt;
}

namespace {

// Tables 1 to 5: vessels and steam boilers by volume V.
Kategorija po_zapremini(int tabela, double ps, double v) noexcept {
    const double psv = ps * v;
    switch (tabela) {
    case 1:  // vessels, gas, group 1
        if (ps <= 0.5) return KAT_SEP;
        if (v <= 1 && ps <= 200) return KAT_SEP;
        if (v <= 1 && ps <= 1000) return KAT_III;
        if (v <= 1) return KAT_IV;
        if (psv <= 25) return KAT_SEP;
        if (psv <= 50) return KAT_I;
        if (psv <= 200) return KAT_II;
        if (psv <= 1000) return KAT_III;
        return KAT_IV;
    case 2:  // vessels, gas, group 2
        if (ps <= 0.5) return KAT_SEP;
        if (v <= 1 && ps <= 1000) return KAT_SEP;
        if (v <= 1 && ps <= 3000) return KAT_III;
        if (v <= 1) return KAT_IV;
        if (psv <= 50) return KAT_SEP;
        if (psv <= 200) return KAT_I;
        if (psv <= 1000) return KAT_II;
        if (ps <= std::max(3000 / v, 4.0)) return KAT_III;
        return KAT_IV;
    case 3:  // vessels, liquid, group 1
        if (ps <= 0.5) return KAT_SEP;
        if (v <= 1 && ps <= 500) return KAT_SEP;
        if (v <= 1) return KAT_II;
        if (ps > 500) return KAT_III;
        if (ps <= std::max(200 / v, 0.5)) return KAT_SEP;
        if (ps <= 10) return KAT_I;
        return KAT_II;
    case 4:  // vessels, liquid, group 2
        if (ps <= 0.5) return KAT_SEP;
        if (v <= 10 && ps <= 1000) return KAT_SEP;
        if (v <= 10) return KAT_I;
        if (ps <= 10 || psv <= 10000) return KAT_SEP;
        if (ps <= 500) return KAT_I;
        return KAT_II;
    case 5:  // steam boilers and steam generators
        if (v <= 2 || ps <= 0.5) return KAT_SEP;
        if (ps > 32 || psv > 3000 || v > 1000) return KAT_IV;
        if (psv > 200) return KAT_III;
        if (psv > 50) return KAT_II;
        return KAT_I;
    default: return KAT_SEP;
    }
}

// Tables 6 to 9: piping by nominal size DN.
Kategorija po_precniku(int tabela, double ps, double dn) noexcept {
    const double psdn = ps * dn;
    switch (tabela) {
    case 6:  // piping, gas, group 1
        if (ps <= 0.5) return KAT_SEP;
        if (dn <= 25) return KAT_SEP;
        if (dn > 350) return KAT_III;
        if (dn > 100 && psdn > 3500) return KAT_III;
        if (psdn > 1000) return KAT_II;
        if (dn > 100) return KAT_II;
        return KAT_I;
    case 7:  // piping, gas, group 2
        if (ps <= 0.5) return KAT_SEP;
        if (dn <= 32) return KAT_SEP;
        if (psdn <= 1000) return KAT_SEP;
        if (dn > 250 && psdn > 5000) return KAT_III;
        if (dn > 100 && psdn > 3500) return KAT_II;
        return KAT_I;
    case 8:  // piping, liquid, group 1
        if (ps <= 0.5) return KAT_SEP;
        if (dn <= 25) return KAT_SEP;
        if (ps > 500) return KAT_III;
        if (ps > 10 && psdn > 2000) return KAT_II;
        if (psdn > 2000) return KAT_I;
        return KAT_SEP;
    case 9:  // piping, liquid, group 2
        if (ps <= 0.5) return KAT_SEP;
        if (dn <= 200) return KAT_SEP;
        if (ps > 500) return KAT_II;
        if (ps > std::max(5000 / dn, 10.0)) return KAT_I;
        return KAT_SEP;
    default: return KAT_SEP;
    }
}

}  // namespace

Kategorija kategorija_po_tabeli(int broj_tabele, double ps, double dim) noexcept {
    return !je_dn_tabela(broj_tabele) ? po_zapremini(broj_tabele, ps, dim)
                                      : po_precniku(broj_tabele, ps, dim);
}

}  // namespace ped
