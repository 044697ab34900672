// The faces the diagrams ask for ("DejaVu Sans"), registered from the copies
// that lie beside the program, so that a machine without them draws alike.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace ped::charts {

// The face every text of the diagrams asks for.
inline const QString FONT_DIJAGRAMA = QStringLiteral("DejaVu Sans");

// Registers every TrueType or OpenType face in `folder` with the running
// application (QFontDatabase::addApplicationFont); a file registered before
// in this process is skipped. A missing folder or an unreadable file is
// skipped silently. Returns how many faces this call added. Needs a
// QGuiApplication.
int registruj_fontove(const QString& folder);

// Registers the one face file `putanja` as registruj_fontove does a folder's
// and returns its family; nothing when it is not a face. A file registered
// before in this process (by either, or samo_fontovi_foldera) is not read
// again. Needs a QGuiApplication.
std::optional<QString> registruj_lice(const QString& putanja);

// The folder of faces beside the running program: <program folder>/fonts.
QString folder_fontova();

// For a process that only draws or prints: makes fontconfig know the faces of `folder`
// alone, with the settings a default system gives DejaVu Sans (slight
// hinting, none below 7.5 px, antialiasing), instead of reading the system's
// sixty-odd configuration files (a sixth of a fresh drawing process's own
// work). Done only while neither FONTCONFIG_FILE nor FONTCONFIG_PATH is set,
// the folder holds FONT_DIJAGRAMA and its faces have every character of
// `tekstovi` (else nothing changes and the system's faces stand in for a
// missing character as before). The folder's faces count as registered.
// Call before the QGuiApplication; returns whether it was done.
bool samo_fontovi_foldera(const QString& folder, const QStringList& tekstovi);

}  // namespace ped::charts
