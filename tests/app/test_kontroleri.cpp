// The window's controllers each on their own, offscreen, without the whole
// window: what each takes from the rest is given by the test.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <memory>
#include <string>
#include <vector>

#include "app/dokumenti.hpp"
#include "app/forma_glavnog_prozora.hpp"
#include "app/kontroler_dijagrama.hpp"
#include "app/kontroler_forme.hpp"
#include "app/kontroler_projekta.hpp"
#include "app/kontroler_rezultata.hpp"
#include "app/registar.hpp"
#include "okno_test.hpp"
#include "ped_charts/platno.hpp"
#include "qtekst/qtekst.hpp"

namespace {

using okno_test::LazniDijalozi;

class Kontroleri : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(podesavanja_.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, podesavanja_.path());
        prethodni_ = postavi_dijaloge(&dijalozi_);
    }
    void TearDown() override { postavi_dijaloge(prethodni_); }

    LazniDijalozi dijalozi_;

private:
    QTemporaryDir podesavanja_;
    Dijalozi* prethodni_ = nullptr;
};

// The project over a bare main window: its dock and menu, the form's item
// taken by the register's commands, rows put back into the form, and the
// window told when a project opens or closes.
TEST_F(Kontroleri, ProjekatNadGolimProzorom) {
    QMainWindow prozor;
    prozor.setWindowTitle(QStringLiteral("Ovranik"));
    ped::Stavka forma;
    forma.vrsta_opreme = std::string(ped::OPREMA_POSUDA);
    forma.ps = "10";
    forma.v = "100";
    forma.oznaka_projekta = "P-1";
    std::vector<ped::Stavka> ucitane;
    std::vector<bool> stanja;
    QStringList poruke;
    KontrolerProjekta k(
        prozor, {[&] { return forma; }, [&](const ped::Stavka& s) { ucitane.push_back(s); },
                 [&](const QString& p) { poruke << p; }, [&](bool ima) { stanja.push_back(ima); }});
    ASSERT_NE(k.meni_projekta(), nullptr);
    EXPECT_TRUE(prozor.menuBar()->actions().contains(k.meni_projekta()->menuAction()));
    EXPECT_TRUE(k.dok_registra()->isHidden());
    EXPECT_FALSE(k.ima_projekat());
    EXPECT_EQ(stanja, std::vector<bool>{false});

    k.novi_projekat();
    EXPECT_TRUE(k.ima_projekat());
    EXPECT_FALSE(k.dok_registra()->isHidden());
    EXPECT_EQ(prozor.windowTitle(), QStringLiteral("Novi projekat[*] — Ovranik"));
    EXPECT_EQ(stanja.back(), true);

    k.dodaj_stavku();
    ASSERT_EQ(k.projekat().stavke.size(), 1u);
    EXPECT_EQ(k.projekat().stavke[0], forma);
    EXPECT_TRUE(k.izmijenjen());
    // The row the command selected went into the form.
    ASSERT_FALSE(ucitane.empty());
    EXPECT_EQ(ucitane.back(), forma);

    k.dokument().ponisti();
    EXPECT_TRUE(k.projekat().stavke.empty());
    EXPECT_FALSE(k.izmijenjen());

    k.zatvori_projekat();
    EXPECT_FALSE(k.ima_projekat());
    EXPECT_TRUE(k.dok_registra()->isHidden());
    EXPECT_EQ(prozor.windowTitle(), QStringLiteral("Ovranik"));
    EXPECT_EQ(stanja.back(), false);
    EXPECT_EQ(poruke.back(), QStringLiteral("Projekat zatvoren."));
}

// The form, result and diagram controllers over the loaded form, without the
// window around them.
class KontroleriForme : public Kontroleri {
protected:
    void SetUp() override {
        Kontroleri::SetUp();
        ucitaj_ui(okno_test::FORMA, &prozor_, w_);
        ui_ = FormaGlavnogProzora::iz(w_);
        forma_ = std::make_unique<KontrolerForme>(
            ui_, QStringLiteral(UI_DIR),
            VezeForme{[this] { ++izbora_; }, [this] { ++izmjena_; }, [this] { ++racunanja_; },
                      [](const QString&) {}});
    }

