// Where the program finds its accompanying files: everything lies under one
// application root, the folder of the executable, wherever it is started from.
#pragma once

#include <QString>
#include <array>
#include <optional>

namespace putanje {

// The application root, computed from the running executable. Needs the
// application object.
QString korijen();

// Computed once, on first use.
const QString& KORIJEN();
QString UI();      // forms and the style sheet
QString IMAGES();  // logo and icons
QString DOC();     // first folder searched for the directive
QString LOGO();
QString IKONA();

// Candidate file names of the directive's text, in order of preference.
inline constexpr std::array<const char*, 3> DIREKTIVA_IMENA{
    "Direktiva_2014-68-EU_HR.pdf", "CELEX_32014L0068_HR_TXT.pdf", "Direktiva_2014-68-EU.pdf"};

// The directive's PDF: doc/, then _TEMP/, then the root itself, each folder
// through all names before the next; searched afresh at each call.
std::optional<QString> direktiva();
std::optional<QString> direktiva(const QString& korijen);

}  // namespace putanje
