/*
 * Holds what the program shows around its main window: the help and about texts, the form and
 * style sheet paths, the splash, the about dialog and the placement of a window on its screen.
 * Messages for stderr go through javi, which filters them with vidljivo. The splash is used before
 * the application's event loop runs, so its methods process events themselves, and prikazi
 * restarts the clock that sacekaj measures from. prikazi_na_ekranu asks smjestaj_prozora for a
 * centred place and maximises the window when there is none.
 */
#include "app/pokretanje.hpp"

#include <QApplication>
#include <QDate>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/dijalozi.hpp"
#include "app/izgled.hpp"
#include "ped_charts/fontovi.hpp"
#include "ped_logic/citat.hpp"
#include "putanje/putanje.hpp"
#include "qtekst/qtekst.hpp"
#include "verzija/verzija.hpp"

// Rich text: the line feeds count as plain spaces, and only the br tags break lines.
const QString POMOC_TEKST = QStringLiteral(
    "<b>Ovranik</b><br/><br/>\n"
    "Postupak razvrstavanja prema Direktivi 2014/68/EU:<br/><br/>\n"
    "<b>1.</b> Izaberite vrstu opreme (posuda, cjevovod, parni kotao, pribor).<br/>\n"
    "<b>2.</b> Odredite stanje fluida (gas/para ili tečnost) i grupu opasnosti\n"
    "(Grupa 1 — opasni, Grupa 2 — ostali, prema članu 13).<br/>\n"
    "<b>3.</b> Unesite PS (bar) i zapreminu V (l) odnosno nazivni prečnik DN.<br/>\n"
    "<b>4.</b> Označite izuzetke ako se primjenjuju.<br/>\n"
    "<b>5.</b> Pritisnite <b>Izračunaj</b>.<br/><br/>\n"
    "Rezultat je kategorija (DIP/SEP, I, II, III ili IV) i lista modula ocjenjivanja\n"
    "usklađenosti. Radna tačka se ucrtava na odgovarajući dijagram Priloga II.<br/><br/>\n"
    "<i>Napomena:</i> tačka koja leži tačno na demarkacionoj liniji pripada nižoj\n"
    "kategoriji (Prilog II, tačka 4).<br/><br/>\n"
    "<b>Projekti i registar.</b> Meni <b>Datoteka</b>: novi projekat, otvaranje i čuvanje\n"
    "(.ovranik), uvoz liste opreme (CSV, XLSX, ODS), izvoz registra (CSV, XLSX),\n"
    "izvještaji za sve ili izabrane stavke i izvještaj sklopa (član 14(6)). Forma se\n"
    "dodaje u registar (Dodaj) ili zamjenjuje stavku koju je učitala (Ažuriraj); izmjene se\n"
    "poništavaju i ponavljaju. Projekat ili listu otvara i naredba <i>ovranik FAJL</i>,\n"
    "dvoklik na projekat ili prevlačenje fajla na prozor. Neispravni redovi liste\n"
    "navode se s porukama i mogu se uvesti kao neispravne stavke (za ispravku u formi)\n"
    "ili preskočiti. Dok je projekat otvoren, prozor drži njegovu bravu: drugi prozor ga\n"
    "otvara samo za čitanje, a čuvanje preko projekta izmijenjenog na disku prvo pita.\n"
    "Izlaz (izvoz, izvještaj, dijagram) nikad ne zamjenjuje projekat ni uvezenu listu.<br/>\n"
    "<b>Jedinice i pomoć za unos.</b> PS i TS se mogu unijeti i u drugim jedinicama\n"
    "(lista pored polja); preračunata vrijednost stoji ispod polja. Dugme pored V računa\n"
    "zapreminu iz geometrije posude, dugme pored DN pretvara NPS u DN. Klik na dijagram\n"
    "upisuje tačku u formu (preko unesenih vrijednosti tek uz potvrdu ili Ctrl+klik);\n"
    "Ctrl+Z na dijagramu vraća unesene vrijednosti.<br/>\n"
    "<b>Prečice.</b> Enter — izračunaj · F1 — pomoć · Ctrl+P — izvještaj ·\n"
    "Ctrl+S — sačuvaj projekat · Ctrl+Shift+S — sačuvaj kao · Ctrl+E — sačuvaj dijagram ·\n"
    "Ctrl+Z i Ctrl+Shift+Z — poništi i ponovi · Ctrl+Q — izađi ·\n"
    "Ctrl+Shift+P — izvještaj sklopa · Ctrl+N i Ctrl+O — novi i otvori projekat ·\n"
    "Ctrl+C na dijagramu — kopiraj dijagram.");

