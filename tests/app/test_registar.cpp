// The register in the window: without a project the window is the
// single-item form; with one, the register's commands and their undo, an item
// into the form, the project saved and opened again, the prompt for unsaved
// changes, import, export and the reports of many items.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSplitter>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "app/dijalozi_projekta.hpp"
#include "app/glavni_prozor.hpp"
#include "app/registar.hpp"
#include "lista/tabela_fajl.hpp"
#include "okno_test.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_report/izvjestaj.hpp"
#include "projekat/projekat.hpp"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using registar::Kolona;

class Registar : public okno_test::OknoTest {
protected:
    void SetUp() override {
        // Recent projects go to the test's own settings file, in its own
        // folder: test programs run side by side.
        ASSERT_TRUE(folder_.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                           folder_.filePath(QStringLiteral("podesavanja")));
        ASSERT_TRUE(nedavni_projekti().isEmpty());
        OknoTest::SetUp();
    }

    registar::PanelRegistra& r() { return *okno().projekat_kontroler().registar(); }
    registar::RegistarModel& model() { return r().model(); }
    ped::projekat::ProjektniDokument& dokument() { return okno().projekat_kontroler().dokument(); }
    int redova() { return model().rowCount(); }
    QString putanja(const QString& ime) const { return folder_.filePath(ime); }

    // The form as the user fills it.
    void popuni(std::string_view vrsta, const QString& ps, const QString& v, const QString& dn,
                const QString& oznaka) {
        auto* cbo = w<QComboBox>("cboVrstaOpreme");
        cbo->setCurrentIndex(cbo->findData(QString::fromUtf8(vrsta.data(), vrsta.size())));
        w<QLineEdit>("spinPS")->setText(ps);
        w<QLineEdit>("spinV")->setText(v);
        w<QLineEdit>("spinDN")->setText(dn);
        w<QLineEdit>("editOznakaProjekta")->setText(oznaka);
    }
    void dodaj(std::string_view vrsta, const QString& ps, const QString& v, const QString& dn,
               const QString& oznaka) {
        popuni(vrsta, ps, v, dn, oznaka);
        okno().projekat_kontroler().dodaj_stavku();
    }
    QString celija(int red, Kolona k) {
        return model().index(red, static_cast<int>(k)).data().toString();
    }
    QStringList oznake() {
        QStringList l;
        for (int i = 0; i < redova(); ++i) l << celija(i, Kolona::oznaka);
        return l;
    }
    std::vector<okno_test::LazniDijalozi::Poziv> pozivi(const std::string& vrsta) {
        std::vector<okno_test::LazniDijalozi::Poziv> p;
        for (const auto& x : dijalozi_.pozivi)
            if (x.vrsta == vrsta) p.push_back(x);
        return p;
    }
    QAction* akcija(const char* ime) {
        return okno().findChild<QAction*>(QString::fromLatin1(ime));
    }
    QStringList pdf_fajlovi(const QString& folder) {
        return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }

    QTemporaryDir folder_;
};

TEST_F(Registar, BezProjektaProzorOstajeKakavJe) {
    EXPECT_FALSE(okno().projekat_kontroler().ima_projekat());
    EXPECT_TRUE(okno().projekat_kontroler().dok_registra()->isHidden());
    EXPECT_EQ(okno().windowTitle(),
              QStringLiteral("Ovranik — razvrstavanje opreme pod pritiskom (PED 2014/68/EU)"));
    // Only the commands that start a project are enabled.
    EXPECT_TRUE(akcija("actNoviProjekat")->isEnabled());
    EXPECT_TRUE(akcija("actOtvoriProjekat")->isEnabled());
    for (const char* ime : {"actSacuvajProjekat", "actSacuvajKao", "actPodaciProjekta",
                            "actUveziListu", "actIzveziCsv", "actIzveziXlsx", "actIzvjestajiSvih",
                            "actIzvjestajiIzabranih", "actZatvoriProjekat"}) {
        SCOPED_TRACE(ime);
        ASSERT_NE(akcija(ime), nullptr);
        EXPECT_FALSE(akcija(ime)->isEnabled());
    }
    // Every menu entry has its own mnemonic.
    QStringList mnemonici;
    for (QAction* a : okno().projekat_kontroler().meni_projekta()->actions()) {
        if (a->isSeparator()) continue;
        const QString t = a->text();
        const auto i = t.indexOf(QLatin1Char('&'));
        ASSERT_GE(i, 0) << t.toStdString();
        mnemonici << t.mid(i + 1, 1).toLower();
    }
    EXPECT_EQ(mnemonici.removeDuplicates(), 0) << mnemonici.join(u',').toStdString();
    // The single-item form closes without a question.
    okno().show();
    EXPECT_TRUE(okno().close());
    EXPECT_TRUE(pozivi("pitanje").empty());
}

