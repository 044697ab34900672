// The fluid's state and group: hazard classes of Article 13(1)(a), water by
// IAPWS-IF97, the table of common fluids and the derivation with what was typed.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/clp.hpp"
#include "ped_logic/fluidi.hpp"
#include "ped_logic/izvod_fluida.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/pritisak_pare.hpp"
#include "ped_logic/stavka.hpp"
#include "provjere.hpp"

namespace {

using namespace ped;
using provjere::sadrzi;

std::string sve(const std::vector<std::string>& redovi) {
    std::string s;
    for (const auto& r : redovi) s += r + "\n";
    return s;
}

// ---------------------------------------------------------------------------
// Water, IAPWS-IF97 region 4
// ---------------------------------------------------------------------------

// The release's own verification values (Table 35).
TEST(Voda, If97VerificationValues) {
    const struct {
        double t_k, p_mpa, tolerancija;  // half a unit of the last digit given
    } slucajevi[] = {
        {300, 0.353658941e-2, 0.5e-11}, {500, 0.263889776e1, 0.5e-8}, {600, 0.123443146e2, 0.5e-7}};
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.t_k);
        const auto p = zasicenje_vode_mpa(s.t_k);
        ASSERT_TRUE(p);
        EXPECT_NEAR(*p, s.p_mpa, s.tolerancija);
    }
}

TEST(Voda, OutsideRegionFourIsNothing) {
    EXPECT_FALSE(zasicenje_vode_mpa(273.14));
    EXPECT_TRUE(zasicenje_vode_mpa(273.15));
    EXPECT_NEAR(*zasicenje_vode_mpa(TC_VODE_K), PC_VODE_MPA, 1e-4);
    EXPECT_FALSE(zasicenje_vode_mpa(647.1));
    EXPECT_FALSE(zasicenje_vode_mpa(std::nan("")));
}

// ---------------------------------------------------------------------------
// The table of fluids: each correlation at two temperatures against
// published saturation pressures (NIST Chemistry WebBook, from the fluids'
// reference equations of state; normal boiling points at 1,01325 bar).
// ---------------------------------------------------------------------------

struct Zasicenje {
    std::string_view fluid;
    double t;  // °C
    double p;  // bar absolute
};

constexpr Zasicenje ZASICENJA[] = {
    {"voda", 100.0, 1.01418},        {"voda", 200.0, 15.5467},
    {"vazduh", -194.247, 1.01325},   {"vazduh", -213.4, 0.052642},  // bubble points
    {"azot", -195.795, 1.01325},     {"azot", -173.15, 7.7827},
    {"kiseonik", -182.962, 1.01325}, {"kiseonik", -218.789, 0.0014628},
    {"ugljen-dioksid", 0.0, 34.851}, {"ugljen-dioksid", 20.0, 57.291},
    {"amonijak", -33.33, 1.01325},   {"amonijak", 20.0, 8.5748},
    {"propan", -42.114, 1.01325},    {"propan", 20.0, 8.3646},
    {"butan", -0.49, 1.01325},       {"butan", 20.0, 2.0792},
    {"metan", -161.483, 1.01325},    {"metan", -123.15, 10.40},
    {"vodonik", -252.781, 1.01325},  {"vodonik", -259.193, 0.073578},
    {"acetilen", -80.7, 1.2825},     {"acetilen", 21.11, 44.79},
    {"hlor", -34.04, 1.01325},       {"hlor", 20.0, 6.78},
    {"etilen", -103.77, 1.01325},    {"etilen", 0.0, 40.95},
    {"R134a", -26.07, 1.01325},      {"R134a", 25.0, 6.6538},
    {"R32", -51.65, 1.01325},        {"R32", 25.0, 16.902},
    {"R410A", -51.44, 1.01325},      {"R410A", 25.0, 16.53},
    {"R1234yf", -29.45, 1.01325},    {"R1234yf", 25.0, 6.83},
    {"metanol", 64.7, 1.01325},      {"metanol", 20.0, 0.1297},
    {"etanol", 78.29, 1.01325},      {"etanol", 20.0, 0.0587},
    {"aceton", 56.05, 1.01325},      {"aceton", 20.0, 0.246},
    {"toluen", 110.6, 1.01325},      {"toluen", 20.0, 0.029},
    {"argon", -185.848, 1.01325},    {"argon", -153.15, 12.13},
    {"izobutan", -11.749, 1.01325},  {"izobutan", 25.0, 3.506},
    {"propilen", -47.62, 1.01325},   {"propilen", 25.0, 11.54},
    {"R22", -40.81, 1.01325},        {"R22", 25.0, 10.44},
    {"R125", -48.09, 1.01325},       {"R125", 25.0, 13.77},
    {"R404A", -46.22, 1.01325},      {"R404A", 25.0, 12.55},  // bubble points
    {"R1234ze(E)", -18.97, 1.01325}, {"R1234ze(E)", 25.0, 4.99},
};

