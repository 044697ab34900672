// The report without the DejaVu faces and with the logo file beside the
// program. Both are chosen once per process, so this program has them set
// before any report: no font folders, and images/ copied next to it.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <variant>

#include "pdf_citac.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_report/izvjestaj.hpp"
#include "putanje/putanje.hpp"

using namespace ped;
using namespace ped::izvjestaj;
using namespace pdf_citac;

namespace {

class BezFontova : public ::testing::Environment {
public:
    void SetUp() override { postavi_foldere_fontova({}); }
};

[[maybe_unused]] ::testing::Environment* const bez_fontova =
    ::testing::AddGlobalTestEnvironment(new BezFontova);

const QString NASLOV = QStringLiteral("Izvještaj o klasifikaciji opreme pod pritiskom");
const QString PODNASLOV = QStringLiteral(
    "Direktiva 2014/68/EU (PED) — Prilog II (razvrstavanje) i Prilog III (moduli ocjenjivanja "
    "usklađenosti)");

QString izvjestaj(const QTemporaryDir& mapa) {
    UlazniPodaci u;
    u.ps = 10;
    u.v = 100;
    u.ts = 20;
    u.naziv_opreme = "Posuda čćđšž";
    const Rezultat r = klasifikuj(u);
    const QString put = mapa.filePath(QStringLiteral("izvjestaj.pdf"));
    napravi_izvjestaj(put, u, r);
    return put;
}

TEST(IzvjestajBezDejaVu, PisanUOsnovnimFontovima) {
    QTemporaryDir mapa;
    const QString pdf = izvjestaj(mapa);
    const Fontovi& f = registruj_fontove();
    EXPECT_EQ(f.r, QStringLiteral("Helvetica"));
    EXPECT_EQ(f.b, QStringLiteral("Helvetica-Bold"));
    EXPECT_EQ(f.i, QStringLiteral("Helvetica-Oblique"));

    const QString t = tekst(pdf);
    EXPECT_TRUE(
        po_redu(t, {NASLOV, QStringLiteral("Naziv opreme: Posuda čćđšž"),
                    QStringLiteral("ULAZNI PODACI"), QStringLiteral("NAPOMENE PRILOGA II")}));
    EXPECT_TRUE(t.contains(QStringLiteral("Strana 1 od ")));
    const QStringList imena = fontovi(pdf);
    ASSERT_FALSE(imena.isEmpty());
    // The base fonts stand for the system's sans-serif family; only where that
    // is not DejaVu itself can the report show it used none of the DejaVu files.
    if (QFontInfo(QFont(QStringLiteral("sans-serif"))).family().contains(QStringLiteral("DejaVu")))
        GTEST_SKIP() << "the sans-serif family of this system is DejaVu Sans";
    for (const QString& ime : imena)
        EXPECT_FALSE(ime.contains(QStringLiteral("DejaVu"))) << ime.toStdString();
}

TEST(IzvjestajSaLogom, LogoUmanjenDesnoUZaglavlju) {
    ASSERT_TRUE(QFileInfo::exists(putanje::LOGO()));
    const auto& logo = logo_za_pdf();
    ASSERT_TRUE(logo.has_value());
    EXPECT_EQ(logo->size(), QSize(520, 230));
    EXPECT_EQ(&logo_za_pdf(), &logo);  // computed once

    QTemporaryDir mapa;
    const QString pdf = izvjestaj(mapa);
    EXPECT_TRUE(tekst(pdf).startsWith(NASLOV + u' ' + PODNASLOV));
    bool ima_logo = false;
    for (const SlikaUPdf& s : slike(pdf))
        ima_logo |= s.strana == 1 && s.sirina == 520 && s.visina == 230;
    EXPECT_TRUE(ima_logo);

    // The logo's blue square lies in the header's right column (148 to 190 mm).
    const QImage izvor(putanje::LOGO());
    const QColor plava = izvor.pixelColor(izvor.width() / 5, izvor.height() / 4);
    constexpr double PX = 2;
    const QImage strana = slika_strane(pdf, 0, PX);
    auto plavo_na = [&](double x_mm) {
        for (double y = mm(18); y < mm(60); y += 0.5)
            if (blizu(strana.pixelColor(qRound(mm(x_mm) * PX), qRound(y * PX)), plava, 30))
                return true;
        return false;
    };
    EXPECT_TRUE(plavo_na(155));
    EXPECT_FALSE(plavo_na(145));
}

}  // namespace
