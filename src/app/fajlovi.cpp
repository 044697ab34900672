/*
 * Runs the file and folder dialogs and remembers, for each kind of file, the folder and type last
 * used. A dialog starts in the folder from pocetni_folder; a path chosen for saving gets its
 * extension from the filter, and the choice is then recorded by zapamti_fajl or zapamti_folder.
 * The record has two parts: settings that outlast the run, and a process-wide project folder with
 * one bit per kind. A bit set means the user's own pick outranks the project's folder, until
 * postavi_folder_projekta brings a different folder.
 */
#include "app/fajlovi.hpp"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "app/dijalozi.hpp"
#include "app/podesavanja.hpp"

QSettings podesavanja() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Ovranik"),
                     QStringLiteral("ovranik"));
}

namespace {

QString kljuc(VrstaFajla v, const char* sta) {
    // Indexed by the enum's value, so the order must follow VrstaFajla: projekat is 2 and gives
    // "fajlovi/projekat/tip". A changed name would orphan the values already stored under it.
    static const char* const imena[] = {"dijagram", "izvjestaj", "projekat", "lista"};
    return QStringLiteral("fajlovi/%1/%2")
        .arg(QLatin1String(imena[static_cast<int>(v)]), QLatin1String(sta));
}

QString dokumenti() {
    const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !d.isEmpty() && QFileInfo(d).isDir() ? d : QDir::homePath();
}

// The proposed name with the type remembered for its kind, when the filter has it.
QString sa_zapamcenim_tipom(const QString& ime, const QString& filter, const QString& tip) {
    if (tip.isEmpty() || !stavke_filtera(filter).contains(tip)) return ime;
    const QStringList e = ekstenzije_filtera(tip);
    if (e.isEmpty()) return ime;
    const QFileInfo f(ime);
    if (f.suffix().isEmpty()) return ime + QLatin1Char('.') + e.front();
    // The suffix comes without its dot, so the dot stays: "crtez.png" with an SVG entry is cut to
    // "crtez." and becomes "crtez.svg".
    return ime.left(ime.size() - f.suffix().size()) + e.front();
}

}  // namespace

QStringList stavke_filtera(const QString& filter) {
    return filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
}

QStringList ekstenzije_filtera(const QString& stavka) {
    // The star is outside the character class, so "*" and "*.*" yield no extension.
    static const QRegularExpression uzorak(QStringLiteral(R"(\*\.([A-Za-z0-9]+))"));
    QStringList e;
    for (auto it = uzorak.globalMatch(stavka); it.hasNext();) e << it.next().captured(1);
    return e;
}

QString stavka_za_putanju(const QString& putanja, const QString& filter) {
    const QString nastavak = QFileInfo(putanja).suffix();
    if (nastavak.isEmpty()) return {};
    for (const QString& s : stavke_filtera(filter))
        if (ekstenzije_filtera(s).contains(nastavak, Qt::CaseInsensitive)) return s;
    return {};
}

QString putanja_za_tip(const QString& putanja, const QString& filter, const QString& izabrani) {
    if (putanja.isEmpty() || !stavka_za_putanju(putanja, filter).isEmpty()) return putanja;
    QString stavka = izabrani;
    // An entry that the filter does not have gives way to the first one. With an empty filter
    // value(0) is an empty string, and the path comes back unchanged.
    if (stavka.isEmpty() || !stavke_filtera(filter).contains(stavka))
        stavka = stavke_filtera(filter).value(0);
    const QStringList e = ekstenzije_filtera(stavka);
    // An unknown suffix counts as part of the name: "crtez.v2" with an SVG entry becomes
    // "crtez.v2.svg".
    return e.isEmpty() ? putanja : putanja + QLatin1Char('.') + e.front();
}

namespace {

// The open project's folder, and the kinds for which the user has picked a
// folder since it was opened.
struct FolderProjekta {
    QString folder;
    unsigned izabrano = 0;
};
FolderProjekta& folder_projekta() {
    static FolderProjekta f;
    return f;
}
unsigned bit(VrstaFajla v) { return 1u << static_cast<unsigned>(v); }

}  // namespace

void postavi_folder_projekta(const QString& folder) {
    FolderProjekta& f = folder_projekta();
    // Setting the same folder again keeps the picks made since it was opened.
    if (f.folder == folder) return;
    f = {folder, 0};
}

QString pocetni_folder(VrstaFajla v) {
    const FolderProjekta& p = folder_projekta();
    if (!p.folder.isEmpty() && !(p.izabrano & bit(v)) && QFileInfo(p.folder).isDir())
        return p.folder;
    const QString f = podesavanja().value(kljuc(v, "folder")).toString();
    return !f.isEmpty() && QFileInfo(f).isDir() ? f : dokumenti();
}

QString zapamceni_tip(VrstaFajla v) { return podesavanja().value(kljuc(v, "tip")).toString(); }

void zapamti_folder(VrstaFajla v, const QString& folder) {
    folder_projekta().izabrano |= bit(v);
    podesavanja().setValue(kljuc(v, "folder"), QFileInfo(folder).absoluteFilePath());
}

void zapamti_fajl(VrstaFajla v, const QString& putanja, const QString& stavka) {
    folder_projekta().izabrano |= bit(v);
    QSettings s = podesavanja();
    s.setValue(kljuc(v, "folder"), QFileInfo(putanja).absolutePath());
    // Opening a file passes no entry, so the type remembered from the last save survives.
    if (!stavka.isEmpty()) s.setValue(kljuc(v, "tip"), stavka);
}

QString izaberi_za_cuvanje(QWidget* roditelj, VrstaFajla v, const QString& naslov,
                           const QString& ime, const QString& filter) {
    const QString tip = zapamceni_tip(v);
    const QString predlog = sa_zapamcenim_tipom(
        QFileInfo(ime).isAbsolute() ? ime : QDir(pocetni_folder(v)).filePath(ime), filter, tip);
    QString izabrani = stavka_za_putanju(predlog, filter);
    const QString izbor = dijalozi().sacuvaj_kao(roditelj, naslov, predlog, filter, &izabrani);
    if (izbor.isEmpty()) return {};
    const QString putanja = putanja_za_tip(izbor, filter, izabrani);
    // The type is read from the final path, not from the entry selected: with SVG selected and
    // "crtez.png" typed, a PNG entry of the filter is what gets remembered.
    zapamti_fajl(v, putanja, stavka_za_putanju(putanja, filter));
    return putanja;
}

QString izaberi_za_otvaranje(QWidget* roditelj, VrstaFajla v, const QString& naslov,
                             const QString& filter) {
    const QString izbor = dijalozi().izaberi_fajl(roditelj, naslov, pocetni_folder(v), filter);
    if (!izbor.isEmpty()) zapamti_fajl(v, izbor);
    return izbor;
}

QString izaberi_folder_za(QWidget* roditelj, VrstaFajla v, const QString& naslov) {
    const QString izbor = dijalozi().izaberi_folder(roditelj, naslov, pocetni_folder(v));
    if (!izbor.isEmpty()) zapamti_folder(v, izbor);
    return izbor;
}
