#include "ped_logic/stavka.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <utility>

#include "ped_logic/citat.hpp"
#include "ped_logic/detail_tekst.hpp"
#include "ped_logic/izvod_fluida.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/unos.hpp"
#include "ped_logic/zapremina.hpp"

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
constexpr std::array<std::string_view, JEDINICE_PRITISKA.size()> KLJUCEVI_PRITISKA = [] {
    std::array<std::string_view, JEDINICE_PRITISKA.size()> k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = JEDINICE_PRITISKA[i].oznaka;
    return k;
}();
constexpr std::array<std::string_view, JEDINICE_TEMPERATURE.size()> KLJUCEVI_TEMPERATURE = [] {
    std::array<std::string_view, JEDINICE_TEMPERATURE.size()> k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = JEDINICE_TEMPERATURE[i].oznaka;
    return k;
}();

static_assert(POLJA_STAVKE[indeks(PoljeStavke::grupa_fluida)] == "grupa_fluida" &&
              POLJA_STAVKE[indeks(PoljeStavke::osnov_pribora)] == "osnov_pribora" &&
              POLJA_STAVKE[indeks(PoljeStavke::topla_voda)] == "topla_voda" &&
              POLJA_STAVKE[indeks(PoljeStavke::oznaka_projekta)] == "oznaka_projekta" &&
              POLJA_STAVKE[indeks(PoljeStavke::ts_jedinica)] == "ts_jedinica");

std::string_view tekst_zastavice(bool b) { return b ? DA : NE; }

}  // namespace

Stavka stavka_bez_brojeva(const UlazniPodaci& u) {
    Stavka s;
    s.vrsta_opreme = u.vrsta_opreme;
    s.faza_fluida = u.faza_fluida;
    s.grupa_fluida = std::to_string(u.grupa_fluida);
    s.osnov_pribora = u.osnov_pribora;
    s.sig_pribor_kat_opreme = u.sig_pribor_kat_opreme;
    s.nestabilni_gas = u.nestabilni_gas;
    s.prenosni_aparat = u.prenosni_aparat;
    s.ekspres_lonac = u.ekspres_lonac;
    s.topla_voda = u.topla_voda;
    s.naziv_opreme = u.naziv_opreme;
    s.oznaka_projekta = u.oznaka_projekta;
    s.fluid = u.fluid;
    s.h_oznake = u.h_oznake;
    if (u.tacka_paljenja) s.tacka_paljenja = broj_kao_tekst(*u.tacka_paljenja);
    return s;
}

std::array<std::string, BROJ_POLJA> celije(const Stavka& s) {
    return {s.vrsta_opreme,
            s.faza_fluida,
            s.grupa_fluida,
            s.ps,
            s.v,
            s.dn,
            s.ts,
            s.osnov_pribora,
            s.sig_pribor_kat_opreme ? std::string(kod(*s.sig_pribor_kat_opreme)) : std::string(),
            std::string(tekst_zastavice(s.nestabilni_gas)),
            std::string(tekst_zastavice(s.prenosni_aparat)),
            std::string(tekst_zastavice(s.ekspres_lonac)),
            std::string(tekst_zastavice(s.topla_voda)),
            s.naziv_opreme,
            s.oznaka_projekta,
            s.ps_jedinica,
            s.ts_jedinica,
            s.fluid,
            s.h_oznake,
            s.tacka_paljenja,
            s.tacka_paljenja_jedinica};
}

std::span<const std::string_view> izbor_polja(std::size_t polje) {
    switch (static_cast<PoljeStavke>(polje)) {
    case PoljeStavke::vrsta_opreme: return KLJUCEVI_VRSTA;
    case PoljeStavke::faza_fluida: return KLJUCEVI_FAZA;
    case PoljeStavke::grupa_fluida: return GRUPE;
    case PoljeStavke::osnov_pribora: return OSNOVI_PRIBORA;
    case PoljeStavke::sig_pribor_kat_opreme: return KODOVI_KATEGORIJA;
    case PoljeStavke::nestabilni_gas:
    case PoljeStavke::prenosni_aparat:
    case PoljeStavke::ekspres_lonac:
    case PoljeStavke::topla_voda: return ZASTAVICE;
    case PoljeStavke::ps_jedinica: return KLJUCEVI_PRITISKA;
    case PoljeStavke::ts_jedinica:
    case PoljeStavke::tacka_paljenja_jedinica: return KLJUCEVI_TEMPERATURE;
    default: return {};
    }
}

