// The program's one settings file (an INI file in the user's configuration
// folder): recent projects, the file dialogs' folders and types, the window's
// layout.
#pragma once

#include <QSettings>

QSettings podesavanja();
