// Vapour pressure of a fluid at a temperature: water by IAPWS-IF97, the
// other fluids by a Wagner-type correlation with its range of validity.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace ped {

inline constexpr double NULA_CELZIJUSA_U_K = 273.15;

constexpr double u_kelvine(double celzijusa) { return celzijusa + NULA_CELZIJUSA_U_K; }
constexpr double u_celzijuse_iz_k(double kelvina) { return kelvina - NULA_CELZIJUSA_U_K; }

// IAPWS-IF97 (Revised Release 2007), region 4: the saturation pressure of
// water in MPa from 273,15 K to the critical temperature 647,096 K (eq. 30);
// nothing outside that range.
inline constexpr double TC_VODE_K = 647.096;
inline constexpr double PC_VODE_MPA = 22.064;
std::optional<double> zasicenje_vode_mpa(double t_k);

enum class OblikKorelacije : std::uint8_t {
    IF97,    // water, region 4 of IAPWS-IF97
    WAGNER,  // ln(p/pc) = (Tc/T) · Σ nᵢ θ^tᵢ with θ = 1 − T/Tc
};

// A vapour-pressure correlation and its range. For a mixture, the critical
// temperature is the highest at which a liquid exists and the pressure is
// the bubble pressure, the higher of the two.
struct Korelacija {
    OblikKorelacije oblik;
    double tc_k;
    double pc_bar;
    double t_min_k;                  // lowest temperature of the range; the highest is tc_k
    std::array<double, 6> n{}, t{};  // WAGNER: unused terms have n = 0
};

// The vapour pressure in bar absolute at t_k, from t_min_k to tc_k; nothing
// outside that range.
std::optional<double> pritisak_pare_bar(const Korelacija& k, double t_k);

}  // namespace ped
