// A project shared by windows: the lock the window holds while a project is
// open, what a second window is offered and that a read-only project is
// never edited, the bar of a project changed on disk and the question before
// a save or an output from it, and outputs that never replace the project or
// the lists it was imported from.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/glavni_prozor.hpp"
#include "app/registar.hpp"
#include "okno_test.hpp"
#include "projekat/brava.hpp"
#include "projekat/dokument.hpp"
#include "projekat/projekat.hpp"

namespace {

namespace pr = ped::projekat;

const char* const PROJEKAT =
    R"({"verzija": 2, "naziv": "Kotlovnica", "stavke": [)"
    R"({"vrsta_opreme": "posuda", "ps": "10", "v": "100", "oznaka_projekta": "P-1"}]})";

class BravaProzor : public okno_test::OknoTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        OknoTest::SetUp();
        fajl_ = folder_.filePath(QStringLiteral("kotlovnica.ovranik"));
        upisi(fajl_, PROJEKAT);
    }

    static void upisi(const QString& putanja, const QByteArray& bajtovi) {
        QFile f(putanja);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bajtovi);
    }
    static QByteArray procitaj(const QString& putanja) {
        QFile f(putanja);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString brava() const { return QString::fromStdString(pr::putanja_brave(fajl_.toStdString())); }
    std::optional<pr::Vlasnik> vlasnik_brave() const {
        const QByteArray b = procitaj(brava());
        return b.isEmpty() ? std::nullopt : pr::iz_teksta(b.toStdString());
    }
    std::vector<okno_test::LazniDijalozi::Poziv> pozivi(const std::string& vrsta) {
        std::vector<okno_test::LazniDijalozi::Poziv> p;
        for (const auto& x : dijalozi_.pozivi)
            if (x.vrsta == vrsta) p.push_back(x);
        return p;
    }
    void dodaj_stavku(const QString& oznaka) {
        w<QLineEdit>("spinPS")->setText(QStringLiteral("10"));
        w<QLineEdit>("spinV")->setText(QStringLiteral("100"));
        w<QLineEdit>("editOznakaProjekta")->setText(oznaka);
        okno().projekat_kontroler().dodaj_stavku();
    }

    QTemporaryDir folder_;
    QString fajl_;
};

TEST_F(BravaProzor, OtvorenProjekatDrziBravu) {
    ASSERT_TRUE(okno().projekat_kontroler().otvori_projekat(fajl_));
    EXPECT_FALSE(okno().projekat_kontroler().samo_za_citanje());
    const auto v = vlasnik_brave();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->racunar, pr::ovaj_proces().racunar);
    // Opening it again in the same window keeps the lock, without a question.
    dijalozi_.pozivi.clear();
    ASSERT_TRUE(okno().projekat_kontroler().otvori_projekat(fajl_));
    EXPECT_TRUE(pozivi("pitanje").empty());
    EXPECT_EQ(vlasnik_brave(), v);
    // Saving keeps it; closing the project lets it go.
    dodaj_stavku(QStringLiteral("P-2"));
    ASSERT_TRUE(okno().projekat_kontroler().sacuvaj_projekat());
    EXPECT_EQ(vlasnik_brave(), v);
    dijalozi_.odgovor = QMessageBox::No;
    okno().projekat_kontroler().zatvori_projekat();
    EXPECT_FALSE(QFileInfo::exists(brava()));
    // And so does a window that closes.
    {
        GlavniProzor drugi(okno_test::FORMA);
        ASSERT_TRUE(drugi.projekat_kontroler().otvori_projekat(fajl_));
        EXPECT_TRUE(QFileInfo::exists(brava()));
    }
    EXPECT_FALSE(QFileInfo::exists(brava()));
}

