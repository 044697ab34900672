// The desktop program's start: the application, the splash, the main window
// and a file from the command line.
#pragma once

// The whole start-up; returns the event loop's exit status.
int pokreni(int argc, char** argv);
