/*
 * Chooses the fonts and prepares the logo that a report prints. The font choice is made on the
 * first call and kept, so a replaced folder list must be set before it. A logo's bytes are hashed
 * first: a prepared PNG carrying the same hash is used as it is, otherwise the logo is decoded and
 * resampled in two passes. Making and reading the prepared PNG share the text key, the size and
 * the scaling step, so both ways give the same pixels.
 */
#include "ped_report/resursi.hpp"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <utility>

#include "ped_report/raspored.hpp"
#include "putanje/putanje.hpp"

namespace ped::izvjestaj {

namespace {

std::vector<QString> folderi_fontova() {
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")),
            QStringLiteral("/usr/share/fonts/truetype/dejavu")};
}

// Unset means the default folders; a set but empty list means no folder at all, which leaves the
// base fonts.
std::optional<std::vector<QString>> zadani_folderi;

// Lanczos kernel with three lobes.
double lanczos3(double x) {
    // The kernel is even, so only the distance counts. Zero needs its own branch because the
    // formula would divide 0 by 0. Between the zeros at 1, 2 and 3 the sign alternates: a distance
    // of 1.5 gives about -0.135.
    x = std::abs(x);
    if (x < 1e-12) return 1.0;
    if (x >= 3.0) return 0.0;
    const double px = M_PI * x;
    return 3.0 * std::sin(px) * std::sin(px / 3.0) / (px * px);
}

// Weights of one output sample along one axis.
struct Tezine {
    int prvi;
    std::vector<double> w;
};

std::vector<Tezine> tezine(int ulaz, int izlaz) {
    // Source pixels per output sample. Shrinking 1040 to 520 gives 2, so the kernel reaches 6
    // pixels to each side: sample 0 is centred at 1.0 and, cut at the image edge, takes pixels 0
    // to 7.
    const double omjer = static_cast<double>(ulaz) / izlaz;
    const double sirenje = std::max(1.0, omjer);  // widen the kernel when shrinking
    const double doseg = 3.0 * sirenje;
    std::vector<Tezine> t(static_cast<std::size_t>(izlaz));
    for (int i = 0; i < izlaz; ++i) {
        const double centar = (i + 0.5) * omjer;
        const int od = std::max(0, static_cast<int>(std::floor(centar - doseg)));
        const int do_ = std::min(ulaz - 1, static_cast<int>(std::ceil(centar + doseg)));
        Tezine& z = t[static_cast<std::size_t>(i)];
        z.prvi = od;
        double zbir = 0;
        for (int k = od; k <= do_; ++k) {
            const double w = lanczos3((k + 0.5 - centar) / sirenje);
            z.w.push_back(w);
            zbir += w;
        }
        // Sampling and the cut at the edges leave a sum other than 1; dividing by it keeps an even
        // colour unchanged up to the border.
        for (double& w : z.w) w /= zbir;
    }
    return t;
}

constexpr int SIRINA_LOGA_PX = 520;
// The PNG text key of the prepared logo's fingerprint.
constexpr const char* KLJUC_OTISKA = "Ovranik-logo-SHA256";

QImage logo_stampe(const QImage& izvor) {
    // The height is cut, not rounded: 520 / 2.2558 is 230.5, giving 230. pripremljen expects the
    // same size, so both must change together.
    return lanczos(izvor, SIRINA_LOGA_PX, static_cast<int>(SIRINA_LOGA_PX / ODNOS_LOGA))
        .convertToFormat(QImage::Format_RGB32);
}

QString otisak(const QByteArray& bajtovi) {
    return QString::fromLatin1(
        QCryptographicHash::hash(bajtovi, QCryptographicHash::Sha256).toHex());
}

std::optional<QImage> pripremljen(const QString& putanja, const QString& otisak) {
    QImageReader citac(putanja, "png");
    // Qt's own PNG reader alone: detecting by content loads every image plugin.
    citac.setAutoDetectImageFormat(false);
    // Both tests come before the pixels are decoded. An absent file has no text, which cannot
    // equal a 64-digit hash, so it ends here too.
    if (citac.text(QString::fromLatin1(KLJUC_OTISKA)) != otisak ||
        citac.size() != QSize(SIRINA_LOGA_PX, static_cast<int>(SIRINA_LOGA_PX / ODNOS_LOGA)))
        return std::nullopt;
    const QImage slika = citac.read();
    if (slika.isNull()) return std::nullopt;
    return slika.convertToFormat(QImage::Format_RGB32);
}

}  // namespace

void postavi_foldere_fontova(std::vector<QString> folderi) { zadani_folderi = std::move(folderi); }

const Fontovi& registruj_fontove() {
    static const Fontovi fontovi = [] {
        Fontovi osnovni{QStringLiteral("Helvetica"), QStringLiteral("Helvetica-Bold"),
                        QStringLiteral("Helvetica-Oblique")};
        const std::pair<const char*, const char*> lica[] = {
            {"DejaVuSans.ttf", "DejaVuSans"},
            {"DejaVuSans-Bold.ttf", "DejaVuSans-Bold"},
            {"DejaVuSans-Oblique.ttf", "DejaVuSans-Oblique"}};
        // Counting starts afresh in each folder, so two faces in one and the third in another do
        // not make a set.
        for (const QString& folder : zadani_folderi.value_or(folderi_fontova())) {
            int nadjeno = 0;
            for (const auto& [fajl, ime] : lica) {
                const QString put = QDir(folder).filePath(QString::fromLatin1(fajl));
                if (QFileInfo::exists(put) && registruj_font(put, QString::fromLatin1(ime)))
                    ++nadjeno;
            }
            if (nadjeno == 3)
                return Fontovi{QStringLiteral("DejaVuSans"), QStringLiteral("DejaVuSans-Bold"),
                               QStringLiteral("DejaVuSans-Oblique")};
        }
        return osnovni;
    }();
    return fontovi;
}

