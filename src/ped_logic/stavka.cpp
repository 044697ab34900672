#include "stavka.hpp"

#include <charconv>

namespace ped {

namespace {

constexpr std::array<std::string_view, 5> KLJUCEVI_VRSTA = [] {
    std::array<std::string_view, 5> k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = VRSTE_OPREME[i].kljuc;
    return k;
}();
static_assert(KLJUCEVI_VRSTA.size() == VRSTE_OPREME.size());
constexpr std::array<std::string_view, 2> KLJUCEVI_FAZA{FAZE_FLUIDA[0].kljuc, FAZE_FLUIDA[1].kljuc};
constexpr std::array<std::string_view, 2> GRUPE{"1", "2"};
constexpr std::array<std::string_view, 2> ZASTAVICE{DA, NE};

static_assert(POLJA_STAVKE[0] == "vrsta_opreme" && POLJA_STAVKE[1] == "faza_fluida" &&
              POLJA_STAVKE[2] == "grupa_fluida" && POLJA_STAVKE[7] == "osnov_pribora" &&
              POLJA_STAVKE[8] == "sig_pribor_kat_opreme" && POLJA_STAVKE[9] == "nestabilni_gas" &&
              POLJA_STAVKE[12] == "topla_voda");

std::string_view zastavica(bool b) { return b ? DA : NE; }

}  // namespace

std::array<std::string, BROJ_POLJA> celije(const Stavka& s) {
    return {s.vrsta_opreme,
            s.faza_fluida,
            std::to_string(s.grupa_fluida),
            s.ps,
            s.v,
            s.dn,
            s.ts,
            s.osnov_pribora,
            s.sig_pribor_kat_opreme ? std::string(kod(*s.sig_pribor_kat_opreme)) : std::string(),
            std::string(zastavica(s.nestabilni_gas)),
            std::string(zastavica(s.prenosni_aparat)),
            std::string(zastavica(s.ekspres_lonac)),
            std::string(zastavica(s.topla_voda)),
            s.naziv_opreme,
            s.oznaka_projekta};
}

std::span<const std::string_view> izbor_polja(std::size_t polje) {
    switch (polje) {
    case 0: return KLJUCEVI_VRSTA;
    case 1: return KLJUCEVI_FAZA;
    case 2: return GRUPE;
    case 7: return OSNOVI_PRIBORA;
    case 8: return KODOVI_KATEGORIJA;
    case 9:
    case 10:
    case 11:
    case 12: return ZASTAVICE;
    default: return {};
    }
}

std::string broj_kao_tekst(double x) {
    // Rounded to 15 significant digits first, so that a sum such as
    // 0.1 + 0.2 reads 0.3, then the shortest plain text of that value.
    char buf[400];
    const auto naucni = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    double zaokruzeno = x;
    std::from_chars(buf, naucni.ptr, zaokruzeno);
    if (zaokruzeno == 0.0) zaokruzeno = 0.0;  // no "-0"
    const auto obicni = std::to_chars(buf, buf + sizeof buf, zaokruzeno, std::chars_format::fixed);
    return obicni.ec == std::errc{} ? std::string(buf, obicni.ptr) : std::string("0");
}

}  // namespace ped
