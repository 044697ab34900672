// A main window built from the real form, with every dialog it asks for
// recorded instead of shown: the fixture of the window's tests.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/dijalozi.hpp"
#include "app/glavni_prozor.hpp"
#include "ped_charts/platno.hpp"

namespace okno_test {

inline const QString FORMA = QStringLiteral(UI_DIR "/main.ui");
inline constexpr int CEKANJE_MS = 10000;

// Records every dialog in order, with the status bar's message and whether
// the wait cursor was up at that moment, and shows none.
class LazniDijalozi : public Dijalozi {
public:
    struct Poziv {
        explicit Poziv(std::string v, QWidget* r = nullptr, QString n = {}, QString t = {})
            : vrsta(std::move(v)), roditelj(r), naslov(std::move(n)), tekst(std::move(t)) {}
        std::string vrsta;
        QWidget* roditelj = nullptr;
        QString naslov, tekst, putanja, filter;
        QString izabrani_filter;  // the save dialog's entry shown first
        QMessageBox::StandardButtons dugmad{};
        QMessageBox::StandardButton podrazumijevano = QMessageBox::NoButton;  // Enter, when given
        QStringList natpisi;  // the question's own button names
        QString status;
        bool kursor_cekanja = false;
    };
    std::vector<Poziv> pozivi;
    QString izbor;                   // what the save dialog answers; empty is Cancel
    QString izbor_tipa;              // the entry the user picks there; empty leaves it
    bool kvar = false;               // the save dialog fails with an exception
    bool otvaranje_uspijeva = true;  // the desktop's opener starts
    QMessageBox::StandardButton odgovor = QMessageBox::No;
    // Answers a modal dialog as the user would; without it the dialog is closed.
    std::function<int(QDialog&)> odgovor_dijalogu;
    std::function<QString()> status;
    QString izbor_fajla, izbor_foldera;  // what the open and folder dialogs answer
    // Sees a progress dialog move on; may press its Cancel.
    std::function<void(QProgressDialog&, int)> na_napredak;

    void upozorenje(QWidget* r, const QString& n, const QString& t) override {
        zapisi(Poziv("upozorenje", r, n, t));
    }
    void greska(QWidget* r, const QString& n, const QString& t) override {
        zapisi(Poziv("greska", r, n, t));
    }
    void informacija(QWidget* r, const QString& n, const QString& t) override {
        zapisi(Poziv("informacija", r, n, t));
    }
    void o_programu(QWidget* r, const QString& n, const QString& t) override {
        zapisi(Poziv("o_programu", r, n, t));
    }
    QMessageBox::StandardButton pitanje(
        QWidget* r, const QString& n, const QString& t, QMessageBox::StandardButtons d,
        const std::vector<std::pair<QMessageBox::StandardButton, QString>>& natpisi,
        QMessageBox::StandardButton podrazumijevano) override {
        Poziv p("pitanje", r, n, t);
        p.dugmad = d;
        p.podrazumijevano = podrazumijevano;
        for (const auto& [dugme, natpis] : natpisi) p.natpisi << natpis;
        zapisi(std::move(p));
        return odgovor;
    }
    bool otvori(const QString& putanja) override {
        Poziv p("otvori");
        p.putanja = putanja;
        zapisi(std::move(p));
        return otvaranje_uspijeva;
    }
    int izvrsi_dijalog(QDialog& d) override {
        zapisi(Poziv("dijalog", d.parentWidget(), d.windowTitle()));
        return odgovor_dijalogu ? odgovor_dijalogu(d) : QDialog::Rejected;
    }
    QString sacuvaj_kao(QWidget* r, const QString& n, const QString& putanja, const QString& filter,
                        QString* izabrani) override {
        Poziv p("sacuvaj_kao", r, n);
        p.putanja = putanja;
        p.filter = filter;
        if (izabrani) {
            p.izabrani_filter = *izabrani;
            if (!izbor_tipa.isEmpty()) *izabrani = izbor_tipa;
        }
        zapisi(std::move(p));
        if (kvar) throw std::runtime_error("dijalog nije otvoren");
        return izbor;
    }

    QString izaberi_fajl(QWidget* r, const QString& n, const QString& folder,
                         const QString& filter) override {
        Poziv p("izaberi_fajl", r, n);
        p.putanja = folder;
        p.filter = filter;
        zapisi(std::move(p));
        return izbor_fajla;
    }
    QString izaberi_folder(QWidget* r, const QString& n, const QString& folder) override {
        Poziv p("izaberi_folder", r, n);
        p.putanja = folder;
        zapisi(std::move(p));
        return izbor_foldera;
    }
    void napredak(QProgressDialog& d, int vrijednost) override {
        if (na_napredak) na_napredak(d, vrijednost);
    }

    std::vector<std::string> vrste() const {
        std::vector<std::string> r;
        for (const Poziv& p : pozivi) r.push_back(p.vrsta);
        return r;
    }

private:
    void zapisi(Poziv p) {
        p.status = status ? status() : QString();
        p.kursor_cekanja = QApplication::overrideCursor() != nullptr;
        pozivi.push_back(std::move(p));
    }
};

// The window from the real form with the dialogs faked, its delayed first
// preview already drawn.
class OknoTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings (recent projects, the dialogs' folders and types, the
        // layout) go to the test's own file: test programs run side by side.
        ASSERT_TRUE(podesavanja_.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, podesavanja_.path());
        prethodni_ = postavi_dijaloge(&dijalozi_);
        okno_ = std::make_unique<GlavniProzor>(FORMA);
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return platno().trenutna().has_value(); }, CEKANJE_MS));
        dijalozi_.status = [this] { return status(); };
    }
    void TearDown() override {
        okno_.reset();
        postavi_dijaloge(prethodni_);
    }

    GlavniProzor& okno() { return *okno_; }
    const ped::charts::PlatnoDijagrama& platno() { return *okno_->dijagram_kontroler().platno(); }
    template <typename T>
    T* w(const char* ime) {
        return okno_->forma().w<T>(QString::fromLatin1(ime));
    }
    QString status() { return w<QStatusBar>("statusbar")->currentMessage(); }

    LazniDijalozi dijalozi_;

private:
    QTemporaryDir podesavanja_;
    Dijalozi* prethodni_ = nullptr;
    std::unique_ptr<GlavniProzor> okno_;
};

}  // namespace okno_test