void provjeri_pokrivenost(const Fontovi& f) {
    // Every character the report prints: ASCII letters, digits and signs,
    // Bosnian letters, and the signs of its fixed texts and data.
    static const QString znakovi = QStringLiteral(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
        ".,:;!?()[]/-+=<>&%\"'čćžšđČĆŽŠĐ—–•×·°≤→");
    // Stops at the first face with a gap; the message names its family.
    for (const QString& ime : {f.r, f.b, f.i}) {
        const Pokrivenost p = pokrivenost(ime, znakovi);
        if (!p.nedostaju.isEmpty())
            throw GreskaIzvjestaja(
                QStringLiteral("Font \"%1\" nema znakove \"%2\" koje izvještaj ispisuje, pa "
                               "izvještaj ne bi bio čitljiv. Instalirajte fontove DejaVu Sans "
                               "ili ih stavite u folder fonts pored programa.")
                    .arg(p.porodica, p.nedostaju)
                    .toStdString());
    }
}

QImage lanczos(const QImage& slika, int w, int h) {
    const QImage src = slika.convertToFormat(QImage::Format_RGB888);
    const int sw = src.width(), sh = src.height();
    // Horizontal pass into floats, then vertical into the result.
    const auto tx = tezine(sw, w), ty = tezine(sh, h);
    // Kept as floats and unclamped: the kernel's negative lobes can give values below 0 or above
    // 255, and rounding here would add to the error of the vertical pass.
    std::vector<float> medju(static_cast<std::size_t>(w) * sh * 3);
    for (int y = 0; y < sh; ++y) {
        const uchar* red = src.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const Tezine& t = tx[static_cast<std::size_t>(x)];
            double c[3] = {0, 0, 0};
            for (std::size_t k = 0; k < t.w.size(); ++k)
                for (int ch = 0; ch < 3; ++ch)
                    c[ch] += t.w[k] * red[(t.prvi + static_cast<int>(k)) * 3 + ch];
            for (int ch = 0; ch < 3; ++ch)
                medju[(static_cast<std::size_t>(y) * w + x) * 3 + ch] = static_cast<float>(c[ch]);
        }
    }
    // Whole rows at a time, each sample summed in the same order as alone.
    QImage rez(w, h, QImage::Format_RGB888);
    const std::size_t uzoraka = static_cast<std::size_t>(w) * 3;
    std::vector<double> zbir(uzoraka);
    for (int y = 0; y < h; ++y) {
        const Tezine& t = ty[static_cast<std::size_t>(y)];
        std::fill(zbir.begin(), zbir.end(), 0.0);
        for (std::size_t k = 0; k < t.w.size(); ++k) {
            const float* izvor =
                &medju[static_cast<std::size_t>(t.prvi + static_cast<int>(k)) * uzoraka];
            for (std::size_t i = 0; i < uzoraka; ++i) zbir[i] += t.w[k] * izvor[i];
        }
        // QImage pads its rows to four bytes, so each is reached through scanLine; overshoot is
        // clamped only now.
        uchar* red = rez.scanLine(y);
        for (std::size_t i = 0; i < uzoraka; ++i)
            red[i] = static_cast<uchar>(std::clamp(std::lround(zbir[i]), 0L, 255L));
    }
    return rez;
}

QString pripremljeni_logo(const QString& fajl) {
    const QFileInfo f(fajl);
    // completeBaseName drops only the last suffix. Logos a.jpg and a.png therefore share one
    // prepared name, and the hash inside tells which of them it was made from.
    return QDir::toNativeSeparators(
        f.dir().filePath(f.completeBaseName() + QStringLiteral(".stampa.png")));
}

std::optional<QImage> ucitaj_logo(const QString& fajl) {
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bajtovi = f.readAll();
    if (auto p = pripremljen(pripremljeni_logo(fajl), otisak(bajtovi))) return p;
    QImage izvor;
    // A header without logo, never a failed report.
    if (!izvor.loadFromData(bajtovi)) return std::nullopt;
    return logo_stampe(izvor);
}

std::optional<QByteArray> pripremi_logo(const QString& fajl) {
    QFile f(fajl);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bajtovi = f.readAll();
    QImage izvor;
    if (!izvor.loadFromData(bajtovi)) return std::nullopt;
    QImage logo = logo_stampe(izvor).convertToFormat(QImage::Format_RGB888);
    // Set after the conversion, on the very image that is saved; without it the reader would take
    // the prepared file for stale.
    logo.setText(QString::fromLatin1(KLJUC_OTISKA), otisak(bajtovi));
    QByteArray png;
    QBuffer b(&png);
    b.open(QIODevice::WriteOnly);
    if (!logo.save(&b, "PNG")) return std::nullopt;
    return png;
}

const std::optional<QImage>& logo_za_pdf() {
    // A failed load is kept too, so a logo file that appears later in the run is not picked up.
    static const std::optional<QImage> logo = ucitaj_logo(putanje::LOGO());
    return logo;
}

}  // namespace ped::izvjestaj
