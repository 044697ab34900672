// Categories of an assembly, Article 14(6): integration by the highest
// category other than safety accessories, protection by the highest category
// of the equipment to be protected; items outside the scope count for neither.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ped_logic/sklop.hpp"
#include "ulazi.hpp"

namespace {

using namespace ped;
using namespace ped::test;
using Opt = std::optional<Kategorija>;

// Items of known category (see the classification tests).
UlazniPodaci kat_I(std::string_view o) { return sa_nazivom(posuda(FAZA_GAS, 1, 10, 3), "", o); }
// 10 x 100 = 1000 bar·l on table 2 lies on the line between II and III, and a point on a line
// belongs to the lower category.
UlazniPodaci kat_II(std::string_view o) { return sa_nazivom(posuda(FAZA_GAS, 2, 10, 100), "", o); }
UlazniPodaci kat_III(std::string_view o) { return sa_nazivom(kotao(20, 20), "", o); }
UlazniPodaci kat_SEP(std::string_view o) {
    return sa_nazivom(posuda(FAZA_TECNOST, 2, 5, 100), "", o);
}
// A PS of exactly 0.5 bar is still outside, since the directive starts above that value.
UlazniPodaci van(std::string_view o) { return sa_nazivom(posuda(FAZA_GAS, 2, 0.5, 100), "", o); }
// The optional argument is the category of the equipment the accessory protects; without it none
// is stated.
UlazniPodaci sig(std::string_view o, Opt stiti = std::nullopt) {
    return sa_nazivom(sigurnosni(10, stiti), "", o);
}

struct Slucaj {
    const char* opis;
    std::vector<UlazniPodaci> stavke;
    // An absent value means that no category is determined, which is not the same as SEP: an
    // assembly holding only equipment outside the scope has none, while one with a SEP item has
    // SEP.
    Opt integracija;
    Opt zastita;
    std::vector<std::string> u_obrazlozenju;  // parts some reasoning line holds
};

// The items passed on hold pointers into both vectors. The results therefore live with the caller,
// and the inputs must outlive the call.
KategorijeSklopa izracunaj(const std::vector<UlazniPodaci>& ulazi,
                           std::vector<Rezultat>& rezultati) {
    rezultati.clear();
    // All results are stored before any address is taken in the loop below. Taking addresses while
    // the vector still grows would leave them dangling after a reallocation.
    for (const auto& u : ulazi) rezultati.push_back(klasifikuj(u));
    std::vector<StavkaSklopa> stavke;
    for (std::size_t i = 0; i < ulazi.size(); ++i) stavke.push_back({&ulazi[i], &rezultati[i]});
    return kategorije_sklopa(stavke);
}

TEST(Sklop, KategorijePoClanu14_6) {
    const std::vector<Slucaj> slucajevi{
        {"prazan sklop", {}, {}, {}, {"se kategorija za integraciju ne određuje", "za zaštitu ne"}},
        {"samo sigurnosni pribor", {sig("PSV-1")}, {}, {}, {"nema opreme osim sigurnosnog"}},
        {"sigurnosni pribor IV ne diže integraciju ni zaštitu",
         {kat_I("V-1"), kat_II("V-2"), sig("PSV-1")},
         KAT_II,
         KAT_II,
         {"Član 14(6)(b)", "kategorija II (V-2).", "Član 14(6)(c)"}},
        {"štićena kategorija sigurnosnog pribora diže zaštitu",
         {kat_II("V-2"), sig("PSV-1", KAT_III)},
         KAT_II,
         KAT_III,
         {"kategorija III (oprema koju štiti PSV-1)."}},
        {"niža štićena kategorija ne spušta zaštitu",
         {kat_III("K-1"), sig("PSV-1", KAT_I)},
         KAT_III,
         KAT_III,
         {"kategorija III (K-1)."}},
        {"samo oprema izvan područja", {van("R-1")}, {}, {}, {"kategorije sklopa: R-1."}},
        {"izvan područja ne računa se kao SEP",
         {van("R-1"), kat_SEP("T-1")},
         KAT_SEP,
         KAT_SEP,
         {"kategorija SEP (T-1).", "član 1(1)"}},
        {"najviša kategorija, više stavki iste kategorije",
         {kat_II("A"), kat_III("B"), kat_I("C"), kat_III("D")},
         KAT_III,
         KAT_III,
         {"kategorija III (B, D)."}},
        {"stavka bez oznake i naziva", {kat_I("")}, KAT_I, KAT_I, {"kategorija I (stavka 1)."}},
        {"dugačak spisak se skraćuje",
         {kat_I("1"), kat_I("2"), kat_I("3"), kat_I("4"), kat_I("5"), kat_I("6"), kat_I("7")},
         KAT_I,
         KAT_I,
         {"(1, 2, 3, 4, 5 i još 2)."}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        std::vector<Rezultat> rezultati;
        const auto k = izracunaj(s.stavke, rezultati);
        EXPECT_EQ(k.integracija, s.integracija);
        EXPECT_EQ(k.zastita, s.zastita);
        std::string sve;
        for (const auto& l : k.obrazlozenje) sve += l + "\n";
        for (const auto& dio : s.u_obrazlozenju) EXPECT_NE(sve.find(dio), std::string::npos) << dio;
        // Two lines are expected even for an empty assembly, integration first and protection
        // second. The check also guards the two indexes below.
        ASSERT_GE(k.obrazlozenje.size(), 2u);
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix of the line.
        EXPECT_EQ(k.obrazlozenje[0].rfind("Član 14(6)(b)", 0), 0u);
        EXPECT_EQ(k.obrazlozenje[1].rfind("Član 14(6)(c)", 0), 0u);
    }
}

// The label wins over the name, and the number serves only when both are empty. It is printed as
// passed, without adding one.
TEST(Sklop, OznakaStavke) {
    EXPECT_EQ(oznaka_stavke(sa_nazivom(kotao(1, 1), "Kotao", "K-1"), 3), "K-1");
    EXPECT_EQ(oznaka_stavke(sa_nazivom(kotao(1, 1), "Kotao", ""), 3), "Kotao");
    EXPECT_EQ(oznaka_stavke(kotao(1, 1), 3), "stavka 3");
}

}  // namespace