// A lock another window holds, as found when opening: what is offered, and
// what each answer leaves.
TEST_F(BravaProzor, DrugiProzorNudiCitanjeIliPreuzimanje) {
    const std::string ovdje = pr::ovaj_proces().racunar;
    const struct {
        const char* opis;
        pr::Vlasnik vlasnik;  // of the lock found
        bool pitanje;         // a question is asked
        QMessageBox::StandardButtons dugmad;
        QMessageBox::StandardButton odgovor;
        bool otvoren, samo_citanje, brava_nasa;
    } slucajevi[] = {
        // A window of this process (a live lock on this machine): read-only or nothing.
        {"živa, čitanje", pr::ovaj_proces(), true, QMessageBox::Open | QMessageBox::Cancel,
         QMessageBox::Open, true, true, false},
        {"živa, otkaži", pr::ovaj_proces(), true, QMessageBox::Open | QMessageBox::Cancel,
         QMessageBox::Cancel, false, false, false},
        // Another machine's lock may be stale: it can be taken over.
        {"drugi računar, preuzmi",
         {"ana", "drugi-racunar", 4242, "2026-12-15T08:00:00Z", 1},
         true,
         QMessageBox::Open | QMessageBox::Ignore | QMessageBox::Cancel,
         QMessageBox::Ignore,
         true,
         false,
         true},
        {"drugi računar, čitanje",
         {"ana", "drugi-racunar", 4242, "2026-12-15T08:00:00Z", 1},
         true,
         QMessageBox::Open | QMessageBox::Ignore | QMessageBox::Cancel,
         QMessageBox::Open,
         true,
         true,
         false},
        // A process of this machine that is gone: its lock is taken at once.
        {"mrtav proces",
         {"ana", ovdje, 999999999, "2026-12-15T08:00:00Z", 1},
         false,
         {},
         QMessageBox::NoButton,
         true,
         false,
         true},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        okno().projekat_kontroler().zatvori_projekat();
        upisi(brava(), QByteArray::fromStdString(pr::u_tekst(s.vlasnik)));
        dijalozi_.pozivi.clear();
        dijalozi_.odgovor = s.odgovor;
        EXPECT_EQ(okno().projekat_kontroler().otvori_projekat(fajl_), s.otvoren);
        const auto pitanja = pozivi("pitanje");
        ASSERT_EQ(pitanja.size(), s.pitanje ? 1u : 0u);
        if (s.pitanje) {
            EXPECT_EQ(pitanja[0].naslov, QStringLiteral("Projekat je već otvoren"));
            EXPECT_EQ(pitanja[0].dugmad, s.dugmad);
            // Who holds it, quoted.
            EXPECT_TRUE(
                pitanja[0].tekst.contains(QStringLiteral("korisnik \"%1\" na računaru \"%2\"")
                                              .arg(QString::fromStdString(s.vlasnik.korisnik),
                                                   QString::fromStdString(s.vlasnik.racunar))))
                << pitanja[0].tekst.toStdString();
            EXPECT_EQ(pitanja[0].natpisi.value(0), QStringLiteral("Samo za čitanje"));
        }
        EXPECT_EQ(okno().projekat_kontroler().ima_projekat(), s.otvoren);
        EXPECT_EQ(okno().projekat_kontroler().samo_za_citanje(), s.samo_citanje);
        EXPECT_EQ(okno().windowTitle().contains(QStringLiteral("(samo za čitanje)")),
                  s.samo_citanje);
        const auto v = vlasnik_brave();
        ASSERT_TRUE(v);
        EXPECT_EQ(*v == s.vlasnik, !s.brava_nasa);
        if (s.brava_nasa) {
            // Ours now: released when the project closes.
            okno().projekat_kontroler().zatvori_projekat();
            EXPECT_FALSE(QFileInfo::exists(brava()));
        } else {
            // Theirs: left as it was.
            okno().projekat_kontroler().zatvori_projekat();
            EXPECT_EQ(vlasnik_brave(), s.vlasnik);
        }
        QFile::remove(brava());
    }
}

TEST_F(BravaProzor, DvaProzoraIstiProjekat) {
    ASSERT_TRUE(okno().projekat_kontroler().otvori_projekat(fajl_));
    GlavniProzor drugi(okno_test::FORMA);
    dijalozi_.odgovor = QMessageBox::Open;
    ASSERT_TRUE(drugi.projekat_kontroler().otvori_projekat(fajl_));
    EXPECT_TRUE(drugi.projekat_kontroler().samo_za_citanje());
    // A save of the read-only window goes to another file, never over the
    // project the first window holds.
    dijalozi_.pozivi.clear();
    dijalozi_.izbor = fajl_;
    EXPECT_FALSE(drugi.projekat_kontroler().sacuvaj_projekat());
    const auto kao = pozivi("sacuvaj_kao");
    ASSERT_EQ(kao.size(), 1u);
    EXPECT_TRUE(kao[0].putanja.endsWith(QStringLiteral("kotlovnica_kopija.ovranik")));
    ASSERT_EQ(pozivi("greska").size(), 1u);
    EXPECT_EQ(procitaj(fajl_), QByteArray(PROJEKAT));
    // Another name: saved there, with its own lock, no longer read-only.
    const QString kopija = folder_.filePath(QStringLiteral("kopija.ovranik"));
    dijalozi_.izbor = kopija;
    ASSERT_TRUE(drugi.projekat_kontroler().sacuvaj_projekat());
    EXPECT_FALSE(drugi.projekat_kontroler().samo_za_citanje());
    EXPECT_EQ(drugi.projekat_kontroler().putanja_projekta(), kopija);
    EXPECT_TRUE(QFileInfo::exists(kopija + QStringLiteral(".lock")));
    // The first window cannot save over the copy the second holds.
    dijalozi_.pozivi.clear();
    dijalozi_.izbor = kopija;
    EXPECT_FALSE(okno().projekat_kontroler().sacuvaj_projekat_kao());
    ASSERT_EQ(pozivi("greska").size(), 1u);
    EXPECT_TRUE(pozivi("greska")[0].tekst.contains(QStringLiteral("otvoren u drugom prozoru")));
}

