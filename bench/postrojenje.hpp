// A varied plant of 10,000 items for the benchmarks: vessels, piping, boilers,
// safety and pressure accessories, with names and labels.
#pragma once

#include <cstddef>
#include <string>

#include "ped_logic/stavka.hpp"

namespace bench {

inline constexpr std::size_t STAVKI = 10'000;

inline ped::Stavka stavka(std::size_t i) {
    ped::Stavka s;
    static const char* const VRSTE[]{"posuda", "cjevovod", "parni_kotao", "sigurnosni_pribor",
                                     "pribor_pod_pritiskom"};
    s.vrsta_opreme = VRSTE[i % 5];
    s.faza_fluida = i % 3 == 0 ? "tecnost" : "gas";
    s.grupa_fluida = i % 2 == 0 ? "1" : "2";
    s.ps = std::to_string(1 + i % 400) + ",5";
    s.v = std::to_string(1 + (i * 7) % 5000);
    s.dn = std::to_string(10 + (i * 13) % 600);
    s.ts = i % 4 == 0 ? "360" : "";
    s.osnov_pribora = i % 10 == 4 ? "OBA" : "V";
    if (i % 10 == 3) s.sig_pribor_kat_opreme = ped::KAT_III;
    s.nestabilni_gas = i % 7 == 0;
    s.naziv_opreme = "Oprema broj " + std::to_string(i) + " — čelik";
    s.oznaka_projekta = "P-" + std::to_string(i);
    return s;
}

}  // namespace bench
