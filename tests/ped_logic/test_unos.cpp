// Reading the numeric fields, the validators' language, the checks before a
// calculation and which fields the form enables for each kind and table.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/jedinice.hpp"
#include "ped_logic/unos.hpp"

namespace {

using namespace ped;

// ---------------------------------------------------------------------------
// Reading a number
// ---------------------------------------------------------------------------

struct SlucajBroja {
    // A view is enough here because the cases are built from string literals, which live for the
    // whole run. A row built from a temporary string would leave this dangling.
    std::string_view tekst;
    Broj::Vrsta vrsta;
    // The default lets the empty and unreadable rows leave the number out. It is a filler, not an
    // expectation: the test looks at it for a BROJ row alone.
    double vrijednost = 0.0;
};

// GoogleTest finds this overload through the argument's namespace; otherwise it would print the
// raw bytes of the struct. The quotes make texts of nothing but blanks visible in a failure.
void PrintTo(const SlucajBroja& s, std::ostream* os) { *os << '"' << s.tekst << '"'; }

class ProcitajBroj : public ::testing::TestWithParam<SlucajBroja> {};

// One body serves the three groups of cases below: readable numbers, empty texts and unreadable
// texts. A new text needs a row in the matching group and no new test.
TEST_P(ProcitajBroj, OutcomeAndValue) {
    const SlucajBroja& s = GetParam();
    const Broj b = procitaj_broj(s.tekst);
    // ASSERT ends the case when the outcome is wrong, so a number is not compared after the text
    // was already classed differently.
    ASSERT_EQ(b.vrsta, s.vrsta);
    if (s.vrsta == Broj::BROJ) {
        // Comparison within a few units in the last place, so a value such as -273,15 may be
        // rounded slightly differently by the reader and by the compiler's literal.
        EXPECT_DOUBLE_EQ(b.vrijednost, s.vrijednost);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Brojevi, ProcitajBroj,
    ::testing::Values(
        // Comma and point are both decimal separators; blanks at the ends are ignored.
        SlucajBroja{"1,5", Broj::BROJ, 1.5}, SlucajBroja{"1.5", Broj::BROJ, 1.5},
        SlucajBroja{" 2 ", Broj::BROJ, 2}, SlucajBroja{"\t3\n", Broj::BROJ, 3},
        SlucajBroja{"1.", Broj::BROJ, 1}, SlucajBroja{".5", Broj::BROJ, 0.5},
        SlucajBroja{",5", Broj::BROJ, 0.5}, SlucajBroja{"-,5", Broj::BROJ, -0.5},
        SlucajBroja{"-273,15", Broj::BROJ, -273.15}, SlucajBroja{"0", Broj::BROJ, 0},
        SlucajBroja{"007", Broj::BROJ, 7}, SlucajBroja{"123456789,1234", Broj::BROJ, 123456789.1234},
        SlucajBroja{"1234567890", Broj::BROJ, 1234567890.0}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(Prazno, ProcitajBroj,
                         ::testing::Values(SlucajBroja{"", Broj::PRAZNO},
                                           SlucajBroja{"   ", Broj::PRAZNO},
                                           SlucajBroja{" \t ", Broj::PRAZNO}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Neispravno, ProcitajBroj,
    ::testing::Values(SlucajBroja{",", Broj::NEISPRAVNO}, SlucajBroja{".", Broj::NEISPRAVNO},
                      SlucajBroja{"-", Broj::NEISPRAVNO}, SlucajBroja{"-.", Broj::NEISPRAVNO},
                      SlucajBroja{"-,", Broj::NEISPRAVNO}, SlucajBroja{"1,2,3", Broj::NEISPRAVNO},
                      SlucajBroja{"1.5.2", Broj::NEISPRAVNO}, SlucajBroja{"1,5.2", Broj::NEISPRAVNO},
                      SlucajBroja{"abc", Broj::NEISPRAVNO}, SlucajBroja{"1a", Broj::NEISPRAVNO},
                      SlucajBroja{"1 5", Broj::NEISPRAVNO}, SlucajBroja{"--1", Broj::NEISPRAVNO},
                      SlucajBroja{"1-", Broj::NEISPRAVNO}, SlucajBroja{"1e5", Broj::NEISPRAVNO},
                      SlucajBroja{"inf", Broj::NEISPRAVNO}, SlucajBroja{"nan", Broj::NEISPRAVNO}));
// clang-format on

// An empty or unreadable field reads as the field's default: 0 for PS, V
// and DN, 20 for TS.
TEST(BrojPodrazumijevano, EmptyOrInvalidGivesTheDefault) {
    // The default is supplied by the call, not stored with the result: the same empty text gives 0
    // here and 20 on the next line.
    EXPECT_EQ(procitaj_broj("").ili(0.0), 0.0);
    EXPECT_EQ(procitaj_broj("").ili(20.0), 20.0);
    // A lone minus is NEISPRAVNO, not PRAZNO, yet ili treats both alike. Code that must tell a bad
    // entry from an empty one has to look at vrsta before asking for the value.
    EXPECT_EQ(procitaj_broj("-").ili(20.0), 20.0);
    EXPECT_EQ(procitaj_broj("x").ili(0.0), 0.0);
    // A number that was read wins over the default. Exact comparison works because 7.25 has an
    // exact binary form.
    EXPECT_EQ(procitaj_broj("7,25").ili(20.0), 7.25);
    EXPECT_TRUE(procitaj_broj("7,25").je_broj());
    EXPECT_FALSE(procitaj_broj("").je_broj());
}

// ---------------------------------------------------------------------------
// What the field validators let the user type
// ---------------------------------------------------------------------------

TEST(Validator, PatternOfTheFields) {
    // The exact text is pinned, limits included: at most nine digits before the separator and four
    // after it. Both parts are optional, so the empty text and a lone comma pass, which lets the
    // user clear a field or be halfway through typing.
    EXPECT_EQ(uzorak_validatora(false), R"(^\d{0,9}([.,]\d{0,4})?$)");
    EXPECT_EQ(uzorak_validatora(true), R"(^-?\d{0,9}([.,]\d{0,4})?$)");
}

// Each text is judged twice, once per sign rule, so a row states both answers. The two differ only
// where a leading hyphen-minus is the sole obstacle: "-5" is false then true, while "--5" is false
// in both.
struct Oblik {
    std::string_view tekst;
    bool pozitivno, negativno;  // allowed in PS, V, DN / allowed in TS
};

TEST(Validator, AllowedForms) {
    const Oblik oblici[] = {
        // Every field may be cleared.
        {"", true, true},
        {"123456789", true, true},
        {"1234567890", false, false},
        {"123456789,1234", true, true},
        {"1.1234", true, true},
        {"1,12345", false, false},
        {"1,2,3", false, false},
        {"1.2,3", false, false},
        {",", true, true},
        {".", true, true},
        {"5.", true, true},
        {".5", true, true},
        {"a", false, false},
        {"1a", false, false},
        {"1e5", false, false},
        {" 1", false, false},
        {"1 ", false, false},
        {"+5", false, false},
        // Only TS may begin with a minus sign, typed as a hyphen-minus.
        {"-", false, true},
        {"-5", false, true},
        {"-273,15", false, true},
        {"-.", false, true},
        {"−5", false, false},
        {"--5", false, false},
        {"5-", false, false},
        {"-1234567890", false, false},
    };
    // EXPECT keeps the loop going after a mismatch, so one run reports every wrong row. The TS
    // suffix in the second message tells which of the two sign rules failed for the same text.
    for (const Oblik& o : oblici) {
        EXPECT_EQ(dozvoljen_oblik(o.tekst, false), o.pozitivno) << '"' << o.tekst << '"';
        EXPECT_EQ(dozvoljen_oblik(o.tekst, true), o.negativno) << '"' << o.tekst << "\" (TS)";
    }
}

// The check must speak the same language as the window's validator: every
// short text over the characters that matter agrees with the pattern.
TEST(Validator, SameLanguageAsThePattern) {
    // The expected answers come from the very pattern handed out by uzorak_validatora, so a change
    // to the pattern alone makes this test fail until dozvoljen_oblik follows it.
    const std::regex pozitivno(uzorak_validatora(false));
    const std::regex negativno(uzorak_validatora(true));
    // One character for each role in the pattern: a digit, the sign, both separators and one that
    // is not allowed. A single digit suffices because the pattern treats all digits alike.
    const std::string znakovi = "1-.,x";
    // The empty text is both a case of its own and the seed: without it the first round would find
    // nothing of length 0 to extend.
    std::vector<std::string> tekstovi{""};
    // Each round extends only the texts of the previous length by each of the five characters,
    // giving 1 + 5 + 25 + 125 + 625 + 3125 = 3906 texts. Raising the limit to 6 would add 15625
    // more.
    for (int duzina = 1; duzina <= 5; ++duzina) {
        // New texts go into a separate vector because appending to tekstovi while the loop walks
        // over it could reallocate it and invalidate the iterators.
        std::vector<std::string> dalje;
        for (const std::string& t : tekstovi)
            if (static_cast<int>(t.size()) == duzina - 1)
                for (char c : znakovi) dalje.push_back(t + c);
        // Shorter texts stay in the list because they are cases too; the size test in the next
        // round picks out just the newest ones.
        tekstovi.insert(tekstovi.end(), dalje.begin(), dalje.end());
    }
    // The length limits: up to eleven whole digits and six decimals.
    for (int cijeli = 0; cijeli <= 11; ++cijeli)
        for (int dec = -1; dec <= 6; ++dec)
            for (std::string_view znak : {"", "-"}) {
                // Short texts cannot reach the limits of nine and four digits, so these are built
                // directly. Zero whole digits leaves only the optional sign, which also covers
                // forms such as "-,3333". The count must be cast because the string constructor
                // takes an unsigned size.
                std::string t =
                    std::string(znak) + std::string(static_cast<std::size_t>(cijeli), '7');
                // The value -1 means no separator at all, while 0 means a separator with nothing
                // after it, as in "7,". Four decimals are the last accepted length, so 5 and 6 lie
                // beyond the line.
                if (dec >= 0) t += "," + std::string(static_cast<std::size_t>(dec), '3');
                tekstovi.push_back(t);
            }
    // Both sources together give 3906 + 192 = 4098 texts. A few, such as the empty one and "-,",
    // occur in both, which merely repeats the check.
    for (const std::string& t : tekstovi) {
        EXPECT_EQ(dozvoljen_oblik(t, false), std::regex_match(t, pozitivno)) << '"' << t << '"';
        EXPECT_EQ(dozvoljen_oblik(t, true), std::regex_match(t, negativno)) << '"' << t << '"';
    }
}

// A field's number: only texts its validator lets through are read at all.
TEST(ProcitajPolje, OnlyWhatTheValidatorAllows) {
    // The flag negativno is handed on as the sign rule, so the same text may appear twice with
    // different outcomes, as "-5" does: NEISPRAVNO without it, -5 with it.
    struct Red {
        std::string_view tekst;
        bool negativno;
        Broj::Vrsta vrsta;
        double vrijednost;
    };
    // These rows show where procitaj_polje is stricter than procitaj_broj: "1234567890" is a
    // number to the plain reader but has ten digits, so it is refused here. In the other
    // direction, " 5 " is accepted although dozvoljen_oblik refuses outer blanks, so those must be
    // dropped before the form is judged.
    const Red redovi[] = {
        {"12,5", false, Broj::BROJ, 12.5},
        {"", false, Broj::PRAZNO, 0},
        {"-5", false, Broj::NEISPRAVNO, 0},
        {"-5", true, Broj::BROJ, -5},
        {"-", true, Broj::NEISPRAVNO, 0},
        {"1e5", false, Broj::NEISPRAVNO, 0},
        {"1234567890", false, Broj::NEISPRAVNO, 0},
        {"123456789", false, Broj::BROJ, 123456789},
        {"1,12345", true, Broj::NEISPRAVNO, 0},
        {" 5 ", false, Broj::BROJ, 5},  // blanks around are ignored, as when reading
        {"5 5", false, Broj::NEISPRAVNO, 0},
    };
    for (const Red& r : redovi) {
        const Broj b = procitaj_polje(r.tekst, r.negativno);
        EXPECT_EQ(b.vrsta, r.vrsta) << '"' << r.tekst << '"';
        // The condition uses the expected outcome, so the zeros in the PRAZNO and NEISPRAVNO rows
        // are never compared with anything.
        if (r.vrsta == Broj::BROJ) {
            EXPECT_DOUBLE_EQ(b.vrijednost, r.vrijednost) << '"' << r.tekst << '"';
        }
    }
}

// ---------------------------------------------------------------------------
// Checks before a calculation
// ---------------------------------------------------------------------------

const std::string PS_N = "PS — najveći dozvoljeni pritisak";
const std::string V_N = "V — zapremina";
const std::string DN_N = "DN — nazivni prečnik";

// The helpers join a field's name to a fixed ending. Messages are compared whole, so the long dash
// and the full stop must match the produced text exactly.
std::string nije_broj(const std::string& n) { return n + " — unesena vrijednost nije broj."; }
std::string nije_unesena(const std::string& n) { return n + " — vrijednost nije unesena."; }
// Used for entries that are readable but zero, such as "0" and "0,0". A negative text does not get
// this message in PS, V or DN: its form is refused first, so it counts as not a number.
std::string vece_od_nule(const std::string& n) { return n + " — mora biti veće od 0."; }
// The TS messages begin with the short name alone, unlike those of the other fields, so they are
// written out instead of being built by the helpers.
const std::string TS_NIJE_BROJ = "TS — unesena vrijednost nije broj.";
// The minus in this message is the typographic sign, whereas the field accepts only the
// hyphen-minus. Replacing one with the other here would break the comparison.
const std::string TS_OPSEG = "TS — temperatura mora biti između −273,15 °C i 2000 °C.";

using Oznake = std::array<bool, 4>;  // PS, V, DN, TS
// The positions must follow the numeric order of Polje, because the test indexes the marks with
// the field of each message.
constexpr Oznake NISTA{false, false, false, false};
constexpr Oznake S_PS{true, false, false, false};
constexpr Oznake S_V{false, true, false, false};
constexpr Oznake S_DN{false, false, true, false};
constexpr Oznake S_TS{false, false, false, true};

struct SlucajProvjere {
    // This doubles as the last part of the test's name through ime, so it must be unique within
    // its group and hold only letters, digits and underscores, as GoogleTest requires.
    std::string naziv;
    TekstoviPolja tekstovi;  // ps, v, dn, ts
    std::string_view vrsta, osnov;
    // The table is given by the case and not computed from the kind, so the checks are tested
    // apart from table selection. BEZ stands for a kind without a table.
    std::optional<int> tabela;
    // The complete list in the expected order; an empty list means that the input passes.
    std::vector<std::string> poruke;
    Oznake oznake;
    // The focus need not belong to the first message. With TS unreadable and PS empty, the TS
    // message comes first but the expected focus is PS.
    std::optional<Polje> fokus;
};

void PrintTo(const SlucajProvjere& s, std::ostream* os) { *os << s.naziv; }

class ProvjeriUlaz : public ::testing::TestWithParam<SlucajProvjere> {};

TEST_P(ProvjeriUlaz, MessagesMarksAndFocus) {
    const SlucajProvjere& s = GetParam();
    // The four checks that follow look at separate views of one result: the texts, the marks, the
    // focus derived from the marks, and the overall verdict, which must be true exactly when no
    // message is expected.
    const Provjera p = provjeri_ulaz(s.tekstovi, s.vrsta, s.osnov, s.tabela);
    EXPECT_EQ(p.poruke, s.poruke);
    EXPECT_EQ(p.neispravno, s.oznake);
    EXPECT_EQ(p.prvo_neispravno(), s.fokus);
    EXPECT_EQ(p.u_redu(), s.poruke.empty());
    // Each message knows its field, which is marked (a list names its column).
    ASSERT_EQ(p.polja.size(), p.poruke.size());
    // The size check above must be fatal, since this loop reads polja with the index of poruke.
    // For the case SvaCetiri it pairs four messages with TS, PS, V and DN in that order.
    for (std::size_t i = 0; i < p.poruke.size(); ++i) {
        EXPECT_TRUE(p.neispravno[static_cast<std::size_t>(p.polja[i])]) << p.poruke[i];
        EXPECT_TRUE(p.poruke[i].starts_with(naziv_u_poruci(p.polja[i]))) << p.poruke[i];
    }
}

// GoogleTest calls this to name each case; without it the cases would carry only their index, and
// a failure would not say which situation it concerns.
std::string ime(const ::testing::TestParamInfo<SlucajProvjere>& info) { return info.param.naziv; }

constexpr std::string_view POSUDA = "posuda", CJEVOVOD = "cjevovod", KOTAO = "parni_kotao",
                           SIGURNOSNI = "sigurnosni_pribor", PRIBOR = "pribor_pod_pritiskom";
// One constant serves both as no table and as no focus, because nullopt converts to either
// optional type.
constexpr auto BEZ = std::nullopt;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PritisakIZapremina, ProvjeriUlaz,
    ::testing::Values(
        SlucajProvjere{"SveURedu", {"10", "100", "", "20"}, POSUDA, "V", 2, {}, NISTA, BEZ},
        // The classification then places it outside the directive.
        SlucajProvjere{"PsIspodPolaBara", {"0,3", "100", "", "20"}, POSUDA, "V", 2, {}, NISTA,
                       BEZ},
        SlucajProvjere{"PsNula", {"0", "100", "", "20"}, POSUDA, "V", 2, {vece_od_nule(PS_N)},
                       S_PS, Polje::PS},
        SlucajProvjere{"PsPrazan", {"", "100", "", "20"}, POSUDA, "V", 2, {nije_unesena(PS_N)},
                       S_PS, Polje::PS},
        SlucajProvjere{"PsSamoZarez", {",", "100", "", "20"}, POSUDA, "V", 2, {nije_broj(PS_N)},
                       S_PS, Polje::PS},
        SlucajProvjere{"PsTackaNaKraju", {"1.", "100", "", "20"}, POSUDA, "V", 2, {}, NISTA, BEZ},
        // Texts the validator would never let through are not numbers.
        SlucajProvjere{"PsNegativan", {"-5", "100", "", "20"}, POSUDA, "V", 2, {nije_broj(PS_N)},
                       S_PS, Polje::PS},
        SlucajProvjere{"PsEksponent", {"1e5", "100", "", "20"}, POSUDA, "V", 2, {nije_broj(PS_N)},
                       S_PS, Polje::PS},
        SlucajProvjere{"PsDesetCifara", {"1234567890", "100", "", "20"}, POSUDA, "V", 2,
                       {nije_broj(PS_N)}, S_PS, Polje::PS},
        SlucajProvjere{"PsPetDecimala", {"1,12345", "100", "", "20"}, POSUDA, "V", 2,
                       {PS_N + " — unesena vrijednost ima više od 4 decimale."}, S_PS, Polje::PS},
        // Blanks around a number are ignored, as the reading ignores them.
        SlucajProvjere{"PsSaRazmakom", {" 5 ", "100", "", "20"}, POSUDA, "V", 2, {}, NISTA, BEZ},
        SlucajProvjere{"PsNaGranici", {"100000", "100", "", "20"}, POSUDA, "V", 2, {}, NISTA, BEZ},
        SlucajProvjere{"PsIznadGranice", {"100000,5", "100", "", "20"}, POSUDA, "V", 2,
                       {"PS — najveći dozvoljeni pritisak — vrijednost 100000,5 je izvan realnog "
                        "opsega (najviše 100000 bar)."},
                       S_PS, Polje::PS},
        SlucajProvjere{"VNaGranici", {"10", "10000000", "", "20"}, POSUDA, "V", 1, {}, NISTA, BEZ},
        SlucajProvjere{"VIznadGranice", {"10", "10000000,0001", "", "20"}, POSUDA, "V", 1,
                       {"V — zapremina — vrijednost 10000000,0001 je izvan realnog opsega "
                        "(najviše 10000000 l)."},
                       S_V, Polje::V},
        SlucajProvjere{"VNula", {"10", "0,0", "", "20"}, POSUDA, "V", 3, {vece_od_nule(V_N)}, S_V,
                       Polje::V},
        SlucajProvjere{"VPrazan", {"10", "", "", "20"}, POSUDA, "V", 4, {nije_unesena(V_N)}, S_V,
                       Polje::V},
        SlucajProvjere{"KotaoProvjeravaV", {"10", "", "50", "20"}, KOTAO, "V", 5,
                       {nije_unesena(V_N)}, S_V, Polje::V},
        SlucajProvjere{"BezTabeleProvjeravaV", {"10", "", "50", "20"}, "kompresor", "V", BEZ,
                       {nije_unesena(V_N)}, S_V, Polje::V},
        // A vessel does not look at DN, however wrong its text.
        SlucajProvjere{"PosudaNeGledaDn", {"10", "100", "abc", "20"}, POSUDA, "V", 2, {}, NISTA,
                       BEZ}),
    ime);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    NazivniPrecnik, ProvjeriUlaz,
    ::testing::Values(
        // Piping: PS and DN are checked, V is not looked at.
        SlucajProvjere{"CjevovodNeGledaV", {"10", "abc", "50", "20"}, CJEVOVOD, "V", 7, {}, NISTA,
                       BEZ},
        SlucajProvjere{"DnPrazan", {"10", "100", "", "20"}, CJEVOVOD, "V", 6,
                       {nije_unesena(DN_N)}, S_DN, Polje::DN},
        SlucajProvjere{"DnNula", {"10", "100", "0", "20"}, CJEVOVOD, "V", 8, {vece_od_nule(DN_N)},
                       S_DN, Polje::DN},
        SlucajProvjere{"DnNegativan", {"10", "100", "-5", "20"}, CJEVOVOD, "V", 9,
                       {nije_broj(DN_N)}, S_DN, Polje::DN},
        // A whole number is not asked for.
        SlucajProvjere{"DnSaDecimalama", {"10", "", "50,5", "20"}, CJEVOVOD, "V", 7, {}, NISTA,
                       BEZ},
        SlucajProvjere{"DnNaGranici", {"10", "", "100000", "20"}, CJEVOVOD, "V", 7, {}, NISTA,
                       BEZ},
        // The empty unit leaves a blank before the closing parenthesis.
        SlucajProvjere{"DnIznadGranice", {"10", "", "100000,0001", "20"}, CJEVOVOD, "V", 7,
                       {"DN — nazivni prečnik — vrijednost 100000,0001 je izvan realnog opsega "
                        "(najviše 100000 )."},
                       S_DN, Polje::DN},
        SlucajProvjere{"PriborPoDn", {"10", "", "", "20"}, PRIBOR, "DN", 6, {nije_unesena(DN_N)},
                       S_DN, Polje::DN},
        SlucajProvjere{"PriborPoV", {"10", "", "", "20"}, PRIBOR, "V", 1, {nije_unesena(V_N)}, S_V,
                       Polje::V},
        // Both bases: V and DN, in this order.
        SlucajProvjere{"PriborObaSvePrazno", {"", "", "", "20"}, PRIBOR, "OBA", 1,
                       {nije_unesena(PS_N), nije_unesena(V_N), nije_unesena(DN_N)},
                       Oznake{true, true, true, false}, Polje::PS},
        SlucajProvjere{"PriborObaSvePopunjeno", {"10", "2", "50", ""}, PRIBOR, "OBA", 1, {},
                       NISTA, BEZ}),
    ime);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Temperatura, ProvjeriUlaz,
    ::testing::Values(
        SlucajProvjere{"TsPrazna", {"10", "100", "", ""}, POSUDA, "V", 2, {}, NISTA, BEZ},
        SlucajProvjere{"TsDonjaGranica", {"10", "100", "", "-273,15"}, POSUDA, "V", 2, {}, NISTA,
                       BEZ},
        SlucajProvjere{"TsGornjaGranica", {"10", "100", "", "2000"}, POSUDA, "V", 2, {}, NISTA,
                       BEZ},
        SlucajProvjere{"TsIspodDonje", {"10", "100", "", "-273,1501"}, POSUDA, "V", 2, {TS_OPSEG},
                       S_TS, Polje::TS},
        SlucajProvjere{"TsIznadGornje", {"10", "100", "", "2000,0001"}, POSUDA, "V", 2, {TS_OPSEG},
                       S_TS, Polje::TS},
        SlucajProvjere{"TsSamoMinus", {"10", "100", "", "-"}, POSUDA, "V", 2, {TS_NIJE_BROJ}, S_TS,
                       Polje::TS},
        SlucajProvjere{"TsSlova", {"10", "", "50", "abc"}, CJEVOVOD, "V", 7, {TS_NIJE_BROJ}, S_TS,
                       Polje::TS},
        SlucajProvjere{"TsDesetCifara", {"10", "100", "", "1234567890"}, POSUDA, "V", 2,
                       {TS_NIJE_BROJ}, S_TS, Polje::TS}),
    ime);
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    RedoslijedIFokus, ProvjeriUlaz,
    ::testing::Values(
        // The box lists TS first, but the focus goes to PS.
        SlucajProvjere{"TsNeispravanPsPrazan", {"", "100", "", "abc"}, POSUDA, "V", 2,
                       {TS_NIJE_BROJ, nije_unesena(PS_N)}, Oznake{true, false, false, true},
                       Polje::PS},
        SlucajProvjere{"SvaCetiri", {"0", "", "0", "3000"}, PRIBOR, "OBA", 3,
                       {TS_OPSEG, vece_od_nule(PS_N), nije_unesena(V_N), vece_od_nule(DN_N)},
                       Oznake{true, true, true, true}, Polje::PS},
        SlucajProvjere{"FokusNaVPrijeTs", {"10", "0", "", "5000"}, POSUDA, "V", 2,
                       {TS_OPSEG, vece_od_nule(V_N)}, Oznake{false, true, false, true}, Polje::V},
        // Article 4(1)(d): of a safety accessory only an optional PS is checked,
        // since it decides the scope (Article 1(1)); V, DN and TS are not.
        SlucajProvjere{"SigurnosniSamoPs", {"x", "-1", "", "abc"}, SIGURNOSNI, "V", BEZ,
                       {nije_broj(PS_N)}, S_PS, Polje::PS},
        SlucajProvjere{"SigurnosniPsUredu", {"0,6", "-1", "", "abc"}, SIGURNOSNI, "V", BEZ,
                       {}, NISTA, BEZ},
        SlucajProvjere{"SigurnosniSveprazno", {"", "", "", ""}, SIGURNOSNI, "OBA", BEZ, {}, NISTA,
                       BEZ}),
    ime);
// clang-format on

TEST(ProvjeraFokus, NoMarkNoFocus) {
    // A fresh result has no field marked, so there is nothing to focus and the answer is nullopt,
    // not the first field.
    Provjera p;
    EXPECT_EQ(p.prvo_neispravno(), std::nullopt);
    // With DN and TS both marked, the earlier position wins. Marks alone are set here, which shows
    // that the focus does not depend on the messages.
    p.neispravno = {false, false, true, true};
    EXPECT_EQ(p.prvo_neispravno(), Polje::DN);
}

// ---------------------------------------------------------------------------
// Current table and the enabled state of the form
// ---------------------------------------------------------------------------

struct SlucajForme {
    // The order here is kind, basis, state. All three have the same type, so the compiler would
    // not notice two of them swapped in a row.
    std::string_view vrsta, osnov, faza;
    int grupa;
    std::optional<int> tabela;
    // The complete expected state, built by stanje so that a row reads as a line of on and off
    // values.
    StanjeForme stanje;
};

void PrintTo(const SlucajForme& s, std::ostream* os) {
    *os << s.vrsta << " / " << s.osnov << " / " << s.faza << " / " << s.grupa;
}

// Arguments: V, DN, fluid, the four special-case boxes, TS; PS is always on
// (optional for a safety accessory).
constexpr StanjeForme stanje(bool v, bool dn, bool fluid, bool nestabilni, bool prenosni,
                             bool lonac, bool voda, bool ts = true) {
    // Every flag the test compares is set here, so no expectation rests on a default of
    // StanjeForme.
    StanjeForme s;
    s.ps = true;
    // Only the safety accessory rows pass false for this one; the others rely on the default
    // argument.
    s.ts = ts;
    s.v = v;
    s.dn = dn;
    s.fluid = fluid;
    s.nestabilni_gas = nestabilni;
    s.prenosni_aparat = prenosni;
    s.ekspres_lonac = lonac;
    s.topla_voda = voda;
    return s;
}

class StanjeFormeTest : public ::testing::TestWithParam<SlucajForme> {};

TEST_P(StanjeFormeTest, EnabledFieldsAndBoxes) {
    const SlucajForme& s = GetParam();
    // The call takes the basis last, after state and group, unlike the order of the fields in
    // SlucajForme. Passing them in the struct's order would not compile here, but swapping kind,
    // state and basis among themselves would.
    const std::optional<int> t = tekuca_tabela(s.vrsta, s.faza, s.grupa, s.osnov);
    // Fatal on purpose: the expected boxes follow from the table, so with a wrong table the
    // comparisons below would only add noise.
    ASSERT_EQ(t, s.tabela);
    // Just the four choices that select the table are filled in; the remaining members keep their
    // defaults, so the expected state must follow from these four alone.
    UlazniPodaci u;
    u.vrsta_opreme = s.vrsta;
    u.osnov_pribora = s.osnov;
    u.faza_fluida = s.faza;
    u.grupa_fluida = s.grupa;
    const StanjeForme f = stanje_forme(u);
    // The flags are compared one by one with a label, so a failure names the field or box instead
    // of reporting that two structures differ.
    EXPECT_EQ(f.ps, s.stanje.ps) << "PS";
    EXPECT_EQ(f.v, s.stanje.v) << "V";
    // DN cannot be derived from the current table alone: a vessel and a pressure accessory on both
    // bases may each have table 1, yet DN is expected on only for the accessory.
    EXPECT_EQ(f.dn, s.stanje.dn) << "DN";
    EXPECT_EQ(f.ts, s.stanje.ts) << "TS";
    // Having no table does not by itself switch the fluid off. The unknown kind "kompresor" keeps
    // it on, while the steam boiler, which has table 5, and the safety accessory have it off.
    EXPECT_EQ(f.fluid, s.stanje.fluid) << "fluid";
    // In the rows below each box goes with particular tables: this one with 1 and 6, the portable
    // appliance with 2, the cooker with 5 and warm water with 4. Tables 3, 7, 8 and 9 and the rows
    // without a table expect none of them.
    EXPECT_EQ(f.nestabilni_gas, s.stanje.nestabilni_gas) << "nestabilni gas";
    EXPECT_EQ(f.prenosni_aparat, s.stanje.prenosni_aparat) << "prenosni aparat";
    EXPECT_EQ(f.ekspres_lonac, s.stanje.ekspres_lonac) << "ekspres lonac";
    EXPECT_EQ(f.topla_voda, s.stanje.topla_voda) << "topla voda";
}

//                                 v      dn     fluid  nestab prenos lonac  voda
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Vrste, StanjeFormeTest,
    ::testing::Values(
        SlucajForme{"posuda", "V", "gas", 1, 1, stanje(true, false, true, true, false, false, false)},
        SlucajForme{"posuda", "V", "gas", 2, 2, stanje(true, false, true, false, true, false, false)},
        SlucajForme{"posuda", "V", "tecnost", 1, 3, stanje(true, false, true, false, false, false, false)},
        SlucajForme{"posuda", "V", "tecnost", 2, 4, stanje(true, false, true, false, false, false, true)},
        // The basis belongs to the pressure accessory; a vessel ignores it.
        SlucajForme{"posuda", "OBA", "gas", 2, 2, stanje(true, false, true, false, true, false, false)},
        SlucajForme{"posuda", "DN", "gas", 1, 1, stanje(true, false, true, true, false, false, false)},
        SlucajForme{"cjevovod", "V", "gas", 1, 6, stanje(false, true, true, true, false, false, false)},
        SlucajForme{"cjevovod", "V", "gas", 2, 7, stanje(false, true, true, false, false, false, false)},
        SlucajForme{"cjevovod", "V", "tecnost", 1, 8, stanje(false, true, true, false, false, false, false)},
        SlucajForme{"cjevovod", "V", "tecnost", 2, 9, stanje(false, true, true, false, false, false, false)},
        // A steam boiler has table 5 whatever its fluid, so the fluid is off.
        SlucajForme{"parni_kotao", "V", "gas", 1, 5, stanje(true, false, false, false, false, true, false)},
        SlucajForme{"parni_kotao", "V", "tecnost", 2, 5, stanje(true, false, false, false, false, true, false)},
        SlucajForme{"sigurnosni_pribor", "V", "gas", 2, std::nullopt,
                    stanje(false, false, false, false, false, false, false, false)},
        SlucajForme{"sigurnosni_pribor", "OBA", "tecnost", 1, std::nullopt,
                    stanje(false, false, false, false, false, false, false, false)},
        SlucajForme{"pribor_pod_pritiskom", "V", "gas", 1, 1, stanje(true, false, true, true, false, false, false)},
        SlucajForme{"pribor_pod_pritiskom", "V", "gas", 2, 2, stanje(true, false, true, false, true, false, false)},
        SlucajForme{"pribor_pod_pritiskom", "DN", "gas", 1, 6, stanje(false, true, true, true, false, false, false)},
        SlucajForme{"pribor_pod_pritiskom", "DN", "tecnost", 2, 9, stanje(false, true, true, false, false, false, false)},
        // Both bases: the current table is that of the volume, and both fields are on.
        SlucajForme{"pribor_pod_pritiskom", "OBA", "gas", 1, 1, stanje(true, true, true, true, false, false, false)},
        SlucajForme{"pribor_pod_pritiskom", "OBA", "tecnost", 2, 4, stanje(true, true, true, false, false, false, true)},
        SlucajForme{"pribor_pod_pritiskom", "OBA", "tecnost", 1, 3, stanje(true, true, true, false, false, false, false)},
        // No table: neither V nor DN, and no special case.
        SlucajForme{"pribor_pod_pritiskom", "X", "gas", 1, std::nullopt, stanje(false, false, true, false, false, false, false)},
        SlucajForme{"kompresor", "V", "gas", 1, std::nullopt, stanje(false, false, true, false, false, false, false)}));
// clang-format on

}  // namespace