// Saving over a project that changed on disk since it was opened, or whose
// lock another window took over, asks first.
TEST_F(BravaProzor, IzmijenjenNaDiskuPitaPrijeCuvanja) {
    const QByteArray tudji = R"({"verzija": 2, "naziv": "Tuđe izmjene", "stavke": []})"
                             "\n";
    const struct {
        const char* opis;
        bool preuzeta;  // the lock taken over, else the file changed
        QMessageBox::StandardButton odgovor;
        bool sacuvano, sacuvaj_kao;
    } slucajevi[] = {
        {"izmijenjen, otkaži", false, QMessageBox::Cancel, false, false},
        {"izmijenjen, prepiši", false, QMessageBox::Ignore, true, false},
        {"izmijenjen, sačuvaj kao", false, QMessageBox::Save, false, true},
        {"preuzeta brava, otkaži", true, QMessageBox::Cancel, false, false},
        {"preuzeta brava, prepiši", true, QMessageBox::Ignore, true, false},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        dijalozi_.odgovor = QMessageBox::No;
        okno().projekat_kontroler().zatvori_projekat();
        upisi(fajl_, PROJEKAT);
        ASSERT_TRUE(okno().projekat_kontroler().otvori_projekat(fajl_));
        dodaj_stavku(QStringLiteral("P-2"));
        if (s.preuzeta)
            upisi(brava(), QByteArray::fromStdString(pr::u_tekst(
                               {"ana", "drugi-racunar", 4242, "2026-12-15T08:00:00Z", 1})));
        else
            upisi(fajl_, tudji);
        dijalozi_.pozivi.clear();
        dijalozi_.odgovor = s.odgovor;
        dijalozi_.izbor.clear();  // a Save As dialog is cancelled
        EXPECT_EQ(okno().projekat_kontroler().sacuvaj_projekat(), s.sacuvano);
        const auto pitanja = pozivi("pitanje");
        ASSERT_EQ(pitanja.size(), 1u);
        EXPECT_EQ(pitanja[0].naslov, QStringLiteral("Projekat izmijenjen na disku"));
        EXPECT_EQ(pitanja[0].natpisi,
                  (QStringList{QStringLiteral("Sačuvaj kao…"), QStringLiteral("Prepiši"),
                               QStringLiteral("Otkaži")}));
        EXPECT_TRUE(pitanja[0].tekst.contains(s.preuzeta ? QStringLiteral("preuzeo drugi prozor")
                                                         : QStringLiteral("izmijenjen na disku")));
        EXPECT_EQ(pozivi("sacuvaj_kao").size(), s.sacuvaj_kao ? 1u : 0u);
        const pr::Ucitano u = pr::ucitaj(fajl_.toStdString());
        ASSERT_TRUE(u.projekat);
        EXPECT_EQ(u.projekat->stavke.size(), s.sacuvano ? 2u : s.preuzeta ? 1u : 0u);
        EXPECT_EQ(okno().projekat_kontroler().izmijenjen(), !s.sacuvano);
        // A save that overwrote takes the lock back; saving again asks nothing.
        if (s.sacuvano) {
            EXPECT_EQ(vlasnik_brave()->racunar, pr::ovaj_proces().racunar);
            dodaj_stavku(QStringLiteral("P-3"));
            dijalozi_.pozivi.clear();
            EXPECT_TRUE(okno().projekat_kontroler().sacuvaj_projekat());
            EXPECT_TRUE(pozivi("pitanje").empty());
        }
        QFile::remove(brava());
    }
}

