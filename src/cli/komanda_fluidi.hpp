// `ovranik-cli fluidi`: the table of common fluids from which a state and
// group are derived.
#pragma once

#include <string>

namespace ovranik::cli {

// One row per fluid under a header: name, CAS number, hazard statements,
// flash point, critical temperature and the correlation's range in °C, the
// correlation's source; columns aligned for a terminal.
std::string tabela_fluida();

// One JSON object per fluid and line: "naziv", "sinonimi", "cas",
// "h_oznake", "tacka_paljenja" (null for none), "kriticna_temperatura",
// "opseg_od", "opseg_do" (°C, two decimals) and "izvor".
std::string json_fluida();

}  // namespace ovranik::cli
