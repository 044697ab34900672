// A command run as a slot body: no exception ever leaves it, since one that
// reached Qt's event loop would end the program and lose the user's input.
#pragma once

#include <functional>

class QWidget;

// Runs `radnja`; a failure is a critical box over `roditelj` through the
// dialog seam, and the window stays.
void izvrsi(QWidget* roditelj, const std::function<void()>& radnja);

// `radnja` wrapped as above, for connecting to a signal.
inline std::function<void()> kao_slot(QWidget* roditelj, std::function<void()> radnja) {
    return [roditelj, radnja = std::move(radnja)] { izvrsi(roditelj, radnja); };
}
