// Input records for tests: one builder per kind of equipment, with the
// record's own defaults for everything not named, and modifiers for the
// special cases. Longer rows are written with designated initializers.
#pragma once

#include <optional>
#include <string_view>

#include "ped_logic/ped_logic.hpp"

namespace ped::test {

// The base of the builders below. Designated initializers must follow the order in which
// UlazniPodaci declares its fields, and fields not listed keep their defaults.
inline UlazniPodaci oprema(std::string_view vrsta, std::string_view faza, int grupa, double ps,
                           double v, double dn, std::string_view osnov = "V") {
    return UlazniPodaci{.vrsta_opreme = std::string(vrsta),
                        .faza_fluida = std::string(faza),
                        .grupa_fluida = grupa,
                        .ps = ps,
                        .v = v,
                        .dn = dn,
                        .ts = TS_PODRAZUMIJEVANO,
                        .osnov_pribora = std::string(osnov)};
}
// A vessel is given by volume, so DN is passed as 0.
inline UlazniPodaci posuda(std::string_view faza, int grupa, double ps, double v) {
    return oprema(OPREMA_POSUDA, faza, grupa, ps, v, 0);
}
// Piping is given by DN, so the volume is passed as 0.
inline UlazniPodaci cjevovod(std::string_view faza, int grupa, double ps, double dn) {
    return oprema(OPREMA_CJEVOVOD, faza, grupa, ps, 0, dn);
}
inline UlazniPodaci kotao(double ps, double v) {
    return oprema(OPREMA_PARNI_KOTAO, FAZA_GAS, 2, ps, v, 0);
}
// The basis comes first here but last in oprema.
inline UlazniPodaci pribor(std::string_view osnov, std::string_view faza, int grupa, double ps,
                           double v, double dn) {
    return oprema(OPREMA_PRIBOR_POD_PRITISKOM, faza, grupa, ps, v, dn, osnov);
}
// Volume and DN are fixed at 100. Without stiti the protected category stays unset.
inline UlazniPodaci sigurnosni(double ps, std::optional<Kategorija> stiti = std::nullopt) {
    UlazniPodaci u = oprema(OPREMA_SIGURNOSNI_PRIBOR, FAZA_GAS, 2, ps, 100, 100);
    u.sig_pribor_kat_opreme = stiti;
    return u;
}

// The modifiers take the record by value and return the changed copy, so they can be nested and
// the caller's record stays as it was.
inline UlazniPodaci nestabilni(UlazniPodaci u) {
    u.nestabilni_gas = true;
    return u;
}
inline UlazniPodaci prenosni(UlazniPodaci u) {
    u.prenosni_aparat = true;
    return u;
}
inline UlazniPodaci lonac(UlazniPodaci u) {
    u.ekspres_lonac = true;
    return u;
}
inline UlazniPodaci voda(UlazniPodaci u) {
    u.topla_voda = true;
    return u;
}
// Each call sets a different flag, so the nesting order does not matter.
inline UlazniPodaci sve_oznake(UlazniPodaci u) {
    return nestabilni(prenosni(lonac(voda(std::move(u)))));
}
// Passing nullopt clears the temperature that oprema filled in.
inline UlazniPodaci sa_ts(UlazniPodaci u, std::optional<double> ts) {
    u.ts = ts;
    return u;
}
inline UlazniPodaci sa_nazivom(UlazniPodaci u, std::string_view naziv, std::string_view oznaka) {
    u.naziv_opreme = naziv;
    u.oznaka_projekta = oznaka;
    return u;
}

}  // namespace ped::test
