// Qt's own strings that the program shows (standard buttons, file dialogs,
// context menus, the dock's buttons) in Bosnian, shipped with the program
// as a table: no catalogue file to find at run time.
#pragma once

#include <QFileIconProvider>
#include <QLocale>
#include <QTranslator>

class PrevodQt : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    // Qt's source text in its context, in Bosnian; empty (Qt keeps its own)
    // for a text the table does not have.
    QString translate(const char* kontekst, const char* izvor, const char* razlika = nullptr,
                      int n = -1) const override;
};

// How many texts the table holds, and one of them by index: for the tests.
int broj_prevoda_qt();
struct PrevodTeksta {
    const char* kontekst;
    const char* izvor;
    const char* prevod;
};
const PrevodTeksta& prevod_qt(int i);

// The program's locale: Bosnian (Latin, Bosnia and Herzegovina).
inline const QLocale BOSANSKI(QLocale::Bosnian, QLocale::LatinScript,
                              QLocale::BosniaAndHerzegovina);

// Numbers, dates and sizes in Bosnian, Qt's file dialogs included: the
// default locale, and the system locale Qt reads from the environment once,
// at its first use. Called before QApplication, so that the C library's
// locale stays the user's and its numbers keep their point.
void postavi_bosanski_jezik();

// The kinds of files the program's dialogs list, named in Bosnian ("SVG
// crtež"); folders and other files as Qt names them through PrevodQt.
class VrsteFajlova : public QFileIconProvider {
public:
    QString type(const QFileInfo& fajl) const override;
};
