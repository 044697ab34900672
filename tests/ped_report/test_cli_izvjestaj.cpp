// `ovranik-cli izvjestaj` as users run it: the built program on a small list,
// the reports it writes and where, its messages and exit statuses, and its
// reports against those the report builder writes in this process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lista/radna_knjiga.hpp"
#include "lista/red_unosa.hpp"
#include "pdf_citac.hpp"
#include "ped_logic/ped_logic.hpp"
#include "ped_logic/sklop.hpp"
#include "ped_report/izvjestaj.hpp"
#include "projekat/projekat.hpp"

using namespace pdf_citac;

namespace {

// Rows 4 (unknown state) and 5 (no PS) fail the checks; row 7 has the label
// of row 1.
const char* const LISTA =
    "naziv_opreme;vrsta_opreme;faza_fluida;grupa_fluida;ps;v;dn;ts;osnov_pribora;"
    "sig_pribor_kat_opreme;ekspres_lonac;oznaka_projekta\n"
    "Posuda R-1;posuda;gas;2;10;100;;20;V;;ne;P-100/A\n"
    "Cjevovod L-7;cjevovod;gas;2;30;;150;350,5;V;;ne;\n"
    "Ventil & sigurnost;sigurnosni_pribor;;;;;;;;II;;S.1\n"
    "Loša posuda;posuda;plazma;2;10;100;;;V;;;X-1\n"
    "Bez pritiska;posuda;gas;2;;100;;;V;;;X-2\n"
    "Ekspres lonac;parni_kotao;;;2;20;;;V;;da;Čaj č\n"
    "Posuda R-2;posuda;tecnost;1;50;10;;;V;;ne;P-100/A\n";
constexpr std::size_t NEISPRAVNI[] = {4, 5};

// The header row of the assembly report's register, as poppler reads it.
// An assembly with failing rows: a lower bound only, never signed as final.
const QString NEPOTPUNO = QStringLiteral("NEPOTPUNO — 2 stavki neispravno");

const QString ZAGLAVLJE_REGISTRA =
    QStringLiteral("Red Oznaka Naziv opreme Vrsta Fluid PS V / DN Kat. Moduli");

struct Izvrsenje {
    int status = -1;
    QString izlaz, greske;
};

// With granica, the program runs under that file-size limit (in bytes), as
// on a full disk.
Izvrsenje pokreni_cli(const QStringList& argumenti, const QString& ulaz = {},
                      const QString& izlaz = {}, std::optional<rlim_t> granica = {}) {
    QProcess p;
    if (granica)
        p.setChildProcessModifier([g = *granica] {
            rlimit r{};
            getrlimit(RLIMIT_FSIZE, &r);
            r.rlim_cur = g;
            setrlimit(RLIMIT_FSIZE, &r);
        });
    if (!ulaz.isEmpty()) p.setStandardInputFile(ulaz);
    if (!izlaz.isEmpty()) p.setStandardOutputFile(izlaz);
    p.start(QStringLiteral(OVRANIK_CLI), QStringList{QStringLiteral("izvjestaj")} + argumenti);
    EXPECT_TRUE(p.waitForFinished(-1));
    Izvrsenje r;
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.izlaz = QString::fromUtf8(p.readAllStandardOutput());
    r.greske = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The rows of the list as the command reads them.
std::vector<ovranik::lista::RedUnosa> redovi() {
    std::vector<ovranik::lista::RedUnosa> r;
    EXPECT_FALSE(ovranik::lista::citaj_redove(LISTA, [&](ovranik::lista::RedUnosa&& red) {
                     r.push_back(std::move(red));
                 }).has_value());
    return r;
}

QString vrijeme() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmm")); }

// The report's texts without the page footers, the time it was made, its
// document code and repeated table headers.
QString bez_datuma(const QString& pdf) {
    static const QRegularExpression datum(QStringLiteral(R"(Datum: \d\d\.\d\d\.\d{4} \d\d:\d\d)"));
    // The header row of the input table repeats where the table goes on to
    // another page; the program's logo beside the command moves page ends.
    const QString zaglavlje = QStringLiteral(" Parametar Vrijednost");
    QString t = bez_sifre(sadrzaj(pdf)).replace(datum, QStringLiteral("Datum:"));
    const qsizetype prvo = t.indexOf(zaglavlje) + zaglavlje.size();
    return t.left(prvo) + t.mid(prvo).remove(zaglavlje);
}

class CliIzvjestaj : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(mapa.isValid());
        QFile f(lista());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(LISTA);
        ASSERT_TRUE(QDir(mapa.path()).mkdir(QStringLiteral("izlaz")));
    }
    QString lista() const { return mapa.filePath(QStringLiteral("lista.csv")); }
    QString izlaz(const QString& ime = {}) const {
        return ime.isEmpty() ? mapa.filePath(QStringLiteral("izlaz")) : QDir(izlaz()).filePath(ime);
    }
    QStringList napisani() const {
        return QDir(izlaz()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir mapa;
};

TEST_F(CliIzvjestaj, FolderDobijaIzvjestajSvakogIspravnogReda) {
    const QString prije = vrijeme();
    const Izvrsenje r = pokreni_cli({QStringLiteral("--folder"), izlaz(), lista()});
    const QString poslije = vrijeme();
    EXPECT_EQ(r.status, 1) << r.greske.toStdString();

    // Named as the window proposes, at one of the minutes the run took; two
    // rows of one name do not overwrite each other.
    auto imena = [](const QString& stamp) {
        std::vector<std::pair<QString, QString>> r;  // file, equipment name
        QStringList dosad;
        for (const auto& red : redovi()) {
            if (!red.ulaz) continue;
            const QString predlozeno = ped::izvjestaj::predlozeni_naziv(*red.ulaz, stamp);
            QString ime = predlozeno;
            for (int n = 2; dosad.contains(ime); ++n)
                ime =
                    QString(predlozeno).insert(predlozeno.size() - 4, QStringLiteral("_%1").arg(n));
            dosad << ime;
            r.emplace_back(ime, QString::fromStdString(red.naziv_opreme));
        }
        std::sort(r.begin(), r.end());
        return r;
    };
    const QStringList ima = napisani();
    std::vector<std::pair<QString, QString>> ocekivano;
    for (const QString& stamp : {prije, poslije}) {
        ocekivano = imena(stamp);
        QStringList fajlovi;
        for (const auto& [fajl, naziv] : ocekivano) fajlovi << fajl;
        if (fajlovi == ima) break;
        ocekivano.clear();
    }
    ASSERT_FALSE(ocekivano.empty())
        << "written: " << ima.join(u' ').toStdString() << "; expected e.g. "
        << imena(prije).front().first.toStdString();
    EXPECT_EQ(ocekivano.size(), 5u);
    for (const auto& [fajl, naziv] : ocekivano)
        EXPECT_TRUE(tekst(izlaz(fajl)).contains(QStringLiteral("Naziv opreme: ") + naziv))
            << fajl.toStdString();

    // Every message of each failing row, and nothing of the others.
    for (const auto& red : redovi()) {
        const QString oznaka = QStringLiteral("red %1: ").arg(red.red);
        if (red.ulaz) {
            EXPECT_FALSE(r.greske.contains(oznaka)) << r.greske.toStdString();
            continue;
        }
        ASSERT_FALSE(red.greske.empty());
        for (const std::string& g : red.greske)
            EXPECT_TRUE(r.greske.contains(oznaka + QString::fromStdString(g)))
                << r.greske.toStdString();
    }
    for (const std::size_t n : NEISPRAVNI) EXPECT_FALSE(redovi()[n - 1].ulaz.has_value());
}

TEST_F(CliIzvjestaj, JedanRedUZadaniFajl) {
    const struct {
        const char* ime;
        QStringList argumenti;
        bool sa_standardnog_ulaza;
        int status;
        const char* naziv;  // of the written report, or nullptr when none
    } slucajevi[] = {
        {"Red2", {QStringLiteral("--red"), QStringLiteral("2")}, false, 0, "Cjevovod L-7"},
        {"Red6SaUlaza",
         {QStringLiteral("--red"), QStringLiteral("6"), QStringLiteral("-")},
         true,
         0,
         "Ekspres lonac"},
        {"NeispravanRed", {QStringLiteral("--red"), QStringLiteral("4")}, false, 1, nullptr},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        const QString pdf = izlaz(QStringLiteral("jedan.pdf"));
        QStringList arg = s.argumenti;
        arg << QStringLiteral("--pdf") << pdf;
        if (!s.sa_standardnog_ulaza) arg << lista();
        const Izvrsenje r = pokreni_cli(arg, s.sa_standardnog_ulaza ? lista() : QString());
        EXPECT_EQ(r.status, s.status) << r.greske.toStdString();
        if (!s.naziv) {
            EXPECT_TRUE(napisani().isEmpty());
            EXPECT_TRUE(r.greske.contains(QStringLiteral("red 4: "))) << r.greske.toStdString();
            continue;
        }
        ASSERT_EQ(napisani(), QStringList{QStringLiteral("jedan.pdf")});
        EXPECT_TRUE(
            tekst(pdf).contains(QStringLiteral("Naziv opreme: ") + QString::fromUtf8(s.naziv)));
        QFile::remove(pdf);
    }
}

// Article 13(2): a chamber's row reports its whole vessel, with the table of
// its chambers; a folder gets the vessel's report once.
TEST_F(CliIzvjestaj, KomoraIzvjestavaCijeluPosudu) {
    const QString komore = mapa.filePath(QStringLiteral("komore.csv"));
    {
        QFile f(komore);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "oznaka_projekta;naziv_opreme;vrsta_opreme;komora;faza_fluida;grupa_fluida;ps;v;"
            "ts\n"
            "E-101;Izmjenjivač;posuda;Plašt;gas;2;10;150;180\n"
            "V-1;Posuda;posuda;;gas;2;10;100;\n"
            "E-101;;;Cijevi;gas;1;25;60;60\n");
    }
    for (const char* red : {"1", "3"}) {
        SCOPED_TRACE(red);
        const QString pdf = izlaz(QStringLiteral("posuda.pdf"));
        const Izvrsenje r = pokreni_cli({QStringLiteral("--red"), QString::fromUtf8(red),
                                         QStringLiteral("--pdf"), pdf, komore});
        EXPECT_EQ(r.status, 0) << r.greske.toStdString();
        const QString t = tekst(pdf);
        EXPECT_TRUE(po_redu(
            t, {QStringLiteral("Naziv opreme: Izmjenjivač"), QStringLiteral("Kategorija IV"),
                QStringLiteral("KOMORE POSUDE (ČLAN 13(2))"), QStringLiteral("Plašt"),
                QStringLiteral("Cijevi (odlučuje)"),
                QStringLiteral("odlučuje Komora „Cijevi” (Kategorija IV)")}))
            << t.toStdString();
        QFile::remove(pdf);
    }
    const Izvrsenje r = pokreni_cli({QStringLiteral("--folder"), izlaz(), komore});
    EXPECT_EQ(r.status, 0) << r.greske.toStdString();
    EXPECT_EQ(napisani().size(), 2u) << r.izlaz.toStdString();
    EXPECT_TRUE(r.izlaz.contains(QStringLiteral("red 1: ")));
    EXPECT_FALSE(r.izlaz.contains(QStringLiteral("red 3: ")));
    EXPECT_TRUE(
        r.greske.contains(QStringLiteral("red 3: napomena: Komora „Cijevi” — izvještaj cijele "
                                         "posude napisan je uz njen prvi red.")))
        << r.greske.toStdString();
}

TEST_F(CliIzvjestaj, GreskeUpotrebe) {
    const struct {
        const char* ime;
        QStringList argumenti;
    } slucajevi[] = {
        {"PdfZaViseRedova",
         {QStringLiteral("--pdf"), QStringLiteral("PDF"), QStringLiteral("LISTA")}},
        {"NemaUlaznogFajla",
         {QStringLiteral("--folder"), QStringLiteral("IZLAZ"), QStringLiteral("NEMA")}},
        {"NemaCilja", {QStringLiteral("LISTA")}},
        {"IPdfIFolder",
         {QStringLiteral("--pdf"), QStringLiteral("PDF"), QStringLiteral("--folder"),
          QStringLiteral("IZLAZ"), QStringLiteral("LISTA")}},
        {"SklopIFolder",
         {QStringLiteral("--sklop"), QStringLiteral("SKLOP"), QStringLiteral("--folder"),
          QStringLiteral("IZLAZ"), QStringLiteral("LISTA")}},
        {"SklopIPdf",
         {QStringLiteral("--pdf"), QStringLiteral("PDF"), QStringLiteral("--sklop"),
          QStringLiteral("SKLOP"), QStringLiteral("LISTA")}},
        // An assembly is the whole list.
        {"SklopIRed",
         {QStringLiteral("--red"), QStringLiteral("1"), QStringLiteral("--sklop"),
          QStringLiteral("SKLOP"), QStringLiteral("LISTA")}},
        {"SklopBezVrijednosti", {QStringLiteral("LISTA"), QStringLiteral("--sklop")}},
        {"SklopBezUlaznogFajla",
         {QStringLiteral("--sklop"), QStringLiteral("SKLOP"), QStringLiteral("NEMA")}},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        QStringList arg;
        for (const QString& a : s.argumenti)
            arg << (a == u"PDF"     ? izlaz(QStringLiteral("izvjestaj.pdf"))
                    : a == u"SKLOP" ? izlaz(QStringLiteral("sklop.pdf"))
                    : a == u"IZLAZ" ? izlaz()
                    : a == u"LISTA" ? lista()
                    : a == u"NEMA"  ? mapa.filePath(QStringLiteral("nema.csv"))
                                    : a);
        const Izvrsenje r = pokreni_cli(arg);
        EXPECT_EQ(r.status, 2);
        EXPECT_FALSE(r.greske.isEmpty());
        EXPECT_TRUE(napisani().isEmpty()) << napisani().join(u' ').toStdString();
    }
}

// The command's report of a row and the builder's report of the same input
// and result, at the row's place in the run, hold the same texts; the
// command marks the defaults its row took.
TEST_F(CliIzvjestaj, IstiTekstoviKaoIzvjestajProzora) {
    for (const auto& red : redovi()) {
        if (!red.ulaz) continue;
        SCOPED_TRACE(red.red);
        const QString cli = izlaz(QStringLiteral("cli_%1.pdf").arg(red.red));
        const Izvrsenje r = pokreni_cli({QStringLiteral("--red"), QString::number(red.red),
                                         QStringLiteral("--pdf"), cli, lista()});
        ASSERT_EQ(r.status, 0) << r.greske.toStdString();

        const ped::UlazniPodaci& u = *red.ulaz;
        const ped::Rezultat rez = ped::klasifikuj(u);
        const QString ovdje = mapa.filePath(QStringLiteral("ovdje_%1.pdf").arg(red.red));
        ped::izvjestaj::OkolnostiIzvjestaja o;
        o.redni_broj = red.red;
        ped::izvjestaj::napravi_izvjestaj(ovdje, u, rez, o);

        const QString ocekivano = bez_datuma(ovdje);
        EXPECT_TRUE(ocekivano.contains(QStringLiteral("Naziv opreme: ") +
                                       QString::fromStdString(u.naziv_opreme)));
        EXPECT_EQ(bez_datuma(cli).remove(QStringLiteral(" (pretpostavljeno)")), ocekivano);
    }
}

QByteArray bajtovi(const QString& putanja) {
    QFile f(putanja);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A whole PDF: its header at the start and its end marker at the end.
bool cijeli_pdf(const QString& putanja) {
    const QByteArray b = bajtovi(putanja);
    return b.startsWith("%PDF-") && b.trimmed().endsWith("%%EOF");
}

// What lies at a path without following a link: 'f' file, 'd' folder,
// 'p' FIFO, 'l' link, '-' nothing.
char vrsta(const QString& putanja) {
    struct stat st {};
    if (::lstat(QFile::encodeName(putanja).constData(), &st) != 0) return '-';
    if (S_ISLNK(st.st_mode)) return 'l';
    if (S_ISDIR(st.st_mode)) return 'd';
    if (S_ISFIFO(st.st_mode)) return 'p';
    return 'f';
}

// Whatever already lies at the target stays exactly as it was; --folder writes
// the report beside it under a new name, --pdf refuses what is not a regular file.
TEST_F(CliIzvjestaj, NeprijateljskiCiljevi) {
    enum class Cilj { fifo, veza_van, visuca_veza, folder, samo_za_citanje, postojeci };
    const struct {
        const char* ime;
        Cilj cilj;
        char vrsta;  // what must lie there afterwards
    } slucajevi[] = {
        {"Fifo", Cilj::fifo, 'p'},
        {"VezaNaFajlVani", Cilj::veza_van, 'l'},
        {"VisucaVeza", Cilj::visuca_veza, 'l'},
        {"Folder", Cilj::folder, 'd'},
        // Refused by its mode bits, which root would write through.
        {"FajlSamoZaCitanje", Cilj::samo_za_citanje, 'f'},
        {"PostojeciIzvjestaj", Cilj::postojeci, 'f'},
    };
    const QString vani = mapa.filePath(QStringLiteral("vani.pdf"));
    const QString nepostojeci = mapa.filePath(QStringLiteral("nepostojeci.pdf"));
    const QByteArray STARO = "%PDF-1.4 staro %%EOF";
    const ped::UlazniPodaci prvi = *redovi().front().ulaz;

    auto postavi = [&](Cilj c, const QString& put) {
        const QByteArray p = QFile::encodeName(put);
        switch (c) {
        case Cilj::fifo: ASSERT_EQ(::mkfifo(p.constData(), 0644), 0); break;
        case Cilj::veza_van: {
            QFile f(vani);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(STARO);
            f.close();
            ASSERT_EQ(::symlink(QFile::encodeName(vani).constData(), p.constData()), 0);
            break;
        }
        case Cilj::visuca_veza:
            ASSERT_EQ(::symlink(QFile::encodeName(nepostojeci).constData(), p.constData()), 0);
            break;
        case Cilj::folder: ASSERT_TRUE(QDir().mkdir(put)); break;
        case Cilj::samo_za_citanje: {
            QFile f(put);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(STARO);
            f.close();
            ASSERT_EQ(::chmod(p.constData(), 0444), 0);
            break;
        }
        case Cilj::postojeci: {
            QFile f(put);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(STARO);
            break;
        }
        }
    };
    auto netaknuto = [&](Cilj c, char ocekivana_vrsta, const QString& put) {
        EXPECT_EQ(vrsta(put), ocekivana_vrsta);
        if (c == Cilj::veza_van) {
            EXPECT_EQ(bajtovi(vani), STARO);
        }
        if (c == Cilj::visuca_veza) {
            EXPECT_EQ(vrsta(nepostojeci), '-');
        }
        if (c == Cilj::postojeci || c == Cilj::samo_za_citanje) {
            EXPECT_EQ(bajtovi(put), STARO);
        }
        if (c == Cilj::samo_za_citanje) {
            struct stat st {};
            ASSERT_EQ(::lstat(QFile::encodeName(put).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0444u);
        }
    };
    auto ocisti = [&] {
        QDir(izlaz()).removeRecursively();
        QDir().mkdir(izlaz());
        QFile::remove(vani);
    };

    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.ime);
        {
            SCOPED_TRACE("--folder");
            // The name is planted for the minute of the run; a run across a
            // minute's end is repeated.
            for (int pokusaj = 0; pokusaj < 3; ++pokusaj) {
                ocisti();
                const QString stamp = vrijeme();
                const QString ime = ped::izvjestaj::predlozeni_naziv(prvi, stamp);
                postavi(s.cilj, izlaz(ime));
                const Izvrsenje r = pokreni_cli({QStringLiteral("--red"), QStringLiteral("1"),
                                                 QStringLiteral("--folder"), izlaz(), lista()});
                if (vrijeme() != stamp) continue;
                EXPECT_EQ(r.status, 0) << r.greske.toStdString();
                const QString novo = QString(ime).insert(ime.size() - 4, QStringLiteral("_2"));
                EXPECT_EQ(r.izlaz, QStringLiteral("red 1: ") + izlaz(novo) + u'\n');
                EXPECT_TRUE(cijeli_pdf(izlaz(novo)));
                netaknuto(s.cilj, s.vrsta, izlaz(ime));
                break;
            }
        }
        {
            SCOPED_TRACE("--pdf");
            ocisti();
            const QString cilj = izlaz(QStringLiteral("zadani.pdf"));
            postavi(s.cilj, cilj);
            const Izvrsenje r = pokreni_cli({QStringLiteral("--red"), QStringLiteral("1"),
                                             QStringLiteral("--pdf"), cilj, lista()});
            if (s.cilj == Cilj::postojeci) {
                // A regular file is replaced by the whole new report.
                EXPECT_EQ(r.status, 0) << r.greske.toStdString();
                EXPECT_TRUE(cijeli_pdf(cilj));
            } else {
                EXPECT_EQ(r.status, 2);
                EXPECT_TRUE(r.greske.contains(cilj)) << r.greske.toStdString();
                if (s.cilj == Cilj::samo_za_citanje) {
                    EXPECT_TRUE(r.greske.contains(QStringLiteral("zaštićen od pisanja")))
                        << r.greske.toStdString();
                }
                EXPECT_TRUE(r.izlaz.isEmpty());
                netaknuto(s.cilj, s.vrsta, cilj);
            }
            QStringList ostalo = napisani();
            ostalo.removeAll(QStringLiteral("zadani.pdf"));
            EXPECT_TRUE(ostalo.isEmpty()) << ostalo.join(u' ').toStdString();
        }
    }
    ocisti();
}

// A batch of fifty rows whose labels share their first six characters: fifty
// document numbers, each with the whole label and the row's place; the same
// rows give the same numbers in a second run.
TEST_F(CliIzvjestaj, SerijaImaRazlicitBrojSvakogIzvjestaja) {
    QFile f(lista());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("vrsta_opreme;ps;v;oznaka_projekta\n");
    for (int i = 0; i < 50; ++i)
        f.write(QStringLiteral("posuda;10;100;L-000%1\n").arg(40 + i).toUtf8());
    f.close();
    auto brojevi = [&] {
        const Izvrsenje r = pokreni_cli({QStringLiteral("--folder"), izlaz(), lista()});
        EXPECT_EQ(r.status, 0) << r.greske.toStdString();
        static const QRegularExpression broj(QStringLiteral("Dokument: (OVR-\\S+)"));
        QStringList b;
        for (const QString& ime : napisani()) {
            const auto m = broj.match(sadrzaj(izlaz(ime)));
            EXPECT_TRUE(m.hasMatch()) << ime.toStdString();
            b << m.captured(1);
            QFile::remove(izlaz(ime));
        }
        b.sort();
        return b;
    };
    const QStringList prvi = brojevi();
    ASSERT_EQ(prvi.size(), 50);
    EXPECT_EQ(QSet<QString>(prvi.begin(), prvi.end()).size(), 50);
    for (int i = 0; i < 50; ++i) {
        const QString oznaka = QStringLiteral("L-000%1").arg(40 + i);
        EXPECT_EQ(prvi.filter(QRegularExpression(QStringLiteral("^OVR-%1-[0-9A-F]{6}-%2$")
                                                     .arg(oznaka)
                                                     .arg(i + 1, 3, 10, QLatin1Char('0'))))
                      .size(),
                  1)
            << oznaka.toStdString();
    }
    EXPECT_EQ(brojevi(), prvi);
}

// What a row did not give is never printed as typed: a missing group and TS
// take their defaults (the stricter group 1), marked; PS typed in psi shows as typed and in bar; a
// safety accessory's empty PS is "—".
TEST_F(CliIzvjestaj, UlazniPodaciKakoSuDati) {
    QFile f(lista());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(
        "vrsta_opreme;faza_fluida;ps;ps_jedinica;v;ts;ts_jedinica;oznaka_projekta\n"
        "posuda;gas;145;psi;100;;;A\n"
        "sigurnosni_pribor;;;;;212;F;B\n"
        "posuda;tecnost;10;;100;212;F;C\n");
    f.close();
    const Izvrsenje r = pokreni_cli({QStringLiteral("--folder"), izlaz(), lista()});
    ASSERT_EQ(r.status, 0) << r.greske.toStdString();
    QString a, b, c;
    for (const QString& ime : napisani())
        (ime.startsWith(u'A')   ? a
         : ime.startsWith(u'B') ? b
                                : c) =
            odsjecak(sadrzaj(izlaz(ime)), QStringLiteral("ULAZNI PODACI"),
                     QStringLiteral("OBRAZLOŽENJE"));
    EXPECT_TRUE(po_redu(a, {QStringLiteral("Stanje fluida Gas / para Grupa opasnosti fluida "
                                           "Grupa 1 - opasni fluidi (pretpostavljeno)"),
                            QStringLiteral("PS — najveći dozvoljeni pritisak 145 psi = 9,997 bar"),
                            QStringLiteral("TS — najveća dozvoljena temperatura 20 °C "
                                           "(pretpostavljeno)")}))
        << a.toStdString();
    // A safety accessory takes no TS: what was typed there does not apply.
    EXPECT_TRUE(po_redu(b, {QStringLiteral("PS — najveći dozvoljeni pritisak — "),
                            QStringLiteral("TS — najveća dozvoljena temperatura —")}))
        << b.toStdString();
    EXPECT_TRUE(po_redu(c, {QStringLiteral("TS — najveća dozvoljena temperatura 212 °F = 100 °C")}))
        << c.toStdString();
    EXPECT_FALSE(b.contains(QStringLiteral("0 bar")));
}

// A list row that names its fluid: the state and group derived (no default),
// the vapour pressure with its threshold among the inputs, and the
// derivation leading the reasoning with its articles.
TEST_F(CliIzvjestaj, IzvodFluidaUUlaznimPodacimaIObrazlozenju) {
    QFile f(lista());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("vrsta_opreme;ps;v;ts;fluid;oznaka_projekta\nposuda;10;100;130;voda;V-130\n");
    f.close();
    const QString pdf = izlaz(QStringLiteral("voda.pdf"));
    const Izvrsenje r = pokreni_cli(
        {QStringLiteral("--red"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf, lista()});
    ASSERT_EQ(r.status, 0) << r.greske.toStdString();
    const QString t = sadrzaj(pdf);
    const QString ulaz =
        odsjecak(t, QStringLiteral("ULAZNI PODACI"), QStringLiteral("OBRAZLOŽENJE"));
    EXPECT_TRUE(po_redu(ulaz, {QStringLiteral("Stanje fluida Gas / para (izvedeno)"),
                               QStringLiteral("Fluid voda (CAS 7732-18-5)"),
                               QStringLiteral("Pritisak pare pri TS 2,7 bar aps. (više od 1,513 "
                                              "bar aps.: gas, član 4(1)(a)(i), 4(1)(c)(i))")}))
        << ulaz.toStdString();
    EXPECT_FALSE(ulaz.contains(QStringLiteral("pretpostavljeno"))) << ulaz.toStdString();
    const QString obrazlozenje = t.mid(t.indexOf(QStringLiteral("OBRAZLOŽENJE")));
    EXPECT_TRUE(
        po_redu(obrazlozenje, {QStringLiteral("Fluid: voda (CAS 7732-18-5)"),
                               QStringLiteral("Pritisak pare (voda) pri TS = 130 °C: 2,7 bar aps., "
                                              "više od 1,513 bar aps."),
                               QStringLiteral("član 13(1)(b)"), QStringLiteral("Tabela 2")}))
        << obrazlozenje.toStdString();
}

// The faces a fresh report embeds (without their subset tags) are those of
// the library's report under the system's fonts, whether the faces beside
// the program hold the item's name or not.
TEST_F(CliIzvjestaj, IstaLicaKaoIzvjestajBiblioteke) {
    const auto lica = [](const QString& pdf) {
        static const QRegularExpression oznaka(QStringLiteral(R"(^[A-Z]{6}\+)"));
        QStringList l = pdf_citac::pokreni(QStringLiteral("pdffonts"), {pdf})
                            .split(u'\n', Qt::SkipEmptyParts)
                            .mid(2);
        for (QString& red : l) red = red.section(u' ', 0, 0).remove(oznaka);
        l.sort();
        return l;
    };
    for (const char* naziv : {"Posuda čćžšđ — 1", "Posuda 中文 ☃"}) {
        SCOPED_TRACE(naziv);
        const std::string lista_ =
            std::string("vrsta_opreme;ps;v;naziv_opreme\nposuda;10;100;") + naziv + "\n";
        QFile f(lista());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(lista_.c_str());
        f.close();
        const QString cli = izlaz(QStringLiteral("cli.pdf"));
        const Izvrsenje r = pokreni_cli({QStringLiteral("--pdf"), cli, lista()});
        ASSERT_EQ(r.status, 0) << r.greske.toStdString();

        std::optional<ped::UlazniPodaci> u;
        ASSERT_FALSE(ovranik::lista::citaj_redove(lista_, [&](ovranik::lista::RedUnosa&& red) {
                         u = red.ulaz;
                     }).has_value());
        ASSERT_TRUE(u.has_value());
        const QString ovdje = mapa.filePath(QStringLiteral("ovdje.pdf"));
        ped::izvjestaj::napravi_izvjestaj(ovdje, *u, ped::klasifikuj(*u));
        EXPECT_EQ(lica(cli), lica(ovdje));
        EXPECT_FALSE(lica(cli).isEmpty());
    }
}

// A label of 150 letters with diacritics (300 bytes) and labels that would
// read as options still give a report each, under a name a file system takes.
TEST_F(CliIzvjestaj, DugaIOpasnaImenaUSeriji) {
    QString duga;
    for (int i = 0; i < 30; ++i) duga += QStringLiteral("čćžšđ");
    const QStringList oznake = {duga, QStringLiteral("--help"), QStringLiteral("-"),
                                QStringLiteral("Obična")};
    QFile f(lista());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("vrsta_opreme;ps;v;oznaka_projekta\n");
    for (const QString& o : oznake) f.write("posuda;10;100;" + o.toUtf8() + "\n");
    f.close();

    const Izvrsenje r = pokreni_cli({QStringLiteral("--folder"), izlaz(), lista()});
    EXPECT_EQ(r.status, 0) << r.greske.toStdString();
    const QStringList ima = napisani();
    ASSERT_EQ(ima.size(), oznake.size()) << ima.join(u' ').toStdString();
    static const QRegularExpression stamp(QStringLiteral(R"(_\d{8}_\d{4}(_\d+)?\.pdf$)"));
    for (const QString& ime : ima) {
        SCOPED_TRACE(ime.toStdString());
        EXPECT_TRUE(cijeli_pdf(izlaz(ime)));
        EXPECT_FALSE(ime.startsWith(u'-'));
        const QString osnova = QString(ime).remove(stamp);
        EXPECT_LE(osnova.toUtf8().size(), 200);
        EXPECT_FALSE(osnova.isEmpty());
        EXPECT_TRUE(r.izlaz.contains(izlaz(ime))) << r.izlaz.toStdString();
    }
    // The long label is cut on a character boundary: 100 whole letters.
    EXPECT_TRUE(std::any_of(ima.begin(), ima.end(), [&](const QString& ime) {
        return ime.startsWith(duga.left(100) + u'_');
    })) << ima.join(u' ').toStdString();
}

// Killed in the middle of a batch, the program leaves whole reports only, and
// every report it listed is there.
TEST_F(CliIzvjestaj, PrekinutaSerijaNeOstavljaPolaFajla) {
    QFile f(lista());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("vrsta_opreme;ps;v;naziv_opreme\n");
    for (int i = 1; i <= 60; ++i)
        f.write(QByteArray("posuda;10;100;Posuda ") + QByteArray::number(i) + "\n");
    f.close();

    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), mapa.path());
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(OVRANIK_CLI),
            {QStringLiteral("izvjestaj"), QStringLiteral("--folder"), izlaz(), lista()});
    ASSERT_TRUE(p.waitForStarted());
    QByteArray listano;
    while (listano.count('\n') < 3 && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        listano += p.readAllStandardOutput();
    }
    ASSERT_EQ(p.state(), QProcess::Running) << "the batch ended before it could be killed";
    p.kill();
    ASSERT_TRUE(p.waitForFinished(-1));
    listano += p.readAllStandardOutput();

    const QStringList linije = QString::fromUtf8(listano).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_GE(linije.size(), 3);
    for (const QString& l : linije) {
        const QString put = l.section(QStringLiteral(": "), 1);
        EXPECT_TRUE(cijeli_pdf(put)) << l.toStdString();
    }
    const QStringList ima = QDir(izlaz()).entryList(QDir::Files, QDir::Name);
    EXPECT_GE(ima.size(), linije.size());
    EXPECT_LT(ima.size(), 60);
    for (const QString& ime : ima) EXPECT_TRUE(cijeli_pdf(izlaz(ime))) << ime.toStdString();
}

