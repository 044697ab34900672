/*
 * Shows the message boxes and file dialogs and opens files with the desktop's default program.
 * Callers reach them through dijalozi(), which returns the object trenutni points to: the built-in
 * one until postavi_dijaloge installs another. The three plain messages share poruka, and the save
 * and open dialogs share izaberi, so a change to either helper reaches all its callers.
 */
#include "app/dijalozi.hpp"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QProcess>
#include <QProgressDialog>
#include <QUrl>

#include "app/izgled.hpp"
#include "app/prevod_qt.hpp"

bool otvori_fajl(const QString& putanja) {
#if defined(Q_OS_WIN)
    return QDesktopServices::openUrl(QUrl::fromLocalFile(putanja));
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(QStringLiteral("open"), {putanja});
#else
    // Detached, so true means only that the opener started, not that it found a program for the
    // file.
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
    const std::vector<std::pair<QMessageBox::StandardButton, QString>>& natpisi,
    QMessageBox::StandardButton podrazumijevano) {
    QMessageBox box(QMessageBox::Question, naslov, tekst, dugmad, roditelj);
    // button() gives null for a button not in `dugmad`; a caption for such a button is skipped.
    for (const auto& [dugme, natpis] : natpisi)
        if (QAbstractButton* b = box.button(dugme)) b->setText(natpis);
    // With Save and Cancel, a caption only for Save and no `podrazumijevano`, Enter means Save.
    box.setDefaultButton(podrazumijevano != QMessageBox::NoButton ? podrazumijevano
                         : dugmad.testFlag(QMessageBox::Yes)      ? QMessageBox::Yes
                         : natpisi.empty()                        ? QMessageBox::NoButton
                                                                  : natpisi.front().first);
    // Escape and closing the window then answer Cancel, whatever the default is.
    if (dugmad.testFlag(QMessageBox::Cancel)) box.setEscapeButton(QMessageBox::Cancel);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int Dijalozi::izvrsi_dijalog(QDialog& dijalog) {
    // Has to come first, since exec returns only once the dialog is closed.
    centriraj_na_prozor(dijalog);
    return dijalog.exec();
}

namespace {

// Qt's own file dialog names the kinds of files in Bosnian; a desktop's
// native dialog speaks the desktop's language itself.
QString izaberi(QFileDialog& d, QString* izabrani) {
    // The dialog does not own its icon provider, so this one must live through the exec below.
    VrsteFajlova vrste;
    d.setIconProvider(&vrste);
    if (izabrani && !izabrani->isEmpty()) d.selectNameFilter(*izabrani);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    // Written only after a file is chosen; on cancel the caller keeps its earlier filter.
    if (izabrani) *izabrani = d.selectedNameFilter();
    return d.selectedFiles().front();
}

}  // namespace

QString Dijalozi::sacuvaj_kao(QWidget* roditelj, const QString& naslov, const QString& putanja,
                              const QString& filter, QString* izabrani) {
    QFileDialog d(roditelj, naslov, putanja, filter);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, which saving needs.
    d.setFileMode(QFileDialog::AnyFile);
    return izaberi(d, izabrani);
}

QString Dijalozi::izaberi_fajl(QWidget* roditelj, const QString& naslov, const QString& folder,
                               const QString& filter) {
    QFileDialog d(roditelj, naslov, folder, filter);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    d.setFileMode(QFileDialog::ExistingFile);
    return izaberi(d, nullptr);
}

QString Dijalozi::izaberi_folder(QWidget* roditelj, const QString& naslov, const QString& folder) {
    return QFileDialog::getExistingDirectory(roditelj, naslov, folder);
}

// On a modal progress dialog setValue also processes events, which lets a click on Cancel register
// between steps.
void Dijalozi::napredak(QProgressDialog& dijalog, int vrijednost) { dijalog.setValue(vrijednost); }

namespace {

Dijalozi pravi;
// Never null, since dijalozi() dereferences it unchecked; postavi_dijaloge puts the built-in
// object here when given null.
Dijalozi* trenutni = &pravi;

}  // namespace

Dijalozi& dijalozi() { return *trenutni; }

Dijalozi* postavi_dijaloge(Dijalozi* d) {
    // The built-in object is reported as nullptr, so the returned value can be passed straight
    // back to restore what was in use.
    Dijalozi* prije = trenutni == &pravi ? nullptr : trenutni;
    trenutni = d ? d : &pravi;
    return prije;
}
