// Reading the header and the rows of an equipment list: columns, defaults,
// enumerations, flags, the numeric fields as the window checks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lista/csv_citac.hpp"
#include "lista/poruke_kolona.hpp"
#include "lista/red_unosa.hpp"
#include "lista/ulaz_liste.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"
#include "provjere.hpp"

namespace {

using namespace ovranik::lista;
using Celije = std::vector<std::string>;
using Poruke = std::vector<std::string>;

using provjere::sadrzi;

// One row given as (column, cell) pairs, read under the header those columns make.
RedUnosa red(const std::vector<std::pair<std::string, std::string>>& polja) {
    // The two lists grow together, so cell i stands under column i and the row has as many cells
    // as the header. A caller must not name a column twice, because procitaj_zaglavlje refuses a
    // repeated column and the row would then not be read at all.
    Celije zaglavlje, celije;
    for (const auto& [k, v] : polja) {
        zaglavlje.push_back(k);
        celije.push_back(v);
    }
    const auto z = procitaj_zaglavlje(zaglavlje);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void. The refusal is still recorded as a failure here, even when the calling test
    // goes on to expect an unread row.
    EXPECT_TRUE(z.zaglavlje) << z.greska;
    // Stops before the empty header is dereferenced. The record handed back has no input, so a
    // caller's ASSERT_TRUE on ulaz ends its test.
    if (!z.zaglavlje) return {};
    return procitaj_red(*z.zaglavlje, celije);
}

// The row with one column replaced or added.
std::vector<std::pair<std::string, std::string>> uz(
    std::vector<std::pair<std::string, std::string>> polja, const std::string& kolona,
    const std::string& tekst) {
    // Works on the by-value copy, so shared bases such as SVA_POLJA stay as they are from case to
    // case. A column already there is replaced in its place instead of being appended, since a
    // second one of the same name would get the whole header refused.
    for (auto& p : polja)
        if (p.first == kolona) {
            p.second = tekst;
            return polja;
        }
    polja.emplace_back(kolona, tekst);
    return polja;
}

// ---------------------------------------------------------------------------
// Header
// ---------------------------------------------------------------------------

TEST(Zaglavlje, ColumnsInAnyOrderAndCase) {
    // Blanks and tabs around a name and its letter case do not count. A position is the index of
    // the cell in the header as given: PS stands first and gets 0, NAZIV_OPREME stands last and
    // gets 3.
    const auto r = procitaj_zaglavlje({"PS", " Vrsta_Opreme ", "v", "NAZIV_OPREME\t"});
    ASSERT_TRUE(r.zaglavlje) << r.greska;
    const Zaglavlje& z = *r.zaglavlje;
    EXPECT_EQ(z.broj_celija, 4u);
    EXPECT_EQ(z.polozaj[indeks(Kolona::ps)], 0u);
    EXPECT_EQ(z.polozaj[indeks(Kolona::vrsta_opreme)], 1u);
    EXPECT_EQ(z.polozaj[indeks(Kolona::v)], 2u);
    EXPECT_EQ(z.polozaj[indeks(Kolona::naziv_opreme)], 3u);
    // The lookup of a column that the header lacks has to test false, which is how a reader of a
    // row tells a column left out from one that is there.
    for (Kolona k : {Kolona::dn, Kolona::ts, Kolona::faza_fluida, Kolona::topla_voda,
                     Kolona::sig_pribor_kat_opreme, Kolona::oznaka_projekta})
        EXPECT_FALSE(z.polozaj[indeks(k)]) << NAZIVI_KOLONA[indeks(k)];
}

// The names are given in reverse, so name i has to be found at BROJ_KOLONA - 1 - i, the first name
// in the last cell. In their own order, a reader that took columns by place and not by name would
// pass too. Since a repeated column refuses the header, the test also shows that no two names
// become equal once case and blanks are evened out.
TEST(Zaglavlje, EveryFieldNameIsAColumn) {
    Celije sve(NAZIVI_KOLONA.rbegin(), NAZIVI_KOLONA.rend());
    const auto r = procitaj_zaglavlje(sve);
    ASSERT_TRUE(r.zaglavlje) << r.greska;
    for (std::size_t i = 0; i < BROJ_KOLONA; ++i)
        EXPECT_EQ(r.zaglavlje->polozaj[i], BROJ_KOLONA - 1 - i) << NAZIVI_KOLONA[i];
}

// Repetition is judged after the names are evened out, so "topla voda" and "TOPLA_VODA" are one
// column given twice, and the message carries the key. With no known column at all the header is
// refused as well, and the message lists the names that are allowed.
TEST(Zaglavlje, RepeatedOrNoKnownColumnIsRefused) {
    struct Slucaj {
        Celije celije;
        std::string_view u_poruci;
    };
    const Slucaj slucajevi[] = {
        {{"ps", "v", "ps"}, "ps"},
        {{"ps", "v", " PS "}, "ps"},
        {{"topla_voda", "Topla_Voda"}, "topla_voda"},
        {{"topla voda", "TOPLA_VODA"}, "topla_voda"},
        {{"pritisak", "tag"}, "vrsta_opreme, faza_fluida"},
        {{"", " "}, "dozvoljeno"},
    };
    for (const auto& s : slucajevi) {
        const auto r = procitaj_zaglavlje(s.celije);
        EXPECT_FALSE(r.zaglavlje) << s.u_poruci;
        EXPECT_TRUE(sadrzi(r.greska, s.u_poruci));
    }
}

// Spreadsheets name columns in their own way: any case, blanks for '_',
// letters with or without diacritics; other columns are listed and ignored.
TEST(Zaglavlje, NamesAsPeopleWriteThemAndOtherColumns) {
    // Unknown columns keep their place in the count: Tag takes cell 0 and Materijal cell 5, so
    // Naziv opreme is found at 6. Doubled blanks inside a name count as one. The ignored names
    // come back in quotes, spelled as in the list and in the order of the header.
    const auto r = procitaj_zaglavlje({"Tag", "Vrsta opreme", "FAZA_FLUIDA", "  grupa  fluida ",
                                       "PS", "Materijal", "Naziv opreme"});
    ASSERT_TRUE(r.zaglavlje) << r.greska;
    const auto& z = *r.zaglavlje;
    EXPECT_EQ(z.polozaj[static_cast<std::size_t>(Kolona::vrsta_opreme)], 1u);
    EXPECT_EQ(z.polozaj[static_cast<std::size_t>(Kolona::faza_fluida)], 2u);
    EXPECT_EQ(z.polozaj[static_cast<std::size_t>(Kolona::grupa_fluida)], 3u);
    EXPECT_EQ(z.polozaj[static_cast<std::size_t>(Kolona::ps)], 4u);
    EXPECT_EQ(z.polozaj[static_cast<std::size_t>(Kolona::naziv_opreme)], 6u);
    EXPECT_EQ(z.zanemarene, (std::vector<std::string>{"\"Tag\"", "\"Materijal\""}));
}

// ---------------------------------------------------------------------------
// Defaults and texts
// ---------------------------------------------------------------------------

TEST(RedUnosa, MissingColumnsAndEmptyCellsTakeTheRecordDefaults) {
    // The expected values are taken from a default-constructed record, not written out, so a
    // changed default needs no change here. The group is the exception and is compared with a
    // literal 1.
    const ped::UlazniPodaci podrazumijevano;
    // The first row leaves the columns out, the second has them with empty or blank cells; both
    // must give the same record. PS and V are filled in because a row of the default kind fails
    // without them.
    const std::vector<std::vector<std::pair<std::string, std::string>>> redovi{
        {{"ps", "10"}, {"v", "100"}},
        {{"ps", "10"},
         {"v", "100"},
         {"vrsta_opreme", ""},
         {"faza_fluida", " "},
         {"grupa_fluida", ""},
         {"osnov_pribora", ""},
         {"sig_pribor_kat_opreme", ""},
         {"nestabilni_gas", ""},
         {"prenosni_aparat", ""},
         {"ekspres_lonac", ""},
         {"topla_voda", ""},
         {"naziv_opreme", ""},
         {"oznaka_projekta", ""}},
    };
    for (const auto& polja : redovi) {
        const auto r = red(polja);
        ASSERT_TRUE(r.ulaz) << (r.greske.empty() ? "" : r.greske.front());
        const ped::UlazniPodaci& u = *r.ulaz;
        EXPECT_EQ(u.vrsta_opreme, podrazumijevano.vrsta_opreme);
        EXPECT_EQ(u.faza_fluida, podrazumijevano.faza_fluida);
        // A group not given is group 1, the stricter one, with a note.
        EXPECT_EQ(u.grupa_fluida, 1);
        EXPECT_EQ(u.osnov_pribora, podrazumijevano.osnov_pribora);
        EXPECT_EQ(u.ps, 10.0);
        EXPECT_EQ(u.v, 100.0);
        EXPECT_EQ(u.dn, 0.0);
        EXPECT_FALSE(u.sig_pribor_kat_opreme);
        EXPECT_FALSE(u.nestabilni_gas || u.prenosni_aparat || u.ekspres_lonac || u.topla_voda);
        EXPECT_EQ(u.naziv_opreme, "");
        EXPECT_EQ(u.oznaka_projekta, "");
        EXPECT_TRUE(r.greske.empty());
    }
}

// Like the window's empty TS field: 20 °C, with or without the column.
TEST(RedUnosa, WithoutATemperatureTsIsTheWindowsDefault) {
    // The first row has no ts column, the second has one with a blank cell. An absent temperature
    // is therefore not an error, unlike an absent PS or V.
    for (const auto& r :
         {red({{"ps", "10"}, {"v", "100"}}), red({{"ps", "10"}, {"v", "100"}, {"ts", " "}})}) {
        ASSERT_TRUE(r.ulaz);
        EXPECT_EQ(r.ulaz->ts, ped::TS_PODRAZUMIJEVANO);
    }
}

// The name and label are held twice: in the input record and in the row itself. A failed row has
// no input record, so its own copies are what messages and outputs can still name it by.
TEST(RedUnosa, NameAndLabelAreTrimmedAndKeptForAFailedRowToo) {
    const auto dobar = red({{"naziv_opreme", "  Pumpa 1\t"},
                            {"oznaka_projekta", " P-7 "},
                            {"ps", "10"},
                            {"v", "100"}});
    ASSERT_TRUE(dobar.ulaz);
    EXPECT_EQ(dobar.naziv_opreme, "Pumpa 1");
    EXPECT_EQ(dobar.oznaka_projekta, "P-7");
    EXPECT_EQ(dobar.ulaz->naziv_opreme, "Pumpa 1");
    EXPECT_EQ(dobar.ulaz->oznaka_projekta, "P-7");

    // Fails on the unknown kind. The texts must be trimmed and stored all the same, whatever the
    // outcome of the other cells.
    const auto los = red(
        {{"naziv_opreme", " Ventil "}, {"oznaka_projekta", "P-8"}, {"vrsta_opreme", "kompresor"}});
    EXPECT_FALSE(los.ulaz);
    EXPECT_EQ(los.naziv_opreme, "Ventil");
    EXPECT_EQ(los.oznaka_projekta, "P-8");
}

// Runs all 5 · 2 · 2 · 3 = 60 combinations. PS, V and DN are all filled in, so whichever of them a
// kind and basis ask for is there and a failure can only come from the keys.
TEST(RedUnosa, AllKeysOfTheEnumerationsAreAccepted) {
    for (std::string_view vrsta :
         {"posuda", "cjevovod", "parni_kotao", "sigurnosni_pribor", "pribor_pod_pritiskom"})
        for (std::string_view faza : {"gas", "tecnost"})
            for (std::string_view grupa : {"1", "2"})
                for (std::string_view osnov : {"V", "DN", "OBA"}) {
                    const auto r = red({{"vrsta_opreme", std::string(vrsta)},
                                        {"faza_fluida", std::string(faza)},
                                        {"grupa_fluida", std::string(grupa)},
                                        {"osnov_pribora", std::string(osnov)},
                                        {"ps", "10"},
                                        {"v", "100"},
                                        {"dn", "50"}});
                    ASSERT_TRUE(r.ulaz) << vrsta << ' ' << faza << ' ' << grupa << ' ' << osnov;
                    EXPECT_EQ(r.ulaz->vrsta_opreme, vrsta);
                    EXPECT_EQ(r.ulaz->faza_fluida, faza);
                    EXPECT_EQ(r.ulaz->grupa_fluida, grupa == "1" ? 1 : 2);
                    EXPECT_EQ(r.ulaz->osnov_pribora, osnov);
                }
}

// ---------------------------------------------------------------------------
// Unknown values
// ---------------------------------------------------------------------------

// Choices as lists write them: the key or the window's name, any case, with
// or without diacritics.
TEST(RedUnosa, ChoicesByKeyOrDisplayName) {
    // The expected value is held as text for every column, so one table serves them all; the
    // group, a number in the record, is turned into text before the comparison.
    struct Slucaj {
        std::string kolona, tekst;
        std::string ocekivano;  // the key read
    };
    const Slucaj slucajevi[] = {
        {"vrsta_opreme", "Posuda", "posuda"},
        {"vrsta_opreme", "Posuda pod pritiskom", "posuda"},
        {"vrsta_opreme", "PARNI KOTAO", "parni_kotao"},
        {"vrsta_opreme", "Parni kotao / generator pare", "parni_kotao"},
        {"faza_fluida", "tečnost", "tecnost"},
        {"faza_fluida", "TEČNOST", "tecnost"},
        {"faza_fluida", "Gas / para", "gas"},
        {"grupa_fluida", "Grupa 1 - opasni fluidi", "1"},
        {"grupa_fluida", "grupa 2", "2"},
        {"osnov_pribora", "oba", "OBA"},
        {"osnov_pribora", "dn", "DN"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.kolona + " = " + s.tekst);
        // None of the four columns is in the base row, so uz appends it. DN is there for a choice
        // that might need it, and the kind stays the default one unless the case itself sets it.
        auto polja = uz({{"ps", "10"}, {"v", "100"}, {"dn", "50"}}, s.kolona, s.tekst);
        const auto r = red(polja);
        ASSERT_TRUE(r.ulaz) << (r.greske.empty() ? "" : r.greske[0]);
        const std::string procitano = s.kolona == "vrsta_opreme"  ? r.ulaz->vrsta_opreme
                                      : s.kolona == "faza_fluida" ? r.ulaz->faza_fluida
                                      : s.kolona == "grupa_fluida"
                                          ? std::to_string(r.ulaz->grupa_fluida)
                                          : r.ulaz->osnov_pribora;
        EXPECT_EQ(procitano, s.ocekivano);
    }
    // The category is read under a safety accessory, since for other kinds it is dropped. The row
    // needs no PS, V or DN: for this kind an absent PS is accepted and the other two are not
    // checked.
    for (const std::string k : {"ii", "Kategorija II", "kategorija ii"}) {
        const auto r = red({{"vrsta_opreme", "Sigurnosni pribor"}, {"sig_pribor_kat_opreme", k}});
        ASSERT_TRUE(r.ulaz) << k;
        EXPECT_EQ(r.ulaz->sig_pribor_kat_opreme, ped::KAT_II) << k;
    }
    // DIP is a second spelling of the category that lists also write as SEP; both are read as
    // KAT_SEP.
    const auto dip = red({{"vrsta_opreme", "sigurnosni_pribor"}, {"sig_pribor_kat_opreme", "DIP"}});
    ASSERT_TRUE(dip.ulaz);
    EXPECT_EQ(dip.ulaz->sig_pribor_kat_opreme, ped::KAT_SEP);
}

// What the form would not take is dropped with a note on the row.
TEST(RedUnosa, FlagsThatDoNotApplyGiveANote) {
    // A flag or category that does not apply does not fail the row: the input is still there and
    // the loss is told in a note. A flag set to "ne" gives no such note, because ignoring it
    // changes nothing, and neither does ekspres_lonac on a steam boiler, where it applies.
    struct Slucaj {
        std::vector<std::pair<std::string, std::string>> polja;
        std::string_view u_napomeni;  // empty: no note
    };
    const Slucaj slucajevi[] = {
        {{{"ps", "10"}, {"v", "100"}, {"ekspres_lonac", "da"}}, "ekspres_lonac"},
        {{{"ps", "10"}, {"v", "100"}, {"sig_pribor_kat_opreme", "II"}}, "sig_pribor_kat_opreme"},
        {{{"vrsta_opreme", "cjevovod"},
          {"grupa_fluida", "2"},
          {"ps", "10"},
          {"dn", "100"},
          {"ts", "20"},
          {"topla_voda", "1"}},
         "Tabela 7"},
        {{{"ps", "10"}, {"v", "100"}, {"ekspres_lonac", "ne"}}, ""},
        {{{"vrsta_opreme", "parni_kotao"}, {"ps", "2"}, {"v", "20"}, {"ekspres_lonac", "da"}}, ""},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.u_napomeni);
        const auto r = red(s.polja);
        ASSERT_TRUE(r.ulaz);
        // Such a row may still carry notes, for instance on the group assumed to be 1, so only
        // those with the word "zanemareno" are ruled out, not notes as such.
        if (s.u_napomeni.empty()) {
            for (const auto& n : r.napomene) EXPECT_FALSE(sadrzi(n, "zanemareno")) << n;
            continue;
        }
        // Besides the notes of the defaults taken for the columns left out.
        std::vector<std::string> zanemareno;
        for (const auto& n : r.napomene)
            if (sadrzi(n, "zanemareno")) zanemareno.push_back(n);
        // Exactly one: a value that was dropped must be reported once, and nothing else in the row
        // may be reported as dropped. The size is asserted first because the next check reads
        // element 0.
        ASSERT_EQ(zanemareno.size(), 1u);
        EXPECT_TRUE(sadrzi(zanemareno[0], s.u_napomeni));
    }
}

