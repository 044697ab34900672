// The diagram canvas of the main window: shows a table's diagram or a
// message, follows the widget's size, and writes PNG images.
#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <optional>

#include "ped_charts/dijagram.hpp"
#include "ped_charts/figura.hpp"

namespace ped::charts {

inline const QString PORUKA_PRAZNO =
    QStringLiteral("Unesite ulazne podatke i pritisnite  Izračunaj");

class PlatnoDijagrama : public QWidget {
    Q_OBJECT

public:
    explicit PlatnoDijagrama(QWidget* parent = nullptr);

    // A centred message instead of a diagram; forgets the current drawing.
    void prikazi_prazno(const QString& poruka = PORUKA_PRAZNO);
    // The diagram of a table, with the working point when ps and dim are
    // given; izuzetak as nacrtaj_dijagram takes it.
    void prikazi(int broj_tabele, std::optional<double> ps = std::nullopt,
                 std::optional<double> dim = std::nullopt,
                 std::optional<Kategorija> kategorija = std::nullopt,
                 const QString& naslov_dodatak = {}, const QString& izuzetak = {});

    // Whether each zone carries its category's name, for prints without
    // colour: in what the canvas shows, saves, copies and prints. Redraws the
    // current diagram. Off at first.
    void postavi_oznake_zona(bool ukljuceno);
    bool oznake_zona() const { return oznake_zona_; }

    // What the canvas shows, as PNG at dpi, at the widget's present size.
    // Throws GreskaPisanja; the canvas is left as it was.
    void sacuvaj_png(const QString& putanja, double dpi = 200) const;
    // What the canvas shows, at the figure's own size (7.2 x 5.6 in) whatever
    // the widget's size, as the kind the file name asks for: .svg, .pdf, else
    // PNG at DPI_SLIKE. Throws GreskaPisanja; the canvas is left as it was.
    void sacuvaj(const QString& putanja) const;
    // The print variant of the current drawing; false, and nothing written,
    // when the canvas shows a message. Throws GreskaPisanja.
    bool sacuvaj_za_stampu(const QString& putanja, double dpi = 200) const;

    // The figure of what the canvas shows, at its own size (7.2 x 5.6 in) and
    // DPI_SLIKE, for the clipboard.
    QImage slika() const;

    // The point (x = V or DN, y = PS) of the diagram under a widget position,
    // or nothing outside the plotting area or while a message is shown.
    std::optional<QPointF> tacka_na(QPointF polozaj) const;

    const std::optional<Crtez>& trenutna() const { return trenutna_; }
    const Figura& fig() const { return fig_; }
    QSize sizeHint() const override { return {720, 560}; }

signals:
    // The mouse moved over the plotting area: the point under it.
    void tacka_pod_misem(double dim, double ps);
    // The mouse left the plotting area (or the widget), or the diagram gave
    // way to a message.
    void van_podrucja();
    // A left click in the plotting area, at that point, with the keys held.
    void kliknuto(double dim, double ps, Qt::KeyboardModifiers tipke);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void iscrtaj();
    // The screen figure of what the canvas shows, at 7.2 x 5.6 in.
    Figura figura_za_izvoz() const;

    Figura fig_;
    double dpi_ = EKRAN_DPI;  // below 100 when the widget is smaller than the figure
    std::optional<Crtez> trenutna_;
    QString poruka_;  // shown while trenutna_ is absent
    bool nad_podrucjem_ = false;
    bool oznake_zona_ = false;
    QImage slika_;
};

}  // namespace ped::charts
