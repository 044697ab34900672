// `ovranik-cli dijagram`: writes a table's Annex II diagram as a PNG image,
// as the window's canvas would.
#pragma once

#include <QGuiApplication>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ovranik::cli {

// Starts Qt for drawing without a display and registers the faces in fonts/
// beside the program; Qt's notes about the environment stay off stderr. argc
// must outlive the application. Given every text of the user's that its
// diagrams or reports will print, fontconfig knows those faces alone when they
// hold every character: FONTCONFIG_FILE names the fonts.conf beside them
// (ped::charts::konfiguracija_fontova), unless the user set it or FONTCONFIG_PATH.
std::unique_ptr<QGuiApplication> pokreni_qt(
    int& argc, char** argv, const std::optional<QStringList>& tekstovi_korisnika = std::nullopt);

// Runs the command with its arguments (after "dijagram"); returns the exit status.
int dijagram(int argc, char** argv, const std::vector<std::string>& argumenti);

}  // namespace ovranik::cli