// Values are matched as words, not as numbers: "1.0" is no group although it equals 1, and "2" is
// no flag. The quoted value in the message is the text of the cell, so the user can find it in the
// list.
TEST(RedUnosa, EachUnknownValueGivesOneMessageNamingColumnAndValue) {
    struct Slucaj {
        std::string kolona, tekst;
    };
    const Slucaj slucajevi[] = {
        {"vrsta_opreme", "kompresor"},  {"faza_fluida", "plazma"},
        {"grupa_fluida", "3"},          {"grupa_fluida", "0"},
        {"grupa_fluida", "1.0"},        {"grupa_fluida", "I"},
        {"osnov_pribora", "X"},         {"osnov_pribora", "V DN"},
        {"sig_pribor_kat_opreme", "V"}, {"sig_pribor_kat_opreme", "Kategorija V"},
        {"nestabilni_gas", "možda"},    {"nestabilni_gas", "2"},
        {"prenosni_aparat", "nein"},    {"ekspres_lonac", "-1"},
        {"topla_voda", "on"},
    };
    // A safety accessory, so that sig_pribor_kat_opreme is a column that counts. The flags do not
    // apply to this kind, yet an unknown word in one still fails the row: the spelling is judged
    // whether or not the flag would be used.
    const std::vector<std::pair<std::string, std::string>> osnova{
        {"vrsta_opreme", "sigurnosni_pribor"}, {"ps", "10"}, {"v", "100"}};
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.kolona + " = " + s.tekst);
        auto polja = uz(osnova, s.kolona, s.tekst);
        const auto r = red(polja);
        EXPECT_FALSE(r.ulaz);
        ASSERT_EQ(r.greske.size(), 1u);
        EXPECT_TRUE(sadrzi(r.greske[0], s.kolona));
        EXPECT_TRUE(sadrzi(r.greske[0], "\"" + s.tekst + "\""));
    }
}

