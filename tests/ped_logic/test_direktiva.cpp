// Items as every way in gives them (the one reader, then klasifikuj): a
// safety accessory's optional PS and the scope limit, the modules of
// hot-water assemblies, and a ticked special case that the deciding table
// does not take.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "ped_logic/ped_logic.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"
#include "provjere.hpp"

namespace {

using namespace ped;
using Tekstovi = std::vector<std::string>;

struct Slucaj {
    std::string_view naziv;
    Stavka stavka;
    bool van_opsega;
    Kategorija kategorija;
    std::optional<int> tabela;
    Tekstovi moduli;
    // A text the reader's notes and the reasoning both hold; empty for none.
    std::string_view napomena = {};
};

void PrintTo(const Slucaj& s, std::ostream* os) { *os << s.naziv; }

Stavka sigurnosni(std::string ps, std::string jedinica = {}) {
    return Stavka{.vrsta_opreme = "sigurnosni_pribor",
                  .ps = std::move(ps),
                  .ps_jedinica = std::move(jedinica)};
}

Stavka pribor_oba(std::string faza, std::string grupa, std::string ps, std::string v,
                  std::string dn) {
    return Stavka{.vrsta_opreme = "pribor_pod_pritiskom",
                  .faza_fluida = std::move(faza),
                  .grupa_fluida = std::move(grupa),
                  .ps = std::move(ps),
                  .v = std::move(v),
                  .dn = std::move(dn),
                  .osnov_pribora = "OBA"};
}

Stavka sa(Stavka s, PosebniSlucaj slucaj) {
    switch (slucaj) {
    case PosebniSlucaj::nestabilni_gas: s.nestabilni_gas = true; break;
    case PosebniSlucaj::prenosni_aparat: s.prenosni_aparat = true; break;
    case PosebniSlucaj::ekspres_lonac: s.ekspres_lonac = true; break;
    case PosebniSlucaj::topla_voda: s.topla_voda = true; break;
    }
    return s;
}

Stavka sa_ts(Stavka s, std::string ts) {
    s.ts = std::move(ts);
    return s;
}

const Tekstovi M_IV{"BP_D", "BP_F", "G", "H1"};
const Tekstovi M_VODA{"B_proj", "H"};
const Tekstovi M_I{"A"};
const Tekstovi M_II{"A2", "D1", "E1"};
const Tekstovi M_III{"B_D", "B_F", "B_E", "B_C2", "H"};

constexpr std::string_view VODA_NA_9 =
    "Sklop za proizvodnju tople vode (Prilog II, napomena uz Tabelu 4) — ne primjenjuje se: "
    "razvrstano je po Tabeli 9.";
constexpr std::string_view TS_NA_2 =
    "Temperatura fluida > 350 °C (Prilog II, napomena uz Tabelu 7) — ne primjenjuje se: "
    "razvrstano je po Tabeli 2; po Tabeli 7 kategorija bi bila III.";

class Direktiva : public ::testing::TestWithParam<Slucaj> {};

TEST_P(Direktiva, ReadAndClassified) {
    const Slucaj& s = GetParam();
    const ProvjerenaStavka p = provjeri_stavku(s.stavka);
    ASSERT_TRUE(p.ulaz) << (p.greske.empty() ? "" : p.greske[0]);
    const Rezultat r = razvrstaj(p);
    EXPECT_EQ(r.van_opsega_ped, s.van_opsega);
    EXPECT_EQ(kod(r.kategorija), kod(s.kategorija));
    EXPECT_EQ(r.broj_tabele, s.tabela);
    EXPECT_EQ(r.moduli, s.moduli);
    const auto ima = [&](const Tekstovi& t) {
        return std::find(t.begin(), t.end(), s.napomena) != t.end();
    };
    if (s.napomena.empty()) {
        EXPECT_TRUE(p.napomene.empty()) << p.napomene[0];
    } else {
        EXPECT_TRUE(ima(p.napomene)) << "reader's notes";
        EXPECT_TRUE(ima(r.obrazlozenje)) << "reasoning";
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Slucajevi, Direktiva,
    ::testing::Values(
        // A safety accessory's PS is optional: not given, Article 4(1)(d) alone.
        Slucaj{"SigurnosniBezPs", sigurnosni(""), false, KAT_IV, std::nullopt, M_IV},
        // Given, Article 1(1) holds for it as for any other kind.
        Slucaj{"SigurnosniPolaBara", sigurnosni("0,5"), true, KAT_SEP, std::nullopt, {}},
        Slucaj{"SigurnosniIznadPolaBara", sigurnosni("0,6"), false, KAT_IV, std::nullopt, M_IV},
        // 7 psi is 0,483 bar: the conversion decides at full precision.
        Slucaj{"SigurnosniPsiIspodGranice", sigurnosni("7", "psi"), true, KAT_SEP, std::nullopt, {}},
        Slucaj{"SigurnosniPsiIznadGranice", sigurnosni("7,3", "psi"), false, KAT_IV, std::nullopt, M_IV},
        // Hot-water assemblies: module B (design type) alone or H, whatever the category.
        Slucaj{"ToplaVodaPosudaSep", sa(Stavka{.vrsta_opreme = "posuda", .faza_fluida = "tecnost",
                                              .grupa_fluida = "2", .ps = "5", .v = "100"},
                                       PosebniSlucaj::topla_voda),
               false, KAT_SEP, 4, M_VODA},
        Slucaj{"ToplaVodaPosudaII", sa(Stavka{.vrsta_opreme = "posuda", .faza_fluida = "tecnost",
                                             .grupa_fluida = "2", .ps = "600", .v = "100"},
                                      PosebniSlucaj::topla_voda),
               false, KAT_II, 4, M_VODA},
        Slucaj{"ToplaVodaObaOdlucujeV", sa(pribor_oba("tecnost", "2", "20", "600", "100"),
                                           PosebniSlucaj::topla_voda),
               false, KAT_I, 4, M_VODA},
        // By both bases the size table decides: the box does not count, and says so.
        Slucaj{"ToplaVodaObaOdlucujeDn", sa(pribor_oba("tecnost", "2", "20", "5", "300"),
                                            PosebniSlucaj::topla_voda),
               false, KAT_I, 9, M_I, VODA_NA_9},
        Slucaj{"AparatObaOdlucujeV", sa(pribor_oba("gas", "2", "2", "10", "20"),
                                        PosebniSlucaj::prenosni_aparat),
               false, KAT_III, 2, M_III},
        // Each basis takes its own table's raising notes before the higher category is
        // chosen: SEP by table 2 raised to III outranks II by table 7.
        Slucaj{"AparatObaPodignutaTabela2Odlucuje", sa(pribor_oba("gas", "2", "30", "1", "150"),
                                                       PosebniSlucaj::prenosni_aparat),
               false, KAT_III, 2, M_III},
        // Above 350 °C the note of table 7 raises II to III, whichever table the other
        // basis reads; where the volume table decides (a tie goes to it) the raise is said.
        Slucaj{"TemperaturaObaOdlucujeDn", sa_ts(pribor_oba("gas", "2", "30", "1", "150"), "400"),
               false, KAT_III, 7, M_III},
        Slucaj{"TemperaturaObaPodignutaTabela7Odlucuje",
               sa_ts(pribor_oba("gas", "2", "30", "10", "150"), "400"),
               false, KAT_III, 7, M_III},
        Slucaj{"TemperaturaObaJednakeOdlucujeV",
               sa_ts(pribor_oba("gas", "2", "30", "40", "150"), "400"),
               false, KAT_III, 2, M_III, TS_NA_2},
        Slucaj{"TemperaturaObaTacno350", sa_ts(pribor_oba("gas", "2", "30", "10", "150"), "350"),
               false, KAT_II, 2, M_II},
        // A liquid's size table is table 9: the note of table 7 is not in play.
        Slucaj{"TemperaturaObaTecnost", sa_ts(pribor_oba("tecnost", "2", "30", "10", "150"), "400"),
               false, KAT_SEP, 4, {}},
        // Unstable gas belongs to both tables 1 and 6: it counts whichever decides.
        Slucaj{"NestabilniObaOdlucujeDn", sa(pribor_oba("gas", "1", "10", "2", "50"),
                                             PosebniSlucaj::nestabilni_gas),
               false, KAT_III, 6, M_III}),
    [](const auto& info) { return std::string(info.param.naziv); });
// clang-format on

// The form enables a box exactly where the classification may take it: on
// the table of the kind, state, group and basis, by both bases on either.
TEST(PosebniSlucajevi, FormBoxesAndClassificationReadOneTable) {
    for (const std::string_view vrsta : {OPREMA_POSUDA, OPREMA_CJEVOVOD, OPREMA_PARNI_KOTAO,
                                         OPREMA_SIGURNOSNI_PRIBOR, OPREMA_PRIBOR_POD_PRITISKOM})
        for (const std::string_view faza : {FAZA_GAS, FAZA_TECNOST})
            for (const int grupa : {1, 2})
                for (const std::string_view osnov : {"V", "DN", "OBA"}) {
                    UlazniPodaci u;
                    u.vrsta_opreme = vrsta;
                    u.faza_fluida = faza;
                    u.grupa_fluida = grupa;
                    u.osnov_pribora = osnov;
                    SCOPED_TRACE(std::string(vrsta) + "/" + std::string(faza) + "/" +
                                 std::to_string(grupa) + "/" + std::string(osnov));
                    const StanjeForme f = stanje_forme(u);
                    const bool kutije[] = {f.nestabilni_gas, f.prenosni_aparat, f.ekspres_lonac,
                                           f.topla_voda};
                    const std::vector<int> tabele = tabele_slucajeva(u);
                    for (const OpisSlucaja& o : POSEBNI_SLUCAJEVI) {
                        const bool na_tabeli =
                            std::any_of(tabele.begin(), tabele.end(),
                                        [&](int t) { return slucaj_tabele(o.slucaj, t); });
                        EXPECT_EQ(kutije[static_cast<std::size_t>(o.slucaj)], na_tabeli) << o.kljuc;
                    }
                }
}

// The reader takes a safety accessory's PS like any other: a text that is no
// number fails on its field, blanks are not given.
TEST(SigurnosniPribor, PsThatIsNoNumberFails) {
    const ProvjerenaStavka p = provjeri_stavku(sigurnosni("pet"));
    EXPECT_FALSE(p.ulaz);
    ASSERT_EQ(p.polja_gresaka.size(), 1u);
    EXPECT_EQ(p.polja_gresaka[0], PoljeStavke::ps);
    EXPECT_TRUE(provjeri_stavku(sigurnosni("  ")).ulaz);
    EXPECT_FALSE(provjeri_stavku(sigurnosni("0")).ulaz) << "zero is no PS";
}

// A PS typed in another unit opens the reasoning with its conversion.
TEST(SigurnosniPribor, ConvertedPsIsAReasoningLine) {
    const ProvjerenaStavka p = provjeri_stavku(sigurnosni("1", "MPa"));
    ASSERT_TRUE(p.ulaz);
    EXPECT_DOUBLE_EQ(p.ulaz->ps, 10.0);
    const Rezultat r = razvrstaj(p);
    ASSERT_FALSE(r.obrazlozenje.empty());
    EXPECT_TRUE(provjere::sadrzi(r.obrazlozenje[0], "MPa"));
}

}  // namespace
