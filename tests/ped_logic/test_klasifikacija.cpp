// klasifikuj: safety accessories, the 0.5 bar scope limit, one table or both
// tables of a pressure accessory, the Annex II notes that raise the category
// or change only the modules, and the reasoning lines the user reads.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ped_logic/ped_logic.hpp"
#include "ulazi.hpp"

namespace {

using namespace ped;
using Tekstovi = std::vector<std::string>;

// ---------------------------------------------------------------------------
// The texts of a result, as the user reads them
// ---------------------------------------------------------------------------

const std::string SIG_IV =
    "Član 4(1)(d): sigurnosni pribor iz člana 2(4) razvrstava se u kategoriju IV.";
// The line expected right after SIG_IV when the accessory protects given equipment. The caller
// passes the category code, so "II" ends the text with "(kategorija II).". Even SEP and IV produce
// this line, because it states which equipment decided and not that the category changed.
std::string sig_stiti(std::string_view k) {
    return "Izuzetak: sigurnosni pribor izrađen za posebnu opremu može se razvrstati u istu "
           "kategoriju kao i oprema koju stiti (kategorija " +
           std::string(k) + ").";
}
// Entry in the list of applied exceptions, not in the reasoning. It is expected even when the
// protected equipment is itself category IV and the result equals the starting category.
const std::string IZ_SIG = "Kategorija štićene opreme (član 4(1)(d))";

// The sole reasoning line of an out-of-scope result. Neither a table line nor an input line goes
// with it, even where the result still names a table.
const std::string VAN_OPSEGA =
    "Član 1(1): oprema sa najvećim dozvoljenim pritiskom PS <= 0,5 bar ne spada u područje "
    "primjene Direktive 2014/68/EU.";

// With both bases this line and the one from po_osnovu stand where a single-table result has its
// table line and input line. The two products are then checked only as numbers, through psv and
// psdn.
const std::string OBA_PRAVILO =
    "Član 4(1)(d) / član 2(5): kada su i zapremina i nazivna veličina relevantni, pribor pod "
    "pritiskom razvrstava se u VISU kategoriju.";
// Gives the volume table and its category first, then the size table and its category. The
// categories are those read from the tables before any note raises them: an extinguisher raised to
// III still reads "Tabela 2" with "SEP" here. The three spaces between the two halves are part of
// the compared text.
std::string po_osnovu(std::string_view tv, std::string_view kv, std::string_view tdn,
                      std::string_view kdn) {
    return "Po zapremini (" + std::string(tv) + "): kategorija " + std::string(kv) +
           ".   Po nazivnom prečniku (" + std::string(tdn) + "): kategorija " + std::string(kdn) +
           ".";
}

// Returns the line that names the one table used. The argument is the table number itself, 1 to 9,
// and it goes straight in as an index with no range check, so callers must stay within those
// numbers.
std::string primijenjena(int tabela) {
    // The empty entry at index 0 lets table n sit at index n. Each entry is two adjacent literals
    // that the language joins, so a comma lost between entries would merge two tables and shift
    // all the later ones by one.
    const char* redovi[] = {
        "",
        "Primijenjena je Tabela 1 - Posude pod pritiskom, gas/para, Grupa fluida 1 (Član "
        "4(1)(a)(i), prva alineja).",
        "Primijenjena je Tabela 2 - Posude pod pritiskom, gas/para, Grupa fluida 2 (Član "
        "4(1)(a)(i), druga alineja).",
        "Primijenjena je Tabela 3 - Posude pod pritiskom, tečnost, Grupa fluida 1 (Član "
        "4(1)(a)(ii), prva alineja).",
        "Primijenjena je Tabela 4 - Posude pod pritiskom, tečnost, Grupa fluida 2 (Član "
        "4(1)(a)(ii), druga alineja).",
        "Primijenjena je Tabela 5 - Parni kotlovi i generatori pare (ložena oprema) (Član "
        "4(1)(b)).",
        "Primijenjena je Tabela 6 - Cjevovodi, gas/para, Grupa fluida 1 (Član 4(1)(c)(i), prva "
        "alineja).",
        "Primijenjena je Tabela 7 - Cjevovodi, gas/para, Grupa fluida 2 (Član 4(1)(c)(i), druga "
        "alineja).",
        "Primijenjena je Tabela 8 - Cjevovodi, tečnost, Grupa fluida 1 (Član 4(1)(c)(ii), prva "
        "alineja).",
        "Primijenjena je Tabela 9 - Cjevovodi, tečnost, Grupa fluida 2 (Član 4(1)(c)(ii), druga "
        "alineja).",
    };
    // The literal is copied into a string here, so the result does not depend on the local array.
    return redovi[tabela];
}
// The numbers come as finished text, not as doubles, so the rows pin the formatting too: a decimal
// comma, no trailing zeros and no exponent. For 600 bar and 2.5 l a row passes "600", "2,5" and
// "1500". Building the text from the doubles here would let a formatting error on both sides go
// unnoticed.
std::string ulaz_v(std::string_view ps, std::string_view v, std::string_view psv) {
    return "Ulazni parametri: PS = " + std::string(ps) + " bar, V = " + std::string(v) +
           " l  ->  PS x V = " + std::string(psv) + " bar·l";
}
// Same scheme as ulaz_v, but the product stands without a unit. For 20.5 bar and DN 50 the text
// ends in "PS x DN = 1025".
std::string ulaz_dn(std::string_view ps, std::string_view dn, std::string_view psdn) {
    return "Ulazni parametri: PS = " + std::string(ps) + " bar, DN = " + std::string(dn) +
           "  ->  PS x DN = " + std::string(psdn);
}

std::string nestabilni_red(int tabela, std::string_view k) {
    return "Izuzetak (Prilog II, napomena uz Tabelu " + std::to_string(tabela) +
           "): oprema za nestabilne gasove koja bi pripadala kategoriji " + std::string(k) +
           " razvrstava se u kategoriju III.";
}
const std::string IZ_NESTABILNI = "Nestabilni gasovi - kategorija podignuta na III";

// Here k is the category table 2 gave before the raise. Unlike unstable gas, this note lifts SEP
// as well: PS 2 and V 10 give 20 and SEP, and the result is III with "SEP" quoted in the line. At
// III or IV the line does not appear.
std::string prenosni_red(std::string_view k) {
    return "Izuzetak (Prilog II, napomena uz Tabelu 2): prenosni aparati za gašenje požara i boce "
           "za disajne aparate razvrstavaju se najmanje u kategoriju III (izračunata kategorija: " +
           std::string(k) + ").";
}
const std::string IZ_PRENOSNI =
    "Prenosni aparati / boce za disajne aparate - najmanje kategorija III";

const std::string TS_RED =
    "Izuzetak (Prilog II, napomena uz Tabelu 7): cjevovodi sa fluidom na temperaturi višoj od "
    "350 °C koji bi pripadali kategoriji II razvrstavaju se u kategoriju III.";
const std::string IZ_TS = "Temperatura fluida > 350 °C - kategorija podignuta na III";

// Comes last in the reasoning of an in-scope result in SEP, also when no table was found. Two
// kinds of SEP result go without it: a safety accessory that takes SEP from the equipment it
// protects, and a hot-water assembly.
const std::string ZAVRSNI =
    "Član 4(3): oprema ispod navedenih granica projektuje se i izradjuje u skladu sa dobrom "
    "inženjerskom praksom države članice. Ne nosi CE oznaku po PED-u.";

// The module note for SEP. Unlike ZAVRSNI it is also expected for a safety accessory in SEP. An
// out-of-scope result has an empty note instead, so the two cases stay apart although both have no
// modules.
const std::string NAP_SEP =
    "Ne primjenjuje se nijedan modul ocjenjivanja usklađenosti. Oprema se izradjuje prema dobroj "
    "inženjerskoj praksi (član 4(3)) i ne nosi CE oznaku po PED-u.";
const std::string NAP_I =
    "Kategorija I - samodeklaracija proizvodjaca. Prijavljeno tijelo se ne uključuje.";
// Shared by categories II, III and IV, including those reached through a raise. A change to this
// text therefore touches the rows of all three.
const std::string NAP_TIJELO =
    "Proizvođač bira JEDAN od navedenih modula. Svaki od njih zahtijeva učešće prijavljenog "
    "tijela (Notified Body).";
// Explains the module change in the note itself, because a pressure cooker gets no reasoning line.
// For PS 10 and V 10 on table 5 the product is 100, the category stays II, k is "II" and the
// modules are those of M_III.
std::string nap_lonac(std::string_view k) {
    return "Izuzetak (Prilog II, napomena uz Tabelu 5): projektovanje ekspres lonaca podliježe "
           "postupku ekvivalentnom najmanje jednom od modula kategorije III. Izračunata "
           "kategorija ostaje " +
           std::string(k) + " - mijenja se samo primjenjivi modul.";
}
const std::string IZ_LONAC = "Ekspres lonci - moduli kategorije III";
// Replaces the category's usual note on table 4, so a hot-water assembly in SEP gets this text and
// not NAP_SEP.
const std::string NAP_VODA =
    "Izuzetak (član 4(2) i napomena uz Tabelu 4): sklopovi za proizvodnju tople vode podliježu "
    "EU ispitivanju tipa (Modul B - projektni tip) u pogledu usklađenosti sa tačkama 2.10, 2.11, "
    "3.4, 5(a) i 5(d) Priloga I, ili Modulu H.";
const std::string IZ_VODA = "Sklopovi za toplu vodu (član 4(2))";

// The module lists are compared as vectors, so the order of the codes counts as well as their
// presence. This empty list serves both SEP and out-of-scope results.
const Tekstovi M_SEP{};
const Tekstovi M_I{"A"};
const Tekstovi M_II{"A2", "D1", "E1"};
const Tekstovi M_III{"B_D", "B_F", "B_E", "B_C2", "H"};
const Tekstovi M_IV{"BP_D", "BP_F", "G", "H1"};
const Tekstovi M_VODA{"B_proj", "H"};

// A ticked case whose note belongs to another table than the deciding one.
std::string ne_primjenjuje(std::string_view slucaj, std::string_view izvor, int tabela) {
    // For example (VODA, UZ_4, 9) gives "Sklop za proizvodnju tople vode (Prilog II, napomena uz
    // Tabelu 4) — ne primjenjuje se: razvrstano je po Tabeli 9.". The last argument is the table
    // that decided, not the one the note belongs to. Such a line leaves the list of exceptions
    // empty. The temperature row that ties with table 2 spells its text out, because it goes on to
    // say what table 7 would have given.
    return std::string(slucaj) + " (Prilog II, " + std::string(izvor) +
           ") — ne primjenjuje se: razvrstano je po Tabeli " + std::to_string(tabela) + ".";
}
const std::string VODA = "Sklop za proizvodnju tople vode";
const std::string UZ_4 = "napomena uz Tabelu 4";
const std::string NESTABILNI = "Nestabilni gas";
// Plural, unlike the other sources, because the unstable-gas note belongs to two tables and is
// reported as not applying only when the deciding table is neither of them.
const std::string UZ_1_6 = "napomene uz tabele 1 i 6";
const std::string APARAT = "Aparat za gašenje / boca disajnog aparata";
const std::string LONAC = "Ekspres lonac";

// ---------------------------------------------------------------------------
// Inputs
// ---------------------------------------------------------------------------

using namespace ped::test;

// ---------------------------------------------------------------------------
// One row: an input and every field of the result it must give
// ---------------------------------------------------------------------------

using K = std::optional<Kategorija>;
// Means that no category was recorded, which differs from KAT_SEP: SEP is a real outcome of a
// table.
constexpr K NEMA = std::nullopt;
using D = std::optional<double>;

// Rows fill this aggregate by position, so moving or inserting a field shifts the meaning of all
// the rows below. Neighbours of the same type, such as kat_v and kat_dn or psv and psdn, could be
// swapped without a compile error.
struct Slucaj {
    // Becomes the last part of the test's name, so it must be unique within its suite and hold
    // only letters, digits and underscores.
    std::string naziv;
    UlazniPodaci ulaz;
    Kategorija kategorija;
    // The category before an exception decided it, or NEMA if none did. Protecting category IV
    // still sets IV here though the result is the same. Pressure-cooker and hot-water exceptions
    // leave it empty, since they change only the modules.
    K prije;
    // The deciding table. With both bases it is the one with the higher category after raises, and
    // the volume table on a tie. It is empty for safety accessories and for an unknown kind or
    // basis, but stays set for out-of-scope equipment that has a table.
    std::optional<int> tabela;
    // Filled only when both bases were evaluated, with the tables' own categories before any
    // raise. An out-of-scope accessory with both bases leaves them empty, because no table is
    // read.
    K kat_v, kat_dn;
    // PS x V and PS x DN. One table fills only its own product, both bases fill both, and an
    // unknown kind or basis still gets the volume product. Out-of-scope results and safety
    // accessories have neither.
    D psv, psdn;
    // Separates an out-of-scope result from an ordinary SEP, since both carry KAT_SEP and an empty
    // module list.
    bool van_opsega;
    Tekstovi moduli;
    // Compared as a whole, so order counts: the table and input lines, or the two lines for both
    // bases, then a raise or a not-applicable line, then the closing line.
    Tekstovi obrazlozenje;
    // Names only the exceptions that took effect. A ticked case that does not apply shows up in
    // the reasoning and leaves this empty.
    Tekstovi izuzeci;
    std::string napomena;
};

// GoogleTest finds this overload by argument-dependent lookup. Without it a failing row would be
// printed as the raw bytes of the struct, which says nothing about which case failed.
void PrintTo(const Slucaj& s, std::ostream* os) { *os << s.naziv; }

// Turns an optional category into text so that a failure shows codes, and so that a missing
// category compares as "(nema)" and cannot be mistaken for SEP.
std::string kodovi(const K& k) { return k ? std::string(kod(*k)) : "(nema)"; }

// Compares presence first and value second; two empty optionals pass. The function must return
// void because ASSERT_EQ leaves by a plain return, and that return ends only this helper, so the
// test goes on to its remaining checks.
void provjeri_broj(const char* polje, const D& stvarno, const D& ocekivano) {
    // Must stay fatal: if the actual value were missing while one is expected, the dereference
    // below would be undefined behaviour.
    ASSERT_EQ(stvarno.has_value(), ocekivano.has_value()) << polje;
    if (ocekivano) {
        // Allows a difference of a few units in the last place, which suits products such as 1.1 x
        // 3 that have no exact binary form.
        EXPECT_DOUBLE_EQ(*stvarno, *ocekivano) << polje;
    }
}

// An empty fixture that carries the row type. Suites are added by instantiating it with more rows;
// the single test body below then runs once for each row.
class Klasifikuj : public ::testing::TestWithParam<Slucaj> {};

// Calls klasifikuj once and checks the result field by field with non-fatal expectations, so one
// wrong rule shows all its effects together: category, modules, note and text.
TEST_P(Klasifikuj, WholeResult) {
    const Slucaj& s = GetParam();
    // A copy, not a reference: a reference would follow any change made during the call and the
    // comparison at the end would prove nothing.
    const UlazniPodaci prije_poziva = s.ulaz;
    const Rezultat r = klasifikuj(s.ulaz);

    EXPECT_EQ(kod(r.kategorija), kod(s.kategorija));
    EXPECT_EQ(kodovi(r.kategorija_prije_izuzetka), kodovi(s.prije));
    // Compares the optionals directly, so an expected empty table number fails if the result names
    // a table, and the reverse.
    EXPECT_EQ(r.broj_tabele, s.tabela);
    EXPECT_EQ(kodovi(r.kategorija_v), kodovi(s.kat_v));
    EXPECT_EQ(kodovi(r.kategorija_dn), kodovi(s.kat_dn));
    provjeri_broj("psv", r.psv, s.psv);
    provjeri_broj("psdn", r.psdn, s.psdn);
    EXPECT_EQ(r.van_opsega_ped, s.van_opsega);
    EXPECT_EQ(r.moduli, s.moduli);
    EXPECT_EQ(r.obrazlozenje, s.obrazlozenje);
    EXPECT_EQ(r.primijenjeni_izuzeci, s.izuzeci);
    // Where a module exception applied, this note explains it, so the module list and the note
    // have to change together.
    EXPECT_EQ(r.napomena_modula, s.napomena);

    // The input is only read.
    EXPECT_EQ(s.ulaz.ps, prije_poziva.ps);
    // PS and the equipment kind are compared as samples; the other input fields are not compared.
    EXPECT_EQ(s.ulaz.vrsta_opreme, prije_poziva.vrsta_opreme);
}

// Supplies the name of each test from its row. Names need to differ only within one instantiation,
// since its prefix is part of the full name: "NepoznataVrsta" appears under both VanOpsega and
// JednaTabela.
std::string ime(const ::testing::TestParamInfo<Slucaj>& info) { return info.param.naziv; }

// Article 4(1)(d): a safety accessory is category IV, or the category of the
// equipment it protects. Its PS is optional (0: not given); given and at most
// 0,5 bar it is outside the directive (Article 1(1)) like any other kind.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    SigurnosniPribor, Klasifikuj,
    ::testing::Values(
        Slucaj{"KategorijaIV", sigurnosni(10), KAT_IV, NEMA, std::nullopt, NEMA, NEMA,
               D{}, D{}, false, M_IV, {SIG_IV}, {}, NAP_TIJELO},
        Slucaj{"BezPsKategorijaIV", sve_oznake(sigurnosni(0)), KAT_IV, NEMA, std::nullopt, NEMA,
               NEMA, D{}, D{}, false, M_IV, {SIG_IV}, {}, NAP_TIJELO},
        Slucaj{"IspodPolaBaraVanOpsega", sve_oznake(sigurnosni(0.2)), KAT_SEP, NEMA, std::nullopt,
               NEMA, NEMA, D{}, D{}, true, M_SEP, {VAN_OPSEGA}, {}, ""},
        Slucaj{"StitiAliNaPolaBara", sigurnosni(0.5, KAT_II), KAT_SEP, NEMA, std::nullopt, NEMA,
               NEMA, D{}, D{}, true, M_SEP, {VAN_OPSEGA}, {}, ""},
        Slucaj{"StitiOpremuKategorijeII", sigurnosni(10, KAT_II), KAT_II, KAT_IV, std::nullopt,
               NEMA, NEMA, D{}, D{}, false, M_II, {SIG_IV, sig_stiti("II")}, {IZ_SIG},
               NAP_TIJELO},
        Slucaj{"StitiOpremuKategorijeIV", sigurnosni(10, KAT_IV), KAT_IV, KAT_IV, std::nullopt,
               NEMA, NEMA, D{}, D{}, false, M_IV, {SIG_IV, sig_stiti("IV")}, {IZ_SIG},
               NAP_TIJELO},
        Slucaj{"StitiOpremuKategorijeI", sigurnosni(0.6, KAT_I), KAT_I, KAT_IV, std::nullopt,
               NEMA, NEMA, D{}, D{}, false, M_I, {SIG_IV, sig_stiti("I")}, {IZ_SIG}, NAP_I},
        // SEP from the protected equipment: no closing line for a safety accessory.
        Slucaj{"StitiOpremuSep", sigurnosni(10, KAT_SEP), KAT_SEP, KAT_IV, std::nullopt, NEMA,
               NEMA, D{}, D{}, false, M_SEP, {SIG_IV, sig_stiti("SEP")}, {IZ_SIG}, NAP_SEP}),
    ime);
