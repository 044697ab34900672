#include "qtekst/qtekst.hpp"

namespace ped {

QString esc(const QString& t) {
    QString s = t;
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    s.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    s.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return s;
}

}  // namespace ped
