#include "app/izgled.hpp"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpressionValidator>

#include "ped_logic/unos.hpp"
#include "putanje/putanje.hpp"

bool postavi_logo_u(QLabel* label, int sirina, int visina) {
    const QString logo = putanje::LOGO();
    if (!QFileInfo::exists(logo)) return false;
    QPixmap pix(logo);
    if (pix.isNull()) return false;
    const double r = label->devicePixelRatioF();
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
