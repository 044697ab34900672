/*
 * Puts Qt's own interface into Bosnian with nothing to load at run time. A lookup from Qt arrives
 * in translate, which joins context and source text into one key and searches a hash filled from
 * the constant row table on first use; a miss comes back empty. Separately, the locale routine
 * swaps LC_ALL for a moment so that Qt reads its system locale as Bosnian, then sets the default
 * locale, so it has to run before other code makes Qt read the system locale. The icon provider
 * names file kinds from a second, smaller table searched by suffix.
 */
#include "app/prevod_qt.hpp"

#include <QFileInfo>
#include <QHash>
#include <QString>
#include <iterator>

namespace {

// One row per text Qt asks for: its context, its English source, Bosnian.
constexpr PrevodTeksta PREVODI[] = {
    // Standard buttons of message boxes and button boxes.
    {"QPlatformTheme", "OK", "U redu"},
    {"QPlatformTheme", "Save", "Sačuvaj"},
    {"QPlatformTheme", "Save All", "Sačuvaj sve"},
    {"QPlatformTheme", "Open", "Otvori"},
    {"QPlatformTheme", "&Yes", "&Da"},
    {"QPlatformTheme", "Yes to &All", "Da za &sve"},
    {"QPlatformTheme", "&No", "&Ne"},
    {"QPlatformTheme", "N&o to All", "N&e za sve"},
    {"QPlatformTheme", "Abort", "Prekini"},
    {"QPlatformTheme", "Retry", "Pokušaj ponovo"},
    {"QPlatformTheme", "Ignore", "Zanemari"},
    {"QPlatformTheme", "Close", "Zatvori"},
    {"QPlatformTheme", "Cancel", "Otkaži"},
    {"QPlatformTheme", "Discard", "Odbaci"},
    {"QPlatformTheme", "Help", "Pomoć"},
    {"QPlatformTheme", "Apply", "Primijeni"},
    {"QPlatformTheme", "Reset", "Vrati"},
    {"QPlatformTheme", "Restore Defaults", "Vrati podrazumijevano"},
    {"QMessageBox", "Show Details...", "Prikaži detalje…"},
    {"QMessageBox", "Hide Details...", "Sakrij detalje…"},
    {"QProgressDialog", "Cancel", "Otkaži"},
    // The file dialog (Qt's own, where the desktop offers none).
    {"QFileDialog", "Look in:", "Traži u:"},
    {"QFileDialog", "File &name:", "&Ime fajla:"},
    {"QFileDialog", "Files of type:", "Vrsta fajlova:"},
    {"QFileDialog", "Directory:", "Folder:"},
    {"QFileDialog", "&Open", "&Otvori"},
    {"QFileDialog", "&Save", "&Sačuvaj"},
    {"QFileDialog", "&Choose", "&Izaberi"},
    {"QFileDialog", "Open", "Otvori"},
    {"QFileDialog", "Save As", "Sačuvaj kao"},
    {"QFileDialog", "Find Directory", "Izbor foldera"},
    {"QFileDialog", "Back", "Nazad"},
    {"QFileDialog", "Forward", "Naprijed"},
    {"QFileDialog", "Parent Directory", "Nadređeni folder"},
    {"QFileDialog", "Create New Folder", "Novi folder"},
    {"QFileDialog", "Create a New Folder", "Napravi novi folder"},
    {"QFileDialog", "List View", "Lista"},
    {"QFileDialog", "Detail View", "Detalji"},
    {"QFileDialog", "Change to list view mode", "Prikaz liste"},
    {"QFileDialog", "Change to detail view mode", "Prikaz s detaljima"},
    {"QFileDialog", "Go back", "Idi nazad"},
    {"QFileDialog", "Go forward", "Idi naprijed"},
    {"QFileDialog", "Go to the parent directory", "Idi u nadređeni folder"},
    {"QFileDialog", "Directories", "Folderi"},
    {"QFileDialog", "Files", "Fajlovi"},
    {"QFileDialog", "All Files (*)", "Svi fajlovi (*)"},
    {"QFileDialog", "New Folder", "Novi folder"},
    {"QFileDialog", "&New Folder", "&Novi folder"},
    {"QFileDialog", "&Rename", "&Preimenuj"},
    {"QFileDialog", "&Delete", "O&briši"},
    {"QFileDialog", "Show &hidden files", "Prikaži &skrivene fajlove"},
    {"QFileDialog", "Show ", "Prikaži "},
    {"QFileDialog", "Sidebar", "Bočna traka"},
    {"QFileDialog", "List of places and bookmarks", "Mjesta i zabilješke"},
    {"QFileDialog", "Recent Places", "Nedavna mjesta"},
    {"QFileDialog", "My Computer", "Računar"},
    {"QFileDialog", "Computer", "Računar"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?",
     "%1 već postoji.\nDa li želite da ga zamijenite?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?",
     "Da li ste sigurni da želite obrisati „%1“?"},
    {"QFileDialog", "'%1' is write protected.\nDo you want to delete it anyway?",
     "„%1“ je zaštićen od pisanja.\nDa li ga ipak želite obrisati?"},
    {"QFileDialog", "Could not delete directory.", "Folder nije obrisan."},
    {"QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\nFolder nije pronađen.\nProvjerite da li je ime foldera tačno."},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFajl nije pronađen.\nProvjerite da li je ime fajla tačno."},
    {"QFileSystemModel", "Name", "Ime"},
    {"QFileSystemModel", "Size", "Veličina"},
    {"QFileSystemModel", "Type", "Vrsta"},
    {"QFileSystemModel", "Date Modified", "Izmijenjeno"},
    {"QFileSystemModel", "Computer", "Računar"},
    {"QFileSystemModel", "My Computer", "Računar"},
    {"QAbstractFileIconProvider", "Drive", "Disk"},
    {"QAbstractFileIconProvider", "Folder", "Folder"},
    {"QAbstractFileIconProvider", "File", "Fajl"},
    {"QAbstractFileIconProvider", "%1 File", "%1 fajl"},
    // Context menus of the fields and documents.
    {"QLineEdit", "&Undo", "&Poništi"},
    {"QLineEdit", "&Redo", "Po&novi"},
    {"QLineEdit", "Cu&t", "&Izreži"},
    {"QLineEdit", "&Copy", "&Kopiraj"},
    {"QLineEdit", "&Paste", "&Zalijepi"},
    {"QLineEdit", "Delete", "Obriši"},
    {"QLineEdit", "Select All", "Izaberi sve"},
    {"QWidgetTextControl", "&Undo", "&Poništi"},
    {"QWidgetTextControl", "&Redo", "Po&novi"},
    {"QWidgetTextControl", "Cu&t", "&Izreži"},
    {"QWidgetTextControl", "&Copy", "&Kopiraj"},
    {"QWidgetTextControl", "&Paste", "&Zalijepi"},
    {"QWidgetTextControl", "Delete", "Obriši"},
    {"QWidgetTextControl", "Select All", "Izaberi sve"},
    {"QWidgetTextControl", "Copy &Link Location", "Kopiraj adresu &veze"},
    {"QScrollBar", "Scroll here", "Pomjeri ovdje"},
    {"QScrollBar", "Left edge", "Lijevi rub"},
    {"QScrollBar", "Top", "Vrh"},
    {"QScrollBar", "Right edge", "Desni rub"},
    {"QScrollBar", "Bottom", "Dno"},
    {"QScrollBar", "Page left", "Stranica lijevo"},
    {"QScrollBar", "Page up", "Stranica gore"},
    {"QScrollBar", "Page right", "Stranica desno"},
    {"QScrollBar", "Page down", "Stranica dolje"},
    {"QScrollBar", "Scroll left", "Pomjeri lijevo"},
    {"QScrollBar", "Scroll up", "Pomjeri gore"},
    {"QScrollBar", "Scroll right", "Pomjeri desno"},
    {"QScrollBar", "Scroll down", "Pomjeri dolje"},
    // The register's dock.
    {"QDockWidget", "Float", "Odvoji"},
    {"QDockWidget", "Close", "Zatvori"},
    {"QDockWidget", "Closes the dock widget", "Zatvara panel"},
    {"QDockWidget", "Undocks and re-attaches the dock widget", "Odvaja i vraća panel"},
};

// The same source can stand under several contexts, such as "Cancel" under QPlatformTheme and
// QProgressDialog, so the context is part of the key. The control character U+001F between the two
// parts occurs in no row, which keeps two different pairs from running together into one key. Rows
// and lookups both build their keys here; a change to one side alone would make every lookup miss.
QString kljuc(const char* kontekst, const char* izvor) {
    return QString::fromUtf8(kontekst) + QChar(u'\x1f') + QString::fromUtf8(izvor);
}

// A local static is initialised once, on the first call, even when several threads arrive
// together; later calls get the same hash by reference.
const QHash<QString, QString>& tabela() {
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        // insert replaces the value of a key already present, so of two rows with the same context
        // and source the lower one counts.
        for (const PrevodTeksta& p : PREVODI)
            h.insert(kljuc(p.kontekst, p.izvor), QString::fromUtf8(p.prevod));
        return h;
    }();
    return t;
}

}  // namespace

