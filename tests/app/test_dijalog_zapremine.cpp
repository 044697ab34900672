// The helper dialog of V and DN on the offscreen platform: typed geometry to
// litres with the formula used, NPS to DN, what "Primijeni" hands back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <ostream>

#include "app/dijalog_zapremine.hpp"
#include "app/qtui.hpp"

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString FORMA = QStringLiteral(UI_DIR "/zapremina.ui");

// GoogleTest builds a new fixture for each test, so d starts anew on the volume tab and no test
// sees what another typed. Widgets are reached by object name through forma(), which ties these
// tests to the names in the .ui file.
class DijalogZapremineTest : public ::testing::Test {
protected:
    template <typename T>
    T* w(const char* ime) const {
        return d.forma().w<T>(QString::fromLatin1(ime));
    }
    QLineEdit* polje(const char* ime) const { return w<QLineEdit>(ime); }
    QString tekst(const char* ime) const { return w<QLabel>(ime)->text(); }
    // Types as a user does, through the field's validator.
    void upisi(const char* ime, const QString& t) {
        // keyClicks sends one key press per character, and the validator may refuse each of them.
        // QLineEdit::setText would bypass the validator, and without clear() the new characters
        // would join the old ones.
        polje(ime)->clear();
        QTest::keyClicks(polje(ime), t);
    }
    void izaberi(const char* combo, const QString& kljuc) {
        QComboBox* c = w<QComboBox>(combo);
        // Selects by the key stored with the entry, not by its visible label. An unknown key makes
        // findData return -1, which leaves the combo box with nothing selected.
        c->setCurrentIndex(c->findData(kljuc));
    }

    DijalogZapremine d{nullptr, DijalogZapremine::Kartica::ZAPREMINA, FORMA};
};

TEST_F(DijalogZapremineTest, ShellWithTwoHeadsAndFlanges) {
    EXPECT_EQ(w<QTabWidget>("tabPomoc")->currentIndex(), 0);
    EXPECT_FALSE(w<QPushButton>("btnPrimijeniV")->isEnabled());
    EXPECT_EQ(tekst("lblPoruka"), QStringLiteral("D — vrijednost nije unesena."));

    // In mm, the cylinder with both straight flanges is π·1000²/4·(2000 + 40 + 40), or 1633,628 l;
    // two 2:1 heads of 130,900 l each bring it to 1895,428 l. One flange is typed with a comma and
    // the other with a dot, as both count as decimal separators.
    upisi("spinD", QStringLiteral("1000"));
    upisi("spinL", QStringLiteral("2000"));
    upisi("spinH1", QStringLiteral("40,0"));
    upisi("spinH2", QStringLiteral("40.0"));
    EXPECT_EQ(tekst("lblRezultat"), QStringLiteral("V = 1895,4276 l"));
    EXPECT_TRUE(
        tekst("lblFormula").startsWith(QStringLiteral("V = π·D²/4·(L + h₁ + h₂) + V₁ + V₂\n")));
    EXPECT_TRUE(tekst("lblPoruka").isEmpty());

    // A Klöpper head instead of the second 2:1 head: 130,900 − 98,966 l less.
    izaberi("cboDance2", QStringLiteral("klopper"));
    EXPECT_EQ(tekst("lblRezultat"), QStringLiteral("V = 1863,4939 l"));
    EXPECT_TRUE(tekst("lblFormula").contains(QStringLiteral("Klöpper")));

    // The spy has to exist before the click, since it records only signals emitted after it was
    // made.
    QSignalSpy prihvaceno(&d, &QDialog::accepted);
    w<QPushButton>("btnPrimijeniV")->click();
    EXPECT_EQ(prihvaceno.count(), 1);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // Stops the test here if there is no volume, because the next line dereferences the optional.
    ASSERT_TRUE(d.v());
    EXPECT_NEAR(*d.v(), 1863.4939, 0.0001);
    EXPECT_FALSE(d.dn());
    // The text for the caller's field carries the decimal comma but neither "V =" nor the unit.
    EXPECT_EQ(d.tekst_za_polje(), QStringLiteral("1863,4939"));
}