TEST(Fluidi, EachCorrelationMatchesPublishedSaturationPressures) {
    for (const Zasicenje& z : ZASICENJA) {
        SCOPED_TRACE(std::string(z.fluid) + " " + std::to_string(z.t));
        const Fluid* f = nadji_fluid(z.fluid);
        ASSERT_NE(f, nullptr);
        const auto p = pritisak_pare_bar(f->korelacija, u_kelvine(z.t));
        ASSERT_TRUE(p);
        EXPECT_NEAR(*p / z.p, 1.0, 0.01);
    }
}

TEST(Fluidi, EveryFluidIsCheckedTwiceAndDescribed) {
    std::map<std::string_view, int> provjere;
    for (const Zasicenje& z : ZASICENJA) ++provjere[z.fluid];
    for (const Fluid& f : FLUIDI) {
        SCOPED_TRACE(f.naziv);
        EXPECT_EQ(provjere[f.naziv], 2);
        EXPECT_FALSE(f.cas.empty());
        EXPECT_FALSE(f.izvor.empty());
        EXPECT_LT(najniza_temperatura(f), kriticna_temperatura(f));
        EXPECT_EQ(nadji_fluid(f.naziv), &f);
        EXPECT_EQ(nadji_fluid(f.cas), &f);
        for (std::string_view s : f.sinonimi) EXPECT_EQ(nadji_fluid(s), &f) << s;
        for (std::string_view h : f.h_oznake) {
            const auto r = procitaj_h_oznake(h);
            EXPECT_EQ(r.oznake.size(), 1u) << h;
        }
    }
}

TEST(Fluidi, NamesIgnoreCaseDiacriticsBlanksAndHyphens) {
    const struct {
        std::string_view ime;
        std::optional<std::string_view> fluid;
    } slucajevi[] = {
        {"vazduh", "vazduh"},
        {"Zrak", "vazduh"},
        {"  AZOT ", "azot"},
        {"Dušik", "azot"},
        {"dusik", "azot"},
        {"DUŠIK", "azot"},
        {"kisik", "kiseonik"},
        {"vodik", "vodonik"},
        {"Klor", "hlor"},
        {"ugljen dioksid", "ugljen-dioksid"},
        {"UgljenDioksid", "ugljen-dioksid"},
        {"ugljični dioksid", "ugljen-dioksid"},
        {"CO2", "ugljen-dioksid"},
        {"prirodni gas", "metan"},
        {"r-134a", "R134a"},
        {"R 410 A", "R410A"},
        {"74-98-6", "propan"},
        {"etil-alkohol", "etanol"},
        {"R600a", "izobutan"},
        {"R1270", "propilen"},
        {"r1234ze(e)", "R1234ze(E)"},
        // A generic name is no fluid.
        {"alkohol", std::nullopt},
        {"benzin", std::nullopt},
        {"", std::nullopt},
        {" - ", std::nullopt},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        const Fluid* f = nadji_fluid(s.ime);
        if (!s.fluid) {
            EXPECT_EQ(f, nullptr);
            continue;
        }
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->naziv, *s.fluid);
    }
}

// ---------------------------------------------------------------------------
// State from the vapour pressure at TS
// ---------------------------------------------------------------------------

struct SlucajFaze {
    std::string_view fluid;
    std::optional<double> ts;
    std::optional<std::string_view> faza;
    std::vector<std::string_view> u_obrazlozenju;
};

TEST(IzvedenaFaza, VapourPressureAgainstOneAndAHalfBarAbsolute) {
    const std::vector<SlucajFaze> slucajevi{
        {"voda",
         100,
         FAZA_TECNOST,
         {"1,01 bar aps.", "najviše 1,513 bar aps.", "član 4(1)(a)(ii)"}},
        // Water at 130 °C: 2,70 bar, a "hot water" vessel is a gas vessel.
        {"voda", 130, FAZA_GAS, {"2,7 bar aps.", "više od 1,513 bar aps.", "član 4(1)(a)(i)"}},
        {"voda", 200, FAZA_GAS, {"15,55 bar aps."}},
        // 111,6 °C: 1,5125 bar; 111,7 °C: 1,5176 bar. Beside the threshold
        // a value carries the digits that show its side, never rounded across.
        {"voda", 111.6, FAZA_TECNOST, {"1,5125 bar aps., najviše 1,513"}},
        {"voda", 111.7, FAZA_GAS, {"1,518 bar aps., više od 1,513"}},
        {"voda", 380, FAZA_GAS, {"iznad kritične temperature (voda: 373,95 °C)"}},
        {"propan", 20, FAZA_GAS, {"8,37 bar aps."}},
        {"azot", 20, FAZA_GAS, {"iznad kritične temperature (azot: -146,95 °C)"}},
        {"toluen", 20, FAZA_TECNOST, {"0,0291 bar aps."}},
        {"etanol", 100, FAZA_GAS, {"2,2"}},
        {"toluen", -120, std::nullopt, {"izvan opsega", "-94,97 °C do 318,65 °C", "ne izvodi"}},
        {"voda", -10, std::nullopt, {"izvan opsega"}},
        {"voda", std::nullopt, std::nullopt, {"TS nije dat"}},
        // Article 4(1)(a)(i): a gas at 20 °C and 1013 mbar stays a gas, a
        // liquefied gas, whatever its TS; its vapour pressure is shown.
        {"butan", 5, FAZA_GAS, {"ukapljeni gas (član 4(1)(a)(i))", "TS = 5 °C: 1,2"}},
        {"propan", -35, FAZA_GAS, {"ukapljeni gas", "1,3"}},
        {"amonijak", -30, FAZA_GAS, {"ukapljeni gas", "1,19 bar aps."}},
        {"propan", -200, FAZA_GAS, {"ukapljeni gas", "izvan opsega", "-187,68 °C do 96,7 °C"}},
        {"propan", std::nullopt, FAZA_GAS, {"gas pri svakoj TS."}},
        // The digits that show the comparison: 111,62 °C is 1,5135 bar, above
        // 1,513; 373,95 °C lies above 373,946 °C.
        {"voda", 111.62, FAZA_GAS, {"1,5135 bar aps., više od 1,513"}},
        {"voda",
         373.95,
         FAZA_GAS,
         {"TS = 373,95 °C je iznad kritične temperature (voda: 373,946 °C)"}},
    };
    for (const SlucajFaze& s : slucajevi) {
        SCOPED_TRACE(std::string(s.fluid) + " " + std::to_string(s.ts.value_or(-999)));
        const IzvedenaFaza f = izvedi_fazu(*nadji_fluid(s.fluid), s.ts);
        EXPECT_EQ(f.faza, s.faza);
        for (std::string_view d : s.u_obrazlozenju)
            EXPECT_TRUE(sadrzi(f.obrazlozenje, d)) << d << "\n" << f.obrazlozenje;
    }
}