// Reading does not stop at the first bad cell. Four of the six cells are wrong and four messages
// are expected, so that a list can be corrected in one go.
TEST(RedUnosa, SeveralUnknownValuesAreAllReported) {
    const auto r = red({{"topla_voda", "y"},
                        {"grupa_fluida", "9"},
                        {"vrsta_opreme", "kompresor"},
                        {"faza_fluida", "plazma"},
                        {"ps", "10"},
                        {"v", "100"}});
    EXPECT_FALSE(r.ulaz);
    ASSERT_EQ(r.greske.size(), 4u);
    // Each quoted value is looked for in all the messages, so the test does not tie down the order
    // in which the choices and flags are reported.
    for (std::string_view v : {"\"y\"", "\"9\"", "\"kompresor\"", "\"plazma\""}) {
        bool nadjeno = false;
        for (const auto& g : r.greske) nadjeno = nadjeno || g.find(v) != std::string::npos;
        EXPECT_TRUE(nadjeno) << v;
    }
}

// The 500 letters must not reach the message whole: under 300 bytes leaves room for the wording
// and a shortened quote, but not for the cell.
TEST(RedUnosa, LongUnknownValueIsShortenedInTheMessage) {
    const std::string dugo(500, 'x');
    const auto r = red({{"vrsta_opreme", dugo}, {"ps", "1"}, {"v", "1"}});
    ASSERT_EQ(r.greske.size(), 1u);
    EXPECT_LT(r.greske[0].size(), 300u);
    // Cut on a character boundary: a long run of two-byte letters stays UTF-8.
    std::string slova;
    // The "a" put in front moves the two-byte letters to odd offsets, so a cut after an even
    // number of bytes would split one: after 40 bytes, the last byte kept, at offset 39, would be
    // the first half of a letter.
    for (int i = 0; i < 100; ++i) slova += "č";
    const auto r2 = red({{"faza_fluida", "a" + slova}, {"ps", "1"}, {"v", "1"}});
    ASSERT_EQ(r2.greske.size(), 1u);
    EXPECT_TRUE(ispravan_utf8(r2.greske[0])) << r2.greske[0];
}

// ---------------------------------------------------------------------------
// Flags and the protected category
// ---------------------------------------------------------------------------

TEST(RedUnosa, FlagWords) {
    // Case and surrounding blanks do not count, and an empty cell means the flag is off, as if the
    // column were missing. Words outside this set fail the row, as the test of unknown values
    // shows.
    struct Slucaj {
        std::string tekst;
        bool vrijednost;
    };
    const Slucaj slucajevi[] = {
        {"1", true},   {"0", false},   {"true", true},   {"false", false},
        {"da", true},  {"ne", false},  {"TRUE", true},   {"Da", true},
        {"NE", false}, {" da ", true}, {"False", false}, {"", false},
    };
    // Each flag on a table where its box is enabled.
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>
        zastavice{
            {"nestabilni_gas", {{"faza_fluida", "gas"}, {"grupa_fluida", "1"}}},
            {"prenosni_aparat", {{"faza_fluida", "gas"}, {"grupa_fluida", "2"}}},
            {"ekspres_lonac", {{"vrsta_opreme", "parni_kotao"}}},
            {"topla_voda", {{"faza_fluida", "tecnost"}, {"grupa_fluida", "2"}}},
        };
    // Every word is tried on every flag, 12 · 4 = 48 rows. The base matters: on a table where the
    // box is disabled the flag would read false even for "da", and the cases that expect true
    // would fail for the wrong reason.
    for (const auto& [kolona, osnova] : zastavice)
        for (const auto& s : slucajevi) {
            auto polja = osnova;
            polja.emplace_back("ps", "10");
            polja.emplace_back("v", "100");
            polja.emplace_back(kolona, s.tekst);
            const auto r = red(polja);
            ASSERT_TRUE(r.ulaz) << kolona << " = " << s.tekst;
            const ped::UlazniPodaci& u = *r.ulaz;
            const bool procitano = kolona == "nestabilni_gas"    ? u.nestabilni_gas
                                   : kolona == "prenosni_aparat" ? u.prenosni_aparat
                                   : kolona == "ekspres_lonac"   ? u.ekspres_lonac
                                                                 : u.topla_voda;
            EXPECT_EQ(procitano, s.vrijednost) << kolona << " = \"" << s.tekst << "\"";
        }
}

