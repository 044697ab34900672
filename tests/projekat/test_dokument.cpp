// The project as a document, edited without a window: every edit and its undo
// and redo, unsaved changes, saving and opening again, a read-only project,
// and the file changed on disk noticed, reloaded or kept.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "projekat/dokument.hpp"
#include "zapis/zapis.hpp"

namespace {

using namespace ped;
using namespace ped::projekat;

// The watcher's signals need an event loop: one core application for the
// program.
class JezgroQt : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QCoreApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char ime_[16] = "test_dokument";
    char* argv_[2] = {ime_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
};

[[maybe_unused]] ::testing::Environment* const okruzenje =
    ::testing::AddGlobalTestEnvironment(new JezgroQt);

Stavka stavka(std::string oznaka, std::string ps = "10") {
    Stavka s;
    s.oznaka_projekta = std::move(oznaka);
    s.ps = std::move(ps);
    s.v = "100";
    return s;
}

std::vector<std::string> oznake(const ProjektniDokument& d) {
    std::vector<std::string> o;
    for (const Stavka& s : d.stavke()) o.push_back(s.oznaka_projekta);
    return o;
}

using Oznake = std::vector<std::string>;

class Dokument : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }
    std::string putanja(const char* ime) const { return folder_.filePath(ime).toStdString(); }
    // A project saved by "another program": the safe writer, as every
    // program of ours writes it.
    void napisi_drugi(const std::string& fajl, const Oznake& o) {
        Projekat p;
        p.naziv = "s diska";
        for (const auto& x : o) p.stavke.push_back(stavka(x));
        sacuvaj(fajl, p);
    }
    // The document open on a saved project with items A and B, its lock held.
    void otvori_sacuvan(ProjektniDokument& d, const std::string& fajl) {
        napisi_drugi(fajl, {"A", "B"});
        IshodBrave ishod = zakljucaj(fajl);
        ASSERT_TRUE(ishod.brava) << ishod.greska;
        ASSERT_TRUE(d.otvori(fajl, ishod.brava, false).projekat);
    }

    QTemporaryDir folder_;
};

// Each edit as one step: what the items are after it, after undoing every
// step back to the start, and after redoing them all.
TEST_F(Dokument, IzmjenePonistavanjeIPonavljanje) {
    ProjektniDokument d;
    EXPECT_FALSE(d.dodaj(stavka("X")));  // no project yet
    d.novi({});
    EXPECT_FALSE(d.izmijenjen());
    EXPECT_FALSE(d.moze_ponistiti());

    const struct {
        const char* korak;
        std::function<bool(ProjektniDokument&)> izmjena;
        Oznake poslije;
        QString tekst;
    } koraci[] = {
        {"add", [](auto& d) { return d.dodaj(stavka("A")); }, {"A"}, "dodavanje stavke"},
        {"add", [](auto& d) { return d.dodaj(stavka("B")); }, {"A", "B"}, "dodavanje stavke"},
        {"update",
         [](auto& d) { return d.izmijeni(0, stavka("A2")); },
         {"A2", "B"},
         "izmjena stavke"},
        {"duplicate, copies after the last",
         [](auto& d) {
             return d.dupliraj({1, 0, 1});
         },
         {"A2", "B", "A2", "B"},
         "dupliranje"},
        {"delete rows not in one run",
         [](auto& d) {
             return d.obrisi({3, 0});
         },
         {"B", "A2"},
         "brisanje stavki"},
        {"import",
         [](auto& d) {
             return d.uvezi({stavka("L1"), stavka("L2")}, "lista.csv");
         },
         {"B", "A2", "L1", "L2"},
         "uvoz liste"},
        {"delete one", [](auto& d) { return d.obrisi({2}); }, {"B", "A2", "L2"}, "brisanje stavke"},
    };
    std::vector<Oznake> stanja{{}};
    for (const auto& k : koraci) {
        SCOPED_TRACE(k.korak);
        EXPECT_TRUE(k.izmjena(d));
        EXPECT_EQ(oznake(d), k.poslije);
        EXPECT_EQ(d.tekst_ponistavanja(), k.tekst);
        EXPECT_TRUE(d.izmijenjen());
        stanja.push_back(k.poslije);
    }
    for (std::size_t i = stanja.size() - 1; i-- > 0;) {
        d.ponisti();
        EXPECT_EQ(oznake(d), stanja[i]) << "undo to step " << i;
    }
    EXPECT_FALSE(d.moze_ponistiti());
    EXPECT_FALSE(d.izmijenjen());
    for (std::size_t i = 1; i < stanja.size(); ++i) {
        d.ponovi();
        EXPECT_EQ(oznake(d), stanja[i]) << "redo to step " << i;
    }
    EXPECT_FALSE(d.moze_ponoviti());
    // The imported list is an input an output never replaces.
    EXPECT_EQ(d.ulazi(), (std::vector<std::string>{"lista.csv"}));

    // Refused: rows outside the items, an update that changes nothing, no rows.
    EXPECT_FALSE(d.obrisi({3}));
    EXPECT_FALSE(d.dupliraj({}));
    EXPECT_FALSE(d.izmijeni(0, d.stavka(0)));
    // A new step after an undo drops the steps undone.
    d.ponisti();
    EXPECT_TRUE(d.dodaj(stavka("C")));
    EXPECT_FALSE(d.moze_ponoviti());
    EXPECT_EQ(oznake(d), (Oznake{"B", "A2", "L1", "L2", "C"}));
}

