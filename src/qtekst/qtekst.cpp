/*
 * Escapes text for markup and quotes it for messages.
 */
#include "qtekst/qtekst.hpp"

#include "ped_logic/citat.hpp"

namespace ped {

QString esc(const QString& t) {
    QString s = t;
    // The ampersand goes first, else "&lt;" would turn into "&amp;lt;".
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return s;
}

QString qcitat(const QString& t) { return q(citat(t.toStdString())); }

}  // namespace ped
