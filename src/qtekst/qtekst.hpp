// Small text helpers shared by the diagrams, the report and the window.
#pragma once

#include <QString>
#include <string_view>

namespace ped {

// A UTF-8 text of the core as a QString.
inline QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Text for rich text and the report's markup: "&", "<" and ">" escaped, in that order.
QString esc(const QString& t);
inline QString esc(std::string_view t) { return esc(q(t)); }

// A path, label or name quoted in a message by the core's one quoting rule
// (ped::citat): between double quotes, control characters shown escaped.
QString qcitat(const QString& t);

}  // namespace ped