// No output of the window replaces the open project, its lock or a list
// imported into it: each is refused with a message before anything is written.
TEST_F(BravaProzor, IzlazNikadNeZamjenjujeUlaz) {
    const QString lista = folder_.filePath(QStringLiteral("lista.csv"));
    const QByteArray lista_bajtovi = "oznaka_projekta;vrsta_opreme;ps;v\nA;posuda;10;100\n";
    upisi(lista, lista_bajtovi);
    // A link to the project: the same file by another name.
    const QString veza = folder_.filePath(QStringLiteral("veza.pdf"));
    ASSERT_TRUE(QFile::link(fajl_, veza));
    ASSERT_TRUE(okno().projekat_kontroler().otvori_projekat(fajl_));
    dijalozi_.odgovor_dijalogu = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    okno().projekat_kontroler().uvezi_listu(lista);
    w<QLineEdit>("spinPS")->setText(QStringLiteral("10"));
    w<QLineEdit>("spinV")->setText(QStringLiteral("100"));
    okno().izracunaj();
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat());
    const QByteArray projekat = procitaj(fajl_);

    const struct {
        const char* opis;
        std::function<void(GlavniProzor&)> komanda;
        QString cilj;
        QString naslov;
    } slucajevi[] = {
        {"sačuvaj kao: otvoreni projekat",
         [](GlavniProzor& o) { o.projekat_kontroler().sacuvaj_projekat_kao(); }, fajl_,
         QStringLiteral("Projekat nije sačuvan")},
        {"izvoz CSV: uvezena lista", [](GlavniProzor& o) { o.projekat_kontroler().izvezi_csv(); },
         lista, QStringLiteral("Registar nije izvezen")},
        {"izvoz XLSX: brava", [](GlavniProzor& o) { o.projekat_kontroler().izvezi_xlsx(); },
         brava() + QStringLiteral(".xlsx"), QStringLiteral("Registar nije izvezen")},
        {"izvještaj: veza na projekat", [](GlavniProzor& o) { o.napravi_izvjestaj(); }, veza,
         QStringLiteral("Izvještaj nije kreiran")},
        {"izvještaj sklopa: veza na projekat",
         [](GlavniProzor& o) { o.projekat_kontroler().izvjestaj_sklopa(); }, veza,
         QStringLiteral("Izvještaj sklopa nije kreiran")},
        {"dijagram: veza na projekat", [](GlavniProzor& o) { o.dijagram_kontroler().sacuvaj(); },
         veza, QStringLiteral("Dijagram nije sačuvan")},
    };
    // The lock file itself as a target, by the name the filter completes.
    ASSERT_TRUE(QFile::link(brava(), brava() + QStringLiteral(".xlsx")));
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        dijalozi_.pozivi.clear();
        dijalozi_.izbor = s.cilj;
        dijalozi_.odgovor = QMessageBox::Yes;
        s.komanda(okno());
        const auto greske = pozivi("greska");
        ASSERT_EQ(greske.size(), 1u);
        EXPECT_EQ(greske[0].naslov, s.naslov);
        EXPECT_TRUE(greske[0].tekst.startsWith(s.naslov + QStringLiteral(":\n\nNe pišem u \"")))
            << greske[0].tekst.toStdString();
        EXPECT_TRUE(greske[0].tekst.contains(QStringLiteral("izlaz nikad ne zamjenjuje ulaz")));
    }
    EXPECT_EQ(procitaj(fajl_), projekat);
    EXPECT_EQ(procitaj(lista), lista_bajtovi);
    EXPECT_TRUE(okno().projekat_kontroler().ima_projekat());
}

}  // namespace

