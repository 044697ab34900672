// What every report draws from outside: the DejaVu faces, found and checked
// once, and the logo, scaled once per run.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace ped::izvjestaj {

inline constexpr double ODNOS_LOGA = 2.255813953488372;  // 97 : 43

struct Fontovi {
    QString r, b, i;  // regular, bold, oblique
};

// The three DejaVu Sans faces when all are found (in fonts/ beside the
// program, then in the system's DejaVu folder), else the PDF base fonts.
// Chosen once, on the first report.
const Fontovi& registruj_fontove();
// Fails with GreskaIzvjestaja when one of the faces lacks a character the
// report prints (Bosnian letters, dashes, bullet, ×, ·, °, ≤, →): a report in
// unreadable glyphs must not be written.
void provjeri_pokrivenost(const Fontovi& f);
// Where the faces are looked for, in order; tests may replace the list
// before the first report.
void postavi_foldere_fontova(std::vector<QString> folderi);

// The print logo of a logo file: scaled to 520 x 230 pixels with a Lanczos
// filter, or nothing when the file is missing or cannot be decoded. Taken
// from its prepared file (below) when that was made from this very logo.
std::optional<QImage> ucitaj_logo(const QString& fajl);

// The print logo made ahead, at build time, so that a run need not decode
// and scale the logo: a PNG of the same pixels beside the logo file, named
// after it ("PED_logo_white.jpg" gives "PED_logo_white.stampa.png"), which
// carries the logo file's SHA-256: a logo replaced later is scaled afresh,
// never shown in its old form.
QString pripremljeni_logo(const QString& fajl);
// The prepared file's bytes for a logo file, or nothing when the logo
// cannot be read.
std::optional<QByteArray> pripremi_logo(const QString& fajl);
// The print logo of the program's logo file, computed once per run.
const std::optional<QImage>& logo_za_pdf();

// Lanczos-3 resampling of an image to w x h pixels, in RGB.
QImage lanczos(const QImage& slika, int w, int h);

}  // namespace ped::izvjestaj
