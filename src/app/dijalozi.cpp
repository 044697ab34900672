#include "app/dijalozi.hpp"

#include <QAbstractButton>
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

namespace {

void poruka(QWidget* roditelj, QMessageBox::Icon ikona, const QString& naslov,
            const QString& tekst) {
    QMessageBox box(ikona, naslov, tekst, QMessageBox::Ok, roditelj);
    box.exec();
}

}  // namespace

void Dijalozi::upozorenje(QWidget* roditelj, const QString& naslov, const QString& tekst) {
    poruka(roditelj, QMessageBox::Warning, naslov, tekst);
}

void Dijalozi::greska(QWidget* roditelj, const QString& naslov, const QString& tekst) {
    poruka(roditelj, QMessageBox::Critical, naslov, tekst);
}

void Dijalozi::informacija(QWidget* roditelj, const QString& naslov, const QString& tekst) {
    poruka(roditelj, QMessageBox::Information, naslov, tekst);
}

void Dijalozi::o_programu(QWidget* roditelj, const QString& naslov, const QString& tekst) {
    QMessageBox::about(roditelj, naslov, tekst);
}

QMessageBox::StandardButton Dijalozi::pitanje(
    QWidget* roditelj, const QString& naslov, const QString& tekst,
    QMessageBox::StandardButtons dugmad,
    const std::vector<std::pair<QMessageBox::StandardButton, QString>>& natpisi) {
    QMessageBox box(QMessageBox::Question, naslov, tekst, dugmad, roditelj);
    for (const auto& [dugme, natpis] : natpisi)
        if (QAbstractButton* b = box.button(dugme)) b->setText(natpis);
    box.setDefaultButton(dugmad.testFlag(QMessageBox::Yes) ? QMessageBox::Yes
                         : natpisi.empty()                 ? QMessageBox::NoButton
                                                           : natpisi.front().first);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int Dijalozi::izvrsi_dijalog(QDialog& dijalog) { return dijalog.exec(); }

QString Dijalozi::sacuvaj_kao(QWidget* roditelj, const QString& naslov, const QString& putanja,
                              const QString& filter, QString* izabrani) {
    return QFileDialog::getSaveFileName(roditelj, naslov, putanja, filter, izabrani);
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