namespace {

using detail::obrezi_celiju;

std::string citat_vrijednosti(std::string_view s) { return ped::citat(s, NAJDUZI_CITAT); }

std::string_view naziv_polja(PoljeStavke p) { return POLJA_STAVKE[indeks(p)]; }

// "vrsta_opreme — nepoznata vrijednost "x" (dozvoljeno: posuda, cjevovod, ...)."
std::string nepoznato(PoljeStavke p, std::string_view vrijednost, std::string_view dozvoljeno) {
    return std::string(naziv_polja(p)) + " — nepoznata vrijednost " +
           citat_vrijednosti(vrijednost) + " (dozvoljeno: " + std::string(dozvoljeno) + ").";
}

// The choices of an item as values, and which of them were not given.
struct Izbori {
    VrstaOpreme vrsta = VrstaOpreme::posuda;
    FazaFluida faza = FazaFluida::gas;
    // Not given (and not derived from the fluid): group 1, the stricter reading.
    BrojGrupe grupa = BrojGrupe::jedan;
    OsnovPribora osnov = OsnovPribora::V;
    JedinicaPritiska jp = JEDINICE_PRITISKA[0].jedinica;
    bool ps_apsolutni = false;
    JedinicaTemperature jt = JEDINICE_TEMPERATURE[0].jedinica;
    JedinicaZapremine jv = JedinicaZapremine::L;
    JedinicaPrecnika jd = JedinicaPrecnika::DN;
    JedinicaTemperature jtp = JEDINICE_TEMPERATURE[0].jedinica;  // of the flash point
    std::vector<PoljeStavke> nenavedeni;
};

class Citac {
public:
    explicit Citac(ProvjerenaStavka& rez) : rez_(rez) {}

    void greska(PoljeStavke p, std::string tekst) {
        rez_.greske.push_back(std::move(tekst));
        rez_.polja_gresaka.push_back(p);
    }

    // One choice by its vocabulary: empty is "not given", the default stays.
    template <typename E, std::size_t N>
    void izbor(PoljeStavke p, std::string_view tekst, const std::array<Izraz<E>, N>& izrazi,
               E& cilj, std::vector<PoljeStavke>& nenavedeni) {
        const std::string_view t = obrezi_celiju(tekst);
        if (t.empty()) {
            nenavedeni.push_back(p);
        } else if (const auto v = procitaj_izraz(izrazi, t)) {
            cilj = *v;
        } else {
            greska(p, nepoznato(p, t, kljucevi_izraza(izrazi)));
        }
    }

