// The files the user names in a dialog. Each kind starts in the open
// project's folder, else in the user's documents folder, then in the folder
// and type last used for it; a save
// takes the type from the extension typed, or adds the chosen type's.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

enum class VrstaFajla { dijagram, izvjestaj, projekat, lista };

// The extensions of one filter entry, "PNG slika (*.png)" → {"png"}.
QStringList ekstenzije_filtera(const QString& stavka);

// The entries of a filter "A (*.a);;B (*.b)".
QStringList stavke_filtera(const QString& filter);

// The path with its type settled: an extension typed that an entry of the
// filter names is kept; otherwise the chosen entry's first extension is added
// ("crtez" with SVG chosen → "crtez.svg"). An entry of all files adds none.
QString putanja_za_tip(const QString& putanja, const QString& filter, const QString& izabrani);

// The entry of the filter whose extension the path has, or empty.
QString stavka_za_putanju(const QString& putanja, const QString& filter);

// Where a dialog of this kind starts: with a project open, its folder until
// the user picks another for this kind; else the folder last used, while it
// exists, else the user's documents folder.
QString pocetni_folder(VrstaFajla v);
// The open project's folder (empty: none, or a project never saved).
void postavi_folder_projekta(const QString& folder);
// The filter entry last chosen for this kind, or empty.
QString zapamceni_tip(VrstaFajla v);
void zapamti_fajl(VrstaFajla v, const QString& putanja, const QString& stavka = {});
void zapamti_folder(VrstaFajla v, const QString& folder);

// The save dialog through the seam: `ime` is a file name proposed in the
// start folder, or an absolute path kept as it is. The proposal takes the
// type last chosen. Returns the path with its type settled, or empty when
// the user cancels; the folder and type are remembered.
QString izaberi_za_cuvanje(QWidget* roditelj, VrstaFajla v, const QString& naslov,
                           const QString& ime, const QString& filter);
// The open dialog through the seam; the folder is remembered.
QString izaberi_za_otvaranje(QWidget* roditelj, VrstaFajla v, const QString& naslov,
                             const QString& filter);
// The folder dialog through the seam; the folder is remembered.
QString izaberi_folder_za(QWidget* roditelj, VrstaFajla v, const QString& naslov);