TEST_F(Registar, KomandeIPonistavanje) {
    okno().projekat_kontroler().novi_projekat();
    ASSERT_TRUE(okno().projekat_kontroler().ima_projekat());
    EXPECT_FALSE(okno().projekat_kontroler().dok_registra()->isHidden());
    EXPECT_FALSE(okno().projekat_kontroler().izmijenjen());
    // The project's order until a header is clicked.
    EXPECT_EQ(r().filter().sortColumn(), -1);

    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    ASSERT_EQ(redova(), 1);
    EXPECT_EQ(celija(0, Kolona::kategorija), QStringLiteral("II"));
    EXPECT_TRUE(okno().projekat_kontroler().izmijenjen());
    EXPECT_TRUE(okno().isWindowModified());
    EXPECT_TRUE(okno().windowTitle().startsWith(QStringLiteral("Novi projekat")));
    // The new item is selected and its result shown through the calculate path.
    EXPECT_EQ(r().tekuci_red(), 0);
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat());
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->kategorija, ped::KAT_II);

    // Update from the form.
    w<QLineEdit>("spinPS")->setText(QStringLiteral("100"));
    okno().projekat_kontroler().azuriraj_stavku();
    EXPECT_EQ(model().stavka(0).ps, "100");
    EXPECT_EQ(celija(0, Kolona::kategorija), QStringLiteral("IV"));

    okno().projekat_kontroler().dupliraj_stavke();
    ASSERT_EQ(redova(), 2);
    // The copy under a label no item has, everything else the same.
    ped::Stavka kopija = model().stavka(0);
    kopija.oznaka_projekta = "P-1-2";
    EXPECT_EQ(model().stavka(1), kopija);
    EXPECT_EQ(r().tekuci_red(), 1);
    r().izaberi(0, 2);
    okno().projekat_kontroler().dupliraj_stavke();
    EXPECT_EQ(oznake(), (QStringList{"P-1", "P-1-2", "P-1-3", "P-1-2-2"}));
    dokument().ponisti();

    dodaj(ped::OPREMA_CJEVOVOD, QStringLiteral("16"), {}, QStringLiteral("100"),
          QStringLiteral("C-1"));
    EXPECT_EQ(oznake(), (QStringList{"P-1", "P-1-2", "C-1"}));

    // Delete a selection that is not one run.
    r().tabela->selectAll();
    r().tabela->selectionModel()->select(r().filter().mapFromSource(model().index(1, 0)),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    okno().projekat_kontroler().obrisi_stavke();
    EXPECT_EQ(oznake(), (QStringList{"P-1-2"}));

    dokument().ponisti();  // the deletion
    EXPECT_EQ(oznake(), (QStringList{"P-1", "P-1-2", "C-1"}));
    dokument().ponisti();  // the pipe
    dokument().ponisti();  // the copy
    EXPECT_EQ(redova(), 1);
    dokument().ponisti();  // the update: the item and the form go back to PS 10
    EXPECT_EQ(model().stavka(0).ps, "10");
    EXPECT_EQ(w<QLineEdit>("spinPS")->text(), QStringLiteral("10"));
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->kategorija, ped::KAT_II);
    dokument().ponisti();  // the first item
    EXPECT_EQ(redova(), 0);
    EXPECT_FALSE(okno().projekat_kontroler().izmijenjen());
    for (int i = 0; i < 5; ++i) dokument().ponovi();
    EXPECT_EQ(oznake(), (QStringList{"P-1-2"}));
    EXPECT_EQ(model().stavka(0).ps, "100");

    // The keys in the register: Ctrl+Z and Ctrl+Shift+Z.
    okno().resize(1366, 768);
    okno().show();
    okno().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno()));
    r().tabela->setFocus();
    QTest::keyClick(r().tabela, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(oznake(), (QStringList{"P-1", "P-1-2", "C-1"}));
    QTest::keyClick(r().tabela, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(oznake(), (QStringList{"P-1-2"}));
    // While typing in the form, Ctrl+Z stays the field's own.
    w<QLineEdit>("spinV")->setFocus();
    w<QLineEdit>("spinV")->setText(QStringLiteral("55"));
    QTest::keyClick(w<QLineEdit>("spinV"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(oznake(), (QStringList{"P-1-2"}));
}

// The assembly's categories under the register after every command that
// changes its items: the label, refreshed on the model's signals, already
// shows the categories of the items it lists.
TEST_F(Registar, SklopPoslijeSvakeKomande) {
    using K = std::optional<ped::Kategorija>;
    auto provjeri = [&](const char* komanda, K integracija, K zastita) {
        SCOPED_TRACE(komanda);
        EXPECT_EQ(model().sklop().integracija, integracija);
        EXPECT_EQ(model().sklop().zastita, zastita);
        ped::KategorijeSklopa ocekivano;
        ocekivano.integracija = integracija;
        ocekivano.zastita = zastita;
        EXPECT_EQ(r().lblSklop->text(), registar::tekst_sklopa(ocekivano));
    };
    const K II = ped::KAT_II, III = ped::KAT_III, IV = ped::KAT_IV;
    dijalozi_.odgovor = QMessageBox::No;

    okno().projekat_kontroler().novi_projekat();
    provjeri("novi", {}, {});
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    provjeri("dodavanje", II, II);
    w<QLineEdit>("spinPS")->setText(QStringLiteral("100"));
    okno().projekat_kontroler().azuriraj_stavku();
    provjeri("ažuriranje", IV, IV);
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("20"), QStringLiteral("100"), {},
          QStringLiteral("P-2"));
    r().izaberi(0);
    okno().projekat_kontroler().obrisi_stavke();
    provjeri("brisanje", III, III);
    okno().projekat_kontroler().dupliraj_stavke();
    provjeri("dupliranje", III, III);
    dokument().ponisti();
    dokument().ponisti();
    provjeri("poništavanje", IV, IV);
    dokument().ponovi();
    provjeri("ponavljanje", III, III);

    okno().projekat_kontroler().novi_projekat();
    provjeri("novi poslije punog", {}, {});
    const QString lista = putanja(QStringLiteral("sklop.csv"));
    QFile f(lista);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("oznaka_projekta;vrsta_opreme;ps;v\nA;posuda;20;100\nB;posuda;100;100\n");
    f.close();
    dijalozi_.izbor_fajla = lista;
    okno().projekat_kontroler().uvezi_listu();
    provjeri("uvoz", IV, IV);
    dijalozi_.izbor = putanja(QStringLiteral("sklop.ovranik"));
    ASSERT_TRUE(okno().projekat_kontroler().sacuvaj_projekat());
    okno().projekat_kontroler().zatvori_projekat();
    provjeri("zatvaranje", {}, {});
    ASSERT_TRUE(
        okno().projekat_kontroler().otvori_projekat(putanja(QStringLiteral("sklop.ovranik"))));
    provjeri("otvaranje", IV, IV);
}

TEST_F(Registar, IzborStavkeUcitavaFormu) {
    okno().projekat_kontroler().novi_projekat();
    ped::Stavka cijev;
    cijev.vrsta_opreme = std::string(ped::OPREMA_CJEVOVOD);
    cijev.faza_fluida = std::string(ped::FAZA_TECNOST);
    cijev.grupa_fluida = "1";
    cijev.osnov_pribora = "V";
    cijev.ps = "40";
    cijev.dn = "150";
    cijev.oznaka_projekta = "L-7";
    ped::Stavka losa;
    losa.ps = "";
    losa.v = "10";
    losa.oznaka_projekta = "X";
    dokument().umetni(0, {cijev, losa}, QStringLiteral("test"));

    // A failing item: its marks and messages, no box, no result.
    dijalozi_.pozivi.clear();
    r().izaberi(1);
    EXPECT_TRUE(dijalozi_.pozivi.empty());
    EXPECT_FALSE(okno().rezultat_kontroler().rezultat());
    EXPECT_TRUE(w<QLineEdit>("spinPS")->property("nevalidno").toBool());
    EXPECT_TRUE(status().startsWith(QStringLiteral("Stavka nije ispravna: ")))
        << status().toStdString();

    // PS typed in MPa before: an item without a unit is in bar, the unit goes back to bar.
    auto* jedinica = w<QComboBox>("cboJedinicaPS");
    jedinica->setCurrentIndex(jedinica->findData(QStringLiteral("mpa")));
    r().izaberi(0);
    EXPECT_EQ(w<QComboBox>("cboVrstaOpreme")->currentData().toString(), QStringLiteral("cjevovod"));
    EXPECT_TRUE(w<QRadioButton>("rbTecnost")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("rbGrupa1")->isChecked());
    EXPECT_EQ(w<QLineEdit>("spinPS")->text(), QStringLiteral("40"));
    EXPECT_EQ(w<QLineEdit>("spinDN")->text(), QStringLiteral("150"));
    EXPECT_EQ(jedinica->currentIndex(), 0);
    EXPECT_FALSE(w<QLineEdit>("spinPS")->property("nevalidno").toBool());
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat());
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->broj_tabele, 8);
    EXPECT_EQ(okno().rezultat_kontroler().ulaz()->oznaka_projekta, "L-7");
    // The form read back is the item.
    EXPECT_EQ(okno().forma_kontroler().stavka_iz_forme(), cijev);
}

// A workbook's numeric cell is a value: loaded into the form and saved back
// from it, it stays that value at full precision, never re-read as typed
// digits. PS 0,50001 bar lies above 0,5 bar; four decimals would leave the
// directive's scope. An edit by the user is typed text again.
TEST_F(Registar, VrijednostKrozFormuOstajeVrijednost) {
    okno().projekat_kontroler().novi_projekat();
    ped::Stavka posuda;
    posuda.vrsta_opreme = std::string(ped::OPREMA_POSUDA);
    posuda.faza_fluida = std::string(ped::FAZA_GAS);
    posuda.grupa_fluida = "2";
    posuda.ps = "0.50001";
    posuda.v = "100";
    posuda.osnov_pribora = "V";
    posuda.po_vrijednosti[ped::indeks(ped::Polje::PS)] = true;
    posuda.oznaka_projekta = "P-9";
    dokument().umetni(0, {posuda}, QStringLiteral("test"));
    ASSERT_TRUE(model().obrada(0).rezultat);
    EXPECT_EQ(model().obrada(0).rezultat->kategorija, ped::KAT_I);

    // Loaded: the value as its own text, no mark, no message, its category.
    dijalozi_.pozivi.clear();
    r().izaberi(0);
    EXPECT_TRUE(dijalozi_.pozivi.empty());
    EXPECT_EQ(w<QLineEdit>("spinPS")->text(), QStringLiteral("0.50001"));
    EXPECT_FALSE(w<QLineEdit>("spinPS")->property("nevalidno").toBool());
    EXPECT_FALSE(status().contains(QStringLiteral("decimale"))) << status().toStdString();
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat());
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->kategorija, ped::KAT_I);
    EXPECT_EQ(okno().forma_kontroler().stavka_iz_forme(), posuda);

    // Saved back from the form with another name: the same value and category.
    okno().projekat_kontroler().azuriraj_stavku();
    EXPECT_EQ(status(), QStringLiteral("Stavka je već jednaka formi."));
    w<QLineEdit>("editNazivOpreme")->setText(QStringLiteral("Prijemnik"));
    okno().projekat_kontroler().azuriraj_stavku();
    ped::Stavka ocekivana = posuda;
    ocekivana.naziv_opreme = "Prijemnik";
    EXPECT_EQ(model().stavka(0), ocekivana);
    ASSERT_TRUE(model().obrada(0).rezultat);
    EXPECT_EQ(model().obrada(0).rezultat->kategorija, ped::KAT_I);
    EXPECT_TRUE(dijalozi_.pozivi.empty());

    // The project's file keeps it a number, and so it opens again.
    const QString fajl = putanja(QStringLiteral("vrijednost.ovranik"));
    dijalozi_.izbor = fajl;
    ASSERT_TRUE(okno().projekat_kontroler().sacuvaj_projekat());
    QFile f(fajl);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\"ps\": 0.50001")) << fajl.toStdString();
    okno().projekat_kontroler().zatvori_projekat();
    ASSERT_TRUE(okno().projekat_kontroler().otvori_projekat(fajl));
    EXPECT_EQ(model().stavka(0), ocekivana);

    // The user's edit is typed text: PS 0,5000 bar as typed, out of scope;
    // a program's text of five decimals is refused with the field's message.
    r().izaberi(0);
    auto* ps = w<QLineEdit>("spinPS");
    ps->setFocus();
    ps->end(false);
    QTest::keyClick(ps, Qt::Key_Backspace);
    EXPECT_EQ(ps->text(), QStringLiteral("0.5000"));
    const ped::Stavka izmijenjena = okno().forma_kontroler().stavka_iz_forme();
    EXPECT_EQ(izmijenjena.ps, "0.5000");
    EXPECT_FALSE(izmijenjena.po_vrijednosti[ped::indeks(ped::Polje::PS)]);
    ps->setText(QStringLiteral("0.50001"));
    const ped::ProvjerenaStavka procitano = okno().forma_kontroler().provjeri();
    ASSERT_EQ(procitano.greske.size(), 1u);
    EXPECT_EQ(procitano.greske[0],
              "PS — najveći dozvoljeni pritisak — unesena vrijednost ima više od 4 decimale.");
    EXPECT_EQ(model().stavka(0), ocekivana);
}