    // A unit by the grammar of units: empty is the default unit.
    template <typename J>
    void jedinica(PoljeStavke p, Velicina v, std::string_view tekst, J& cilj,
                  bool* apsolutni = nullptr) {
        const ProcitanaJedinica j = procitaj_jedinicu(v, tekst);
        if (!j.greska.empty()) {
            greska(p, std::string(naziv_polja(p)) + " — " + j.greska + ".");
            return;
        }
        if (!j.jedinica) return;
        cilj = std::get<J>(j.jedinica->vrsta);
        if (apsolutni) *apsolutni = j.jedinica->apsolutni;
    }

private:
    ProvjerenaStavka& rez_;
};

Izbori procitaj_izbore(const Stavka& s, Citac& c) {
    Izbori i;
    c.izbor(PoljeStavke::vrsta_opreme, s.vrsta_opreme, IZRAZI_VRSTE, i.vrsta, i.nenavedeni);
    c.izbor(PoljeStavke::faza_fluida, s.faza_fluida, IZRAZI_FAZE, i.faza, i.nenavedeni);
    c.izbor(PoljeStavke::grupa_fluida, s.grupa_fluida, IZRAZI_GRUPE, i.grupa, i.nenavedeni);
    c.izbor(PoljeStavke::osnov_pribora, s.osnov_pribora, IZRAZI_OSNOVA, i.osnov, i.nenavedeni);
    c.jedinica(PoljeStavke::ps_jedinica, Velicina::pritisak, s.ps_jedinica, i.jp, &i.ps_apsolutni);
    c.jedinica(PoljeStavke::ts_jedinica, Velicina::temperatura, s.ts_jedinica, i.jt);
    c.jedinica(PoljeStavke::v, Velicina::zapremina, s.v_jedinica, i.jv);
    c.jedinica(PoljeStavke::dn, Velicina::precnik, s.dn_jedinica, i.jd);
    c.jedinica(PoljeStavke::tacka_paljenja_jedinica, Velicina::temperatura,
               s.tacka_paljenja_jedinica, i.jtp);
    return i;
}

// A default said where the choice plays a part: the fluid for the kinds whose
// table it selects, the basis for a pressure accessory.
void napomene_podrazumijevanih(const Izbori& i, const UlazniPodaci& u, const StanjeForme& forma,
                               ProvjerenaStavka& rez) {
    for (PoljeStavke p : i.nenavedeni) {
        std::string_view vrijednost;
        switch (p) {
        case PoljeStavke::vrsta_opreme: vrijednost = u.vrsta_opreme; break;
        case PoljeStavke::faza_fluida:
            if (forma.fluid) vrijednost = u.faza_fluida;
            break;
        case PoljeStavke::grupa_fluida:
            if (forma.fluid) vrijednost = GRUPE[u.grupa_fluida == 1 ? 0 : 1];
            break;
        case PoljeStavke::osnov_pribora:
            if (u.vrsta_opreme == OPREMA_PRIBOR_POD_PRITISKOM) vrijednost = u.osnov_pribora;
            break;
        default: break;
        }
        if (vrijednost.empty()) continue;
        rez.napomene.push_back(std::string(naziv_polja(p)) +
                               " — nije navedeno; uzeto je podrazumijevano „" +
                               std::string(vrijednost) + "”.");
        rez.podrazumijevano = true;
    }
}

// An error of the derivation as an error of its item's field; one of TS only
// where the kind takes a fluid and TS is not a number that the numbers'
// check names.
void greske_izvoda(const IzvodFluida& iz, const Broj& ts_broj, bool fluid_vazi, Citac& c,
                   std::vector<std::string>& dodane) {
    for (std::size_t i = 0; i < iz.greske.size(); ++i) {
        const PoljeFluida polje = iz.polja_gresaka[i];
        if (polje == PoljeFluida::ts && (ts_broj.vrsta == NEISPRAVNO || !fluid_vazi)) continue;
        if (std::find(dodane.begin(), dodane.end(), iz.greske[i]) != dodane.end()) continue;
        dodane.push_back(iz.greske[i]);
        c.greska(polje == PoljeFluida::h_oznake         ? PoljeStavke::h_oznake
                 : polje == PoljeFluida::ts             ? PoljeStavke::ts
                 : polje == PoljeFluida::tacka_paljenja ? PoljeStavke::tacka_paljenja
                                                        : PoljeStavke::fluid,
                 iz.greske[i]);
    }
}

// What a typed state or group became beside the derived one: a note of its
// field for each line past the derivation's.
void napomene_odluke(const IzvodFluida& iz, const OdlukaFluida& o,
                     std::vector<std::string>& napomene) {
    for (std::size_t i = iz.obrazlozenje.size(); i < o.obrazlozenje.size(); ++i)
        napomene.push_back(std::string(naziv_polja(o.obrazlozenje[i].starts_with("Unesena faza")
                                                       ? PoljeStavke::faza_fluida
                                                       : PoljeStavke::grupa_fluida)) +
                           " — " + o.obrazlozenje[i]);
}

// Several fluids in one chamber (Article 13(2)): each derived, and the one
// whose state and group give the highest category for the item's numbers
// decides (numbers not yet checked count as zero: the item fails then).
std::optional<std::string> vise_fluida(const Stavka& s, const PodaciFluida& p,
                                       std::optional<double> ts, const Broj& ts_broj,
                                       Izbori& izbori, UlazniPodaci& u, Citac& c,
                                       ProvjerenaStavka& rez, std::vector<std::string>& napomene) {
    auto& n = izbori.nenavedeni;
    const auto navedeno = [&](PoljeStavke polje) {
        return std::find(n.begin(), n.end(), polje) == n.end();
    };
    UlazniPodaci proba = u;
    proba.ps = preracunaj(procitaj_polje(s.ps, false), izbori.jp).ili(0.0);
    proba.v = procitaj_polje(s.v, false).ili(0.0);
    proba.dn = procitaj_polje(s.dn, false).ili(0.0);
    proba.ts = ts;
    const OdlukaViseFluida v = odluci_vise_fluida(
        p, ts,
        navedeno(PoljeStavke::faza_fluida) ? std::optional<std::string_view>(u.faza_fluida)
                                           : std::nullopt,
        navedeno(PoljeStavke::grupa_fluida) ? std::optional(u.grupa_fluida) : std::nullopt,
        [&](const FluidUKomori& f) {
            UlazniPodaci x = proba;
            x.faza_fluida = f.odluka.faza.value_or(u.faza_fluida);
            x.grupa_fluida = f.odluka.grupa.value_or(u.grupa_fluida);
            x.nestabilni_gas = f.izvod.nestabilni_gas.has_value();
            return klasifikuj(x).kategorija;
        });
    const bool fluid_vazi = stanje_forme(u).fluid;
    std::vector<std::string> dodane;
    for (const FluidUKomori& f : v.fluidi) {
        greske_izvoda(f.izvod, ts_broj, fluid_vazi, c, dodane);
        for (const auto& nap : f.izvod.napomene)
            if (std::find(napomene.begin(), napomene.end(), nap) == napomene.end())
                napomene.push_back(nap);
    }
    const FluidUKomori& o = v.fluidi[v.odlucujuci];
    if (o.odluka.faza) {
        u.faza_fluida = *o.odluka.faza;
        std::erase(n, PoljeStavke::faza_fluida);
    }
    if (o.odluka.grupa) {
        u.grupa_fluida = *o.odluka.grupa;
        std::erase(n, PoljeStavke::grupa_fluida);
    }
    napomene_odluke(o.izvod, o.odluka, napomene);
    rez.redovi_fluida = v.obrazlozenje;
    return o.izvod.nestabilni_gas;
}

// The fluid decides (izvod_fluida.hpp): the state and group derived from
// what the engineer knows about the fluid, the stricter of derived and typed
// winning; a choice derived is no default. A flash point that is no number,
// a name the table does not know and a piece that is no hazard statement
// fail the item.
// A known fluid whose state TS lies outside the correlation's range of is
// named in `napomene`: no state is guessed.
std::optional<std::string> fluid_stavke(const Stavka& s, Izbori& izbori, UlazniPodaci& u, Citac& c,
                                        ProvjerenaStavka& rez, std::vector<std::string>& napomene) {
    PodaciFluida p{std::string(obrezi_celiju(s.fluid)), std::string(obrezi_celiju(s.h_oznake)),
                   std::nullopt};
    if (const std::string_view tp = obrezi_celiju(s.tacka_paljenja); !tp.empty()) {
        const Broj b = procitaj_broj(tp);
        if (!b.je_broj()) {
            c.greska(PoljeStavke::tacka_paljenja,
                     std::string(NASLOV_TACKE_PALJENJA) + " — " + citat(tp) + " nije broj.");
            return std::nullopt;
        }
        // In °F the conversion is a reasoning line, as TS's is.
        p.tacka_paljenja = preracunaj(b, izbori.jtp).vrijednost;
        if (izbori.jtp != JedinicaTemperature::C)
            rez.redovi_jedinica.push_back("Tačka paljenja = " +
                                          tekst_temperature(b.vrijednost, izbori.jtp));
    }
    if (p.prazno()) return std::nullopt;
    u.fluid = p.fluid;
    u.h_oznake = p.h_oznake;
    u.tacka_paljenja = p.tacka_paljenja;
    // TS as typed, never assumed; one that is no number is named by the
    // numbers' check, and what the fluid needs it for waits for that.
    const Broj ts_broj = procitaj_polje(s.ts, true);
    const Broj ts_c = preracunaj(ts_broj, izbori.jt);
    const std::optional<double> ts = ts_c.je_broj() ? std::optional(ts_c.vrijednost) : std::nullopt;
    if (imena_fluida(p.fluid).size() > 1)
        return vise_fluida(s, p, ts, ts_broj, izbori, u, c, rez, napomene);
    const IzvodFluida iz = izvedi_fluid(p, ts);
    // Where the kind takes no fluid (a boiler, a safety accessory), the
    // derivation is dropped with a note and needs no TS.
    std::vector<std::string> dodane;
    greske_izvoda(iz, ts_broj, stanje_forme(u).fluid, c, dodane);
    // The fluid's line, then the state's: without a state, why not.
    if (iz.red_faze && !iz.faza) napomene.push_back("fluid — " + iz.obrazlozenje[1]);
    napomene.insert(napomene.end(), iz.napomene.begin(), iz.napomene.end());
    auto& n = izbori.nenavedeni;
    const auto navedeno = [&](PoljeStavke polje) {
        return std::find(n.begin(), n.end(), polje) == n.end();
    };
    const OdlukaFluida o = odluci_fluid(
        iz,
        navedeno(PoljeStavke::faza_fluida) ? std::optional<std::string_view>(u.faza_fluida)
                                           : std::nullopt,
        navedeno(PoljeStavke::grupa_fluida) ? std::optional(u.grupa_fluida) : std::nullopt);
    if (o.faza) {
        u.faza_fluida = *o.faza;
        std::erase(n, PoljeStavke::faza_fluida);
    }
    if (o.grupa) {
        u.grupa_fluida = *o.grupa;
        std::erase(n, PoljeStavke::grupa_fluida);
    }
    // What became of a typed state or group that differs from the derived
    // one: in the reasoning after the derivation, and a note of its field.
    napomene_odluke(iz, o, napomene);
    rez.redovi_fluida = o.obrazlozenje;
    return iz.nestabilni_gas;
}

// H230 or H231: the unstable-gas case as if ticked, where its table takes
// it; a "ne" typed against it is the milder reading and gives way, said.
void nestabilni_iz_fluida(const Stavka& s, const StanjeForme& forma,
                          const std::optional<std::string>& h, UlazniPodaci& u,
                          ProvjerenaStavka& rez) {
    if (!h || !forma.fluid || !forma.nestabilni_gas || u.nestabilni_gas) return;
    u.nestabilni_gas = true;
    const std::string slucaj =
        "poseban slučaj nestabilnih gasova (Prilog II, napomene uz tabele 1 i 6)";
    rez.napomene.push_back(std::string(naziv_polja(PoljeStavke::nestabilni_gas)) + " — " +
                           (s.nestabilni_gas_ne
                                ? "uneseno „ne”, a fluid je hemijski nestabilan gas (" + *h +
                                      "): primijenjeno je strože, " + slucaj + "."
                                : "izvedeno iz " + *h + " (hemijski nestabilan gas): " + slucaj +
                                      " primijenjen je kao da je označen."));
}

// Like the form: the protected category only for a safety accessory, each
// special case only where its box is enabled for the current table. What
// the form would not let through is named in a note, never dropped silently.
void posebni_slucajevi(const Stavka& s, const StanjeForme& forma, std::optional<int> tabela,
                       const std::optional<std::string>& nestabilni, UlazniPodaci& u,
                       ProvjerenaStavka& rez) {
    if (u.vrsta_opreme == OPREMA_SIGURNOSNI_PRIBOR)
        u.sig_pribor_kat_opreme = s.sig_pribor_kat_opreme;
    else if (s.sig_pribor_kat_opreme)
        rez.napomene.push_back(
            "sig_pribor_kat_opreme — vrijedi samo za sigurnosni pribor; zanemareno.");
    const struct {
        PoljeStavke polje;
        bool oznaceno, omoguceno;
        bool* cilj;
    } slucajevi[] = {
        {PoljeStavke::nestabilni_gas, s.nestabilni_gas, forma.nestabilni_gas, &u.nestabilni_gas},
        {PoljeStavke::prenosni_aparat, s.prenosni_aparat, forma.prenosni_aparat,
         &u.prenosni_aparat},
        {PoljeStavke::ekspres_lonac, s.ekspres_lonac, forma.ekspres_lonac, &u.ekspres_lonac},
        {PoljeStavke::topla_voda, s.topla_voda, forma.topla_voda, &u.topla_voda},
    };
    for (const auto& sl : slucajevi) {
        *sl.cilj = sl.oznaceno && sl.omoguceno;
        if (sl.oznaceno && !sl.omoguceno)
            rez.napomene.push_back(std::string(naziv_polja(sl.polje)) + " — ne odnosi se na " +
                                   (tabela ? std::string(kratki_naziv_tabele(*tabela))
                                           : std::string("ovu vrstu opreme")) +
                                   "; zanemareno.");
    }
    nestabilni_iz_fluida(s, forma, nestabilni, u, rez);
    // By both bases a box, or a TS above 350 °C, counts only when the
    // deciding table takes it.
    if (iznad_granice_ts(u) ||
        std::any_of(POSEBNI_SLUCAJEVI.begin(), POSEBNI_SLUCAJEVI.end(),
                    [&](const OpisSlucaja& o) { return oznacen(u, o.slucaj); }))
        for (std::string& n : neprimijenjeni_slucajevi(u, klasifikuj(u).broj_tabele))
            rez.napomene.push_back(std::move(n));
}

// V and DN typed in a unit the form has no field for: V in litres, DN from
// the NPS table, the conversion a reasoning line; the texts in `t` then
// point at the converted values (kept in `drzac`), read as values.
void preracunaj_v_dn(const Stavka& s, const Izbori& izbori, TekstoviPolja& t,
                     std::array<std::string, 2>& drzac, Citac& c, ProvjerenaStavka& rez) {
    const std::size_t iv = indeks(Polje::V), idn = indeks(Polje::DN);
    if (izbori.jv != JedinicaZapremine::L) {
        const Broj b = procitaj_polje(s.v, false, s.po_vrijednosti[iv]);
        if (b.je_broj()) {
            const double litara = u_litre(b.vrijednost, izbori.jv);
            drzac[0] = broj_kao_tekst(litara);
            t.v = drzac[0];
            t.po_vrijednosti[iv] = true;
            rez.redovi_jedinica.push_back("V = " + fmt(b.vrijednost) + " " +
                                          std::string(oznaka_jedinice(izbori.jv)) + " = " +
                                          fmt(litara) + " l");
            rez.preracunato.emplace_back(PoljeStavke::v, drzac[0]);
        }
    }
    if (izbori.jd == JedinicaPrecnika::NPS) {
        const std::string_view tekst = obrezi_celiju(s.dn);
        if (tekst.empty()) return;
        const std::string nps = s.po_vrijednosti[idn]
                                    ? broj_kao_tekst(procitaj_broj(tekst).vrijednost)
                                    : std::string(tekst);
        const auto dn = dn_za_nps(nps);
        if (!dn) {
            c.greska(PoljeStavke::dn, std::string(naziv_u_poruci(Polje::DN)) + " — NPS " +
                                          citat_vrijednosti(tekst) +
                                          " nema nazivnog prečnika DN u tablici NPS → DN.");
            return;
        }
        drzac[1] = std::to_string(*dn);
        t.dn = drzac[1];
        t.po_vrijednosti[idn] = true;
        rez.redovi_jedinica.push_back("DN = NPS " + std::string(tekst) + " = DN " + drzac[1]);
        rez.preracunato.emplace_back(PoljeStavke::dn, drzac[1]);
    }
}

// PS given as an absolute pressure: less one standard atmosphere, said in a
// note and the reasoning; the item keeps the gauge value in its unit.
void apsolutni_ps(const Broj& ps, const Izbori& izbori, UlazniPodaci& u, Citac& c,
                  ProvjerenaStavka& rez) {
    if (!izbori.ps_apsolutni || !ps.je_broj()) return;
    const Jedinica j{izbori.jp, true};
    u.ps = u_bar_nadpritiska(ps.vrijednost, j);
    if (u.ps <= 0.0) {
        c.greska(PoljeStavke::ps, std::string(naziv_u_poruci(Polje::PS)) +
                                      " — apsolutni pritisak " + fmt(ps.vrijednost) + " " +
                                      tekst_jedinice(j) +
                                      " nije iznad atmosferskog (1,01325 bar).");
        return;
    }
    rez.redovi_jedinica.insert(rez.redovi_jedinica.begin(),
                               "PS = " + fmt(ps.vrijednost) + " " + tekst_jedinice(j) +
                                   " − 1,01325 bar = " + fmt_bar(u.ps) + " bar");
    rez.napomene.push_back(
        "ps — apsolutni pritisak je preračunat u nadpritisak (PS je nadpritisak): umanjen za "
        "1,01325 bar.");
    rez.preracunato.emplace_back(PoljeStavke::ps, broj_kao_tekst(iz_bara(u.ps, izbori.jp)));
    rez.preracunato.emplace_back(PoljeStavke::ps_jedinica, std::string(kljuc_jedinice(izbori.jp)));
}

// A pressure accessory's basis not given: what is given decides (V alone by
// volume, DN alone by nominal size, both by both, the higher counting), said
// in a note.
void osnov_iz_datog(const Stavka& s, Izbori& izbori, ProvjerenaStavka& rez) {
    auto& n = izbori.nenavedeni;
    if (izbori.vrsta != VrstaOpreme::pribor_pod_pritiskom ||
        std::find(n.begin(), n.end(), PoljeStavke::osnov_pribora) == n.end())
        return;
    const bool v = !obrezi_celiju(s.v).empty(), dn = !obrezi_celiju(s.dn).empty();
    if (!v && !dn) return;  // the default, said with the others
    izbori.osnov = v && dn ? OsnovPribora::OBA : (dn ? OsnovPribora::DN : OsnovPribora::V);
    std::erase(n, PoljeStavke::osnov_pribora);
    rez.napomene.push_back(std::string("osnov_pribora — nije navedeno; uzeto je „") +
                           std::string(kljuc(izbori.osnov)) + "” prema " +
                           (v && dn ? "navedenim V i DN (odlučuje viša kategorija)."
                                    : (dn ? "navedenom DN." : "navedenoj V.")));
    rez.podrazumijevano = true;
}

// An empty TS where the form takes it is 20 °C; where a higher TS would give
// another result (piping above 350 °C), the item fails naming TS rather than
// take the lower reading.
bool ts_odlucuje(const Stavka& s, const UlazniPodaci& u, const StanjeForme& forma, Citac& c) {
    if (!forma.ts || !obrezi_celiju(s.ts).empty()) return false;
    UlazniPodaci vruce = u;
    vruce.ts = TS_NAJVISE;
    const Rezultat hladno = klasifikuj(u), toplo = klasifikuj(vruce);
    if (tekst_rezultata(hladno) == tekst_rezultata(toplo)) return false;
    c.greska(PoljeStavke::ts,
             std::string(naziv_u_poruci(Polje::TS)) + " — nije navedeno, a utiče na rezultat: uz " +
                 fmt(TS_PODRAZUMIJEVANO) + " °C " + tekst_rezultata(hladno) + ", a iznad " +
                 fmt(TS_GRANICA_TABELE_7) + " °C " + tekst_rezultata(toplo) + "; navedite TS.");
    return true;
}

}  // namespace