// All four flags are set in each row, and the record must hold just those the table of that row
// allows. The rest are cleared, not refused, so the row is read. A row enables one flag at most.
TEST(RedUnosa, FlagCountsOnlyWhereTheFormEnablesItsBox) {
    struct Slucaj {
        std::string vrsta, faza, grupa, osnov;
        // nestabilni_gas, prenosni_aparat, ekspres_lonac, topla_voda
        bool omoguceno[4];
    };
    const Slucaj slucajevi[] = {
        {"posuda", "gas", "1", "V", {true, false, false, false}},       // table 1
        {"posuda", "gas", "2", "V", {false, true, false, false}},       // table 2
        {"posuda", "tecnost", "1", "V", {false, false, false, false}},  // table 3
        {"posuda", "tecnost", "2", "V", {false, false, false, true}},   // table 4
        {"parni_kotao", "gas", "1", "V", {false, false, true, false}},  // table 5
        {"parni_kotao", "tecnost", "2", "DN", {false, false, true, false}},
        {"cjevovod", "gas", "1", "V", {true, false, false, false}},   // table 6
        {"cjevovod", "gas", "2", "V", {false, false, false, false}},  // table 7
        {"cjevovod", "tecnost", "1", "V", {false, false, false, false}},
        {"cjevovod", "tecnost", "2", "V", {false, false, false, false}},
        {"pribor_pod_pritiskom", "gas", "1", "DN", {true, false, false, false}},
        {"pribor_pod_pritiskom", "gas", "2", "V", {false, true, false, false}},
        // Both bases: the form enables the boxes of the volume table.
        {"pribor_pod_pritiskom", "gas", "1", "OBA", {true, false, false, false}},
        {"pribor_pod_pritiskom", "tecnost", "2", "OBA", {false, false, false, true}},
        {"sigurnosni_pribor", "gas", "1", "V", {false, false, false, false}},
        {"sigurnosni_pribor", "gas", "2", "V", {false, false, false, false}},
    };
    for (const auto& s : slucajevi) {
        // PS, V and DN are filled in for all kinds, so no row fails for want of a number and the
        // flags alone are under test.
        const auto r = red({{"vrsta_opreme", s.vrsta},
                            {"faza_fluida", s.faza},
                            {"grupa_fluida", s.grupa},
                            {"osnov_pribora", s.osnov},
                            {"ps", "10"},
                            {"v", "100"},
                            {"dn", "100"},
                            {"nestabilni_gas", "da"},
                            {"prenosni_aparat", "1"},
                            {"ekspres_lonac", "true"},
                            {"topla_voda", "DA"}});
        ASSERT_TRUE(r.ulaz) << s.vrsta;
        const ped::UlazniPodaci& u = *r.ulaz;
        // In the order of omoguceno, which the loop below relies on: index i must stand for the
        // same flag in both arrays. A flag added to one has to be added at the same place in the
        // other.
        const bool procitano[4] = {u.nestabilni_gas, u.prenosni_aparat, u.ekspres_lonac,
                                   u.topla_voda};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(procitano[i], s.omoguceno[i])
                << s.vrsta << ' ' << s.faza << ' ' << s.grupa << ' ' << s.osnov << ", flag " << i;
    }
}

// The category belongs to the equipment a safety accessory protects. For other kinds a well-formed
// category is dropped and the row still passes; for a safety accessory an empty cell leaves the
// category unset instead of failing.
TEST(RedUnosa, ProtectedCategoryOnlyForASafetyAccessory) {
    struct Slucaj {
        std::string vrsta, tekst;
        std::optional<ped::Kategorija> kategorija;
    };
    const Slucaj slucajevi[] = {
        {"sigurnosni_pribor", "SEP", ped::KAT_SEP},
        {"sigurnosni_pribor", "I", ped::KAT_I},
        {"sigurnosni_pribor", "II", ped::KAT_II},
        {"sigurnosni_pribor", " III ", ped::KAT_III},
        {"sigurnosni_pribor", "IV", ped::KAT_IV},
        {"sigurnosni_pribor", "", std::nullopt},
        {"posuda", "II", std::nullopt},
        {"cjevovod", "IV", std::nullopt},
        {"pribor_pod_pritiskom", "SEP", std::nullopt},
        {"parni_kotao", "I", std::nullopt},
    };
    for (const auto& s : slucajevi) {
        const auto r = red({{"vrsta_opreme", s.vrsta},
                            {"sig_pribor_kat_opreme", s.tekst},
                            {"ps", "10"},
                            {"v", "100"},
                            {"dn", "100"}});
        ASSERT_TRUE(r.ulaz) << s.vrsta << " / " << s.tekst;
        EXPECT_EQ(r.ulaz->sig_pribor_kat_opreme, s.kategorija) << s.vrsta << " / " << s.tekst;
    }
}

// ---------------------------------------------------------------------------
// Numeric fields
// ---------------------------------------------------------------------------

const std::string PS = "PS — najveći dozvoljeni pritisak";
// The names of the fields as they open a message. The tests join a name and one of the endings
// below into the text that the list's reader is expected to give, so a change of wording there has
// to be repeated here.
const std::string V = "V — zapremina";
const std::string DN = "DN — nazivni prečnik";
// The endings close with a full stop. u_koloni then adds the column and the cell in brackets
// before that stop: "nije broj." becomes "nije broj (kolona ps: \"abc\").".
const std::string NIJE_BROJ = " — unesena vrijednost nije broj.";
// Used for PS, V and DN. TS needs no such message, because an empty temperature is read as the
// default.
const std::string NIJE_UNESENA = " — vrijednost nije unesena.";
const std::string VISE_DECIMALA = " — unesena vrijednost ima više od 4 decimale.";
const std::string VECE_OD_NULE = " — mora biti veće od 0.";
// Messages on TS open with the bare symbol, without a long name as PS, V and DN have.
const std::string TS_NIJE_BROJ = "TS — unesena vrijednost nije broj.";
// The minus in the message is the typographic sign, not the hyphen that a cell such as "-273,15"
// is typed with, so the two texts do not match byte for byte.
const std::string TS_OPSEG = "TS — temperatura mora biti između −273,15 °C i 2000 °C.";

// A pressure accessory by both bases: PS, V, DN and TS are all checked.
const std::vector<std::pair<std::string, std::string>> SVA_POLJA{
    {"vrsta_opreme", "pribor_pod_pritiskom"},
    {"osnov_pribora", "OBA"},
    {"ps", "10"},
    {"v", "100"},
    {"dn", "50"},
    {"ts", "20"}};

// A number is up to nine digits, a comma or a point, and up to four decimals; a minus is taken in
// TS only. Exponents, a plus sign, units, blanks inside and words such as "inf" are refused,
// though a general conversion to double might take some of them. Too many decimals have a message
// of their own: 0.00001 is reported for its five decimals, not as too small.
TEST(RedUnosa, NumericTextsTheFieldValidatorWouldRefuseAreNotNumbers) {
    struct Slucaj {
        std::string kolona, tekst;
        std::string poruka;
    };
    const Slucaj slucajevi[] = {
        {"ps", "1e5", PS + NIJE_BROJ},
        {"ps", "1E5", PS + NIJE_BROJ},
        {"ps", "inf", PS + NIJE_BROJ},
        {"ps", "-inf", PS + NIJE_BROJ},
        {"ps", "Infinity", PS + NIJE_BROJ},
        {"ps", "nan", PS + NIJE_BROJ},
        {"ps", "NaN", PS + NIJE_BROJ},
        {"ps", "1234567890", PS + NIJE_BROJ},   // ten digits
        {"ps", "1,12345", PS + VISE_DECIMALA},  // five decimals
        {"ps", "0.00001", PS + VISE_DECIMALA},
        {"ps", "-5", PS + NIJE_BROJ},  // no minus sign in PS
        {"ps", "-0", PS + NIJE_BROJ},
        {"ps", "+5", PS + NIJE_BROJ},
        {"ps", "1,5,5", PS + NIJE_BROJ},
        {"ps", "1.5,5", PS + NIJE_BROJ},
        {"ps", "0x10", PS + NIJE_BROJ},
        {"ps", "1 0000", PS + NIJE_BROJ},
        {"ps", "1'000", PS + NIJE_BROJ},
        {"ps", "10bar", PS + NIJE_BROJ},
        {"ps", ",", PS + NIJE_BROJ},
        {"ps", ".", PS + NIJE_BROJ},
        {"v", "1e3", V + NIJE_BROJ},
        {"v", "-100", V + NIJE_BROJ},
        {"v", "12345678901", V + NIJE_BROJ},
        {"dn", "nan", DN + NIJE_BROJ},
        {"dn", "50,00001", DN + VISE_DECIMALA},
        {"ts", "1e3", TS_NIJE_BROJ},
        {"ts", "inf", TS_NIJE_BROJ},
        {"ts", "-", TS_NIJE_BROJ},
        {"ts", "-.", TS_NIJE_BROJ},
        {"ts", "--5", TS_NIJE_BROJ},
        {"ts", "+20", TS_NIJE_BROJ},
        {"ts", "-1234567890", TS_NIJE_BROJ},
        {"ts", "20,12345", "TS" + VISE_DECIMALA},
    };
    for (const auto& s : slucajevi) {
        // The other fields of SVA_POLJA are valid, so comparing the whole list of messages also
        // shows that a bad cell gives one message and does not set off a second, such as one on
        // the range.
        const auto r = red(uz(SVA_POLJA, s.kolona, s.tekst));
        EXPECT_FALSE(r.ulaz) << s.kolona << " = " << s.tekst;
        EXPECT_EQ(r.greske, Poruke{u_koloni(s.poruka, s.kolona, s.tekst)})
            << s.kolona << " = " << s.tekst;
    }
}