// The list of written files that cannot reach standard output is an error.
TEST_F(CliIzvjestaj, StandardniIzlazKojiSeNeMozePisati) {
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "no /dev/full";
    const Izvrsenje r = pokreni_cli({QStringLiteral("--red"), QStringLiteral("1"),
                                     QStringLiteral("--folder"), izlaz(), lista()},
                                    {}, QStringLiteral("/dev/full"));
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.greske.contains(QStringLiteral("standardni izlaz"))) << r.greske.toStdString();
}

// A full disk, as a file-size limit (which binds root as well), in a child
// process that holds back no signal: the report fails with the system's
// reason and a non-zero status, the report it was to replace keeps its bytes,
// and no temporary file remains.
TEST_F(CliIzvjestaj, PunDiskOstavljaPostojeciIzvjestaj) {
    const QString pdf = izlaz(QStringLiteral("postojeci.pdf"));
    const QByteArray staro("%PDF- stari izvještaj");
    {
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(staro);
    }
    for (const rlim_t granica : {rlim_t{2048}, rlim_t{64 * 1024}}) {
        SCOPED_TRACE(granica);
        const Izvrsenje r = pokreni_cli(
            {QStringLiteral("--red"), QStringLiteral("1"), QStringLiteral("--pdf"), pdf, lista()},
            {}, {}, granica);
        EXPECT_NE(r.status, -1) << "ended by a signal";
        EXPECT_NE(r.status, 0);
        EXPECT_TRUE(r.greske.contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << r.greske.toStdString();
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), staro);
        EXPECT_EQ(napisani(), QStringList{QStringLiteral("postojeci.pdf")});
    }
}

