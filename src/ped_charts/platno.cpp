/*
 * Keeps one figure in step with the widget: the drawing calls fill fig_, iscrtaj renders it into
 * slika_, and paintEvent copies that image, so an ordinary repaint needs no new rendering.
 * trenutna_ holds the arguments of the current diagram and poruka_ the current message; exports at
 * the fixed size rebuild a figure from them and leave fig_ alone. Mouse positions go back through
 * tacka_na to diagram values, and nad_podrucjem_ remembers whether the pointer was last seen
 * inside, so that leaving is signalled once.
 */
#include "ped_charts/platno.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace ped::charts {

PlatnoDijagrama::PlatnoDijagrama(QWidget* parent)
    : QWidget(parent), fig_(EKRAN_SIRINA_IN, EKRAN_VISINA_IN, EKRAN_DPI) {
    setMinimumSize(320, 240);
    // Without tracking, Qt sends move events only while a button is held, and tacka_pod_misem
    // would not follow a free pointer.
    setMouseTracking(true);
    prikazi_prazno();
}

void PlatnoDijagrama::prikazi_prazno(const QString& poruka) {
    nacrtaj_poruku(fig_, poruka);
    iscrtaj();
    trenutna_.reset();
    poruka_ = poruka;
    // Comes after trenutna_ is reset, so a slot that asks the canvas already finds the message
    // state.
    if (nad_podrucjem_) {
        nad_podrucjem_ = false;
        emit van_podrucja();
    }
}

void PlatnoDijagrama::prikazi(int broj_tabele, std::optional<double> ps, std::optional<double> dim,
                              std::optional<Kategorija> kategorija, const QString& naslov_dodatak,
                              const QString& izuzetak) {
    nacrtaj_dijagram(fig_, broj_tabele, ps, dim, kategorija, naslov_dodatak, false, oznake_zona_,
                     izuzetak);
    iscrtaj();
    trenutna_ = Crtez{broj_tabele, ps, dim, kategorija, naslov_dodatak, oznake_zona_, izuzetak};
}

void PlatnoDijagrama::postavi_oznake_zona(bool ukljuceno) {
    oznake_zona_ = ukljuceno;
    // A copy, because prikazi takes two of these arguments by reference and overwrites trenutna_
    // itself.
    if (const auto c = trenutna_)
        prikazi(c->broj_tabele, c->ps, c->dim, c->kategorija, c->naslov_dodatak, c->izuzetak);
}

void PlatnoDijagrama::sacuvaj_png(const QString& putanja, double dpi) const {
    fig_.sacuvaj_png(putanja, dpi);
}

Figura PlatnoDijagrama::figura_za_izvoz() const {
    if (trenutna_) return figura_ekrana(*trenutna_);
    Figura fig(EKRAN_SIRINA_IN, EKRAN_VISINA_IN, EKRAN_DPI);
    nacrtaj_poruku(fig, poruka_);
    return fig;
}

QImage PlatnoDijagrama::slika() const { return figura_za_izvoz().slika(DPI_SLIKE); }

// The widget shows the figure at dpi_ pixels per inch from its upper left corner.
std::optional<QPointF> PlatnoDijagrama::tacka_na(QPointF polozaj) const {
    if (!trenutna_ || fig_.ose().empty()) return std::nullopt;
    const Osa& ax = *fig_.ose().front();
    const QRectF r = ax.podrucje(fig_.sirina_in() * dpi_, fig_.visina_in() * dpi_);
    if (!r.contains(polozaj)) return std::nullopt;
    // Shares of the area count upwards while widget y grows downwards: a quarter of the way down
    // gives 0.75.
    return ax.iz_udjela(
        {(polozaj.x() - r.left()) / r.width(), (r.bottom() - polozaj.y()) / r.height()});
}

void PlatnoDijagrama::mouseMoveEvent(QMouseEvent* e) {
    QWidget::mouseMoveEvent(e);
    if (const auto t = tacka_na(e->position())) {
        nad_podrucjem_ = true;
        emit tacka_pod_misem(t->x(), t->y());
    } else if (nad_podrucjem_) {
        nad_podrucjem_ = false;
        emit van_podrucja();
    }
}

void PlatnoDijagrama::mousePressEvent(QMouseEvent* e) {
    QWidget::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    if (const auto t = tacka_na(e->position())) emit kliknuto(t->x(), t->y(), e->modifiers());
}

void PlatnoDijagrama::leaveEvent(QEvent* e) {
    QWidget::leaveEvent(e);
    if (nad_podrucjem_) {
        nad_podrucjem_ = false;
        emit van_podrucja();
    }
}

void PlatnoDijagrama::sacuvaj(const QString& putanja) const {
    figura_za_izvoz().sacuvaj(putanja, vrsta_po_imenu(putanja), DPI_SLIKE);
}

bool PlatnoDijagrama::sacuvaj_za_stampu(const QString& putanja, double dpi) const {
    if (!trenutna_) return false;
    sacuvaj_stampu(*trenutna_, putanja, dpi);
    return true;
}

// Renders the figure at the widget's size, sharp on high-density screens.
void PlatnoDijagrama::iscrtaj() {
    const double dpr = devicePixelRatioF();
    slika_ = fig_.slika(dpi_ * dpr);
    // With dpi_ 100 and a ratio of 2 the image is rendered at 200 dpi; the ratio set here makes
    // the painter lay it out at its logical size again.
    slika_.setDevicePixelRatio(dpr);
    update();
}

void PlatnoDijagrama::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Text and lines keep their point sizes and the figure takes the new size,
    // but never less than the screen figure: below that the legend and the
    // axis labels would collide, so a smaller widget shows it scaled down.
    const double w = e->size().width(), h = e->size().height();
    // A 360 x 560 widget gives min(1, 0.5, 1) = 0.5, so dpi_ is 50 and the figure 7.2 x 11.2 in; a
    // 1440 x 1120 one stays at 100 dpi with 14.4 x 11.2 in. The floor of 0.05 below keeps dpi_
    // from reaching zero, by which the sizes are divided.
    const double mjera =
        std::min({1.0, w / (EKRAN_SIRINA_IN * EKRAN_DPI), h / (EKRAN_VISINA_IN * EKRAN_DPI)});
    dpi_ = EKRAN_DPI * std::max(mjera, 0.05);
    fig_.postavi_velicinu(w / dpi_, h / dpi_);
    iscrtaj();
}

void PlatnoDijagrama::paintEvent(QPaintEvent*) {
    // The ratio can change without a resize, as when the window moves to another screen; the image
    // is then rendered anew before it is drawn.
    if (!qFuzzyCompare(slika_.devicePixelRatio(), devicePixelRatioF())) iscrtaj();
    QPainter p(this);
    p.fillRect(rect(), TEMA.pozadina);
    p.drawImage(QPointF(0, 0), slika_);
}

}  // namespace ped::charts