    QMainWindow prozor_;
    WidgetiForme w_;
    FormaGlavnogProzora ui_{};
    std::unique_ptr<KontrolerForme> forma_;
    int izbora_ = 0, izmjena_ = 0, racunanja_ = 0;
};

// A choice enables the fields of its table and says so; an item goes into
// the form and comes back the same; a failing field is marked.
TEST_F(KontroleriForme, FormaBezProzora) {
    ui_.cboVrstaOpreme->setCurrentIndex(
        ui_.cboVrstaOpreme->findData(QString::fromLatin1(ped::OPREMA_CJEVOVOD.data())));
    EXPECT_EQ(izbora_, 1);
    EXPECT_EQ(forma_->tekuca_tabela(), 7);  // gas, group 2
    EXPECT_FALSE(ui_.spinV->isEnabled());
    EXPECT_TRUE(ui_.spinDN->isEnabled());

    ui_.spinPS->setText(QStringLiteral("10"));
    ui_.spinDN->setText(QStringLiteral("100"));
    EXPECT_GE(izmjena_, 2);
    const ped::Stavka s = forma_->stavka_iz_forme();
    EXPECT_EQ(s.ps, "10");
    EXPECT_EQ(s.dn, "100");
    EXPECT_TRUE(forma_->provjeri().ulaz.has_value());

    forma_->resetuj();
    EXPECT_EQ(forma_->procitaj_ulaz().vrsta_opreme, ped::OPREMA_POSUDA);
    forma_->ucitaj_stavku(s);
    EXPECT_EQ(forma_->stavka_iz_forme(), s);

    ui_.spinPS->clear();
    EXPECT_FALSE(forma_->provjeri().ulaz.has_value());
    EXPECT_TRUE(ui_.spinPS->property("nevalidno").toBool());
    // Enter in a number field asks the window to calculate.
    QTest::keyClick(ui_.spinDN, Qt::Key_Return);
    EXPECT_EQ(racunanja_, 1);
}

// A workbook's value (more decimals than one may type) through the form: it
// comes back the same value while its field is unedited, a diagram click
// taken back restores it, and an edit or a reset makes the field typed text.
TEST_F(KontroleriForme, VrijednostKrozFormu) {
    const struct {
        std::string_view vrsta;
        ped::Polje polje;
        const char* vrijednost;
    } slucajevi[] = {
        {ped::OPREMA_POSUDA, ped::Polje::PS, "0.50001"},
        {ped::OPREMA_POSUDA, ped::Polje::V, "100.000001"},
        {ped::OPREMA_CJEVOVOD, ped::Polje::DN, "25.000001"},
        {ped::OPREMA_POSUDA, ped::Polje::TS, "-10.123456"},
    };
    for (const auto& c : slucajevi) {
        SCOPED_TRACE(c.vrijednost);
        ped::Stavka s;
        s.vrsta_opreme = std::string(c.vrsta);
        s.faza_fluida = std::string(ped::FAZA_GAS);
        s.grupa_fluida = "2";
        s.osnov_pribora = "V";
        s.ps = "10";
        (c.vrsta == ped::OPREMA_CJEVOVOD ? s.dn : s.v) = "100";
        std::string* tekst = c.polje == ped::Polje::PS   ? &s.ps
                             : c.polje == ped::Polje::V  ? &s.v
                             : c.polje == ped::Polje::DN ? &s.dn
                                                         : &s.ts;
        *tekst = c.vrijednost;
        s.po_vrijednosti[ped::indeks(c.polje)] = true;

        forma_->ucitaj_stavku(s);
        EXPECT_EQ(forma_->polje(c.polje)->text(), QString::fromLatin1(c.vrijednost));
        EXPECT_EQ(forma_->stavka_iz_forme(), s);
        EXPECT_TRUE(forma_->provjeri().ulaz.has_value());

        // Taken and put back, as a diagram click taken back does.
        const KontrolerForme::StanjePolja prije = forma_->stanje_polja(c.polje);
        forma_->polje(c.polje)->setText(QStringLiteral("1"));
        EXPECT_FALSE(forma_->stavka_iz_forme().po_vrijednosti[ped::indeks(c.polje)]);
        forma_->vrati_polje(c.polje, prije);
        EXPECT_EQ(forma_->stavka_iz_forme(), s);

        // The same text typed after an edit is typed text, and refused.
        forma_->polje(c.polje)->setText(QStringLiteral("1"));
        forma_->polje(c.polje)->setText(QString::fromLatin1(c.vrijednost));
        EXPECT_FALSE(forma_->stavka_iz_forme().po_vrijednosti[ped::indeks(c.polje)]);
        EXPECT_FALSE(forma_->provjeri().ulaz.has_value());

        forma_->ucitaj_stavku(s);
        forma_->resetuj();
        EXPECT_EQ(forma_->stavka_iz_forme().po_vrijednosti, (std::array<bool, 4>{}));
    }
}

