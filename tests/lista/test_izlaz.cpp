// The two output formats: JSON Lines (strings, numbers, nulls) and the
// spreadsheet table (quoting, formula guard, category and number texts).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "lista/csv_citac.hpp"
#include "lista/izlaz.hpp"
#include "lista/json_citac.hpp"
#include "lista/uporedi_rezultat.hpp"
#include "ulazi.hpp"

namespace {

using namespace ovranik::cli;
using json_test::Vrijednost;
using Celije = std::vector<std::string>;

// Starts from an empty string, since dodaj_json_tekst appends; the result is one JSON literal and
// nothing else, which EveryTextReadsBackUnchanged can parse by itself.
std::string json_tekst(std::string_view s) {
    std::string o;
    dodaj_json_tekst(o, s);
    return o;
}

// The one JSON object of a line written by dodaj_json_red.
Vrijednost json_red(const RedUnosa& red, const ped::Rezultat* r) {
    std::string o;
    dodaj_json_red(o, red, r);
    EXPECT_FALSE(o.empty());
    EXPECT_EQ(o.back(), '\n');
    // Line breaks inside names or messages must come out escaped. A raw one would split the row in
    // two for a reader of JSON Lines, so the only newline allowed is the one that ends the row.
    EXPECT_EQ(std::count(o.begin(), o.end(), '\n'), 1) << o;
    auto v = json_test::procitaj(std::string_view(o).substr(0, o.size() - 1));
    EXPECT_TRUE(v) << "not JSON: " << o;
    // A line that does not parse has already failed the expectation above; the default value lets
    // the caller go on without dereferencing an empty optional.
    return v.value_or(Vrijednost{});
}

// Builds the input from the kind, state, group, PS, V and DN, with std::nullopt passed for TS.
// Fields beyond these, such as nestabilni_gas or sig_pribor_kat_opreme, are set by the test
// afterwards.
ped::UlazniPodaci ulaz(std::string_view vrsta, std::string_view faza, int grupa, double ps,
                       double v, double dn = 0.0) {
    return ped::test::sa_ts(ped::test::oprema(vrsta, faza, grupa, ps, v, dn), std::nullopt);
}

// Fills in just what identifies a row. The result is not part of it: the writers take it as a
// separate pointer, null for a failed row, and a test of a failed row sets greske itself.
RedUnosa red_br(std::size_t broj, std::string naziv = {}, std::string oznaka = {}) {
    RedUnosa r;
    r.red = broj;
    r.naziv_opreme = std::move(naziv);
    r.oznaka_projekta = std::move(oznaka);
    return r;
}

// ---------------------------------------------------------------------------
// JSON strings
// ---------------------------------------------------------------------------

TEST(JsonTekst, EveryTextReadsBackUnchanged) {
    // The last text is built with an explicit length of 8, because a constructor from a plain
    // literal would stop at the NUL and test only "nul".
    std::vector<std::string> tekstovi{"",
                                      "posuda",
                                      "\"",
                                      "\\",
                                      "/",
                                      "\"\\\"",
                                      "a\nb\r\tc",
                                      "\b\f",
                                      "\x7f",
                                      "čćžšđ — €, 𝄞",
                                      "Član 4(1)(d): \"IV\"\\",
                                      std::string("nul\0bajt", 8)};
    // Each ASCII byte as a text of its own, NUL included. The loop stops before 0x80 because a
    // lone byte from there on is not valid UTF-8.
    for (int b = 0; b < 0x80; ++b) tekstovi.emplace_back(1, static_cast<char>(b));
    for (const auto& t : tekstovi) {
        const std::string j = json_tekst(t);
        // The byte must be unsigned: where char is signed, the bytes of "č" would be negative and
        // fail the comparison. 0x7F passes, since JSON requires escapes only below 0x20.
        for (unsigned char c : j) EXPECT_GE(c, 0x20) << "raw control byte in " << j;
        const auto v = json_test::procitaj(j);
        ASSERT_TRUE(v) << "not a JSON string: " << j;
        ASSERT_EQ(v->vrsta, Vrijednost::TEKST) << j;
        EXPECT_EQ(v->tekst, t) << j;
    }
}

// ---------------------------------------------------------------------------
// JSON rows
// ---------------------------------------------------------------------------

TEST(JsonRed, FailedRowHoldsItsNumberAndMessagesInOrder) {
    RedUnosa r = red_br(3, "Pumpa", "P-1");
    // The messages carry quotes, a newline, a tab and the byte 0x01, so the one-line check in
    // json_red also covers escaping within the list.
    r.greske = {"TS — unesena vrijednost nije broj.", "vrsta_opreme — \"x\ny\"", "treća\t\x01"};
    const Vrijednost j = json_red(r, nullptr);
    // A copy, so that adding "greske" leaves the shared key list as it was. The comparison below
    // is of whole sequences, so the order of the keys counts and a result field in a failed row
    // would fail it.
    auto kljucevi = json_test::POLJA_REDA;
    kljucevi.push_back("greske");
    EXPECT_EQ(j.kljucevi(), kljucevi);
    // Stops the test if the key is absent, before the next line follows the pointer.
    ASSERT_TRUE(j.clan("red"));
    EXPECT_EQ(j.clan("red")->broj_tekst, "3");
    ASSERT_TRUE(j.clan("greske"));
    EXPECT_EQ(j.clan("greske")->tekstovi(), r.greske);
}

TEST(JsonRed, ClassifiedRowHoldsEveryResultField) {
    ped::UlazniPodaci nestabilni = ulaz("posuda", "gas", 1, 10, 3);
    nestabilni.nestabilni_gas = true;
    ped::UlazniPodaci stiti = ulaz("sigurnosni_pribor", "gas", 2, 10, 3);
    stiti.sig_pribor_kat_opreme = ped::KAT_II;
    ped::UlazniPodaci lonac = ulaz("parni_kotao", "gas", 2, 2, 20);
    lonac.ekspres_lonac = true;
    // The elements are copies, so the fields of nestabilni, stiti and lonac have to be set before
    // this point.
    const ped::UlazniPodaci slucajevi[] = {
        ulaz("posuda", "gas", 1, 10, 3),                    // table 1, I
        nestabilni,                                         // raised to III
        ulaz("pribor_pod_pritiskom", "gas", 1, 10, 2, 50),  // both bases: psv and psdn
        stiti,                                              // no table, before IV
        ulaz("posuda", "gas", 2, 0.5, 100),                 // outside the directive
        ulaz("cjevovod", "tecnost", 2, 0.1 * 3 + 1, 150),   // psdn with many digits
        lonac,                                              // modules overridden
        ulaz("kompresor", "gas", 2, 10, 100),               // unknown kind: no table
    };
    std::size_t broj = 0;
    for (const auto& u : slucajevi) {
        // Names the kind of equipment in failures reported from inside json_red and uporedi, which
        // do not know which case they are serving.
        SCOPED_TRACE(u.vrsta_opreme);
        const ped::Rezultat rez = ped::klasifikuj(u);
        const Vrijednost j = json_red(red_br(++broj), &rez);
        ASSERT_TRUE(j.clan("red"));
        EXPECT_EQ(j.clan("red")->broj_tekst, std::to_string(broj));
        json_test::uporedi(j, rez);
    }
}

TEST(JsonRed, AbsentFieldsAreNullNotZero) {
    const ped::Rezultat prazan;  // every optional field absent, sequences empty
    const Vrijednost j = json_red(red_br(1), &prazan);
    // Null keeps "not computed" apart from a computed 0; a reader summing or filtering on psv
    // could not otherwise tell them apart.
    for (const char* k : {"kategorija_prije_izuzetka", "broj_tabele", "kategorija_v",
                          "kategorija_dn", "psv", "psdn"}) {
        ASSERT_TRUE(j.clan(k)) << k;
        EXPECT_EQ(j.clan(k)->vrsta, Vrijednost::NUL) << k;
    }
    // Sequences differ from single values here: with nothing in them they are still written as
    // empty arrays, so a reader can iterate without testing for null.
    for (const char* k : {"moduli", "obrazlozenje", "primijenjeni_izuzeci"}) {
        ASSERT_TRUE(j.clan(k)) << k;
        EXPECT_EQ(j.clan(k)->vrsta, Vrijednost::NIZ) << k;
        EXPECT_TRUE(j.clan(k)->niz.empty()) << k;
    }
    json_test::uporedi(j, prazan);
}

TEST(JsonRed, NumbersReadBackAsTheSameDouble) {
    // Values that a writer with too few digits would change. The neighbour of 1.0 is
    // 1.0000000000000002, which needs 17 significant digits; with 16 it would read back as 1. The
    // smallest and largest doubles test the ends of the exponent range.
    const double brojevi[] = {
        0.1 * 3,
        1.0 / 3,
        30.0,
        85602.5,
        1e12,
        123456789.1234 * 9999.9999,
        2.5e-7,
        std::nextafter(1.0, 2.0),
        std::nextafter(1000.0, 0.0),
        1e-300,
        std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::max(),
        0.0,
    };
    for (double x : brojevi) {
        ped::Rezultat r;
        r.psv = x;
        // Gives a second value per case, usually one with a long fraction. For denorm_min the
        // quotient rounds to 0, which must still be written as a number and not as null.
        r.psdn = x / 3;
        const Vrijednost j = json_red(red_br(1), &r);
        json_test::uporedi(j, r);
    }
}

// ---------------------------------------------------------------------------
// Spreadsheet table
// ---------------------------------------------------------------------------

constexpr std::size_t KOLONA_TABELE = 17;

// The table (header and rows) read back as a spreadsheet would.
std::vector<Celije> procitaj_tabelu(const std::string& tabela) {
    CsvCitac citac(tabela);
    EXPECT_EQ(citac.separator(), ';');
    std::vector<Celije> r;
    CsvZapis z;
    while (citac.sljedeci(z)) {
        // The message is evaluated only when the expectation fails, that is when greska holds a
        // value, so the dereference is valid.
        EXPECT_FALSE(z.greska) << *z.greska;
        // A separator or quote left unprotected in a text would shift the cells, and shows up here
        // as a wrong count.
        EXPECT_EQ(z.celije.size(), KOLONA_TABELE) << tabela;
        // Copies the cells, because z is filled again by the next call of sljedeci.
        r.push_back(z.celije);
    }
    return r;
}

std::vector<Celije> tabela_od(const RedUnosa& red, const ped::Rezultat* r) {
    std::string o;
    // The header goes first because it brings the byte order mark, which has to be at the very
    // start of the output.
    dodaj_csv_zaglavlje(o);
    dodaj_csv_red(o, red, r);
    EXPECT_EQ(o.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(o.substr(o.size() - 2), "\r\n");
    auto t = procitaj_tabelu(o);
    // This does not stop the test, as a fatal assertion cannot be used in a function that returns
    // a value. Callers therefore assert the size again before they touch t[1], the data row; t[0]
    // is the header.
    EXPECT_EQ(t.size(), 2u);
    return t;
}

// Whether the parts appear in the text in this order.
bool redom(const std::string& tekst, const std::vector<std::string>& dijelovi) {
    std::size_t poz = 0;
    for (const auto& d : dijelovi) {
        const auto p = tekst.find(d, poz);
        if (p == std::string::npos) return false;
        // The search goes on after the part just found, so one stretch of text cannot serve two
        // parts. With no parts at all the function returns true.
        poz = p + d.size();
    }
    return true;
}

TEST(CsvTabela, HeaderStartsWithAByteOrderMarkAndHasSeventeenColumns) {
    std::string o;
    dodaj_csv_zaglavlje(o);
    EXPECT_EQ(o.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_TRUE(ispravan_utf8(o));
    const auto t = procitaj_tabelu(o);
    ASSERT_EQ(t.size(), 1u);
    // The cell equals "Red" exactly, so the reader has dropped the byte order mark and it does not
    // stick to the first column's name.
    EXPECT_EQ(t[0].front(), "Red");
    EXPECT_EQ(t[0][13], "Napomene");
    EXPECT_EQ(t[0].back(), "Odlučujuća komora");
    EXPECT_EQ(t[0].size(), 17u);
}

TEST(CsvTabela, ClassifiedRow) {
    const ped::Rezultat r = ped::klasifikuj(ulaz("posuda", "gas", 2, 10, 100));  // table 2, II
    const auto t = tabela_od(red_br(7, "Posuda R-1", "Projekat 12"), &r);
    ASSERT_EQ(t.size(), 2u);
    const Celije& c = t[1];
    EXPECT_EQ(c[0], "7");
    EXPECT_EQ(c[1], "Posuda R-1");
    EXPECT_EQ(c[2], "Projekat 12");
    EXPECT_EQ(c[3], "Kategorija II");
    EXPECT_EQ(c[4], "Tabela 2");
    // PS·V = 10 · 100 = 1000. PS·DN plays no part for this vessel, and the next cell shows "-" for
    // it.
    EXPECT_EQ(c[5], "1000");
    EXPECT_EQ(c[6], "-");
    EXPECT_TRUE(redom(c[7], {"A2", "D1", "E1"})) << c[7];
    EXPECT_EQ(c[8], "");
    EXPECT_EQ(c[9], "");
}

TEST(CsvTabela, NumbersCategoriesModulesAndExceptionsAsUsersReadThem) {
    ped::UlazniPodaci nestabilni = ulaz("cjevovod", "gas", 1, 10, 0, 100);  // table 6, II
    nestabilni.nestabilni_gas = true;
    ped::UlazniPodaci stiti = ulaz("sigurnosni_pribor", "gas", 2, 1, 1);
    stiti.sig_pribor_kat_opreme = ped::KAT_SEP;
    struct Slucaj {
        ped::UlazniPodaci u;
        // Cells 3 to 6 of the row, counted from zero.
        Celije od_treceg;  // category, table, PS·V, PS·DN
        std::vector<std::string> moduli;
        std::string izuzeci;
    };
    // The products are written with a decimal comma: 2.5 · 34241 gives "85602,5" and 1.25 ·
    // 33.3332 gives "41,6665". The pressure accessory shows both, 10 · 2 = 20 and 10 · 50 = 500.
    // Whole numbers get no decimals.
    const Slucaj slucajevi[] = {
        {ulaz("posuda", "gas", 2, 2.5, 34241),
         {"Kategorija III", "Tabela 2", "85602,5", "-"},
         {"B(proj)+D", "B(proj)+F", "B(proiz)+E", "B(proiz)+C2", "H"},
         ""},
        {ulaz("posuda", "tecnost", 2, 1, 1), {"DIP / SEP", "Tabela 4", "1", "-"}, {}, ""},
        // Out of scope (Article 1(1)) is no category, never "DIP / SEP".
        {ulaz("posuda", "gas", 2, 0.3, 100),
         {"Izvan područja primjene PED-a", "Tabela 2", "-", "-"},
         {},
         ""},
        {ulaz("cjevovod", "gas", 2, 1.25, 0, 33.3332),
         {"DIP / SEP", "Tabela 7", "-", "41,6665"},
         {},
         ""},
        {nestabilni,
         {"Kategorija III", "Tabela 6", "-", "1000"},
         {"B(proj)+D", "B(proj)+F", "B(proiz)+E", "B(proiz)+C2", "H"},
         "Nestabilni gasovi - kategorija podignuta na III"},
        {ulaz("pribor_pod_pritiskom", "gas", 1, 10, 2, 50),
         {"Kategorija I", "Tabela 6", "20", "500"},
         {"A"},
         ""},
        {stiti, {"DIP / SEP", "-", "-", "-"}, {}, "Kategorija štićene opreme (član 4(1)(d))"},
        {ulaz("sigurnosni_pribor", "gas", 2, 1, 1),
         {"Kategorija IV", "-", "-", "-"},
         {"B(proiz)+D", "B(proiz)+F", "G", "H1"},
         ""},
    };
    for (const auto& s : slucajevi) {
        auto u = s.u;
        // ulaz() has no parameter for this field, so the accessory gets it here, on the copy; its
        // expected row has both PS·V and PS·DN.
        if (u.vrsta_opreme == "pribor_pod_pritiskom") u.osnov_pribora = "OBA";
        const ped::Rezultat r = ped::klasifikuj(u);
        const auto t = tabela_od(red_br(1), &r);
        ASSERT_EQ(t.size(), 2u);
        const Celije& c = t[1];
        EXPECT_EQ(Celije(c.begin() + 3, c.begin() + 7), s.od_treceg)
            << u.vrsta_opreme << ' ' << u.ps;
        EXPECT_TRUE(redom(c[7], s.moduli)) << c[7];
        // redom accepts any text when the list of parts is empty, so a case without modules needs
        // its own check that the cell is empty.
        if (s.moduli.empty()) {
            EXPECT_EQ(c[7], "");
        }
        EXPECT_EQ(c[8], s.izuzeci);
        EXPECT_EQ(c[9], "");
    }
}

TEST(CsvTabela, FailedRowHasEmptyResultCellsAndItsMessages) {
    // The name holds the separator and quotes together, so it survives only if the cell is quoted
    // and its inner quotes are escaped.
    RedUnosa red = red_br(4, "Ventil; \"DN 50\"", "P-2");
    red.greske = {"PS — najveći dozvoljeni pritisak — vrijednost nije unesena.",
                  "V — zapremina — unesena vrijednost nije broj."};
    const auto t = tabela_od(red, nullptr);
    ASSERT_EQ(t.size(), 2u);
    const Celije& c = t[1];
    EXPECT_EQ(c[0], "4");
    EXPECT_EQ(c[1], "Ventil; \"DN 50\"");
    EXPECT_EQ(c[2], "P-2");
    // The result cells are empty here and not "-", which in a classified row marks a value that
    // does not apply.
    for (std::size_t i = 3; i < 9; ++i) EXPECT_EQ(c[i], "") << i;
    // All messages share one cell, in the order in which they were added.
    EXPECT_TRUE(redom(c[9], red.greske)) << c[9];
}

TEST(CsvTabela, UserTextIsQuotedAndGuardedAgainstFormulas) {
    struct Slucaj {
        std::string tekst, celija;
    };
    // A leading =, +, - or @ gets an apostrophe in front, even in harmless text such as "-5 bar".
    // The same signs further in are left alone, as in "5-3", and so is the "+" that opens the
    // second line of "=1\n+2". Line breaks come back exactly as given.
    const Slucaj slucajevi[] = {
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"+381 11 123", "'+381 11 123"},
        {"-5 bar", "'-5 bar"},
        {"@cmd", "'@cmd"},
        {"=HYPERLINK(\"http://x\";\"y\")", "'=HYPERLINK(\"http://x\";\"y\")"},
        {"=1\n+2", "'=1\n+2"},
        {"Pumpa =1", "Pumpa =1"},
        {"5-3", "5-3"},
        {"", ""},
        {"a;b", "a;b"},
        {"\"navodnici\"", "\"navodnici\""},
        {"dva\nreda", "dva\nreda"},
        {"CR\rLF\r\n", "CR\rLF\r\n"},
        {"čćžšđ €", "čćžšđ €"},
    };
    for (const auto& s : slucajevi) {
        // Name and project are written for classified and failed rows alike, so both kinds are
        // checked with the same text in both cells.
        for (bool uspjesan : {true, false}) {
            RedUnosa red = red_br(1, s.tekst, s.tekst);
            const ped::Rezultat r = ped::klasifikuj(ulaz("posuda", "gas", 2, 10, 100));
            if (!uspjesan) red.greske = {"poruka"};
            const auto t = tabela_od(red, uspjesan ? &r : nullptr);
            ASSERT_EQ(t.size(), 2u) << s.tekst;
            EXPECT_EQ(t[1][1], s.celija) << s.tekst;
            EXPECT_EQ(t[1][2], s.celija) << s.tekst;
        }
    }
}

// Covers the category values alone. The wording for equipment outside the directive is checked on
// whole rows in the table test above.
TEST(TekstKategorije, AsUsersSeeIt) {
    EXPECT_EQ(tekst_kategorije(ped::KAT_SEP), "DIP / SEP");
    EXPECT_EQ(tekst_kategorije(ped::KAT_I), "Kategorija I");
    EXPECT_EQ(tekst_kategorije(ped::KAT_II), "Kategorija II");
    EXPECT_EQ(tekst_kategorije(ped::KAT_III), "Kategorija III");
    EXPECT_EQ(tekst_kategorije(ped::KAT_IV), "Kategorija IV");
}

}  // namespace
