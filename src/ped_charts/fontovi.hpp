// The faces the diagrams ask for ("DejaVu Sans"), registered from the copies
// that lie beside the program, so that a machine without them draws alike.
#pragma once

#include <QString>

namespace ped::charts {

// The face every text of the diagrams asks for.
inline const QString FONT_DIJAGRAMA = QStringLiteral("DejaVu Sans");

// Registers every TrueType or OpenType face in `folder` with the running
// application (QFontDatabase::addApplicationFont); a file registered before
// in this process is skipped. A missing folder or an unreadable file is
// skipped silently. Returns how many faces this call added. Needs a
// QGuiApplication.
int registruj_fontove(const QString& folder);

// The folder of faces beside the running program: <program folder>/fonts.
QString folder_fontova();

}  // namespace ped::charts