// A project file and a workbook are lists like a CSV one.
TEST_F(CliIzvjestaj, ProjekatIRadnaKnjigaKaoLista) {
    ped::projekat::Projekat p;
    p.naziv = "Kotlovnica K-2";
    p.revizija = "C";
    p.autor = "Đ. Čolić";
    p.odobrio = "M. Begić";
    p.stavke.resize(2);
    p.stavke[0].ps = "10";
    p.stavke[0].v = "100";
    p.stavke[0].oznaka_projekta = "V-1";
    p.stavke[1].v = "100";  // no PS
    const QString projekat = mapa.filePath(QStringLiteral("p.ovranik"));
    ped::projekat::sacuvaj(projekat.toStdString(), p);
    const Izvrsenje r = pokreni_cli({QStringLiteral("--folder"), izlaz(), projekat});
    EXPECT_EQ(r.status, 1) << r.greske.toStdString();
    EXPECT_TRUE(r.greske.contains(QStringLiteral("red 2: PS"))) << r.greske.toStdString();
    ASSERT_EQ(napisani().size(), 1);
    EXPECT_TRUE(napisani().front().startsWith(QStringLiteral("V-1_")));
    // The item's report names its project, revision and people.
    const QString t = sadrzaj(izlaz(napisani().front()));
    EXPECT_TRUE(po_redu(t, {QStringLiteral("Dokument: OVR-V-1-"), QStringLiteral("-RC-001"),
                            QStringLiteral("Projekat: Kotlovnica K-2 Revizija: C"),
                            QStringLiteral("Izradio Đ. Čolić Provjerio Odobrio M. Begić")}))
        << t.toStdString();

    // The assembly report of a project carries the project's name.
    const QString sklop = mapa.filePath(QStringLiteral("sklop.pdf"));
    const Izvrsenje sk = pokreni_cli({QStringLiteral("--sklop"), sklop, projekat});
    EXPECT_EQ(sk.status, 1) << sk.greske.toStdString();
    EXPECT_TRUE(sk.greske.contains(QStringLiteral("red 2: PS"))) << sk.greske.toStdString();
    // With a failing item no one signs it as final.
    EXPECT_TRUE(po_redu(sadrzaj(sklop), {QStringLiteral("Projekat / lista: Kotlovnica K-2"),
                                         QStringLiteral("1 V-1"), QStringLiteral("2 — — "),
                                         QStringLiteral("KONTROLA DOKUMENTA NEPOTPUNO — 1 "
                                                        "stavki neispravno.")}));
    EXPECT_FALSE(sadrzaj(sklop).contains(QStringLiteral("Izradio")));

    const QString knjiga = mapa.filePath(QStringLiteral("predlozak.xlsx"));
    ped::lista::sacuvaj_predlozak(knjiga.toStdString(), ped::lista::FormatPredloska::xlsx);
    const QString pdf = izlaz(QStringLiteral("jedan.pdf"));
    const Izvrsenje k =
        pokreni_cli({QStringLiteral("--red"), QStringLiteral("2"), QStringLiteral("--list"),
                     QStringLiteral("Lista opreme"), QStringLiteral("--pdf"), pdf, knjiga});
    EXPECT_EQ(k.status, 0) << k.greske.toStdString();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    // The assembly of the workbook's sheet: its three example rows.
    const QString sklop_knjige = mapa.filePath(QStringLiteral("sklop_knjige.pdf"));
    const Izvrsenje ks = pokreni_cli({QStringLiteral("--list"), QStringLiteral("Lista opreme"),
                                      QStringLiteral("--sklop"), sklop_knjige, knjiga});
    EXPECT_EQ(ks.status, 0) << ks.greske.toStdString();
    EXPECT_TRUE(po_redu(sadrzaj(sklop_knjige), {QStringLiteral("Projekat / lista: predlozak"),
                                                QStringLiteral("Stavki: 3 (razvrstano 3, "
                                                               "neispravno 0)"),
                                                ZAGLAVLJE_REGISTRA, QStringLiteral("1 "),
                                                QStringLiteral("2 "), QStringLiteral("3 ")}));

    const Izvrsenje l = pokreni_cli({QStringLiteral("--list"), QStringLiteral("A"),
                                     QStringLiteral("--folder"), izlaz(), lista()});
    EXPECT_EQ(l.status, 2);
    EXPECT_TRUE(l.greske.contains(QStringLiteral("--list")));
}