ProvjerenaStavka provjeri_stavku(const Stavka& s) {
    ProvjerenaStavka rez;
    Citac c(rez);
    for (const std::string& n : s.neprocitano) c.greska(PoljeStavke::vrsta_opreme, n);
    Izbori izbori = procitaj_izbore(s, c);
    osnov_iz_datog(s, izbori, rez);
    UlazniPodaci u;
    u.vrsta_opreme = kljuc(izbori.vrsta);
    u.faza_fluida = kljuc(izbori.faza);
    u.grupa_fluida = broj(izbori.grupa);
    u.osnov_pribora = kljuc(izbori.osnov);
    std::vector<std::string> napomene_fluida;
    const auto nestabilni = fluid_stavke(s, izbori, u, c, rez, napomene_fluida);

    // The name and the label are limited whatever else is wrong.
    std::vector<std::pair<PoljeStavke, std::string>> duzine;
    for (const auto& [p, naziv, tekst] :
         {std::tuple{PoljeStavke::naziv_opreme, NAZIV_OPREME_U_PORUCI, &s.naziv_opreme},
          std::tuple{PoljeStavke::oznaka_projekta, OZNAKA_PROJEKTA_U_PORUCI, &s.oznaka_projekta}})
        if (auto poruka = provjeri_duzinu_naziva(naziv, obrezi_celiju(*tekst)))
            duzine.emplace_back(p, std::move(*poruka));
    auto uz_duzine = [&] {
        for (auto& [p, poruka] : duzine) c.greska(p, std::move(poruka));
    };
    if (!rez.greske.empty()) {
        uz_duzine();
        return rez;
    }

    // Which numbers are checked depends on the kind and the basis; PS and TS
    // against their bounds in the units they were typed in.
    const auto tabela =
        tekuca_tabela(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida, u.osnov_pribora);
    TekstoviPolja tekstovi{s.ps, s.v, s.dn, s.ts, s.po_vrijednosti};
    std::array<std::string, 2> preracunati;
    preracunaj_v_dn(s, izbori, tekstovi, preracunati, c, rez);
    const Provjera provjera = provjeri_ulaz(tekstovi, u.vrsta_opreme, u.osnov_pribora, tabela,
                                            opseg_unosa(izbori.jp, izbori.jt));
    for (std::size_t i = 0; i < provjera.poruke.size(); ++i)
        c.greska(polje_stavke(provjera.polja[i]), provjera.poruke[i]);
    uz_duzine();
    if (!rez.greske.empty()) return rez;

    auto broj = [&](std::string_view tekst, Polje p) {
        return procitaj_polje(tekst, p == Polje::TS,
                              tekstovi.po_vrijednosti[static_cast<std::size_t>(p)]);
    };
    const Broj ps = broj(s.ps, Polje::PS);
    const Broj ts = broj(s.ts, Polje::TS);
    u.ps = preracunaj(ps, izbori.jp).ili(0.0);
    u.v = broj(tekstovi.v, Polje::V).ili(0.0);
    u.dn = broj(tekstovi.dn, Polje::DN).ili(0.0);
    u.ts = preracunaj(ts, izbori.jt).ili(TS_PODRAZUMIJEVANO);
    const StanjeForme forma = stanje_forme(u);
    if (!forma.ts) u.ts.reset();  // TS plays no part where the form disables it
    std::vector<std::string> redovi_v_dn = std::move(rez.redovi_jedinica);
    if (ps.je_broj() || u.ts)
        rez.redovi_jedinica = redovi_jedinica(
            ps.ili(0.0), izbori.jp,
            u.ts && ts.je_broj() ? std::optional(ts.vrijednost) : std::nullopt, izbori.jt);
    if (izbori.ps_apsolutni && !rez.redovi_jedinica.empty() && ps.je_broj() &&
        izbori.jp != JedinicaPritiska::BAR)
        rez.redovi_jedinica.erase(rez.redovi_jedinica.begin());  // said with the atmosphere
    apsolutni_ps(ps, izbori, u, c, rez);
    if (!rez.greske.empty()) return rez;
    rez.redovi_jedinica.insert(rez.redovi_jedinica.end(), redovi_v_dn.begin(), redovi_v_dn.end());
    if (!forma.fluid && !rez.redovi_fluida.empty()) {
        rez.redovi_fluida.clear();
        rez.napomene.push_back(
            "fluid — stanje i grupa fluida ne utiču na ovu vrstu opreme; "
            "izvod je zanemaren.");
    } else {
        rez.napomene.insert(rez.napomene.end(), napomene_fluida.begin(), napomene_fluida.end());
    }
    posebni_slucajevi(s, forma, tabela, nestabilni, u, rez);
    if (ts_odlucuje(s, u, forma, c)) return rez;
    napomene_podrazumijevanih(izbori, u, forma, rez);
    u.naziv_opreme = obrezi_celiju(s.naziv_opreme);
    u.oznaka_projekta = obrezi_celiju(s.oznaka_projekta);
    rez.ulaz = std::move(u);
    return rez;
}

