#include "ped_logic/stavka.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ped_logic/citat.hpp"
#include "ped_logic/unos.hpp"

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

Stavka stavka_bez_brojeva(const UlazniPodaci& u) {
    Stavka s;
    s.vrsta_opreme = u.vrsta_opreme;
    s.faza_fluida = u.faza_fluida;
    s.grupa_fluida = u.grupa_fluida;
    s.osnov_pribora = u.osnov_pribora;
    s.sig_pribor_kat_opreme = u.sig_pribor_kat_opreme;
    s.nestabilni_gas = u.nestabilni_gas;
    s.prenosni_aparat = u.prenosni_aparat;
    s.ekspres_lonac = u.ekspres_lonac;
    s.topla_voda = u.topla_voda;
    s.naziv_opreme = u.naziv_opreme;
    s.oznaka_projekta = u.oznaka_projekta;
    return s;
}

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

namespace {

std::string_view obrezi(std::string_view s) {
    const auto pocetak = s.find_first_not_of(" \t");
    if (pocetak == std::string_view::npos) return {};
    return s.substr(pocetak, s.find_last_not_of(" \t") - pocetak + 1);
}

// "vrsta_opreme — nepoznata vrijednost "x" (dozvoljeno: posuda, cjevovod, ...)."
std::string nepoznato(std::size_t polje, std::string_view vrijednost) {
    std::string dozvoljeno;
    for (auto v : izbor_polja(polje))
        dozvoljeno += (dozvoljeno.empty() ? "" : ", ") + std::string(v);
    return std::string(POLJA_STAVKE[polje]) + " — nepoznata vrijednost " +
           citat(vrijednost, NAJDUZI_CITAT) + " (dozvoljeno: " + dozvoljeno + ").";
}

}  // namespace

ProvjerenaStavka provjeri_stavku(const Stavka& s) {
    ProvjerenaStavka rez;
    auto& greske = rez.greske;
    UlazniPodaci u;
    if (const auto v = obrezi(s.vrsta_opreme); !v.empty()) {
        if (nadji_vrstu_opreme(v))
            u.vrsta_opreme = v;
        else
            greske.push_back(nepoznato(0, v));
    }
    if (const auto f = obrezi(s.faza_fluida); !f.empty()) {
        if (nadji_fazu(f))
            u.faza_fluida = f;
        else
            greske.push_back(nepoznato(1, f));
    }
    if (nadji_grupu(s.grupa_fluida))
        u.grupa_fluida = s.grupa_fluida;
    else
        greske.push_back(nepoznato(2, std::to_string(s.grupa_fluida)));
    if (const auto o = obrezi(s.osnov_pribora); !o.empty()) {
        if (std::find(OSNOVI_PRIBORA.begin(), OSNOVI_PRIBORA.end(), o) != OSNOVI_PRIBORA.end())
            u.osnov_pribora = o;
        else
            greske.push_back(nepoznato(7, o));
    }
    // The name and the label are limited whatever else is wrong.
    std::vector<std::string> duzine;
    using Tekst = std::pair<std::string_view, std::string_view>;
    for (const auto& [naziv, tekst] : {Tekst{NAZIV_OPREME_U_PORUCI, s.naziv_opreme},
                                       Tekst{OZNAKA_PROJEKTA_U_PORUCI, s.oznaka_projekta}})
        if (auto poruka = provjeri_duzinu_naziva(naziv, obrezi(tekst)))
            duzine.push_back(std::move(*poruka));
    auto uz_duzine = [&] { greske.insert(greske.end(), duzine.begin(), duzine.end()); };
    if (!greske.empty()) {
        uz_duzine();
        return rez;
    }

    // Which numbers are checked depends on the kind and the basis.
    const auto tabela =
        tekuca_tabela(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, u.osnov_pribora);
    auto provjera = provjeri_ulaz({s.ps, s.v, s.dn, s.ts}, u.vrsta_opreme, u.osnov_pribora, tabela);
    greske = std::move(provjera.poruke);
    uz_duzine();
    if (!greske.empty()) return rez;
    u.ps = procitaj_polje(s.ps, false).ili(0.0);
    u.v = procitaj_polje(s.v, false).ili(0.0);
    u.dn = procitaj_polje(s.dn, false).ili(0.0);
    u.ts = procitaj_polje(s.ts, true).ili(TS_PODRAZUMIJEVANO);
    if (u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR)
        u.sig_pribor_kat_opreme = s.sig_pribor_kat_opreme;
    const StanjeForme forma = stanje_forme(u.vrsta_opreme, u.osnov_pribora, tabela);
    u.nestabilni_gas = s.nestabilni_gas && forma.nestabilni_gas;
    u.prenosni_aparat = s.prenosni_aparat && forma.prenosni_aparat;
    u.ekspres_lonac = s.ekspres_lonac && forma.ekspres_lonac;
    u.topla_voda = s.topla_voda && forma.topla_voda;
    u.naziv_opreme = obrezi(s.naziv_opreme);
    u.oznaka_projekta = obrezi(s.oznaka_projekta);
    rez.ulaz = std::move(u);
    return rez;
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

namespace ped {

std::string broj_za_polje(double x) {
    const double faktor = std::pow(10.0, DECIMALE_POLJA);
    return broj_kao_tekst(std::round(x * faktor) / faktor);
}

}  // namespace ped