// The disambiguation and the plural count are left unnamed and unused, so texts that differ only
// in those get the same Bosnian text. Markers such as %1 are returned unfilled.
QString PrevodQt::translate(const char* kontekst, const char* izvor, const char*, int) const {
    if (!kontekst || !izvor) return {};
    // The match is exact, mnemonics included: "&Open" and "Open" need a row each. For an absent
    // key value() gives a null string, the same answer as for a null pointer above.
    return tabela().value(kljuc(kontekst, izvor));
}

// Counts the rows of the table, not the entries of the hash, so a repeated row would count twice.
int broj_prevoda_qt() { return static_cast<int>(std::size(PREVODI)); }

// The index is not checked: it must lie from 0 to broj_prevoda_qt() - 1. The reference stays valid
// for the whole run, as the row is a constant.
const PrevodTeksta& prevod_qt(int i) { return PREVODI[i]; }

void postavi_bosanski_jezik() {
    // Whether the variable was set is kept apart from its value, because qgetenv returns an empty
    // array both for an unset variable and for one set to nothing.
    const bool bilo = qEnvironmentVariableIsSet("LC_ALL");
    const QByteArray prije = qgetenv("LC_ALL");
    // LC_ALL outranks LANG and the single LC_ variables, so this one change is enough whatever the
    // user has set there.
    qputenv("LC_ALL", "bs_BA.UTF-8");
    (void)QLocale::system();  // read now, kept for the run
    // The environment goes back to exactly what it was: an unset variable is removed again, not
    // left behind empty.
    if (bilo)
        qputenv("LC_ALL", prije);
    else
        qunsetenv("LC_ALL");
    // The default locale is what a plain QLocale() takes; it is a setting of its own, which
    // reading the system locale above does not change.
    QLocale::setDefault(BOSANSKI);
}