// These texts are numbers, or empty, and fail one step later. An empty cell and a zero are told
// apart: "" is not entered, "000" is entered but not above 0. The cases lie just past the bounds,
// as 100000,0001 for PS, and at the longest text still read as a number: 999999999,9999 gets the
// range message, not the one for a text that is no number.
TEST(RedUnosa, NumericRangeMessages) {
    struct Slucaj {
        std::string kolona, tekst;
        std::string poruka;
    };
    const Slucaj slucajevi[] = {
        {"ps", "", PS + NIJE_UNESENA},
        {"ps", "  ", PS + NIJE_UNESENA},
        {"v", "", V + NIJE_UNESENA},
        {"dn", "", DN + NIJE_UNESENA},
        {"ps", "0", PS + VECE_OD_NULE},
        {"ps", "0,0000", PS + VECE_OD_NULE},
        {"v", "000", V + VECE_OD_NULE},
        {"dn", ".0", DN + VECE_OD_NULE},
        {"ps", "100000,0001",
         PS + " — vrijednost 100000,0001 je izvan realnog opsega (najviše 100000 bar)."},
        {"ps", "999999999",
         PS + " — vrijednost 999999999 je izvan realnog opsega (najviše 100000 bar)."},
        {"v", "10000000,5",
         V + " — vrijednost 10000000,5 je izvan realnog opsega (najviše 10000000 l)."},
        // No unit for DN: a blank stays before the parenthesis.
        {"dn", "100001", DN + " — vrijednost 100001 je izvan realnog opsega (najviše 100000 )."},
        {"ts", "-273,16", TS_OPSEG},
        {"ts", "2000,0001", TS_OPSEG},
        {"ts", "-123456789", TS_OPSEG},
        {"ts", "999999999,9999", TS_OPSEG},
    };
    for (const auto& s : slucajevi) {
        const auto r = red(uz(SVA_POLJA, s.kolona, s.tekst));
        EXPECT_FALSE(r.ulaz) << s.kolona << " = " << s.tekst;
        EXPECT_EQ(r.greske, Poruke{u_koloni(s.poruka, s.kolona, s.tekst)})
            << s.kolona << " = " << s.tekst;
    }
}

// Digits may be missing on one side of the separator, as in "1." and ",5", but not on both, and
// leading zeros are allowed. The bounds themselves are valid: 100000 for PS and DN, 10000000 for
// V, -273,15 and 2000 for TS.
TEST(RedUnosa, NumbersAreReadWithCommaOrPoint) {
    struct Slucaj {
        std::string kolona, tekst;
        double vrijednost;
    };
    const Slucaj slucajevi[] = {
        {"ps", "1,5", 1.5},         {"ps", "1.5", 1.5},         {"ps", " 2 ", 2.0},
        {"ps", "1.", 1.0},          {"ps", ",5", 0.5},          {"ps", "0,0001", 0.0001},
        {"ps", "100000", 100000.0}, {"ps", "007", 7.0},         {"v", "100,25", 100.25},
        {"v", "10000000", 1e7},     {"dn", "50,5", 50.5},       {"dn", "100000", 100000.0},
        {"ts", "-20", -20.0},       {"ts", "-273,15", -273.15}, {"ts", "2000", 2000.0},
        {"ts", "-0,5", -0.5},       {"ts", "-.5", -0.5},        {"ts", "350,0001", 350.0001},
    };
    for (const auto& s : slucajevi) {
        const auto r = red(uz(SVA_POLJA, s.kolona, s.tekst));
        ASSERT_TRUE(r.ulaz) << s.kolona << " = " << s.tekst << ": "
                            << (r.greske.empty() ? "" : r.greske.front());
        const ped::UlazniPodaci& u = *r.ulaz;
        // The fallback for TS lies far outside its range, so a temperature that was lost shows up
        // as a wrong value instead of an empty optional being dereferenced. The comparison is
        // exact: the value read must be the same double as the literal.
        const double procitano = s.kolona == "ps"   ? u.ps
                                 : s.kolona == "v"  ? u.v
                                 : s.kolona == "dn" ? u.dn
                                                    : u.ts.value_or(-1e300);
        EXPECT_EQ(procitano, s.vrijednost) << s.kolona << " = " << s.tekst;
    }
}

// Which of V and DN is checked follows from the kind and, for a pressure accessory, from the
// basis. A field that is not used may hold anything, even "1e9", without failing the row. An empty
// list of messages in a case means that the row must be read.
TEST(RedUnosa, OnlyTheFieldsTheKindUsesAreChecked) {
    struct Slucaj {
        std::vector<std::pair<std::string, std::string>> polja;
        Poruke greske;
    };
    const Slucaj slucajevi[] = {
        // Piping: PS and DN; V is not looked at.
        {{{"vrsta_opreme", "cjevovod"}, {"ps", "10"}, {"v", "abc"}, {"dn", "50"}}, {}},
        {{{"vrsta_opreme", "cjevovod"}, {"ps", "10"}, {"v", "100"}, {"dn", ""}},
         {u_koloni(DN + NIJE_UNESENA, "dn", "")}},
        // A vessel: PS and V; DN is not looked at.
        {{{"vrsta_opreme", "posuda"}, {"ps", "10"}, {"v", "100"}, {"dn", "1e9"}}, {}},
        {{{"vrsta_opreme", "posuda"}, {"ps", "10"}, {"dn", "50"}},
         {u_koloni(V + NIJE_UNESENA, "v", std::nullopt)}},
        {{{"vrsta_opreme", "parni_kotao"}, {"ps", "10"}, {"v", "x"}, {"dn", "50"}},
         {u_koloni(V + NIJE_BROJ, "v", "x")}},
        {{{"vrsta_opreme", "pribor_pod_pritiskom"},
          {"osnov_pribora", "DN"},
          {"ps", "10"},
          {"v", "x"},
          {"dn", "50"}},
         {}},
        {{{"vrsta_opreme", "pribor_pod_pritiskom"},
          {"osnov_pribora", "V"},
          {"ps", "10"},
          {"v", "100"},
          {"dn", "x"}},
         {}},
        // A safety accessory: only its optional PS is checked (it decides the
        // scope); V, DN and TS are not.
        {{{"vrsta_opreme", "sigurnosni_pribor"},
          {"ps", "abc"},
          {"v", ""},
          {"dn", "-1"},
          {"ts", "1e9"}},
         {"PS — najveći dozvoljeni pritisak — unesena vrijednost nije broj (kolona ps: "
          "\"abc\")."}},
        {{{"vrsta_opreme", "sigurnosni_pribor"}, {"ps", ""}, {"dn", "-1"}, {"ts", "1e9"}}, {}},
        {{{"vrsta_opreme", "sigurnosni_pribor"}}, {}},
    };
    for (const auto& s : slucajevi) {
        const auto r = red(s.polja);
        // The second argument of u_koloni is the column, the third its cell. An empty text stands
        // for a column that is there with an empty cell, nullopt for a column that is missing; the
        // two are worded differently.
        EXPECT_EQ(r.greske, s.greske) << s.polja.front().second;
        // The two results go together: a row has an input exactly when it has no messages.
        EXPECT_EQ(r.ulaz.has_value(), s.greske.empty()) << s.polja.front().second;
    }
}