// An item's fluid data load into the Fluid group and derive at the item's
// TS; the form read back is the item, and a list's fluid columns come in
// with an import.
TEST_F(Registar, StavkaSaFluidomUcitavaGrupuFluida) {
    okno().projekat_kontroler().novi_projekat();
    ped::Stavka voda;
    voda.ps = "10";
    voda.v = "100";
    voda.ts = "130";
    voda.fluid = "voda";
    voda.oznaka_projekta = "V-130";
    ped::Stavka ulje = voda;
    ulje.faza_fluida = std::string(ped::FAZA_TECNOST);
    ulje.grupa_fluida = "2";  // the flash point makes it group 1
    ulje.ts = "250";
    ulje.fluid.clear();
    ulje.h_oznake = "H304";
    ulje.tacka_paljenja = "200";
    ulje.oznaka_projekta = "L-250";
    dokument().umetni(0, {voda, ulje}, QStringLiteral("test"));

    r().izaberi(0);
    EXPECT_EQ(w<QLineEdit>("editFluid")->text(), QStringLiteral("voda"));
    EXPECT_TRUE(w<QRadioButton>("rbGas")->isChecked());
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat());
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->broj_tabele,
              2);  // hot water at 130 °C is a gas
    ASSERT_FALSE(okno().rezultat_kontroler().rezultat()->obrazlozenje.empty());
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->obrazlozenje.front(),
              "Fluid: voda (CAS 7732-18-5); H oznake: nema.");
    ped::Stavka procitana = voda;
    procitana.vrsta_opreme = std::string(ped::OPREMA_POSUDA);  // the form's choices always say
    procitana.faza_fluida = std::string(ped::FAZA_GAS);
    procitana.grupa_fluida = "2";
    procitana.osnov_pribora = "V";
    EXPECT_EQ(okno().forma_kontroler().stavka_iz_forme(), procitana);

    r().izaberi(1);
    EXPECT_EQ(w<QLineEdit>("editHOznake")->text(), QStringLiteral("H304"));
    EXPECT_EQ(w<QLineEdit>("spinTackaPaljenja")->text(), QStringLiteral("200"));
    EXPECT_TRUE(w<QRadioButton>("rbTecnost")->isChecked());
    EXPECT_TRUE(w<QRadioButton>("rbGrupa1")->isChecked());
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat());
    EXPECT_EQ(okno().rezultat_kontroler().rezultat()->broj_tabele, 3);
    EXPECT_TRUE(w<QLabel>("lblIzvodFluida")
                    ->text()
                    .contains(QStringLiteral("Unesena grupa 2 je blaža od izvedene")))
        << w<QLabel>("lblIzvodFluida")->text().toStdString();

    const QString lista = putanja(QStringLiteral("fluidi.csv"));
    QFile f(lista);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "oznaka_projekta;ps;v;ts;Fluid;H oznake;Tačka paljenja\n"
        "P-1;10;100;60;;H226;40\n"
        "P-2;10;100;20;Propan;;\n");
    f.close();
    dokument().novi({});
    dijalozi_.izbor_fajla = lista;
    dijalozi_.odgovor_dijalogu = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    okno().projekat_kontroler().uvezi_listu();
    ASSERT_EQ(redova(), 2);
    EXPECT_EQ(model().stavka(0).h_oznake, "H226");
    EXPECT_EQ(model().stavka(0).tacka_paljenja, "40");
    EXPECT_EQ(model().stavka(1).fluid, "Propan");
    ASSERT_TRUE(model().obrada(1).ulaz);
    EXPECT_EQ(model().obrada(1).ulaz->grupa_fluida, 1);
    // The fluid's name with the state and group it is classified with.
    EXPECT_TRUE(celija(1, Kolona::fluid).startsWith(QStringLiteral("Propan — ")))
        << celija(1, Kolona::fluid).toStdString();
    EXPECT_TRUE(celija(1, Kolona::fluid).endsWith(QStringLiteral("grupa 1")))
        << celija(1, Kolona::fluid).toStdString();
}

// Another row while the form holds edits of the row loaded: the question,
// its buttons, and what each answer does to the items and the form. Enter
// keeps everything as it is.
TEST_F(Registar, IzmjeneFormePrijeIzboraDrugogReda) {
    const struct {
        const char* opis;
        QMessageBox::StandardButton odgovor;
        int tekuci;
        QStringList ps_stavki;  // the items' PS afterwards
        const char* ps_forme;
    } slucajevi[] = {
        {"ažuriraj", QMessageBox::Apply, 1, {"55", "20"}, "20"},
        {"dodaj kao novu", QMessageBox::Save, 1, {"10", "20", "55"}, "20"},
        {"odbaci", QMessageBox::Discard, 1, {"10", "20"}, "20"},
        {"otkaži", QMessageBox::Cancel, 0, {"10", "20"}, "55"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        dijalozi_.odgovor = QMessageBox::No;
        okno().projekat_kontroler().novi_projekat();
        dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
              QStringLiteral("P-1"));
        dodaj(ped::OPREMA_POSUDA, QStringLiteral("20"), QStringLiteral("100"), {},
              QStringLiteral("P-2"));
        // Without edits the rows change quietly.
        dijalozi_.pozivi.clear();
        r().izaberi(0);
        EXPECT_TRUE(pozivi("pitanje").empty());
        EXPECT_EQ(w<QLineEdit>("spinPS")->text(), QStringLiteral("10"));

        w<QLineEdit>("spinPS")->setText(QStringLiteral("55"));
        dijalozi_.odgovor = s.odgovor;
        r().izaberi(1);
        const auto pitanja = pozivi("pitanje");
        ASSERT_EQ(pitanja.size(), 1u);
        EXPECT_EQ(pitanja[0].natpisi,
                  (QStringList{"Ažuriraj P-1", "Dodaj kao novu stavku", "Odbaci", "Otkaži"}));
        EXPECT_EQ(pitanja[0].podrazumijevano, QMessageBox::Cancel);
        EXPECT_TRUE(pitanja[0].tekst.contains(QStringLiteral("(stavka 1 \"P-1\")")))
            << pitanja[0].tekst.toStdString();
        EXPECT_EQ(r().tekuci_red(), s.tekuci);
        QStringList ps;
        for (int i = 0; i < redova(); ++i) ps << QString::fromStdString(model().stavka(i).ps);
        EXPECT_EQ(ps, s.ps_stavki);
        EXPECT_EQ(w<QLineEdit>("spinPS")->text(), QString::fromUtf8(s.ps_forme));
    }
    // Adding the form as a new item asks nothing: its edits went there.
    dijalozi_.pozivi.clear();
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("30"), QStringLiteral("100"), {},
          QStringLiteral("P-3"));
    EXPECT_TRUE(pozivi("pitanje").empty());
}