// clang-format on

// Article 1(1): PS at most 0.5 bar is outside the directive; the table
// is still named so the diagram can show the point.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    VanOpsega, Klasifikuj,
    ::testing::Values(
        Slucaj{"PosudaNaPolaBara", posuda("gas", 2, 0.5, 100), KAT_SEP, NEMA, 2, NEMA, NEMA, D{},
               D{}, true, M_SEP, {VAN_OPSEGA}, {}, ""},
        Slucaj{"OznakeNeMijenjajuNista", sve_oznake(posuda("tecnost", 2, 0.4, 5000)), KAT_SEP,
               NEMA, 4, NEMA, NEMA, D{}, D{}, true, M_SEP, {VAN_OPSEGA}, {}, ""},
        Slucaj{"CjevovodNula", cjevovod("gas", 1, 0, 100), KAT_SEP, NEMA, 6, NEMA, NEMA, D{}, D{},
               true, M_SEP, {VAN_OPSEGA}, {}, ""},
        Slucaj{"KotaoBezTabeleKategorije", kotao(0.2, 50), KAT_SEP, NEMA, 5, NEMA, NEMA, D{}, D{},
               true, M_SEP, {VAN_OPSEGA}, {}, ""},
        // Both bases read as the volume table.
        Slucaj{"PriborObaGasGrupa2", pribor("OBA", "gas", 2, 0.5, 10, 100), KAT_SEP, NEMA, 2,
               NEMA, NEMA, D{}, D{}, true, M_SEP, {VAN_OPSEGA}, {}, ""},
        Slucaj{"PriborPoDn", pribor("DN", "tecnost", 1, 0.5, 10, 100), KAT_SEP, NEMA, 8, NEMA,
               NEMA, D{}, D{}, true, M_SEP, {VAN_OPSEGA}, {}, ""},
        Slucaj{"NepoznataVrsta", oprema("kompresor", "gas", 1, 0.5, 10, 10), KAT_SEP, NEMA,
               std::nullopt, NEMA, NEMA, D{}, D{}, true, M_SEP, {VAN_OPSEGA}, {}, ""}),
    ime);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    JednaTabela, Klasifikuj,
    ::testing::Values(
        Slucaj{"PosudaGas1KategorijaI", posuda("gas", 1, 10, 3), KAT_I, NEMA, 1, NEMA, NEMA,
               D{30}, D{}, false, M_I, {primijenjena(1), ulaz_v("10", "3", "30")}, {}, NAP_I},
        // Annex II, table 2: a point on PS·V = 1000 stays in II.
        Slucaj{"PosudaGas2NaLiniji", posuda("gas", 2, 10, 100), KAT_II, NEMA, 2, NEMA, NEMA,
               D{1000}, D{}, false, M_II, {primijenjena(2), ulaz_v("10", "100", "1000")}, {},
               NAP_TIJELO},
        Slucaj{"PosudaTecnost1", posuda("tecnost", 1, 600, 2.5), KAT_III, NEMA, 3, NEMA, NEMA,
               D{1500}, D{}, false, M_III, {primijenjena(3), ulaz_v("600", "2,5", "1500")}, {},
               NAP_TIJELO},
        Slucaj{"PosudaTecnost2Sep", posuda("tecnost", 2, 5, 100), KAT_SEP, NEMA, 4, NEMA, NEMA,
               D{500}, D{}, false, M_SEP,
               {primijenjena(4), ulaz_v("5", "100", "500"), ZAVRSNI}, {}, NAP_SEP},
        Slucaj{"KotaoTecnost", oprema("parni_kotao", "tecnost", 1, 2, 20, 0), KAT_I, NEMA, 5,
               NEMA, NEMA, D{40}, D{}, false, M_I, {primijenjena(5), ulaz_v("2", "20", "40")}, {},
               NAP_I},
        Slucaj{"CjevovodGas1", cjevovod("gas", 1, 20.5, 50), KAT_II, NEMA, 6, NEMA, NEMA, D{},
               D{1025}, false, M_II, {primijenjena(6), ulaz_dn("20,5", "50", "1025")}, {},
               NAP_TIJELO},
        // Tables 6 to 9: the product has no unit.
        Slucaj{"CjevovodGas2", cjevovod("gas", 2, 30, 150), KAT_II, NEMA, 7, NEMA, NEMA, D{},
               D{4500}, false, M_II, {primijenjena(7), ulaz_dn("30", "150", "4500")}, {},
               NAP_TIJELO},
        Slucaj{"PriborPoDnTecnost1", pribor("DN", "tecnost", 1, 600, 0, 30), KAT_III, NEMA, 8,
               NEMA, NEMA, D{}, D{18000}, false, M_III,
               {primijenjena(8), ulaz_dn("600", "30", "18000")}, {}, NAP_TIJELO},
        Slucaj{"CjevovodTecnost2Sep", cjevovod("tecnost", 2, 10, 1000), KAT_SEP, NEMA, 9, NEMA,
               NEMA, D{}, D{10000}, false, M_SEP,
               {primijenjena(9), ulaz_dn("10", "1000", "10000"), ZAVRSNI}, {}, NAP_SEP},
        Slucaj{"PriborPoVKategorijaIV", pribor("V", "gas", 2, 100, 100, 500), KAT_IV, NEMA, 2,
               NEMA, NEMA, D{10000}, D{}, false, M_IV,
               {primijenjena(2), ulaz_v("100", "100", "10000")}, {}, NAP_TIJELO},
        // A large product keeps all its digits, never an exponent.
        Slucaj{"VelikiProizvod", posuda("gas", 2, 34241, 2.5), KAT_IV, NEMA, 2, NEMA, NEMA,
               D{85602.5}, D{}, false, M_IV,
               {primijenjena(2), ulaz_v("34241", "2,5", "85602,5")}, {}, NAP_TIJELO},
        // 1.1 × 3 is not exact in binary; the line still reads 3,3.
        Slucaj{"ProizvodSaDecimalama", posuda("gas", 2, 1.1, 3), KAT_SEP, NEMA, 2, NEMA, NEMA,
               D{1.1 * 3}, D{}, false, M_SEP,
               {primijenjena(2), ulaz_v("1,1", "3", "3,3"), ZAVRSNI}, {}, NAP_SEP},
        // No table: SEP, the product by volume, only the closing line.
        Slucaj{"NepoznataVrsta", oprema("kompresor", "gas", 1, 10, 4, 50), KAT_SEP, NEMA,
               std::nullopt, NEMA, NEMA, D{40}, D{}, false, M_SEP, {ZAVRSNI}, {}, NAP_SEP},
        Slucaj{"PriborNepoznatOsnov", pribor("X", "gas", 1, 100, 4, 50), KAT_SEP, NEMA,
               std::nullopt, NEMA, NEMA, D{400}, D{}, false, M_SEP, {ZAVRSNI}, {}, NAP_SEP}),
    ime);
