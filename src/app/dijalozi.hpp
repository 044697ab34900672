// The one seam through which the window asks the user: message boxes and file
// dialogs. By default the real static Qt calls; tests install their own.
#pragma once

#include <QMessageBox>
#include <QString>
#include <utility>
#include <vector>

class QDialog;
class QProgressDialog;
class QWidget;

class Dijalozi {
public:
    virtual ~Dijalozi() = default;

    virtual void upozorenje(QWidget* roditelj, const QString& naslov, const QString& tekst);
    virtual void greska(QWidget* roditelj, const QString& naslov, const QString& tekst);
    virtual void informacija(QWidget* roditelj, const QString& naslov, const QString& tekst);
    virtual void o_programu(QWidget* roditelj, const QString& naslov, const QString& tekst);
    // `natpisi` names buttons in this question's own words ("Ažuriraj"); the
    // others keep Qt's names (Bosnian through PrevodQt). The default (Enter)
    // is `podrazumijevano`, else Yes, else the first named.
    virtual QMessageBox::StandardButton pitanje(
        QWidget* roditelj, const QString& naslov, const QString& tekst,
        QMessageBox::StandardButtons dugmad,
        const std::vector<std::pair<QMessageBox::StandardButton, QString>>& natpisi = {},
        QMessageBox::StandardButton podrazumijevano = QMessageBox::NoButton);
    // Opens a file with the desktop's default application (otvori_fajl);
    // false when the opener could not be started.
    virtual bool otvori(const QString& putanja);
    // Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
    virtual int izvrsi_dijalog(QDialog& dijalog);
    // The chosen path, or empty when the user cancels. `izabrani` holds the
    // filter entry shown first and, after, the one the user chose.
    virtual QString sacuvaj_kao(QWidget* roditelj, const QString& naslov, const QString& putanja,
                                const QString& filter, QString* izabrani = nullptr);
    // The chosen existing file, or empty when the user cancels.
    virtual QString izaberi_fajl(QWidget* roditelj, const QString& naslov, const QString& folder,
                                 const QString& filter);
    // The chosen folder, or empty when the user cancels.
    virtual QString izaberi_folder(QWidget* roditelj, const QString& naslov, const QString& folder);
    // Moves a progress dialog on to `vrijednost` (the user's Cancel is read
    // from it afterwards).
    virtual void napredak(QProgressDialog& dijalog, int vrijednost);
};

// Starts the desktop's opener with the path as its only argument, never
// through a shell; not waited for. False when it could not be started
// (xdg-open missing, the shell refusing).
bool otvori_fajl(const QString& putanja);

// The dialogs in use; tests replace them with postavi_dijaloge.
Dijalozi& dijalozi();
// Installs d (not owned) and returns the previous one; nullptr restores the real ones.
Dijalozi* postavi_dijaloge(Dijalozi* d);
