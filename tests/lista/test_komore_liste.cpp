// A list's chambers (Article 13(2)): rows with one project label and a
// chamber are one vessel, wherever they stand; every row keeps its line.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/komanda_klasifikuj.hpp"
#include "lista/izlaz.hpp"
#include "lista/red_unosa.hpp"
#include "provjere.hpp"

namespace {

using namespace ovranik::cli;
using provjere::sadrzi;

// Gathers the rows in the order the reader hands them over, so the tests index them from 0 while a
// row's own red counts from 1. What the reader returns, a problem with the list as a whole,
// reaches the caller only through a non-null problem; without it a test sees just the rows.
std::vector<RedUnosa> redovi(std::string_view podaci,
                             std::optional<std::string>* problem = nullptr) {
    std::vector<RedUnosa> r;
    auto p = citaj_redove(podaci, [&](RedUnosa&& red) { r.push_back(std::move(red)); });
    if (problem) *problem = p;
    return r;
}

// Ends each text with a newline, so a searched part without one cannot match across two messages.
// No texts give an empty string.
std::string spojeno(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& t : v) s += t + "\n";
    return s;
}

// The heat exchanger: steam in the shell (III), propane in the tubes (IV),
// an unrelated vessel between them.
constexpr std::string_view IZMJENJIVAC =
    "oznaka_projekta;naziv_opreme;vrsta_opreme;Komora;faza_fluida;grupa_fluida;ps;v;ts\n"
    "E-101;Izmjenjivač;posuda;Plašt;gas;2;10;150;180\n"
    "V-1;Posuda;posuda;;gas;2;10;100;\n"
    "E-101;;;Cijevi;gas;1;25;60;60\n";

TEST(KomoreListe, RedoviIsteOznakeSuKomoreJednePosude) {
    const auto r = redovi(IZMJENJIVAC);
    // Stops the test here on a wrong count, because the lines below index up to r[2].
    ASSERT_EQ(r.size(), 3u);
    // The header line is not counted: the first data row is 1.
    EXPECT_EQ(r[0].red, 1u);
    EXPECT_EQ(r[2].red, 3u);
    // V-1 has an empty chamber cell, so it belongs to no vessel, and standing between the two
    // E-101 rows it does not part them.
    EXPECT_FALSE(r[1].posuda);
    ASSERT_TRUE(r[0].posuda && r[2].posuda);
    EXPECT_EQ(r[0].posuda, r[2].posuda);
    EXPECT_TRUE(r[0].prvi_red_posude);
    EXPECT_FALSE(r[2].prvi_red_posude);
    ASSERT_TRUE(r[0].posuda->rezultat);
    // Both chambers have PS·V = 1500 (10·150 and 25·60), but the shell holds a group 2 gas and the
    // tubes a group 1 gas. The vessel takes the higher of III and IV, and the chamber that gave it
    // is named as deciding.
    EXPECT_EQ(r[0].posuda->rezultat->kategorija, ped::KAT_IV);
    EXPECT_EQ(r[0].posuda->naziv_odlucujuce(), "Cijevi");
    EXPECT_EQ(r[2].naziv_opreme, "Izmjenjivač");  // the vessel's, from its first row
    // Each row keeps its own chamber's result, with the Article 13(2) line.
    const ped::Rezultat plast = razvrstaj(r[0]);
    EXPECT_EQ(plast.kategorija, ped::KAT_III);
    EXPECT_TRUE(sadrzi(plast.obrazlozenje.back(), "odlučuje Komora „Cijevi” (Kategorija IV)"));
}

TEST(KomoreListe, NaslovKoloneKomore) {
    for (const char* naslov : {"komora", "Chamber", "Strana", "STRANA (plašt/cijevi)", "Side"}) {
        SCOPED_TRACE(naslov);
        // The two rows share the label E-1 and name chambers A and B, so a vessel with a result
        // shows that the heading under test was taken as the chamber column, whatever its letter
        // case or bracketed addition.
        const auto r =
            redovi(std::string("oznaka_projekta;") + naslov + ";ps;v\nE-1;A;10;100\nE-1;B;5;100\n");
        ASSERT_EQ(r.size(), 2u);
        EXPECT_TRUE(r[0].posuda && r[0].posuda->rezultat) << spojeno(r[0].greske);
    }
    std::optional<std::string> problem;
    // Komora and Strana are two headings of one column, so together they repeat it. The message
    // uses the name "komora" for both, and the problem concerns the whole list, not a row.
    redovi("oznaka_projekta;Komora;Strana;ps;v\nE-1;A;A;10;100\n", &problem);
    ASSERT_TRUE(problem);
    EXPECT_TRUE(sadrzi(*problem, "\"komora\" se ponavlja"));
}

