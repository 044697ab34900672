// An item as typed: its cells in the order of the record's fields, the
// drop-down values of the choice fields, and numbers written as typed.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"

namespace {

using namespace ped;

// Text cells keep what was typed, so "10,5" retains its comma. Flags become "da" or "ne", and a
// chosen category its code. Fields that were not set give empty cells.
TEST(Stavka, CelijeURedoslijeduPolja) {
    Stavka s;
    s.vrsta_opreme = "sigurnosni_pribor";
    s.grupa_fluida = "1";
    s.ps = "10,5";
    s.ts = "-20";
    s.sig_pribor_kat_opreme = KAT_III;
    s.topla_voda = true;
    s.naziv_opreme = "Ventil";
    s.oznaka_projekta = "PSV-1";
    const auto c = celije(s);
    // The position in this list is the field's index, so a field inserted in the middle shifts all
    // that follow. Should BROJ_POLJA exceed the values listed, the remaining elements are empty
    // strings and match only empty cells.
    const std::array<std::string, BROJ_POLJA> ocekivano{"sigurnosni_pribor",
                                                        "",
                                                        "1",
                                                        "10,5",
                                                        "",
                                                        "",
                                                        "-20",
                                                        "",
                                                        "III",
                                                        "ne",
                                                        "ne",
                                                        "ne",
                                                        "da",
                                                        "Ventil",
                                                        "PSV-1"};
    EXPECT_EQ(c, ocekivano);
    // Index 8 is the protected category, "III" in the list above. Left unset it must give an empty
    // cell and not the name of some category.
    EXPECT_EQ(celije(Stavka{})[8], "");
}

// Goes through all the fields, so a newly added one is covered at once: it must offer choices
// unless it is named below as free text.
TEST(Stavka, IzborPoljaSamoZaPoljaIzbora) {
    for (std::size_t i = 0; i < BROJ_POLJA; ++i) {
        const std::string_view p = POLJA_STAVKE[i];
        // A new field for free text or numbers has to be added to this condition, or the test
        // expects a list of choices for it.
        const bool izbor = p != "ps" && p != "v" && p != "dn" && p != "ts" && p != "naziv_opreme" &&
                           p != "oznaka_projekta" && p != "fluid" && p != "h_oznake" &&
                           p != "tacka_paljenja";
        EXPECT_EQ(!izbor_polja(i).empty(), izbor) << p;
    }
    // Every kind of the vocabulary is offered, in its order.
    ASSERT_EQ(izbor_polja(0).size(), VRSTE_OPREME.size());
    // Index 0 is the kind of equipment. The equal sizes asserted above keep the index valid in
    // both lists.
    for (std::size_t i = 0; i < VRSTE_OPREME.size(); ++i)
        EXPECT_EQ(izbor_polja(0)[i], VRSTE_OPREME[i].kljuc);
}

// Numbers are written in plain notation, because the field reader refuses an exponent such as
// "1e5". Fifteen significant digits hide binary noise: 0.1 + 0.2 comes out as 0.3, and a third as
// fifteen threes. Negative zero loses its sign.
TEST(Stavka, BrojKaoTekst) {
    struct Slucaj {
        double x;
        const char* tekst;
    };
    const Slucaj slucajevi[]{
        {100000, "100000"},
        {1e9, "1000000000"},
        {0.1 + 0.2, "0.3"},
        {1e-5, "0.00001"},
        {-20, "-20"},
        {-0.0, "0"},
        {0.1234, "0.1234"},
        {85602.5, "85602.5"},
        {123456789.1234, "123456789.1234"},
        {1.0 / 3.0, "0.333333333333333"},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(broj_kao_tekst(s.x), s.tekst) << s.x;
        // What is written reads back as the number the field reader sees.
        EXPECT_TRUE(procitaj_broj(broj_kao_tekst(s.x)).je_broj());
    }
}

// A value converted from psi or °F keeps the four decimals a field takes, so
// that the item still reads as a number.
TEST(Stavka, BrojZaPolje) {
    struct Slucaj {
        double x;
        const char* tekst;
    };
    // Four decimals, rounded and without trailing zeros: 668 / 1.8 = 371.11111... becomes
    // 371.1111, and 0.49996 rounds to 0.5000 and is written 0.5. A value below half of the last
    // decimal, such as 0.00004, ends as plain 0.
    const Slucaj slucajevi[]{
        {145 * 0.06894757293168361, "9.9974"},
        {(700 - 32) / 1.8, "371.1111"},
        {-40.0, "-40"},
        {0.00004, "0"},
        {0.49996, "0.5"},
        {16.0, "16"},
        {123456789.12345, "123456789.1235"},
    };
    for (const auto& s : slucajevi) {
        EXPECT_EQ(broj_za_polje(s.x), s.tekst) << s.x;
        EXPECT_TRUE(procitaj_polje(broj_za_polje(s.x), true).je_broj()) << s.x;
    }
}

}  // namespace

