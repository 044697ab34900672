// Units of PS and TS, the volume of a vessel from its geometry, NPS to DN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/jedinice.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"
#include "ped_logic/zapremina.hpp"

namespace {

using namespace ped;
using std::numbers::pi;

// ---------------------------------------------------------------------------
// Pressure units
// ---------------------------------------------------------------------------

struct SlucajPritiska {
    // The number as typed in the unit below, not yet converted.
    double vrijednost;
    JedinicaPritiska jedinica;
    // Expected gauge value in bar, rounded in some rows, so it is compared with a tolerance and
    // not for equality.
    double bar;
    std::string_view tekst;  // tekst_pritiska
};

// One table drives the conversion, the display text and the way back, so a new unit needs one row
// to be covered in all three.
TEST(JedinicePritiska, ConversionAndText) {
    const SlucajPritiska slucajevi[] = {
        {16, JedinicaPritiska::BAR, 16, "16 bar"},
        {1, JedinicaPritiska::MPA, 10, "1 MPa = 10 bar"},
        {1.6, JedinicaPritiska::MPA, 16, "1,6 MPa = 16 bar"},
        {1, JedinicaPritiska::KPA, 0.01, "1 kPa = 0,01 bar"},
        {50, JedinicaPritiska::KPA, 0.5, "50 kPa = 0,5 bar"},
        {150, JedinicaPritiska::PSI, 10.342135939752541, "150 psi = 10,342 bar"},
        {1, JedinicaPritiska::PSI, 0.06894757293168361, "1 psi = 0,069 bar"},
        {14.5038, JedinicaPritiska::PSI, 1.0000018, "14,5038 psi = 1 bar"},
    };
    for (const SlucajPritiska& s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        // The slack is for rounded expectations: 14.5038 psi is 1.00000181 bar, while the row
        // gives 1.0000018.
        EXPECT_NEAR(u_bar(s.vrijednost, s.jedinica), s.bar, 1e-6);
        // The text keeps the typed number as it is and rounds the bar value to three decimals
        // without trailing zeros: 0.0689 becomes "0,069" and 1.0000018 becomes "1". A value typed
        // in bar is shown once, with no equals sign.
        EXPECT_EQ(tekst_pritiska(s.vrijednost, s.jedinica), s.tekst);
        // Converting there and back must restore the typed number, here within a much tighter
        // limit because no rounded expectation is involved.
        EXPECT_NEAR(iz_bara(u_bar(s.vrijednost, s.jedinica), s.jedinica), s.vrijednost, 1e-9);
    }
}

// Metric units move the decimal point: the bar value is the very double
// that typing it in bar gives, so a point on a demarcation line stays there.
TEST(JedinicePritiska, MetricUnitsAreDecimalExact) {
    // Checks the premise first: in doubles 0.07 * 10 lands just above 0.7. If it did not, the
    // equalities below would prove nothing about the conversion.
    ASSERT_NE(0.07 * 10, 0.7);  // the fault a plain multiplication brings
    // EXPECT_EQ compares doubles with ==. A tolerance would hide the last-bit difference that this
    // case is about.
    EXPECT_EQ(u_bar(0.07, JedinicaPritiska::MPA), 0.7);
    EXPECT_EQ(u_bar(0.56, JedinicaPritiska::MPA), 5.6);
    EXPECT_EQ(u_bar(0.7, JedinicaPritiska::MPA), 7.0);
    EXPECT_EQ(u_bar(700, JedinicaPritiska::KPA), 7.0);
    // The same limit is reached from kPa and from MPa, and both must hit the constant exactly,
    // since a value one bit above or below it could fall on the other side.
    EXPECT_EQ(u_bar(50, JedinicaPritiska::KPA), PS_GRANICA_PED);
    EXPECT_EQ(u_bar(0.05, JedinicaPritiska::MPA), PS_GRANICA_PED);
    // Thirteen significant digits: the point moves two places and no digit may be lost on the way.
    EXPECT_EQ(u_bar(123456789.1234, JedinicaPritiska::KPA), 1234567.891234);
    EXPECT_EQ(iz_bara(7.0, JedinicaPritiska::MPA), 0.7);
    EXPECT_EQ(u_bar(0.0, JedinicaPritiska::MPA), 0.0);
    // Piping, gas, group 2: 0,56 MPa at DN 625 gives PS·DN = 3500, on the line
    // between I and II, so category I; 0,56 · 10 · 625 would lie above it.
    ASSERT_GT(0.56 * 10 * 625, 3500.0);
    // The first argument is the table number. The converted pressure must give the same category
    // as 5.6 typed directly in bar, which the next line takes as the reference.
    EXPECT_EQ(kategorija_po_tabeli(7, u_bar(0.56, JedinicaPritiska::MPA), 625), KAT_I);
    EXPECT_EQ(kategorija_po_tabeli(7, 5.6, 625), KAT_I);
}

TEST(JedinicePritiska, ReasoningLineAndLabel) {
    // The reasoning line is the display text with "PS = " in front. For bar there is nothing to
    // explain, so the result is nullopt and not an empty line.
    EXPECT_EQ(red_pritiska(1.6, JedinicaPritiska::MPA), "PS = 1,6 MPa = 16 bar");
    EXPECT_EQ(red_pritiska(16, JedinicaPritiska::BAR), std::nullopt);
    // The label beside a field carries only the converted value, because the typed one already
    // stands in the field. It is empty for bar and for a field without a number.
    EXPECT_EQ(uz_polje(150.0, JedinicaPritiska::PSI), "= 10,342 bar");
    EXPECT_EQ(uz_polje(150.0, JedinicaPritiska::BAR), "");
    EXPECT_EQ(uz_polje(std::nullopt, JedinicaPritiska::MPA), "");
}

// Each text goes to both parsers. An empty optional means that parser must refuse it, so a
// pressure unit that also read as a temperature would fail here.
struct SlucajKljuca {
    std::string_view tekst;
    std::optional<JedinicaPritiska> pritisak;
    std::optional<JedinicaTemperature> temperatura;
};

TEST(Jedinice, KeysAndDisplayTextsInAnyCase) {
    const SlucajKljuca slucajevi[] = {
        {"bar", JedinicaPritiska::BAR, {}},
        {"BAR", JedinicaPritiska::BAR, {}},
        {"MPa", JedinicaPritiska::MPA, {}},
        {"mpa", JedinicaPritiska::MPA, {}},
        {" kPa ", JedinicaPritiska::KPA, {}},
        {"KPA", JedinicaPritiska::KPA, {}},
        {"Psi", JedinicaPritiska::PSI, {}},
        {"c", {}, JedinicaTemperature::C},
        {"°C", {}, JedinicaTemperature::C},
        {"°c", {}, JedinicaTemperature::C},
        {"F", {}, JedinicaTemperature::F},
        {"°F", {}, JedinicaTemperature::F},
        // Neither: the empty text, gauge/absolute suffixes, other units.
        {"", {}, {}},
        {"psig", {}, {}},
        {"mbar", JedinicaPritiska::MBAR, {}},
        {"K", {}, JedinicaTemperature::K},
        {"° C", {}, {}},
    };
    for (const SlucajKljuca& s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        // Letter case and blanks at the ends do not matter, as " kPa " shows, but a blank inside
        // does: "° C" is refused.
        EXPECT_EQ(jedinica_pritiska(s.tekst), s.pritisak);
        EXPECT_EQ(jedinica_temperature(s.tekst), s.temperatura);
    }
    // Every key and display text reads back as its own unit.
    for (const auto& o : JEDINICE_PRITISKA) {
        // Walking the unit table itself means a newly added unit is checked here without another
        // row, including that its key and label do not collide with those of an earlier unit.
        EXPECT_EQ(jedinica_pritiska(o.kljuc), o.jedinica);
        EXPECT_EQ(jedinica_pritiska(o.oznaka), o.jedinica);
    }
    for (const auto& o : JEDINICE_TEMPERATURE) {
        EXPECT_EQ(jedinica_temperature(o.kljuc), o.jedinica);
        EXPECT_EQ(jedinica_temperature(o.oznaka), o.jedinica);
    }
}

// ---------------------------------------------------------------------------
// Temperature units
// ---------------------------------------------------------------------------

struct SlucajTemperature {
    double vrijednost;
    JedinicaTemperature jedinica;
    // Expected value in °C. The row with -40 is the point where both scales show the same number.
    double celzijusa;
    std::string_view tekst;
};

TEST(JediniceTemperature, ConversionAndText) {
    const SlucajTemperature slucajevi[] = {
        {20, JedinicaTemperature::C, 20, "20 °C"},
        {100, JedinicaTemperature::F, 37.77777777777778, "100 °F = 37,78 °C"},
        {32, JedinicaTemperature::F, 0, "32 °F = 0 °C"},
        {212, JedinicaTemperature::F, 100, "212 °F = 100 °C"},
        {-40, JedinicaTemperature::F, -40, "-40 °F = -40 °C"},
        {0, JedinicaTemperature::F, -17.77777777777778, "0 °F = -17,78 °C"},
    };
    for (const SlucajTemperature& s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        // The expected values carry full double precision, so the limit can be far tighter than
        // for pressure.
        EXPECT_NEAR(u_celzijuse(s.vrijednost, s.jedinica), s.celzijusa, 1e-12);
        // Temperatures are rounded to two decimals, where pressures keep three: 37.777… becomes
        // "37,78". The negative sign here is a plain hyphen.
        EXPECT_EQ(tekst_temperature(s.vrijednost, s.jedinica), s.tekst);
        EXPECT_NEAR(iz_celzijusa(u_celzijuse(s.vrijednost, s.jedinica), s.jedinica), s.vrijednost,
                    1e-9);
    }
    // The same rule as for pressure: a line only when something was converted, so °C gives
    // nullopt.
    EXPECT_EQ(red_temperature(100, JedinicaTemperature::F), "TS = 100 °F = 37,78 °C");
    EXPECT_EQ(red_temperature(100, JedinicaTemperature::C), std::nullopt);
    EXPECT_EQ(uz_polje(100.0, JedinicaTemperature::F), "= 37,78 °C");
}

// The note to table 7 counts above 350 °C only: 662 °F is exactly 350 °C.
TEST(JediniceTemperature, NoteToTable7AtItsLimit) {
    // (662 − 32) · 5 / 9 = 350. Equality is required because the limit is strict: a result one bit
    // above 350 would count as over it.
    EXPECT_EQ(u_celzijuse(662, JedinicaTemperature::F), 350.0);
    // The smallest step above must still register: 662.0001 °F is about 350.00006 °C, so the
    // conversion may not round to a few decimals.
    EXPECT_GT(u_celzijuse(662.0001, JedinicaTemperature::F), 350.0);
}

TEST(JediniceTemperature, RangeInTheTypedUnit) {
    // In °C the bounds are the constants themselves, so they are compared for equality. In °F they
    // are derived and get a tolerance.
    EXPECT_EQ(opseg_ts(JedinicaTemperature::C).najmanje, TS_NAJMANJE);
    EXPECT_EQ(opseg_ts(JedinicaTemperature::C).najvise, TS_NAJVISE);
    const OpsegTemperature f = opseg_ts(JedinicaTemperature::F);
    // The bounds are checked by converting them back, which ties them to u_celzijuse instead of to
    // separately written numbers.
    EXPECT_NEAR(u_celzijuse(f.najmanje, JedinicaTemperature::F), TS_NAJMANJE, 1e-9);
    EXPECT_NEAR(u_celzijuse(f.najvise, JedinicaTemperature::F), TS_NAJVISE, 1e-9);
    // The typed bound itself passes a check in °F, however the division rounds.
    EXPECT_GE(procitaj_broj("-459,67").vrijednost, f.najmanje);
}

TEST(Jedinice, ChecksInTheTypedUnit) {
    // One limit of 100000 bar, expressed in the unit of the field: a tenth of it in MPa, a hundred
    // times as much in kPa.
    EXPECT_EQ(granica_ps(JedinicaPritiska::BAR), 100000.0);
    EXPECT_EQ(granica_ps(JedinicaPritiska::MPA), 10000.0);
    EXPECT_EQ(granica_ps(JedinicaPritiska::KPA), 10000000.0);
    // Compared as text, since the psi bound is not a round number and the user sees it with these
    // four decimals.
    EXPECT_EQ(fmt(granica_ps(JedinicaPritiska::PSI)), "1450377,3773");
    // Every bound fits the field's nine digits.
    for (const auto& o : JEDINICE_PRITISKA)
        EXPECT_TRUE(dozvoljen_oblik(fmt(granica_ps(o.jedinica)), false)) << o.oznaka;
    // The message uses the typographic minus sign, not the hyphen that number texts are typed
    // with. The two look alike in an editor but are different characters, so copy the sign when
    // changing the text.
    EXPECT_EQ(poruka_opsega_ts(JedinicaTemperature::C),
              "TS — temperatura mora biti između −273,15 °C i 2000 °C.");
    EXPECT_EQ(poruka_opsega_ts(JedinicaTemperature::F),
              "TS — temperatura mora biti između −459,67 °F i 3632 °F.");
}

// What the calculation reads from a field typed in a unit.
TEST(Jedinice, ReadingAFieldInItsUnit) {
    // The typed text is parsed, converted and then read with ili, whose argument is the value used
    // for an empty field.
    EXPECT_EQ(preracunaj(procitaj_broj("1,6"), JedinicaPritiska::MPA).ili(0.0), 16.0);
    // An empty field stays empty through the conversion, so the default is returned as it is.
    EXPECT_EQ(preracunaj(procitaj_broj(""), JedinicaPritiska::PSI).ili(0.0), 0.0);
    // A lone sign is not a number, and the conversion must hand that state on instead of turning
    // it into an empty field or a zero.
    EXPECT_EQ(preracunaj(procitaj_broj("-"), JedinicaPritiska::KPA).vrsta, Broj::NEISPRAVNO);
    // An empty TS is 20 °C in every unit, not 20 °F.
    EXPECT_EQ(preracunaj(procitaj_broj(""), JedinicaTemperature::F).ili(TS_PODRAZUMIJEVANO),
              TS_PODRAZUMIJEVANO);
    // The counterpart to the empty field: a typed number is converted, and the default plays no
    // part.
    EXPECT_EQ(preracunaj(procitaj_broj("212"), JedinicaTemperature::F).ili(TS_PODRAZUMIJEVANO),
              100.0);
}

TEST(Jedinice, ReasoningLines) {
    using V = std::vector<std::string>;
    // Pressure in bar and temperature in °C need no explanation, so the list is empty.
    EXPECT_EQ(redovi_jedinica(10, JedinicaPritiska::BAR, 20.0, JedinicaTemperature::C), V{});
    EXPECT_EQ(redovi_jedinica(1.6, JedinicaPritiska::MPA, 20.0, JedinicaTemperature::C),
              V{"PS = 1,6 MPa = 16 bar"});
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping and
    // would split the macro's arguments at the comma between the two strings. Pressure comes
    // before temperature.
    EXPECT_EQ(redovi_jedinica(150, JedinicaPritiska::PSI, 100.0, JedinicaTemperature::F),
              (V{"PS = 150 psi = 10,342 bar", "TS = 100 °F = 37,78 °C"}));
    // Without a temperature there is no TS line, even though its unit is °F.
    EXPECT_EQ(redovi_jedinica(10, JedinicaPritiska::BAR, std::nullopt, JedinicaTemperature::F),
              V{});
}

// ---------------------------------------------------------------------------
// Volume of a vessel
// ---------------------------------------------------------------------------

struct SlucajDanca {
    VrstaDanca vrsta;
    double litara;  // D = 1000 mm, no flange
    // Set per row because the expected litres are rounded differently: 130.8 has one decimal and
    // therefore allows 0.05.
    double tolerancija;
    // Depth of the curved part. For the Klöpper head with R = 1000 and r = 100 it is 1000 − √(900²
    // − 400²) = 193.774.
    double dubina_mm;
};

TEST(Zapremina, HeadsOfAThousandMillimetres) {
    const SlucajDanca slucajevi[] = {
        {VrstaDanca::RAVNO, 0.0, 0.0, 0.0},
        {VrstaDanca::POLUSFERNO, 261.8, 0.005, 500.0},
        {VrstaDanca::ELIPTICNO, 130.9, 0.005, 250.0},
        {VrstaDanca::KLOPPER, 98.97, 0.005, 193.774},
        {VrstaDanca::KORBBOGEN, 130.8, 0.05, 254.473},
    };
    for (const SlucajDanca& s : slucajevi) {
        SCOPED_TRACE(opis_danca(s.vrsta).naziv);
        // With D = 1 m the litres follow from the closed forms: a hemisphere is π/12 m³ = 261.8 l
        // and a 2:1 ellipsoid half of that. A flat head has neither volume nor depth.
        EXPECT_NEAR(*zapremina_danca(s.vrsta, 1000), s.litara, s.tolerancija);
        EXPECT_NEAR(*dubina_danca(s.vrsta, 1000), s.dubina_mm, 0.001);
    }
}

// The torispherical heads in closed form against a slice-by-slice sum of the
// same profile: the crown and the knuckle must meet with a common tangent.
TEST(Zapremina, TorisphericalHeadMatchesItsProfile) {
    for (VrstaDanca v : {VrstaDanca::KLOPPER, VrstaDanca::KORBBOGEN}) {
        // Both radii are stored as fractions of D. Here a is the distance from the axis to the
        // centre of the knuckle circle, 400 mm for the Klöpper head.
        const OpisDanca& o = opis_danca(v);
        const double d = 1000, R = *o.r_krune * d, r = *o.r_prelaza * d, a = d / 2 - r;
        // Heights are measured from the plane where the head starts. The crown's centre lies c
        // below it, and the centres of crown and knuckle are R − r apart because the arcs touch
        // from inside. The line through both centres meets the profile at height z_t. For Klöpper,
        // c = 806.226 and z_t = 89.581.
        const double c = std::sqrt((R - r) * (R - r) - a * a), z_t = c * r / (R - r);
        const double H = *dubina_danca(v, d);
        const int n = 200000;
        double suma = 0;
        for (int i = 0; i < n; ++i) {
            // The middle of each slice is sampled. This keeps the sum accurate and stays half a
            // step short of H, where the radius of the crown falls to zero.
            const double z = (i + 0.5) * H / n;
            // Knuckle up to z_t, crown above it. At z_t both branches give the same radius, 444.44
            // mm for Klöpper; a wrong z_t would leave a step in the profile.
            const double rho =
                z <= z_t ? a + std::sqrt(r * r - z * z) : std::sqrt(R * R - (z + c) * (z + c));
            suma += pi * rho * rho * H / n;
        }
        // The sum is in mm³, and a litre is 1e6 mm³.
        EXPECT_NEAR(*zapremina_danca(v, d), suma / 1e6, 1e-6) << o.naziv;
        // Volume scales with D³.
        EXPECT_NEAR(*zapremina_danca(v, 2000), 8 * *zapremina_danca(v, 1000), 1e-9);
    }
}

TEST(Zapremina, ShellWithHeadsAndFlanges) {
    // D 1000, L 2000: shell 1570,796 l; two 2:1 heads with 40 mm flanges
    // add 2 · 130,900 l + 2 · 31,416 l.
    const Posuda p{.d_mm = 1000,
                   .l_mm = 2000,
                   .dance1 = {VrstaDanca::ELIPTICNO, 40},
                   .dance2 = {VrstaDanca::ELIPTICNO, 40}};
    // In metres: the flanges lengthen the cylinder from 2 to 2.08, each head adds π/24, and the
    // factor 1000 turns m³ into litres.
    EXPECT_NEAR(*zapremina_posude(p), pi * 0.25 * 2.08 * 1000 + 2 * pi / 24 * 1000, 1e-9);
    EXPECT_NEAR(*zapremina_posude(p), 1895.427, 0.001);
    // Mixed heads: one flat with a flange, one Klöpper without.
    const Posuda mjesovito{.d_mm = 1000,
                           .l_mm = 1000,
                           .dance1 = {VrstaDanca::RAVNO, 50},
                           .dance2 = {VrstaDanca::KLOPPER, 0}};
    // At D = 1 m each millimetre of length holds π/4 l. A flat head adds no volume of its own, but
    // its 50 mm flange still counts, hence 1050.
    EXPECT_NEAR(*zapremina_posude(mjesovito), pi / 4 * 1050 + 98.966, 0.001);
    // Two hemispherical heads and no shell make a sphere.
    const Posuda kugla{.d_mm = 800,
                       .l_mm = 0,
                       .dance1 = {VrstaDanca::POLUSFERNO, 0},
                       .dance2 = {VrstaDanca::POLUSFERNO, 0}};
    // A shell length of 0 is valid, unlike a diameter of 0. Each hemisphere gives π·D³/12, so two
    // make the π·D³/6 of the sphere.
    EXPECT_NEAR(*zapremina_posude(kugla), *zapremina_sfere(800), 1e-9);
}

TEST(Zapremina, Sphere) {
    EXPECT_NEAR(*zapremina_sfere(1000), 523.599, 0.001);
    EXPECT_NEAR(*zapremina_sfere(2000), 4188.790, 0.001);
}

TEST(Zapremina, InvalidGeometryIsAbsent) {
    const Posuda dobra{.d_mm = 500, .l_mm = 100};
    // The starting geometry must be valid, otherwise the cases below could be refused for a reason
    // other than the one value they spoil.
    ASSERT_TRUE(zapremina_posude(dobra));
    // NaN needs its own case because every ordered comparison with it is false, so a check for d
    // <= 0 alone would let it through. The last case spoils only the flange of the second head.
    for (Posuda p : {Posuda{.d_mm = 0, .l_mm = 100}, Posuda{.d_mm = -1, .l_mm = 100},
                     Posuda{.d_mm = NAN, .l_mm = 100}, Posuda{.d_mm = 500, .l_mm = -1},
                     Posuda{.d_mm = 500, .l_mm = INFINITY},
                     Posuda{.d_mm = 500, .l_mm = 100, .dance2 = {VrstaDanca::RAVNO, -5}}})
        EXPECT_EQ(zapremina_posude(p), std::nullopt) << p.d_mm << " " << p.l_mm;
    EXPECT_EQ(zapremina_sfere(0), std::nullopt);
    EXPECT_EQ(zapremina_danca(VrstaDanca::KLOPPER, -1), std::nullopt);
}

TEST(Zapremina, FormulaNamesTheHeads) {
    const Posuda p{.d_mm = 1000,
                   .l_mm = 2000,
                   .dance1 = {VrstaDanca::ELIPTICNO, 0},
                   .dance2 = {VrstaDanca::KLOPPER, 0}};
    // The general formula always keeps h₁ and h₂, even with flanges of 0. Then comes one line per
    // head, in the order dance1, dance2.
    EXPECT_EQ(formula_posude(p),
              "V = π·D²/4·(L + h₁ + h₂) + V₁ + V₂\n"
              "V₁ = π·D³/24 — Eliptično 2:1\n"
              "V₂ = kalota sfere R + torusni prelaz r, tačno kao tijelo obrtanja — Torisferno "
              "Klöpper (R = D, r = 0,1·D)");
    EXPECT_EQ(formula_sfere(), "V = π·D³/6");
}

TEST(Zapremina, HeadKeys) {
    for (const OpisDanca& o : VRSTE_DANACA) EXPECT_EQ(vrsta_danca(o.kljuc), o.vrsta);
    EXPECT_EQ(vrsta_danca("KLOPPER"), VrstaDanca::KLOPPER);
    // A sphere is a shape of the whole vessel and not a kind of head, so its name is no key.
    EXPECT_EQ(vrsta_danca("kugla"), std::nullopt);
}

struct SlucajDijaloga {
    std::string_view opis;
    UnosZapremine unos;
    // Absent when the dialog must offer no volume; the message below then says why. With a volume
    // the message is empty.
    std::optional<double> v;
    std::string_view poruka;
};

// What the volume dialog shows for the texts typed into it.
TEST(Zapremina, FromTheDialogsTexts) {
    // Heads left out of a row take the defaults of UnosZapremine: with D = 1000 and nothing else
    // the result is 261.7994 l, two 2:1 elliptical heads. An exponent or a negative length counts
    // as not a number.
    const SlucajDijaloga slucajevi[] = {
        {"comma and point", {.d = "1000", .l = "2000", .h1 = "40", .h2 = "40.0"}, 1895.4276, ""},
        {"empty L and flanges count as 0", {.d = "1000,0"}, 261.7994, ""},
        {"sphere ignores L", {.sfera = true, .d = "1000", .l = "x"}, 523.5988, ""},
        {"D missing", {.l = "100"}, {}, "D — vrijednost nije unesena."},
        {"D zero", {.d = "0"}, {}, "D — mora biti veće od 0."},
        {"D not a number", {.d = "1e3"}, {}, "D — unesena vrijednost nije broj."},
        {"L not a number", {.d = "100", .l = "-5"}, {}, "L — unesena vrijednost nije broj."},
        {"h₂ not a number", {.d = "100", .h2 = ","}, {}, "h₂ — unesena vrijednost nije broj."},
        {"flat heads, no shell",
         {.d = "100", .dance1 = VrstaDanca::RAVNO, .dance2 = VrstaDanca::RAVNO},
         {},
         "V = 0 l: posuda bez plašta i sa ravnim dancima nema zapreminu."},
        // V above the bound of the field V is not offered.
        {"too large",
         {.sfera = true, .d = "30000"},
         {},
         "V = 14137166,9412 l je izvan realnog opsega (najviše 10000000 l)."},
    };
    for (const SlucajDijaloga& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        const ProracunZapremine r = proracunaj_zapreminu(s.unos);
        // ASSERT and not EXPECT, because the value is dereferenced below. It ends the whole test,
        // so later rows do not run after a failure.
        ASSERT_EQ(r.v.has_value(), s.v.has_value());
        if (s.v) {
            EXPECT_NEAR(*r.v, *s.v, 0.0001);
        }
        EXPECT_EQ(r.poruka, s.poruka);
        // Checked for refused input too: the formula follows the chosen shape and does not depend
        // on whether a volume came out.
        EXPECT_EQ(r.formula.starts_with("V = π·D³/6"), s.unos.sfera);
    }
}

// ---------------------------------------------------------------------------
// NPS to DN
// ---------------------------------------------------------------------------

TEST(NpsDn, EndsAndForms) {
    EXPECT_EQ(NPS_DN.front().naziv, "½");
    EXPECT_EQ(NPS_DN.back().naziv, "48");
    // Fraction signs, slashes, points and commas must lead to the same row. In "1-1/4" the hyphen
    // joins the whole part to the fraction and is no minus. Only sizes in the table count, with no
    // rounding to a neighbour, and "1/0" is refused.
    const std::pair<std::string_view, std::optional<int>> slucajevi[] = {
        {"½", 15},
        {"1/2", 15},
        {"0.5", 15},
        {"0,5", 15},
        {"NPS ½", 15},
        {"¾", 20},
        {"1¼", 32},
        {"1 1/4", 32},
        {"1-1/4", 32},
        {"1,25", 32},
        {"3½", 90},
        {"4", 100},
        {"36", 900},
        {"40", 1000},
        {"48", 1200},
        {"nps 48", 1200},
        // Outside the table: smaller, between rows, larger, not a size.
        {"1/4", {}},
        {"38", {}},
        {"7", {}},
        {"50", {}},
        {"", {}},
        {"1/0", {}},
        {"x", {}},
    };
    // The quotes in the failure message make the empty text visible.
    for (const auto& [nps, dn] : slucajevi) EXPECT_EQ(dn_za_nps(nps), dn) << '"' << nps << '"';
}

// ---------------------------------------------------------------------------
// The grammar of units: a whole text as one unit, and an item's numbers
// converted from the units a list gives them in.
// ---------------------------------------------------------------------------

TEST(GramatikaJedinica, AWholeTextIsOneUnitOrAMessage) {
    struct Slucaj {
        // The quantity decides which units are acceptable: "l" is a unit, yet not one of pressure.
        Velicina velicina;
        std::string_view tekst;
        std::optional<Jedinica> jedinica;  // nothing: a message (or an empty text)
    };
    // The second member of Jedinica marks absolute pressure. "bar a", "psia" and "(aps.)" all set
    // it, while a plain "bar" leaves it off.
    const Slucaj slucajevi[] = {
        {Velicina::pritisak, "bar", Jedinica{JedinicaPritiska::BAR}},
        {Velicina::pritisak, " MPa ", Jedinica{JedinicaPritiska::MPA}},
        {Velicina::pritisak, "bar a", Jedinica{JedinicaPritiska::BAR, true}},
        {Velicina::pritisak, "psia", Jedinica{JedinicaPritiska::PSI, true}},
        {Velicina::pritisak, "MPa (aps.)", Jedinica{JedinicaPritiska::MPA, true}},
        {Velicina::pritisak, "kg/cm²", Jedinica{JedinicaPritiska::KGCM2}},
        {Velicina::pritisak, "l", {}},
        {Velicina::pritisak, "max", {}},
        {Velicina::zapremina, "m³", Jedinica{JedinicaZapremine::M3}},
        {Velicina::zapremina, "imp. gal", Jedinica{JedinicaZapremine::IMP_GAL}},
        {Velicina::zapremina, "Nm3", {}},
        {Velicina::precnik, "inch", Jedinica{JedinicaPrecnika::NPS}},
        {Velicina::temperatura, "°F", Jedinica{JedinicaTemperature::F}},
        {Velicina::temperatura, "℃", Jedinica{JedinicaTemperature::C}},
        {Velicina::temperatura, "K", Jedinica{JedinicaTemperature::K}},
    };
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.tekst);
        const ProcitanaJedinica p = procitaj_jedinicu(s.velicina, s.tekst);
        EXPECT_EQ(p.jedinica, s.jedinica);
        // Exactly one of the two must be present: a unit without a message or a message without a
        // unit.
        EXPECT_EQ(p.greska.empty(), s.jedinica.has_value()) << p.greska;
        // Written back, a unit reads as itself.
        if (p.jedinica) {
            // The absolute mark must survive as well, since the whole Jedinica is compared and not
            // just its unit.
            EXPECT_EQ(procitaj_jedinicu(s.velicina, tekst_jedinice(*p.jedinica)).jedinica,
                      p.jedinica);
        }
    }
    // Blank text is neither a unit nor a mistake. It stands outside the table because the loop
    // demands a message wherever the unit is missing.
    EXPECT_FALSE(procitaj_jedinicu(Velicina::pritisak, " ").jedinica);
    EXPECT_EQ(procitaj_jedinicu(Velicina::pritisak, " ").greska, "");
}