// clang-format on

// Article 4(1)(d) / 2(5): by volume and by size, the higher category counts.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ObaOsnova, Klasifikuj,
    ::testing::Values(
        Slucaj{"VecaPoDn", pribor("OBA", "gas", 1, 10, 2, 50), KAT_I, NEMA, 6, KAT_SEP, KAT_I,
               D{20}, D{500}, false, M_I,
               {OBA_PRAVILO, po_osnovu("Tabela 1", "SEP", "Tabela 6", "I")}, {}, NAP_I},
        Slucaj{"JednakeUzimaTabeluZapremine", pribor("OBA", "tecnost", 2, 20, 600, 300), KAT_I,
               NEMA, 4, KAT_I, KAT_I, D{12000}, D{6000}, false, M_I,
               {OBA_PRAVILO, po_osnovu("Tabela 4", "I", "Tabela 9", "I")}, {}, NAP_I},
        Slucaj{"VecaPoZapremini", pribor("OBA", "tecnost", 2, 20, 600, 100), KAT_I, NEMA, 4,
               KAT_I, KAT_SEP, D{12000}, D{2000}, false, M_I,
               {OBA_PRAVILO, po_osnovu("Tabela 4", "I", "Tabela 9", "SEP")}, {}, NAP_I},
        Slucaj{"ObjeSep", pribor("OBA", "gas", 2, 1, 2, 10), KAT_SEP, NEMA, 2, KAT_SEP, KAT_SEP,
               D{2}, D{10}, false, M_SEP,
               {OBA_PRAVILO, po_osnovu("Tabela 2", "SEP", "Tabela 7", "SEP"), ZAVRSNI}, {},
               NAP_SEP},
        Slucaj{"NestabilniNaTabeli6", nestabilni(pribor("OBA", "gas", 1, 10, 2, 50)), KAT_III,
               KAT_I, 6, KAT_SEP, KAT_I, D{20}, D{500}, false, M_III,
               {OBA_PRAVILO, po_osnovu("Tabela 1", "SEP", "Tabela 6", "I"),
                nestabilni_red(6, "I")},
               {IZ_NESTABILNI}, NAP_TIJELO},
        Slucaj{"ToplaVodaNaTabeli4", voda(pribor("OBA", "tecnost", 2, 20, 600, 300)), KAT_I,
               NEMA, 4, KAT_I, KAT_I, D{12000}, D{6000}, false, M_VODA,
               {OBA_PRAVILO, po_osnovu("Tabela 4", "I", "Tabela 9", "I")}, {IZ_VODA}, NAP_VODA},
        // The size table wins: the hot-water note belongs to table 4 only, and says so.
        Slucaj{"ToplaVodaNaTabeli9", voda(pribor("OBA", "tecnost", 2, 20, 5, 300)), KAT_I, NEMA,
               9, KAT_SEP, KAT_I, D{100}, D{6000}, false, M_I,
               {OBA_PRAVILO, po_osnovu("Tabela 4", "SEP", "Tabela 9", "I"),
                ne_primjenjuje(VODA, UZ_4, 9)},
               {}, NAP_I},
        Slucaj{"TemperaturaNaTabeli7", sa_ts(pribor("OBA", "gas", 2, 30, 1, 150), 400), KAT_III,
               KAT_II, 7, KAT_SEP, KAT_II, D{30}, D{4500}, false, M_III,
               {OBA_PRAVILO, po_osnovu("Tabela 2", "SEP", "Tabela 7", "II"), TS_RED}, {IZ_TS},
               NAP_TIJELO},
        // Each table's raising notes count before the higher category is chosen; the
        // lines per basis keep the tables' own categories.
        Slucaj{"AparatPodizeTabelu2IznadTabele7", prenosni(pribor("OBA", "gas", 2, 30, 1, 150)),
               KAT_III, KAT_SEP, 2, KAT_SEP, KAT_II, D{30}, D{4500}, false, M_III,
               {OBA_PRAVILO, po_osnovu("Tabela 2", "SEP", "Tabela 7", "II"), prenosni_red("SEP")},
               {IZ_PRENOSNI}, NAP_TIJELO},
        Slucaj{"TemperaturaPodizeTabelu7IznadTabele2",
               sa_ts(pribor("OBA", "gas", 2, 30, 10, 150), 400), KAT_III, KAT_II, 7, KAT_II,
               KAT_II, D{300}, D{4500}, false, M_III,
               {OBA_PRAVILO, po_osnovu("Tabela 2", "II", "Tabela 7", "II"), TS_RED}, {IZ_TS},
               NAP_TIJELO},
        // Table 7's raise ties with table 2's III: the volume table decides, the raise is said.
        Slucaj{"TemperaturaJednakaTabeli2", sa_ts(pribor("OBA", "gas", 2, 30, 40, 150), 400),
               KAT_III, NEMA, 2, KAT_III, KAT_II, D{1200}, D{4500}, false, M_III,
               {OBA_PRAVILO, po_osnovu("Tabela 2", "III", "Tabela 7", "II"),
                "Temperatura fluida > 350 °C (Prilog II, napomena uz Tabelu 7) — ne primjenjuje "
                "se: razvrstano je po Tabeli 2; po Tabeli 7 kategorija bi bila III."},
               {}, NAP_TIJELO},
        // Unstable gas raises both tables to III: the tie goes to the volume table.
        Slucaj{"NestabilniJednakiUzimaTabelu1", nestabilni(pribor("OBA", "gas", 1, 10, 3, 150)),
               KAT_III, KAT_I, 1, KAT_I, KAT_II, D{30}, D{1500}, false, M_III,
               {OBA_PRAVILO, po_osnovu("Tabela 1", "I", "Tabela 6", "II"),
                nestabilni_red(1, "I")},
               {IZ_NESTABILNI}, NAP_TIJELO}),
    ime);
