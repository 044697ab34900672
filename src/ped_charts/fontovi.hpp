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
// before in this process (by either, or made known by fontovi_poznati) is
// not read again. Needs a QGuiApplication.
std::optional<QString> registruj_lice(const QString& putanja);

// The folder of faces beside the running program: <program folder>/fonts.
QString folder_fontova();

// The font configuration shipped beside the faces (fonts.conf): fontconfig
// then knows the folder's faces alone, with the settings a default system
// gives DejaVu Sans (slight hinting, none below 7.5 px, antialiasing),
// instead of reading the system's sixty-odd configuration files (a sixth of
// a fresh drawing process's own work).
inline const QString IME_KONFIGURACIJE = QStringLiteral("fonts.conf");

// The path of `folder`'s configuration when the folder holds it and
// FONT_DIJAGRAMA, and its faces have every character of `tekstovi`; else
// nothing (the system's faces then stand in for a missing character). The
// faces are read by fontconfig's own query of each file, which loads no
// configuration. For a program to name in FONTCONFIG_FILE before Qt asks
// fontconfig anything.
std::optional<QString> konfiguracija_fontova(const QString& folder, const QStringList& tekstovi);

// The faces of `folder` count as registered (fontconfig knows them through
// the folder's configuration): registruj_fontove does not read them again.
void fontovi_poznati(const QString& folder);

}  // namespace ped::charts