// PS, V and DN given in another unit are classified in bar (gauge), litres and
// DN, the conversion leading the reasoning; what cannot be converted fails.
TEST(GramatikaJedinica, AnItemsNumbersAreConvertedOrRefused) {
    struct Slucaj {
        std::string_view ps, ps_jedinica, v, v_jedinica, dn, dn_jedinica;
        std::string_view vrsta;
        // An expected pressure of 0 marks a row that must be refused, so no accepted row may use 0
        // here.
        double ocekivano_ps, ocekivana_dimenzija;  // V for a vessel, DN for piping
        std::string_view red;                      // a reasoning line, or the message
    };
    // Absolute pressure loses one atmosphere after conversion to bar: 3 − 1.01325 = 1.98675, shown
    // as 1,987. By the same rule 0,5 bar absolute falls below zero gauge and is refused.
    const Slucaj slucajevi[] = {
        {"3", "bar a", "100", "", "", "", "posuda", 3.0 - 1.01325, 100.0,
         "PS = 3 bar (aps.) − 1,01325 bar = 1,987 bar"},
        {"1,1", "MPa (aps.)", "1", "", "", "", "posuda", 11.0 - 1.01325, 1.0,
         "PS = 1,1 MPa (aps.)"},
        {"1", "kg/cm²", "1", "", "", "", "posuda", 0.980665, 1.0, "PS = 1 kg/cm² = 0,981 bar"},
        {"10", "", "0,5", "m³", "", "", "posuda", 10.0, 500.0, "V = 0,5 m³ = 500 l"},
        {"10", "", "2", "ft³", "", "", "posuda", 10.0, 56.633693184, "V = 2 ft³"},
        {"10", "", "", "", "4", "inch", "cjevovod", 10.0, 100.0, "DN = NPS 4 = DN 100"},
        {"10", "", "", "", "1 1/4", "NPS", "cjevovod", 10.0, 32.0, "DN = NPS 1 1/4 = DN 32"},
        // Refused: below the atmosphere, an NPS without a DN, a unit that is none.
        {"0,5", "bar a", "1", "", "", "", "posuda", 0, 0, "nije iznad atmosferskog"},
        {"10", "", "", "", "7", "inch", "cjevovod", 0, 0, "nema nazivnog prečnika"},
        {"10", "", "1", "Nm3", "", "", "posuda", 0, 0, "normni kubni metar"},
    };
    for (const Slucaj& sl : slucajevi) {
        SCOPED_TRACE(std::string(sl.ps) + " " + std::string(sl.ps_jedinica) + " / " +
                     std::string(sl.v) + std::string(sl.dn));
        Stavka s;
        s.vrsta_opreme = sl.vrsta;
        s.faza_fluida = "gas";
        s.grupa_fluida = "2";
        s.ps = sl.ps;
        s.ps_jedinica = sl.ps_jedinica;
        s.v = sl.v;
        s.v_jedinica = sl.v_jedinica;
        s.dn = sl.dn;
        s.dn_jedinica = sl.dn_jedinica;
        const ProvjerenaStavka p = provjeri_stavku(s);
        // For a refused row the input must be absent and the first error must contain the expected
        // words. The loop then moves on, as there is nothing to classify.
        if (sl.ocekivano_ps == 0) {
            ASSERT_FALSE(p.ulaz);
            ASSERT_FALSE(p.greske.empty());
            EXPECT_NE(p.greske.front().find(sl.red), std::string::npos) << p.greske.front();
            continue;
        }
        ASSERT_TRUE(p.ulaz) << (p.greske.empty() ? "" : p.greske.front());
        EXPECT_NEAR(p.ulaz->ps, sl.ocekivano_ps, 1e-12);
        // A vessel is measured by its volume and piping by its DN, so the kind of equipment picks
        // the field to compare.
        EXPECT_NEAR(sl.vrsta == "posuda" ? p.ulaz->v : p.ulaz->dn, sl.ocekivana_dimenzija, 1e-9);
        const Rezultat r = razvrstaj(p);
        // A fragment found in one of the lines is enough, so rows can give just the start of a
        // line, such as "V = 2 ft³".
        EXPECT_TRUE(
            std::any_of(r.obrazlozenje.begin(), r.obrazlozenje.end(),
                        [&](const std::string& l) { return l.find(sl.red) != std::string::npos; }))
            << r.obrazlozenje.front();
    }
}

}  // namespace
