// Numbers of a list as spreadsheets export them: the convention a file shows,
// ambiguous cells, the named decimal sign, a workbook's numeric cells, and the
// places a workbook's messages name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lista/csv_citac.hpp"
#include "lista/red_unosa.hpp"
#include "lista/tabela_fajl.hpp"
#include "lista/ulaz_liste.hpp"
#include "ped_logic/brojevi_liste.hpp"
#include "provjere.hpp"

namespace {

using namespace ovranik::lista;
using ped::DecimalniZnak;
using provjere::sadrzi;

// A source that cannot go back, as a pipe.
class Tok : public IzvorTekst {
public:
    using IzvorTekst::IzvorTekst;
    // The bytes still come from IzvorTekst; only the refusal to go back differs, so one text can
    // be put through both ways of reading.
    bool premotaj() override { return false; }
};

// A group 1 gas vessel (table 1) per row, its cells "ps;v;ts".
std::vector<RedUnosa> procitaj(const std::vector<std::string>& redovi,
                               std::optional<DecimalniZnak> znak, bool tok) {
    // The separator is a semicolon, so decimal commas stay inside their cells. A row such as
    // "10;2.500;" ends with an empty ts.
    std::string csv = "vrsta_opreme;faza_fluida;grupa_fluida;ps;v;ts\n";
    for (const auto& r : redovi) csv += "posuda;gas;1;" + r + "\n";
    IzvorTekst tekst(csv);
    Tok cijev(csv);
    std::vector<RedUnosa> rez;
    // The returned problem concerns the list as a whole. A row that fails is still handed to the
    // callback with its messages, so tables with failing rows expect no problem here.
    const auto problem = citaj_redove(
        tok ? static_cast<Izvor&>(cijev) : static_cast<Izvor&>(tekst),
        [&](RedUnosa&& r) { rez.push_back(std::move(r)); }, {}, Kodiranje::automatsko, znak);
    EXPECT_FALSE(problem) << *problem;
    return rez;
}

// What a row gives: the PS, V and TS read, or a message; and a note.
struct Ocekivano {
    // With greska set, these stay empty and the row must fail. An empty ts in a row that passes
    // means that TS is not compared.
    std::optional<double> ps, v, ts;
    std::string greska = {};    // the row's one message (exact), when it fails
    std::string napomena = {};  // a note it carries (exact)
};
Ocekivano broj(double ps, double v, std::optional<double> ts = std::nullopt) { return {ps, v, ts}; }
// The three numbers stay empty, which is fine because the loops below test greska first and skip
// the row before they would dereference them.
Ocekivano greska(std::string g) { return {{}, {}, {}, std::move(g)}; }

// Holds for the cell "2,500" in column v at PS 10 when no convention is known: PS times V is then
// 25 or 25000, and the two readings end in different results. The quoted cell is part of the text,
// so another spelling needs its own message.
const std::string DVOSMISLEN_V =
    "V — zapremina — dvosmislen broj: kao 2,5 rezultat je DIP / SEP, a kao 2500 Kategorija IV; "
    "decimalni znak liste nije poznat (kolona v: \"2,500\").";

// One cell that can be read in only one way settles the ambiguous ones in the whole file, those
// above it too: 1.200,75 can only have a decimal comma, so the 2.500 in the row before it is 2500.
// When cells disagree, as 2,5 and 1.5 do, the file counts as having shown nothing.
TEST(BrojeviListe, ConventionOfTheWholeFile) {
    struct Slucaj {
        const char* opis;
        std::vector<std::string> redovi;
        std::optional<DecimalniZnak> znak;
        std::vector<Ocekivano> ocekivano;
    };
    // Without a known sign, an ambiguous number fails its row only if the two readings lead to
    // different results. TS 1,500 gives the same result as 1,5 and as 1500, and PS 150,000 is
    // possible only as 150, so both rows pass with a note. A sign named by the caller decides
    // alone: with a comma 2,500 is 2.5, while with a point 2,5 is refused, as its comma cannot
    // group thousands.
    const Slucaj slucajevi[] = {
        {"decimalni zarez pokazan u jednoj ćeliji",
         {"10;2.500;", "10;1.200,75;", "10;2,5;"},
         {},
         {broj(10, 2500), broj(10, 1200.75), broj(10, 2.5)}},
        {"decimalna tačka pokazana u jednoj ćeliji",
         {"10;2,500;", "10;1,200.75;", "10;2.5;"},
         {},
         {broj(10, 2500), broj(10, 1200.75), broj(10, 2.5)}},
        {"hiljade razmakom i tvrdim razmakom",
         {"10;1 200,5;", "10;1\u00A0200;", "10;2.500;"},
         {},
         {broj(10, 1200.5), broj(10, 1200), broj(10, 2500)}},
        {"bez dokaza, druga kategorija", {"10;2,500;"}, {}, {greska(DVOSMISLEN_V)}},
        {"bez dokaza, ista kategorija",
         {"10;2;1,500"},
         {},
         {{10.0,
           2.0,
           1.5,
           {},
           "TS — dvosmislen broj \"1,500\" pročitan je kao 1,5; kao 1500 "
           "rezultat bi bio isti."}}},
        {"bez dokaza, drugo čitanje izvan opsega",
         {"150,000;2;"},
         {},
         {{150.0,
           2.0,
           {},
           {},
           "PS — najveći dozvoljeni pritisak — dvosmislen broj \"150,000\" "
           "pročitan je kao 150; kao 150000 ne bi bio ispravan."}}},
        {"oprečni dokazi: dvosmislena ćelija kao bez dokaza",
         {"10;2,5;", "10;1.5;", "10;2,500;"},
         {},
         {broj(10, 2.5), broj(10, 1.5), greska(DVOSMISLEN_V)}},
        {"--decimalni-znak ,",
         {"10;2.500;", "10;2,5;", "10;2,500;"},
         DecimalniZnak::zarez,
         {broj(10, 2500), broj(10, 2.5), broj(10, 2.5)}},
        {"--decimalni-znak .",
         {"10;2,500;", "10;2.5;", "10;2,5;"},
         DecimalniZnak::tacka,
         {broj(10, 2500), broj(10, 2.5),
          greska("V — zapremina — broj ne odgovara navedenom decimalnom znaku „.” (kolona v: "
                 "\"2,5\").")}},
        {"više od četiri decimale",
         {"10;1.200,12345;"},
         {},
         {greska("V — zapremina — unesena vrijednost ima više od 4 decimale (kolona v: "
                 "\"1.200,12345\").")}},
    };
    for (const auto& s : slucajevi) {
        // A file is read twice; a pipe's rows wait from the first ambiguous
        // number on: both give the same rows, in order.
        for (const bool tok : {false, true}) {
            // All cases share the same assertion lines, so the trace is what tells which case and
            // which kind of source failed.
            SCOPED_TRACE(std::string(s.opis) + (tok ? " (tok)" : ""));
            const auto r = procitaj(s.redovi, s.znak, tok);
            // Stops the test on a wrong count, because the loop indexes ocekivano by the rows of
            // r.
            ASSERT_EQ(r.size(), s.ocekivano.size());
            for (std::size_t i = 0; i < r.size(); ++i) {
                const Ocekivano& o = s.ocekivano[i];
                // red counts the data rows from 1 and leaves out the header.
                EXPECT_EQ(r[i].red, i + 1);
                if (!o.greska.empty()) {
                    EXPECT_FALSE(r[i].ulaz) << i;
                    // Comparing the whole vector pins the count as well as the text: a second
                    // message would fail.
                    EXPECT_EQ(r[i].greske, std::vector<std::string>{o.greska}) << i;
                    continue;
                }
                // Has to stop the test, since the lines below dereference ulaz. The streamed
                // front() is evaluated only on failure, when a message is expected to be there.
                ASSERT_TRUE(r[i].ulaz) << i << ": " << r[i].greske.front();
                // The numbers of this table, such as 1200.75 and 2.5, are exact in binary, so
                // plain equality is enough.
                EXPECT_EQ(r[i].ulaz->ps, *o.ps) << i;
                EXPECT_EQ(r[i].ulaz->v, *o.v) << i;
                if (o.ts) {
                    EXPECT_EQ(r[i].ulaz->ts, *o.ts) << i;
                }
                // Notes are compared only where one is expected; a note on another row goes
                // unnoticed here.
                if (!o.napomena.empty()) {
                    EXPECT_EQ(r[i].napomene, std::vector<std::string>{o.napomena}) << i;
                }
            }
        }
    }
}

// A row that failed on an ambiguous number says so, for the summary's hint.
TEST(BrojeviListe, AmbiguousRowIsMarked) {
    // Neither row settles the sign. V 2,500 changes the result and fails its row, while TS 1,500
    // gives the same result both ways, so its row passes and must not be marked.
    const auto r = procitaj({"10;2,500;", "10;2;1,500"}, {}, false);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_TRUE(r[0].dvosmislen);
    EXPECT_FALSE(r[1].dvosmislen);
}

// A number the window's rule reads otherwise is a row's cell as read, so that
// its item reads back the same; one it reads alike stays as typed.
TEST(BrojeviListe, CellsKeepTheNumbersAsRead) {
    // 1,5 shows the decimal comma for the file, which makes 2.500 mean 2500 and 1.200,5 mean
    // 1200.5. Those two cells are rewritten without grouping and with a decimal point, while 1,5
    // stays as it is.
    const auto r = procitaj({"1,5;2.500;1.200,5"}, {}, false);
    ASSERT_EQ(r.size(), 1u);
    ASSERT_TRUE(r[0].ulaz);
    EXPECT_EQ(r[0].celije[ped::indeks(Kolona::ps)], "1,5");
    EXPECT_EQ(r[0].celije[ped::indeks(Kolona::v)], "2500");
    EXPECT_EQ(r[0].celije[ped::indeks(Kolona::ts)], "1200.5");
    const ped::Stavka s = stavka_iz_reda(r[0]);
    // provjeri_stavku gets the item alone, without the file that showed the comma, so 2500 comes
    // back only if the cell was rewritten.
    EXPECT_EQ(ped::provjeri_stavku(s).ulaz->v, 2500);
}

// ---------------------------------------------------------------------------
// Workbooks
// ---------------------------------------------------------------------------

// A sheet "Oprema": the header in row 1, then the rows given from row 10 on,
// with the cells marked numeric.
struct RedLista {
    std::vector<std::string> celije;
    // Goes with celije by index and may be shorter: cells past its end count as text, so the empty
    // default makes a row of typed cells.
    std::vector<bool> brojcane = {};
};
std::vector<RedUnosa> iz_lista(const std::vector<RedLista>& redovi,
                               std::optional<DecimalniZnak> znak = std::nullopt) {
    ped::lista::Tabela t;
    t.list = "Oprema";
    t.redovi.push_back({"vrsta_opreme", "faza_fluida", "grupa_fluida", "ps", "v", "naziv_opreme"});
    // redovi, brojcane and brojevi_redova go by the same index, so the header too needs its entry
    // in each of them.
    t.brojcane.emplace_back();
    t.brojevi_redova.push_back(1);
    for (std::size_t i = 0; i < redovi.size(); ++i) {
        t.redovi.push_back(redovi[i].celije);
        t.brojcane.push_back(redovi[i].brojcane);
        // The gap after the header is on purpose: a message built from the row's position would
        // name E2, one built from the sheet's own number names E10.
        t.brojevi_redova.push_back(10 + i);
    }
    std::vector<RedUnosa> rez;
    const auto problem = citaj_redove(
        t, [&](RedUnosa&& r) { rez.push_back(std::move(r)); }, {}, znak);
    EXPECT_FALSE(problem) << *problem;
    return rez;
}

// Marks the fifth column, v, which is column E in the messages.
const std::vector<bool> V_BROJ{false, false, false, false, true};

TEST(BrojeviListe, WorkbookNumericCellsAreTakenAtTheirValue) {
    struct Slucaj {
        const char* opis;
        std::vector<RedLista> redovi;
        std::vector<Ocekivano> ocekivano;
    };
    // A numeric cell has no convention to guess: 2.125 is taken as it stands, may have more than
    // four decimals, and its point is no evidence about the typed cells. So in the third case only
    // the typed 1,5 counts, and it turns 2.500 into 2500. The range still applies, and 10000000.5
    // fails against the limit of 10000000.
    const Slucaj slucajevi[] = {
        {"formula =1/3 i 100,00004",
         {{{"posuda", "gas", "1", "10", "0.333333333333333"}, V_BROJ},
          {{"posuda", "gas", "1", "10", "100.00004"}, V_BROJ}},
         {broj(10, 0.333333333333333), broj(10, 100.00004)}},
        {"brojčana 2.125 nije dvosmislena; tekst \"2.500\" jeste",
         {{{"posuda", "gas", "1", "10", "2.125"}, V_BROJ}, {{"posuda", "gas", "1", "10", "2.500"}}},
         {broj(10, 2.125),
          greska("V — zapremina — dvosmislen broj: kao 2,5 rezultat je DIP / SEP, a kao 2500 "
                 "Kategorija IV; decimalni znak liste nije poznat (list „Oprema”, ćelija E11: "
                 "\"2.500\").")}},
        {"tekst ćelija pokazuje zarez, brojčana ne broji kao dokaz",
         {{{"posuda", "gas", "1", "10", "1.5"}, V_BROJ}, {{"posuda", "gas", "1", "1,5", "2.500"}}},
         {broj(10, 1.5), broj(1.5, 2500)}},
        {"granica vrijedi i za vrijednost",
         {{{"posuda", "gas", "1", "10", "10000000.5"}, V_BROJ}},
         {greska("V — zapremina — vrijednost 10000000,5 je izvan realnog opsega (najviše "
                 "10000000 l) (list „Oprema”, ćelija E10: \"10000000.5\").")}},
        {"upisan tekst sa pet decimala",
         {{{"posuda", "gas", "1", "10", "0,12345"}}},
         {greska("V — zapremina — unesena vrijednost ima više od 4 decimale (list „Oprema”, "
                 "ćelija E10: \"0,12345\").")}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        const auto r = iz_lista(s.redovi);
        ASSERT_EQ(r.size(), s.ocekivano.size());
        for (std::size_t i = 0; i < r.size(); ++i) {
            const Ocekivano& o = s.ocekivano[i];
            if (!o.greska.empty()) {
                EXPECT_EQ(r[i].greske, std::vector<std::string>{o.greska}) << i;
                continue;
            }
            ASSERT_TRUE(r[i].ulaz) << i << ": " << r[i].greske.front();
            // The cell text and the literal carry the same digits, so even 0.333333333333333 can
            // be compared exactly.
            EXPECT_EQ(r[i].ulaz->ps, *o.ps) << i;
            EXPECT_EQ(r[i].ulaz->v, *o.v) << i;
        }
    }
}

// A workbook's messages name the sheet and the cell, never CSV.
// A workbook's value keeps being a value when its item is saved in a project
// and read back, there and through the project's rows; a text with five
// decimals stays a typed text the field refuses.
TEST(BrojeviListe, WorkbookValueReadsBackFromAProject) {
    const auto r = iz_lista({{{"posuda", "gas", "1", "10", "100.00004"}, V_BROJ}});
    ASSERT_EQ(r.size(), 1u);
    ASSERT_TRUE(r[0].ulaz) << r[0].greske.front();
    ped::projekat::Projekat p;
    p.stavke = {stavka_iz_reda(r[0])};
    // The second item starts as a copy and then becomes a typed text: its V is replaced and its
    // po_vrijednosti emptied, so that the two differ only in how V was given.
    p.stavke.push_back(p.stavke.front());
    p.stavke.back().v = "0,12345";
    p.stavke.back().po_vrijednosti = {};
    const std::string json = ped::projekat::u_json(p);
    // The difference is visible in the JSON itself: the value is a bare number with a point, the
    // typed text a quoted string with its comma.
    EXPECT_TRUE(sadrzi(json, "\"v\": 100.00004,")) << json;
    EXPECT_TRUE(sadrzi(json, "\"v\": \"0,12345\"")) << json;

    // The first round starts from the sheet's item. At its end that item is replaced by the one
    // built from the row read back, so the second round shows that the change of form has settled.
    for (int krug = 0; krug < 2; ++krug) {
        SCOPED_TRACE(krug);
        const auto u = ped::projekat::procitaj(json);
        ASSERT_TRUE(u.projekat) << u.poruke.front();
        EXPECT_EQ(u.projekat->stavke, p.stavke);
        std::vector<RedUnosa> redovi;
        citaj_stavke(u.projekat->stavke, [&](RedUnosa&& red) { redovi.push_back(std::move(red)); });
        ASSERT_EQ(redovi.size(), 2u);
        ASSERT_TRUE(redovi[0].ulaz) << redovi[0].greske.front();
        EXPECT_EQ(redovi[0].ulaz->v, 100.00004);
        // Rows made from items have no sheet or column to name, so the message ends without a
        // place in brackets.
        EXPECT_EQ(redovi[1].greske,
                  std::vector<std::string>{"V — zapremina — unesena vrijednost ima više od 4 "
                                           "decimale."});
        // Saved again from its rows, the project is the same.
        p.stavke.front() = stavka_iz_reda(redovi[0]);
        EXPECT_EQ(ped::projekat::u_json(p), json);
    }
}

// The rows stand in sheet rows 10, 11 and 12. The second one has two faults and must report both,
// PS before V, each with its own cell: D11 for the empty one and E11 for "abc".
TEST(BrojeviListe, WorkbookMessagesNameTheCell) {
    const auto r = iz_lista({{{"bojler", "gas", "1", "10", "100"}},
                             {{"posuda", "gas", "1", "", "abc", "P-1"}},
                             {{"posuda", "gas", "1", "10", "2,5"}}});
    ASSERT_EQ(r.size(), 3u);
    ASSERT_EQ(r[0].greske.size(), 1u);
    EXPECT_TRUE(sadrzi(r[0].greske[0],
                       "list „Oprema”, ćelija A10 — vrsta_opreme — nepoznata "
                       "vrijednost \"bojler\""));
    EXPECT_EQ(r[1].greske,
              (std::vector<std::string>{
                  "PS — najveći dozvoljeni pritisak — vrijednost nije unesena (list „Oprema”, "
                  "ćelija D11).",
                  "V — zapremina — unesena vrijednost nije broj (list „Oprema”, ćelija E11: "
                  "\"abc\")."}));
    // For a workbook, linija holds the sheet's row number, not the position in the table.
    EXPECT_EQ(r[1].linija, 11u);
    EXPECT_TRUE(r[2].ulaz);
    for (const auto& red : r)
        for (const auto& g : red.greske) EXPECT_EQ(g.find("CSV"), std::string::npos) << g;
}

}  // namespace
