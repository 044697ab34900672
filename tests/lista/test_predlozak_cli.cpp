// The template's rows and every value of its drop-down lists are accepted by
// the list reader of ovranik-cli, and so is a project item's row of cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lista/radna_knjiga.hpp"
#include "lista/red_unosa.hpp"
#include "lista/tabela_fajl.hpp"

namespace {

using namespace ped;
using namespace ped::lista;

TEST(PredlozakICitacListe, PrimjeriIVrijednostiSaListeSeCitaju) {
    auto t = procitaj_tabelu(xlsx_predloska());
    ASSERT_TRUE(t.tabela) << t.greska;
    const auto z = ovranik::lista::procitaj_zaglavlje(t.tabela->redovi.at(0));
    ASSERT_TRUE(z.zaglavlje) << z.greska;
    // A sheet's row ends at its last filled cell; the list reader pads it.
    for (auto& r : t.tabela->redovi) r.resize(z.zaglavlje->broj_celija);
    for (std::size_t i = 1; i < t.tabela->redovi.size(); ++i) {
        const auto red = ovranik::lista::procitaj_red(*z.zaglavlje, t.tabela->redovi[i]);
        EXPECT_TRUE(red.ulaz) << (red.greske.empty() ? "" : red.greske.front());
        // Every example derives its fluid's state and group, in agreement with
        // what it typed.
        EXPECT_TRUE(red.napomene.empty()) << red.napomene.front();
        EXPECT_FALSE(red.redovi_fluida.empty()) << i;
    }
    for (std::size_t k = 0; k < BROJ_POLJA; ++k) {
        for (std::string_view v : izbor_polja(k)) {
            auto celije = t.tabela->redovi.at(1);
            celije[k] = v;
            const auto red = ovranik::lista::procitaj_red(*z.zaglavlje, celije);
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
    const auto z = ovranik::lista::procitaj_zaglavlje(zaglavlje);
    ASSERT_TRUE(z.zaglavlje);
    const auto c = celije(s);
    const auto red = ovranik::lista::procitaj_red(*z.zaglavlje, {c.begin(), c.end()});
    ASSERT_TRUE(red.ulaz) << (red.greske.empty() ? "" : red.greske.front());
    EXPECT_EQ(red.ulaz->sig_pribor_kat_opreme, KAT_II);
    EXPECT_EQ(red.ulaz->ps, 10.5);
    EXPECT_EQ(klasifikuj(*red.ulaz).kategorija, KAT_II);
}

// An item checked in the core reads as the same record as its row of cells
// read by the list reader.
TEST(PredlozakICitacListe, ProvjeraStavkeKaoCitacListe) {
    std::vector<Stavka> stavke;
    for (auto vrsta : {"posuda", "cjevovod", "parni_kotao", "sigurnosni_pribor",
                       "pribor_pod_pritiskom", "kotao"})
        for (auto osnov : {"V", "DN", "OBA"})
            for (auto ps : {"", "0,5", "10", "250.5", "x"}) {
                Stavka s;
                s.vrsta_opreme = vrsta;
                s.osnov_pribora = osnov;
                s.ps = ps;
                s.v = "100";
                s.dn = "50";
                s.ts = "400";
                s.grupa_fluida = "1";
                s.sig_pribor_kat_opreme = KAT_I;
                s.nestabilni_gas = s.prenosni_aparat = s.ekspres_lonac = s.topla_voda = true;
                stavke.push_back(s);
            }
    const std::vector<std::string> zaglavlje(POLJA_STAVKE.begin(), POLJA_STAVKE.end());
    const auto z = *ovranik::lista::procitaj_zaglavlje(zaglavlje).zaglavlje;
    for (const Stavka& s : stavke) {
        SCOPED_TRACE(s.vrsta_opreme + " " + s.osnov_pribora + " " + s.ps);
        const auto c = celije(s);
        const auto red = ovranik::lista::procitaj_red(z, {c.begin(), c.end()});
        const auto p = provjeri_stavku(s);
        ASSERT_EQ(p.ulaz.has_value(), red.ulaz.has_value());
        if (!p.ulaz) continue;
        const auto a = klasifikuj(*p.ulaz), b = klasifikuj(*red.ulaz);
        EXPECT_EQ(a.kategorija, b.kategorija);
        EXPECT_EQ(a.primijenjeni_izuzeci, b.primijenjeni_izuzeci);
        EXPECT_EQ(a.obrazlozenje, b.obrazlozenje);
        EXPECT_EQ(p.ulaz->ts, red.ulaz->ts);
        EXPECT_EQ(p.ulaz->sig_pribor_kat_opreme, red.ulaz->sig_pribor_kat_opreme);
    }
}

}  // namespace
