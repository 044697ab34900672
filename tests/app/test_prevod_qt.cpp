// Qt's own strings in Bosnian: the table keeps each text's mnemonic and
// placeholders, and Qt's message boxes, file dialog and context menus take it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <string>

#include "app/prevod_qt.hpp"

namespace {

// Checks the Bosnian texts at two levels: the table entry by entry, then real widgets built while
// the translator is installed. The fixture puts the translator in before each of its tests and
// takes it out afterwards, so it does not stay for later ones. The locale test changes Qt's
// default for the whole process and restores it itself, while the file-kind test asks its provider
// directly, without a dialog.
TEST(PrevodQt, SvakiTekstZadrzavaMnemonikIOznake) {
    QSet<QString> kljucevi;
    for (int i = 0; i < broj_prevoda_qt(); ++i) {
        const PrevodTeksta& p = prevod_qt(i);
        const QString izvor = QString::fromUtf8(p.izvor), prevod = QString::fromUtf8(p.prevod);
        SCOPED_TRACE(std::string(p.kontekst) + " / " + p.izvor);
        EXPECT_FALSE(prevod.isEmpty());
        // Context and source together form the key, so the same source may appear under two
        // contexts but not twice under one.
        EXPECT_FALSE(kljucevi.contains(QString::fromUtf8(p.kontekst) + u'|' + izvor));
        kljucevi.insert(QString::fromUtf8(p.kontekst) + u'|' + izvor);
        EXPECT_EQ(prevod.count(u'&'), izvor.count(u'&'));
        EXPECT_EQ(prevod.count(QStringLiteral("%1")), izvor.count(QStringLiteral("%1")));
        EXPECT_EQ(prevod.count(u'\n'), izvor.count(u'\n'));
    }
}

class SaPrevodom : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QApplication::installTranslator(&prevod_)); }
    // Runs before the fixture and its member translator are destroyed.
    void TearDown() override { QApplication::removeTranslator(&prevod_); }
    PrevodQt prevod_;
};

TEST_F(SaPrevodom, DugmadPoruka) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok);
    // Each button listed here must also be in the box's constructor flags, because button()
    // returns null for one the box lacks.
    const std::pair<QMessageBox::StandardButton, const char*> dugmad[] = {
        {QMessageBox::Yes, "&Da"},
        {QMessageBox::No, "&Ne"},
        {QMessageBox::Cancel, "Otkaži"},
        {QMessageBox::Ok, "U redu"}};
    for (const auto& [dugme, tekst] : dugmad)
        EXPECT_EQ(box.button(dugme)->text(), QString::fromUtf8(tekst));
}

TEST_F(SaPrevodom, DijalogFajlovaIKontekstniMeni) {
    QFileDialog d(nullptr, QStringLiteral("Sačuvaj"), QString(),
                  QStringLiteral("PNG slika (*.png)"));
    // A native dialog would have no QLabel children for the search below to find.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    const std::pair<const char*, const char*> natpisi[] = {{"lookInLabel", "Traži u:"},
                                                           {"fileNameLabel", "&Ime fajla:"},
                                                           {"fileTypeLabel", "Vrsta fajlova:"}};
    for (const auto& [ime, tekst] : natpisi) {
        // These are object names inside Qt's own dialog, so a Qt release that renames one stops
        // the test at the null check.
        auto* l = d.findChild<QLabel*>(QString::fromLatin1(ime));
        ASSERT_NE(l, nullptr) << ime;
        EXPECT_EQ(l->text(), QString::fromUtf8(tekst));
    }
    QLineEdit polje(QStringLiteral("10"));
    // The caller owns the menu. Declared after the field, it is destroyed first, before its parent
    // could delete it.
    std::unique_ptr<QMenu> meni(polje.createStandardContextMenu());
    QStringList stavke;
    // A shortcut follows a tab in the action's text, so "&Kopiraj\tCtrl+C" is compared as
    // "&Kopiraj".
    for (QAction* a : meni->actions())
        if (!a->isSeparator()) stavke << a->text().section(u'\t', 0, 0);
    EXPECT_EQ(stavke, (QStringList{"&Poništi", "Po&novi", "&Izreži", "&Kopiraj", "&Zalijepi",
                                   "Obriši", "Izaberi sve"}));
}

// The program's locale: numbers, sizes and dates in Bosnian for Qt, while
// the C library keeps its point for the numbers it reads and writes.
TEST(Jezik, BosanskiZaQtTackaZaC) {
    const QLocale prije;
    postavi_bosanski_jezik();
    // A default-constructed QLocale takes the default in force at that moment, so it has to come
    // after the call above.
    const QLocale l;
    EXPECT_EQ(l.language(), QLocale::Bosnian);
    EXPECT_EQ(l.toString(1832.5957, 'f', 4), QStringLiteral("1.832,5957"));
    // 67870 / 1024 = 66.279, rounded to two decimals.
    EXPECT_EQ(l.formattedDataSize(67870), QStringLiteral("66,28 KiB"));
    EXPECT_EQ(l.toString(QDate(2026, 12, 18), QStringLiteral("d. MMMM yyyy.")),
              QStringLiteral("18. decembar 2026."));
    char broj[16];
    std::snprintf(broj, sizeof broj, "%.1f", 1.5);
    EXPECT_STREQ(broj, "1.5");
    // With a decimal comma in the C locale, stod would stop at the point and return 1.
    EXPECT_EQ(std::stod("1.5"), 1.5);
    QLocale::setDefault(prije);
}

// The file dialogs name the program's kinds of files in Bosnian.
TEST(Jezik, VrsteFajlovaUDijalozima) {
    const QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const VrsteFajlova vrste;
    // The ending matches in either case, an unknown one is shown in capitals before "fajl", and a
    // name without one is just "Fajl".
    const struct {
        const char* ime;
        const char* vrsta;
    } slucajevi[] = {
        {"a.svg", "SVG crtež"},           {"b.PNG", "PNG slika"}, {"c.ovranik", "Ovranik projekat"},
        {"d.xlsx", "Excel radna knjiga"}, {"e.dat", "DAT fajl"},  {"f", "Fajl"}};
    // None of these files is created, so the kind comes from the name alone; the folder checked
    // last does exist.
    for (const auto& s : slucajevi)
        EXPECT_EQ(vrste.type(QFileInfo(d.filePath(QString::fromUtf8(s.ime)))),
                  QString::fromUtf8(s.vrsta));
    EXPECT_EQ(vrste.type(QFileInfo(d.path())), QStringLiteral("Folder"));
}

}  // namespace
