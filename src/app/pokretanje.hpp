// Start-up: the style sheet, the splash screen, the about dialog and the two
// built-in texts.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

#include "app/qtui.hpp"

class QLabel;
class QPushButton;

inline constexpr int TRAJANJE_SPLASHA_MS = 2600;

extern const QString POMOC_TEKST;
extern const QString O_PROGRAMU_TEKST;  // one %1 for the version

QString UI_FAJL();
QString QSS_FAJL();
QString ABOUT_FAJL();
QString SPLASH_FAJL();

// The application style sheet with "{IMAGES}" resolved; empty without a
// sheet, or with one that cannot be read (its message goes to stderr).
QString ucitaj_stil();

// `sirov` with every "{IMAGES}" replaced by the folder `slike`, written for
// the inside of a double-quoted url("..."): forward slashes, '"' and '\'
// escaped.
QString stil_sa_slikama(QString sirov, QString slike);

// A message for the user or the terminal with control characters shown
// escaped ("\x1b"), never raw; line breaks and tabs stay.
QString vidljivo(const QString& poruka);

class Splash : public QDialog {
public:
    // Builds the splash from `forma` (ui/splash.ui by default); throws
    // GreskaForme, also for a form without lblLogo, lblVerzija or lblStatus.
    explicit Splash(const QString& forma = QString());

    // Shows and centres the splash and restarts its clock.
    void prikazi();
    void status(const QString& tekst);
    // Waits, with events running, until ukupno_ms have passed since showing.
    void sacekaj(int ukupno_ms = TRAJANJE_SPLASHA_MS);

    const WidgetiForme& forma() const { return w_; }

private:
    WidgetiForme w_;
    QLabel* lblStatus_ = nullptr;
    QElapsedTimer sat_;
};

class DijalogOProgramu : public QDialog {
public:
    // Throws GreskaForme, also for a form without lblLogo, lblVerzija,
    // lblCopyright or btnZatvori.
    explicit DijalogOProgramu(QWidget* roditelj = nullptr, const QString& forma = QString());

    const WidgetiForme& forma() const { return w_; }

private:
    WidgetiForme w_;
};

// Where the main window of size `zeljena` goes in a screen's free area
// `dostupno` (logical pixels, task bars excluded): centred when it fits with
// its frame, else nothing, and the window is shown maximised, so that the
// command bar and the status bar stay on screen.
std::optional<QRect> smjestaj_prozora(QSize zeljena, const QRect& dostupno);

// Shows the window placed by smjestaj_prozora on its screen.
void prikazi_na_ekranu(QWidget& prozor);

// An optional file that is there but unusable counts as missing; the user
// of a terminal learns why on the error output.
void javi(const QString& poruka);