// clang-format on

// Annex II, notes to tables 1 and 6: unstable gases raise I and II to III.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NestabilniGas, Klasifikuj,
    ::testing::Values(
        Slucaj{"Tabela1IzI", nestabilni(posuda("gas", 1, 10, 3)), KAT_III, KAT_I, 1, NEMA, NEMA,
               D{30}, D{}, false, M_III,
               {primijenjena(1), ulaz_v("10", "3", "30"), nestabilni_red(1, "I")},
               {IZ_NESTABILNI}, NAP_TIJELO},
        Slucaj{"Tabela1IzII", nestabilni(posuda("gas", 1, 10, 10)), KAT_III, KAT_II, 1, NEMA,
               NEMA, D{100}, D{}, false, M_III,
               {primijenjena(1), ulaz_v("10", "10", "100"), nestabilni_red(1, "II")},
               {IZ_NESTABILNI}, NAP_TIJELO},
        Slucaj{"Tabela1SepOstaje", nestabilni(posuda("gas", 1, 2, 10)), KAT_SEP, NEMA, 1, NEMA,
               NEMA, D{20}, D{}, false, M_SEP,
               {primijenjena(1), ulaz_v("2", "10", "20"), ZAVRSNI}, {}, NAP_SEP},
        Slucaj{"Tabela1IIIOstaje", nestabilni(posuda("gas", 1, 50, 10)), KAT_III, NEMA, 1, NEMA,
               NEMA, D{500}, D{}, false, M_III, {primijenjena(1), ulaz_v("50", "10", "500")}, {},
               NAP_TIJELO},
        Slucaj{"Tabela6IzII", nestabilni(cjevovod("gas", 1, 1, 200)), KAT_III, KAT_II, 6, NEMA,
               NEMA, D{}, D{200}, false, M_III,
               {primijenjena(6), ulaz_dn("1", "200", "200"), nestabilni_red(6, "II")},
               {IZ_NESTABILNI}, NAP_TIJELO},
        Slucaj{"Tabela2NePrimjenjuje", nestabilni(posuda("gas", 2, 10, 10)), KAT_I, NEMA, 2, NEMA,
               NEMA, D{100}, D{}, false, M_I,
               {primijenjena(2), ulaz_v("10", "10", "100"), ne_primjenjuje(NESTABILNI, UZ_1_6, 2)},
               {}, NAP_I},
        Slucaj{"Tabela7NePrimjenjuje", nestabilni(cjevovod("gas", 2, 30, 150)), KAT_II, NEMA, 7,
               NEMA, NEMA, D{}, D{4500}, false, M_II,
               {primijenjena(7), ulaz_dn("30", "150", "4500"),
                ne_primjenjuje(NESTABILNI, UZ_1_6, 7)},
               {}, NAP_TIJELO}),
    ime);