// The signals a view follows: the rows of every change, and the rows an edit
// and its undo leave to be shown. None selects anything itself.
TEST_F(Dokument, SignaliZaPoglede) {
    ProjektniDokument d;
    d.novi({});
    QSignalSpy umetnute(&d, &ProjektniDokument::stavke_umetnute);
    QSignalSpy uklonjene(&d, &ProjektniDokument::stavke_uklonjene);
    QSignalSpy izmijenjena(&d, &ProjektniDokument::stavka_izmijenjena);
    QSignalSpy prikaz(&d, &ProjektniDokument::za_prikaz);
    d.umetni(0, {stavka("A"), stavka("B"), stavka("C")}, QStringLiteral("test"));
    d.obrisi({0, 2});
    d.izmijeni(0, stavka("B2"));
    d.ponisti();
    d.ponisti();
    const auto par = [](const QList<QVariant>& s) {
        return std::pair{s.at(0).toInt(), s.at(1).toInt()};
    };
    ASSERT_EQ(umetnute.size(), 3);  // the three, then the two runs deleted back
    EXPECT_EQ(par(umetnute.at(0)), std::pair(0, 3));
    EXPECT_EQ(par(umetnute.at(1)), std::pair(0, 1));
    EXPECT_EQ(par(umetnute.at(2)), std::pair(2, 1));
    ASSERT_EQ(uklonjene.size(), 2);  // the last run first
    EXPECT_EQ(par(uklonjene.at(0)), std::pair(2, 1));
    EXPECT_EQ(par(uklonjene.at(1)), std::pair(0, 1));
    EXPECT_EQ(izmijenjena.size(), 2);
    ASSERT_EQ(prikaz.size(), 5);
    EXPECT_EQ(par(prikaz.at(0)), std::pair(0, 3));  // the rows inserted
    EXPECT_EQ(par(prikaz.at(1)), std::pair(0, 1));  // where the deleted ones were
    EXPECT_EQ(par(prikaz.at(4)), std::pair(0, 1));  // the first deleted, back
}