// Reset and deselect start a new item: Ažuriraj has nothing to replace, and
// another row asks before the new item goes, without "Ažuriraj". An item
// typed before a project is opened stays in the form and is asked for too.
TEST_F(Registar, ResetIOdznacavanjePocinjuNovuStavku) {
    const QString fajl = putanja(QStringLiteral("dvije.ovranik"));
    okno().projekat_kontroler().novi_projekat();
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("20"), QStringLiteral("100"), {},
          QStringLiteral("P-2"));
    dijalozi_.izbor = fajl;
    ASSERT_TRUE(okno().projekat_kontroler().sacuvaj_projekat());
    const auto ps = [this] {
        QStringList l;
        for (int i = 0; i < redova(); ++i) l << QString::fromStdString(model().stavka(i).ps);
        return l;
    };

    // After a reset: no row, and Ažuriraj replaces nothing.
    okno().resetuj();
    EXPECT_EQ(r().tekuci_red(), std::nullopt);
    popuni(ped::OPREMA_POSUDA, QStringLiteral("30"), QStringLiteral("100"), {},
           QStringLiteral("N-1"));
    dijalozi_.pozivi.clear();
    okno().projekat_kontroler().azuriraj_stavku();
    ASSERT_EQ(dijalozi_.vrste(), (std::vector<std::string>{"informacija"}));
    EXPECT_EQ(ps(), (QStringList{"10", "20"}));

    const QStringList bez_azuriranja{"Dodaj kao novu stavku", "Odbaci", "Otkaži"};
    for (const auto odgovor : {QMessageBox::Cancel, QMessageBox::Save}) {
        dijalozi_.pozivi.clear();
        dijalozi_.odgovor = odgovor;
        r().izaberi(1);
        const auto pitanja = pozivi("pitanje");
        ASSERT_EQ(pitanja.size(), 1u);
        EXPECT_EQ(pitanja[0].natpisi, bez_azuriranja);
        EXPECT_EQ(pitanja[0].podrazumijevano, QMessageBox::Cancel);
    }
    // Cancel stayed with the new item; "Dodaj kao novu stavku" added it and
    // went on to the row.
    EXPECT_EQ(ps(), (QStringList{"10", "20", "30"}));
    EXPECT_EQ(model().stavka(2).oznaka_projekta, "N-1");
    EXPECT_EQ(r().tekuci_red(), 1);
    EXPECT_EQ(w<QLineEdit>("editOznakaProjekta")->text(), QStringLiteral("P-2"));

    // A deselect (Ctrl+click): the form's edits are a new item, P-2 stays.
    r().tabela->selectionModel()->clearSelection();
    w<QLineEdit>("spinPS")->setText(QStringLiteral("77"));
    dijalozi_.pozivi.clear();
    okno().projekat_kontroler().azuriraj_stavku();
    EXPECT_EQ(dijalozi_.vrste(), (std::vector<std::string>{"informacija"}));
    EXPECT_EQ(ps(), (QStringList{"10", "20", "30"}));

    // Typed before the project is opened: kept in the form, asked for.
    dijalozi_.odgovor = QMessageBox::No;
    okno().projekat_kontroler().zatvori_projekat();
    okno().resetuj();
    popuni(ped::OPREMA_POSUDA, QStringLiteral("40"), QStringLiteral("100"), {},
           QStringLiteral("T-1"));
    ASSERT_TRUE(okno().projekat_kontroler().otvori_projekat(fajl));
    EXPECT_EQ(w<QLineEdit>("editOznakaProjekta")->text(), QStringLiteral("T-1"));
    dijalozi_.pozivi.clear();
    dijalozi_.odgovor = QMessageBox::Cancel;
    r().izaberi(0);
    ASSERT_EQ(pozivi("pitanje").size(), 1u);
    EXPECT_EQ(pozivi("pitanje")[0].natpisi, bez_azuriranja);
    EXPECT_EQ(w<QLineEdit>("editOznakaProjekta")->text(), QStringLiteral("T-1"));
    okno().projekat_kontroler().dodaj_stavku();
    EXPECT_EQ(ps(), (QStringList{"10", "20", "40"}));

    // A command never replaces the form's edits: they stay, unbound.
    w<QLineEdit>("spinPS")->setText(QStringLiteral("45"));
    dokument().ponisti();
    EXPECT_EQ(redova(), 2);
    EXPECT_EQ(w<QLineEdit>("spinPS")->text(), QStringLiteral("45"));
}

// A failing item leaves the assembly's categories a floor: the line says so
// and names the failing items in its tooltip.
TEST_F(Registar, SklopSaNeispravnomStavkomJeNajmanje) {
    const struct {
        int n;
        const char* tekst;
    } oblici[] = {{1, "1 stavka neispravna"},    {2, "2 stavke neispravne"},
                  {4, "4 stavke neispravne"},    {5, "5 stavki neispravnih"},
                  {11, "11 stavki neispravnih"}, {12, "12 stavki neispravnih"},
                  {21, "21 stavka neispravna"},  {22, "22 stavke neispravne"}};
    for (const auto& o : oblici)
        EXPECT_EQ(registar::broj_neispravnih(o.n), QString::fromUtf8(o.tekst));

    okno().projekat_kontroler().novi_projekat();
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    EXPECT_FALSE(r().lblSklop->text().contains(QStringLiteral("najmanje")));
    dodaj(ped::OPREMA_POSUDA, {}, QStringLiteral("100"), {}, QStringLiteral("P-2"));
    ASSERT_FALSE(model().obrada(1).ulaz);
    const QString tekst = r().lblSklop->text();
    EXPECT_TRUE(tekst.contains(QStringLiteral("integracija: najmanje "))) << tekst.toStdString();
    EXPECT_TRUE(tekst.contains(QStringLiteral("1 stavka neispravna"))) << tekst.toStdString();
    const QString savjet = r().lblSklop->toolTip();
    EXPECT_TRUE(savjet.contains(QStringLiteral("stavka 2 \"P-2\": ") +
                                QString::fromStdString(model().obrada(1).greske.front())))
        << savjet.toStdString();
    EXPECT_FALSE(savjet.contains(QStringLiteral("\"P-1\":"))) << savjet.toStdString();
}

// A new project shows every item whatever the last one's filter was.
TEST_F(Registar, NoviProjekatBezFiltera) {
    okno().projekat_kontroler().novi_projekat();
    r().cboRezultat->setCurrentIndex(r().cboRezultat->findData(registar::FILTER_NEISPRAVNE));
    r().cboVrsta->setCurrentIndex(2);
    dijalozi_.odgovor = QMessageBox::No;
    okno().projekat_kontroler().novi_projekat();
    EXPECT_EQ(r().cboRezultat->currentIndex(), 0);
    EXPECT_EQ(r().cboVrsta->currentIndex(), 0);
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    EXPECT_EQ(r().filter().rowCount(), 1);
    EXPECT_TRUE(r().lblBroj->text().endsWith(QStringLiteral("prikazano: 1")));
}

// A value left in a field the form disabled stays out of the item, its row
// and its exports.
TEST_F(Registar, IskljucenaPoljaNeUlazeUStavku) {
    okno().projekat_kontroler().novi_projekat();
    dodaj(ped::OPREMA_SIGURNOSNI_PRIBOR, QStringLiteral("10"), QStringLiteral("100"),
          QStringLiteral("50"), QStringLiteral("SV-1"));
    dodaj(ped::OPREMA_CJEVOVOD, QStringLiteral("16"), QStringLiteral("100"), QStringLiteral("50"),
          QStringLiteral("C-1"));
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), QStringLiteral("50"),
          QStringLiteral("P-1"));
    const struct {
        int red;
        std::string ps, v, dn;
    } slucajevi[] = {{0, "10", "", ""}, {1, "16", "", "50"}, {2, "10", "100", ""}};
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.red);
        EXPECT_EQ(model().stavka(s.red).ps, s.ps);
        EXPECT_EQ(model().stavka(s.red).v, s.v);
        EXPECT_EQ(model().stavka(s.red).dn, s.dn);
    }
    // A safety accessory's PS is optional and kept when given: it decides the scope.
    EXPECT_EQ(celija(0, Kolona::ps), QStringLiteral("10"));
}

