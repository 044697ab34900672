#include "app/dijalozi.hpp"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QUrl>

bool otvori_fajl(const QString& putanja) {
#if defined(Q_OS_WIN)
    return QDesktopServices::openUrl(QUrl::fromLocalFile(putanja));
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), {putanja});
#else
    return QProcess::startDetached(QStringLiteral("xdg-open"), {putanja});
#endif
}

bool Dijalozi::otvori(const QString& putanja) { return otvori_fajl(putanja); }

void Dijalozi::upozorenje(QWidget* roditelj, const QString& naslov, const QString& tekst) {
    QMessageBox::warning(roditelj, naslov, tekst);
}

void Dijalozi::greska(QWidget* roditelj, const QString& naslov, const QString& tekst) {
    QMessageBox::critical(roditelj, naslov, tekst);
}

void Dijalozi::informacija(QWidget* roditelj, const QString& naslov, const QString& tekst) {
    QMessageBox::information(roditelj, naslov, tekst);
}

void Dijalozi::o_programu(QWidget* roditelj, const QString& naslov, const QString& tekst) {
    QMessageBox::about(roditelj, naslov, tekst);
}

QMessageBox::StandardButton Dijalozi::pitanje(QWidget* roditelj, const QString& naslov,
                                              const QString& tekst,
                                              QMessageBox::StandardButtons dugmad) {
    return QMessageBox::question(roditelj, naslov, tekst, dugmad, QMessageBox::Yes);
}

int Dijalozi::izvrsi_dijalog(QDialog& dijalog) { return dijalog.exec(); }

QString Dijalozi::sacuvaj_kao(QWidget* roditelj, const QString& naslov, const QString& putanja,
                              const QString& filter) {
    return QFileDialog::getSaveFileName(roditelj, naslov, putanja, filter);
}

QString Dijalozi::izaberi_fajl(QWidget* roditelj, const QString& naslov, const QString& folder,
                               const QString& filter) {
    return QFileDialog::getOpenFileName(roditelj, naslov, folder, filter);
}

QString Dijalozi::izaberi_folder(QWidget* roditelj, const QString& naslov, const QString& folder) {
    return QFileDialog::getExistingDirectory(roditelj, naslov, folder);
}

void Dijalozi::napredak(QProgressDialog& dijalog, int vrijednost) { dijalog.setValue(vrijednost); }

namespace {

Dijalozi pravi;
Dijalozi* trenutni = &pravi;

}  // namespace

Dijalozi& dijalozi() { return *trenutni; }

Dijalozi* postavi_dijaloge(Dijalozi* d) {
    Dijalozi* prije = trenutni == &pravi ? nullptr : trenutni;
    trenutni = d ? d : &pravi;
    return prije;
}
