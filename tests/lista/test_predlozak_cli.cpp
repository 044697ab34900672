// The template's rows and every value of its drop-down lists are accepted by
// the list reader of ovranik-cli, and so is a project item's row of cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "radna_knjiga.hpp"
#include "red_unosa.hpp"
#include "tabela_fajl.hpp"

namespace {

using namespace ped;
using namespace ped::lista;

TEST(PredlozakICitacListe, PrimjeriIVrijednostiSaListeSeCitaju) {
    const auto t = procitaj_tabelu(xlsx_predloska());
    ASSERT_TRUE(t.tabela) << t.greska;
    const auto z = ovranik::cli::procitaj_zaglavlje(t.tabela->redovi.at(0));
    ASSERT_TRUE(z.zaglavlje) << z.greska;
    for (std::size_t i = 1; i < t.tabela->redovi.size(); ++i) {
        const auto red = ovranik::cli::procitaj_red(*z.zaglavlje, t.tabela->redovi[i]);
        EXPECT_TRUE(red.ulaz) << (red.greske.empty() ? "" : red.greske.front());
    }
    for (std::size_t k = 0; k < BROJ_POLJA; ++k) {
        for (std::string_view v : izbor_polja(k)) {
            auto celije = t.tabela->redovi.at(1);
            celije[k] = v;
            const auto red = ovranik::cli::procitaj_red(*z.zaglavlje, celije);
            for (const auto& g : red.greske)
                EXPECT_EQ(g.find("nepoznata vrijednost"), std::string::npos) << g;
        }
    }
}

TEST(PredlozakICitacListe, StavkaKaoRedListe) {
    Stavka s;
    s.vrsta_opreme = OPREMA_SIGURNOSNI_PRIBOR;
    s.sig_pribor_kat_opreme = KAT_II;
    s.ps = "10,5";
    s.naziv_opreme = "Ventil";
    const std::vector<std::string> zaglavlje(POLJA_STAVKE.begin(), POLJA_STAVKE.end());
    const auto z = ovranik::cli::procitaj_zaglavlje(zaglavlje);
    ASSERT_TRUE(z.zaglavlje);
    const auto c = celije(s);
    const auto red = ovranik::cli::procitaj_red(*z.zaglavlje, {c.begin(), c.end()});
    ASSERT_TRUE(red.ulaz) << (red.greske.empty() ? "" : red.greske.front());
    EXPECT_EQ(red.ulaz->sig_pribor_kat_opreme, KAT_II);
    EXPECT_EQ(red.ulaz->ps, 10.5);
    EXPECT_EQ(klasifikuj(*red.ulaz).kategorija, KAT_II);
}

}  // namespace