// Saving makes the state the saved one; undo back to it is unchanged again,
// and the file opened again is what was saved. A save that fails leaves the
// document as it was.
TEST_F(Dokument, CuvanjeIOtvaranje) {
    ProjektniDokument d;
    d.novi({});
    Projekat podaci;
    podaci.naziv = "Kotlovnica";
    EXPECT_TRUE(d.postavi_podatke(podaci));
    d.dodaj(stavka("A"));
    const std::string fajl = putanja("p.ovranik");

    EXPECT_THROW(d.sacuvaj_kao(putanja("nema/p.ovranik"), *zakljucaj(fajl).brava),
                 zapis::GreskaZapisa);
    EXPECT_TRUE(d.putanja().empty());
    EXPECT_TRUE(d.izmijenjen());

    IshodBrave ishod = zakljucaj(fajl);
    ASSERT_TRUE(ishod.brava);
    d.sacuvaj_kao(fajl, std::move(*ishod.brava));
    EXPECT_EQ(d.putanja(), fajl);
    EXPECT_FALSE(d.izmijenjen());
    EXPECT_TRUE(d.drzi_bravu(fajl));
    EXPECT_EQ(ucitaj(fajl).projekat, d.projekat());

    d.dodaj(stavka("B"));
    EXPECT_TRUE(d.izmijenjen());
    d.ponisti();
    EXPECT_FALSE(d.izmijenjen());
    d.ponisti();  // before the save: unsaved again
    EXPECT_TRUE(d.izmijenjen());
    d.ponovi();
    d.dodaj(stavka("C"));
    d.sacuvaj();
    EXPECT_FALSE(d.izmijenjen());
    EXPECT_FALSE(d.provjeri_disk());  // our own save is no change on disk

    ProjektniDokument drugi;
    std::optional<Brava> bez_brave;
    const Ucitano u = drugi.otvori(fajl, bez_brave, true);
    ASSERT_TRUE(u.projekat);
    EXPECT_EQ(drugi.projekat(), d.projekat());
    EXPECT_EQ(drugi.podaci().naziv, "Kotlovnica");
    EXPECT_EQ(oznake(drugi), (Oznake{"A", "C"}));

    // Not a project: the document stays as it was.
    zapis::sacuvaj(putanja("los.ovranik"), "{");
    EXPECT_FALSE(d.otvori(putanja("los.ovranik"), bez_brave, false).projekat);
    EXPECT_EQ(oznake(d), (Oznake{"A", "C"}));
    EXPECT_EQ(d.putanja(), fajl);

    // The project opened again keeps this document's lock.
    ASSERT_TRUE(d.otvori(fajl, bez_brave, false).projekat);
    EXPECT_TRUE(d.drzi_bravu(fajl));
    EXPECT_FALSE(d.moze_ponistiti());
    d.zatvori();
    EXPECT_FALSE(d.otvoren());
    EXPECT_FALSE(zakljucaj(fajl).vlasnik);  // released
}

// Read-only: no edit is taken, nothing is ever unsaved, saving over the file
// is refused; saved under another name it is the user's to edit.
TEST_F(Dokument, SamoZaCitanje) {
    const std::string fajl = putanja("tudji.ovranik");
    napisi_drugi(fajl, {"A", "B"});
    ProjektniDokument d;
    std::optional<Brava> bez_brave;
    ASSERT_TRUE(d.otvori(fajl, bez_brave, true).projekat);
    EXPECT_TRUE(d.samo_za_citanje());
    Projekat podaci;
    podaci.naziv = "novo";
    EXPECT_FALSE(d.dodaj(stavka("C")));
    EXPECT_FALSE(d.izmijeni(0, stavka("X")));
    EXPECT_FALSE(d.dupliraj({0}));
    EXPECT_FALSE(d.obrisi({0}));
    EXPECT_FALSE(d.uvezi({stavka("L")}, "lista.csv"));
    EXPECT_FALSE(d.postavi_podatke(podaci));
    EXPECT_EQ(oznake(d), (Oznake{"A", "B"}));
    EXPECT_FALSE(d.izmijenjen());
    EXPECT_FALSE(d.moze_ponistiti());
    EXPECT_THROW(d.sacuvaj(), zapis::GreskaZapisa);

    const std::string kopija = putanja("kopija.ovranik");
    IshodBrave ishod = zakljucaj(kopija);
    ASSERT_TRUE(ishod.brava);
    d.sacuvaj_kao(kopija, std::move(*ishod.brava));
    EXPECT_FALSE(d.samo_za_citanje());
    EXPECT_TRUE(d.dodaj(stavka("C")));
    EXPECT_TRUE(d.izmijenjen());
}