// %1 is still a placeholder in the constant, so the text needs arg() before it is shown.
const QString O_PROGRAMU_TEKST = QStringLiteral(
    "<h3>Ovranik %1</h3>\n"
    "<p>Klasifikacija opreme pod pritiskom prema<br/>\n"
    "<b>Direktivi 2014/68/EU (PED)</b>.</p>\n"
    "<p>Dijagrami Priloga II generišu se programski iz iste funkcije koja\n"
    "računa kategoriju — nacrtane zone su uvijek identične izračunatom rezultatu.</p>\n"
    "<p style='color:#6b6b6b; font-size:9pt;'>\n"
    "Program je pomoćno sredstvo. Konačnu odgovornost za razvrstavanje i\n"
    "ocjenjivanje usklađenosti snosi proizvođač. Mjerodavan je izvorni tekst\n"
    "Direktive 2014/68/EU.</p>");

// The paths are functions, not constants: putanje::UI() is asked at each use and never during
// static initialisation.
QString UI_FAJL() { return putanje::UI() + QStringLiteral("/main.ui"); }
QString QSS_FAJL() { return putanje::UI() + QStringLiteral("/style.qss"); }
QString ABOUT_FAJL() { return putanje::UI() + QStringLiteral("/about.ui"); }
QString SPLASH_FAJL() { return putanje::UI() + QStringLiteral("/splash.ui"); }

QString vidljivo(const QString& poruka) {
    // Line by line through the core's one rule; line breaks and tabs stay.
    QString r;
    r.reserve(poruka.size());
    qsizetype od = 0;
    // The loop runs one step past the end so that the last piece is flushed too. For "a\nb", i = 1
    // appends "a" and the line break and sets od to 2; i = 3, the end, appends "b" with no
    // separator after it.
    for (qsizetype i = 0; i <= poruka.size(); ++i) {
        if (i < poruka.size() && poruka[i] != u'\n' && poruka[i] != u'\t') continue;
        r += ped::q(ped::bez_kontrolnih(poruka.mid(od, i - od).toStdString()));
        if (i < poruka.size()) r += poruka[i];
        od = i + 1;
    }
    return r;
}

void javi(const QString& poruka) {
    // The message is an argument of "%s", so a percent sign in it is not read as a format.
    std::fprintf(stderr, "%s\n", vidljivo(poruka).toLocal8Bit().constData());
}

QString stil_sa_slikama(QString sirov, QString slike) {
    // Backslashes go first: done second, this step would also turn the backslash that escapes a
    // quote into a slash. C:\a"b becomes C:/a"b and then C:/a\"b, so the quote cannot end a quoted
    // path in the style sheet.
    slike.replace(QLatin1Char('\\'), QLatin1Char('/'));
    slike.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return sirov.replace(QStringLiteral("{IMAGES}"), slike);
}

QString ucitaj_stil() {
    QFile f(QSS_FAJL());
    // A missing style sheet is accepted silently, while one that exists but cannot be opened is
    // reported. Both give an empty string, and the program starts without the styling.
    if (!f.exists()) return {};
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        javi(QStringLiteral("Ne mogu pročitati %1 — %2").arg(QSS_FAJL(), f.errorString()));
        return {};
    }
    // A style sheet resolves no relative url(...); the images folder goes in whole.
    return stil_sa_slikama(QString::fromUtf8(f.readAll()), putanje::IMAGES());
}

Splash::Splash(const QString& forma) : QDialog(nullptr) {
    ucitaj_ui(forma.isEmpty() ? SPLASH_FAJL() : forma, this, w_);
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    QLabel* logo = nullptr;
    QLabel* verzija = nullptr;
    w_.uzmi(logo, "lblLogo");
    w_.uzmi(verzija, "lblVerzija");
    w_.uzmi(lblStatus_, "lblStatus");
    postavi_logo_u(logo, 340, 118);
    verzija->setText(VERZIJA_PRIKAZ);
    // The clock already runs from construction, so sacekaj has a start to measure from even before
    // prikazi.
    sat_.start();
}

