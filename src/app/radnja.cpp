/*
 * Runs a command and turns whatever it throws into one error box, shown only after the catch
 * blocks have ended, with control characters in the message escaped.
 */
#include "app/radnja.hpp"

#include <QString>
#include <exception>

#include "app/dijalozi.hpp"
#include "app/pokretanje.hpp"

void izvrsi(QWidget* roditelj, const std::function<void()>& radnja) {
    QString poruka;
    try {
        radnja();
        return;
    } catch (const std::exception& e) {
        poruka = QString::fromUtf8(e.what());
    } catch (...) {
        poruka = QStringLiteral("nepoznata greška");
    }
    dijalozi().greska(roditelj, QStringLiteral("Greška"),
                      QStringLiteral("Radnja nije izvršena:\n\n") + vidljivo(poruka));
}