TEST_F(Registar, ProjekatSeCuvaIOtvaraKrozProzor) {
    okno().projekat_kontroler().novi_projekat();
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    // PS typed in MPa is kept as typed, with its unit.
    auto* jedinica = w<QComboBox>("cboJedinicaPS");
    popuni(ped::OPREMA_CJEVOVOD, QStringLiteral("1,6"), {}, QStringLiteral("80"),
           QStringLiteral("C-2"));
    jedinica->setCurrentIndex(jedinica->findData(QStringLiteral("mpa")));
    okno().projekat_kontroler().dodaj_stavku();
    dodaj(ped::OPREMA_SIGURNOSNI_PRIBOR, {}, {}, {}, QStringLiteral("SV-1"));
    // psi and °F: kept as typed with their units; converted only when classified.
    popuni(ped::OPREMA_POSUDA, QStringLiteral("145"), QStringLiteral("3"), {},
           QStringLiteral("P-4"));
    jedinica->setCurrentIndex(jedinica->findData(QStringLiteral("psi")));
    auto* jedinica_ts = w<QComboBox>("cboJedinicaTS");
    jedinica_ts->setCurrentIndex(jedinica_ts->findData(QStringLiteral("f")));
    w<QLineEdit>("spinTS")->setText(QStringLiteral("700"));
    okno().projekat_kontroler().dodaj_stavku();
    ASSERT_EQ(redova(), 4);
    EXPECT_EQ(model().stavka(1).ps, "1,6");
    EXPECT_EQ(model().stavka(1).ps_jedinica, "mpa");
    EXPECT_EQ(model().stavka(3).ps, "145");
    EXPECT_EQ(model().stavka(3).ps_jedinica, "psi");
    EXPECT_EQ(model().stavka(3).ts, "700");
    EXPECT_EQ(model().stavka(3).ts_jedinica, "f");
    EXPECT_TRUE(model().obrada(3).ulaz);
    // The column is in bar, the value as typed in its tooltip.
    const QModelIndex ps_mpa = model().index(1, static_cast<int>(Kolona::ps));
    EXPECT_EQ(ps_mpa.data().toString(), QStringLiteral("16"));
    EXPECT_EQ(ps_mpa.data(Qt::ToolTipRole).toString(), QStringLiteral("Uneseno: 1,6 MPa"));

    dijalozi_.odgovor_dijalogu = [](QDialog& d) {
        const std::pair<const char*, const char*> polja[] = {{"editNazivProjekta", "Kotlovnica"},
                                                             {"editNarucilac", "Toplana d.o.o."},
                                                             {"editAutor", "A. Inženjer"},
                                                             {"editRevizija", "B"},
                                                             {"editDatum", "15.12.2026"}};
        for (const auto& [ime, tekst] : polja)
            d.findChild<QLineEdit*>(QString::fromLatin1(ime))->setText(QString::fromUtf8(tekst));
        return static_cast<int>(QDialog::Accepted);
    };
    okno().projekat_kontroler().podaci_projekta();
    EXPECT_TRUE(okno().windowTitle().startsWith(QStringLiteral("Kotlovnica")));
    const ped::projekat::Projekat sacuvan = okno().projekat_kontroler().projekat();
    EXPECT_EQ(sacuvan.narucilac, "Toplana d.o.o.");

    // A target that cannot be written: a message, the project still unsaved
    // and without a file.
    dijalozi_.izbor = putanja(QStringLiteral("nema/kotlovnica.ovranik"));
    dijalozi_.pozivi.clear();
    EXPECT_FALSE(okno().projekat_kontroler().sacuvaj_projekat());
    ASSERT_EQ(pozivi("greska").size(), 1u);
    EXPECT_TRUE(pozivi("greska")[0].tekst.startsWith(QStringLiteral("Projekat nije sačuvan:\n\n")));
    EXPECT_TRUE(okno().projekat_kontroler().izmijenjen());
    EXPECT_TRUE(okno().projekat_kontroler().putanja_projekta().isEmpty());

    const QString fajl = putanja(QStringLiteral("kotlovnica"));
    dijalozi_.izbor = fajl;
    ASSERT_TRUE(okno().projekat_kontroler().sacuvaj_projekat());
    EXPECT_EQ(okno().projekat_kontroler().putanja_projekta(), fajl + QStringLiteral(".ovranik"));
    EXPECT_FALSE(okno().projekat_kontroler().izmijenjen());
    EXPECT_FALSE(okno().isWindowModified());

    okno().projekat_kontroler().zatvori_projekat();
    EXPECT_FALSE(okno().projekat_kontroler().ima_projekat());
    EXPECT_TRUE(okno().projekat_kontroler().dok_registra()->isHidden());
    EXPECT_EQ(redova(), 0);

    // Opened again through the menu's command and its file dialog.
    dijalozi_.izbor_fajla = fajl + QStringLiteral(".ovranik");
    akcija("actOtvoriProjekat")->trigger();
    ASSERT_TRUE(okno().projekat_kontroler().ima_projekat());
    EXPECT_EQ(pozivi("izaberi_fajl").back().filter, QStringLiteral("Ovranik projekat (*.ovranik)"));
    EXPECT_EQ(okno().projekat_kontroler().projekat(), sacuvan);
    EXPECT_EQ(oznake(), (QStringList{"P-1", "C-2", "SV-1", "P-4"}));
    EXPECT_FALSE(okno().projekat_kontroler().izmijenjen());
    // The project is the first recent one, and the menu opens it.
    EXPECT_EQ(nedavni_projekti().value(0),
              QFileInfo(fajl + QStringLiteral(".ovranik")).absoluteFilePath());
    const auto nedavne = okno().findChild<QMenu*>(QStringLiteral("meniNedavni"))->actions();
    ASSERT_FALSE(nedavne.isEmpty());
    EXPECT_TRUE(nedavne[0]->text().contains(QStringLiteral("kotlovnica.ovranik")));
    okno().projekat_kontroler().zatvori_projekat();
    nedavne[0]->trigger();
    EXPECT_EQ(okno().projekat_kontroler().projekat(), sacuvan);

    // A file that is no project: a message, the window as it was.
    QFile los(putanja(QStringLiteral("los.ovranik")));
    ASSERT_TRUE(los.open(QIODevice::WriteOnly));
    los.write("nije json");
    los.close();
    dijalozi_.pozivi.clear();
    EXPECT_FALSE(okno().projekat_kontroler().otvori_projekat(los.fileName()));
    ASSERT_EQ(pozivi("greska").size(), 1u);
    EXPECT_EQ(okno().projekat_kontroler().projekat(), sacuvan);

    // A recent project that is gone: a message, and it leaves the list.
    ASSERT_TRUE(QFile::remove(fajl + QStringLiteral(".ovranik")));
    okno().projekat_kontroler().zatvori_projekat();
    dijalozi_.pozivi.clear();
    okno().findChild<QMenu*>(QStringLiteral("meniNedavni"))->actions()[0]->trigger();
    EXPECT_EQ(pozivi("greska").size(), 1u);
    EXPECT_FALSE(okno().projekat_kontroler().ima_projekat());
    EXPECT_TRUE(nedavni_projekti().isEmpty());
}

TEST_F(Registar, NesacuvaneIzmjene) {
    const struct {
        const char* opis;
        QMessageBox::StandardButton odgovor;
        bool zatvoreno, sacuvano;
    } slucajevi[] = {
        {"otkaži: prozor ostaje", QMessageBox::Cancel, false, false},
        {"ne: zatvara bez čuvanja", QMessageBox::No, true, false},
        {"da: čuva pa zatvara", QMessageBox::Yes, true, true},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        okno().projekat_kontroler().zatvori_projekat();
        okno().projekat_kontroler().novi_projekat();
        dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
              QStringLiteral("P-1"));
        okno().show();
        const QString fajl = putanja(QString::fromUtf8(s.opis) + QStringLiteral(".ovranik"));
        dijalozi_.izbor = fajl;
        dijalozi_.odgovor = s.odgovor;
        dijalozi_.pozivi.clear();
        okno().close();
        EXPECT_EQ(okno().isVisible(), !s.zatvoreno);
        const auto pitanja = pozivi("pitanje");
        ASSERT_EQ(pitanja.size(), 1u);
        EXPECT_EQ(pitanja[0].naslov, QStringLiteral("Nesačuvane izmjene"));
        EXPECT_EQ(pitanja[0].dugmad, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(QFileInfo::exists(fajl), s.sacuvano);
        EXPECT_EQ(okno().projekat_kontroler().izmijenjen(), !s.sacuvano);
    }
    // New and open ask too; Cancel keeps the project and its items.
    dijalozi_.odgovor = QMessageBox::Cancel;
    okno().projekat_kontroler().zatvori_projekat();
    okno().projekat_kontroler().novi_projekat();
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    dijalozi_.pozivi.clear();
    okno().projekat_kontroler().novi_projekat();
    okno().projekat_kontroler().otvori_projekat();
    okno().projekat_kontroler().zatvori_projekat();
    EXPECT_EQ(pozivi("pitanje").size(), 3u);
    EXPECT_TRUE(pozivi("izaberi_fajl").empty());
    EXPECT_EQ(redova(), 1);
    // A save that the user cancels keeps the window open.
    dijalozi_.odgovor = QMessageBox::Yes;
    dijalozi_.izbor.clear();
    okno().show();
    okno().close();
    EXPECT_TRUE(okno().isVisible());
    EXPECT_TRUE(okno().projekat_kontroler().ima_projekat());
    dijalozi_.odgovor = QMessageBox::No;
}

