// The window's controllers each on their own, offscreen, without the whole
// window: what each takes from the rest is given by the test.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>
#include <string>
#include <vector>

#include "app/kontroler_projekta.hpp"
#include "app/registar.hpp"
#include "okno_test.hpp"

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

    k.registar()->istorija().undo();
    EXPECT_TRUE(k.projekat().stavke.empty());
    EXPECT_FALSE(k.izmijenjen());

    k.zatvori_projekat();
    EXPECT_FALSE(k.ima_projekat());
    EXPECT_TRUE(k.dok_registra()->isHidden());
    EXPECT_EQ(prozor.windowTitle(), QStringLiteral("Ovranik"));
    EXPECT_EQ(stanja.back(), false);
    EXPECT_EQ(poruke.back(), QStringLiteral("Projekat zatvoren."));
}

}  // namespace
