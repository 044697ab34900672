// What the window and the start-up's dialogs share: the version as shown,
// the logo on a label, the validator of a numeric field, a dialog's place.
#pragma once

#include <QString>

#include "verzija/verzija.hpp"

class QLabel;
class QObject;
class QWidget;
class QRegularExpressionValidator;

inline const QString VERZIJA = QString::fromLatin1(ovranik::VERZIJA);
inline const QString VERZIJA_PRIKAZ = QStringLiteral("v.") + VERZIJA;

// Puts the logo, fitted into sirina x visina logical pixels and sharp on
// high-density screens, on the label; false when there is no usable logo.
bool postavi_logo_u(QLabel* label, int sirina, int visina);

// The validator of one numeric field: up to nine digits, a point or comma and
// up to four decimals; a leading minus only where allowed.
QRegularExpressionValidator* validator_polja(bool dozvoli_negativno, QObject* roditelj);

// A dialog centred on its parent's window at its own size, and kept whole on
// that window's screen, title bar included.
void centriraj_na_prozor(QWidget& dijalog);