// The columns are given as DN, V, PS, TS, nearly the reverse of the expected order, so the
// messages cannot simply follow the list. All four fields are wrong at once, each in its own way.
TEST(RedUnosa, MessagesComeInTheOrderTsPsVDn) {
    const auto r = red({{"dn", "100001"},
                        {"v", "x"},
                        {"ps", "0"},
                        {"ts", "3000"},
                        {"vrsta_opreme", "pribor_pod_pritiskom"},
                        {"osnov_pribora", "OBA"}});
    EXPECT_EQ(
        r.greske,
        (Poruke{u_koloni(TS_OPSEG, "ts", "3000"), u_koloni(PS + VECE_OD_NULE, "ps", "0"),
                u_koloni(V + NIJE_BROJ, "v", "x"),
                u_koloni(DN + " — vrijednost 100001 je izvan realnog opsega (najviše 100000 ).",
                         "dn", "100001")}));

    // With no numeric column at all there are three messages, not four: TS falls back to its
    // default in silence.
    const auto prazno = red({{"vrsta_opreme", "pribor_pod_pritiskom"}, {"osnov_pribora", "OBA"}});
    EXPECT_EQ(prazno.greske, (Poruke{u_koloni(PS + NIJE_UNESENA, "ps", std::nullopt),
                                     u_koloni(V + NIJE_UNESENA, "v", std::nullopt),
                                     u_koloni(DN + NIJE_UNESENA, "dn", std::nullopt)}));

    // An error in TS does not hide the one in PS. The two differ in type as well, a text that is
    // no number and an empty cell, so the order goes by field and not by kind of error.
    const auto ts_i_ps = red({{"ps", ""}, {"v", "1"}, {"ts", "abc"}});
    EXPECT_EQ(ts_i_ps.greske,
              (Poruke{u_koloni(TS_NIJE_BROJ, "ts", "abc"), u_koloni(PS + NIJE_UNESENA, "ps", "")}));
}

// A list's numeric messages name the column and quote its cell, shortened to
// 40 characters and with control characters escaped, as the other messages
// of a list do; a column that is missing is named as missing.
TEST(RedUnosa, NumericMessagesNameTheColumnAndQuoteTheCell) {
    // The messages are written out in full here instead of being built with u_koloni, so an error
    // in that function cannot hide on both sides of the comparison. In the long case the cell has
    // 47 characters, eight words of five letters and seven blanks. The quote keeps 40: six words
    // with their blanks make 36, then four letters and the ellipsis.
    const struct {
        std::vector<std::pair<std::string, std::string>> polja;
        std::string poruka;
    } slucajevi[] = {
        {{{"ps", "1e5"}, {"v", "100"}},
         "PS — najveći dozvoljeni pritisak — unesena vrijednost nije broj (kolona ps: \"1e5\")."},
        {{{"ps", " 10 bar\t"}, {"v", "100"}},
         "PS — najveći dozvoljeni pritisak — unesena vrijednost nije broj (kolona ps: "
         "\"10 bar\")."},
        {{{"ps", "10"}, {"v", "deset\x1b[31m"}},
         "V — zapremina — unesena vrijednost nije broj (kolona v: \"deset\\x1b[31m\")."},
        {{{"ps", "10"}, {"v", "čćžšđ čćžšđ čćžšđ čćžšđ čćžšđ čćžšđ čćžšđ čćžšđ"}},
         "V — zapremina — unesena vrijednost nije broj (kolona v: \"čćžšđ čćžšđ čćžšđ čćžšđ "
         "čćžšđ čćžšđ čćžš…\")."},
        {{{"ps", "0"}, {"v", "100"}},
         "PS — najveći dozvoljeni pritisak — mora biti veće od 0 (kolona ps: \"0\")."},
        {{{"ps", ""}, {"v", "100"}},
         "PS — najveći dozvoljeni pritisak — vrijednost nije unesena (kolona ps)."},
        {{{"v", "100"}},
         "PS — najveći dozvoljeni pritisak — vrijednost nije unesena (kolona ps nedostaje)."},
        {{{"ps", "10"}, {"v", "20000000"}},
         "V — zapremina — vrijednost 20000000 je izvan realnog opsega (najviše 10000000 l) "
         "(kolona v: \"20000000\")."},
        {{{"ps", "10"}, {"v", "100"}, {"ts", "2001"}},
         "TS — temperatura mora biti između −273,15 °C i 2000 °C (kolona ts: \"2001\")."},
    };
    for (const auto& s : slucajevi) {
        // The kind is appended as the last column. Its place does not matter, and naming it fixes
        // which fields are checked: PS and V, with TS.
        const auto r = red(uz(s.polja, "vrsta_opreme", "posuda"));
        EXPECT_FALSE(r.ulaz) << s.poruka;
        EXPECT_EQ(r.greske, Poruke{s.poruka});
    }
}

// A list's name and label longer than 200 characters fail the row with a
// message naming the column and quoting the cell; they are never cut.
TEST(RedUnosa, NameAndLabelAtMost200Characters) {
    // Repeats a text n times. With "ž", two bytes in UTF-8, n characters are 2n bytes, which lets
    // the test tell a limit in characters from one in bytes.
    auto puta = [](std::string_view z, std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += z;
        return s;
    };
    const std::vector<std::pair<std::string, std::string>> osnova{
        {"vrsta_opreme", "posuda"}, {"ps", "10"}, {"v", "100"}};
    // Both texts are exactly at the limit and pass. The 200 letters "ž" take 400 bytes, so a limit
    // counted in bytes would refuse this row.
    const auto dobar =
        red(uz(uz(osnova, "naziv_opreme", puta("ž", 200)), "oznaka_projekta", puta("P", 200)));
    ASSERT_TRUE(dobar.ulaz) << dobar.greske.front();
    EXPECT_EQ(dobar.ulaz->naziv_opreme, puta("ž", 200));

    // One character over is enough, and each of the two texts gets its own message with its real
    // length. The quote in the message is shortened to 40 characters, as for other cells.
    const auto dug =
        red(uz(uz(osnova, "naziv_opreme", puta("ž", 201)), "oznaka_projekta", puta("P", 250)));
    EXPECT_FALSE(dug.ulaz);
    EXPECT_EQ(dug.greske,
              (Poruke{"Naziv opreme — tekst ima 201 znakova, a dozvoljeno je najviše 200 (kolona "
                      "naziv_opreme: \"" +
                          puta("ž", 40) + "…\").",
                      "Oznaka projekta — tekst ima 250 znakova, a dozvoljeno je najviše 200 "
                      "(kolona oznaka_projekta: \"" +
                          puta("P", 40) + "…\")."}));
    // The row keeps its texts for the messages and outputs that name it.
    EXPECT_EQ(dug.naziv_opreme, puta("ž", 201));

    // A text that is too long is reported beside a bad number and after it; neither error stops
    // the other from being found.
    const auto i_broj = red(uz(uz(osnova, "ps", "x"), "naziv_opreme", puta("a", 300)));
    ASSERT_EQ(i_broj.greske.size(), 2u);
    EXPECT_TRUE(i_broj.greske[0].starts_with("PS")) << i_broj.greske[0];
    EXPECT_TRUE(i_broj.greske[1].starts_with("Naziv opreme — tekst ima 300 znakova"))
        << i_broj.greske[1];
}

// ---------------------------------------------------------------------------
// Rows that cannot be read
// ---------------------------------------------------------------------------

TEST(RedUnosa, WrongNumberOfCellsOrInvalidUtf8) {
    // Three columns, so a row must have exactly three cells. The first three cases fail on the
    // count. The last three have the right count but bytes that are not UTF-8: a sequence cut
    // short, an encoded surrogate and an overlong form.
    const auto z = procitaj_zaglavlje({"ps", "v", "naziv_opreme"});
    ASSERT_TRUE(z.zaglavlje);
    const Celije slucajevi[] = {
        {"10", "100"},
        {"10", "100", "a", "b"},
        {},
        {"10", "100", "Pumpa \xC3"},
        {"\xED\xA0\x80", "100", "x"},
        {"10", "\xC0\xAF", "x"},
    };
    for (const auto& c : slucajevi) {
        const auto r = procitaj_red(*z.zaglavlje, c);
        EXPECT_FALSE(r.ulaz) << c.size();
        // One message for the whole row: when the cells cannot be matched to the columns or
        // decoded, they are not checked one by one. The message itself must be valid UTF-8, so the
        // bad bytes may not be copied into it as they are.
        ASSERT_EQ(r.greske.size(), 1u) << c.size();
        EXPECT_TRUE(ispravan_utf8(r.greske[0]));
    }
}

// ---------------------------------------------------------------------------
// Whole documents
// ---------------------------------------------------------------------------

