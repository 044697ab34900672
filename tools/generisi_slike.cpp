// Draws the program's own artwork into the images folder: the logo, the
// window icon, the five button icons and the small pictures the style sheet
// uses. The files are kept in the repository as data; run this again only
// when the artwork changes:
//
//     generisi_slike <images folder>
//
// Everything is drawn with QPainter in DejaVu Sans on the offscreen
// platform, so the output does not depend on a desktop session.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QString>
#include <QTextStream>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "ped_logic/ped_logic.hpp"
#include "qtekst/qtekst.hpp"

namespace {

// Palette of the artwork: the accent of the style sheet, a dark navy for
// outlines and the five category colours for the gauge scale.
const QColor PLAVA("#005fb8");
const QColor TAMNOPLAVA("#1f3a5f");
const QColor TEKST("#1b1b1b");
const QColor SIVA("#5d5d5d");
const QColor BIJELA("#ffffff");

QColor boja(ped::Kategorija k) { return QColor(ped::q(ped::boja_kategorije(k))); }

const std::array<QColor, 5> BOJE_KATEGORIJA = {
    boja(ped::KAT_SEP), boja(ped::KAT_I), boja(ped::KAT_II), boja(ped::KAT_III), boja(ped::KAT_IV)};
const QColor CRVENA = boja(ped::KAT_IV);
const QColor ZELENA = boja(ped::KAT_I);

const QString FONT = QStringLiteral("DejaVu Sans");

QImage prazna(int sirina, int visina, const QColor& pozadina = Qt::transparent) {
    QImage slika(sirina, visina, QImage::Format_ARGB32_Premultiplied);
    slika.fill(pozadina);
    return slika;
}

void pripremi(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QFont font(double piksela, bool debeo) {
    QFont f(FONT);
    f.setPixelSize(static_cast<int>(std::lround(piksela)));
    f.setBold(debeo);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Angle on the gauge dial: 0 = start of the scale (lower left), 1 = its end
// (lower right); the scale spans 270 degrees, clockwise.
constexpr double POCETAK_SKALE = 225.0;
constexpr double RASPON_SKALE = 270.0;

QPointF na_krugu(QPointF centar, double r, double stepeni) {
    const double rad = stepeni * std::numbers::pi / 180.0;
    return {centar.x() + r * std::cos(rad), centar.y() - r * std::sin(rad)};
}

// The mark: a blue rounded tile with a white manometer whose scale is split
// into the five category colours and whose needle stands in category II.
void nacrtaj_znak(QPainter& p, const QRectF& okvir) {
    const double a = okvir.width();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(PLAVA);
    p.drawRoundedRect(okvir, a * 0.19, a * 0.19);

    const QPointF c = okvir.center() - QPointF(0, a * 0.03);
    const double r_lica = a * 0.36;
    p.setBrush(BIJELA);
    p.drawEllipse(c, r_lica, r_lica);

    // Coloured scale, one arc segment per category with a small gap.
    const double r_skale = r_lica * 0.78;
    const double debljina = r_lica * 0.2;
    const double segment = RASPON_SKALE / 5.0;
    QPen olovka;
    olovka.setWidthF(debljina);
    olovka.setCapStyle(Qt::FlatCap);
    const QRectF luk(c.x() - r_skale, c.y() - r_skale, 2 * r_skale, 2 * r_skale);
    for (int i = 0; i < 5; ++i) {
        olovka.setColor(BOJE_KATEGORIJA[static_cast<size_t>(i)]);
        p.setPen(olovka);
        const double od = POCETAK_SKALE - i * segment - 1.5;
        p.drawArc(luk, static_cast<int>(std::lround(od * 16)),
                  static_cast<int>(std::lround(-(segment - 3.0) * 16)));
    }

    // Needle: a slim navy triangle from the hub into the third segment.
    const double ugao = POCETAK_SKALE - 2.45 * segment;
    const QPointF vrh = na_krugu(c, r_skale * 1.02, ugao);
    const QPointF l = na_krugu(c, r_lica * 0.09, ugao + 90);
    const QPointF d = na_krugu(c, r_lica * 0.09, ugao - 90);
    const QPointF rep = na_krugu(c, r_lica * 0.16, ugao + 180);
    p.setPen(Qt::NoPen);
    p.setBrush(TAMNOPLAVA);
    p.drawPolygon(QPolygonF({vrh, l, rep, d}));
    p.drawEllipse(c, r_lica * 0.13, r_lica * 0.13);
    p.setBrush(BIJELA);
    p.drawEllipse(c, r_lica * 0.05, r_lica * 0.05);

    // Stub of the pressure connection under the dial.
    p.setBrush(BIJELA);
    const double w = r_lica * 0.34;
    p.drawRoundedRect(QRectF(c.x() - w / 2, c.y() + r_lica * 0.93, w, a * 0.075), w * 0.15,
                      w * 0.15);
    p.restore();
}

// Logo for a light background, 97 : 43. It is shown small (about 200 px
// wide), so it holds only the mark, the name and the directive.
QImage logo() {
    const int W = 970, H = 430;
    QImage slika = prazna(W, H, BIJELA);
    QPainter p(&slika);
    pripremi(p);

    const double strana = 310;
    const QRectF znak(40, (H - strana) / 2, strana, strana);
    nacrtaj_znak(p, znak);

    // The name fills the width right of the mark; the directive is set to
    // the same width below an accent rule.
    const double x = znak.right() + 44;
    const double sirina = W - 40 - x;
    const QString ime = QStringLiteral("Ovranik");
    const QString direktiva = QStringLiteral("PED 2014/68/EU");

    QFont naslov = font(100, true);
    naslov.setPixelSize(
        static_cast<int>(100 * sirina / QFontMetricsF(naslov).boundingRect(ime).width()));
    QFont podnaslov = font(100, false);
    podnaslov.setPixelSize(
        static_cast<int>(100 * sirina / QFontMetricsF(podnaslov).boundingRect(direktiva).width()));
    const QFontMetricsF mn(naslov), mp(podnaslov);

    const QRectF okvir_imena = mn.tightBoundingRect(ime);
    const QRectF okvir_direktive = mp.tightBoundingRect(direktiva);
    const double crta = 8, razmak = 26;
    const double visina = okvir_imena.height() + razmak + crta + razmak + okvir_direktive.height();
    const double vrh = (H - visina) / 2;

    p.setPen(TEKST);
    p.setFont(naslov);
    p.drawText(QPointF(x - okvir_imena.left(), vrh - okvir_imena.top()), ime);

    p.setPen(Qt::NoPen);
    p.setBrush(PLAVA);
    const double y_crta = vrh + okvir_imena.height() + razmak;
    p.drawRoundedRect(QRectF(x, y_crta, sirina, crta), crta / 2, crta / 2);

    p.setPen(PLAVA);
    p.setFont(podnaslov);
    p.drawText(QPointF(x - okvir_direktive.left(), y_crta + crta + razmak - okvir_direktive.top()),
               direktiva);
    p.end();
    return slika.convertToFormat(QImage::Format_RGB32);
}

QImage ikona_prozora() {
    QImage slika = prazna(256, 256);
    QPainter p(&slika);
    pripremi(p);
    nacrtaj_znak(p, QRectF(8, 8, 240, 240));
    return slika;
}

// --- Button icons: 64 x 64, flat, navy outlines and accent fills. ---------

QImage ikona(const std::function<void(QPainter&)>& crtaj) {
    QImage slika = prazna(64, 64);
    QPainter p(&slika);
    pripremi(p);
    crtaj(p);
    return slika;
}

void kalkulator(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(TAMNOPLAVA);
    p.drawRoundedRect(QRectF(11, 4, 42, 56), 7, 7);
    p.setBrush(QColor("#e3f0fc"));
    p.drawRoundedRect(QRectF(17, 10, 30, 13), 3, 3);
    p.setBrush(PLAVA);
    p.drawRect(QRectF(36, 14, 8, 5));
    const double k = 8, razmak = 3;
    for (int red = 0; red < 3; ++red)
        for (int kol = 0; kol < 3; ++kol) {
            const QRectF t(17 + kol * (k + razmak), 28 + red * (k + razmak), k, k);
            p.setBrush(red == 2 && kol == 2 ? ZELENA : BIJELA);
            p.drawRoundedRect(t, 2, 2);
        }
}

void pdf(QPainter& p) {
    QPainterPath list;
    list.moveTo(12, 6);
    list.lineTo(38, 6);
    list.lineTo(52, 20);
    list.lineTo(52, 58);
    list.lineTo(12, 58);
    list.closeSubpath();
    QPen okvir(TAMNOPLAVA, 3.5);
    okvir.setJoinStyle(Qt::RoundJoin);
    p.setPen(okvir);
    p.setBrush(BIJELA);
    p.drawPath(list);
    p.setBrush(TAMNOPLAVA);
    p.drawPolygon(QPolygonF({QPointF(38, 6), QPointF(38, 20), QPointF(52, 20)}));
    p.setPen(Qt::NoPen);
    p.setBrush(CRVENA);
    p.drawRoundedRect(QRectF(4, 30, 46, 20), 3, 3);
    p.setPen(BIJELA);
    p.setFont(font(15, true));
    p.drawText(QRectF(4, 30, 46, 20), Qt::AlignCenter, QStringLiteral("PDF"));
}

void knjiga(QPainter& p) {
    p.setPen(Qt::NoPen);
    // Cover under the pages.
    p.setBrush(TAMNOPLAVA);
    QPainterPath korice;
    korice.moveTo(4, 16);
    korice.lineTo(4, 54);
    korice.cubicTo(14, 50, 24, 50, 32, 56);
    korice.cubicTo(40, 50, 50, 50, 60, 54);
    korice.lineTo(60, 16);
    korice.closeSubpath();
    p.drawPath(korice);
    // Two pages.
    p.setBrush(PLAVA);
    QPainterPath lijeva;
    lijeva.moveTo(8, 10);
    lijeva.cubicTo(16, 7, 24, 8, 30, 13);
    lijeva.lineTo(30, 51);
    lijeva.cubicTo(24, 46, 16, 45, 8, 48);
    lijeva.closeSubpath();
    p.drawPath(lijeva);
    QTransform ogledalo;
    ogledalo.translate(64, 0);
    ogledalo.scale(-1, 1);
    p.drawPath(ogledalo.map(lijeva));
    // Lines of text.
    QPen linija(BIJELA, 2.6);
    linija.setCapStyle(Qt::RoundCap);
    p.setPen(linija);
    for (int i = 0; i < 4; ++i) {
        const double y = 19 + i * 7.5;
        p.drawLine(QPointF(13, y), QPointF(25, y + 1.5));
        p.drawLine(QPointF(51, y), QPointF(39, y + 1.5));
    }
}

void informacija(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(PLAVA);
    p.drawEllipse(QPointF(32, 32), 27, 27);
    p.setBrush(BIJELA);
    p.drawEllipse(QPointF(32, 18.5), 4.6, 4.6);
    p.drawRoundedRect(QRectF(27.8, 26, 8.4, 24), 2.5, 2.5);
}

void izlaz(QPainter& p) {
    // Door frame open on the right, the door leaf and an arrow going out.
    QPen okvir(TAMNOPLAVA, 4.5);
    okvir.setJoinStyle(Qt::RoundJoin);
    okvir.setCapStyle(Qt::RoundCap);
    p.setPen(okvir);
    p.setBrush(Qt::NoBrush);
    QPainterPath dovratak;
    dovratak.moveTo(38, 20);
    dovratak.lineTo(38, 7);
    dovratak.lineTo(8, 7);
    dovratak.lineTo(8, 57);
    dovratak.lineTo(38, 57);
    dovratak.lineTo(38, 44);
    p.drawPath(dovratak);
    p.setPen(Qt::NoPen);
    p.setBrush(PLAVA);
    p.drawPolygon(QPolygonF({QPointF(8, 7), QPointF(26, 13), QPointF(26, 61), QPointF(8, 57)}));
    p.setBrush(BIJELA);
    p.drawEllipse(QPointF(21, 36), 2.2, 2.2);
    p.setBrush(CRVENA);
    p.drawPolygon(QPolygonF({QPointF(30, 28), QPointF(44, 28), QPointF(44, 19), QPointF(60, 32),
                             QPointF(44, 45), QPointF(44, 36), QPointF(30, 36)}));
}

// --- Small pictures of the style sheet, each also at twice the size. -----

QImage strelica(int velicina, const QColor& boja) {
    QImage slika = prazna(velicina, velicina);
    QPainter p(&slika);
    pripremi(p);
    const double s = velicina / 12.0;
    QPen olovka(boja, 1.7 * s);
    olovka.setCapStyle(Qt::RoundCap);
    olovka.setJoinStyle(Qt::RoundJoin);
    p.setPen(olovka);
    p.drawPolyline(
        QPolygonF({QPointF(2.5 * s, 4.5 * s), QPointF(6 * s, 8 * s), QPointF(9.5 * s, 4.5 * s)}));
    return slika;
}

QImage kvacica(int velicina, const QColor& boja) {
    QImage slika = prazna(velicina, velicina);
    QPainter p(&slika);
    pripremi(p);
    const double s = velicina / 12.0;
    QPen olovka(boja, 1.8 * s);
    olovka.setCapStyle(Qt::RoundCap);
    olovka.setJoinStyle(Qt::RoundJoin);
    p.setPen(olovka);
    p.drawPolyline(QPolygonF(
        {QPointF(2.3 * s, 6.3 * s), QPointF(4.9 * s, 8.9 * s), QPointF(9.8 * s, 3.2 * s)}));
    return slika;
}

bool sacuvaj(const QImage& slika, const QDir& folder, const QString& ime, int kvalitet = -1) {
    const QString putanja = folder.filePath(ime);
    if (!slika.save(putanja, nullptr, kvalitet)) {
        QTextStream(stderr) << "Ne mogu zapisati " << putanja << '\n';
        return false;
    }
    QTextStream(stdout) << putanja << "  " << slika.width() << "x" << slika.height() << '\n';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList argumenti = QGuiApplication::arguments();
    if (argumenti.size() != 2) {
        QTextStream(stderr) << "Upotreba: generisi_slike <folder za slike>\n";
        return 2;
    }
    QDir folder(argumenti.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "Ne mogu napraviti folder " << folder.path() << '\n';
        return 1;
    }

    const QColor SIVA_STRELICA("#a0a0a0");
    bool uspjeh = true;
    uspjeh &= sacuvaj(logo(), folder, QStringLiteral("PED_logo_white.jpg"), 95);
    uspjeh &= sacuvaj(ikona_prozora(), folder, QStringLiteral("PED_icon.png"));
    uspjeh &= sacuvaj(ikona(kalkulator), folder, QStringLiteral("icon_calculate.png"));
    uspjeh &= sacuvaj(ikona(pdf), folder, QStringLiteral("icon_pdf.png"));
    uspjeh &= sacuvaj(ikona(knjiga), folder, QStringLiteral("icon_documentation.png"));
    uspjeh &= sacuvaj(ikona(informacija), folder, QStringLiteral("icon_about.png"));
    uspjeh &= sacuvaj(ikona(izlaz), folder, QStringLiteral("icon_exit.png"));
    uspjeh &= sacuvaj(strelica(12, TEKST), folder, QStringLiteral("strelica_dolje.png"));
    uspjeh &= sacuvaj(strelica(24, TEKST), folder, QStringLiteral("strelica_dolje@2x.png"));
    uspjeh &=
        sacuvaj(strelica(12, SIVA_STRELICA), folder, QStringLiteral("strelica_dolje_siva.png"));
    uspjeh &=
        sacuvaj(strelica(24, SIVA_STRELICA), folder, QStringLiteral("strelica_dolje_siva@2x.png"));
    uspjeh &= sacuvaj(kvacica(12, BIJELA), folder, QStringLiteral("kvacica.png"));
    uspjeh &= sacuvaj(kvacica(24, BIJELA), folder, QStringLiteral("kvacica@2x.png"));
    return uspjeh ? 0 : 1;
}
