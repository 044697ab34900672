/*
 * Three independent helpers that keep no state between calls: one scales the logo for the label's
 * screen, one builds a validator from the pattern ped_logic supplies, and one sizes a dialog and
 * places it by its parent's window.
 */
#include "app/izgled.hpp"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "ped_logic/unos.hpp"
#include "putanje/putanje.hpp"

bool postavi_logo_u(QLabel* label, int sirina, int visina) {
    const QString logo = putanje::LOGO();
    if (!QFileInfo::exists(logo)) return false;
    QPixmap pix(logo);
    if (pix.isNull()) return false;
    const double r = label->devicePixelRatioF();
    // Scaled in device pixels: a 100 x 40 box at ratio 2 gives at most 200 x 80. The ratio set on
    // the pixmap next brings it back to 100 x 40 logical; without it the logo would show at double
    // size.
    QPixmap skaliran = pix.scaled(static_cast<int>(sirina * r), static_cast<int>(visina * r),
                                  Qt::KeepAspectRatio, Qt::SmoothTransformation);
    skaliran.setDevicePixelRatio(r);
    label->setPixmap(skaliran);
    return true;
}

QRegularExpressionValidator* validator_polja(bool dozvoli_negativno, QObject* roditelj) {
    return new QRegularExpressionValidator(
        QRegularExpression(QString::fromStdString(ped::uzorak_validatora(dozvoli_negativno))),
        roditelj);
}

void centriraj_na_prozor(QWidget& dijalog) {
    dijalog.ensurePolished();
    dijalog.adjustSize();
    const QWidget* prozor = dijalog.parentWidget() ? dijalog.parentWidget()->window() : nullptr;
    const QScreen* ekran = prozor && prozor->screen() ? prozor->screen() : dijalog.screen();
    if (!ekran) return;
    const QRect dostupno = ekran->availableGeometry();
    // The frame the window manager adds: a title bar above, a border around.
    constexpr int NASLOV = 32, RUB = 8;
    QRect r(QPoint(0, 0), dijalog.size());
    r.moveCenter(prozor ? prozor->frameGeometry().center() : dostupno.center());
    // The inner max keeps the upper bound from falling below the lower, which std::clamp forbids.
    // A dialog wider than the screen therefore starts at the left margin and runs over on the
    // right.
    r.moveLeft(std::clamp(r.left(), dostupno.left() + RUB,
                          std::max(dostupno.left() + RUB, dostupno.right() - RUB - r.width())));
    r.moveTop(std::clamp(r.top(), dostupno.top() + NASLOV,
                         std::max(dostupno.top() + NASLOV, dostupno.bottom() - RUB - r.height())));
    dijalog.move(r.topLeft());
}