namespace {

using namespace ped;

// Numbers are passed as typed text, so rows can hold blanks, commas or no value at all. The texts,
// flags and phase keep their defaults.
Stavka stavka(std::string_view vrsta, std::string ps, std::string v, std::string dn = "") {
    Stavka s;
    s.vrsta_opreme = vrsta;
    s.grupa_fluida = "2";  // the form always shows a group
    s.ps = std::move(ps);
    s.v = std::move(v);
    s.dn = std::move(dn);
    return s;
}

// Applies the change to a copy and returns it, so a table row can set any further field within a
// single expression.
template <typename Fn>
Stavka uz(Stavka s, Fn promjena) {
    promjena(s);
    return s;
}

// Most rows start from 10 bar and 100 l, which is 1000 bar·l on table 2 and category II, so a
// changed outcome comes from the one field that differs. A kind may be given by its key or as the
// window writes it, and an empty one means a vessel. Fields that do not concern the kind are
// ignored: "abc" as the DN of a vessel is no error. A safety accessory with a protected category
// needs neither PS nor V.
TEST(Stavka, ProvjeraKaoFormaProzora) {
    struct Slucaj {
        const char* opis;
        Stavka stavka;
        std::optional<Kategorija> kategorija;  // absent: the item has messages
        std::string poruka;                    // part of the first message
    };
    const std::vector<Slucaj> slucajevi{
        {"posuda, tabela 2", stavka("posuda", "10", "100"), KAT_II, ""},
        {"zarez kao decimalni znak", stavka("posuda", " 10,0 ", "100"), KAT_II, ""},
        {"prazna vrsta je posuda", stavka("", "10", "100"), KAT_II, ""},
        {"vrsta kako je prozor piše", stavka("Posuda pod pritiskom", "10", "100"), KAT_II, ""},
        {"nepoznata vrsta",
         stavka("Kompresor", "10", "100"),
         {},
         "vrsta_opreme — nepoznata vrijednost \"Kompresor\" (dozvoljeno: posuda, cjevovod, "
         "parni_kotao, sigurnosni_pribor, pribor_pod_pritiskom)."},
        {"nepoznata grupa",
         uz(stavka("posuda", "10", "100"), [](Stavka& s) { s.grupa_fluida = "3"; }),
         {},
         "grupa_fluida — nepoznata vrijednost \"3\" (dozvoljeno: 1, 2)."},
        {"nepoznat osnov",
         uz(stavka("pribor_pod_pritiskom", "10", "100"), [](Stavka& s) { s.osnov_pribora = "X"; }),
         {},
         "osnov_pribora — nepoznata vrijednost \"X\""},
        {"PS nedostaje", stavka("posuda", "", "100"), {}, "PS"},
        {"V nije broj", stavka("posuda", "10", "1e5"), {}, "V"},
        {"DN se ne provjerava za posudu", stavka("posuda", "10", "100", "abc"), KAT_II, ""},
        {"štićena kategorija za sigurnosni pribor",
         uz(stavka("sigurnosni_pribor", "", ""),
            [](Stavka& s) { s.sig_pribor_kat_opreme = KAT_II; }),
         KAT_II, ""},
        {"štićena kategorija ne važi za posudu",
         uz(stavka("posuda", "10", "100"), [](Stavka& s) { s.sig_pribor_kat_opreme = KAT_IV; }),
         KAT_II, ""},
        {"nestabilni gas na tabeli 1",
         uz(stavka("posuda", "10", "3"),
            [](Stavka& s) {
                // With group 1 the item moves to table 1, where 10 x 3 = 30 bar·l would be
                // category I. The unstable gas raises it to III. On table 2, in the next row, the
                // same flag changes nothing.
                s.grupa_fluida = "1";
                s.nestabilni_gas = true;
            }),
         KAT_III, ""},
        {"nestabilni gas ne važi na tabeli 2",
         uz(stavka("posuda", "10", "100"), [](Stavka& s) { s.nestabilni_gas = true; }), KAT_II, ""},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.opis);
        const auto p = provjeri_stavku(c.stavka);
        // An item yields either an input or messages; the two branches below check that the other
        // side is empty or filled accordingly.
        EXPECT_EQ(p.ulaz.has_value(), c.kategorija.has_value());
        if (c.kategorija) {
            // The streamed message is evaluated only when the assertion fails, so reading the
            // first message is no problem for a valid item, whose list is empty.
            ASSERT_TRUE(p.ulaz) << p.greske.front();
            EXPECT_EQ(klasifikuj(*p.ulaz).kategorija, *c.kategorija);
            EXPECT_TRUE(p.greske.empty());
        } else {
            ASSERT_FALSE(p.greske.empty());
            EXPECT_NE(p.greske.front().find(c.poruka), std::string::npos) << p.greske.front();
        }
    }
}