// ---- The assembly report ------------------------------------------------------

// Only the footer lies below the text frame of any page.
void iznad_podnozja(const QString& pdf) {
    for (const Rijec& w : rijeci(pdf)) {
        if (w.okvir.top() <= VISINA_PT - mm(20)) continue;
        EXPECT_TRUE(w.tekst.contains(QRegularExpression(
            QStringLiteral("^(Ovranik|v\\.1\\.0\\.0|—|Direktiva|2014/68/EU|Strana|od|\\d+)$"))))
            << w.tekst.toStdString() << " at " << w.okvir.top() << " on page " << w.strana + 1;
    }
}

// The categories of the list's classified rows, their reasoning and every row
// in the register, failing ones with their messages; the file is named on
// standard output, the failing rows on standard error, and the status says
// that some row failed.
TEST_F(CliIzvjestaj, IzvjestajSklopaKategorijeObrazlozenjeIRegistar) {
    const QString pdf = izlaz(QStringLiteral("sklop.pdf"));
    const Izvrsenje r = pokreni_cli({QStringLiteral("--sklop"), pdf, lista()});
    EXPECT_EQ(r.status, 1) << r.greske.toStdString();
    EXPECT_EQ(r.izlaz, QStringLiteral("sklop: ") + pdf + u'\n');
    EXPECT_EQ(napisani(), QStringList{QStringLiteral("sklop.pdf")});

    const auto svi = redovi();
    std::vector<ped::Rezultat> rezultati;
    rezultati.reserve(svi.size());
    // The reasoning cites each item by its label and its row in the list.
    ped::SklopUNastajanju sklop;
    for (const auto& red : svi)
        if (red.ulaz)
            sklop.dodaj(*red.ulaz, rezultati.emplace_back(ovranik::lista::razvrstaj(red)), red.red);
    const ped::KategorijeSklopa k = sklop.kategorije();
    ASSERT_TRUE(k.integracija && k.zastita);

    QStringList dijelovi{QStringLiteral("Izvještaj o klasifikaciji sklopa opreme pod pritiskom"),
                         QStringLiteral("Projekat / lista: lista"),
                         QStringLiteral("Stavki: 7 (razvrstano 5, neispravno 2)"),
                         QStringLiteral("KATEGORIJE SKLOPA (ČLAN 14(6))"),
                         QString::fromStdString("Integracija dijelova sklopa — najmanje " +
                                                ped::tekst_kategorije(*k.integracija)),
                         NEPOTPUNO,
                         QString::fromStdString("Zaštita od prekoračenja granica — najmanje " +
                                                ped::tekst_kategorije(*k.zastita)),
                         NEPOTPUNO};
    // The failing rows first, with their messages, then the counts.
    dijelovi << QStringLiteral("NEISPRAVNE STAVKE Red Oznaka Naziv opreme Poruke");
    for (const auto& red : svi)
        if (!red.ulaz)
            dijelovi << QString::number(red.red) + u' ' +
                            QString::fromStdString(red.oznaka_projekta) + u' ' +
                            QString::fromStdString(red.naziv_opreme + ' ' + red.greske.front());
    QString po_kategoriji = QStringLiteral("STAVKE PO KATEGORIJI Kategorija Stavki");
    for (const ped::Kategorija kat : ped::REDOSLIJED_KATEGORIJA) {
        const auto n = std::count_if(rezultati.begin(), rezultati.end(), [&](const auto& rez) {
            return !rez.van_opsega_ped && rez.kategorija == kat;
        });
        po_kategoriji +=
            u' ' + QString::fromStdString(ped::tekst_kategorije(kat)) + u' ' + QString::number(n);
    }
    dijelovi << po_kategoriji + QStringLiteral(" ") +
                    QString::fromUtf8(ped::VAN_OPSEGA_NAZIV.data(),
                                      static_cast<qsizetype>(ped::VAN_OPSEGA_NAZIV.size())) +
                    QStringLiteral(" 0 Neispravno 2");
    dijelovi << QStringLiteral("OBRAZLOŽENJE");
    for (const std::string& o : k.obrazlozenje) dijelovi << QString::fromStdString(o);
    dijelovi << QStringLiteral("Neispravnih stavki: 2")
             << QStringLiteral("STAVKE KOJE ODREĐUJU KATEGORIJE SKLOPA")
             << QStringLiteral("Red Oznaka Naziv opreme Kategorija Član 14(6)")
             << QStringLiteral("REGISTAR OPREME") << ZAGLAVLJE_REGISTRA;
    std::size_t r_rez = 0;
    for (const auto& red : svi) {
        auto ili_crta = [](const std::string& t) {
            return t.empty() ? QStringLiteral("—") : QString::fromStdString(t);
        };
        dijelovi << QString::number(red.red) + u' ' + ili_crta(red.oznaka_projekta) + u' ' +
                        ili_crta(red.naziv_opreme);
        if (red.ulaz) {
            const ped::Rezultat& rez = rezultati[r_rez++];
            dijelovi << QString::fromStdString(std::string(ped::znacka_rezultata(rez)));
            for (const std::string& m : rez.moduli)
                dijelovi << QString::fromStdString(std::string(ped::modul(m).kratko));
        } else {
            for (const std::string& g : red.greske) {
                dijelovi << QString::fromStdString(g);
                EXPECT_TRUE(r.greske.contains(QStringLiteral("red %1: ").arg(red.red) +
                                              QString::fromStdString(g)))
                    << r.greske.toStdString();
            }
            dijelovi << QStringLiteral("neispravno");
        }
    }
    dijelovi << QStringLiteral("KONTROLA DOKUMENTA") + u' ' + NEPOTPUNO
             << QStringLiteral("Napomena o odgovornosti.");
    EXPECT_TRUE(po_redu(sadrzaj(pdf), dijelovi)) << sadrzaj(pdf).toStdString();
    // The register's two marks, "Stavki:", and the status in both banners and at the end.
    EXPECT_EQ(sadrzaj(pdf).count(QStringLiteral("neispravno")), 2 + 1 + 3);
    EXPECT_FALSE(sadrzaj(pdf).contains(QStringLiteral("Izradio")));
    iznad_podnozja(pdf);
}