namespace {

// The program's own kinds first, as its filters name them.
struct VrstaFajla {
    // Written in lower case and without the dot, since it is compared with a lowered suffix.
    const char* nastavak;
    const char* naziv;
};
constexpr VrstaFajla VRSTE[] = {
    {"ovranik", "Ovranik projekat"},
    {"pdf", "PDF dokument"},
    {"png", "PNG slika"},
    {"svg", "SVG crtež"},
    {"csv", "CSV lista"},
    {"xlsx", "Excel radna knjiga"},
    {"ods", "ODS radna knjiga"},
    {"txt", "Tekstualni fajl"},
    {"json", "JSON fajl"},
    {"jpg", "JPEG slika"},
    {"jpeg", "JPEG slika"},
};

}  // namespace

// The folder test comes first, so a folder called "plan.pdf" is still a folder. For files suffix()
// is the part after the last dot: "Plan.PDF" gives "pdf" and finds its row, "a.tar.gz" gives "gz",
// finds none and becomes "GZ fajl", and a name without a dot becomes "Fajl".
QString VrsteFajlova::type(const QFileInfo& fajl) const {
    if (fajl.isDir()) return QStringLiteral("Folder");
    const QString nastavak = fajl.suffix().toLower();
    for (const VrstaFajla& v : VRSTE)
        if (nastavak == QLatin1String(v.nastavak)) return QString::fromUtf8(v.naziv);
    return nastavak.isEmpty() ? QStringLiteral("Fajl")
                              : nastavak.toUpper() + QStringLiteral(" fajl");
}