// Outer blanks are removed from the name, and an empty TS is replaced by the default value rather
// than left out.
TEST(Stavka, ProvjerenaStavkaNosiTekstoveIPodrazumijevaniTs) {
    Stavka s = stavka("posuda", "10", "100");
    s.naziv_opreme = "  Posuda ";
    s.oznaka_projekta = "V-1";
    const auto p = provjeri_stavku(s);
    ASSERT_TRUE(p.ulaz);
    EXPECT_EQ(p.ulaz->naziv_opreme, "Posuda");
    EXPECT_EQ(p.ulaz->oznaka_projekta, "V-1");
    EXPECT_EQ(p.ulaz->ts, TS_PODRAZUMIJEVANO);
    // Only TS changes, so the second check shows that a typed value, with its minus sign and
    // decimal comma, replaces the default.
    s.ts = "-20,5";
    EXPECT_EQ(provjeri_stavku(s).ulaz->ts, -20.5);
}

// Repeats a string and not a char, because a letter such as "ž" takes two bytes in UTF-8.
std::string puta(std::string_view znak, std::size_t n) {
    std::string s;
    for (std::size_t i = 0; i < n; ++i) s += znak;
    return s;
}

// The name and the label hold 200 characters, counted as characters: 200
// letters with diacritics (400 bytes) pass, one more is refused with a
// message, never cut, and reported beside any other problem.
TEST(Stavka, NazivIOznakaNajvise200Znakova) {
    // Shared by two rows; the text gives the counted length, 201, beside the limit.
    const std::string PREDUG_NAZIV =
        "Naziv opreme — tekst ima 201 znakova, a dozvoljeno je najviše 200.";
    const struct {
        const char* opis;
        std::string naziv, oznaka, ps;
        // The complete list of expected messages; an empty one means that the item is accepted.
        std::vector<std::string> greske;
    } slucajevi[] = {
        {"200 slova", puta("ž", 200), puta("a", 200), "10", {}},
        {"blanko na krajevima se ne broji", "  " + puta("ž", 200) + " ", "", "10", {}},
        {"201 slovo", puta("ž", 201), "", "10", {PREDUG_NAZIV}},
        {"oznaka",
         "",
         puta("x", 32767),
         "10",
         {"Oznaka projekta — tekst ima 32767 znakova, a dozvoljeno je najviše 200."}},
        {"uz drugu grešku",
         puta("č", 201),
         "",
         "",
         {"PS — najveći dozvoljeni pritisak — vrijednost nije unesena.", PREDUG_NAZIV}},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.opis);
        Stavka st = stavka("posuda", c.ps, "100");
        st.naziv_opreme = c.naziv;
        st.oznaka_projekta = c.oznaka;
        const auto p = provjeri_stavku(st);
        // Compares the whole list, so the order counts too: in the last row the missing PS comes
        // before the name that is too long.
        EXPECT_EQ(p.greske, c.greske);
        EXPECT_EQ(p.ulaz.has_value(), c.greske.empty());
        if (p.ulaz) {
            // Holds because the names in both accepted rows have 200 characters once the outer
            // blanks are gone. An accepted row with a shorter name would fail here.
            EXPECT_EQ(broj_znakova(p.ulaz->naziv_opreme), 200u);
        }
    }
    // Seven characters in 14 bytes: five letters of two bytes, the euro sign of three and one
    // plain letter.
    EXPECT_EQ(broj_znakova("čćžšđ€a"), 7u);
    // Exactly 200 characters give no message; the limit itself is still allowed.
    EXPECT_FALSE(provjeri_duzinu_naziva(NAZIV_OPREME_U_PORUCI, puta("đ", NAJVISE_ZNAKOVA_NAZIVA)));
}

