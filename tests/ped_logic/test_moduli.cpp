// Annex III modules as the result lists them, and the Annex II notes.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/ped_logic.hpp"

namespace {

using namespace ped;
using Redovi = std::vector<std::string_view>;

Redovi kao_vektor(std::span<const std::string_view> s) { return {s.begin(), s.end()}; }

const std::string_view IZJAVA = "Sačinjava EU izjavu o usklađenosti i stavlja CE oznaku";

struct OcekivaniModul {
    std::string_view id, oznaka, kratko, naziv;
    Redovi proizvodjac;  // without the closing declaration line
    std::optional<Redovi> tijelo;
    std::string_view napomena;
};

const OcekivaniModul KATALOG[] = {
    {"A",
     "Modul A",
     "A",
     "Unutrašnja kontrola proizvodnje",
     {"Izrađuje tehničku dokumentaciju o projektovanju, proizvodnji i radu opreme",
      "Preduzima mjere da proizvodni proces obezbijedi usklađenost opreme"},
     std::nullopt,
     "Nije potrebno učešće prijavljenog tijela. Proizvođač sam deklariše usklađenost."},
    {"A2",
     "Modul A2",
     "A2",
     "Unutrašnja kontrola proizvodnje + nadzirana ispitivanja pod pritiskom",
     {"Izrađuje tehničku dokumentaciju",
      "Sprovodi ispitivanja pod pritiskom uz nadzor prijavljenog tijela"},
     Redovi{"Sprovodi ili nadzire ispitivanja pod pritiskom na svakom komadu ili u nenajavljenim "
            "intervalima",
            "Izdaje potvrdu o usklađenosti na osnovu rezultata ispitivanja"},
     ""},
    {"D1",
     "Modul D1",
     "D1",
     "Osiguranje kvaliteta proizvodnje",
     {"Primjenjuje odobreni sistem kvaliteta za proizvodnju, kontrolu i ispitivanje",
      "Održava sistem kvaliteta i obezbjeđuje njegovu stalnu adekvatnost"},
     Redovi{"Ocjenjuje i odobrava sistem kvaliteta", "Sprovodi periodične nadzorne provjere",
            "Izdaje odobrenje sistema kvaliteta"},
     ""},
    {"E1",
     "Modul E1",
     "E1",
     "Osiguranje kvaliteta proizvoda",
     {"Primjenjuje odobreni sistem kvaliteta za završnu kontrolu i ispitivanje",
      "Obezbjeđuje sprovođenje svih postupaka završne kontrole i ispitivanja"},
     Redovi{"Ocjenjuje i odobrava sistem kvaliteta za završnu kontrolu i ispitivanje",
            "Sprovodi periodične nadzorne provjere", "Izdaje odobrenje sistema kvaliteta"},
     ""},
    {"B_D",
     "Modul B (projektni tip) + D",
     "B(proj)+D",
     "EU ispitivanje tipa - projektni tip + osiguranje kvaliteta proizvodnje",
     {"Podnosi tehničku dokumentaciju za ispitivanje projektnog tipa (bez fizičkog uzorka)",
      "Primjenjuje odobreni sistem kvaliteta proizvodnje, kontrole i ispitivanja"},
     Redovi{"Ispituje projektnu dokumentaciju i izdaje potvrdu o EU ispitivanju tipa (projektni "
            "tip)",
            "Odobrava i nadzire sistem kvaliteta proizvodnje"},
     ""},
    {"B_F",
     "Modul B (projektni tip) + F",
     "B(proj)+F",
     "EU ispitivanje tipa - projektni tip + verifikacija proizvoda",
     {"Podnosi tehničku dokumentaciju za ispitivanje projektnog tipa (bez fizičkog uzorka)"},
     Redovi{"Ispituje projektnu dokumentaciju i izdaje potvrdu o EU ispitivanju tipa (projektni "
            "tip)",
            "Pregleda i ispituje svaki komad ili statistički uzorak prema odobrenom tipu",
            "Izdaje potvrdu o usklađenosti"},
     ""},
    {"B_E",
     "Modul B (proizvodni tip) + E",
     "B(proiz)+E",
     "EU ispitivanje tipa - proizvodni tip + osiguranje kvaliteta proizvoda",
     {"Podnosi uzorak proizvodnog tipa na fizičko ispitivanje prijavljenom tijelu",
      "Primjenjuje odobreni sistem kvaliteta za završnu kontrolu i ispitivanje"},
     Redovi{"Ispituje uzorak i izdaje potvrdu o EU ispitivanju tipa (proizvodni tip)",
            "Odobrava i nadzire sistem kvaliteta završne kontrole"},
     ""},
    {"B_C2",
     "Modul B (proizvodni tip) + C2",
     "B(proiz)+C2",
     "EU ispitivanje tipa - proizvodni tip + usklađenost sa tipom",
     {"Podnosi uzorak proizvodnog tipa na fizičko ispitivanje prijavljenom tijelu",
      "Obezbjeđuje da svaki komad odgovara odobrenom proizvodnom tipu"},
     Redovi{"Ispituje uzorak i izdaje potvrdu o EU ispitivanju tipa (proizvodni tip)",
            "Sprovodi provjere proizvoda u nasumičnim intervalima"},
     ""},
    {"BP_D",
     "Modul B (proizvodni tip) + D",
     "B(proiz)+D",
     "EU ispitivanje tipa - proizvodni tip + osiguranje kvaliteta proizvodnje",
     {"Podnosi uzorak proizvodnog tipa na fizičko ispitivanje prijavljenom tijelu",
      "Primjenjuje odobreni sistem kvaliteta proizvodnje, kontrole i ispitivanja"},
     Redovi{"Ispituje uzorak i izdaje potvrdu o EU ispitivanju tipa (proizvodni tip)",
            "Odobrava i nadzire sistem kvaliteta proizvodnje"},
     ""},
    {"BP_F",
     "Modul B (proizvodni tip) + F",
     "B(proiz)+F",
     "EU ispitivanje tipa - proizvodni tip + verifikacija proizvoda",
     {"Podnosi uzorak proizvodnog tipa na fizičko ispitivanje prijavljenom tijelu"},
     Redovi{"Ispituje uzorak i izdaje potvrdu o EU ispitivanju tipa (proizvodni tip)",
            "Pregleda i ispituje svaki komad ili statistički uzorak prema odobrenom tipu"},
     ""},
    {"G",
     "Modul G",
     "G",
     "Verifikacija pojedinačnog proizvoda",
     {"Podnosi kompletnu tehničku dokumentaciju za svaki komad opreme",
      "Predaje opremu izabranom prijavljenom tijelu na pregled"},
     Redovi{"Pregleda pojedinačni komad i sprovodi sva propisana ispitivanja",
            "Izdaje potvrdu o verifikaciji pojedinačnog proizvoda"},
     ""},
    {"H",
     "Modul H",
     "H",
     "Potpuno osiguranje kvaliteta",
     {"Primjenjuje potpuni sistem kvaliteta (projektovanje, proizvodnja, završna kontrola i "
      "ispitivanje)",
      "Obezbjeđuje dosljednu primjenu sistema kvaliteta"},
     Redovi{"Ocjenjuje i odobrava potpuni sistem kvaliteta", "Sprovodi nadzorne provjere",
            "Izdaje odobrenje sistema kvaliteta"},
     ""},
    {"H1",
     "Modul H1",
     "H1",
     "Potpuno osiguranje kvaliteta + ispitivanje projekta",
     {"Primjenjuje potpuni sistem kvaliteta kao u Modulu H",
      "Podnosi projektnu dokumentaciju na ispitivanje projekta prijavljenom tijelu"},
     Redovi{"Ocjenjuje i odobrava potpuni sistem kvaliteta",
            "Ispituje projekat i izdaje potvrdu o ispitivanju projekta",
            "Sprovodi nadzorne provjere i posebno prati završnu ocjenu"},
     ""},
};

class Katalog : public ::testing::TestWithParam<OcekivaniModul> {};

TEST_P(Katalog, EntryTexts) {
    const OcekivaniModul& o = GetParam();
    const Modul& m = modul(o.id);
    EXPECT_EQ(m.id, o.id);
    EXPECT_EQ(m.oznaka, o.oznaka);
    EXPECT_EQ(m.kratko, o.kratko);
    EXPECT_EQ(m.naziv, o.naziv);
    Redovi proizvodjac = o.proizvodjac;
    proizvodjac.push_back(IZJAVA);  // every manufacturer list ends with the declaration
    EXPECT_EQ(kao_vektor(m.proizvodjac), proizvodjac);
    ASSERT_EQ(m.tijelo.has_value(), o.tijelo.has_value());
    if (o.tijelo) {
        EXPECT_EQ(kao_vektor(*m.tijelo), *o.tijelo);
    }
    EXPECT_EQ(m.napomena, o.napomena);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Moduli, Katalog, ::testing::ValuesIn(KATALOG),
                         [](const auto& info) { return std::string(info.param.id); });
// clang-format on

TEST(KatalogModula, ThirteenKeysAndEveryCategoryModuleIsInIt) {
    std::set<std::string_view> kljucevi;
    for (const Modul& m : MODULI) kljucevi.insert(m.id);
    EXPECT_EQ(kljucevi, (std::set<std::string_view>{"A", "A2", "D1", "E1", "B_D", "B_F", "B_E",
                                                    "B_C2", "BP_D", "BP_F", "G", "H", "H1"}));
    // The lists per category together use all thirteen.
    std::set<std::string_view> iz_kategorija;
    for (auto lista : MODULI_PO_KATEGORIJI)
        for (std::string_view id : lista) {
            EXPECT_NO_THROW(modul(id)) << id;
            iz_kategorija.insert(id);
        }
    EXPECT_EQ(iz_kategorija, kljucevi);
}

TEST(KatalogModula, UnknownIdentifierThrows) {
    EXPECT_THROW(modul("B"), std::out_of_range);
    EXPECT_THROW(modul(""), std::out_of_range);
    EXPECT_THROW(modul("h1"), std::out_of_range);
}

// ---------------------------------------------------------------------------
// Annex II notes
// ---------------------------------------------------------------------------

const std::string_view DEMARKACIJA_IZVOR = "Prilog II, tačka 4";
const std::string_view DEMARKACIJA_TEKST =
    "Demarkacione linije u tabelama za ocjenjivanje usklađenosti označavaju gornju granicu za "
    "svaku kategoriju. Tačka koja leži tačno na liniji pripada nižoj kategoriji.";

TEST(Napomene, DemarcationNote) {
    EXPECT_EQ(NAPOMENA_DEMARKACIJA.izvor, DEMARKACIJA_IZVOR);
    EXPECT_EQ(NAPOMENA_DEMARKACIJA.tekst, DEMARKACIJA_TEKST);
}

struct NapomenaTabele {
    int tabela;
    std::optional<Napomena> napomena;  // absent for tables without a note
};

const NapomenaTabele NAPOMENE[] = {
    {1, Napomena{"Prilog II, napomena uz Tabelu 1",
                 "Izuzetno, posude namijenjene za nestabilne gasove koje bi prema Tabeli 1 "
                 "pripadale kategoriji I ili II razvrstavaju se u kategoriju III."}},
    {2, Napomena{"Prilog II, napomena uz Tabelu 2",
                 "Izuzetno, prenosni aparati za gašenje požara i boce za disajne aparate "
                 "razvrstavaju se najmanje u kategoriju III."}},
    {3, std::nullopt},
    {4, Napomena{"Prilog II, napomena uz Tabelu 4",
                 "Izuzetno, sklopovi namijenjeni za proizvodnju tople vode iz člana 4(2), "
                 "podliježu EU ispitivanju tipa (Modul B - projektni tip) u pogledu njihove "
                 "usklađenosti sa bitnim zahtjevima iz tačaka 2.10, 2.11, 3.4, 5(a) i 5(d) "
                 "Priloga I, ili potpunom osiguranju kvaliteta (Modul H)."}},
    {5, Napomena{"Prilog II, napomena uz Tabelu 5",
                 "Izuzetno, projektovanje ekspres lonaca podliježe postupku ocjenjivanja "
                 "usklađenosti koji je ekvivalentan najmanje jednom od modula kategorije III."}},
    {6, Napomena{"Prilog II, napomena uz Tabelu 6",
                 "Izuzetno, cjevovodi namijenjeni za nestabilne gasove koji bi prema Tabeli 6 "
                 "pripadali kategoriji I ili II razvrstavaju se u kategoriju III."}},
    {7, Napomena{"Prilog II, napomena uz Tabelu 7",
                 "Izuzetno, svi cjevovodi koji sadrže fluide na temperaturi višoj od 350 °C i "
                 "koji bi prema Tabeli 7 pripadali kategoriji II razvrstavaju se u kategoriju "
                 "III."}},
    {8, std::nullopt},
    {9, std::nullopt},
};

TEST(Napomene, PerTableNotesThroughTheLookup) {
    for (const NapomenaTabele& n : NAPOMENE) {
        SCOPED_TRACE(n.tabela);
        const auto u_tabeli = NAPOMENE_TABELA[static_cast<std::size_t>(n.tabela - 1)];
        const std::vector<Napomena> napomene = napomene_za_tabelu(n.tabela);
        ASSERT_EQ(napomene.size(), n.napomena ? 2u : 1u);
        ASSERT_EQ(u_tabeli.size(), n.napomena ? 1u : 0u);
        // The demarcation note always comes first.
        EXPECT_EQ(napomene[0].izvor, DEMARKACIJA_IZVOR);
        EXPECT_EQ(napomene[0].tekst, DEMARKACIJA_TEKST);
        if (n.napomena) {
            EXPECT_EQ(napomene[1].izvor, n.napomena->izvor);
            EXPECT_EQ(napomene[1].tekst, n.napomena->tekst);
            EXPECT_EQ(u_tabeli[0].izvor, n.napomena->izvor);
            EXPECT_EQ(u_tabeli[0].tekst, n.napomena->tekst);
        }
    }
}

// A safety accessory has no table; a number outside 1 to 9 has no notes.
TEST(Napomene, NoTableOrUnknownTableGivesOnlyTheDemarcationNote) {
    for (std::optional<int> t : {std::optional<int>{}, std::optional<int>{0},
                                 std::optional<int>{10}, std::optional<int>{-1}}) {
        const auto napomene = napomene_za_tabelu(t);
        ASSERT_EQ(napomene.size(), 1u) << t.value_or(-99);
        EXPECT_EQ(napomene[0].izvor, DEMARKACIJA_IZVOR);
    }
}

TEST(Napomene, EachCallGivesItsOwnSequence) {
    auto prva = napomene_za_tabelu(1);
    prva.clear();
    EXPECT_EQ(napomene_za_tabelu(1).size(), 2u);
}

}  // namespace