Rezultat razvrstaj(const UlazniPodaci& u, std::span<const std::string> redovi_fluida,
                   std::span<const std::string> redovi_jedinica) {
    Rezultat r = klasifikuj(u);
    r.obrazlozenje.insert(r.obrazlozenje.begin(), redovi_jedinica.begin(), redovi_jedinica.end());
    r.obrazlozenje.insert(r.obrazlozenje.begin(), redovi_fluida.begin(), redovi_fluida.end());
    return r;
}

Rezultat razvrstaj(const ProvjerenaStavka& p) {
    return razvrstaj(*p.ulaz, p.redovi_fluida, p.redovi_jedinica);
}

// ---------------------------------------------------------------------------
// Headers
// ---------------------------------------------------------------------------

namespace {

// The window's captions of each field (after its key), in the order of
// POLJA_STAVKE. A bare "Pritisak" or "Temperatura" is no caption: it may be
// an operating value, not PS or TS.
constexpr std::array<std::array<std::string_view, 5>, BROJ_POLJA> NASLOVI{{
    {"Vrsta opreme", "Vrsta", "Oprema"},
    {"Stanje fluida", "Faza fluida", "Stanje", "Faza"},
    {"Grupa fluida", "Grupa"},
    {"PS", "PS — najveći dozvoljeni pritisak", "Najveći dozvoljeni pritisak"},
    {"V", "V — zapremina", "Zapremina"},
    {"DN", "DN — nazivni prečnik", "Nazivni prečnik"},
    {"TS", "TS — najveća dozvoljena temp.", "TS — najveća dozvoljena temperatura",
     "Najveća dozvoljena temperatura"},
    {"Osnov razvrstavanja", "Osnov"},
    {"Kategorija štićene opreme", "Kategorija zaštićene opreme"},
    {"Nestabilni gas"},
    {"Aparat za gašenje / boca disajnog aparata", "Prenosni aparat"},
    {"Ekspres lonac"},
    {"Sklop za proizvodnju tople vode", "Topla voda"},
    {"Naziv opreme", "Naziv"},
    {"Oznaka projekta", "Oznaka"},
    {"Jedinica PS", "PS jedinica"},
    {"Jedinica TS", "TS jedinica"},
    {"Fluid", "Naziv fluida", "Medij"},
    {"H oznake", "Oznake opasnosti", "H oznake opasnosti"},
    {"Tačka paljenja", "Tačka paljenja [°C]", "Plamište"},
    {"Jedinica tačke paljenja"},
}};

// Columns a list keeps its own results in: never an input.
constexpr std::array<std::string_view, 10> REZULTATI{
    "kategorija", "kategorija opreme",  "kategorija ped", "ped kategorija",
    "category",   "ped category",       "moduli",         "modul",
    "modules",    "moduli ocjenjivanja"};

// A header's text without what stands in brackets, and every bracket's text
// (a bracket inside another is part of its text: "[bar(g)]").
std::pair<std::string, std::vector<std::string>> bez_zagrada(std::string_view s) {
    std::string tekst, tekuca;
    std::vector<std::string> upute;
    int dubina = 0;
    for (const char c : s) {
        if (c == '(' || c == '[') {
            if (dubina++ > 0) tekuca += c;
            continue;
        }
        if ((c == ')' || c == ']') && dubina > 0) {
            if (--dubina == 0)
                upute.push_back(std::exchange(tekuca, {}));
            else
                tekuca += c;
            continue;
        }
        (dubina > 0 ? tekuca : tekst) += c;
    }
    if (dubina > 0) tekst += "(" + tekuca;  // an unclosed bracket is text
    return {tekst, upute};
}

// The fields a name (brackets aside) names.
std::vector<PoljeStavke> polja_naziva(std::string_view tekst) {
    const std::string s = sazeto(tekst);
    std::vector<PoljeStavke> nadjena;
    if (s.empty()) return nadjena;
    for (std::size_t i = 0; i < BROJ_POLJA; ++i) {
        const auto p = static_cast<PoljeStavke>(i);
        bool jeste = s == sazeto(POLJA_STAVKE[i]);
        for (std::string_view n : naslovi_polja(p)) jeste = jeste || s == sazeto(n);
        if (jeste) nadjena.push_back(p);
    }
    return nadjena;
}

// "TS max", "max. TS", "PS design", "PS barg", "TS min": a number's name with
// words of the grammar of units around it. The field and those words, when
// the other words name a number's field.
std::optional<std::pair<PoljeStavke, std::vector<std::string>>> naziv_s_rijecima(
    std::string_view tekst) {
    std::string ime;
    std::vector<std::string> rijeci;
    std::size_t pocetak = 0;
    for (std::size_t i = 0; i <= tekst.size(); ++i) {
        if (i < tekst.size() && tekst[i] != ' ' && tekst[i] != ',' && tekst[i] != '\t') continue;
        const std::string_view r = tekst.substr(pocetak, i - pocetak);
        pocetak = i + 1;
        if (r.empty()) continue;
        if (procitaj_uputu(r).vrsta != VrstaUpute::nepoznata)
            rijeci.emplace_back(r);
        else
            (ime.empty() ? ime : ime += ' ') += r;
    }
    if (rijeci.empty()) return std::nullopt;
    const auto polja = polja_naziva(ime);
    if (polja.size() != 1 || !velicina_polja(polja[0])) return std::nullopt;
    return std::pair{polja[0], rijeci};
}

std::string kolona_u_poruci(std::string_view naziv) {
    return "zaglavlje — kolona " + citat_vrijednosti(obrezi_celiju(naziv));
}

}  // namespace