// A list without rows, on standard input: an assembly report that says so,
// neither category determined.
TEST_F(CliIzvjestaj, IzvjestajSklopaPrazneListe) {
    QFile f(lista());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("vrsta_opreme;ps;v\n;;\n");
    f.close();
    const QString pdf = izlaz(QStringLiteral("sklop.pdf"));
    const Izvrsenje r = pokreni_cli({QStringLiteral("--sklop"), pdf, QStringLiteral("-")}, lista());
    EXPECT_EQ(r.status, 0) << r.greske.toStdString();
    EXPECT_TRUE(
        po_redu(sadrzaj(pdf), {QStringLiteral("Projekat / lista: —"),
                               QStringLiteral("Stavki: 0 (razvrstano 0, neispravno 0)"),
                               QStringLiteral("Integracija dijelova sklopa — ne određuje se"),
                               QStringLiteral("Zaštita od prekoračenja granica — ne određuje se"),
                               QStringLiteral("REGISTAR OPREME Lista nema nijednu stavku.")}));
}

// A long list runs over many pages: the register's header row opens each of
// them, every row is there once, in order, and nothing reaches the footer.
TEST_F(CliIzvjestaj, IzvjestajSklopaDugeListeNaViseStrana) {
    constexpr int REDOVA = 200;
    QFile f(lista());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("vrsta_opreme;faza_fluida;grupa_fluida;ps;v;naziv_opreme;oznaka_projekta\n");
    for (int i = 1; i <= REDOVA; ++i)
        f.write(QStringLiteral("posuda;gas;2;%1;100;Posuda %2;P-%2\n").arg(i).arg(i).toUtf8());
    f.close();
    const QString pdf = izlaz(QStringLiteral("sklop.pdf"));
    const Izvrsenje r = pokreni_cli({QStringLiteral("--sklop"), pdf, lista()});
    ASSERT_EQ(r.status, 0) << r.greske.toStdString();

    const QStringList s = strane(pdf);
    ASSERT_GE(s.size(), 4);
    const int prva =
        static_cast<int>(std::find_if(s.begin(), s.end(),
                                      [](const QString& t) {
                                          return t.contains(QStringLiteral("REGISTAR OPREME"));
                                      }) -
                         s.begin());
    ASSERT_LT(prva, s.size());
    for (int i = prva; i < s.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(s[i].count(ZAGLAVLJE_REGISTRA), 1);
        // The header row is followed by a row on its page.
        EXPECT_TRUE(po_redu(s[i], {ZAGLAVLJE_REGISTRA, QStringLiteral(" P-")}));
    }
    QStringList redovi_registra;
    for (int i = 1; i <= REDOVA; ++i)
        redovi_registra << QStringLiteral("%1 P-%1 Posuda %1 ").arg(i);
    const QString t = odsjecak(sadrzaj(pdf), QStringLiteral("REGISTAR OPREME"));
    EXPECT_TRUE(po_redu(t, redovi_registra));
    EXPECT_EQ(t.count(QRegularExpression(QStringLiteral(" P-\\d+ Posuda \\d+ "))), REDOVA);
    iznad_podnozja(pdf);
}

}  // namespace