// ---------------------------------------------------------------------------
// Group from the hazard classes of Article 13(1)(a)
// ---------------------------------------------------------------------------

TEST(Clp, HazardTableCoversTheArticlesPoints) {
    std::set<std::string_view> oznake;
    for (const KlasaOpasnosti& k : KLASE_CLANA_13) {
        EXPECT_FALSE(k.h_oznake.empty()) << k.tacka;
        oznake.insert(k.h_oznake.begin(), k.h_oznake.end());
        EXPECT_EQ(k.iznad_tacke_paljenja, k.tacka == "(v)");
    }
    const std::set<std::string_view> clan_13{
        "H200", "H201", "H202", "H203", "H204", "H205", "H220", "H221", "H230", "H231",
        "H270", "H224", "H225", "H226", "H228", "H240", "H241", "H242", "H250", "H260",
        "H261", "H271", "H272", "H300", "H310", "H330", "H331", "H370", "H232"};
    EXPECT_EQ(oznake, clan_13);
    EXPECT_EQ(citat(KLASE_CLANA_13[0]), "član 13(1)(a)(i)");
    EXPECT_EQ(citat(KLASE_CLANA_13[16]), "član 13(1)(a)(xvii)");
}

struct SlucajGrupe {
    std::string_view h;
    std::optional<double> tacka_paljenja, ts;
    int grupa;
    std::vector<std::string_view> u_obrazlozenju;
    std::size_t redova = 1;
};