TEST_F(Registar, UvozListeSaNapomenama) {
    okno().projekat_kontroler().novi_projekat();
    const QString lista = putanja(QStringLiteral("lista.csv"));
    QFile f(lista);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "oznaka_projekta;Vrsta opreme;materijal;ps;ps_jedinica;v;dn\n"
        "P-1;Posuda pod pritiskom;P265GH;10;;100;\n"
        ";;;;;;\n"
        "P-2;posuda;P265GH;;;100;\n"
        "C-3;cjevovod;inox;1,6;MPa;;80\n");
    f.close();
    dijalozi_.izbor_fajla = lista;
    QString uvod, napomene;
    // Otkaži (or Escape) imports nothing.
    int izbor = QDialog::Rejected;
    dijalozi_.odgovor_dijalogu = [&](QDialog&) { return izbor; };
    okno().projekat_kontroler().uvezi_listu();
    EXPECT_EQ(redova(), 0);
    EXPECT_EQ(status(), QStringLiteral("Uvoz liste \"lista.csv\" otkazan; ništa nije uvezeno."));
    // The failing rows are skipped when the user says so.
    izbor = PRESKOCI_NEISPRAVNE;
    dijalozi_.odgovor_dijalogu = [&](QDialog& d) {
        uvod = d.findChild<QLabel*>(QStringLiteral("lblUvod"))->text();
        napomene = d.findChild<QPlainTextEdit*>(QStringLiteral("txtNapomene"))->toPlainText();
        EXPECT_NE(d.findChild<QPushButton*>(QStringLiteral("btnUveziNeispravne")), nullptr);
        EXPECT_NE(d.findChild<QPushButton*>(QStringLiteral("btnPreskociNeispravne")), nullptr);
        return izbor;
    };
    okno().projekat_kontroler().uvezi_listu();
    EXPECT_EQ(oznake(), (QStringList{"P-1", "C-3"}));
    EXPECT_EQ(model().stavka(1).ps, "1,6");
    EXPECT_EQ(model().stavka(1).ps_jedinica, "MPa");
    EXPECT_EQ(model().stavka(1).dn, "80");
    EXPECT_TRUE(uvod.startsWith(
        QStringLiteral("Ispravnih redova: 2 od 3 liste \"lista.csv\"; neispravnih: 1.")))
        << uvod.toStdString();
    EXPECT_EQ(status(), QStringLiteral("Uvezeno stavki: 2 od 3 redova liste \"lista.csv\". "
                                       "Preskočeno neispravnih redova: 1."));
    // The reader's own note on the ignored column, and the failing row by its line.
    EXPECT_TRUE(napomene.contains(QStringLiteral("\"materijal\""))) << napomene.toStdString();
    EXPECT_TRUE(napomene.contains(QStringLiteral("Neispravni redovi:\n• red 2 (linija 4): PS")))
        << napomene.toStdString();
    // One step to undo.
    dokument().ponisti();
    EXPECT_EQ(redova(), 0);

    // Imported as failing items: in the list's order, marked, with the
    // reader's messages, its cells as typed for the form to fix.
    izbor = QDialog::Accepted;
    okno().projekat_kontroler().uvezi_listu();
    EXPECT_EQ(oznake(), (QStringList{"P-1", "P-2", "C-3"}));
    EXPECT_FALSE(model().obrada(1).ulaz);
    ASSERT_FALSE(model().obrada(1).greske.empty());
    EXPECT_NE(model().obrada(1).greske.front().find("PS"), std::string::npos);
    EXPECT_EQ(model().stavka(1).v, "100");
    EXPECT_TRUE(model().obrada(2).ulaz);
    EXPECT_TRUE(status().endsWith(QStringLiteral("Neispravnih stavki za ispravku u formi: 1.")));
    // Fixed in the form: the item classifies.
    r().izaberi(1);
    w<QLineEdit>("spinPS")->setText(QStringLiteral("10"));
    okno().projekat_kontroler().azuriraj_stavku();
    EXPECT_TRUE(model().obrada(1).ulaz);
    dokument().ponisti();  // the fix
    dokument().ponisti();  // the import
    ASSERT_EQ(redova(), 0);
    izbor = PRESKOCI_NEISPRAVNE;

    // Labels already in the project, or twice in the list, are named.
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("C-3"));
    okno().projekat_kontroler().uvezi_listu();
    EXPECT_TRUE(
        napomene.contains(QStringLiteral("Ponovljene oznake u projektu: \"C-3\" (2 stavke)")))
        << napomene.toStdString();
    dokument().ponisti();  // the import
    dokument().ponisti();  // the item added
    ASSERT_EQ(redova(), 0);

    // A list that cannot be read: a message, nothing imported.
    dijalozi_.izbor_fajla = putanja(QStringLiteral("nema.csv"));
    dijalozi_.pozivi.clear();
    okno().projekat_kontroler().uvezi_listu();
    EXPECT_EQ(pozivi("greska").size(), 1u);
    EXPECT_EQ(redova(), 0);
}

TEST_F(Registar, IzvozCsvIXlsx) {
    okno().projekat_kontroler().novi_projekat();
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    dodaj(ped::OPREMA_POSUDA, {}, QStringLiteral("100"), {}, QStringLiteral("P-2"));

    dijalozi_.izbor = putanja(QStringLiteral("registar"));
    okno().projekat_kontroler().izvezi_csv();
    QFile csv(putanja(QStringLiteral("registar.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    QByteArray bajtovi = csv.readAll();
    ASSERT_TRUE(bajtovi.startsWith("\xEF\xBB\xBF"));  // the spreadsheet's byte order mark
    const QStringList linije =
        QString::fromUtf8(bajtovi.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(linije.size(), 3);
    EXPECT_TRUE(linije[0].startsWith(QStringLiteral("Red;Naziv opreme;Oznaka projekta")));
    EXPECT_TRUE(linije[1].startsWith(QStringLiteral("1;;P-1;Kategorija II;Tabela 2;")));
    EXPECT_TRUE(linije[2].startsWith(QStringLiteral("2;;P-2;;;")));
    EXPECT_TRUE(linije[2].contains(QStringLiteral("PS")));

    dijalozi_.izbor = putanja(QStringLiteral("registar.xlsx"));
    okno().projekat_kontroler().izvezi_xlsx();
    const auto knjiga =
        ped::lista::ucitaj_tabelu(putanja(QStringLiteral("registar.xlsx")).toStdString());
    ASSERT_TRUE(knjiga.tabela) << knjiga.greska;
    ASSERT_EQ(knjiga.tabela->redovi.size(), 3u);
    EXPECT_EQ(knjiga.tabela->redovi[0][0], "Red");
    EXPECT_EQ(knjiga.tabela->redovi[1][2], "P-1");
    EXPECT_EQ(knjiga.tabela->redovi[1][3], "Kategorija II");

    // A target that cannot be written: a message.
    dijalozi_.izbor = putanja(QStringLiteral("nema/registar.csv"));
    dijalozi_.pozivi.clear();
    okno().projekat_kontroler().izvezi_csv();
    EXPECT_EQ(pozivi("greska").size(), 1u);
}

// The workbook's notes column carries each item's notes, as ovranik-cli's
// result workbook does: a ticked box its table does not take is said.
TEST_F(Registar, IzvozXlsxNosiNapomene) {
    okno().projekat_kontroler().novi_projekat();
    ped::Stavka s;
    s.vrsta_opreme = std::string(ped::OPREMA_POSUDA);
    s.ps = "10";
    s.v = "100";
    s.oznaka_projekta = "P-9";
    s.ekspres_lonac = true;
    const std::vector<std::string> ocekivane = ped::provjeri_stavku(s).napomene;
    ASSERT_FALSE(ocekivane.empty());
    dokument().umetni(0, {s}, QStringLiteral("test"));
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));

    dijalozi_.izbor = putanja(QStringLiteral("registar.xlsx"));
    okno().projekat_kontroler().izvezi_xlsx();
    const auto knjiga =
        ped::lista::ucitaj_tabelu(putanja(QStringLiteral("registar.xlsx")).toStdString());
    ASSERT_TRUE(knjiga.tabela) << knjiga.greska;
    const auto& redovi = knjiga.tabela->redovi;
    ASSERT_EQ(redovi.size(), 3u);
    const auto kolona = std::find(redovi[0].begin(), redovi[0].end(), "Napomene");
    ASSERT_NE(kolona, redovi[0].end());
    const auto k = static_cast<std::size_t>(kolona - redovi[0].begin());
    for (const std::string& n : ocekivane)
        EXPECT_NE(redovi[1][k].find(n), std::string::npos) << redovi[1][k];
    EXPECT_EQ(redovi[2][k], "");
}

// A failing row imported as an item keeps every cell as typed, the fluid's
// too, and a flag it cannot read stays its message, never a default.
TEST_F(Registar, NeispravanRedZadrzavaCelije) {
    okno().projekat_kontroler().novi_projekat();
    const QString lista = putanja(QStringLiteral("lista.csv"));
    QFile f(lista);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "oznaka_projekta;vrsta_opreme;fluid;h_oznake;ps;v;nestabilni_gas\n"
        "P-1;posuda;propan;H220;;100;mozda\n");
    f.close();
    dijalozi_.odgovor_dijalogu = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
    okno().projekat_kontroler().uvezi_listu(lista);
    ASSERT_EQ(redova(), 1);
    const ped::Stavka& s = model().stavka(0);
    EXPECT_EQ(s.fluid, "propan");
    EXPECT_EQ(s.h_oznake, "H220");
    EXPECT_EQ(s.v, "100");
    EXPECT_FALSE(s.nestabilni_gas);
    ASSERT_EQ(s.neprocitano.size(), 1u);
    EXPECT_NE(s.neprocitano[0].find("mozda"), std::string::npos) << s.neprocitano[0];
    EXPECT_FALSE(model().obrada(0).ulaz);
}

// A register exported as a workbook is a list the import reads back into the
// same items; its result columns are named in the note as not the record's.
TEST_F(Registar, IzvezenaKnjigaSeUvoziKaoIsteStavke) {
    okno().projekat_kontroler().novi_projekat();
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10,5"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    dodaj(ped::OPREMA_CJEVOVOD, QStringLiteral("16"), {}, QStringLiteral("100"),
          QStringLiteral("C-1"));
    dodaj(ped::OPREMA_SIGURNOSNI_PRIBOR, {}, {}, {}, QStringLiteral("SV-1"));
    const std::vector<ped::Stavka> stavke = model().stavke();
    dijalozi_.izbor = putanja(QStringLiteral("registar.xlsx"));
    okno().projekat_kontroler().izvezi_xlsx();

    dijalozi_.odgovor = QMessageBox::No;
    okno().projekat_kontroler().novi_projekat();
    ASSERT_EQ(redova(), 0);
    QString napomene;
    dijalozi_.odgovor_dijalogu = [&](QDialog& d) {
        napomene = d.findChild<QPlainTextEdit*>(QStringLiteral("txtNapomene"))->toPlainText();
        return static_cast<int>(QDialog::Accepted);
    };
    dijalozi_.izbor_fajla = putanja(QStringLiteral("registar.xlsx"));
    okno().projekat_kontroler().uvezi_listu();
    ASSERT_EQ(redova(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ped::celije(model().stavka(i)), ped::celije(stavke[static_cast<std::size_t>(i)]));
    }
    EXPECT_TRUE(napomene.contains(QStringLiteral("\"Kategorija\""))) << napomene.toStdString();
}

