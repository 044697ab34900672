#include "platno.hpp"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace ped::charts {

PlatnoDijagrama::PlatnoDijagrama(QWidget* parent)
    : QWidget(parent), fig_(EKRAN_SIRINA_IN, EKRAN_VISINA_IN, EKRAN_DPI) {
    setMinimumSize(320, 240);
    prikazi_prazno();
}

void PlatnoDijagrama::prikazi_prazno(const QString& poruka) {
    nacrtaj_poruku(fig_, poruka);
    iscrtaj();
    trenutna_.reset();
    poruka_ = poruka;
}

void PlatnoDijagrama::prikazi(int broj_tabele, std::optional<double> ps, std::optional<double> dim,
                              std::optional<Kategorija> kategorija, const QString& naslov_dodatak) {
    nacrtaj_dijagram(fig_, broj_tabele, ps, dim, kategorija, naslov_dodatak, false);
    iscrtaj();
    trenutna_ = Crtez{broj_tabele, ps, dim, kategorija, naslov_dodatak};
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
    slika_.setDevicePixelRatio(dpr);
    update();
}

void PlatnoDijagrama::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // Text and lines keep their point sizes and the figure takes the new size,
    // but never less than the screen figure: below that the legend and the
    // axis labels would collide, so a smaller widget shows it scaled down.
    const double w = e->size().width(), h = e->size().height();
    const double mjera =
        std::min({1.0, w / (EKRAN_SIRINA_IN * EKRAN_DPI), h / (EKRAN_VISINA_IN * EKRAN_DPI)});
    dpi_ = EKRAN_DPI * std::max(mjera, 0.05);
    fig_.postavi_velicinu(w / dpi_, h / dpi_);
    iscrtaj();
}

void PlatnoDijagrama::paintEvent(QPaintEvent*) {
    if (!qFuzzyCompare(slika_.devicePixelRatio(), devicePixelRatioF())) iscrtaj();
    QPainter p(this);
    p.fillRect(rect(), TEMA.pozadina);
    p.drawImage(QPointF(0, 0), slika_);
}

}  // namespace ped::charts