std::vector<RedUnosa> redovi(std::string_view podaci,
                             std::optional<std::string>* problem = nullptr) {
    // Collects the rows that citaj_redove hands over one at a time; each is moved out of the
    // callback. The value returned by citaj_redove concerns the document, while failed rows are
    // delivered like the good ones. A caller that gives no pointer does not see a refusal, just an
    // empty or shorter list.
    std::vector<RedUnosa> r;
    auto p = citaj_redove(podaci, [&](RedUnosa&& red) { r.push_back(std::move(red)); });
    if (problem) *problem = p;
    return r;
}

// A bad data row costs that row alone. The unclosed quote, the missing cell and the bytes in no
// known encoding each give one failed row, and reading goes on with the next, so seven rows
// arrive. A quoted cell may hold the separator, a line break, or a quote written twice: "2""" is
// read as 2 followed by one quote.
TEST(CitajRedove, EveryDataRowIsHandedOnInOrderWithItsNumber) {
    std::optional<std::string> problem;
    const auto r = redovi(
        "ps;v;naziv_opreme\r\n"
        "10;100;prvi\r\n"
        "\"1;0\";100;drugi\r\n"  // PS "1;0" is not a number
        "\"5;100;treci\r\n"      // quote never closed
        "5;100\r\n"              // one cell short
        "\r\n"
        "1,5;\"2\"\"\";peti\r\n"  // quote inside a quoted cell of V: not a number
        "2;2;\x98\x28\r\n"        // neither UTF-8 nor Windows-1250
        "3;3;\"sedmi\nu dva reda\"\r\n",
        &problem);
    ASSERT_FALSE(problem) << *problem;
    ASSERT_EQ(r.size(), 7u);
    // Data rows are numbered from 1. The header is not counted and neither is the blank line in
    // the middle, so "peti", after four rows and that blank line, is row 5.
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].red, i + 1);
    EXPECT_TRUE(r[0].ulaz);
    EXPECT_EQ(r[0].naziv_opreme, "prvi");
    EXPECT_EQ(r[1].greske, Poruke{u_koloni(PS + NIJE_BROJ, "ps", "1;0")});
    EXPECT_FALSE(r[2].ulaz);
    EXPECT_EQ(r[2].greske.size(), 1u);
    EXPECT_FALSE(r[3].ulaz);
    EXPECT_EQ(r[3].greske.size(), 1u);
    EXPECT_EQ(r[4].greske, Poruke{u_koloni(V + NIJE_BROJ, "v", "2\"")});
    EXPECT_EQ(r[4].naziv_opreme, "peti");
    EXPECT_FALSE(r[5].ulaz);
    EXPECT_EQ(r[5].greske.size(), 1u);
    ASSERT_TRUE(r[6].ulaz);
    EXPECT_EQ(r[6].ulaz->naziv_opreme, "sedmi\nu dva reda");
}

// A header without rows is a valid, empty list and not a problem. The byte order mark must be
// taken off first, or it would become part of the name ps. The comma works as the separator here,
// the semicolon in the tests around it.
TEST(CitajRedove, HeaderOnlyGivesNoRows) {
    std::optional<std::string> problem;
    EXPECT_TRUE(redovi("\xEF\xBB\xBFps,v\r\n\r\n", &problem).empty());
    EXPECT_FALSE(problem);
}

// The same faults that cost one row in the data refuse the whole document when they stand in the
// header, since without columns no cell can be placed. This holds for an unclosed quote, a quote
// inside an unquoted cell and undecodable bytes, besides an empty document and a repeated or
// unknown column.
TEST(CitajRedove, DocumentWithoutAUsableHeader) {
    const std::string_view slucajevi[] = {
        "",
        "\xEF\xBB\xBF",
        "\n\r\n\n",
        "pritisak,tag\n10,100\n",
        "ps,ps\n10,100\n",
        "ps,\"v\n10,100\n",
        "ps,v\"\n10,100\n",
        "ps,\x98\x28\n10,100\n",
    };
    for (std::string_view s : slucajevi) {
        std::optional<std::string> problem;
        // No row may have been handed over before the refusal, though most of these documents have
        // a data row after the bad header.
        EXPECT_TRUE(redovi(s, &problem).empty()) << s;
        ASSERT_TRUE(problem) << s;
        EXPECT_FALSE(problem->empty());
        EXPECT_TRUE(ispravan_utf8(*problem));
    }
}

// Rows of separators and blanks only are no rows; a row keeps its line.
TEST(CitajRedove, EmptyRowsAreSkippedAndLinesKept) {
    const auto r = redovi("vrsta_opreme;ps;v\n;;\n ; ;\t\nposuda;10;100\n\n;;\nposuda;;\n");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].red, 1u);
    EXPECT_EQ(r[0].linija, 4u);
    EXPECT_TRUE(r[0].ulaz);
    EXPECT_EQ(r[1].red, 2u);
    EXPECT_EQ(r[1].linija, 7u);
    EXPECT_FALSE(r[1].ulaz);
}

// PS and TS in other units: converted into bar and °C before the checks and
// the classification, the conversion leading the reasoning; the bounds hold
// in the unit typed.
TEST(RedUnosa, UnitsOfPsAndTs) {
    struct Slucaj {
        std::string ps, ps_jedinica, ts, ts_jedinica;
        std::optional<double> ps_bar, ts_c;  // absent: the row fails
        std::vector<std::string> redovi;     // leading reasoning lines, or the message
    };
    // The record keeps the full converted value and only the text is rounded: 100 °F is (100 - 32)
    // · 5 / 9 = 37,777… °C, shown as 37,78. The bounds in the messages are converted the other
    // way: 100000 bar is 10000 MPa, so 20000 MPa is too much, and 2000 °C is 3632 °F. A unit left
    // empty means bar or °C, and no conversion line is written.
    const std::vector<Slucaj> slucajevi{
        {"1", "MPa", "", "", 10.0, 20.0, {"PS = 1 MPa = 10 bar"}},
        {"1", "mpa", "", "", 10.0, 20.0, {"PS = 1 MPa = 10 bar"}},
        {"1000", " kPa ", "", "", 10.0, 20.0, {"PS = 1000 kPa = 10 bar"}},
        {"150", "PSI", "", "", 150 * 0.06894757293168361, 20.0, {"PS = 150 psi = 10,342 bar"}},
        {"10", "bar", "100", "°F", 10.0, (100 - 32) * 5.0 / 9, {"TS = 100 °F = 37,78 °C"}},
        {"10", "", "100", "f", 10.0, (100 - 32) * 5.0 / 9, {"TS = 100 °F = 37,78 °C"}},
        {"1,6", "MPa", "212", "°F", 16.0, 100.0, {"PS = 1,6 MPa = 16 bar", "TS = 212 °F = 100 °C"}},
        // An empty TS is 20 °C whatever its unit.
        {"10", "", "", "°F", 10.0, 20.0, {}},
        // 2000 bar typed in kPa is in range although above 100000.
        {"200000", "kPa", "", "", 2000.0, 20.0, {"PS = 200000 kPa = 2000 bar"}},
        {"20000",
         "MPa",
         "",
         "",
         {},
         {},
         {"PS — najveći dozvoljeni pritisak — vrijednost 20000 je izvan realnog opsega (najviše "
          "10000 MPa) (kolona ps: \"20000\")."}},
        {"10",
         "",
         "-500",
         "°F",
         {},
         {},
         {"TS — temperatura mora biti između −459,67 °F i 3632 °F (kolona ts: \"-500\")."}},
        {"10", "atm", "", "", {}, {}, {"ps_jedinica — nepoznata vrijednost"}},
        {"10", "", "20", "R", {}, {}, {"ts_jedinica — nepoznata vrijednost"}},
        {"",
         "MPa",
         "",
         "",
         {},
         {},
         {"PS — najveći dozvoljeni pritisak — vrijednost nije unesena (kolona ps)."}},
        {"abc",
         "psi",
         "",
         "",
         {},
         {},
         {"PS — najveći dozvoljeni pritisak — unesena vrijednost nije broj (kolona ps: "
          "\"abc\")."}},
    };
    const Celije zaglavlje{"vrsta_opreme", "ps", "v", "ps_jedinica", "ts", "ts_jedinica"};
    // One header serves all the cases. The unit columns stand apart from the values, and
    // ps_jedinica even comes after v, so a unit is found by its column and not by standing next to
    // its number.
    const auto z = procitaj_zaglavlje(zaglavlje);
    ASSERT_TRUE(z.zaglavlje) << z.greska;
    for (const Slucaj& s : slucajevi) {
        SCOPED_TRACE(s.ps + " " + s.ps_jedinica + " / " + s.ts + " " + s.ts_jedinica);
        const RedUnosa red =
            procitaj_red(*z.zaglavlje, {"posuda", s.ps, "100", s.ps_jedinica, s.ts, s.ts_jedinica});
        // For a row that must fail, redovi holds the start of its one message. Only the start is
        // compared, because for an unknown unit the case gives just the opening words.
        if (!s.ps_bar) {
            ASSERT_FALSE(red.ulaz);
            ASSERT_EQ(red.greske.size(), 1u);
            EXPECT_TRUE(red.greske[0].starts_with(s.redovi[0])) << red.greske[0];
            continue;
        }
        ASSERT_TRUE(red.ulaz) << (red.greske.empty() ? "" : red.greske[0]);
        // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, since factors
        // such as the one for psi are not exact in binary.
        EXPECT_DOUBLE_EQ(red.ulaz->ps, *s.ps_bar);
        ASSERT_TRUE(red.ulaz->ts);
        EXPECT_DOUBLE_EQ(*red.ulaz->ts, *s.ts_c);
        // Classified like the same row typed in bar and °C.
        ped::UlazniPodaci u_baru = *red.ulaz;
        // razvrstaj sees the whole row and so knows the units typed; klasifikuj gets just the
        // record, already in bar and °C. The category and PSV must agree, and the reasoning may
        // differ only by the conversion lines put in front.
        const ped::Rezultat r = razvrstaj(red);
        const ped::Rezultat ocekivano = ped::klasifikuj(u_baru);
        EXPECT_EQ(r.kategorija, ocekivano.kategorija);
        EXPECT_EQ(r.psv, ocekivano.psv);
        // Fatal, because the loop and the std::equal below index both lists by these sizes and
        // would read past the end if the reasoning were shorter.
        ASSERT_EQ(r.obrazlozenje.size(), ocekivano.obrazlozenje.size() + s.redovi.size());
        for (std::size_t i = 0; i < s.redovi.size(); ++i) EXPECT_EQ(r.obrazlozenje[i], s.redovi[i]);
        EXPECT_TRUE(
            std::equal(ocekivano.obrazlozenje.begin(), ocekivano.obrazlozenje.end(),
                       r.obrazlozenje.begin() + static_cast<std::ptrdiff_t>(s.redovi.size())));
    }
    // 1 MPa is exactly the 10 bar typed in bar, so the category cannot differ
    // at a demarcation line.
    const auto mpa = procitaj_red(*z.zaglavlje, {"posuda", "1", "100", "MPa", "", ""});
    // An empty unit cell is read as bar. The comparison of the two pressures below is exact, not
    // approximate, since the smallest difference could move a row across a line of a table.
    const auto bar = procitaj_red(*z.zaglavlje, {"posuda", "10", "100", "", "", ""});
    ASSERT_TRUE(mpa.ulaz && bar.ulaz);
    EXPECT_EQ(mpa.ulaz->ps, bar.ulaz->ps);
    // The cells keep what was typed and its unit.
    EXPECT_EQ(mpa.celije[static_cast<std::size_t>(Kolona::ps)], "1");
    EXPECT_EQ(mpa.celije[static_cast<std::size_t>(Kolona::ps_jedinica)], "MPa");
}

}  // namespace