// Another program saves the open project: the document notices it from the
// watcher. "Učitaj ponovo" takes the file's project as one step that undo
// takes back; "Zadrži moje" keeps this one, unsaved against the file, until
// the next change on disk.
TEST_F(Dokument, IzmjenaNaDisku) {
    ProjektniDokument d;
    const std::string fajl = putanja("dijeljen.ovranik");
    otvori_sacuvan(d, fajl);
    d.dodaj(stavka("moja"));
    QSignalSpy izmjena(&d, &ProjektniDokument::izmjena_na_disku_promijenjena);

    napisi_drugi(fajl, {"D1", "D2", "D3"});
    ASSERT_TRUE(izmjena.wait(5000));
    EXPECT_TRUE(izmjena.back().at(0).toBool());
    EXPECT_TRUE(d.izmjena_na_disku());

    ASSERT_TRUE(d.ucitaj_ponovo().projekat);
    EXPECT_FALSE(d.izmjena_na_disku());
    EXPECT_EQ(oznake(d), (Oznake{"D1", "D2", "D3"}));
    EXPECT_EQ(d.podaci().naziv, "s diska");
    EXPECT_FALSE(d.izmijenjen());
    d.ponisti();
    EXPECT_EQ(oznake(d), (Oznake{"A", "B", "moja"}));
    EXPECT_TRUE(d.izmijenjen());

    napisi_drugi(fajl, {"E"});
    ASSERT_TRUE(izmjena.wait(5000));
    ASSERT_TRUE(d.izmjena_na_disku());
    d.zadrzi_moje();
    EXPECT_FALSE(d.izmjena_na_disku());
    EXPECT_TRUE(d.izmijenjen());
    EXPECT_FALSE(d.provjeri_disk());
    // A further change raises it again, at once when asked before an output.
    napisi_drugi(fajl, {"F"});
    EXPECT_TRUE(d.provjeri_disk());
    d.zadrzi_moje();
    d.sacuvaj();
    EXPECT_FALSE(d.izmijenjen());
    EXPECT_EQ(ucitaj(fajl).projekat->stavke.size(), 3u);
}

// A file removed under the document is a change too; a read-only document
// reloads without a step to undo.
TEST_F(Dokument, UklonjenFajlISamoCitanje) {
    const std::string fajl = putanja("r.ovranik");
    napisi_drugi(fajl, {"A"});
    ProjektniDokument d;
    std::optional<Brava> bez_brave;
    ASSERT_TRUE(d.otvori(fajl, bez_brave, true).projekat);
    napisi_drugi(fajl, {"A", "B"});
    ASSERT_TRUE(d.provjeri_disk());
    ASSERT_TRUE(d.ucitaj_ponovo().projekat);
    EXPECT_EQ(oznake(d), (Oznake{"A", "B"}));
    EXPECT_FALSE(d.moze_ponistiti());
    EXPECT_FALSE(d.izmijenjen());

    QSignalSpy izmjena(&d, &ProjektniDokument::izmjena_na_disku_promijenjena);
    ASSERT_EQ(::remove(fajl.c_str()), 0);
    ASSERT_TRUE(izmjena.wait(5000));
    EXPECT_TRUE(d.izmjena_na_disku());
    // Nothing to reload: the document stays, the bar too.
    EXPECT_FALSE(d.ucitaj_ponovo().projekat);
    EXPECT_EQ(oznake(d), (Oznake{"A", "B"}));
    EXPECT_TRUE(d.izmjena_na_disku());
}

}  // namespace
