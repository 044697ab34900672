// A project open for editing, without widgets: its data and items, its file
// with the lock and the file's state on disk, and the history of its changes.
// Every edit is an undoable command acting on the document alone; the views
// (the register's model, the form, the window's title and menus) follow its
// signals and decide for themselves what to select or show.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ped_logic/stavka.hpp"
#include "projekat/brava.hpp"
#include "projekat/projekat.hpp"

class QFileSystemWatcher;

namespace ped::projekat {

// Runs of consecutive rows among ascending rows: (first row, count).
std::vector<std::pair<int, int>> nizovi(const std::vector<int>& redovi);

class ProjektniDokument : public QObject {
    Q_OBJECT

public:
    explicit ProjektniDokument(QObject* roditelj = nullptr);
    ~ProjektniDokument() override;

    // The project: its data (without items), its items, both as saved.
    bool otvoren() const { return otvoren_; }
    const Projekat& podaci() const { return podaci_; }
    const std::vector<Stavka>& stavke() const { return stavke_; }
    const Stavka& stavka(int red) const;
    int broj_stavki() const { return static_cast<int>(stavke_.size()); }
    Projekat projekat() const;

    // The file: empty for a project never saved. A project opened without
    // its lock is read-only: no edit is taken and it never has unsaved
    // changes; saving goes to another file.
    const std::string& putanja() const { return putanja_; }
    bool samo_za_citanje() const { return samo_citanje_; }
    bool izmijenjen() const;
    const std::optional<Brava>& brava() const { return brava_; }
    // Whether the lock held is for the file at `putanja`.
    bool drzi_bravu(const std::string& putanja) const;
    // The files an output never replaces: the project's file, its lock and
    // the lists imported into it.
    std::vector<std::string> ulazi() const;

    // A new project, never saved, with an empty history.
    void novi(Projekat p);
    // Reads the project at `putanja`. With a project in it the document
    // becomes that project, holding `brava` (moved from; without one, the
    // lock already held for that same file stays), read-only when
    // `samo_citanje`; otherwise the document stays as it was.
    Ucitano otvori(const std::string& putanja, std::optional<Brava>& brava, bool samo_citanje);
    void zatvori();
    // Writes the project over its file (a lock another window took over is
    // taken back) or to `putanja` with that file's lock; its state is then
    // the saved one. Throws what the writer throws; the document stays.
    void sacuvaj();
    void sacuvaj_kao(const std::string& putanja, Brava brava);

    // The file on disk is no longer what was opened or last saved (written
    // by another program, replaced or removed). Noticed by watching the file
    // and its folder, or at once by provjeri_disk(); it stands until the user
    // answers with ucitaj_ponovo() or zadrzi_moje().
    bool izmjena_na_disku() const { return izmjena_na_disku_; }
    bool provjeri_disk();
    // The file's project in place of this one, as one step that undo takes
    // back (a read-only project is replaced). Messages as otvori() gives.
    Ucitano ucitaj_ponovo();
    // This project stays; against the file on disk it has unsaved changes.
    void zadrzi_moje();

    // Undoable edits; refused (false) without a project or when read-only.
    bool umetni(int red, std::vector<Stavka> stavke, const QString& tekst);
    bool dodaj(Stavka s);
    bool izmijeni(int red, Stavka nova);
    // Rows in any order: copies go after the last; deleted together.
    bool dupliraj(std::vector<int> redovi);
    bool obrisi(std::vector<int> redovi);
    // A list's rows at the end in one step; the list becomes an input of
    // the project even when none of its rows is taken.
    bool uvezi(std::vector<Stavka> stavke, const std::string& putanja_liste);
    // The project's data; its items stay.
    bool postavi_podatke(Projekat p);

    // The history.
    bool moze_ponistiti() const;
    bool moze_ponoviti() const;
    QString tekst_ponistavanja() const;  // what undo would take back
    QString tekst_ponavljanja() const;
    void ponisti();
    void ponovi();

signals:
    // The items: all replaced, rows inserted or removed, one row replaced;
    // each after the change.
    void stavke_postavljene();
    void stavke_umetnute(int red, int broj);
    void stavke_uklonjene(int red, int broj);
    void stavka_izmijenjena(int red);
    // After an edit, its undo or redo: the rows it leaves to be shown.
    void za_prikaz(int red, int broj);
    void podaci_izmijenjeni();
    // Opened, closed, saved, read-only or not, unsaved changes or not, what
    // undo and redo would do.
    void stanje_izmijenjeno();
    // The file changed on disk (true), or the user answered (false).
    void izmjena_na_disku_promijenjena(bool ima);

private:
    class Komanda;
    class Umetanje;
    class Brisanje;
    class Izmjena;
    class PromjenaPodataka;
    class PonovnoUcitavanje;

    // The raw changes the commands make, each with its signal.
    void umetni_redove(int red, std::vector<Stavka> stavke);
    std::vector<Stavka> ukloni_redove(int red, int broj);
    void zamijeni_red(int red, Stavka s);
    void zamijeni_podatke(Projekat p);
    void zamijeni_sve(Projekat p);

    bool moze_mijenjati() const { return otvoren_ && !samo_citanje_; }
    void izvrsi(std::unique_ptr<Komanda> k);
    void pocni(Projekat p, std::string putanja);
    void zapamti_disk();
    void prati_fajl();
    void na_promjenu_diska();
    void postavi_izmjenu_na_disku(bool ima);

    bool otvoren_ = false;
    Projekat podaci_;  // without items
    std::vector<Stavka> stavke_;
    std::string putanja_;
    std::optional<Brava> brava_;
    std::optional<Otisak> otisak_;  // the file as opened or last saved
    bool samo_citanje_ = false;
    bool izmjena_na_disku_ = false;
    bool razlikuje_se_od_diska_ = false;  // "Zadrži moje" until the next save
    std::vector<std::string> uvezene_liste_;
    QFileSystemWatcher* posmatrac_;

    std::vector<std::unique_ptr<Komanda>> komande_;
    std::size_t uradjeno_ = 0;                 // commands done, from the first
    std::optional<std::size_t> sacuvano_ = 0;  // uradjeno_ at the saved state
};

}  // namespace ped::projekat