void Splash::prikazi() {
    show();
    // center() rounds down: on a 1920x1040 area at (0,0) the centre is (959,519), a 400x300 splash
    // has its own at (199,149), and it moves to (760,370).
    if (QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
    // Restarted once the splash is shown, so the time spent loading its form does not shorten its
    // display.
    sat_.restart();
    QCoreApplication::processEvents();
}

void Splash::status(const QString& tekst) {
    lblStatus_->setText(tekst);
    // The caller goes on with blocking work after this, so the new text is painted now or it might
    // not appear until that work ends.
    QCoreApplication::processEvents();
}

// ukupno_ms is the total since the clock was restarted, not an extra pause: sacekaj(1000) called
// after 700 ms waits 300 ms, and after 1000 ms or more it returns at once. Slow loading therefore
// uses up the wait instead of adding to it.
void Splash::sacekaj(int ukupno_ms) {
    const qint64 preostalo = ukupno_ms - sat_.elapsed();
    if (preostalo <= 0) return;
    // A local event loop keeps the splash repainting while it waits, which a plain sleep would
    // not.
    QEventLoop petlja;
    QTimer::singleShot(static_cast<int>(preostalo), &petlja, &QEventLoop::quit);
    petlja.exec();
}

DijalogOProgramu::DijalogOProgramu(QWidget* roditelj, const QString& forma) : QDialog(roditelj) {
    // An empty forma selects the installed form. The labels and the button are then fetched from
    // it by object name, so renaming one in the form means changing it here as well.
    ucitaj_ui(forma.isEmpty() ? ABOUT_FAJL() : forma, this, w_);
    QLabel* logo = nullptr;
    QLabel* verzija = nullptr;
    QLabel* prava = nullptr;
    QPushButton* zatvori = nullptr;
    w_.uzmi(logo, "lblLogo");
    w_.uzmi(verzija, "lblVerzija");
    w_.uzmi(prava, "lblCopyright");
    w_.uzmi(zatvori, "btnZatvori");
    postavi_logo_u(logo, 300, 112);
    verzija->setText(QStringLiteral("Direktiva 2014/68/EU (PED)  ·  ") + VERZIJA_PRIKAZ);
    // The year comes from the system's date each time the dialog is built.
    prava->setText(QStringLiteral("© %1 · Sva prava zadržana.").arg(QDate::currentDate().year()));
    connect(zatvori, &QPushButton::clicked, this, &QDialog::accept);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

namespace {

// The most a window manager adds around a window: borders and title bar.
constexpr QSize OKVIR_PROZORA(16, 48);

}  // namespace

// Tests the size with its frame but returns the rectangle without it, as setGeometry expects. On
// 1920x1040 at (0,0), 1000x700 needs 1016x748 and is placed at (460,170), while a width of 1910
// needs 1926 and gives none. An exact fit still counts as fitting.
std::optional<QRect> smjestaj_prozora(QSize zeljena, const QRect& dostupno) {
    const QSize s_okvirom = zeljena + OKVIR_PROZORA;
    if (s_okvirom.width() > dostupno.width() || s_okvirom.height() > dostupno.height())
        return std::nullopt;
    QRect r(QPoint(0, 0), zeljena);
    r.moveCenter(dostupno.center());
    return r;
}

void prikazi_na_ekranu(QWidget& prozor) {
    QScreen* ekran = prozor.screen() ? prozor.screen() : QGuiApplication::primaryScreen();
    // Without any screen there is nothing to centre on, so the window is shown where the system
    // puts it.
    if (!ekran) {
        prozor.show();
        return;
    }
    const QRect dostupno = ekran->availableGeometry();
    if (const auto r = smjestaj_prozora(prozor.size(), dostupno)) {
        prozor.setGeometry(*r);
        prozor.show();
        return;
    }
    // Un-maximised later, the window still fits the screen with its frame.
    QRect r(QPoint(0, 0), prozor.size().boundedTo(dostupno.size() - OKVIR_PROZORA));
    // boundedTo limits each side separately: with 1366x728 available the limit is 1350x680, so a
    // 1200x900 window keeps its width and becomes 1200x680. This geometry has to be set before
    // showMaximized to be the one restored later.
    r.moveCenter(dostupno.center());
    prozor.setGeometry(r);
    prozor.showMaximized();
}