TEST_F(Registar, IzvjestajiUFolder) {
    okno().projekat_kontroler().novi_projekat();
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    dodaj(ped::OPREMA_POSUDA, {}, QStringLiteral("100"), {}, QStringLiteral("P-2"));
    dodaj(ped::OPREMA_CJEVOVOD, QStringLiteral("16"), {}, QStringLiteral("100"),
          QStringLiteral("C-3"));

    const QString svi = putanja(QStringLiteral("svi"));
    ASSERT_TRUE(QDir().mkpath(svi));
    dijalozi_.izbor_foldera = svi;
    int koraka = 0;
    dijalozi_.na_napredak = [&](QProgressDialog&, int) { ++koraka; };
    dijalozi_.pozivi.clear();
    okno().projekat_kontroler().izvjestaji_svih();
    // The failing item is reported at the end; the others are written with
    // the proposed names.
    const QStringList fajlovi = pdf_fajlovi(svi);
    ASSERT_EQ(fajlovi.size(), 2);
    EXPECT_TRUE(fajlovi[0].startsWith(QStringLiteral("C-3_")));
    EXPECT_TRUE(fajlovi[1].startsWith(QStringLiteral("P-1_")));
    EXPECT_EQ(koraka, 4);
    const auto upozorenja = pozivi("upozorenje");
    ASSERT_EQ(upozorenja.size(), 1u);
    EXPECT_TRUE(upozorenja[0].tekst.startsWith(QStringLiteral("Napisano izvještaja: 2 od 3")));
    EXPECT_TRUE(
        upozorenja[0].tekst.contains(QStringLiteral("Nisu napisani:\n• stavka 2 \"P-2\": PS")))
        << upozorenja[0].tekst.toStdString();

    // Cancel after the first report: the rest is not written, and the message says so.
    const QString prekid = putanja(QStringLiteral("prekid"));
    ASSERT_TRUE(QDir().mkpath(prekid));
    dijalozi_.izbor_foldera = prekid;
    dijalozi_.na_napredak = [](QProgressDialog& d, int vrijednost) {
        if (vrijednost == 1) d.cancel();
    };
    dijalozi_.pozivi.clear();
    okno().projekat_kontroler().izvjestaji_svih();
    EXPECT_EQ(pdf_fajlovi(prekid).size(), 1);
    ASSERT_EQ(pozivi("upozorenje").size(), 1u);
    EXPECT_TRUE(pozivi("upozorenje")[0].tekst.contains(
        QStringLiteral("Izrada je prekinuta; neobrađenih stavki: 2.")));

    // A folder that cannot be written: every report is named, none is lost silently.
    dijalozi_.na_napredak = {};
    dijalozi_.izbor_foldera = putanja(QStringLiteral("nema"));
    dijalozi_.pozivi.clear();
    okno().projekat_kontroler().izvjestaji_svih();
    ASSERT_EQ(pozivi("upozorenje").size(), 1u);
    const QString tekst = pozivi("upozorenje")[0].tekst;
    EXPECT_TRUE(tekst.startsWith(QStringLiteral("Napisano izvještaja: 0 od 3")))
        << tekst.toStdString();
    for (const char* stavka : {"stavka 1 \"P-1\": ", "stavka 2 \"P-2\": ", "stavka 3 \"C-3\": "})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(stavka))) << stavka;

    // The selected items only; a second run beside the first keeps both files.
    dijalozi_.na_napredak = {};
    dijalozi_.izbor_foldera = svi;
    r().izaberi(0);
    dijalozi_.pozivi.clear();
    okno().projekat_kontroler().izvjestaji_izabranih();
    EXPECT_EQ(pdf_fajlovi(svi).size(), 3);
    ASSERT_EQ(pozivi("informacija").size(), 1u);
    EXPECT_TRUE(
        pozivi("informacija")[0].tekst.startsWith(QStringLiteral("Napisano izvještaja: 1 od 1")));
}

// The report of a project's item from the window, as the command line writes
// it: the project's data and people, the item's row in the document number,
// values as typed and defaults marked.
TEST_F(Registar, IzvjestajStavkeNosiPodatkeProjekta) {
    okno().projekat_kontroler().novi_projekat();
    dijalozi_.odgovor_dijalogu = [](QDialog& d) {
        const std::pair<const char*, const char*> polja[] = {{"editNazivProjekta", "Kotlovnica"},
                                                             {"editRevizija", "B"},
                                                             {"editProvjerio", "M. Kontrolor"},
                                                             {"editOdobrio", "D. Direktor"}};
        for (const auto& [ime, tekst] : polja)
            d.findChild<QLineEdit*>(QString::fromLatin1(ime))->setText(QString::fromUtf8(tekst));
        return static_cast<int>(QDialog::Accepted);
    };
    okno().projekat_kontroler().podaci_projekta();
    EXPECT_EQ(okno().projekat_kontroler().projekat().provjerio, "M. Kontrolor");
    EXPECT_EQ(okno().projekat_kontroler().projekat().odobrio, "D. Direktor");
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    // PS in psi, TS left empty: the window's 20 °C.
    popuni(ped::OPREMA_POSUDA, QStringLiteral("145"), QStringLiteral("50"), {},
           QStringLiteral("P-2"));
    auto* jedinica = w<QComboBox>("cboJedinicaPS");
    jedinica->setCurrentIndex(jedinica->findData(QStringLiteral("psi")));
    w<QLineEdit>("spinTS")->clear();
    okno().projekat_kontroler().dodaj_stavku();
    r().izaberi(0);
    r().izaberi(1);
    ASSERT_TRUE(okno().rezultat_kontroler().rezultat());
    const QString pdf = putanja(QStringLiteral("p2.pdf"));
    dijalozi_.izbor = pdf;
    dijalozi_.odgovor = QMessageBox::No;
    okno().napravi_izvjestaj();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(-1));
    const QString tekst = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* dio : {"Kotlovnica", "M. Kontrolor", "D. Direktor",
                            "145 psi = ", "20 °C (pretpostavljeno)", "-RB-002"})
        EXPECT_TRUE(tekst.contains(QString::fromUtf8(dio))) << dio << "\n" << tekst.toStdString();
}

// With a project Ctrl+S saves it, Ctrl+Shift+S saves it as another file,
// Ctrl+E saves the diagram; Ctrl+Shift+P writes the assembly's report.
TEST_F(Registar, TipkeIIzvjestajSklopa) {
    okno().projekat_kontroler().novi_projekat();
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-1"));
    dodaj(ped::OPREMA_POSUDA, {}, QStringLiteral("100"), {}, QStringLiteral("P-2"));
    okno().show();
    okno().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&okno()));
    const struct {
        QKeySequence tipka;
        const char* naslov;
        const char* ime;  // typed in the save dialog
        const char* fajl;
        QByteArray pocetak;
    } slucajevi[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_S), "Sačuvaj projekat", "tipke", "tipke.ovranik",
         QByteArray("{")},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), "Sačuvaj projekat", "kopija",
         "kopija.ovranik", QByteArray("{")},
        {QKeySequence(Qt::CTRL | Qt::Key_E), "Sačuvaj dijagram", "dijagram", "dijagram.png",
         QByteArray("\x89PNG", 4)},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), "Sačuvaj izvještaj sklopa", "sklop",
         "sklop.pdf", QByteArray("%PDF")},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.naslov);
        dijalozi_.pozivi.clear();
        dijalozi_.izbor = putanja(QString::fromUtf8(s.ime));
        QTest::keySequence(&okno(), s.tipka);
        const auto sacuvaj = pozivi("sacuvaj_kao");
        ASSERT_EQ(sacuvaj.size(), 1u);
        EXPECT_EQ(sacuvaj[0].naslov, QString::fromUtf8(s.naslov));
        QFile f(putanja(QString::fromUtf8(s.fajl)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().startsWith(s.pocetak));
    }
    EXPECT_FALSE(okno().projekat_kontroler().izmijenjen());
    EXPECT_TRUE(pozivi("greska").empty());
}