TEST(Clp, GroupFromHazardStatementsFlashPointAndTs) {
    const std::vector<SlucajGrupe> slucajevi{
        {"H225", {}, 20, 1, {"H225 - zapaljive tečnosti, kategorije 1 i 2", "(iv)", "grupa 1"}},
        {"H224", {}, 20, 1, {"(iv)"}},
        {"H301", {}, 20, 2, {"Nijedna klasa", "H oznake: H301", "grupa 2 (član 13(1)(b))"}},
        {"H300", {}, 20, 1, {"akutna oralna", "(xiv)"}},
        {"H331", {}, 20, 1, {"(xvi)"}},
        {"H311", {}, 20, 2, {"Nijedna"}},
        {"H310", {}, 20, 1, {"(xv)"}},
        {"H370", {}, 20, 1, {"(xvii)"}},
        {"H371", {}, 20, 2, {"Nijedna"}},
        {"H220 H280", {}, 20, 1, {"(ii)"}},
        {"H270", {}, 20, 1, {"oksidujući gasovi", "(iii)"}},
        {"H230", {}, 20, 1, {"(ii)"}},
        {"H200", {}, 20, 1, {"(i)"}},
        {"H228", {}, 20, 1, {"(vi)"}},
        {"H261", {}, 20, 1, {"(x)"}},
        // A statement of two classes counts once, for the liquids' point:
        // a fluid is no solid.
        {"H272", {}, 20, 1, {"H272 - oksidujuće tečnosti", "(xi)"}},
        {"H250", {}, 20, 1, {"H250 - piroforne tečnosti", "(viii)"}},
        {"H242", {}, 20, 1, {"H242 - samoreagujuće", "(vii)"}},
        // Pyrophoric gas: a flammable gas of category 1A.
        {"H232", {}, 20, 1, {"H232 - zapaljivi gasovi", "(ii)"}},
        {"H301+H311", {}, 20, 2, {"H oznake: H301, H311"}},
        {"H300+H310+H330", {}, 20, 1, {"(xiv)", "(xv)", "(xvi)"}, 3},
        // Desensitised explosives: no class of the directive, a warning.
        {"H207", {}, 20, 2, {"Nijedna klasa", "Upozorenje: H207 - desenzibilisani eksplozivi"}, 2},
        {"H330 H331", {}, 20, 1, {"H330, H331 - akutna inhalaciona"}},
        {"H225 H331 H370", {}, 20, 1, {"(iv)", "(xvi)", "(xvii)"}, 3},
        // Point (v): a category 3 flammable liquid above its flash point.
        {"H226", 40.0, 60.0, 1, {"TS = 60 °C iznad tačke paljenja 40 °C", "(v)", "grupa 1"}},
        {"H226", 40.0, 30.0, 2, {"nije iznad tačke paljenja 40 °C", "se ne primjenjuje"}, 2},
        {"H226", 40.0, 40.0, 2, {"nije iznad"}, 2},
        {"H226", 30.0, 30.0001, 1, {"TS = 30,0001 °C iznad tačke paljenja 30 °C"}},
        {"", 30.0, 29.9999, 2, {"TS = 29,9999 °C nije iznad tačke paljenja 30 °C"}},
        {"H226", {}, 30.0, 1, {"tačka paljenja nije data", "strože", "(v)"}},
        {"H226", 40.0, {}, 1, {"TS nije dat", "strože"}},
        // The last sentence of point (a): any fluid above its flash point.
        {"", 200.0, 250.0, 1, {"TS = 250 °C je iznad tačke paljenja 200 °C", "posljednja"}},
        {"", 200.0, 150.0, 2, {"bez H oznaka", "TS = 150 °C nije iznad tačke paljenja 200 °C"}},
        {"H304", 55.0, 60.0, 1, {"posljednja rečenica"}},
        {"", {}, 20, 2, {"bez H oznaka"}},
    };
    for (const SlucajGrupe& s : slucajevi) {
        SCOPED_TRACE(std::string(s.h) + " fp " + std::to_string(s.tacka_paljenja.value_or(-999)) +
                     " ts " + std::to_string(s.ts.value_or(-999)));
        const auto oznake = procitaj_h_oznake(s.h).oznake;
        const GrupaPoClp g = grupa_po_clp(oznake, s.tacka_paljenja, s.ts);
        EXPECT_EQ(g.grupa, s.grupa);
        EXPECT_EQ(g.obrazlozenje.size(), s.redova) << sve(g.obrazlozenje);
        for (std::string_view d : s.u_obrazlozenju) EXPECT_TRUE(sadrzi(sve(g.obrazlozenje), d));
    }
}

TEST(Clp, ReadingHazardStatements) {
    const struct {
        std::string_view tekst;
        std::vector<std::string> oznake;
        std::vector<std::string_view> neispravne;  // part of each refusal, in order
        bool nema = false;
        std::size_t napomena = 0;
    } slucajevi[] = {
        {"H225, H319", {"H225", "H319"}, {}},
        {"H225 H319", {"H225", "H319"}, {}},
        {"h225;h319  ", {"H225", "H319"}, {}},
        {"H300+H310+H330", {"H300", "H310", "H330"}, {}},
        {"H301+H311", {"H301", "H311"}, {}},
        {"H225, H225", {"H225"}, {}},
        {"H360FD H361d euh066 H350i", {"H360FD", "H361d", "EUH066", "H350i"}, {}},
        // The letters in another case where only one statement has them.
        {"H361D H350I", {"H361d", "H350i"}, {}},
        {"EUH380 EUH451 EUH209A H420", {"EUH380", "EUH451", "EUH209A", "H420"}, {}},
        {"", {}, {}},
        {"nema", {}, {}, true},
        {" - ", {}, {}, true},
        {"NEMA", {}, {}, true},
        // A form that is no statement, and codes CLP does not have.
        {"H22, 225, Hxyz, H2250",
         {},
         {"\"H22\" nije oznaka opasnosti", "\"225\"", "\"Hxyz\"", "\"H2250\""}},
        {"zapaljivo H225", {"H225"}, {"\"zapaljivo\" nije oznaka opasnosti"}},
        {"H999 H120 H123 H331x H227",
         {},
         {"\"H999\" nije oznaka opasnosti iz CLP-a", "\"H120\"", "\"H123\"", "\"H331x\"",
          "\"H227\""}},
        {"H360fd", {}, {"nije jednoznačna oznaka opasnosti (H360FD ili H360Fd)"}},
        {"EUH059", {}, {"ukinuta; opasnost po ozonski omotač je danas H420"}},
        {"EUH001", {}, {"ukinuta"}},
        {"H220+H999", {"H220"}, {"\"H999\""}},
        // "nema" among statements is no statement.
        {"H225 nema", {"H225"}, {"\"nema\" nije oznaka opasnosti"}},
        // A combination Annex III does not list: read as its parts, said.
        {"H225+H319", {"H225", "H319"}, {}, false, 1},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        const ProcitaneOznake r = procitaj_h_oznake(s.tekst);
        EXPECT_EQ(r.oznake, s.oznake);
        ASSERT_EQ(r.neispravne.size(), s.neispravne.size()) << sve(r.neispravne);
        for (std::size_t i = 0; i < s.neispravne.size(); ++i)
            EXPECT_TRUE(sadrzi(r.neispravne[i], s.neispravne[i])) << r.neispravne[i];
        EXPECT_EQ(r.nema, s.nema);
        EXPECT_EQ(r.napomene.size(), s.napomena) << sve(r.napomene);
    }
    EXPECT_EQ(spoji_oznake(procitaj_h_oznake("H225 H319").oznake), "H225, H319");
}