namespace {

// A project opened read-only: the commands that edit it are disabled and do
// nothing when called, it never gets "*", and saving it as another file
// gives back the commands.
TEST_F(BravaProzor, SamoZaCitanjeNeMijenjaProjekat) {
    ASSERT_TRUE(okno().projekat_kontroler().otvori_projekat(fajl_));
    GlavniProzor drugi(okno_test::FORMA);
    dijalozi_.odgovor = QMessageBox::Open;
    ASSERT_TRUE(drugi.projekat_kontroler().otvori_projekat(fajl_));
    KontrolerProjekta& k = drugi.projekat_kontroler();
    ASSERT_TRUE(k.samo_za_citanje());
    registar::PanelRegistra& r = *k.registar();
    const auto komande = [&] {
        std::vector<bool> e;
        for (QPushButton* b : {r.btnDodaj, r.btnAzuriraj, r.btnDupliraj, r.btnObrisi})
            e.push_back(b->isEnabled());
        for (const char* ime : {"actUveziListu", "actObrisiStavke"})
            e.push_back(drugi.findChild<QAction*>(QString::fromLatin1(ime))->isEnabled());
        return e;
    };
    EXPECT_EQ(komande(), std::vector<bool>(6, false));
    // Called anyway (a key, a drop): nothing changes.
    r.izaberi(0);
    k.dodaj_stavku();
    k.dupliraj_stavke();
    k.obrisi_stavke();
    EXPECT_EQ(k.dokument().broj_stavki(), 1);
    EXPECT_FALSE(k.izmijenjen());
    EXPECT_FALSE(drugi.isWindowModified());
    EXPECT_TRUE(drugi.windowTitle().contains(QStringLiteral("(samo za čitanje)")));

    dijalozi_.izbor = folder_.filePath(QStringLiteral("moja.ovranik"));
    ASSERT_TRUE(k.sacuvaj_projekat());
    EXPECT_EQ(komande(), std::vector<bool>(6, true));
}

// Another program saves the open project: the bar shows over the register;
// "Učitaj ponovo" takes the file's items (undo brings back the window's),
// "Zadrži moje" keeps the window's, unsaved. An output asks first, also when
// the change is not yet noticed.
TEST_F(BravaProzor, IzmjenaNaDiskuTraka) {
    const QByteArray tudji =
        R"({"verzija": 2, "naziv": "Tuđe", "stavke": [)"
        R"({"vrsta_opreme": "posuda", "ps": "10", "v": "100", "oznaka_projekta": "T-1"},)"
        R"({"vrsta_opreme": "posuda", "ps": "10", "v": "100", "oznaka_projekta": "T-2"}]})";
    KontrolerProjekta& k = okno().projekat_kontroler();
    ASSERT_TRUE(k.otvori_projekat(fajl_));
    registar::PanelRegistra& r = *k.registar();
    okno().show();
    EXPECT_FALSE(r.trakaNaDisku->isVisible());
    dodaj_stavku(QStringLiteral("P-2"));

    upisi(fajl_, tudji);
    QTRY_VERIFY(r.trakaNaDisku->isVisible());
    r.btnUcitajPonovo->click();
    EXPECT_FALSE(r.trakaNaDisku->isVisible());
    EXPECT_EQ(k.projekat().naziv, "Tuđe");
    ASSERT_EQ(k.dokument().broj_stavki(), 2);
    EXPECT_FALSE(okno().isWindowModified());
    k.dokument().ponisti();
    ASSERT_EQ(k.dokument().broj_stavki(), 2);
    EXPECT_EQ(k.dokument().stavka(1).oznaka_projekta, "P-2");
    EXPECT_TRUE(okno().isWindowModified());

    // Written again and asked for a report at once: the question comes first.
    upisi(fajl_, PROJEKAT);
    const struct {
        const char* opis;
        QMessageBox::StandardButton odgovor;
        bool izvezeno;
        std::string prva;  // the first item's label after it
    } slucajevi[] = {
        {"otkaži", QMessageBox::Cancel, false, "P-1"},
        {"zadrži moje", QMessageBox::Ignore, true, "P-1"},
    };
    const QString csv = folder_.filePath(QStringLiteral("registar.csv"));
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        upisi(fajl_, tudji);
        dijalozi_.pozivi.clear();
        dijalozi_.odgovor = s.odgovor;
        dijalozi_.izbor = csv;
        k.izvezi_csv();
        const auto pitanja = pozivi("pitanje");
        ASSERT_EQ(pitanja.size(), 1u);
        EXPECT_EQ(pitanja[0].naslov, QStringLiteral("Projekat je izmijenjen na disku"));
        EXPECT_EQ(pitanja[0].natpisi,
                  (QStringList{QStringLiteral("Učitaj ponovo"), QStringLiteral("Zadrži moje"),
                               QStringLiteral("Otkaži")}));
        EXPECT_EQ(QFileInfo::exists(csv), s.izvezeno);
        EXPECT_EQ(k.dokument().stavka(0).oznaka_projekta, s.prva);
    }
    EXPECT_FALSE(r.trakaNaDisku->isVisible());
    EXPECT_TRUE(okno().isWindowModified());
    // Kept: saving writes over the file without asking again.
    dijalozi_.pozivi.clear();
    ASSERT_TRUE(k.sacuvaj_projekat());
    EXPECT_TRUE(pozivi("pitanje").empty());
    EXPECT_EQ(pr::ucitaj(fajl_.toStdString()).projekat, k.projekat());
}

}  // namespace