// A file from the command line or dropped on the window: a project opens and
// names the window, a list goes into a new project, anything else is a message.
TEST_F(Registar, OtvaranjeIIspustanjeFajla) {
    QFile projekat(putanja(QStringLiteral("kotlovnica.ovranik")));
    ASSERT_TRUE(projekat.open(QIODevice::WriteOnly));
    projekat.write(
        R"({"verzija": 1, "naziv": "Kotlovnica Sjever", "stavke": [)"
        R"({"vrsta_opreme": "posuda", "ps": "10", "v": "100", "oznaka_projekta": "P-1"}]})");
    projekat.close();
    QFile lista(putanja(QStringLiteral("lista.csv")));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    lista.write("oznaka_projekta;vrsta_opreme;ps;v\nA;posuda;10;100\nB;posuda;20;100\n");
    lista.close();

    const struct {
        const char* fajl;
        bool otvoren;
        QStringList oznake;
        const char* naslov;  // the window's title starts with it
    } slucajevi[] = {
        {"kotlovnica.ovranik", true, {"P-1"}, "Kotlovnica Sjever[*] — Ovranik"},
        {"lista.csv", true, {"A", "B"}, "Novi projekat[*] — Ovranik"},
        {"nema.ovranik", false, {}, nullptr},
        {"nema.xlsx", false, {}, nullptr},
        {"slika.png", false, {}, nullptr},
    };
    dijalozi_.odgovor = QMessageBox::No;
    for (const bool ispusteno : {false, true}) {
        for (const auto& s : slucajevi) {
            SCOPED_TRACE(std::string(s.fajl) + (ispusteno ? " ispušten" : " otvoren"));
            okno().projekat_kontroler().zatvori_projekat();
            dijalozi_.pozivi.clear();
            const QString f = putanja(QString::fromUtf8(s.fajl));
            if (ispusteno) {
                QMimeData podaci;
                podaci.setUrls({QUrl::fromLocalFile(f)});
                QDragEnterEvent ulazak(QPoint(10, 10), Qt::CopyAction, &podaci, Qt::LeftButton,
                                       Qt::NoModifier);
                // Straight to the window's handlers: without a drag under way the
                // application passes no drop on.
                QObject& prozor = okno();
                prozor.event(&ulazak);
                QDropEvent pad(QPointF(10, 10), Qt::CopyAction, &podaci, Qt::LeftButton,
                               Qt::NoModifier);
                prozor.event(&pad);
                EXPECT_EQ(pad.isAccepted(), !QString::fromUtf8(s.fajl).endsWith(u".png"));
                // Nothing asked or opened while the drop is under way.
                EXPECT_TRUE(dijalozi_.pozivi.empty());
                EXPECT_FALSE(okno().projekat_kontroler().ima_projekat());
                QCoreApplication::processEvents();
                // Only projects and lists are taken.
                if (QString::fromUtf8(s.fajl).endsWith(u".png")) {
                    EXPECT_TRUE(dijalozi_.pozivi.empty());
                    EXPECT_FALSE(okno().projekat_kontroler().ima_projekat());
                    continue;
                }
            } else {
                EXPECT_EQ(okno().projekat_kontroler().otvori_fajl(f), s.otvoren);
            }
            EXPECT_EQ(okno().projekat_kontroler().ima_projekat(), s.otvoren);
            EXPECT_EQ(pozivi("greska").size(), s.otvoren ? 0u : 1u);
            if (!s.otvoren) continue;
            EXPECT_EQ(oznake(), s.oznake);
            EXPECT_EQ(okno().windowTitle(), QString::fromUtf8(s.naslov));
        }
    }
}

// A list dropped on an open project: into it, into a new project, or nothing.
TEST_F(Registar, ListaIspustenaNaOtvorenProjekat) {
    QFile lista(putanja(QStringLiteral("lista.csv")));
    ASSERT_TRUE(lista.open(QIODevice::WriteOnly));
    lista.write("oznaka_projekta;vrsta_opreme;ps;v\nA;posuda;10;100\n");
    lista.close();
    const struct {
        QMessageBox::StandardButton odgovor;
        QStringList oznake;
    } slucajevi[] = {
        {QMessageBox::Yes, {"P-1", "A"}}, {QMessageBox::No, {"A"}}, {QMessageBox::Cancel, {"P-1"}}};
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.odgovor);
        dijalozi_.odgovor = QMessageBox::No;
        okno().projekat_kontroler().novi_projekat();
        dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
              QStringLiteral("P-1"));
        dijalozi_.pozivi.clear();
        dijalozi_.odgovor = s.odgovor;
        // The dialog of the import's notes is answered with its Accept.
        dijalozi_.odgovor_dijalogu = [](QDialog&) { return static_cast<int>(QDialog::Accepted); };
        okno().projekat_kontroler().ispusten_fajl(lista.fileName());
        const auto pitanja = pozivi("pitanje");
        ASSERT_FALSE(pitanja.empty());
        EXPECT_EQ(pitanja[0].natpisi,
                  (QStringList{"&Uvezi u projekat", "&Novi projekat", "Otkaži"}));
        EXPECT_EQ(oznake(), s.oznake);
        dijalozi_.odgovor_dijalogu = nullptr;
    }
}

// The window's size and the splitter's place are kept in the settings file
// when the window closes, and taken back by the next window.
TEST_F(Registar, RasporedSePamti) {
    okno().resize(1100, 700);
    okno().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno()));
    okno().ui().splitterGlavni->setSizes({300, 700});
    const QList<int> podjela = okno().ui().splitterGlavni->sizes();
    EXPECT_TRUE(okno().close());
    GlavniProzor drugi(okno_test::FORMA);
    ASSERT_TRUE(drugi.vrati_raspored());
    drugi.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&drugi));
    EXPECT_EQ(drugi.size(), QSize(1100, 700));
    EXPECT_EQ(drugi.ui().splitterGlavni->sizes(), podjela);
    // The register stays hidden without a project, wherever it was docked.
    EXPECT_TRUE(drugi.projekat_kontroler().dok_registra()->isHidden());
}

TEST_F(Registar, Snimak) {
    const QByteArray folder = qgetenv("OVRANIK_SNIMAK");
    okno().projekat_kontroler().novi_projekat();
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("10"), QStringLiteral("100"), {},
          QStringLiteral("P-101"));
    dodaj(ped::OPREMA_CJEVOVOD, QStringLiteral("16"), {}, QStringLiteral("100"),
          QStringLiteral("L-2001"));
    dodaj(ped::OPREMA_POSUDA, {}, QStringLiteral("100"), {}, QStringLiteral("P-102"));
    dodaj(ped::OPREMA_SIGURNOSNI_PRIBOR, {}, {}, {}, QStringLiteral("SV-1"));
    dodaj(ped::OPREMA_POSUDA, QStringLiteral("0,3"), QStringLiteral("50"), {},
          QStringLiteral("P-103"));
    okno().resize(1366, 768);
    okno().show();
    QApplication::processEvents();
    // The register's commands and filters are not cut at this size.
    for (QWidget* b :
         std::initializer_list<QWidget*>{r().btnDodaj, r().btnAzuriraj, r().btnDupliraj,
                                         r().btnObrisi, r().btnPonisti, r().btnPonovi}) {
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
        EXPECT_TRUE(b->isVisible());
    }
    if (folder.isEmpty()) return;
    const QString f = QString::fromLocal8Bit(folder);
    okno().grab().save(f + QStringLiteral("/registar_1366.png"));
    // As the program shows it: Fusion and the style sheet.
    QFile stil(QStringLiteral(UI_DIR "/style.qss"));
    ASSERT_TRUE(stil.open(QIODevice::ReadOnly));
    const QString prije = QApplication::style()->name();
    QApplication::setStyle(QStringLiteral("Fusion"));
    qApp->setStyleSheet(QString::fromUtf8(stil.readAll()));
    QApplication::processEvents();
    okno().grab().save(f + QStringLiteral("/registar_1366_stil.png"));
    qApp->setStyleSheet(QString());
    QApplication::setStyle(prije);
    // The project's data and an import's notes, as the user sees them.
    dijalozi_.odgovor_dijalogu = [&](QDialog& d) {
        d.show();
        QApplication::processEvents();
        d.grab().save(f + QStringLiteral("/dijalog_") + d.objectName() + QStringLiteral(".png"));
        return static_cast<int>(QDialog::Rejected);
    };
    okno().projekat_kontroler().podaci_projekta();
    const QString lista = putanja(QStringLiteral("lista.csv"));
    QFile l(lista);
    ASSERT_TRUE(l.open(QIODevice::WriteOnly));
    l.write("oznaka_projekta;vrsta_opreme;materijal;ps;v\nA;posuda;x;10;100\nB;posuda;y;;100\n");
    l.close();
    dijalozi_.izbor_fajla = lista;
    okno().projekat_kontroler().uvezi_listu();
    okno().resize(1600, 900);
    QApplication::processEvents();
    okno().grab().save(f + QStringLiteral("/registar_1600.png"));
}

}  // namespace
