#include "ped_logic/fluidi.hpp"

#include <cmath>

#include "ped_logic/jedinice.hpp"
#include "ped_logic/ped_logic.hpp"

namespace ped {

namespace {

// Hazard statements: the harmonised classification of CLP Annex VI, Part 3;
// R32 and R1234yf (no entry there) as notified to the ECHA C&L Inventory.
// Flash points: NIOSH Pocket Guide to Chemical Hazards (closed cup).
constexpr std::string_view H_KISEONIK[] = {"H270"};
constexpr std::string_view H_AMONIJAK[] = {"H221", "H331", "H314", "H400"};
constexpr std::string_view H_ZAPALJIV_GAS[] = {"H220"};
constexpr std::string_view H_ACETILEN[] = {"H220", "H230"};
constexpr std::string_view H_HLOR[] = {"H270", "H331", "H315", "H319", "H335", "H400"};
constexpr std::string_view H_ETILEN[] = {"H220", "H336"};
constexpr std::string_view H_METANOL[] = {"H225", "H301", "H311", "H331", "H370"};
constexpr std::string_view H_ETANOL[] = {"H225"};
constexpr std::string_view H_ACETON[] = {"H225", "H319", "H336"};
constexpr std::string_view H_TOLUEN[] = {"H225", "H304", "H315", "H336", "H361d", "H373"};
// R22: hazardous to the ozone layer (ozone-depleting potential 0,055 under
// Regulation (EC) No 1005/2009), as notified.
constexpr std::string_view H_OZON[] = {"H420"};

constexpr std::span<const std::string_view> BEZ_OZNAKA{};

constexpr std::string_view S_VODA[] = {"water", "h2o", "vodena para", "para"};
constexpr std::string_view S_VAZDUH[] = {"zrak", "air", "komprimirani zrak"};
constexpr std::string_view S_AZOT[] = {"dušik", "nitrogen", "n2"};
constexpr std::string_view S_KISEONIK[] = {"kisik", "oxygen", "o2"};
constexpr std::string_view S_CO2[] = {"ugljični dioksid", "ugljikov dioksid", "carbon dioxide",
                                      "co2", "r744"};
constexpr std::string_view S_AMONIJAK[] = {"ammonia", "nh3", "r717"};
constexpr std::string_view S_PROPAN[] = {"propane", "r290"};
constexpr std::string_view S_BUTAN[] = {"n-butan", "butane", "r600"};
constexpr std::string_view S_METAN[] = {"prirodni gas", "zemni gas",   "prirodni plin",
                                        "methane",      "natural gas", "ch4"};
constexpr std::string_view S_VODONIK[] = {"vodik", "hydrogen", "h2"};
constexpr std::string_view S_ACETILEN[] = {"etin", "acetylene", "c2h2"};
constexpr std::string_view S_HLOR[] = {"klor", "chlorine", "cl2"};
constexpr std::string_view S_ETILEN[] = {"eten", "ethylene", "r1150"};
constexpr std::string_view S_R134A[] = {"hfc-134a", "1,1,1,2-tetrafluoroetan"};
constexpr std::string_view S_R32[] = {"hfc-32", "difluorometan"};
constexpr std::string_view S_R410A[] = {"hfc-410a"};
constexpr std::string_view S_R1234YF[] = {"hfo-1234yf", "2,3,3,3-tetrafluoropropen"};
constexpr std::string_view S_METANOL[] = {"metil-alkohol", "methanol"};
constexpr std::string_view S_ETANOL[] = {"etil-alkohol", "ethanol"};
constexpr std::string_view S_ACETON[] = {"propanon", "acetone"};
constexpr std::string_view S_TOLUEN[] = {"metilbenzen", "toluene"};
constexpr std::string_view S_ARGON[] = {"R740"};
constexpr std::string_view S_IZOBUTAN[] = {"isobutane", "R600a", "2-metilpropan", "i-butan"};
constexpr std::string_view S_PROPILEN[] = {"propen", "propylene", "R1270"};
constexpr std::string_view S_R22[] = {"HCFC-22", "hlordifluorometan", "chlorodifluoromethane"};
constexpr std::string_view S_R125[] = {"HFC-125", "pentafluoroetan", "pentafluoroethane"};
constexpr std::string_view S_R404A[] = {"HFC-404A"};
constexpr std::string_view S_R1234ZE[] = {"HFO-1234ze(E)", "R1234ze", "HFO-1234ze",
                                          "trans-1,3,3,3-tetrafluoropropen"};

constexpr double BARA_PO_PA = 1e-5;

// ln(p/pc) = (A τ + B τ^1.5 + C τ^2.5 + D τ^5) / Tr: the Wagner "2.5-5" form
// with the constants of Poling, Prausnitz & O'Connell, The Properties of
// Gases and Liquids, 5th ed. (2001), Appendix A; Tc in K, pc in Pa.
constexpr Korelacija poling(double a, double b, double c, double d, double tc, double pc_pa,
                            double t_min) {
    return {OblikKorelacije::WAGNER, tc, pc_pa * BARA_PO_PA, t_min, {a, b, c, d},
            {1.0, 1.5, 2.5, 5.0}};
}

// ln(p/pc) = (Tc/T) Σ nᵢ θ^tᵢ: an ancillary equation fitted to the fluid's
// reference equation of state (named beside each fluid), as published with
// CoolProp (Bell et al., Ind. Eng. Chem. Res. 53 (2014) 2498).
constexpr Korelacija pomocna(double tc, double pc_pa, double t_min, std::array<double, 6> n,
                             std::array<double, 6> t) {
    return {OblikKorelacije::WAGNER, tc, pc_pa * BARA_PO_PA, t_min, n, t};
}

}  // namespace

const std::array<Fluid, BROJ_FLUIDA> FLUIDI{{
    {"voda",
     S_VODA,
     "7732-18-5",
     BEZ_OZNAKA,
     std::nullopt,
     {OblikKorelacije::IF97, TC_VODE_K, PC_VODE_MPA * 10.0, NULA_CELZIJUSA_U_K},
     "IAPWS-IF97, oblast 4",
     false},
    // Bubble pressure of air: Lemmon et al., J. Phys. Chem. Ref. Data 29 (2000) 331.
    {"vazduh", S_VAZDUH, "132259-10-0", BEZ_OZNAKA, std::nullopt,
     pomocna(132.6312, 3785020, 59.75,
             {0.2260724, -7.080499, 5.700283, -12.44017, 17.81926, -10.81364},
             {0.5, 1.0, 1.5, 2.0, 2.5, 3.0}),
     "Lemmon i dr. (2000), pritisak ključanja", true},
    {"azot", S_AZOT, "7727-37-9", BEZ_OZNAKA, std::nullopt,
     poling(-6.11102, 1.2189, -0.69366, -1.89893, 126.2, 3400000, 63.149),
     "Poling i dr. (2001), Wagner 2.5-5", true},
    // Reference equation: Schmidt & Wagner (1985), after Stewart et al. (1991).
    {"kiseonik", S_KISEONIK, "7782-44-7", H_KISEONIK, std::nullopt,
     pomocna(154.581, 5043000, 54.361,
             {-7.645535357219451, 2.4214288702883655, 9.642620060548747, -10.094822869854763,
              -1.6856689587691926, 1.2776407609527567},
             {1.019, 1.177, 2.44, 2.493, 5.646, 10.887}),
     "CoolProp, uz Stewart i dr. (1991)", true, "008-001-00-8"},
    // Reference equation: Span & Wagner, J. Phys. Chem. Ref. Data 25 (1996) 1509.
    {"ugljen-dioksid", S_CO2, "124-38-9", BEZ_OZNAKA, std::nullopt,
     pomocna(304.1282, 7377300, 216.592,
             {-5.867399337600407, -7.10969550015274, 11.022781986239263, 4.8260764050219995,
              -6.240803382557819, -6.7009642572439},
             {0.983, 1.322, 1.488, 2.807, 3.571, 1.941}),
     "CoolProp, uz Span i Wagner (1996)", true},
    {"amonijak", S_AMONIJAK, "7664-41-7", H_AMONIJAK, std::nullopt,
     poling(-7.28322, 1.5716, -1.85672, -2.39312, 405.5, 11353000, 195.41),
     "Poling i dr. (2001), Wagner 2.5-5", true, "007-001-00-5"},
    {"propan", S_PROPAN, "74-98-6", H_ZAPALJIV_GAS, std::nullopt,
     poling(-6.76368, 1.55481, -1.5872, -2.024, 369.85, 4247000, 85.47),
     "Poling i dr. (2001), Wagner 2.5-5", true, "601-003-00-5"},
    {"butan", S_BUTAN, "106-97-8", H_ZAPALJIV_GAS, std::nullopt,
     poling(-7.01763, 1.6777, -1.9739, -2.172, 425.25, 3792000, 134.86),
     "Poling i dr. (2001), Wagner 2.5-5", true, "601-004-00-0"},
    {"metan", S_METAN, "74-82-8", H_ZAPALJIV_GAS, std::nullopt,
     poling(-6.02242, 1.26652, -0.5707, -1.366, 190.551, 4599200, 90.694),
     "Poling i dr. (2001), Wagner 2.5-5", true, "601-001-00-4"},
    // Normal hydrogen; reference equation: Leachman et al., J. Phys. Chem. Ref.
    // Data 38 (2009) 721.
    {"vodonik", S_VODONIK, "1333-74-0", H_ZAPALJIV_GAS, std::nullopt,
     pomocna(33.145, 1296400, 13.957,
             {-0.5553870929135406, -7.0852972599030295, 0.006868538454095541, 0.8295514415153659,
              -0.08773773693832483, 3.754274235303921},
             {0.882, 1.072, 1.355, 2.61, 8.191, 1.239}),
     "CoolProp, uz Leachman i dr. (2009)", true, "001-001-00-9"},
    {"acetilen", S_ACETILEN, "74-86-2", H_ACETILEN, std::nullopt,
     poling(-6.87886, 1.30164, -1.22474, -3.59556, 308.35, 6139000, 192.4),
     "Poling i dr. (2001), Wagner 2.5-5", true, "601-015-00-0"},
    // Thol et al., AIChE J. 67 (2021) e17326: the vapour-pressure equation of
    // their reference equation of state.
    {"hlor", S_HLOR, "7782-50-5", H_HLOR, std::nullopt,
     pomocna(416.8654, 7642387.504, 172.1712, {-6.1289, 1.5112, -1.4523, -5.6038, 3.9923, -1.2651},
             {1.0, 1.5, 2.0, 5.94, 7.0, 14.8}),
     "Thol i dr. (2021)", true, "017-001-00-7"},
    // Reference equation: Smukala et al., J. Phys. Chem. Ref. Data 29 (2000) 1053.
    {"etilen", S_ETILEN, "74-85-1", H_ETILEN, std::nullopt,
     pomocna(282.35, 5041800, 103.989,
             {30.782068035093094, -1.467121970937139, 0.09230690543250192, -2.5188888709008195,
              -34.95537683446643, 6.643870978349449},
             {1.118, 1.461, 2.464, 4.298, 1.082, 18.676}),
     "CoolProp, uz Smukala i dr. (2000)", true, "601-010-00-3"},
    // Reference equation: Tillner-Roth & Baehr, J. Phys. Chem. Ref. Data 23 (1994) 657.
    {"R134a", S_R134A, "811-97-2", BEZ_OZNAKA, std::nullopt,
     pomocna(374.21, 4059280, 169.85,
             {0.4331478287291047, -9.090302559074352, 2.1476074125217703, -1.557687007603464,
              -3.5020328972698604, 14.958442337201044},
             {0.845, 0.99, 1.14, 2.651, 4.507, 17.235}),
     "CoolProp, uz Tillner-Roth i Baehr (1994)", true},
    // Reference equation: Tillner-Roth & Yokozeki, J. Phys. Chem. Ref. Data 26 (1997) 1273.
    {"R32", S_R32, "75-10-5", H_ZAPALJIV_GAS, std::nullopt,
     pomocna(351.255, 5782000, 136.34,
             {0.019194334673139708, -6.794802163795212, 9.276391392786632, -12.327153852761946,
              28.46579606476374, -28.570870718190093},
             {0.531, 0.979, 2.203, 2.382, 3.421, 3.558}),
     "CoolProp, uz Tillner-Roth i Yokozeki (1997)", true},
    // R32/R125 50/50 by mass, bubble pressure; Lemmon, Int. J. Thermophys. 24 (2003) 991.
    {"R410A", S_R410A, "75-10-5 / 354-33-6", BEZ_OZNAKA, std::nullopt,
     pomocna(344.494, 4901200, 200.0,
             {-7.393982466686463, 1.4712516902869381, -0.10468488716031096, -2.612149622992068,
              0.24139536090585145, -2.688737604664642},
             {1.002, 1.579, 2.313, 2.841, 3.77, 5.337}),
     "CoolProp, uz Lemmon (2003), pritisak ključanja", true},
    // Reference equation: Richter et al., J. Chem. Eng. Data 56 (2011) 3254.
    {"R1234yf", S_R1234YF, "754-12-1", H_ZAPALJIV_GAS, std::nullopt,
     pomocna(367.85, 3382200, 220.0,
             {-6.127206406335995, -0.9044431324757645, 2.0918728211333275, -3.396385591501546,
              -1.9071219386505223, -47.15549606822473},
             {0.978, 1.128, 1.875, 2.579, 5.3, 12.869}),
     "CoolProp, uz Richter i dr. (2011)", true},
    {"metanol", S_METANOL, "67-56-1", H_METANOL, 11.0,
     poling(-8.63571, 1.17982, -2.479, -1.024, 512.64, 8092000, 175.47),
     "Poling i dr. (2001), Wagner 2.5-5", false, "603-001-00-X"},
    {"etanol", S_ETANOL, "64-17-5", H_ETANOL, 13.0,
     poling(-8.68587, 1.17831, -4.8762, 1.588, 513.92, 6132000, 159.05),
     "Poling i dr. (2001), Wagner 2.5-5", false, "603-002-00-5"},
    {"aceton", S_ACETON, "67-64-1", H_ACETON, -18.0,
     poling(-7.55098, 1.60784, -1.9944, -3.2002, 508.1, 4702000, 178.45),
     "Poling i dr. (2001), Wagner 2.5-5", false, "606-001-00-8"},
    {"toluen", S_TOLUEN, "108-88-3", H_TOLUEN, 4.0,
     poling(-7.316, 1.59425, -1.93165, -3.7222, 591.8, 4106000, 178.18),
     "Poling i dr. (2001), Wagner 2.5-5", false, "601-021-00-3"},
    // Reference equation: Tegeler et al., J. Phys. Chem. Ref. Data 28 (1999) 779.
    {"argon", S_ARGON, "7440-37-1", BEZ_OZNAKA, std::nullopt,
     pomocna(150.687, 4863000, 83.806,
             {1.274555697445016, -6.537350082824229, 2.3992572216415304, -2.853795528373302,
              -1.4260480922698553, -1.2865724148178292},
             {0.841, 0.944, 2.449, 2.797, 6.335, 10.499}),
     "CoolProp, uz Tegeler i dr. (1999)", true},
    // Annex VI index 601-004-00-0. Reference equation: Bücker & Wagner,
    // J. Phys. Chem. Ref. Data 35 (2006) 929.
    {"izobutan", S_IZOBUTAN, "75-28-5", H_ZAPALJIV_GAS, std::nullopt,
     pomocna(407.817, 3629000, 113.73,
             {-48.02915589537987, 43.34653680580028, -1.4421317283854331, -3.1322275225078413,
              5.203481182010376, -6.173022897817098},
             {1.082, 1.108, 1.463, 4.045, 13.157, 14.042}),
     "CoolProp, uz Bücker i Wagner (2006)", true, "601-004-00-0"},
    // Annex VI index 601-011-00-9. Reference equation: Lemmon et al. (NIST).
    {"propilen", S_PROPILEN, "115-07-1", H_ZAPALJIV_GAS, std::nullopt,
     pomocna(364.211, 4555000, 87.953,
             {-6.15754746767542, 0.8043847738472081, -2.629218877933464, -20.055797246021456,
              23.93889034404838, -5.927221357425409},
             {0.985, 1.914, 3.354, 8.871, 9.472, 12.201}),
     "CoolProp, uz Lemmon i dr. (propilen)", true, "601-011-00-9"},
    // Reference equation: Kamei et al., Int. J. Thermophys. 16 (1995) 1155.
    {"R22", S_R22, "75-45-6", H_OZON, std::nullopt,
     pomocna(369.295, 4990000, 115.73,
             {0.14078959771894048, -6.6171269814683065, 1.6782909752933965, -2.5338941612118235,
              -2.979681135700748, 0.4341331068854343},
             {0.806, 0.979, 1.977, 2.453, 4.897, 8.097}),
     "CoolProp, uz Kamei i dr. (1995)", true},
    // Reference equation: Lemmon & Jacobsen, J. Phys. Chem. Ref. Data 34 (2005) 69.
    {"R125", S_R125, "354-33-6", BEZ_OZNAKA, std::nullopt,
     pomocna(339.173, 3617700, 172.52,
             {6.579940225415354, -13.12524401279829, -10.469172276861269, 13.618968108873503,
              -8.0692357647322, 55.965891794172045},
             {0.885, 0.925, 3.474, 3.812, 4.411, 15.538}),
     "CoolProp, uz Lemmon i Jacobsen (2005)", true},
    // R125/R143a/R134a 44/52/4 by mass, bubble pressure; Lemmon, Int. J.
    // Thermophys. 24 (2003) 991.
    {"R404A", S_R404A, "354-33-6 / 420-46-2 / 811-97-2", BEZ_OZNAKA, std::nullopt,
     pomocna(345.27, 3734800, 200.0,
             {0.5635840402585297, -0.5827522825709982, -6.4663745582192815, -2.8281654415264432,
              -0.7995458853560359, -11.354572861041914},
             {0.688, 0.743, 0.963, 3.561, 4.194, 10.201}),
     "CoolProp, uz Lemmon (2003), pritisak ključanja", true},
    // Reference equation: Thol & Lemmon, Int. J. Thermophys. 37 (2016) 28.
    {"R1234ze(E)", S_R1234ZE, "29118-24-9", BEZ_OZNAKA, std::nullopt,
     pomocna(382.52, 3636250, 168.62,
             {-0.0007362365256237661, -7.554649594027046, 1.7584756226770677, -2.0617331468344315,
              -0.9980943477495106, -3.038350758700181},
             {0.052, 1.0, 1.5, 2.3333333333333335, 4.333333333333333, 4.833333333333333}),
     "CoolProp, uz Thol i Lemmon (2016)", true},
}};

double kriticna_temperatura(const Fluid& f) { return u_celzijuse_iz_k(f.korelacija.tc_k); }
double najniza_temperatura(const Fluid& f) { return u_celzijuse_iz_k(f.korelacija.t_min_k); }

namespace {

// The text a name compares as: lower-case ASCII letters, č/ć -> c, đ -> dj,
// š -> s, ž -> z, blanks and hyphens dropped.
std::string kljuc_imena(std::string_view ime) {
    struct Zamjena {
        std::string_view utf8, ascii;
    };
    static constexpr Zamjena ZAMJENE[] = {
        {"č", "c"}, {"Č", "c"}, {"ć", "c"}, {"Ć", "c"},  {"š", "s"},
        {"Š", "s"}, {"ž", "z"}, {"Ž", "z"}, {"đ", "dj"}, {"Đ", "dj"},
    };
    std::string k;
    for (std::size_t i = 0; i < ime.size();) {
        bool zamijenjeno = false;
        for (const Zamjena& z : ZAMJENE)
            if (ime.substr(i).starts_with(z.utf8)) {
                k += z.ascii;
                i += z.utf8.size();
                zamijenjeno = true;
                break;
            }
        if (zamijenjeno) continue;
        const char c = ime[i++];
        if (c == ' ' || c == '-' || c == '\t' || c == '_') continue;
        k += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return k;
}

std::string celzijusi(double t) { return fmt_celzijusa(t) + " °C"; }

}  // namespace

const Fluid* nadji_fluid(std::string_view ime) {
    const std::string k = kljuc_imena(ime);
    if (k.empty()) return nullptr;
    for (const Fluid& f : FLUIDI) {
        if (kljuc_imena(f.naziv) == k || kljuc_imena(f.cas) == k) return &f;
        for (std::string_view s : f.sinonimi)
            if (kljuc_imena(s) == k) return &f;
    }
    return nullptr;
}

std::string fmt_pritiska_pare(double bar) {
    return fmt_prema_granici(bar, GRANICA_PRITISKA_PARE, bar >= 1.0 ? 2 : 4);
}

namespace {

constexpr std::string_view GAS_CLANOVI = ": gas (član 4(1)(a)(i), 4(1)(c)(i)).";

std::string izvan_opsega(const Fluid& f, double ts) {
    return "TS = " + fmt(ts) + " °C je izvan opsega korelacije pritiska pare (" +
           std::string(f.naziv) + ": " + celzijusi(najniza_temperatura(f)) + " do " +
           celzijusi(kriticna_temperatura(f)) + ")";
}

// Article 4(1)(a)(i): a gas at 20 °C and 1013 mbar is a gas whatever its
// TS; its vapour pressure is shown, not compared.
IzvedenaFaza ukapljeni_gas(const Fluid& f, std::optional<double> ts, std::optional<double> p) {
    const std::string gas_pri_20 = std::string(f.naziv) + " je gas pri 20 °C i 1013 mbar";
    // Without TS, one whose critical temperature lies below 20 °C is no
    // liquefied gas there: a gas all the same.
    if (!ts && kriticna_temperatura(f) <= 20.0)
        return {FAZA_GAS, std::nullopt,
                gas_pri_20 + " (iznad kritične temperature, " + celzijusi(kriticna_temperatura(f)) +
                    "): gas pri svakoj TS (član 4(1)(a)(i))."};
    std::string s = gas_pri_20 + ": ukapljeni gas (član 4(1)(a)(i)), gas pri svakoj TS";
    if (p)
        s += "; pritisak pare pri TS = " + fmt(*ts) + " °C: " + fmt_pritiska_pare(*p) + " bar aps";
    else if (ts)
        s += "; " + izvan_opsega(f, *ts) + ": pritisak pare se ne prikazuje";
    return {FAZA_GAS, p, s + "."};
}

}  // namespace

IzvedenaFaza izvedi_fazu(const Fluid& f, std::optional<double> ts) {
    const std::string naziv(f.naziv);
    const double tc = kriticna_temperatura(f);
    if (ts && *ts > tc) {
        const ParBrojeva t = fmt_para(*ts, tc, DECIMALE_CELZIJUSA);
        return {FAZA_GAS, std::nullopt,
                "TS = " + t.a + " °C je iznad kritične temperature (" + naziv + ": " + t.b +
                    " °C)" + std::string(GAS_CLANOVI)};
    }
    const auto p = ts ? pritisak_pare_bar(f.korelacija, u_kelvine(*ts)) : std::nullopt;
    if (f.gas_pri_20) return ukapljeni_gas(f, ts, p);
    if (!ts) return {std::nullopt, std::nullopt, "TS nije dat: faza se ne izvodi."};
    if (!p) return {std::nullopt, std::nullopt, izvan_opsega(f, *ts) + ": faza se ne izvodi."};
    const std::string pritisak = "Pritisak pare (" + naziv + ") pri TS = " + fmt(*ts) +
                                 " °C: " + fmt_pritiska_pare(*p) + " bar aps., ";
    const std::string granica = fmt(GRANICA_PRITISKA_PARE) + " bar aps. (1013 mbar + 0,5 bar)";
    if (*p > GRANICA_PRITISKA_PARE)
        return {FAZA_GAS, p, pritisak + "više od " + granica + std::string(GAS_CLANOVI)};
    return {FAZA_TECNOST, p,
            pritisak + "najviše " + granica + ": tečnost (član 4(1)(a)(ii), 4(1)(c)(ii))."};
}

}  // namespace ped
