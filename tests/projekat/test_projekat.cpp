// Project files: what is saved reads back unchanged, a newer format is
// refused, and malformed content gives messages, never a crash.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <random>
#include <string>

#include "projekat/projekat.hpp"
#include "zapis/zapis.hpp"

namespace {

using namespace ped;
using namespace ped::projekat;

// Items a to e each take a different path through the format, and the sixth is all defaults. The
// reader fills a missing field with its default, so the round trip cannot notice a dropped field
// that has its default in all items here. Give a new field some other value in at least one item.
Projekat primjer() {
    Projekat p{"Kotlovnica \"Sjever\"",
               "Toplane d.o.o.",
               "Đurđa Čolić",
               "B",
               "15.12.2026",
               "Amra Hadžić",
               "Mirza Begić",
               {}};
    Stavka a;
    a.ps = "10,5";
    a.v = "100";
    a.ts = "-20";
    // A newline, a tab and the control byte 0x01 may not stand raw in a JSON string, so this value
    // comes back whole only if the writer escapes them.
    a.naziv_opreme = "Posuda za zrak\nlinija 2\t\x01";
    a.oznaka_projekta = "V-101";
    Stavka b;
    b.vrsta_opreme = "sigurnosni_pribor";
    b.grupa_fluida = "1";
    // The one item with a category set. The others leave it unset, so both states go through the
    // file.
    b.sig_pribor_kat_opreme = KAT_III;
    b.oznaka_projekta = "PSV-1";
    Stavka c;
    c.vrsta_opreme = "pribor_pod_pritiskom";
    c.faza_fluida = "tecnost";
    c.osnov_pribora = "OBA";
    c.ps = "20";
    c.v = "600";
    c.dn = "300";
    c.nestabilni_gas = c.prenosni_aparat = c.ekspres_lonac = c.topla_voda = true;
    // The backslash must be escaped in JSON, and the leading equals sign must come back as plain
    // text.
    c.naziv_opreme = "= formula? \\ kosa crta";
    Stavka d;
    d.fluid = "Propan";
    d.h_oznake = "H220, H280";
    d.tacka_paljenja = "-104,5";
    // A workbook's value, more precise than the form's field takes.
    Stavka e;
    e.ps = "10";
    e.v = "100.00004";
    // Marks V as a value and not as typed text. No other item sets such a flag, so this one alone
    // shows that it survives saving.
    e.po_vrijednosti[indeks(Polje::V)] = true;
    p.stavke = {a, b, c, d, e, Stavka{}};
    return p;
}

// The filled project covers values that are set, the default one an empty list and empty texts.
TEST(Projekat, CuvanjeIUcitavanjeDajuIstiProjekat) {
    for (const Projekat& p : {primjer(), Projekat{}}) {
        const auto u = procitaj(u_json(p));
        // The assertion ends the test before the empty optional would be dereferenced below. The
        // message is guarded because front() on an empty vector is undefined.
        ASSERT_TRUE(u.projekat) << (u.poruke.empty() ? "" : u.poruke.front());
        EXPECT_TRUE(u.poruke.empty());
        EXPECT_EQ(*u.projekat, p);
    }
}

// The same round trip through a real file. Saving reports failure by throwing GreskaZapisa, while
// loading reports it in the result.
TEST(Projekat, FajlNaDiskuKrozSigurnogPisaca) {
    QTemporaryDir dir;
    const std::string putanja = dir.filePath("p.ovranik").toStdString();
    sacuvaj(putanja, primjer());
    const auto u = ucitaj(putanja);
    ASSERT_TRUE(u.projekat);
    EXPECT_EQ(*u.projekat, primjer());
    // A folder is no file to write over.
    EXPECT_THROW(sacuvaj(dir.path().toStdString(), primjer()), zapis::GreskaZapisa);
    // An absent file gives no project and exactly one message, which must name the file.
    const auto nema = ucitaj(dir.filePath("nema.ovranik").toStdString());
    EXPECT_FALSE(nema.projekat);
    ASSERT_EQ(nema.poruke.size(), 1u);
    EXPECT_NE(nema.poruke[0].find("nema.ovranik"), std::string::npos);
}

TEST(Projekat, NeispravanUtf8SeCuvaTakoDaSeMozeUcitati) {
    Projekat p;
    // 0xC4 opens a two-byte sequence but a space follows it, and 0xFF never occurs in UTF-8. Each
    // of the two becomes one U+FFFD, the bytes EF BF BD expected below.
    p.naziv = "ne\xC4 valja\xFF";
    p.stavke.push_back(Stavka{});
    // The first two bytes of a three-byte character, cut off by the end of the text. The item must
    // still be there after reading.
    p.stavke[0].naziv_opreme = "\xE2\x82";
    const auto u = procitaj(u_json(p));
    ASSERT_TRUE(u.projekat);
    EXPECT_EQ(u.projekat->naziv, "ne\xEF\xBF\xBD valja\xEF\xBF\xBD");
    EXPECT_EQ(u.projekat->stavke.size(), 1u);
}

// One row of the table below, filled by position, so the order of the fields matters.
struct Slucaj {
    const char* opis;
    std::string json;
    // False means the whole file is refused. True with messages means the project loads and the
    // unreadable values are reported.
    bool ucitan;
    std::size_t poruka;  // how many messages
    // Left empty, the text of the messages is not checked.
    std::string dio;     // part of the first message
    // Left out, it is an empty std::function, which tests as false and is skipped.
    std::function<void(const Projekat&)> provjera = {};
};

TEST(Projekat, VerzijaINeispravanSadrzaj) {
    // A project of version 1 with the given items.
    const auto S = [](std::string stavke) { return R"({"verzija":1,"stavke":[)" + stavke + "]}"; };
    // S wraps items in a version 1 project: S("{}") is {"verzija":1,"stavke":[{}]}. Rows that
    // begin with an empty item put the fault in the second one, so the message must say "stavka 2"
    // while the check looks at index 1.
    const std::vector<Slucaj> slucajevi{
        {"novija verzija", R"({"verzija":4,"stavke":[]})", false, 1,
         "novijom verzijom programa (verzija formata 4)"},
        {"nulta verzija", R"({"verzija":0})", false, 1, "neispravan broj verzije"},
        {"razlomljena verzija", R"({"verzija":1.5})", false, 1, "neispravan broj verzije"},
        {"verzija kao tekst", R"({"verzija":"1"})", false, 1, "neispravan broj verzije"},
        {"bez verzije", R"({"naziv":"x","stavke":[]})", false, 1, "nedostaje broj verzije"},
        {"prazan fajl", "", false, 1, "nije ispravan JSON"},
        {"odsječen fajl", R"({"verzija":1,"stavke":[{"ps":"1")", false, 1, "nije ispravan JSON"},
        {"niz umjesto objekta", "[1,2]", false, 1, "JSON nije objekat"},
        {"duboko ugniježđen", std::string(100000, '[') + std::string(100000, ']'), false, 1,
         "nije ispravan JSON"},
        {"samo verzija: sve podrazumijevano", R"({"verzija":1})", true, 0, "",
         [](const Projekat& p) { EXPECT_EQ(p, Projekat{}); }},
        {"stavka bez polja", S("{}"), true, 0, "",
         [](const Projekat& p) { EXPECT_EQ(p.stavke.at(0), Stavka{}); }},
        {"nepoznata polja se zanemaruju", R"({"verzija":1,"stavke":[{"novo":1}], "x": []})", true,
         0, ""},
        // A fault of the structure refuses the file: no item or value is dropped.
        {"stavke nisu niz", R"({"verzija":1,"stavke":{}})", false, 1,
         "projekat — \"stavke\": očekivan je niz"},
        {"stavke kao tekst", R"({"verzija":1,"stavke":"[]"})", false, 1,
         "očekivan je niz, a zapisano je tekst. Projekat nije učitan."},
        {"naziv nije tekst", R"({"verzija":1,"naziv":7,"stavke":[{}]})", false, 1,
         "projekat — \"naziv\": očekivano je tekst, a zapisano je broj"},
        {"stavka nije objekat", S(R"({"ps":"2"}, "x")"), false, 1,
         "stavka 2 — očekivan je objekat"},
        {"brojevi kao JSON brojevi", S(R"({"ps":100000,"v":0.30000000000000004,"ts":-5})"), true, 0,
         "",
         [](const Projekat& p) {
             // A large number must become plain digits, not 1e+05.
             EXPECT_EQ(p.stavke.at(0).ps, "100000");
             // The 17 digits of 0.30000000000000004 are shortened to 0.3 when a JSON number
             // becomes text.
             EXPECT_EQ(p.stavke.at(0).v, "0.3");
             EXPECT_EQ(p.stavke.at(0).ts, "-5");
             // A JSON number is a value, a text as typed.
             EXPECT_EQ(p.stavke.at(0).po_vrijednosti, (std::array{true, true, false, true}));
         }},
        {"broj kao tekst je upisan", S(R"({"ps":"100000","v":"0,30001"})"), true, 0, "",
         [](const Projekat& p) {
             // A text keeps its comma and all its digits, and sets none of the flags.
             EXPECT_EQ(p.stavke.at(0).v, "0,30001");
             EXPECT_EQ(p.stavke.at(0).po_vrijednosti, (std::array{false, false, false, false}));
         }},
        {"broj kao logička vrijednost", S(R"({"ps":true,"v":"5"})"), true, 1,
         "stavka 1 — \"ps\": očekivano je tekst ili broj, a zapisano je logička vrijednost",
         [](const Projekat& p) {
             // The unreadable value leaves its own field empty. The good value beside it in the
             // same item is still read.
             EXPECT_EQ(p.stavke.at(0).ps, "");
             EXPECT_EQ(p.stavke.at(0).v, "5");
         }},
        // Choices stay as written; the one reader checks them.
        {"grupa kao tekst", S(R"({"grupa_fluida":"Grupa 1"})"), true, 0, "",
         [](const Projekat& p) { EXPECT_EQ(p.stavke.at(0).grupa_fluida, "Grupa 1"); }},
        {"grupa kao broj", S(R"({"grupa_fluida":3})"), true, 0, "",
         [](const Projekat& p) { EXPECT_EQ(p.stavke.at(0).grupa_fluida, "3"); }},
        {"zastavica kao tekst", S(R"({},{"topla_voda":"da"})"), true, 0, "",
         [](const Projekat& p) { EXPECT_TRUE(p.stavke.at(1).topla_voda); }},
        {"zastavica koja to nije", S(R"({},{"topla_voda":"možda"})"), true, 1,
         "stavka 2 — \"topla_voda\": očekivano je true ili false, a zapisano je tekst \"možda\"",
         [](const Projekat& p) { EXPECT_FALSE(p.stavke.at(1).topla_voda); }},
        {"nepoznata štićena kategorija", S(R"({"sig_pribor_kat_opreme":"V"})"), true, 1,
         "očekivano je null ili SEP, I, II, III, IV",
         [](const Projekat& p) { EXPECT_FALSE(p.stavke.at(0).sig_pribor_kat_opreme); }},
        // Version 2 had no fluid's data: its items read without them.
        {"verzija 2 bez fluida", R"({"verzija":2,"stavke":[{"ps":"2","ps_jedinica":"MPa"}]})", true,
         0, "",
         [](const Projekat& p) {
             EXPECT_EQ(p.stavke.at(0).ps_jedinica, "MPa");
             EXPECT_EQ(p.stavke.at(0).fluid, "");
         }},
        {"podaci fluida",
         R"({"verzija":3,"stavke":[{"fluid":"voda","h_oznake":"H225",)"
         R"("tacka_paljenja":40}]})",
         true, 0, "",
         [](const Projekat& p) {
             EXPECT_EQ(p.stavke.at(0).fluid, "voda");
             EXPECT_EQ(p.stavke.at(0).h_oznake, "H225");
             EXPECT_EQ(p.stavke.at(0).tacka_paljenja, "40");
         }},
        {"više grešaka, sve navedene", S(R"({"ps":[],"v":{},"dn":false})"), true, 3,
         "\"ps\": očekivano je tekst ili broj, a zapisano je niz"},
    };
    for (const auto& s : slucajevi) {
        // Adds the row's description to each failure, since all rows share the same assertions.
        SCOPED_TRACE(s.opis);
        const auto u = procitaj(s.json);
        EXPECT_EQ(u.projekat.has_value(), s.ucitan);
        // The project's messages, then those its items fail with.
        std::vector<std::string> poruke = u.poruke;
        // A faulty value is reported in its item's neprocitano and not in u.poruke, so the count
        // has to cover both places.
        if (u.projekat)
            for (const Stavka& st : u.projekat->stavke)
                poruke.insert(poruke.end(), st.neprocitano.begin(), st.neprocitano.end());
        // A wrong count ends the whole test, so later rows do not run. It also guards poruke[0]
        // below, provided that a row with a dio expects at least one message.
        ASSERT_EQ(poruke.size(), s.poruka) << (poruke.empty() ? "" : poruke[0]);
        if (!s.dio.empty()) {
            EXPECT_NE(poruke[0].find(s.dio), std::string::npos) << poruke[0];
        }
        if (u.projekat && s.provjera) s.provjera(*u.projekat);
    }
}

TEST(Projekat, OstecenFajlDajeProjekatIliPoruku) {
    // The fixed seed gives the same 500 damaged files on every run, so a failure can be repeated.
    std::mt19937 g(7);
    const std::string dobar = u_json(primjer());
    for (int i = 0; i < 500; ++i) {
        std::string s = dobar;
        for (int k = 0; k < 4; ++k) {
            // The size cannot reach zero here: four edits remove at most 4 × 8 = 32 bytes, far
            // fewer than the saved example has.
            const std::size_t p = g() % s.size();
            // Half of the edits overwrite one byte with one of 14 characters that matter to JSON
            // or, as 0xC4, can break UTF-8. The modulus must match that count. The others erase 1
            // to 8 bytes, and erase stops at the end of the text.
            if (g() % 2)
                s[p] = "{}[]\",:0tfn\\ \xC4"[g() % 14];
            else
                s.erase(p, 1 + g() % 8);
        }
        const auto u = procitaj(s);
        // Damage may still leave a readable project, so either outcome passes. What fails is
        // having neither, or an exception from procitaj.
        EXPECT_TRUE(u.projekat || !u.poruke.empty());
    }
}

}  // namespace
