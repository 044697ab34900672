/*
 * Keeps one project in memory, changes it through commands that can be undone, and ties it to its
 * file. A public edit checks its input, builds a command and hands it to izvrsi, which runs it;
 * the command calls the raw changes, which alter stavke_ or podaci_ and then emit their signal.
 * uradjeno_ splits komande_ into steps done and steps that can be redone, and comparing it with
 * sacuvano_ tells whether there are unsaved changes. Opening, reloading and saving remember a
 * fingerprint of the file in otisak_, against which later signals of the watcher are checked.
 */
#include "projekat/dokument.hpp"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <algorithm>
#include <iterator>
#include <utility>

#include "zapis/zapis.hpp"

namespace ped::projekat {

// Extends the last run while the next row is its first row plus its count. For {2, 3, 4, 7}: 2
// starts (2, 1), 3 and 4 grow it to (2, 3), and 7 is not 2 + 3, so it starts (7, 1). A repeated
// row would start a run of its own, which is why uzlazno removes duplicates first; no rows give no
// runs.
std::vector<std::pair<int, int>> nizovi(const std::vector<int>& redovi) {
    std::vector<std::pair<int, int>> n;
    for (int r : redovi) {
        if (!n.empty() && n.back().first + n.back().second == r)
            ++n.back().second;
        else
            n.emplace_back(r, 1);
    }
    return n;
}

namespace {

// Sorted and without duplicates, so callers can check the range by the first and last row alone,
// and a row named twice is copied or deleted once.
std::vector<int> uzlazno(std::vector<int> redovi) {
    std::sort(redovi.begin(), redovi.end());
    redovi.erase(std::unique(redovi.begin(), redovi.end()), redovi.end());
    return redovi;
}

}  // namespace

// ---------------------------------------------------------------------------
// The commands: each changes the document through its raw changes and says
// which rows are left to be shown; none knows of a view.
// ---------------------------------------------------------------------------

class ProjektniDokument::Komanda {
public:
    explicit Komanda(QString tekst) : tekst_(std::move(tekst)) {}
    virtual ~Komanda() = default;
    // Runs for the first time and again at each redo, so a command must keep what it needs to
    // repeat itself.
    virtual void uradi(ProjektniDokument& d) = 0;
    // Expects the document as uradi left it: rows are stored as plain positions, which hold
    // because the history is undone strictly from the newest step back.
    virtual void ponisti(ProjektniDokument& d) = 0;
    const QString& tekst() const { return tekst_; }

private:
    QString tekst_;
};

// Puts a block of items in at one row. The items are copied into the document, not moved, so that
// redo can insert them again after an undo.
class ProjektniDokument::Umetanje : public Komanda {
public:
    Umetanje(int red, std::vector<Stavka> stavke, const QString& tekst)
        : Komanda(tekst), red_(red), stavke_(std::move(stavke)) {}
    void uradi(ProjektniDokument& d) override {
        d.umetni_redove(red_, stavke_);
        emit d.za_prikaz(red_, static_cast<int>(stavke_.size()));
    }
    void ponisti(ProjektniDokument& d) override {
        d.ukloni_redove(red_, static_cast<int>(stavke_.size()));
        // When the block stood at the end, red_ is now past the last row, so the row above is
        // shown instead; with no items left the row is -1.
        emit d.za_prikaz(std::min(red_, d.broj_stavki() - 1), 1);
    }

private:
    int red_;
    std::vector<Stavka> stavke_;
};

// Deletes rows that need not be adjacent. The removed items are kept as one flat list in ascending
// row order, and the runs are worked out again from redovi_ to know where each part belongs.
class ProjektniDokument::Brisanje : public Komanda {
public:
    // The base class is initialised before the members, so redovi.size() is read before redovi is
    // moved into redovi_.
    explicit Brisanje(std::vector<int> redovi)
        : Komanda(redovi.size() == 1 ? QStringLiteral("brisanje stavke")
                                     : QStringLiteral("brisanje stavki")),
          redovi_(std::move(redovi)) {}
    void uradi(ProjektniDokument& d) override {
        // From the last run back, so that the rows before keep their places.
        const auto n = nizovi(redovi_);
        // One slot for each run: removal goes backwards, but the items must end up in ascending
        // order for ponisti.
        std::vector<std::vector<Stavka>> uklonjene(n.size());
        for (std::size_t i = n.size(); i-- > 0;)
            uklonjene[i] = d.ukloni_redove(n[i].first, n[i].second);
        // On a redo the list still holds the items of the previous run, so it is emptied before it
        // is filled again.
        stavke_.clear();
        for (auto& u : uklonjene)
            stavke_.insert(stavke_.end(), std::make_move_iterator(u.begin()),
                           std::make_move_iterator(u.end()));
        emit d.za_prikaz(std::min(redovi_.front(), d.broj_stavki() - 1), 1);
    }
    void ponisti(ProjektniDokument& d) override {
        // k is where the current run starts in stavke_. Runs go back in ascending order, the
        // reverse of the removal, so the rows before each one are already in place. For rows {2,
        // 3, 7}: two items return at 2 with k = 0, then one at 7 with k = 2.
        std::size_t k = 0;
        for (const auto& [od, broj] : nizovi(redovi_)) {
            const auto pocetak = stavke_.begin() + static_cast<std::ptrdiff_t>(k);
            d.umetni_redove(od, std::vector<Stavka>(pocetak, pocetak + broj));
            k += static_cast<std::size_t>(broj);
        }
        emit d.za_prikaz(redovi_.front(), 1);
    }

private:
    std::vector<int> redovi_;  // ascending, not empty
    std::vector<Stavka> stavke_;
};

// Keeps the whole item from before and after, so undo and redo are the same replacement with the
// two swapped.
class ProjektniDokument::Izmjena : public Komanda {
public:
    Izmjena(int red, Stavka stara, Stavka nova)
        : Komanda(QStringLiteral("izmjena stavke")),
          red_(red),
          stara_(std::move(stara)),
          nova_(std::move(nova)) {}
    void uradi(ProjektniDokument& d) override {
        d.zamijeni_red(red_, nova_);
        emit d.za_prikaz(red_, 1);
    }
    void ponisti(ProjektniDokument& d) override {
        d.zamijeni_red(red_, stara_);
        emit d.za_prikaz(red_, 1);
    }

private:
    int red_;
    Stavka stara_, nova_;
};

// Swaps the project's data and leaves the items alone; both copies come from postavi_podatke and
// hold no items.
class ProjektniDokument::PromjenaPodataka : public Komanda {
public:
    PromjenaPodataka(Projekat stari, Projekat novi)
        : Komanda(QStringLiteral("podaci o projektu")),
          stari_(std::move(stari)),
          novi_(std::move(novi)) {}
    void uradi(ProjektniDokument& d) override { d.zamijeni_podatke(novi_); }
    void ponisti(ProjektniDokument& d) override { d.zamijeni_podatke(stari_); }

private:
    Projekat stari_, novi_;
};

// The file's project in place of the one edited: undo brings back the items
// and data as they were.
class ProjektniDokument::PonovnoUcitavanje : public Komanda {
public:
    PonovnoUcitavanje(Projekat stari, Projekat novi)
        : Komanda(QStringLiteral("ponovno učitavanje")),
          stari_(std::move(stari)),
          novi_(std::move(novi)) {}
    void uradi(ProjektniDokument& d) override { d.zamijeni_sve(novi_); }
    void ponisti(ProjektniDokument& d) override { d.zamijeni_sve(stari_); }

private:
    Projekat stari_, novi_;
};

// ---------------------------------------------------------------------------
// The document
// ---------------------------------------------------------------------------

ProjektniDokument::ProjektniDokument(QObject* roditelj)
    : QObject(roditelj), posmatrac_(new QFileSystemWatcher(this)) {
    // The folder is watched besides the file, so its signal also comes for changes to other files
    // there; na_promjenu_diska therefore compares the file itself before reporting anything.
    connect(posmatrac_, &QFileSystemWatcher::fileChanged, this,
            &ProjektniDokument::na_promjenu_diska);
    connect(posmatrac_, &QFileSystemWatcher::directoryChanged, this,
            &ProjektniDokument::na_promjenu_diska);
}

// Defined here because Komanda is complete only in this file, and destroying the unique_ptrs in
// komande_ needs the complete type.
ProjektniDokument::~ProjektniDokument() = default;

// at() throws for a row out of range; a negative row becomes a huge index and throws too.
const Stavka& ProjektniDokument::stavka(int red) const {
    return stavke_.at(static_cast<std::size_t>(red));
}

// Joins the two halves the document keeps apart into one value, for saving and for the snapshot a
// reload can undo to.
Projekat ProjektniDokument::projekat() const {
    Projekat p = podaci_;
    p.stavke = stavke_;
    return p;
}

bool ProjektniDokument::izmijenjen() const {
    // An empty sacuvano_ differs from any count, so once the saved state has been cut out of the
    // history the project stays modified until it is saved or reloaded. razlikuje_se_od_diska_
    // covers zadrzi_moje, where the history has not moved but the file has.
    return otvoren_ && !samo_citanje_ && (razlikuje_se_od_diska_ || sacuvano_ != uradjeno_);
}

bool ProjektniDokument::drzi_bravu(const std::string& putanja) const {
    return brava_ && !putanja_.empty() && zapis::isti_fajl(putanja, putanja_);
}

std::vector<std::string> ProjektniDokument::ulazi() const {
    std::vector<std::string> u = uvezene_liste_;
    if (!putanja_.empty()) {
        u.push_back(putanja_);
        u.push_back(putanja_brave(putanja_));
    }
    return u;
}

// ---------------------------------------------------------------------------
// Opening, closing, saving
// ---------------------------------------------------------------------------

void ProjektniDokument::pocni(Projekat p, std::string putanja) {
    // The items move to stavke_ and are cleared from p, so podaci_ never carries items;
    // postavi_podatke relies on that when it compares. The lock and the watcher are left to the
    // caller.
    stavke_ = std::move(p.stavke);
    p.stavke.clear();
    podaci_ = std::move(p);
    otvoren_ = true;
    putanja_ = std::move(putanja);
    samo_citanje_ = false;
    izmjena_na_disku_ = false;
    razlikuje_se_od_diska_ = false;
    otisak_.reset();
    uvezene_liste_.clear();
    komande_.clear();
    uradjeno_ = 0;
    sacuvano_ = 0;
}

void ProjektniDokument::novi(Projekat p) {
    // A new project has no file, so the lock of the previous one is given up.
    brava_.reset();
    pocni(std::move(p), {});
    prati_fajl();
    emit stavke_postavljene();
    emit podaci_izmijenjeni();
    emit izmjena_na_disku_promijenjena(false);
    emit stanje_izmijenjeno();
}

Ucitano ProjektniDokument::otvori(const std::string& putanja, std::optional<Brava>& brava,
                                  bool samo_citanje) {
    // What the file is before it is read: a later change is noticed.
    const std::optional<Otisak> pri_otvaranju = otisak(putanja);
    Ucitano u = ucitaj(putanja);
    // Up to here nothing has changed: on a refused file the document stays and the caller still
    // owns its lock.
    if (!u.projekat) return u;
    std::optional<Brava> nova = std::move(brava);
    brava.reset();
    // Must come before pocni, because drzi_bravu compares with the path of the project still open.
    // Reopening the same file carries its lock over; for another file nova stays empty and the
    // assignment below drops the old lock.
    if (!nova && drzi_bravu(putanja)) nova = std::move(brava_);
    brava_ = std::move(nova);
    pocni(*u.projekat, putanja);
    samo_citanje_ = samo_citanje;
    otisak_ = pri_otvaranju;
    prati_fajl();
    emit stavke_postavljene();
    emit podaci_izmijenjeni();
    // Emitted directly, since pocni has cleared the flag itself and postavi_izmjenu_na_disku would
    // see no change and stay silent.
    emit izmjena_na_disku_promijenjena(false);
    emit stanje_izmijenjeno();
    return u;
}

void ProjektniDokument::zatvori() {
    brava_.reset();
    pocni({}, {});
    // pocni marks the document open, so this has to follow it, and come before prati_fajl, which
    // then drops the old watches and adds none.
    otvoren_ = false;
    prati_fajl();
    emit stavke_postavljene();
    emit podaci_izmijenjeni();
    emit izmjena_na_disku_promijenjena(false);
    emit stanje_izmijenjeno();
}

void ProjektniDokument::sacuvaj() {
    if (!otvoren_ || putanja_.empty() || samo_citanje_)
        throw zapis::GreskaZapisa("Projekat nema svoj fajl ili je otvoren samo za čitanje.");
    // A lock another window took over is taken back by the one who writes.
    if (brava_ && !brava_->jos_nasa())
        if (IshodBrave ishod = zakljucaj(putanja_, true); ishod.brava)
            brava_ = std::move(ishod.brava);
    // The qualified name picks the free function; unqualified, the member sacuvaj would hide it.
    // If it throws, zapamti_disk is not reached and the project keeps its unsaved state.
    projekat::sacuvaj(putanja_, projekat());
    zapamti_disk();
}

void ProjektniDokument::sacuvaj_kao(const std::string& putanja, Brava brava) {
    if (!otvoren_) throw zapis::GreskaZapisa("Nema otvorenog projekta.");
    // Written before any member changes, so a failed write leaves the document with its old path
    // and lock.
    projekat::sacuvaj(putanja, projekat());
    // Replacing the lock releases the one held for the previous file.
    brava_ = std::move(brava);
    putanja_ = putanja;
    samo_citanje_ = false;
    zapamti_disk();
}

// The file as just written is the saved state.
void ProjektniDokument::zapamti_disk() {
    otisak_ = otisak(putanja_);
    sacuvano_ = uradjeno_;
    razlikuje_se_od_diska_ = false;
    // The path may be new, and a write may have replaced the file, so the watches are set up
    // afresh.
    prati_fajl();
    postavi_izmjenu_na_disku(false);
    emit stanje_izmijenjeno();
}

// ---------------------------------------------------------------------------
// The file on disk
// ---------------------------------------------------------------------------

// The file and its folder: a save by another program replaces the file (the
// watch on the old one ends), and a file removed may come back.
void ProjektniDokument::prati_fajl() {
    // Drops whatever was watched for the previous path.
    if (const QStringList p = posmatrac_->files() + posmatrac_->directories(); !p.isEmpty())
        posmatrac_->removePaths(p);
    if (!otvoren_ || putanja_.empty()) return;
    const QString fajl = QFile::decodeName(QByteArray::fromStdString(putanja_));
    // The folder is watched even when the file is missing, so that its return is noticed.
    posmatrac_->addPath(QFileInfo(fajl).absolutePath());
    if (QFileInfo::exists(fajl)) posmatrac_->addPath(fajl);
}

void ProjektniDokument::na_promjenu_diska() {
    if (!otvoren_ || putanja_.empty()) return;
    const QString fajl = QFile::decodeName(QByteArray::fromStdString(putanja_));
    // A file that was replaced is no longer in the watched list; it is added again once it exists,
    // or later writes to it would go unseen.
    if (!posmatrac_->files().contains(fajl) && QFileInfo::exists(fajl)) posmatrac_->addPath(fajl);
    provjeri_disk();
}

bool ProjektniDokument::provjeri_disk() {
    // Once noticed, the change stands and the disk is not looked at again, even if the file
    // returns to its old state.
    if (otvoren_ && !putanja_.empty() && !izmjena_na_disku_ &&
        promijenjen_na_disku(putanja_, otisak_))
        postavi_izmjenu_na_disku(true);
    return izmjena_na_disku_;
}

void ProjektniDokument::postavi_izmjenu_na_disku(bool ima) {
    // Several watcher signals for one save lead to one notification.
    if (izmjena_na_disku_ == ima) return;
    izmjena_na_disku_ = ima;
    emit izmjena_na_disku_promijenjena(ima);
}

Ucitano ProjektniDokument::ucitaj_ponovo() {
    if (!otvoren_ || putanja_.empty()) return {std::nullopt, {"Projekat nema svoj fajl."}};
    // Taken before reading, so that a write during the reading shows up as a later change.
    const std::optional<Otisak> sada = otisak(putanja_);
    Ucitano u = ucitaj(putanja_);
    // On an unreadable file the project, the fingerprint and the standing notice are left as they
    // are.
    if (!u.projekat) return u;
    otisak_ = sada;
    if (samo_citanje_) {
        // A read-only project takes no undoable edits, so the content is replaced directly and the
        // history starts empty.
        zamijeni_sve(*u.projekat);
        komande_.clear();
        uradjeno_ = 0;
        sacuvano_ = 0;
    } else {
        izvrsi(std::make_unique<PonovnoUcitavanje>(projekat(), *u.projekat));
        // The reloaded state is the saved one. With three steps done the reload becomes the fourth
        // and sacuvano_ is 4; undoing it gives 3, so the project counts as modified again.
        sacuvano_ = uradjeno_;
    }
    razlikuje_se_od_diska_ = false;
    postavi_izmjenu_na_disku(false);
    emit stanje_izmijenjeno();
    return u;
}

void ProjektniDokument::zadrzi_moje() {
    if (!izmjena_na_disku_) return;
    // The file's present state becomes the one compared with, so the same change is not reported
    // twice but a further one is.
    otisak_ = otisak(putanja_);
    razlikuje_se_od_diska_ = !samo_citanje_;
    postavi_izmjenu_na_disku(false);
    emit stanje_izmijenjeno();
}

// ---------------------------------------------------------------------------
// Raw changes
// ---------------------------------------------------------------------------

void ProjektniDokument::umetni_redove(int red, std::vector<Stavka> stavke) {
    // Clamped because insert needs a position within the vector; broj_stavki() itself is allowed
    // and means the end.
    red = std::clamp(red, 0, broj_stavki());
    const auto n = static_cast<int>(stavke.size());
    stavke_.insert(stavke_.begin() + red, std::make_move_iterator(stavke.begin()),
                   std::make_move_iterator(stavke.end()));
    emit stavke_umetnute(red, n);
}

std::vector<Stavka> ProjektniDokument::ukloni_redove(int red, int broj) {
    // The range is not checked here: red and broj must lie within stavke_. The items are moved out
    // first and their emptied places erased after.
    const auto od = stavke_.begin() + red;
    std::vector<Stavka> uklonjene(std::make_move_iterator(od), std::make_move_iterator(od + broj));
    stavke_.erase(od, od + broj);
    emit stavke_uklonjene(red, broj);
    return uklonjene;
}

void ProjektniDokument::zamijeni_red(int red, Stavka s) {
    stavke_[static_cast<std::size_t>(red)] = std::move(s);
    emit stavka_izmijenjena(red);
}

void ProjektniDokument::zamijeni_podatke(Projekat p) {
    // The items live in stavke_ alone, so any that come along are dropped.
    p.stavke.clear();
    podaci_ = std::move(p);
    emit podaci_izmijenjeni();
}

void ProjektniDokument::zamijeni_sve(Projekat p) {
    stavke_ = std::move(p.stavke);
    p.stavke.clear();
    podaci_ = std::move(p);
    emit stavke_postavljene();
    emit podaci_izmijenjeni();
}

// ---------------------------------------------------------------------------
// Edits and the history
// ---------------------------------------------------------------------------

void ProjektniDokument::izvrsi(std::unique_ptr<Komanda> k) {
    // The steps undone are gone; so is the saved state among them.
    komande_.resize(uradjeno_);
    // With five steps saved and two undone, uradjeno_ is 3 and a new edit cuts off steps 4 and 5.
    // Without the reset, two edits later the count would be 5 again and the project would pass for
    // saved.
    if (sacuvano_ && *sacuvano_ > uradjeno_) sacuvano_.reset();
    k->uradi(*this);
    komande_.push_back(std::move(k));
    ++uradjeno_;
    emit stanje_izmijenjeno();
}

bool ProjektniDokument::umetni(int red, std::vector<Stavka> stavke, const QString& tekst) {
    if (!moze_mijenjati() || stavke.empty()) return false;
    // Clamped before the command stores it, so undo removes the rows at the place where they
    // really went in.
    red = std::clamp(red, 0, broj_stavki());
    izvrsi(std::make_unique<Umetanje>(red, std::move(stavke), tekst));
    return true;
}

bool ProjektniDokument::dodaj(Stavka s) {
    return umetni(broj_stavki(), {std::move(s)}, QStringLiteral("dodavanje stavke"));
}

bool ProjektniDokument::izmijeni(int red, Stavka nova) {
    // An edit that changes nothing is refused, so it leaves no empty step in the history and does
    // not cut off the redo steps.
    if (!moze_mijenjati() || red < 0 || red >= broj_stavki() || stavka(red) == nova) return false;
    izvrsi(std::make_unique<Izmjena>(red, stavka(red), std::move(nova)));
    return true;
}

bool ProjektniDokument::dupliraj(std::vector<int> redovi) {
    redovi = uzlazno(std::move(redovi));
    // The list is ascending, so its two ends prove the range of all rows. Whether the project may
    // be edited is left to umetni.
    if (redovi.empty() || redovi.front() < 0 || redovi.back() >= broj_stavki()) return false;
    std::vector<Stavka> kopije;
    kopije.reserve(redovi.size());
    for (int r : redovi) kopije.push_back(stavka(r));
    // For rows {1, 3} the copies land together at 4 and 5, in the order of their originals.
    return umetni(redovi.back() + 1, std::move(kopije), QStringLiteral("dupliranje"));
}

bool ProjektniDokument::obrisi(std::vector<int> redovi) {
    redovi = uzlazno(std::move(redovi));
    if (!moze_mijenjati() || redovi.empty() || redovi.front() < 0 || redovi.back() >= broj_stavki())
        return false;
    izvrsi(std::make_unique<Brisanje>(std::move(redovi)));
    return true;
}

bool ProjektniDokument::uvezi(std::vector<Stavka> stavke, const std::string& putanja_liste) {
    if (!moze_mijenjati()) return false;
    // Recorded outside the history: undoing the import removes the rows, but the list stays among
    // the inputs.
    uvezene_liste_.push_back(putanja_liste);
    if (!stavke.empty()) umetni(broj_stavki(), std::move(stavke), QStringLiteral("uvoz liste"));
    return true;
}

bool ProjektniDokument::postavi_podatke(Projekat p) {
    // podaci_ holds no items, so they are removed here too, or the comparison below would find a
    // difference where the data are equal.
    p.stavke.clear();
    if (!moze_mijenjati() || p == podaci_) return false;
    izvrsi(std::make_unique<PromjenaPodataka>(podaci_, std::move(p)));
    return true;
}

bool ProjektniDokument::moze_ponistiti() const { return otvoren_ && uradjeno_ > 0; }

bool ProjektniDokument::moze_ponoviti() const { return otvoren_ && uradjeno_ < komande_.size(); }

QString ProjektniDokument::tekst_ponistavanja() const {
    // The last step done is at uradjeno_ - 1, and the first one to redo is at uradjeno_ itself.
    return moze_ponistiti() ? komande_[uradjeno_ - 1]->tekst() : QString();
}

QString ProjektniDokument::tekst_ponavljanja() const {
    return moze_ponoviti() ? komande_[uradjeno_]->tekst() : QString();
}

void ProjektniDokument::ponisti() {
    if (!moze_ponistiti()) return;
    // The count goes down first, which makes it the index of the last step done; the step stays in
    // komande_ for ponovi.
    komande_[--uradjeno_]->ponisti(*this);
    emit stanje_izmijenjeno();
}

void ProjektniDokument::ponovi() {
    if (!moze_ponoviti()) return;
    komande_[uradjeno_++]->uradi(*this);
    emit stanje_izmijenjeno();
}

}  // namespace ped::projekat
