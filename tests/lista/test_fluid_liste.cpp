// The fluid decides, through the ways an item comes in: a list row and a
// project's item read back from its file give the same state, group and
// reasoning, the derivation leading it.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lista/izlaz.hpp"
#include "lista/json_citac.hpp"
#include "lista/red_unosa.hpp"
#include "lista/ulaz_liste.hpp"
#include "projekat/projekat.hpp"
#include "provjere.hpp"

namespace {

using namespace ovranik::cli;
using json_test::Vrijednost;
using provjere::sadrzi;

struct Slucaj {
    const char* opis;
    // vrsta_opreme;faza_fluida;grupa_fluida;ps;v;ts;fluid;h_oznake;tacka_paljenja
    std::string red;
    std::string faza;
    int grupa;
    std::vector<std::string_view> u_obrazlozenju;  // each in some line of the reasoning
    std::string_view napomena;                     // part of a note, or empty for none
};

const std::string ZAGLAVLJE =
    "vrsta_opreme;faza_fluida;grupa_fluida;ps;v;ts;fluid;h_oznake;tacka_paljenja\n";

// Water's vapour pressure against 1,513 bar absolute, the classes of Article
// 13(1)(a), the flash point, and what was typed beside what was derived.
const Slucaj SLUCAJEVI[] = {
    {"voda na 100 °C je tečnost",
     "posuda;;;10;100;100;voda;;",
     "tecnost",
     2,
     {"1,01 bar aps., najviše 1,513 bar aps.", "Tabela 4"},
     ""},
    {"voda na 130 °C je gas",
     "posuda;;;10;100;130;voda;;",
     "gas",
     2,
     {"2,7 bar aps., više od 1,513 bar aps.", "član 4(1)(a)(i)", "Tabela 2"},
     ""},
    {"voda na 200 °C je gas",
     "posuda;;;10;100;200;voda;;",
     "gas",
     2,
     {"15,55 bar aps., više od 1,513 bar aps."},
     ""},
    {"H225 je grupa 1",
     "posuda;tecnost;;10;100;;;H225;",
     "tecnost",
     1,
     {"H225", "član 13(1)(a)", "Tabela 3"},
     ""},
    {"H301 je grupa 2", "posuda;tecnost;;10;100;;;H301;", "tecnost", 2, {"Tabela 4"}, ""},
    {"H226 iznad tačke paljenja",
     "posuda;tecnost;;10;100;60;;H226;40",
     "tecnost",
     1,
     {"tačke paljenja 40 °C", "Tabela 3"},
     ""},
    {"H226 ispod tačke paljenja",
     "posuda;tecnost;;10;100;30;;H226;40",
     "tecnost",
     2,
     {"Tabela 4"},
     ""},
    {"unesena grupa 2 uz H220",
     "posuda;gas;2;10;100;;;H220;",
     "gas",
     1,
     {"Unesena grupa 2 je blaža od izvedene; primijenjena je izvedena, stroža grupa 1."},
     "grupa_fluida — Unesena grupa 2 je blaža"},
    {"propan na 20 °C",
     "posuda;;;10;100;20;propan;;",
     "gas",
     1,
     {"Fluid: propan (CAS 74-98-6)", "H220", "Tabela 1"},
     ""},
    {"azot", "posuda;;;10;100;20;azot;;", "gas", 2, {"Fluid: azot", "Tabela 2"}, ""},
};

// The rows of a list as read, each with its JSON line.
struct Procitan {
    RedUnosa red;
    Vrijednost json;
};

std::vector<Procitan> procitaj_sve(
    const std::function<void(std::function<void(RedUnosa&&)>)>& citaj) {
    std::vector<Procitan> r;
    citaj([&](RedUnosa&& red) {
        std::string linija;
        std::optional<ped::Rezultat> rez;
        if (red.ulaz) rez = razvrstaj(red);
        dodaj_json_red(linija, red, rez ? &*rez : nullptr);
        auto j = json_test::procitaj(linija);
        EXPECT_TRUE(j) << linija;
        r.push_back({std::move(red), j ? *j : Vrijednost{}});
    });
    return r;
}

void provjeri(const Slucaj& s, const Procitan& p) {
    SCOPED_TRACE(s.opis);
    ASSERT_TRUE(p.red.ulaz) << (p.red.greske.empty() ? "" : p.red.greske.front());
    const Vrijednost& j = p.json;
    ASSERT_TRUE(j.clan("faza_fluida") && j.clan("grupa_fluida") && j.clan("obrazlozenje"));
    EXPECT_EQ(j.clan("faza_fluida")->tekst, s.faza);
    EXPECT_EQ(j.clan("grupa_fluida")->broj_tekst, std::to_string(s.grupa));
    const auto obrazlozenje = j.clan("obrazlozenje")->tekstovi();
    ASSERT_FALSE(obrazlozenje.empty());
    EXPECT_TRUE(obrazlozenje.front().starts_with("Fluid: ") ||
                obrazlozenje.front().starts_with("H oznake: "))
        << obrazlozenje.front();
    std::string sve;
    for (const auto& l : obrazlozenje) sve += l + "\n";
    for (std::string_view d : s.u_obrazlozenju) EXPECT_TRUE(sadrzi(sve, d)) << d << "\n" << sve;
    std::string napomene;
    for (const auto& n : j.clan("napomene")->tekstovi()) napomene += n + "\n";
    if (s.napomena.empty())
        EXPECT_EQ(napomene, "");
    else
        EXPECT_TRUE(sadrzi(napomene, s.napomena)) << napomene;
}

TEST(FluidKrozListuIProjekat, SlucajeviIzvodaFluida) {
    std::string csv = ZAGLAVLJE;
    for (const Slucaj& s : SLUCAJEVI) csv += s.red + "\n";
    const auto lista = procitaj_sve([&](auto obradi) { EXPECT_FALSE(citaj_redove(csv, obradi)); });
    ASSERT_EQ(lista.size(), std::size(SLUCAJEVI));
    for (std::size_t i = 0; i < lista.size(); ++i) provjeri(SLUCAJEVI[i], lista[i]);

    // The same items as a project's, saved and read back: the fluid's data
    // are kept, and the items as typed give the same outcome.
    ped::projekat::Projekat p;
    for (const Procitan& r : lista) {
        ped::Stavka s;
        const auto& c = r.red.celije;
        auto celija = [&](ped::PoljeStavke k) { return c[ped::indeks(k)]; };
        s.vrsta_opreme = celija(ped::PoljeStavke::vrsta_opreme);
        s.faza_fluida = celija(ped::PoljeStavke::faza_fluida);
        s.grupa_fluida = celija(ped::PoljeStavke::grupa_fluida);
        s.ps = celija(ped::PoljeStavke::ps);
        s.v = celija(ped::PoljeStavke::v);
        s.ts = celija(ped::PoljeStavke::ts);
        s.fluid = celija(ped::PoljeStavke::fluid);
        s.h_oznake = celija(ped::PoljeStavke::h_oznake);
        s.tacka_paljenja = celija(ped::PoljeStavke::tacka_paljenja);
        p.stavke.push_back(s);
    }
    const auto ucitan = ped::projekat::procitaj(ped::projekat::u_json(p));
    ASSERT_TRUE(ucitan.projekat);
    EXPECT_EQ(*ucitan.projekat, p);
    const auto projekat = procitaj_sve(
        [&](auto obradi) { EXPECT_FALSE(citaj_stavke(ucitan.projekat->stavke, obradi)); });
    ASSERT_EQ(projekat.size(), std::size(SLUCAJEVI));
    for (std::size_t i = 0; i < projekat.size(); ++i) provjeri(SLUCAJEVI[i], projekat[i]);
}

// A list imported into a project keeps the fluid's data as typed, and the
// item classifies as the row did.
TEST(FluidKrozListuIProjekat, UvezenaStavkaNosiPodatkeFluida) {
    const std::string csv = ZAGLAVLJE + "posuda;;;10;100;60;;h226;40,0\n";
    std::optional<ped::Stavka> s;
    EXPECT_FALSE(citaj_redove(csv, [&](RedUnosa&& red) {
        ASSERT_TRUE(red.ulaz);
        s = stavka_iz_reda(red);
    }));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->h_oznake, "h226");
    EXPECT_EQ(s->tacka_paljenja, "40,0");
    const auto p = ped::provjeri_stavku(*s);
    ASSERT_TRUE(p.ulaz);
    EXPECT_EQ(p.ulaz->grupa_fluida, 1);
    EXPECT_TRUE(p.napomene.empty()) << p.napomene.front();
}