// The fluid decides: what the item says about its fluid derives its state
// and group, the stricter beside what was typed; the derivation leads the
// reasoning.
TEST(Stavka, FluidIzvodiStanjeIGrupu) {
    // Each row states what is known about the fluid and the phase and group that must follow from
    // it. Where a typed value and a derived one differ, the stricter is used: typed group 2 gives
    // way to group 1 from H220, while a typed gas phase stays although water at 100 °C is derived
    // as a liquid.
    const struct {
        const char* ime;
        Stavka stavka;
        // A liquid counts as a gas when its vapour pressure at TS is more than 0.5 bar above
        // atmospheric, about 1.5 bar absolute. Water reaches 2.7 bar at 130 °C and is a gas; at
        // 100 °C it has 1.01 bar and stays a liquid.
        std::string faza;
        // A flash point counts only against TS in °C: 140 °F is (140 - 32) / 1.8 = 60 °C, above 55
        // °C, so the H226 liquid falls into group 1.
        int grupa;
        std::vector<std::string_view> u_obrazlozenju;  // in the result's reasoning
        std::string napomena;                          // part of a note, or none
    } slucajevi[] = {
        // Hot water at 130 °C: a gas vessel, table 2, category II.
        {"VrucaVoda",
         {.ps = "10", .v = "100", .ts = "130", .fluid = "voda"},
         "gas",
         2,
         {"Fluid: voda (CAS 7732-18-5)", "2,7 bar aps.", "Tabela 2"},
         ""},
        {"VodaNa100",
         {.ps = "10", .v = "100", .ts = "100", .fluid = "voda"},
         "tecnost",
         2,
         {"1,01 bar aps.", "Tabela 4"},
         ""},
        {"Propan", {.ps = "10", .v = "100", .fluid = "Propan"}, "gas", 1, {"H220", "Tabela 1"}, ""},
        {"UnesenaGrupa2SaH220",
         {.grupa_fluida = "2", .ps = "10", .v = "100", .h_oznake = "H220"},
         "gas",
         1,
         {"Unesena grupa 2 je blaža od izvedene; primijenjena je izvedena, stroža grupa 1."},
         "faza_fluida — nije navedeno"},
        {"UnesenGasZaVodu",
         {.faza_fluida = "gas", .ps = "10", .v = "100", .ts = "100", .fluid = "voda"},
         "gas",
         2,
         {"Unesena faza \"Gas / para\" je stroža od izvedene \"Tečnost\" i zadržana je."},
         ""},
        {"TackaPaljenjaUF",
         {.ps = "10",
          .v = "100",
          .ts = "140",
          .ts_jedinica = "°F",
          .h_oznake = "H226",
          .tacka_paljenja = "55"},
         "gas",
         1,
         {"TS = 60 °C iznad tačke paljenja 55 °C"},
         "faza_fluida — nije navedeno"},
        // A boiler takes no fluid: no TS is needed and nothing is derived.
        {"ParniKotao",
         {.vrsta_opreme = "parni_kotao", .ps = "10", .v = "100", .fluid = "voda"},
         "gas",
         2,
         {},
         "izvod je zanemaren"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.ime);
        const auto p = provjeri_stavku(c.stavka);
        ASSERT_TRUE(p.ulaz) << (p.greske.empty() ? "" : p.greske[0]);
        EXPECT_EQ(p.ulaz->faza_fluida, c.faza);
        EXPECT_EQ(p.ulaz->grupa_fluida, c.grupa);
        // Takes the whole checked item and not only its input, since the lines on the fluid are
        // kept beside the input and have to reach the reasoning.
        const Rezultat r = razvrstaj(p);
        std::string sve;
        for (const auto& l : r.obrazlozenje) sve += l + "\n";
        for (std::string_view d : c.u_obrazlozenju)
            EXPECT_NE(sve.find(d), std::string::npos) << d << "\n" << sve;
        // The boiler row derives nothing and has no such lines, and front() on an empty list would
        // be undefined.
        if (!p.redovi_fluida.empty()) {
            EXPECT_EQ(r.obrazlozenje.front(), p.redovi_fluida.front());
        }
        std::string napomene;
        for (const auto& n : p.napomene) napomene += n + "\n";
        // A row without an expected note demands that neither phase nor group is reported as
        // missing: a fluid found by name supplies both, even though the cells were left empty.
        if (c.napomena.empty()) {
            EXPECT_EQ(napomene.find("faza_fluida — nije navedeno"), std::string::npos) << napomene;
            EXPECT_EQ(napomene.find("grupa_fluida — nije navedeno"), std::string::npos) << napomene;
        } else {
            EXPECT_NE(napomene.find(c.napomena), std::string::npos) << napomene;
        }
    }
    // The hot-water vessel of the issue: category II on table 2, not SEP on table 4.
    const auto vruca = provjeri_stavku({.ps = "10", .v = "100", .ts = "130", .fluid = "voda"});
    EXPECT_EQ(razvrstaj(vruca).kategorija, KAT_II);
}