// clang-format on

// Annex II, note to table 2: portable extinguishers and breathing-apparatus
// bottles are at least category III.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PrenosniAparat, Klasifikuj,
    ::testing::Values(
        Slucaj{"IzSep", prenosni(posuda("gas", 2, 2, 10)), KAT_III, KAT_SEP, 2, NEMA, NEMA, D{20},
               D{}, false, M_III, {primijenjena(2), ulaz_v("2", "10", "20"), prenosni_red("SEP")},
               {IZ_PRENOSNI}, NAP_TIJELO},
        Slucaj{"IzI", prenosni(posuda("gas", 2, 10, 10)), KAT_III, KAT_I, 2, NEMA, NEMA, D{100},
               D{}, false, M_III, {primijenjena(2), ulaz_v("10", "10", "100"), prenosni_red("I")},
               {IZ_PRENOSNI}, NAP_TIJELO},
        Slucaj{"IzII", prenosni(posuda("gas", 2, 10, 100)), KAT_III, KAT_II, 2, NEMA, NEMA,
               D{1000}, D{}, false, M_III,
               {primijenjena(2), ulaz_v("10", "100", "1000"), prenosni_red("II")}, {IZ_PRENOSNI},
               NAP_TIJELO},
        Slucaj{"IIIOstaje", prenosni(posuda("gas", 2, 10.5, 100)), KAT_III, NEMA, 2, NEMA, NEMA,
               D{1050}, D{}, false, M_III, {primijenjena(2), ulaz_v("10,5", "100", "1050")}, {},
               NAP_TIJELO},
        Slucaj{"IVOstaje", prenosni(posuda("gas", 2, 100, 100)), KAT_IV, NEMA, 2, NEMA, NEMA,
               D{10000}, D{}, false, M_IV, {primijenjena(2), ulaz_v("100", "100", "10000")}, {},
               NAP_TIJELO},
        Slucaj{"Tabela1NePrimjenjuje", prenosni(posuda("gas", 1, 10, 3)), KAT_I, NEMA, 1, NEMA,
               NEMA, D{30}, D{}, false, M_I,
               {primijenjena(1), ulaz_v("10", "3", "30"),
                ne_primjenjuje(APARAT, "napomena uz Tabelu 2", 1)},
               {}, NAP_I}),
    ime);
