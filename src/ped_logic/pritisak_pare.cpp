#include "ped_logic/pritisak_pare.hpp"

#include <algorithm>
#include <cmath>

namespace ped {

namespace {

// IAPWS-IF97, Table 34: coefficients of the saturation equation (eq. 29).
constexpr std::array<double, 10> N_IF97{
    0.11670521452767e4,  -0.72421316703206e6, -0.17073846940092e2, 0.12020824702470e5,
    -0.32325550322333e7, 0.14915108613530e2,  -0.48232657361591e4, 0.40511340542057e6,
    -0.23855557567849,   0.65017534844798e3};

constexpr double BARA_PO_MPA = 10.0;

// A temperature converted from °C lands within rounding of a range's end
// (−213,4 °C is 59,749999... K): ends are kept within this much.
constexpr double TOLERANCIJA_K = 1e-9;

}  // namespace

std::optional<double> zasicenje_vode_mpa(double t_k) {
    if (!(t_k >= NULA_CELZIJUSA_U_K && t_k <= TC_VODE_K)) return std::nullopt;
    const auto& n = N_IF97;
    const double theta = t_k + n[8] / (t_k - n[9]);
    const double a = theta * theta + n[0] * theta + n[1];
    const double b = n[2] * theta * theta + n[3] * theta + n[4];
    const double c = n[5] * theta * theta + n[6] * theta + n[7];
    const double p = 2.0 * c / (-b + std::sqrt(b * b - 4.0 * a * c));
    return p * p * p * p;  // eq. 30 with p* = 1 MPa
}

std::optional<double> pritisak_pare_bar(const Korelacija& k, double t_k) {
    if (k.oblik == OblikKorelacije::IF97) {
        const auto p = zasicenje_vode_mpa(t_k);
        if (!p) return std::nullopt;
        return *p * BARA_PO_MPA;
    }
    if (!(t_k >= k.t_min_k - TOLERANCIJA_K && t_k <= k.tc_k + TOLERANCIJA_K)) return std::nullopt;
    t_k = std::clamp(t_k, k.t_min_k, k.tc_k);
    const double theta = 1.0 - t_k / k.tc_k;
    double zbir = 0.0;
    for (std::size_t i = 0; i < k.n.size(); ++i)
        if (k.n[i] != 0.0) zbir += k.n[i] * std::pow(theta, k.t[i]);
    return k.pc_bar * std::exp(k.tc_k / t_k * zbir);
}

}  // namespace ped
