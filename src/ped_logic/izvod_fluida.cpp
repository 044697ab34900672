/*
 * Derives a fluid's state and group from its name, hazard statements and flash point, and words
 * the result for forms and documents. izvedi_fluid fills an IzvodFluida and collects errors
 * instead of stopping at the first; odluci_fluid sets that beside the typed state and group and
 * keeps the stricter. odluci_vise_fluida runs this pair for each name of a '+' list and lets the
 * caller's category function settle which fluid decides. The order of obrazlozenje is a contract
 * between izvedi_fluid and redovi_za_formu: the fluid's line, then the state's when red_faze is
 * set, then the rest, read back by position.
 */
#include "ped_logic/izvod_fluida.hpp"

#include <algorithm>

#include "ped_logic/clp.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/ped_logic.hpp"

namespace ped {

namespace {

std::string celzijusi(double t) { return fmt_celzijusa(t) + " °C"; }

// "Fluid: propan (CAS 74-98-6); H oznake: H220; tačka paljenja: 11 °C."
std::string red_fluida(const IzvodFluida& iz) {
    // The H piece is added whatever is known, so even an unknown name without statements gives "H
    // oznake: nema." and position 0 of obrazlozenje is filled. Call it once the typed statements
    // and flash point are merged in, or the line shows the table's data alone.
    std::vector<std::string> dijelovi;
    if (iz.fluid)
        dijelovi.push_back("Fluid: " + std::string(iz.fluid->naziv) + " (CAS " +
                           std::string(iz.fluid->cas) + ")");
    dijelovi.push_back("H oznake: " +
                       (iz.h_oznake.empty() ? std::string("nema") : spoji_oznake(iz.h_oznake)));
    if (iz.tacka_paljenja) dijelovi.push_back("tačka paljenja: " + celzijusi(*iz.tacka_paljenja));
    std::string s;
    for (const auto& d : dijelovi) s += (s.empty() ? "" : "; ") + d;
    return s + ".";
}

// Appends what u does not hold yet and keeps the order, so the fluid's own statements stay ahead
// of the typed ones. If u holds H220, typing "H220, H280" adds just H280; repeats within nove drop
// out too, because u grows while it is searched.
void dodaj_oznake(std::vector<std::string>& u, const std::vector<std::string>& nove) {
    for (const auto& h : nove)
        if (std::find(u.begin(), u.end(), h) == u.end()) u.push_back(h);
}

std::string naziv_faze_u_navodnicima(std::string_view faza) {
    return "\"" + std::string(naziv_faze(faza)) + "\"";
}

// A strict comparison: two equal states give false in both directions, and so does liquid against
// gas.
bool stroza_faza(std::string_view a, std::string_view b) { return a == FAZA_GAS && b != FAZA_GAS; }

}  // namespace

namespace {

// greske and polja_gresaka are parallel, entry i of one belonging to entry i of the other. Adding
// errors through this function keeps them the same length.
void greska(IzvodFluida& iz, PoljeFluida p, std::string tekst) {
    iz.greske.push_back(std::move(tekst));
    iz.polja_gresaka.push_back(p);
}

// What TS is needed for and TS is absent: the state of a known fluid from
// its vapour pressure, the group where a flash point or H226 compares with
// TS (Article 13(1)(a)(v) and its last sentence). One error of TS naming
// both; empty when TS is given or not needed.
struct PotrebanTs {
    bool za_fazu = false, za_grupu = false;
};

PotrebanTs potreban_ts(const IzvodFluida& iz, std::optional<double> ts) {
    if (ts) return {};
    // H226 asks for TS even without a flash point, so the merged statements must already be in iz,
    // the table's as well as the typed ones.
    const bool h226 =
        std::find(iz.h_oznake.begin(), iz.h_oznake.end(), "H226") != iz.h_oznake.end();
    // A fluid that is a gas at 20 °C has its state without TS, and an unknown name has no vapour
    // pressure to evaluate, so neither sets the first flag.
    return {iz.fluid != nullptr && !iz.fluid->gas_pri_20, h226 || iz.tacka_paljenja.has_value()};
}

std::string poruka_ts(const IzvodFluida& iz, const PotrebanTs& p) {
    // Expects at least one flag set, as izvedi_fluid checks before calling; the last branch of the
    // wording below stands for the group alone.
    const std::string ime = iz.fluid ? " „" + std::string(iz.fluid->naziv) + "”" : "";
    std::string s = "TS je potreban da se odredi ";
    s += p.za_fazu && p.za_grupu ? "stanje i grupa fluida" + ime
         : p.za_fazu             ? "stanje fluida" + ime
                                 : std::string("grupa fluida");
    std::vector<std::string> zasto;
    if (p.za_fazu) zasto.push_back("pritisak pare zavisi od temperature (član 4(1)(a), 4(1)(c))");
    // With both a flash point and H226 present the flash point is the reason given, since it is
    // the number that gets compared with TS.
    if (p.za_grupu)
        zasto.push_back(iz.tacka_paljenja
                            ? "tačka paljenja " + celzijusi(*iz.tacka_paljenja) +
                                  " se poredi sa TS (član 13(1)(a))"
                            : "H226 (zapaljiva tečnost, kategorija 3) se računa samo kada je "
                              "TS iznad tačke paljenja (član 13(1)(a)(v))");
    s += ": ";
    for (std::size_t i = 0; i < zasto.size(); ++i) s += (i ? "; " : "") + zasto[i];
    return s + "; upišite TS.";
}

}  // namespace

namespace {

// Generic names that stand for several fluids: never taken as one of them.
// Beside each, the table's fluids it may mean, or none.
struct OpsteIme {
    // Empty kandidati means that no list can be offered; poruka_nepoznatog then asks for the data
    // sheet's values instead.
    std::string_view ime, kandidati;
};
// The mixture in this text shows the '+' form that imena_fluida splits into separate fluids.
constexpr std::string_view GORIVI_GASOVI =
    "metan, propan, butan, acetilen, etilen, vodonik; smješa kao „propan + butan”";
constexpr std::string_view RASHLADNI =
    "R32, R134a, R410A, R1234yf, amonijak, ugljen-dioksid, propan";
// Both sides of the comparison pass through sazeto_ime, so entries may keep capitals, blanks and
// diacritics: "lož ulje" becomes "lozulje" and also matches "LOZ-ULJE".
constexpr OpsteIme OPSTA_IMENA[] = {
    {"alkohol", "metanol, etanol"},
    {"ulje", ""},
    {"termalno ulje", ""},
    {"gorivo", ""},
    {"lož ulje", ""},
    {"plin", GORIVI_GASOVI},
    {"gas", GORIVI_GASOVI},
    {"ukapljeni naftni gas", GORIVI_GASOVI},
    {"UNP", GORIVI_GASOVI},
    {"LPG", GORIVI_GASOVI},
    {"freon", RASHLADNI},
    {"rashladni fluid", RASHLADNI},
    {"rastvarač", "aceton, toluen, metanol, etanol"},
    {"inertni gas", "azot, ugljen-dioksid"},
};

// "Dušik", "d u s i k" and "DUSIK" alike: lower-case ASCII, č/ć/š/ž/đ
// simplified, blanks and hyphens dropped (as the table's names compare).
std::string sazeto_ime(std::string_view ime) {
    std::string k;
    for (std::size_t i = 0; i < ime.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(ime[i]);
        if (c == ' ' || c == '-' || c == '\t' || c == '_') continue;
        // These letters are two bytes in UTF-8, led by C4 or C5, so the second byte is consumed
        // here as well: š is C5 A1 and gives one 's'. A lead byte at the very end has no partner
        // and is dropped.
        if (c == 0xC4 || c == 0xC5) {  // č ć đ š ž and capitals: their base letter
            if (i + 1 < ime.size()) {
                const unsigned char d = static_cast<unsigned char>(ime[++i]);
                k += (d == 0x8C || d == 0x8D || d == 0x86 || d == 0x87) ? 'c'
                     : (d == 0xA0 || d == 0xA1)                         ? 's'
                     : (d == 0xBD || d == 0xBE)                         ? 'z'
                                                                        : 'd';
            }
            continue;
        }
        k += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return k;
}

// A name the table does not know: a generic one with its candidates, or
// any other.
std::string poruka_nepoznatog(const std::string& ime) {
    const std::string pocetak = std::string(NASLOV_FLUIDA) + " — \"" + ime + "\" ";
    const std::string inace =
        "upišite H oznake i tačku paljenja iz sigurnosno-tehničkog lista, ili izaberite fazu i "
        "grupu.";
    const std::string k = sazeto_ime(ime);
    // Generic names are looked for only to choose the message; the name stays an error either way.
    for (const OpsteIme& o : OPSTA_IMENA)
        if (sazeto_ime(o.ime) == k)
            return pocetak + "je opšti naziv, a ne jedan fluid" +
                   (o.kandidati.empty() ? "; " + inace
                                        : ": navedite koji (" + std::string(o.kandidati) + ").");
    return pocetak + "nije u tabeli fluida (ovranik-cli fluidi); " + inace;
}

}  // namespace

// The steps depend on each other: the table's data and the typed data are merged first, because
// the fluid's line, the need for TS and the group all read the merged values. An unknown name or
// an unreadable statement adds an error and the rest still runs, so one call reports all that is
// wrong.
IzvodFluida izvedi_fluid(const PodaciFluida& p, std::optional<double> ts) {
    IzvodFluida iz;
    // Empty data leaves obrazlozenje empty as well, the case redovi_za_formu tests before it skips
    // the first line.
    if (p.prazno()) return iz;
    if (!p.fluid.empty()) {
        iz.fluid = nadji_fluid(p.fluid);
        if (!iz.fluid) greska(iz, PoljeFluida::fluid, poruka_nepoznatog(p.fluid));
    }
    if (iz.fluid) {
        for (std::string_view h : iz.fluid->h_oznake) iz.h_oznake.emplace_back(h);
        iz.tacka_paljenja = iz.fluid->tacka_paljenja;
    }
    const ProcitaneOznake procitane = procitaj_h_oznake(p.h_oznake);
    dodaj_oznake(iz.h_oznake, procitane.oznake);
    for (const auto& n : procitane.neispravne)
        greska(iz, PoljeFluida::h_oznake, std::string(NASLOV_H_OZNAKA) + " — " + n);
    for (const auto& n : procitane.napomene)
        iz.napomene.push_back(std::string(NASLOV_H_OZNAKA) + " — " + n);
    // A typed flash point can lower the table's value but not raise it: with 11 °C in the table,
    // typing 20 keeps 11 and typing 5 gives 5.
    if (p.tacka_paljenja)
        iz.tacka_paljenja =
            iz.tacka_paljenja ? std::min(*iz.tacka_paljenja, *p.tacka_paljenja) : *p.tacka_paljenja;

    // Has to be the first line pushed, ahead of the state's and the group's, because
    // redovi_za_formu skips position 0 as the fluid's.
    iz.obrazlozenje.push_back(red_fluida(iz));
    const PotrebanTs potreban = potreban_ts(iz, ts);
    if (potreban.za_fazu || potreban.za_grupu) greska(iz, PoljeFluida::ts, poruka_ts(iz, potreban));
    // Without TS this runs just for a fluid that is a gas at 20 °C; any other known fluid has
    // received the TS error above and keeps its state absent.
    if (iz.fluid && (ts || iz.fluid->gas_pri_20)) {
        IzvedenaFaza f = izvedi_fazu(*iz.fluid, ts);
        iz.faza = f.faza;
        iz.pritisak_pare = f.pritisak_pare;
        iz.obrazlozenje.push_back(std::move(f.obrazlozenje));
        // Set together with the push above, so that a true flag guarantees that obrazlozenje[1]
        // exists and is the state's line.
        iz.red_faze = true;
    }
    // Hazard text that was typed counts even if no statement could be read from it, while an
    // unknown name alone gives no group.
    const bool nesto_o_grupi =
        iz.fluid || !iz.h_oznake.empty() || iz.tacka_paljenja || !p.h_oznake.empty();
    if (nesto_o_grupi && !potreban.za_grupu) {
        GrupaPoClp g = grupa_po_clp(iz.h_oznake, iz.tacka_paljenja, ts);
        iz.grupa = g.grupa;
        for (auto& red : g.obrazlozenje) iz.obrazlozenje.push_back(std::move(red));
        for (auto& n : g.napomene) iz.napomene.push_back(std::string(NASLOV_H_OZNAKA) + " — " + n);
    }
    // The first hit wins, so with both statements present H230 is recorded and one line is
    // written. It follows the group's lines, and redovi_za_formu joins it to them.
    for (std::string_view h : {"H230", "H231"})
        if (!iz.nestabilni_gas &&
            std::find(iz.h_oznake.begin(), iz.h_oznake.end(), h) != iz.h_oznake.end()) {
            iz.nestabilni_gas = std::string(h);
            iz.obrazlozenje.push_back(
                std::string(h) +
                " - hemijski nestabilan gas: poseban slučaj nestabilnih gasova (Prilog II, "
                "napomene uz tabele 1 i 6) primjenjuje se kao da je označen.");
        }
    return iz;
}

// State and group are settled separately by the same three cases: both known and different,
// derived, typed only. The typed state is compared as text, so it has to be the record's key and
// not the window's wording.
OdlukaFluida odluci_fluid(const IzvodFluida& izvod, std::optional<std::string_view> unesena_faza,
                          std::optional<int> unesena_grupa) {
    OdlukaFluida o;
    o.obrazlozenje = izvod.obrazlozenje;
    if (izvod.faza && unesena_faza && *unesena_faza != *izvod.faza) {
        // The two differ here, so if the derived state is not the gas, the typed one is kept as
        // the stricter. Liquid typed against gas derived gives gas; gas typed against liquid
        // derived stays gas.
        const bool izvedena_stroza = stroza_faza(*izvod.faza, *unesena_faza);
        const std::string_view faza = izvedena_stroza ? *izvod.faza : *unesena_faza;
        o.faza = std::string(faza);
        o.obrazlozenje.push_back(
            izvedena_stroza
                ? "Unesena faza " + naziv_faze_u_navodnicima(*unesena_faza) +
                      " je blaža od izvedene; primijenjena je izvedena, stroža faza " +
                      naziv_faze_u_navodnicima(faza) + "."
                : "Unesena faza " + naziv_faze_u_navodnicima(faza) + " je stroža od izvedene " +
                      naziv_faze_u_navodnicima(*izvod.faza) + " i zadržana je.");
    } else if (izvod.faza) {
        o.faza = std::string(*izvod.faza);
    } else if (unesena_faza) {
        o.faza = std::string(*unesena_faza);
    }
    if (izvod.grupa && unesena_grupa && *unesena_grupa != *izvod.grupa) {
        const bool izvedena_stroza = *izvod.grupa == 1;
        // Groups are 1 or 2 and these two differ, so one of them is 1, the stricter, whichever
        // side it came from.
        o.grupa = 1;
        o.obrazlozenje.push_back(
            izvedena_stroza ? "Unesena grupa " + std::to_string(*unesena_grupa) +
                                  " je blaža od izvedene; primijenjena je izvedena, stroža grupa 1."
                            : "Unesena grupa 1 je stroža od izvedene grupe " +
                                  std::to_string(*izvod.grupa) + " i zadržana je.");
    } else if (izvod.grupa) {
        o.grupa = izvod.grupa;
    } else if (unesena_grupa) {
        o.grupa = unesena_grupa;
    }
    return o;
}

std::vector<std::string> imena_fluida(std::string_view fluid) {
    std::vector<std::string> r;
    // The bound includes size(), and a missing '+' counts as one at the end, so the last piece
    // needs no code of its own. "voda + propan" has 13 bytes: '+' at 5 gives "voda", i becomes 6,
    // the end at 13 gives "propan", and i = 14 stops the loop.
    for (std::size_t i = 0; i <= fluid.size();) {
        const std::size_t plus = std::min(fluid.find('+', i), fluid.size());
        std::string_view ime = fluid.substr(i, plus - i);
        while (!ime.empty() && (ime.front() == ' ' || ime.front() == '\t')) ime.remove_prefix(1);
        while (!ime.empty() && (ime.back() == ' ' || ime.back() == '\t')) ime.remove_suffix(1);
        if (!ime.empty()) r.emplace_back(ime);
        i = plus + 1;
    }
    return r;
}

namespace {

// "voda — Gas / para, grupa 2: Kategorija II"
std::string red_fluida_u_komori(const FluidUKomori& f, Kategorija k) {
    // State and group can each be absent, when neither derived nor typed; a missing state is named
    // in the line, a missing group is left out.
    std::string s = f.ime + " — ";
    s += f.odluka.faza ? std::string(naziv_faze(*f.odluka.faza)) : std::string("stanje nije dato");
    s += f.odluka.grupa ? ", grupa " + std::to_string(*f.odluka.grupa) : std::string();
    return s + ": " + tekst_kategorije(k);
}

}  // namespace

// Entry i of kategorije belongs to entry i of r.fluidi. The errors of each fluid stay in its own
// izvod and are not gathered here, so the caller has to look through fluidi for them.
OdlukaViseFluida odluci_vise_fluida(
    const PodaciFluida& p, std::optional<double> ts, std::optional<std::string_view> unesena_faza,
    std::optional<int> unesena_grupa,
    const std::function<Kategorija(const FluidUKomori&)>& kategorija) {
    OdlukaViseFluida r;
    std::vector<Kategorija> kategorije;
    for (std::string& ime : imena_fluida(p.fluid)) {
        // The single name replaces the whole '+' text, so izvedi_fluid looks up one fluid at a
        // time.
        FluidUKomori f{ime, izvedi_fluid({ime, p.h_oznake, p.tacka_paljenja}, ts), {}};
        f.odluka = odluci_fluid(f.izvod, unesena_faza, unesena_grupa);
        // The category is asked for before f is moved into the result, since f must not be read
        // after the move.
        kategorije.push_back(kategorija(f));
        r.fluidi.push_back(std::move(f));
    }
    // The comparison is strict, so the first of equals stays: categories II, III, III give index
    // 1. With no fluid or one the loop does not run and the index remains 0.
    for (std::size_t i = 1; i < kategorije.size(); ++i)
        if (indeks(kategorije[i]) > indeks(kategorije[r.odlucujuci])) r.odlucujuci = i;
    for (std::size_t i = 0; i < r.fluidi.size(); ++i)
        r.obrazlozenje.push_back("Fluid " + std::to_string(i + 1) + " od " +
                                 std::to_string(r.fluidi.size()) + ": " +
                                 red_fluida_u_komori(r.fluidi[i], kategorije[i]) + ".");
    // Guards the indexing below, since odlucujuci is 0 even when there is no fluid at all.
    if (r.fluidi.empty()) return r;
    const FluidUKomori& o = r.fluidi[r.odlucujuci];
    r.obrazlozenje.push_back("Više fluida u istom prostoru: odlučuje " + o.ime +
                             ", fluid koji zahtijeva najvišu kategoriju (član 13(2)).");
    r.obrazlozenje.insert(r.obrazlozenje.end(), o.odluka.obrazlozenje.begin(),
                          o.odluka.obrazlozenje.end());
    return r;
}

std::vector<std::string> redovi_za_formu(const IzvodFluida& iz) {
    std::vector<std::string> r;
    // The derivation's lines: the fluid first, then the state's when a known
    // fluid and TS gave one, then the group's.
    std::size_t i = iz.obrazlozenje.empty() ? 0 : 1;
    // Advances i past the state's line, so that the group's loop starts right after it, at 2 with
    // a state line and at 1 without.
    if (iz.red_faze) {
        const std::string& razlog = iz.obrazlozenje[i++];
        r.push_back(iz.faza ? "Stanje: " + std::string(naziv_faze(*iz.faza)) + " — " + razlog
                            : "Stanje se ne izvodi — " + razlog);
    }
    // All remaining lines are joined into one: fluid, state, A, B with group 1 gives "Grupa 1 — A
    // B".
    if (iz.grupa) {
        std::string g = "Grupa " + std::to_string(*iz.grupa) + " —";
        for (; i < iz.obrazlozenje.size(); ++i) g += " " + iz.obrazlozenje[i];
        r.push_back(std::move(g));
    }
    r.insert(r.end(), iz.greske.begin(), iz.greske.end());
    r.insert(r.end(), iz.napomene.begin(), iz.napomene.end());
    return r;
}

PodaciFluida podaci_fluida(const UlazniPodaci& u) {
    // Positional: the first two members are both strings, so swapping them would still compile and
    // would look hazard statements up as a name.
    return {u.fluid, u.h_oznake, u.tacka_paljenja};
}

IzvodFluida izvod_ulaza(const UlazniPodaci& u) { return izvedi_fluid(podaci_fluida(u), u.ts); }

std::vector<RedPodatka> redovi_fluida(const UlazniPodaci& u) {
    std::vector<RedPodatka> r;
    const PodaciFluida p = podaci_fluida(u);
    if (p.prazno()) return r;
    // Several names are only listed, each with its CAS number or as typed. Statements and flash
    // point are the typed ones alone, and there is no vapour pressure row, as each fluid would
    // have its own.
    if (const auto imena = imena_fluida(p.fluid); imena.size() > 1) {
        std::string fluidi;
        for (const auto& ime : imena) {
            const Fluid* f = nadji_fluid(ime);
            fluidi += (fluidi.empty() ? "" : " + ") +
                      (f ? std::string(f->naziv) + " (CAS " + std::string(f->cas) + ")" : ime);
        }
        r.push_back({"Fluid", fluidi});
        if (const auto h = procitaj_h_oznake(p.h_oznake).oznake; !h.empty())
            r.push_back({"H oznake", spoji_oznake(h)});
        if (p.tacka_paljenja) r.push_back({"Tačka paljenja", celzijusi(*p.tacka_paljenja)});
        return r;
    }
    const IzvodFluida iz = izvedi_fluid(p, u.ts);
    if (iz.fluid)
        r.push_back(
            {"Fluid", std::string(iz.fluid->naziv) + " (CAS " + std::string(iz.fluid->cas) + ")"});
    else if (!p.fluid.empty())
        r.push_back({"Fluid", p.fluid});
    if (!iz.h_oznake.empty()) r.push_back({"H oznake", spoji_oznake(iz.h_oznake)});
    if (iz.tacka_paljenja) r.push_back({"Tačka paljenja", celzijusi(*iz.tacka_paljenja)});
    // Tested first because above the critical temperature a vapour pressure no longer applies,
    // even for a fluid that is a gas at 20 °C. Without TS the test is false.
    const bool iznad_kriticne = iz.fluid && u.ts && *u.ts > kriticna_temperatura(*iz.fluid);
    if (iznad_kriticne) {
        // Just the second number is used; formatting it as a pair with TS gives it enough decimals
        // not to look equal to a TS slightly above it.
        const ParBrojeva t = fmt_para(*u.ts, kriticna_temperatura(*iz.fluid), DECIMALE_CELZIJUSA);
        r.push_back(
            {"Pritisak pare pri TS", "TS iznad kritične temperature (" + t.b + " °C): gas"});
    } else if (iz.fluid && iz.fluid->gas_pri_20) {
        r.push_back({"Pritisak pare pri TS",
                     (iz.pritisak_pare ? fmt_pritiska_pare(*iz.pritisak_pare) + " bar aps. ("
                                       : std::string("(")) +
                         "gas pri 20 °C i 1013 mbar: ukapljeni gas, član 4(1)(a)(i))"});
    } else if (iz.pritisak_pare) {
        // Strictly greater: a pressure exactly at the limit is a liquid, which the text words as
        // "najviše".
        const bool gas = *iz.pritisak_pare > GRANICA_PRITISKA_PARE;
        r.push_back({"Pritisak pare pri TS", fmt_pritiska_pare(*iz.pritisak_pare) + " bar aps. (" +
                                                 (gas ? "više od " : "najviše ") +
                                                 fmt(GRANICA_PRITISKA_PARE) + " bar aps.: " +
                                                 (gas ? "gas, član 4(1)(a)(i), 4(1)(c)(i)"
                                                      : "tečnost, član 4(1)(a)(ii), 4(1)(c)(ii)") +
                                                 ")"});
    }
    return r;
}

}  // namespace ped