// clang-format on

// Annex II, note to table 7: piping above 350 °C that would be II is III.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Temperatura, Klasifikuj,
    ::testing::Values(
        Slucaj{"Tacno350", sa_ts(cjevovod("gas", 2, 30, 150), 350), KAT_II, NEMA, 7, NEMA, NEMA,
               D{}, D{4500}, false, M_II, {primijenjena(7), ulaz_dn("30", "150", "4500")}, {},
               NAP_TIJELO},
        Slucaj{"Iznad350", sa_ts(cjevovod("gas", 2, 30, 150), 350.5), KAT_III, KAT_II, 7, NEMA,
               NEMA, D{}, D{4500}, false, M_III,
               {primijenjena(7), ulaz_dn("30", "150", "4500"), TS_RED}, {IZ_TS}, NAP_TIJELO},
        Slucaj{"BezTemperature", sa_ts(cjevovod("gas", 2, 30, 150), std::nullopt), KAT_II, NEMA,
               7, NEMA, NEMA, D{}, D{4500}, false, M_II,
               {primijenjena(7), ulaz_dn("30", "150", "4500")}, {}, NAP_TIJELO},
        Slucaj{"KategorijaIOstaje", sa_ts(cjevovod("gas", 2, 30, 50), 1000), KAT_I, NEMA, 7, NEMA,
               NEMA, D{}, D{1500}, false, M_I, {primijenjena(7), ulaz_dn("30", "50", "1500")}, {},
               NAP_I},
        Slucaj{"KategorijaIIIOstaje", sa_ts(cjevovod("gas", 2, 30, 300), 1000), KAT_III, NEMA, 7,
               NEMA, NEMA, D{}, D{9000}, false, M_III,
               {primijenjena(7), ulaz_dn("30", "300", "9000")}, {}, NAP_TIJELO},
        Slucaj{"Tabela6NePrimjenjuje", sa_ts(cjevovod("gas", 1, 1, 200), 400), KAT_II, NEMA, 6,
               NEMA, NEMA, D{}, D{200}, false, M_II, {primijenjena(6), ulaz_dn("1", "200", "200")},
               {}, NAP_TIJELO}),
    ime);
