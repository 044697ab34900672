// Helpers for tests that read drawn diagrams back pixel by pixel.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ped_charts/mreza.hpp"

namespace slike {

inline std::string ime(QColor c) { return c.name().toStdString(); }

inline QColor piksel(const QImage& img, int x, int y) { return QColor(img.pixel(x, y)); }

// Largest difference of one channel.
inline int razlika(QColor a, QColor b) {
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

inline bool slicna(QColor a, QColor b, int tolerancija = 3) { return razlika(a, b) <= tolerancija; }

// A colour laid over another with the given opacity.
inline QColor preko(QColor boja, double providnost, QColor pozadina = Qt::white) {
    auto c = [&](int a, int b) {
        return static_cast<int>(std::lround(providnost * a + (1 - providnost) * b));
    };
    return QColor(c(boja.red(), pozadina.red()), c(boja.green(), pozadina.green()),
                  c(boja.blue(), pozadina.blue()));
}

// Whether the 5 x 5 pixels around (x, y) all have one colour.
inline bool jednolicno(const QImage& img, int x, int y) {
    if (x < 2 || y < 2 || x + 2 >= img.width() || y + 2 >= img.height()) return false;
    const QRgb c = img.pixel(x, y);
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if ((img.pixel(x + dx, y + dy) & 0xffffff) != (c & 0xffffff)) return false;
    return true;
}

// The plotting area of a diagram: 0.11 to 0.97 of the width, 0.19 to 0.9 of
// the height, logarithmic axes over the table's plane.
struct Podrucje {
    double lijevo, desno, gore, dolje;  // pixels
    ped::charts::Opseg o;

    Podrucje(const QImage& img, int tabela)
        : lijevo(0.11 * img.width()),
          desno(0.97 * img.width()),
          gore((1 - 0.9) * img.height()),
          dolje((1 - 0.19) * img.height()),
          o(ped::charts::opseg_osa(tabela)) {}

    double x(double dim) const {
        return lijevo + (std::log10(dim / o.xmin) / std::log10(o.xmax / o.xmin)) * (desno - lijevo);
    }
    double y(double ps) const {
        return dolje - (std::log10(ps / o.ymin) / std::log10(o.ymax / o.ymin)) * (dolje - gore);
    }
    QPointF tacka(double dim, double ps) const { return {x(dim), y(ps)}; }
};

// The pixel whose area the point falls in.
inline int px(double v) { return static_cast<int>(std::floor(v)); }

// The pixel row or column whose centre lies nearest to the centre line at v:
// wholly covered by any line at least two pixels wide.
inline int sredina_linije(double v) { return px(v); }

}  // namespace slike