// A fluid that cannot be resolved leaves the item without an input instead of falling back to a
// default. Where the result depends on temperature, the default TS is not used either. For water
// the vapour pressure needs it, and for a flash point the comparison does, even when the phase was
// typed.
TEST(Stavka, NeprocitljivFluidJeGreskaStavke) {
    const struct {
        Stavka stavka;
        // The field the message belongs to. If TS is missing this is ts, not the fluid, hazard
        // code or flash point that made it necessary.
        PoljeStavke polje;
        std::string_view poruka;
    } slucajevi[] = {
        {{.ps = "10", .v = "100", .fluid = "benzin"}, PoljeStavke::fluid, "nije u tabeli fluida"},
        {{.ps = "10", .v = "100", .h_oznake = "H225 zapaljivo"},
         PoljeStavke::h_oznake,
         "\"zapaljivo\" nije oznaka opasnosti"},
        {{.ps = "10", .v = "100", .tacka_paljenja = "četrdeset"},
         PoljeStavke::tacka_paljenja,
         "Tačka paljenja [°C] — \"četrdeset\" nije broj."},
        // Nothing is derived at an assumed TS: what needs TS names it.
        {{.ps = "10", .v = "100", .fluid = "voda"},
         PoljeStavke::ts,
         "TS je potreban da se odredi stanje fluida „voda”: pritisak pare zavisi od "
         "temperature (član 4(1)(a), 4(1)(c)); upišite TS."},
        {{.ps = "10", .v = "100", .fluid = "metanol"},
         PoljeStavke::ts,
         "TS je potreban da se odredi stanje i grupa fluida „metanol”"},
        {{.faza_fluida = "tecnost",
          .ps = "10",
          .v = "100",
          .h_oznake = "H226",
          .tacka_paljenja = "40"},
         PoljeStavke::ts,
         "TS je potreban da se odredi grupa fluida: tačka paljenja 40 °C se poredi sa TS"},
        {{.faza_fluida = "tecnost", .ps = "10", .v = "100", .h_oznake = "H226"},
         PoljeStavke::ts,
         "H226 (zapaljiva tečnost, kategorija 3) se računa samo kada je TS iznad tačke paljenja"},
        {{.faza_fluida = "tecnost", .ps = "10", .v = "100", .tacka_paljenja = "150"},
         PoljeStavke::ts,
         "tačka paljenja 150 °C se poredi sa TS"},
        // TS that is no number is named as such, not as missing.
        {{.ps = "10", .v = "100", .ts = "abc", .fluid = "voda"},
         PoljeStavke::ts,
         "TS — unesena vrijednost nije broj."},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.poruka);
        const auto p = provjeri_stavku(c.stavka);
        EXPECT_FALSE(p.ulaz);
        // Exactly one message: a TS of "abc" is reported as not a number, without a second
        // complaint that TS is needed. The check also makes index 0 valid below.
        ASSERT_EQ(p.greske.size(), 1u);
        EXPECT_NE(p.greske[0].find(c.poruka), std::string::npos) << p.greske[0];
        // The fields run parallel to the messages, so the same index in both lists describes the
        // same problem.
        EXPECT_EQ(p.polja_gresaka[0], c.polje);
    }
}

}  // namespace