// clang-format on

// Annex II, note to table 5: a pressure cooker keeps its category but takes
// the modules of category III; no reasoning line is added.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    EkspresLonac, Klasifikuj,
    ::testing::Values(
        Slucaj{"KategorijaI", lonac(kotao(2, 20)), KAT_I, NEMA, 5, NEMA, NEMA, D{40}, D{}, false,
               M_III, {primijenjena(5), ulaz_v("2", "20", "40")}, {IZ_LONAC}, nap_lonac("I")},
        Slucaj{"KategorijaII", lonac(kotao(10, 10)), KAT_II, NEMA, 5, NEMA, NEMA, D{100}, D{},
               false, M_III, {primijenjena(5), ulaz_v("10", "10", "100")}, {IZ_LONAC},
               nap_lonac("II")},
        Slucaj{"KategorijaIIIOstaje", lonac(kotao(20, 20)), KAT_III, NEMA, 5, NEMA, NEMA, D{400},
               D{}, false, M_III, {primijenjena(5), ulaz_v("20", "20", "400")}, {}, NAP_TIJELO},
        Slucaj{"SepOstaje", lonac(kotao(10, 2)), KAT_SEP, NEMA, 5, NEMA, NEMA, D{20}, D{}, false,
               M_SEP, {primijenjena(5), ulaz_v("10", "2", "20"), ZAVRSNI}, {}, NAP_SEP},
        Slucaj{"PosudaNePrimjenjuje", lonac(posuda("gas", 2, 10, 10)), KAT_I, NEMA, 2, NEMA, NEMA,
               D{100}, D{}, false, M_I,
               {primijenjena(2), ulaz_v("10", "10", "100"),
                ne_primjenjuje(LONAC, "napomena uz Tabelu 5", 2)},
               {}, NAP_I}),
    ime);
// clang-format on

// Article 4(2) and the note to table 4: hot-water assemblies take module B
// (design type) alone or H, whatever their category; they carry the CE
// marking, so the closing line of sound engineering practice is not theirs.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    ToplaVoda, Klasifikuj,
    ::testing::Values(
        Slucaj{"Sep", voda(posuda("tecnost", 2, 5, 100)), KAT_SEP, NEMA, 4, NEMA, NEMA, D{500},
               D{}, false, M_VODA, {primijenjena(4), ulaz_v("5", "100", "500")},
               {IZ_VODA}, NAP_VODA},
        Slucaj{"KategorijaI", voda(posuda("tecnost", 2, 20, 600)), KAT_I, NEMA, 4, NEMA, NEMA,
               D{12000}, D{}, false, M_VODA, {primijenjena(4), ulaz_v("20", "600", "12000")},
               {IZ_VODA}, NAP_VODA},
        Slucaj{"KategorijaII", voda(posuda("tecnost", 2, 600, 100)), KAT_II, NEMA, 4, NEMA, NEMA,
               D{60000}, D{}, false, M_VODA, {primijenjena(4), ulaz_v("600", "100", "60000")},
               {IZ_VODA}, NAP_VODA},
        Slucaj{"Tabela3NePrimjenjuje", voda(posuda("tecnost", 1, 2.5, 100)), KAT_I, NEMA, 3, NEMA,
               NEMA, D{250}, D{}, false, M_I,
               {primijenjena(3), ulaz_v("2,5", "100", "250"), ne_primjenjuje(VODA, UZ_4, 3)}, {},
               NAP_I},
        Slucaj{"Tabela9NePrimjenjuje", voda(cjevovod("tecnost", 2, 20, 300)), KAT_I, NEMA, 9,
               NEMA, NEMA, D{}, D{6000}, false, M_I,
               {primijenjena(9), ulaz_dn("20", "300", "6000"), ne_primjenjuje(VODA, UZ_4, 9)}, {},
               NAP_I}),
    ime);
// clang-format on

// ---------------------------------------------------------------------------
// The records themselves
// ---------------------------------------------------------------------------

TEST(UlazniPodaciZapis, DefaultsOfANewInput) {
    // A const object without an initializer compiles only if the type gives its members defaults
    // or has its own default constructor, so this line already guards against a field left
    // uninitialized.
    const UlazniPodaci u;
    EXPECT_EQ(u.vrsta_opreme, "posuda");
    EXPECT_EQ(u.faza_fluida, "gas");
    EXPECT_EQ(u.grupa_fluida, 2);
    EXPECT_EQ(u.ps, 0.0);
    EXPECT_EQ(u.v, 0.0);
    EXPECT_EQ(u.dn, 0.0);
    // No temperature is an empty optional and not zero. The classification reads it as no reason
    // to raise the category, as the row without a temperature on table 7 shows.
    EXPECT_FALSE(u.ts.has_value());
    // The basis matters only for pressure accessories, where the rows use "V", "DN" or "OBA";
    // another value leaves the accessory without a table.
    EXPECT_EQ(u.osnov_pribora, "V");
    EXPECT_FALSE(u.sig_pribor_kat_opreme.has_value());
    // One expectation covers the four boxes, so a failure says that one of them starts ticked but
    // not which.
    EXPECT_FALSE(u.nestabilni_gas || u.prenosni_aparat || u.ekspres_lonac || u.topla_voda);
    EXPECT_EQ(u.naziv_opreme, "");
    EXPECT_EQ(u.oznaka_projekta, "");
}