// A conflict inside a vessel fails all its rows, while a row that merely lacks its label or its
// chamber fails alone. The expected indexes count from 0 and the messages from 1, so index 2 goes
// with "red 3".
TEST(KomoreListe, SukobiIGreskeObarajuSveRedovePosude) {
    const struct {
        const char* opis;
        std::string lista;
        std::vector<std::size_t> neispravni;  // rows (from 0) that fail
        std::string poruka;                   // part of a failing row's message
    } slucajevi[] = {
        {"drugi naziv opreme",
         "oznaka_projekta;naziv_opreme;komora;ps;v\nE-1;Izmjenjivač;A;10;100\nE-1;Kotao;B;5;100\n",
         {0, 1},
         "naziv opreme \"Kotao\" (red 2) razlikuje se od \"Izmjenjivač\" (red 1)."},
        {"druga vrsta opreme",
         "oznaka_projekta;vrsta_opreme;komora;ps;v;dn\nE-1;posuda;A;10;100;\nE-1;cjevovod;B;5;;"
         "50\n",
         {0, 1},
         "vrsta opreme \"cjevovod\" (red 2) razlikuje se od \"posuda\" (red 1)."},
        {"cjevovod nema komora",
         "oznaka_projekta;vrsta_opreme;komora;ps;dn\nC-1;cjevovod;A;10;100\nC-1;;B;5;50\n",
         {0, 1},
         "posuda \"C-1\" se ne razvrstava (član 13(2)): vrsta_opreme — komore (član 13(2)) ima "
         "samo posuda pod pritiskom"},
        {"neispravna komora obara i ispravnu",
         "oznaka_projekta;komora;ps;v\nE-1;A;10;100\nV-2;;1;1\nE-1;B;abc;100\n",
         {0, 2},
         "posuda \"E-1\" se ne razvrstava (član 13(2)): Komora „B” (red 3) nije ispravna."},
        {"komora bez oznake",
         "oznaka_projekta;komora;ps;v\n;A;10;100\nE-1;B;5;100\n",
         {0},
         "komora — \"A\" je komora posude, a red nema oznaku projekta"},
        {"red bez komore pod oznakom posude",
         "oznaka_projekta;komora;ps;v\nE-1;;10;100\nE-1;A;10;100\nE-1;B;5;100\n",
         {0},
         "komora — red ima oznaku projekta \"E-1\" posude sa komorama, a ne navodi komoru."},
        {"dvije komore istog naziva",
         "oznaka_projekta;komora;ps;v\nE-1;A;10;100\nE-1;A;5;100\n",
         {0, 1},
         "Komora „A” — navedena je više puta."},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        const auto r = redovi(s.lista);
        // A row without ulaz has failed. Comparing the full list of indexes also shows that the
        // other rows stay valid, such as V-2 between the two rows of E-1.
        std::vector<std::size_t> neispravni;
        for (std::size_t i = 0; i < r.size(); ++i)
            if (!r[i].ulaz) neispravni.push_back(i);
        EXPECT_EQ(neispravni, s.neispravni);
        // The comparison above lets the test go on after a mismatch, and front() on an empty
        // vector is undefined.
        ASSERT_FALSE(neispravni.empty());
        EXPECT_TRUE(sadrzi(spojeno(r[neispravni.front()].greske), s.poruka))
            << spojeno(r[neispravni.front()].greske);
    }
}

TEST(KomoreListe, IzlazNosiKomoruKategorijuPosudeIOdlucujucu) {
    std::string json, csv, greska;
    std::vector<std::string> napomene;
    // Makes a sink that appends each piece of output to cilj. It holds a reference, so the string
    // must outlive the sink.
    const auto pisi_u = [](std::string& cilj) {
        return [&cilj](std::string_view s) { cilj += s; };
    };
    EXPECT_EQ(klasifikuj_redove([](const auto& obradi,
                                   const Napomena&) { return citaj_redove(IZMJENJIVAC, obradi); },
                                FormatIzlaza::json, pisi_u(json), greska,
                                [&](const std::string& n) { napomene.push_back(n); }),
              SVI_RAZVRSTANI);
    // Searched as one string, so the order of the keys is checked too: the vessel's category IV
    // and deciding chamber come before the chamber's own category III.
    EXPECT_TRUE(sadrzi(json,
                       "\"komora\":\"Plašt\",\"kategorija_posude\":\"IV\","
                       "\"odlucujuca_komora\":\"Cijevi\",\"kategorija\":\"III\""));
    EXPECT_TRUE(sadrzi(json, "\"komora\":\"Cijevi\",\"kategorija_posude\":\"IV\""));
    // A one-space item has no chamber keys.
    EXPECT_TRUE(sadrzi(json, "\"oznaka_projekta\":\"V-1\",\"napomene\":[],\"kategorija\":\"II\""));
    // Three rows make two counted items: V-1 with PS·V = 10·100 = 1000 in category II, and E-101
    // in IV. The shell's own III is absent from the totals.
    const std::string n = spojeno(napomene);
    // The vessel counts once, in its own category.
    EXPECT_TRUE(sadrzi(n,
                       "redova 3, razvrstano 3, neispravno 0; Kategorija II: 1, Kategorija "
                       "IV: 1."));
    EXPECT_TRUE(sadrzi(n, "posuda sa komorama (član 13(2)): 1, komora: 2"));
    EXPECT_TRUE(sadrzi(n, "integracija: Kategorija IV"));
    EXPECT_TRUE(sadrzi(n, "kategorija IV (E-101 (red 1))."));

    // The same list again, this time without a receiver for the notes.
    EXPECT_EQ(klasifikuj_redove([](const auto& obradi,
                                   const Napomena&) { return citaj_redove(IZMJENJIVAC, obradi); },
                                FormatIzlaza::csv, pisi_u(csv), greska),
              SVI_RAZVRSTANI);
    EXPECT_TRUE(sadrzi(csv, ";Komora;Kategorija posude;Odlučujuća komora\r\n"));
    // The CSV writes the category in words where the JSON has only "IV".
    EXPECT_TRUE(sadrzi(csv, ";Plašt;Kategorija IV;Cijevi\r\n"));
    EXPECT_TRUE(sadrzi(csv, ";;;\r\n"));  // the one-space item
}

}  // namespace