TEST_F(DijalogZapremineTest, SphereNeedsOnlyD) {
    upisi("spinD", QStringLiteral("1000"));
    // An L typed before the switch to a sphere must not count: π·1000³/6 mm³ is 523,5988 l
    // whatever L holds.
    upisi("spinL", QStringLiteral("500"));
    w<QRadioButton>("rbSfera")->setChecked(true);
    EXPECT_FALSE(polje("spinL")->isEnabled());
    EXPECT_FALSE(w<QComboBox>("cboDance1")->isEnabled());
    EXPECT_EQ(tekst("lblRezultat"), QStringLiteral("V = 523,5988 l"));
    EXPECT_EQ(tekst("lblFormula"), QStringLiteral("V = π·D³/6"));
    w<QRadioButton>("rbPlast")->setChecked(true);
    EXPECT_TRUE(polje("spinL")->isEnabled());
}

TEST_F(DijalogZapremineTest, NothingToApplyWithoutAVolume) {
    // The validator keeps letters and a minus out of the fields.
    upisi("spinD", QStringLiteral("-1e3"));
    // The minus and the "e" are refused one key at a time while the digits pass, so "-1e3" leaves
    // 13.
    EXPECT_EQ(polje("spinD")->text(), QStringLiteral("13"));
    upisi("spinD", QStringLiteral("0"));
    EXPECT_EQ(tekst("lblRezultat"), QStringLiteral("V = -"));
    EXPECT_EQ(tekst("lblPoruka"), QStringLiteral("D — mora biti veće od 0."));
    EXPECT_FALSE(w<QPushButton>("btnPrimijeniV")->isEnabled());
    // Above the bound of the field V.
    w<QRadioButton>("rbSfera")->setChecked(true);
    // A sphere of 30000 mm holds π·30000³/6 mm³, about 14,1 million litres, which is over the
    // limit of 10 million.
    upisi("spinD", QStringLiteral("30000"));
    EXPECT_FALSE(w<QPushButton>("btnPrimijeniV")->isEnabled());
    EXPECT_TRUE(tekst("lblPoruka").contains(QStringLiteral("najviše 10000000 l")));
}

TEST_F(DijalogZapremineTest, ClosingAppliesNothing) {
    upisi("spinD", QStringLiteral("1000"));
    QSignalSpy odbijeno(&d, &QDialog::rejected);
    w<QPushButton>("btnZatvori")->click();
    EXPECT_EQ(odbijeno.count(), 1);
    EXPECT_FALSE(d.v());
    EXPECT_FALSE(d.dn());
    EXPECT_TRUE(d.tekst_za_polje().isEmpty());
}

TEST(DijalogZapremineNps, NpsToDn) {
    DijalogZapremine d(nullptr, DijalogZapremine::Kartica::NPS, FORMA);
    EXPECT_EQ(d.forma().w<QTabWidget>(QStringLiteral("tabPomoc"))->currentIndex(), 1);
    auto* nps = d.forma().w<QComboBox>(QStringLiteral("cboNps"));
    ASSERT_EQ(nps->count(), 32);
    EXPECT_EQ(nps->itemText(0), QStringLiteral("NPS ½"));
    EXPECT_EQ(nps->itemText(nps->count() - 1), QStringLiteral("NPS 48"));
    auto* rezultat = d.forma().w<QLabel>(QStringLiteral("lblDnRezultat"));
    // The first entry is already selected when the dialog opens, so the result shows DN 15 before
    // anything is chosen.
    EXPECT_EQ(rezultat->text(), QStringLiteral("DN 15"));
    nps->setCurrentIndex(nps->findText(QStringLiteral("NPS 1¼")));
    EXPECT_EQ(rezultat->text(), QStringLiteral("DN 32"));
    // findText matches the whole label by default, so "NPS 6" cannot land on a longer label such
    // as one ending in 16.
    nps->setCurrentIndex(nps->findText(QStringLiteral("NPS 6")));
    EXPECT_EQ(rezultat->text(), QStringLiteral("DN 150"));

    d.forma().w<QPushButton>(QStringLiteral("btnPrimijeniDN"))->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // An empty optional never equals a number, so this also proves that a DN was handed back.
    EXPECT_EQ(d.dn(), 150);
    EXPECT_FALSE(d.v());
    EXPECT_EQ(d.tekst_za_polje(), QStringLiteral("150"));
}

TEST(DijalogZapremineForma, MissingFormFailsLoudly) {
    // A form that cannot be loaded has to throw from the constructor, so no half-built dialog
    // reaches the caller.
    EXPECT_THROW(DijalogZapremine(nullptr, DijalogZapremine::Kartica::ZAPREMINA,
                                  QStringLiteral(UI_DIR "/nema.ui")),
                 GreskaForme);
}

}  // namespace