std::optional<Velicina> velicina_polja(PoljeStavke p) {
    switch (p) {
    case PoljeStavke::ps: return Velicina::pritisak;
    case PoljeStavke::v: return Velicina::zapremina;
    case PoljeStavke::dn: return Velicina::precnik;
    case PoljeStavke::ts:
    case PoljeStavke::tacka_paljenja: return Velicina::temperatura;
    default: return std::nullopt;
    }
}

std::span<const std::string_view> naslovi_polja(PoljeStavke p) {
    const auto& n = NASLOVI[indeks(p)];
    std::size_t k = 0;
    while (k < n.size() && !n[k].empty()) ++k;
    return {n.data(), k};
}

KolonaZaglavlja procitaj_kolonu(std::string_view naziv) {
    KolonaZaglavlja rez;
    auto [tekst, upute] = bez_zagrada(obrezi_celiju(naziv));
    std::vector<PoljeStavke> nadjena = polja_naziva(tekst);
    if (nadjena.empty()) {
        if (auto n = naziv_s_rijecima(tekst)) {
            nadjena.push_back(n->first);
            upute.insert(upute.end(), n->second.begin(), n->second.end());
        }
    }
    if (nadjena.empty()) {
        const std::string s = sazeto(tekst);
        rez.rezultat = std::find(REZULTATI.begin(), REZULTATI.end(), s) != REZULTATI.end();
        return rez;
    }
    if (nadjena.size() > 1) {
        rez.greska = kolona_u_poruci(naziv) + " odgovara poljima " +
                     std::string(naziv_polja(nadjena[0])) + " i " +
                     std::string(naziv_polja(nadjena[1])) + ".";
        return rez;
    }
    rez.polje = nadjena[0];
    const auto velicina = velicina_polja(*rez.polje);
    if (!velicina) return rez;  // a choice's or a text's hint does not count
    const JedinicaPolja j = procitaj_upute(*velicina, upute);
    if (!j.greska.empty()) {
        rez.greska = kolona_u_poruci(naziv) + ": " + j.greska + ".";
        return rez;
    }
    if (j.jedinica) rez.jedinica = tekst_jedinice(*j.jedinica);
    for (const std::string& r : j.rijeci)
        rez.napomene.push_back(kolona_u_poruci(naziv) + ": " + citat_vrijednosti(r) +
                               " ne nosi jedinicu; kolona se čita kao " +
                               std::string(naziv_polja(*rez.polje)) + ".");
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