TEST(RezultatZapis, DefaultsOfANewResult) {
    // Pins the state before classification: a fresh record reads as SEP and in scope, with no
    // modules or reasoning. The record alone therefore does not show whether klasifikuj has filled
    // it.
    const Rezultat r;
    EXPECT_EQ(r.kategorija, KAT_SEP);
    // Each optional is tested for presence, not value, so a product of 0 or a category SEP stored
    // by default would fail here too.
    EXPECT_FALSE(r.kategorija_prije_izuzetka || r.broj_tabele || r.kategorija_v ||
                 r.kategorija_dn || r.psv || r.psdn);
    EXPECT_TRUE(r.moduli.empty() && r.obrazlozenje.empty() && r.primijenjeni_izuzeci.empty());
    EXPECT_FALSE(r.van_opsega_ped);
    EXPECT_EQ(r.napomena_modula, "");
}

// The default input is a vessel for a gas of group 2 with PS 0: outside the directive.
TEST(KlasifikujPodrazumijevano, DefaultInputIsOutOfScopeOnTable2) {
    const Rezultat r = klasifikuj(UlazniPodaci{});
    EXPECT_TRUE(r.van_opsega_ped);
    // An empty optional never equals 2, so this checks both that a table is named and which one.
    EXPECT_EQ(r.broj_tabele, 2);
    EXPECT_EQ(r.obrazlozenje, Tekstovi{VAN_OPSEGA});
}

// Just above the scope limit the equipment is classified by its table.
TEST(KlasifikujPodrazumijevano, JustAboveHalfBarIsInScope) {
    // nextafter gives the smallest double above 0.5, so the test fails if the limit is compared
    // with a tolerance or a rounded PS. With V 10 the product is about 5, which is SEP on table 2;
    // that is why a closing line is expected.
    const Rezultat r = klasifikuj(posuda("gas", 2, std::nextafter(0.5, 1.0), 10));
    EXPECT_FALSE(r.van_opsega_ped);
    EXPECT_TRUE(r.psv.has_value());
    EXPECT_EQ(r.obrazlozenje.size(), 3u);  // table, input, closing line
}

// The face a result view shows: out of scope is never shown as SEP, and an
// exception that replaced the modules names itself instead of the category.
TEST(LiceRezultata, OutOfScopeAndModuleExceptions) {
    // Each row pairs an input with the five pieces a view shows. A module exception changes only
    // the short description: badge, name, text and colour stay those of the category. The
    // hot-water vessel with PS 5 and V 100 still shows the "DIP" badge and its grey, yet its
    // description is that of the exception.
    const struct {
        // Serves only to label failures through the trace in the loop.
        const char* naziv;
        UlazniPodaci ulaz;
        // These views own nothing. They point at literals and at constants of the library, so a
        // row must not be given a temporary string, which would be gone before the loop reads it.
        std::string_view znacka, ime, tekst, boja, kratko;
    } slucajevi[] = {
        {"VanOpsega", posuda("gas", 2, 0.5, 100), "—", VAN_OPSEGA_NAZIV, VAN_OPSEGA_NAZIV,
         VAN_OPSEGA_BOJA, VAN_OPSEGA_OPIS},
        {"Sep", posuda("gas", 2, 1, 10), "DIP", "Dobra inženjerska praksa (DIP)", "DIP / SEP",
         "#7c8095", KATEGORIJE_KRATKO[0]},
        {"KategorijaII", posuda("gas", 2, 10, 100), "II", "Kategorija II", "Kategorija II",
         "#c9a227", KATEGORIJE_KRATKO[2]},
        {"ToplaVodaUSep", voda(posuda("tecnost", 2, 5, 100)), "DIP",
         "Dobra inženjerska praksa (DIP)", "DIP / SEP", "#7c8095", OPIS_IZUZETKA_TOPLA_VODA},
        {"ToplaVodaUI", voda(posuda("tecnost", 2, 20, 1000)), "I", "Kategorija I", "Kategorija I",
         "#2f9e5e", OPIS_IZUZETKA_TOPLA_VODA},
        {"EkspresLonacUII", lonac(kotao(10, 10)), "II", "Kategorija II", "Kategorija II", "#c9a227",
         OPIS_IZUZETKA_EKSPRES_LONAC},
        // The box does not count off its table: no exception, the category's own text.
        {"ToplaVodaNaTabeli2", voda(posuda("gas", 2, 10, 100)), "II", "Kategorija II",
         "Kategorija II", "#c9a227", KATEGORIJE_KRATKO[2]},
    };
    for (const auto& s : slucajevi) {
        // All the rows share one test, so without the trace a failed expectation would not tell
        // which input it belongs to. The expectations are non-fatal and later rows still run.
        SCOPED_TRACE(s.naziv);
        const Rezultat r = klasifikuj(s.ulaz);
        // The badge is not the code kept in the record: for SEP the reasoning lines say "SEP"
        // while the badge says "DIP". An out-of-scope result shows a dash.
        EXPECT_EQ(znacka_rezultata(r), s.znacka);
        EXPECT_EQ(naziv_rezultata(r), s.ime);
        EXPECT_EQ(tekst_rezultata(r), s.tekst);
        EXPECT_EQ(boja_rezultata(r), s.boja);
        EXPECT_EQ(kratki_opis_rezultata(r), s.kratko);
        // Works in both directions: the exception must be present exactly when the row expects one
        // of the two exception texts. The out-of-scope row and the hot-water box on table 2 must
        // yield none. A third exception with its own text would need a place in this condition.
        EXPECT_EQ(izuzetak_modula(r).has_value(),
                  s.kratko == OPIS_IZUZETKA_TOPLA_VODA || s.kratko == OPIS_IZUZETKA_EKSPRES_LONAC);
    }
    // The record keeps what JSON readers rely on.
    const Rezultat van = klasifikuj(posuda("gas", 2, 0.3, 100));
    // The record and the view differ on purpose here: the category stays SEP, while the functions
    // above show such a result as out of scope. Whoever reads the record directly has to look at
    // van_opsega_ped before the category.
    EXPECT_EQ(van.kategorija, KAT_SEP);
    EXPECT_TRUE(van.van_opsega_ped);
}

}  // namespace