// The table: every code once, of CLP's form, and every statement that
// Article 13(1)(a) names is among them; every combination's parts too.
TEST(Clp, TheTableOfStatementsIsWholeAndConsistent) {
    std::set<std::string_view> kodovi;
    for (const OznakaClp& o : OZNAKE_CLP) {
        EXPECT_TRUE(kodovi.insert(o.kod).second) << o.kod;
        EXPECT_FALSE(o.klasa.empty()) << o.kod;
        const auto r = procitaj_h_oznake(o.kod);
        EXPECT_EQ(r.oznake, std::vector<std::string>{std::string(o.kod)});
    }
    for (const KlasaOpasnosti& k : KLASE_CLANA_13)
        for (std::string_view h : k.h_oznake) EXPECT_TRUE(kodovi.contains(h)) << h;
    for (std::string_view k : KOMBINOVANE_OZNAKE) {
        const auto r = procitaj_h_oznake(k);
        EXPECT_TRUE(r.neispravne.empty() && r.napomene.empty()) << k;
        EXPECT_GE(r.oznake.size(), 2u) << k;
    }
    // The hazard classes' ranges: physical H2xx, health H3xx, environment H4xx.
    for (std::string_view h : {"H200", "H232", "H290", "H300", "H373", "H400", "H420"})
        EXPECT_TRUE(kodovi.contains(h)) << h;
}

// ---------------------------------------------------------------------------
// The derivation and what was typed
// ---------------------------------------------------------------------------

struct SlucajOdluke {
    PodaciFluida podaci;
    std::optional<double> ts;
    std::optional<std::string_view> unesena_faza;
    std::optional<int> unesena_grupa;
    std::optional<std::string> faza;
    std::optional<int> grupa;
    std::vector<std::string_view> u_obrazlozenju;
    std::vector<std::string_view> nije_u_obrazlozenju{};
};

TEST(OdlukaFluida, DerivedAndTypedTheStricterWins) {
    const std::string gas(FAZA_GAS), tecnost(FAZA_TECNOST);
    const std::vector<SlucajOdluke> slucajevi{
        // Hot water: a gas at 130 °C, a liquid at 100 °C.
        {{"voda"}, 130.0, {}, {}, gas, 2, {"Fluid: voda (CAS 7732-18-5)", "2,7 bar aps."}},
        {{"voda"}, 100.0, {}, {}, tecnost, 2, {"1,01 bar aps."}},
        {{"voda"}, 200.0, {}, {}, gas, 2, {"15,55 bar aps."}},
        {{"propan"}, 20.0, {}, {}, gas, 1, {"H220 - zapaljivi gasovi", "8,37 bar"}},
        {{"azot"}, 20.0, {}, {}, gas, 2, {"iznad kritične temperature", "Nijedna klasa"}},
        {{"metanol"}, 20.0, {}, {}, tecnost, 1, {"(iv)", "(xvi)", "(xvii)"}},
        // Typed milder than derived: the derivation wins with a note.
        {{"", "H220"},
         20.0,
         {},
         2,
         {},
         1,
         {"H220",
          "Unesena grupa 2 je blaža od izvedene; primijenjena je izvedena, stroža "
          "grupa 1."}},
        {{"voda"},
         130.0,
         FAZA_TECNOST,
         2,
         gas,
         2,
         {"Unesena faza \"Tečnost\" je blaža od izvedene; primijenjena je izvedena, stroža "
          "faza \"Gas / para\"."}},
        // Typed stricter than derived: what was typed stays, with a note.
        {{"voda"},
         100.0,
         FAZA_GAS,
         1,
         gas,
         1,
         {"Unesena faza \"Gas / para\" je stroža od izvedene \"Tečnost\" i zadržana je.",
          "Unesena grupa 1 je stroža od izvedene grupe 2 i zadržana je."}},
        // Equal: no note.
        {{"propan"}, 20.0, FAZA_GAS, 1, gas, 1, {"H220"}, {"Unesena"}},
        // Nothing derived for the state: the typed state holds.
        {{"", "H225"}, 20.0, FAZA_TECNOST, {}, tecnost, 1, {"H oznake: H225"}},
        {{"toluen"}, -120.0, FAZA_TECNOST, {}, tecnost, 1, {"izvan opsega"}},
        {{"toluen"}, -120.0, {}, {}, {}, 1, {"izvan opsega"}},
        // A liquefied gas is a gas at every TS: a typed liquid is milder.
        {{"butan"}, -10.0, FAZA_TECNOST, {}, gas, 1, {"ukapljeni gas", "Unesena faza"}},
        // Flash point: the typed one and the table's, the lower counts.
        {{"etanol", "", 10.0}, 12.0, {}, {}, tecnost, 1, {"tačka paljenja: 10 °C"}},
        {{"etanol", "", 30.0}, 12.0, {}, {}, tecnost, 1, {"tačka paljenja: 13 °C"}},
        {{"", "", 200.0}, 250.0, FAZA_TECNOST, 2, tecnost, 1, {"posljednja rečenica"}},
        {{"", "H226", 40.0}, 30.0, {}, {}, {}, 2, {"se ne primjenjuje"}},
        {{"", "H226", 40.0}, 60.0, {}, {}, {}, 1, {"(v)"}},
        // "nema": the fluid has no statements, group 2 said.
        {{"", "nema"}, 20.0, FAZA_TECNOST, {}, tecnost, 2, {"H oznake: nema", "bez H oznaka"}},
        // Nothing known: nothing derived, no lines.
        {{}, 20.0, FAZA_GAS, 2, gas, 2, {}},
        {{}, 20.0, {}, {}, {}, {}, {}},
    };
    for (const SlucajOdluke& s : slucajevi) {
        SCOPED_TRACE(s.podaci.fluid + "|" + s.podaci.h_oznake + " ts " +
                     std::to_string(s.ts.value_or(-999)));
        const IzvodFluida iz = izvedi_fluid(s.podaci, s.ts);
        EXPECT_TRUE(iz.greske.empty()) << sve(iz.greske);
        const OdlukaFluida o = odluci_fluid(iz, s.unesena_faza, s.unesena_grupa);
        EXPECT_EQ(o.faza, s.faza);
        EXPECT_EQ(o.grupa, s.grupa);
        for (std::string_view d : s.u_obrazlozenju) EXPECT_TRUE(sadrzi(sve(o.obrazlozenje), d));
        for (std::string_view d : s.nije_u_obrazlozenju)
            EXPECT_FALSE(sadrzi(sve(o.obrazlozenje), d));
        if (s.podaci.prazno()) {
            EXPECT_TRUE(o.obrazlozenje.empty());
        }
    }
}