// Outside a correlation's range the state is not guessed: a note says why,
// and the state typed (or its default, said too) stands.
TEST(FluidKrozListuIProjekat, IzvanOpsegaKorelacijeNapomenaNePretpostavka) {
    const std::string csv = ZAGLAVLJE + "posuda;tecnost;;10;100;-120;toluen;;\n";
    std::optional<RedUnosa> r;
    EXPECT_FALSE(citaj_redove(csv, [&](RedUnosa&& red) { r = std::move(red); }));
    ASSERT_TRUE(r && r->ulaz);
    EXPECT_EQ(r->ulaz->faza_fluida, "tecnost");
    ASSERT_EQ(r->napomene.size(), 1u);
    EXPECT_TRUE(sadrzi(r->napomene[0], "izvan opsega korelacije")) << r->napomene[0];
}

// Nothing is derived at an assumed TS, in lists and projects alike; a flash
// point in °F is converted; a "ne" typed against an unstable gas gives way.
TEST(FluidKrozListuIProjekat, TsPotrebanTackaPaljenjaUFNestabilniGas) {
    const std::string csv =
        "vrsta_opreme;ps;v;ts;fluid;h_oznake;tacka_paljenja;tacka_paljenja_jedinica;"
        "nestabilni_gas\n"
        "posuda;10;100;;voda;;;;\n"
        "posuda;10;100;60;;H226;104;°F;\n"
        "posuda;10;4;20;acetilen;;;;ne\n";
    std::vector<RedUnosa> r;
    EXPECT_FALSE(citaj_redove(csv, [&](RedUnosa&& red) { r.push_back(std::move(red)); }));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_FALSE(r[0].ulaz);
    ASSERT_EQ(r[0].greske.size(), 1u);
    EXPECT_TRUE(sadrzi(r[0].greske[0], "TS je potreban da se odredi stanje fluida „voda”"))
        << r[0].greske[0];
    ASSERT_TRUE(r[1].ulaz);
    EXPECT_EQ(r[1].ulaz->grupa_fluida, 1);
    std::string sve;
    for (const auto& l : razvrstaj(r[1]).obrazlozenje) sve += l + "\n";
    EXPECT_TRUE(sadrzi(sve, "Tačka paljenja = 104 °F = 40 °C")) << sve;
    EXPECT_TRUE(sadrzi(sve, "TS = 60 °C iznad tačke paljenja 40 °C")) << sve;
    ASSERT_TRUE(r[2].ulaz);
    EXPECT_EQ(razvrstaj(r[2]).kategorija, ped::KAT_III);
    std::string napomene;
    for (const auto& n : r[2].napomene) napomene += n + "\n";
    EXPECT_TRUE(sadrzi(napomene, "uneseno „ne”, a fluid je hemijski nestabilan gas (H230)"))
        << napomene;
}

}  // namespace