// A row taken into a project as an item reads back, checked as the window
// checks an item, into the same record: choices by display name, PS and TS in
// other units, flags and protected categories that do not apply.
namespace {

// The path is row, item, record: stavka_iz_reda turns the row into the texts of an item, and
// provjeri_stavku reads those texts again under its own checks. What the item cannot hold, such as
// a unit, must already be worked into its values.
TEST(StavkaIzReda, ItemReadsBackAsTheRowsRecord) {
    using Polja = std::vector<std::pair<std::string, std::string>>;
    // The cases cover what changes on the way. 700 °F becomes 371,1111… °C, which does not fit
    // into four decimals, and 7 kPa becomes 0,07 bar. In the third case nestabilni_gas and
    // topla_voda are both set, though no table enables the two together, and a category is given
    // for a vessel, which does not use one.
    const Polja slucajevi[] = {
        {{"vrsta_opreme", "Posuda pod pritiskom"}, {"ps", "10,5"}, {"v", "100"}},
        {{"vrsta_opreme", "cjevovod"},
         {"faza_fluida", "Tečnost"},
         {"grupa_fluida", "Grupa 1"},
         {"ps", "1.6"},
         {"ps_jedinica", "MPa"},
         {"dn", "80"},
         {"ts", "700"},
         {"ts_jedinica", "°F"}},
        {{"vrsta_opreme", "posuda"},
         {"ps", "145"},
         {"ps_jedinica", "psi"},
         {"v", "3"},
         {"nestabilni_gas", "da"},
         {"topla_voda", "da"},
         {"sig_pribor_kat_opreme", "III"}},
        {{"vrsta_opreme", "sigurnosni_pribor"},
         {"sig_pribor_kat_opreme", "Kategorija IV"},
         {"ps", "7"},
         {"ps_jedinica", "kPa"}},
        {{"vrsta_opreme", "pribor_pod_pritiskom"},
         {"osnov_pribora", "oba"},
         {"ps", "16"},
         {"v", "2"},
         {"dn", "50"},
         {"naziv_opreme", " Ventil "},
         {"oznaka_projekta", "V-1"}},
    };
    for (const Polja& polja : slucajevi) {
        SCOPED_TRACE(polja.front().second);
        const RedUnosa r = red(polja);
        ASSERT_TRUE(r.ulaz) << (r.greske.empty() ? "" : r.greske.front());
        const ped::Stavka s = stavka_iz_reda(r);
        const ped::ProvjerenaStavka p = ped::provjeri_stavku(s);
        ASSERT_TRUE(p.ulaz) << (p.greske.empty() ? "" : p.greske.front());
        // a is the record read back from the item, b the one read from the row. The numbers below
        // may differ by half a unit of the fourth decimal, the most that rounding to four decimals
        // can add; the term with 1e-12 leaves room for the error of floating point itself.
        const ped::UlazniPodaci &a = *p.ulaz, &b = *r.ulaz;
        EXPECT_EQ(a.vrsta_opreme, b.vrsta_opreme);
        EXPECT_EQ(a.faza_fluida, b.faza_fluida);
        EXPECT_EQ(a.grupa_fluida, b.grupa_fluida);
        EXPECT_EQ(a.osnov_pribora, b.osnov_pribora);
        EXPECT_EQ(a.sig_pribor_kat_opreme, b.sig_pribor_kat_opreme);
        // Converted values are kept to the decimals a field takes.
        for (auto [x, y] : {std::pair{a.ps, b.ps},
                            {a.v, b.v},
                            {a.dn, b.dn},
                            {a.ts.value_or(-1e9), b.ts.value_or(-1e9)}})
            EXPECT_NEAR(x, y, 0.5e-4 + 1e-12 * std::abs(y));
        EXPECT_EQ(a.ts.has_value(), b.ts.has_value());
        // Compared as arrays so that a failure shows the four flags together. A flag that was
        // dropped when the row was read must not come back through the item.
        EXPECT_EQ((std::array{a.nestabilni_gas, a.prenosni_aparat, a.ekspres_lonac, a.topla_voda}),
                  (std::array{b.nestabilni_gas, b.prenosni_aparat, b.ekspres_lonac, b.topla_voda}));
        EXPECT_EQ(a.naziv_opreme, b.naziv_opreme);
        EXPECT_EQ(a.oznaka_projekta, b.oznaka_projekta);
        // The rounding may change the last decimals but not the result: the item and the row it
        // came from must fall into the same category.
        EXPECT_EQ(ped::klasifikuj(*p.ulaz).kategorija, razvrstaj(r).kategorija);
        // An item has no unit column: what it holds is in bar and °C.
        const ped::Stavka iz_bara =
            stavka_iz_reda(red(uz(uz(polja, "ps", s.ps), "ps_jedinica", "bar")));
        // The pressure text of the item is put back into the row as bar, and the item made from
        // that must hold the very same text. For 1.6 MPa this means that 16 stays 16 and is not
        // converted a second time, and that a rounded value is not rounded further.
        EXPECT_EQ(iz_bara.ps, s.ps);
    }
}

}  // namespace