// Generic names are refused with the table's candidates, never guessed:
// "alkohol" at 80 °C is no ethanol (liquid), it may be methanol (a gas).
TEST(OdlukaFluida, GenericNamesAreRefusedWithTheirCandidates) {
    const struct {
        std::string_view ime, poruka;
    } slucajevi[] = {
        {"alkohol",
         "Fluid — \"alkohol\" je opšti naziv, a ne jedan fluid: navedite koji (metanol, etanol)."},
        {"Ulje", "je opšti naziv, a ne jedan fluid; upišite H oznake i tačku paljenja"},
        {"FREON", "navedite koji (R32, R134a"},
        {"plin", "metan, propan"},
        {"lož-ulje", "je opšti naziv"},
        {"Rastvarac", "aceton, toluen"},
        {"benzin", "nije u tabeli fluida"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        const IzvodFluida iz = izvedi_fluid({std::string(s.ime), "", std::nullopt}, 80.0);
        EXPECT_FALSE(iz.fluid);
        ASSERT_EQ(iz.greske.size(), 1u);
        EXPECT_TRUE(sadrzi(iz.greske[0], s.poruka)) << iz.greske[0];
    }
}

// Article 4(1)(a)(i): the table's "gas at 20 °C" agrees with the
// correlation: above the critical temperature, or a vapour pressure above
// 1013 mbar at 20 °C.
TEST(Fluidi, GasAt20AgreesWithTheCorrelation) {
    for (const Fluid& f : FLUIDI) {
        SCOPED_TRACE(f.naziv);
        const auto p = pritisak_pare_bar(f.korelacija, u_kelvine(20.0));
        EXPECT_EQ(f.gas_pri_20, kriticna_temperatura(f) < 20.0 || (p && *p > 1.01325));
    }
}

TEST(OdlukaFluida, UnknownNamesAndPiecesAreErrorsNeverIgnored) {
    const IzvodFluida iz = izvedi_fluid({"benzin", "H225 H3O1 H999"}, 20.0);
    ASSERT_EQ(iz.greske.size(), 3u);
    EXPECT_TRUE(sadrzi(iz.greske[0], "\"benzin\" nije u tabeli fluida"));
    EXPECT_TRUE(sadrzi(iz.greske[1], "H oznake — \"H3O1\" nije oznaka opasnosti"));
    EXPECT_TRUE(sadrzi(iz.greske[2], "H oznake — \"H999\" nije oznaka opasnosti iz CLP-a"));
    EXPECT_EQ(iz.polja_gresaka,
              (std::vector{PoljeFluida::fluid, PoljeFluida::h_oznake, PoljeFluida::h_oznake}));
    EXPECT_EQ(iz.grupa, 1);  // what could be read still counts
    EXPECT_FALSE(iz.faza);
}

// The documents' rows: what was given, and the vapour pressure with its threshold.
TEST(OdlukaFluida, RowsOfTheDocumentsInputTable) {
    UlazniPodaci u;
    EXPECT_TRUE(redovi_fluida(u).empty());
    u.fluid = "Voda";
    u.ts = 130.0;
    auto r = redovi_fluida(u);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].naziv, "Fluid");
    EXPECT_EQ(r[0].vrijednost, "voda (CAS 7732-18-5)");
    EXPECT_EQ(r[1].naziv, "Pritisak pare pri TS");
    EXPECT_EQ(r[1].vrijednost,
              "2,7 bar aps. (više od 1,513 bar aps.: gas, član 4(1)(a)(i), 4(1)(c)(i))");
    u = {};
    u.fluid = "nafta";
    u.h_oznake = "H226 h304";
    u.tacka_paljenja = 55.0;
    u.ts = 60.0;
    r = redovi_fluida(u);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].vrijednost, "nafta");
    EXPECT_EQ(r[1].vrijednost, "H226, H304");
    EXPECT_EQ(r[2].vrijednost, "55 °C");
    u = {};
    u.fluid = "propan";
    u.ts = 100.0;
    EXPECT_EQ(redovi_fluida(u).back().vrijednost, "TS iznad kritične temperature (96,7 °C): gas");
}

