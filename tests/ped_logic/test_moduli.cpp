// Annex III modules as the result lists them, and the Annex II notes.
#include <gtest/gtest.h>

#include <algorithm>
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

// Module ids per category, in order, as the catalogue serves them.
std::vector<std::string_view> moduli_kategorije(Kategorija k) {
    return kao_vektor(MODULI_PO_KATEGORIJI[static_cast<std::size_t>(indeks(k))]);
}

TEST(KatalogModula, IdsLabelsAndShortNamesAreUnique) {
    std::set<std::string_view> id, oznaka, kratko, naziv;
    for (const Modul& m : MODULI) {
        SCOPED_TRACE(m.id);
        EXPECT_TRUE(id.insert(m.id).second);
        EXPECT_TRUE(oznaka.insert(m.oznaka).second);
        EXPECT_TRUE(kratko.insert(m.kratko).second);
        EXPECT_TRUE(naziv.insert(m.naziv).second);
        EXPECT_TRUE(m.oznaka.starts_with("Modul ")) << m.oznaka;
        EXPECT_FALSE(m.kratko.empty() || m.naziv.empty());
        EXPECT_EQ(&modul(m.id), &m);
    }
}

// Every list of duties is given, and the manufacturer's ends with the
// declaration of conformity and the CE marking.
TEST(KatalogModula, EveryManufacturerListEndsWithTheDeclaration) {
    for (const Modul& m : MODULI) {
        SCOPED_TRACE(m.id);
        ASSERT_GE(m.proizvodjac.size(), 2u);
        EXPECT_TRUE(m.proizvodjac.back().starts_with("Sačinjava EU izjavu o usklađenosti"));
        EXPECT_NE(m.proizvodjac.back().find("CE oznak"), std::string_view::npos);
        if (m.tijelo) {
            EXPECT_FALSE(m.tijelo->empty());
        }
    }
}

// SEP has no module, every category from I on has some; each module serves
// one category at most; the categories' modules together are the catalogue
// but for module B (design type) alone, which hot-water assemblies take.
TEST(KatalogModula, EveryCategoryHasItsOwnModulesFromTheCatalogue) {
    EXPECT_TRUE(moduli_kategorije(KAT_SEP).empty());
    std::set<std::string_view> iz_kategorija;
    for (const Kategorija k : {KAT_I, KAT_II, KAT_III, KAT_IV}) {
        SCOPED_TRACE(kod(k));
        const auto ids = moduli_kategorije(k);
        EXPECT_FALSE(ids.empty());
        for (std::string_view id : ids) {
            EXPECT_NO_THROW(modul(id)) << id;
            EXPECT_TRUE(iz_kategorija.insert(id).second) << id << " in two categories";
        }
    }
    std::set<std::string_view> katalog;
    for (const Modul& m : MODULI) katalog.insert(m.id);
    iz_kategorija.insert("B_proj");
    EXPECT_EQ(iz_kategorija, katalog);
}

// Category I is the manufacturer's own declaration; from II on, every module
// the manufacturer may choose involves a notified body, and a higher
// category's modules are the stricter ones: only III and IV examine a type or
// the design, only IV verifies each unit or examines the design on top of a
// full quality system.
TEST(KatalogModula, HigherCategoriesTakeTheStricterModules) {
    for (std::string_view id : moduli_kategorije(KAT_I)) EXPECT_FALSE(modul(id).tijelo) << id;
    for (const Kategorija k : {KAT_II, KAT_III, KAT_IV})
        for (std::string_view id : moduli_kategorije(k)) EXPECT_TRUE(modul(id).tijelo) << id;
    const auto ispitivanje_tipa = [](std::string_view id) {
        return modul(id).naziv.find("EU ispitivanje tipa") != std::string_view::npos;
    };
    for (const Kategorija k : {KAT_I, KAT_II})
        for (std::string_view id : moduli_kategorije(k)) EXPECT_FALSE(ispitivanje_tipa(id)) << id;
    for (const Kategorija k : {KAT_III, KAT_IV}) {
        const auto ids = moduli_kategorije(k);
        EXPECT_GE(std::count_if(ids.begin(), ids.end(), ispitivanje_tipa), 2) << kod(k);
    }
    // Unit verification and design examination are category IV's.
    for (std::string_view id : {"G", "H1"}) {
        const auto iv = moduli_kategorije(KAT_IV);
        EXPECT_NE(std::find(iv.begin(), iv.end(), id), iv.end()) << id;
    }
}

// Article 4(2), the note to table 4: module B (design type) with no
// production module, as the hot-water assemblies take it.
TEST(KatalogModula, DesignTypeAloneForHotWaterAssemblies) {
    const Modul& b = modul("B_proj");
    EXPECT_EQ(b.oznaka, "Modul B (projektni tip)");
    EXPECT_EQ(b.kratko, "B(proj)");
    EXPECT_EQ(b.naziv, "EU ispitivanje tipa - projektni tip");
    ASSERT_TRUE(b.tijelo);
    EXPECT_NE(b.napomena.find("2.10, 2.11, 3.4, 5(a) i 5(d)"), std::string_view::npos);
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

TEST(Napomene, DemarcationNoteSaysThePointOnALineIsLower) {
    EXPECT_EQ(NAPOMENA_DEMARKACIJA.izvor, DEMARKACIJA_IZVOR);
    EXPECT_NE(NAPOMENA_DEMARKACIJA.tekst.find("pripada nižoj kategoriji"), std::string_view::npos);
}

// Each table's notes follow the demarcation note; the tables with a note are
// those of the special cases and table 7 (TS above 350 °C), each note names
// its own table and is an exception ("Izuzetno, ...").
TEST(Napomene, PerTableNotesNameTheirTable) {
    std::set<int> s_napomenom{7};
    for (const OpisSlucaja& o : POSEBNI_SLUCAJEVI)
        for (const int t : o.tabele)
            if (t) s_napomenom.insert(t);
    for (int t = 1; t <= BROJ_TABELA; ++t) {
        SCOPED_TRACE(t);
        const auto u_tabeli = NAPOMENE_TABELA[static_cast<std::size_t>(t - 1)];
        const std::vector<Napomena> napomene = napomene_za_tabelu(t);
        ASSERT_EQ(u_tabeli.size(), s_napomenom.count(t));
        ASSERT_EQ(napomene.size(), 1 + u_tabeli.size());
        EXPECT_EQ(napomene[0].izvor, DEMARKACIJA_IZVOR);
        for (std::size_t i = 0; i < u_tabeli.size(); ++i) {
            EXPECT_EQ(u_tabeli[i].izvor, "Prilog II, napomena uz Tabelu " + std::to_string(t));
            EXPECT_TRUE(u_tabeli[i].tekst.starts_with("Izuzetno, ")) << u_tabeli[i].tekst;
            EXPECT_EQ(napomene[i + 1].tekst, u_tabeli[i].tekst);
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
