// Reading written reports back: text per page with poppler's pdftotext, word
// boxes, embedded images and fonts, page counts and rendered pages with Qt PDF.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <utility>
#include <vector>

// Readable QString values in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pdf_citac {

inline constexpr double PT_PO_MM = 72.0 / 25.4;
inline constexpr double SIRINA_PT = 210 * PT_PO_MM, VISINA_PT = 297 * PT_PO_MM;

inline double mm(double v) { return v * PT_PO_MM; }

inline QString pokreni(const QString& program, const QStringList& argumenti) {
    QProcess p;
    p.start(program, argumenti);
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Ligatures spelled out and every run of blanks and line ends one blank, so
// that texts compare regardless of where lines were broken.
inline QString normalizuj(QString t) {
    for (const auto& [lig, slova] : {std::pair{u'\uFB00', "ff"},
                                     {u'\uFB01', "fi"},
                                     {u'\uFB02', "fl"},
                                     {u'\uFB03', "ffi"},
                                     {u'\uFB04', "ffl"}})
        t.replace(QChar(lig), QLatin1String(slova));
    return t.simplified();
}

// The text of each page, in the order it was drawn.
inline QStringList strane(const QString& pdf) {
    QStringList s =
        pokreni(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
            .split(u'\f');
    if (!s.isEmpty()) s.removeLast();  // after the last page's form feed
    for (QString& t : s) t = normalizuj(t);
    return s;
}

inline QString tekst(const QString& pdf) { return strane(pdf).join(u' '); }

// The text of a page without the header and footer it ends with (both are
// drawn once the page's content is placed): "OVR-… · ITEM Strana N od M",
// then "Ovranik v.X — Direktiva 2014/68/EU Strana N od M".
inline QString bez_ruba(QString t) {
    static const QRegularExpression podnozje(
        QStringLiteral(" ?Ovranik v\\.[0-9.]+ — Direktiva 2014/68/EU Strana \\d+ od \\d+$"));
    static const QRegularExpression zaglavlje(
        QStringLiteral("^OVR-\\S+( · .*)? Strana \\d+ od \\d+$"));
    t.remove(podnozje);
    const qsizetype i = t.lastIndexOf(QStringLiteral("OVR-"));
    if (i >= 0 && zaglavlje.match(t.mid(i)).hasMatch()) t.truncate(i > 0 ? i - 1 : 0);
    return t;
}

// The text of all pages without their headers and footers.
inline QString sadrzaj(const QString& pdf) {
    QStringList s = strane(pdf);
    for (QString& t : s) t = bez_ruba(t);
    return s.join(u' ');
}

// The document number of a report ("OVR-", label or name, fingerprint,
// revision, running number) as "OVR-…", for texts compared across reports.
inline QString bez_sifre(QString t) {
    static const QRegularExpression sifra(QStringLiteral("OVR-\\S*[0-9A-F]{6}(-R\\S+)?-\\d{3,}"));
    return t.replace(sifra, QStringLiteral("OVR-…"));
}

// The text of page `broj` (from 1) alone, as poppler reads it.
inline QString strana(const QString& pdf, int broj) {
    const QString b = QString::number(broj);
    return normalizuj(
        pokreni(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-f"), b,
                                              QStringLiteral("-l"), b, pdf, QStringLiteral("-")}));
}

// Each part found in `tekst`, each after the one before.
inline ::testing::AssertionResult po_redu(const QString& tekst, const QStringList& dijelovi) {
    qsizetype od = 0;
    for (const QString& d : dijelovi) {
        const QString trazi = normalizuj(d);
        const qsizetype i = tekst.indexOf(trazi, od);
        if (i < 0)
            return ::testing::AssertionFailure()
                   << "\"" << trazi.toStdString() << "\" not found after position " << od << " in\n"
                   << tekst.toStdString();
        od = i + trazi.size();
    }
    return ::testing::AssertionSuccess();
}

// The text from the end of `od` up to `do_` (or to the end).
inline QString odsjecak(const QString& tekst, const QString& od, const QString& do_ = {}) {
    const qsizetype i = tekst.indexOf(od);
    if (i < 0) return {};
    const qsizetype pocetak = i + od.size();
    const qsizetype kraj = do_.isEmpty() ? -1 : tekst.indexOf(do_, pocetak);
    return tekst.mid(pocetak, kraj < 0 ? -1 : kraj - pocetak).trimmed();
}

// A word as poppler reads it; its box in points from the page's top left.
struct Rijec {
    QString tekst;
    int strana;
    QRectF okvir;
};

inline std::vector<Rijec> rijeci(const QString& pdf) {
    const QString html =
        pokreni(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<Rijec> r;
    int strana = -1;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == u"<page ") {
            ++strana;
            continue;
        }
        QString t = m.captured(5);
        for (const auto& [e, z] :
             {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}})
            t.replace(QLatin1String(e), QLatin1String(z));
        r.push_back({t, strana,
                     QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
    }
    return r;
}

struct SlikaUPdf {
    int strana;  // from 1
    int sirina, visina;
};

inline std::vector<SlikaUPdf> slike(const QString& pdf) {
    std::vector<SlikaUPdf> r;
    const QStringList linije =
        pokreni(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(u'\n');
    for (const QString& l : linije.mid(2)) {
        const QStringList k = l.split(u' ', Qt::SkipEmptyParts);
        if (k.size() > 4 && k[2] == u"image")
            r.push_back({k[0].toInt(), k[3].toInt(), k[4].toInt()});
    }
    return r;
}

// The names of the fonts the document uses.
inline QStringList fontovi(const QString& pdf) {
    QStringList r;
    const QStringList linije = pokreni(QStringLiteral("pdffonts"), {pdf}).split(u'\n');
    for (const QString& l : linije.mid(2))
        if (!l.trimmed().isEmpty()) r << l.section(u' ', 0, 0, QString::SectionSkipEmpty);
    return r;
}

inline int broj_strana(const QString& pdf) {
    QPdfDocument d;
    if (d.load(pdf) != QPdfDocument::Error::None) return -1;
    return d.pageCount();
}

// A page rendered on white paper at px_po_pt pixels per point.
inline QImage slika_strane(const QString& pdf, int strana, double px_po_pt) {
    QPdfDocument d;
    EXPECT_EQ(d.load(pdf), QPdfDocument::Error::None);
    const QImage s =
        d.render(strana, QSize(qRound(SIRINA_PT * px_po_pt), qRound(VISINA_PT * px_po_pt)));
    QImage papir(s.size(), QImage::Format_RGB32);
    papir.fill(Qt::white);
    QPainter(&papir).drawImage(0, 0, s);
    return papir;
}

inline bool blizu(const QColor& a, const QColor& b, int tolerancija = 40) {
    return std::abs(a.red() - b.red()) < tolerancija &&
           std::abs(a.green() - b.green()) < tolerancija &&
           std::abs(a.blue() - b.blue()) < tolerancija;
}

}  // namespace pdf_citac