TEST(OdlukaFluida, LinesUnderTheFormsFields) {
    EXPECT_TRUE(redovi_za_formu(izvedi_fluid({}, 20.0)).empty());
    auto r = redovi_za_formu(izvedi_fluid({"propan"}, 20.0));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].starts_with("Stanje: Gas / para — propan je gas pri 20 °C"));
    EXPECT_TRUE(r[1].starts_with("Grupa 1 — H220 - zapaljivi gasovi"));
    r = redovi_za_formu(izvedi_fluid({"toluen"}, -250.0));
    EXPECT_TRUE(r[0].starts_with("Stanje se ne izvodi — TS = -250 °C je izvan opsega"));
    r = redovi_za_formu(izvedi_fluid({"", "H301 X"}, 20.0));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].starts_with("Grupa 2 — Nijedna klasa"));
    EXPECT_TRUE(sadrzi(r[1], "\"X\" nije oznaka opasnosti"));
}

// ---------------------------------------------------------------------------
// Fluids at their TS through the one reader: state, group, table, category
// (PS 10 bar, V 100 l unless the row says otherwise).
// ---------------------------------------------------------------------------

TEST(FluidOdlucuje, FluidsAtTheirTsGiveStateGroupTableAndCategory) {
    const struct {
        std::string_view fluid;
        std::string_view ts;
        std::string_view faza;
        int grupa;
        int tabela;
        Kategorija kategorija;
        std::string_view u_obrazlozenju;
    } slucajevi[] = {
        // Liquefied gases (Article 4(1)(a)(i)) at low TS: gases, not liquids.
        {"butan", "5", FAZA_GAS, 1, 1, KAT_III, "ukapljeni gas (član 4(1)(a)(i))"},
        {"propan", "-35", FAZA_GAS, 1, 1, KAT_III, "ukapljeni gas"},
        {"amonijak", "-30", FAZA_GAS, 1, 1, KAT_III, "ukapljeni gas"},
        {"R134a", "-20", FAZA_GAS, 2, 2, KAT_II, "ukapljeni gas"},
        {"propan", "", FAZA_GAS, 1, 1, KAT_III, "gas pri svakoj TS"},
        // Water around 111,6 °C (IAPWS-IF97: 1,5125 and 1,5135 bar).
        {"voda", "111,6", FAZA_TECNOST, 2, 4, KAT_SEP, "1,5125 bar aps., najviše 1,513"},
        {"voda", "111,62", FAZA_GAS, 2, 2, KAT_II, "1,5135 bar aps., više od 1,513"},
        // Methanol at 80 °C: 1,81 bar (Poling), a gas of group 1.
        {"metanol", "80", FAZA_GAS, 1, 1, KAT_III, "više od 1,513"},
        {"metanol", "20", FAZA_TECNOST, 1, 3, KAT_I, "najviše 1,513"},
        // Acetylene: a gas of group 1, and a chemically unstable one (H230).
        {"acetilen", "20", FAZA_GAS, 1, 1, KAT_III, "H230 - hemijski nestabilan gas"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(std::string(c.fluid) + " " + std::string(c.ts));
        const auto p = provjeri_stavku(
            {.ps = "10", .v = "100", .ts = std::string(c.ts), .fluid = std::string(c.fluid)});
        ASSERT_TRUE(p.ulaz) << (p.greske.empty() ? "" : p.greske[0]);
        EXPECT_EQ(p.ulaz->faza_fluida, c.faza);
        EXPECT_EQ(p.ulaz->grupa_fluida, c.grupa);
        const Rezultat r = razvrstaj(p);
        EXPECT_EQ(r.broj_tabele, c.tabela);
        EXPECT_EQ(r.kategorija, c.kategorija);
        EXPECT_TRUE(sadrzi(sve(r.obrazlozenje), c.u_obrazlozenju)) << sve(r.obrazlozenje);
    }
}

// Acetylene (H220, H230): a chemically unstable gas, so the unstable-gas
// case of the Annex II notes to tables 1 and 6 applies as if ticked: 10 bar
// in 4 l is category I by table 1, III as an unstable gas; a "ne" typed
// against it gives way, said.
TEST(FluidOdlucuje, ChemicallyUnstableGasesTakeTheUnstableGasCase) {
    const struct {
        Stavka stavka;
        Kategorija kategorija;
        std::string_view napomena;
    } slucajevi[] = {
        {{.ps = "10", .v = "4", .ts = "20", .fluid = "acetilen"},
         KAT_III,
         "nestabilni_gas — izvedeno iz H230 (hemijski nestabilan gas)"},
        {{.ps = "10", .v = "4", .ts = "20", .h_oznake = "H221 H231"}, KAT_III, "izvedeno iz H231"},
        {{.ps = "10", .v = "4", .ts = "20", .nestabilni_gas_ne = true, .fluid = "acetilen"},
         KAT_III,
         "nestabilni_gas — uneseno „ne”, a fluid je hemijski nestabilan gas (H230): primijenjeno "
         "je strože"},
        // Ticked as well: nothing to say.
        {{.ps = "10", .v = "4", .ts = "20", .nestabilni_gas = true, .fluid = "acetilen"},
         KAT_III,
         ""},
        {{.ps = "10", .v = "4", .ts = "20", .fluid = "propan"}, KAT_I, ""},
        // Piping by DN, table 6.
        {{.vrsta_opreme = "cjevovod", .ps = "10", .dn = "30", .ts = "20", .fluid = "acetilen"},
         KAT_III,
         "izvedeno iz H230"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.stavka.fluid + c.stavka.h_oznake + " " + c.stavka.vrsta_opreme);
        const auto p = provjeri_stavku(c.stavka);
        ASSERT_TRUE(p.ulaz) << (p.greske.empty() ? "" : p.greske[0]);
        const Rezultat r = razvrstaj(p);
        EXPECT_EQ(r.kategorija, c.kategorija);
        const std::string napomene = sve(p.napomene);
        if (c.napomena.empty()) {
            EXPECT_FALSE(sadrzi(napomene, "nestabilni_gas")) << napomene;
        } else {
            EXPECT_TRUE(sadrzi(napomene, c.napomena)) << napomene;
            EXPECT_TRUE(sadrzi(sve(r.obrazlozenje), "hemijski nestabilan gas: poseban slučaj"));
            EXPECT_TRUE(sadrzi(sve(r.obrazlozenje), "nestabilne gasove")) << sve(r.obrazlozenje);
        }
    }
}

// Several fluids in one chamber (Article 13(2)): each derived, the one that
// requires the highest category decides: the item's category is the highest
// of the fluids' own, whatever the order, with a line per fluid.
TEST(FluidOdlucuje, SeveralFluidsTheOneRequiringTheHighestCategoryDecides) {
    const struct {
        std::string_view fluid, ps, v, ts;
        std::string_view odlucuje;
    } slucajevi[] = {
        {"voda + propan", "10", "100", "20", "propan"},
        {"propan + voda", "10", "100", "20", "propan"},
        {"voda + propan", "10", "100", "150", "propan"},
        // Liquid of group 1 over gas of group 2 at 600 bar in 0,5 l.
        {"azot + metanol", "600", "0,5", "20", "metanol"},
        {"voda+R134a", "10", "100", "130", "voda"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(std::string(c.fluid) + " " + std::string(c.ts));
        const auto p = provjeri_stavku({.ps = std::string(c.ps),
                                        .v = std::string(c.v),
                                        .ts = std::string(c.ts),
                                        .fluid = std::string(c.fluid)});
        ASSERT_TRUE(p.ulaz) << (p.greske.empty() ? "" : p.greske[0]);
        EXPECT_EQ(p.ulaz->fluid, c.fluid);
        const Rezultat r = razvrstaj(p);
        Kategorija najvisa = KAT_SEP;
        for (const auto& ime : imena_fluida(c.fluid)) {
            const auto jedan = provjeri_stavku({.ps = std::string(c.ps),
                                                .v = std::string(c.v),
                                                .ts = std::string(c.ts),
                                                .fluid = ime});
            ASSERT_TRUE(jedan.ulaz);
            const Kategorija k = razvrstaj(jedan).kategorija;
            if (indeks(k) > indeks(najvisa)) najvisa = k;
            EXPECT_TRUE(sadrzi(sve(r.obrazlozenje), ime + " — ")) << sve(r.obrazlozenje);
        }
        EXPECT_EQ(r.kategorija, najvisa);
        EXPECT_TRUE(sadrzi(sve(r.obrazlozenje),
                           "odlučuje " + std::string(c.odlucuje) +
                               ", fluid koji zahtijeva najvišu kategoriju (član 13(2))"))
            << sve(r.obrazlozenje);
    }
    // What one fluid needs fails the item: water's state needs TS.
    const auto bez_ts = provjeri_stavku({.ps = "10", .v = "100", .fluid = "voda + propan"});
    EXPECT_FALSE(bez_ts.ulaz);
    ASSERT_EQ(bez_ts.greske.size(), 1u);
    EXPECT_TRUE(sadrzi(bez_ts.greske[0], "TS je potreban da se odredi stanje fluida „voda”"));
    EXPECT_EQ(imena_fluida(" voda +  propan+ "), (std::vector<std::string>{"voda", "propan"}));
}

}  // namespace