// A result shown, outdated once, taken back, and cleared.
TEST_F(KontroleriForme, RezultatBezProzora) {
    KontrolerRezultata r(ui_);
    r.prikazi_prazno();
    EXPECT_FALSE(r.oznaci_zastarjelo());  // nothing on show
    ped::UlazniPodaci u;
    u.vrsta_opreme = std::string(ped::OPREMA_POSUDA);
    u.ps = 10;
    u.v = 100;
    const ped::Rezultat rez = ped::klasifikuj(u);
    r.prikazi(u, rez, ped::Stavka{});
    const KontrolerRezultata::Stanje svjeze = r.stanje();
    EXPECT_EQ(ui_.lblKategorijaNaziv->text(), ped::q(ped::naziv_rezultata(rez)));
    EXPECT_TRUE(r.oznaci_zastarjelo());
    EXPECT_FALSE(r.oznaci_zastarjelo());
    EXPECT_EQ(ui_.lblKategorijaOpis->text(), dokumenti::OPIS_ZASTARJELO);
    r.vrati(svjeze);
    EXPECT_FALSE(r.zastarjelo());
    EXPECT_EQ(ui_.lblKategorijaOpis->text(), ped::q(ped::kratki_opis_rezultata(rez)));
    r.prikazi_prazno();
    EXPECT_FALSE(r.rezultat());
    EXPECT_EQ(ui_.lblKategorijaNaziv->text(), dokumenti::NAZIV_PRAZAN);
}

// The preview follows the form; a click on the table puts its point into the
// form and asks for a calculation; Ctrl+Z's command takes the typed values back.
TEST_F(KontroleriForme, DijagramBezProzora) {
    KontrolerRezultata r(ui_);
    QStringList poruke;
    KontrolerDijagrama d(
        ui_, *forma_, r,
        VezeDijagrama{[this] { ++racunanja_; }, [&](const QString& p) { poruke << p; },
                      [](const QString&, const QString&) { return true; }});
    d.prikazi_tekucu_tabelu();
    ASSERT_TRUE(d.platno()->trenutna().has_value());
    EXPECT_EQ(d.platno()->trenutna()->broj_tabele, forma_->tekuca_tabela());
    EXPECT_FALSE(d.platno()->trenutna()->ps);

    ui_.spinPS->setText(QStringLiteral("3"));
    d.postavi_tacku(200, 12, true);
    EXPECT_EQ(racunanja_, 1);
    EXPECT_EQ(ui_.spinPS->text(), QStringLiteral("12"));
    EXPECT_EQ(ui_.spinV->text(), QStringLiteral("200"));
    d.ponisti_klik();
    EXPECT_EQ(ui_.spinPS->text(), QStringLiteral("3"));
    EXPECT_EQ(ui_.spinV->text(), QString());
    EXPECT_FALSE(r.rezultat());
}

}  // namespace
