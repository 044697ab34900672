// --help, --version and usage errors of ovranik-cli, run as users run it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "izvrsi.hpp"
#include "provjere.hpp"
#include "verzija/verzija.hpp"

namespace {

namespace fs = std::filesystem;
using izvrsi_test::izvrsi;
using Argumenti = std::vector<std::string>;

// This line belongs to the program's general help and general usage, and to no command's own text.
// The tests use it as a marker: where it is present the general text was shown, where it is absent
// the command's own.
const std::string OPSTA_UPOTREBA = "Pomoć za jednu komandu: ovranik-cli KOMANDA --help";

using provjere::sadrzi;

using provjere::opis;

// One call and the pieces its output must and must not hold. An empty ne_sadrzi checks nothing, so
// a row that ends in {} only asks that the wanted pieces are there.
struct Pomoc {
    Argumenti argumenti;
    std::vector<std::string> sadrzi;     // in the help text
    std::vector<std::string> ne_sadrzi;  // a command's help is its own
};

TEST(PomocCli, HelpOfTheProgramAndOfEachCommand) {
    // The general help is asked for in three ways, a command's own by --help or -h, also after
    // another option as in "klasifikuj --csv -h". Most commands take two rows: one finds the
    // command in the general help, the other checks its own text. The rows inside the #ifdef run
    // only in builds that define OVRANIK_CRTANJE.
    const std::vector<Pomoc> slucajevi{
        {{"--help"}, {"Upotreba:\n  ovranik-cli klasifikuj", "--version", OPSTA_UPOTREBA}, {}},
        {{"-h"}, {"Upotreba:\n  ovranik-cli klasifikuj", OPSTA_UPOTREBA}, {}},
        {{"pomoc"}, {"Upotreba:\n  ovranik-cli klasifikuj", OPSTA_UPOTREBA}, {}},
        {{"klasifikuj", "--help"},
         {"Upotreba:\n  ovranik-cli klasifikuj [--json | --csv] [--xlsx FAJL] [--list IME]",
          "--csv", "--xlsx FAJL", "--list IME", "Izlazni status"},
         {OPSTA_UPOTREBA, "ovranik-cli dijagram"}},
        {{"klasifikuj", "--csv", "-h"}, {"Upotreba:\n  ovranik-cli klasifikuj"}, {OPSTA_UPOTREBA}},
        {{"--help"}, {"ovranik-cli predlozak (--xlsx | --csv) FAJL"}, {}},
        {{"predlozak", "--help"},
         {"Upotreba:\n  ovranik-cli predlozak (--xlsx | --csv) FAJL", "padajuće liste"},
         {OPSTA_UPOTREBA, "ovranik-cli klasifikuj"}},
        {{"--help"}, {"ovranik-cli fluidi [--json]"}, {}},
        {{"fluidi", "--help"},
         {"Upotreba:\n  ovranik-cli fluidi [--json]", "CAS", "sinonimom"},
         {OPSTA_UPOTREBA, "ovranik-cli klasifikuj"}},
#ifdef OVRANIK_CRTANJE
        {{"--help"}, {"ovranik-cli dijagram", "ovranik-cli izvjestaj"}, {}},
        {{"dijagram", "--help"},
         {"Upotreba:\n  ovranik-cli dijagram --tabela N", "--png FAJL", "--stampa"},
         {OPSTA_UPOTREBA, "ovranik-cli klasifikuj"}},
        {{"izvjestaj", "--help"},
         {"Upotreba:\n  ovranik-cli izvjestaj [--red N]", "--folder FOLDER", "--sklop FAJL",
          "član 14(6)"},
         {OPSTA_UPOTREBA, "ovranik-cli klasifikuj"}},
#endif
    };
    for (const Pomoc& s : slucajevi) {
        SCOPED_TRACE(opis(s.argumenti));
        const auto r = izvrsi(OVRANIK_CLI, s.argumenti);
        EXPECT_EQ(r.status, 0);
        // Help that was asked for is a result: it goes to standard output with status 0, so
        // standard error has to stay empty. A usage error is the reverse, as
        // UsageErrorShowsTheShortUsage checks.
        EXPECT_EQ(r.greske, "");
        for (const auto& d : s.sadrzi) EXPECT_TRUE(sadrzi(r.izlaz, d));
        for (const auto& d : s.ne_sadrzi) EXPECT_FALSE(sadrzi(r.izlaz, d));
    }
}

#ifdef OVRANIK_CRTANJE
// Asking for help runs nothing: no file is written.
TEST(PomocCli, HelpAmongACommandsArgumentsWritesNothing) {
    const fs::path folder =
        fs::temp_directory_path() / ("ovranik_pomoc_" + std::to_string(::getpid()));
    // The folder has to exist before the run. Without it d.png would be missing whatever the
    // program did, and the check for the file would prove nothing.
    fs::create_directories(folder);
    const std::string png = (folder / "d.png").string();
    // --help comes last, after arguments that ask for a picture, so a program that acted on its
    // arguments before looking for --help would leave d.png behind.
    const auto r = izvrsi(OVRANIK_CLI, {"dijagram", "--tabela", "1", "--png", png, "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(sadrzi(r.izlaz, "ovranik-cli dijagram"));
    EXPECT_FALSE(fs::exists(png));
    fs::remove_all(folder);
}
#endif

TEST(PomocCli, VersionIsTheProjects) {
    const auto r = izvrsi(OVRANIK_CLI, {"--version"});
    EXPECT_EQ(r.status, 0);
    // The whole output is compared, so an extra line or a missing line end fails as well as a
    // wrong version.
    EXPECT_EQ(r.izlaz, std::string("ovranik-cli ") + ovranik::VERZIJA + "\n");
    EXPECT_EQ(r.greske, "");
}

// One wrong call: poruka is a piece of the message, upotreba the start of the usage that has to
// follow it.
struct GreskaUpotrebe {
    Argumenti argumenti;
    std::string poruka;
    std::string upotreba;  // the usage shown after the message
    bool opsta;            // the program's usage rather than the command's
};

TEST(PomocCli, UsageErrorShowsTheShortUsage) {
    // An error before a command is known shows the general usage (opsta true), one inside a
    // command shows that command's.
    const std::vector<GreskaUpotrebe> slucajevi{
        {{}, "navedite komandu", "Upotreba:\n  ovranik-cli klasifikuj", true},
        {{"razvrstaj"}, "\"razvrstaj\"", "Upotreba:\n  ovranik-cli klasifikuj", true},
        {{"--verzija"}, "\"--verzija\"", "Upotreba:\n  ovranik-cli klasifikuj", true},
        {{"klasifikuj", "--xml"},
         "\"--xml\"",
         "Upotreba:\n  ovranik-cli klasifikuj [--json | --csv]",
         false},
        {{"klasifikuj", "a.csv", "b.csv"},
         "najviše jedan ulazni fajl",
         "Upotreba:\n  ovranik-cli klasifikuj [--json | --csv]",
         false},
        {{"klasifikuj", "--decimalni-znak", ";"},
         "--decimalni-znak traži \",\" ili \".\"",
         "Upotreba:\n  ovranik-cli klasifikuj [--json | --csv]",
         false},
        {{"klasifikuj", "--decimalni-znak"},
         "--decimalni-znak traži",
         "Upotreba:\n  ovranik-cli klasifikuj [--json | --csv]",
         false},
        // An option repeated with another value: which one was meant is unknown.
        {{"klasifikuj", "--list", "A", "--list", "B", "a.xlsx"},
         "opcija --list je navedena dvaput",
         "Upotreba:\n  ovranik-cli klasifikuj [--json | --csv]",
         false},
        {{"klasifikuj", "--json", "--csv"},
         "opcija --json / --csv je navedena dvaput",
         "Upotreba:\n  ovranik-cli klasifikuj [--json | --csv]",
         false},
        {{"klasifikuj", "--decimalni-znak", ",", "--decimalni-znak", "."},
         "opcija --decimalni-znak je navedena dvaput",
         "Upotreba:\n  ovranik-cli klasifikuj [--json | --csv]",
         false},
        {{"fluidi", "--csv"}, "\"--csv\"", "Upotreba:\n  ovranik-cli fluidi [--json]", false},
    };
    for (const GreskaUpotrebe& s : slucajevi) {
        SCOPED_TRACE(opis(s.argumenti));
        const auto r = izvrsi(OVRANIK_CLI, s.argumenti);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.izlaz, "");
        EXPECT_TRUE(sadrzi(r.greske, "ovranik-cli: "));
        EXPECT_TRUE(sadrzi(r.greske, s.poruka));
        EXPECT_TRUE(sadrzi(r.greske, s.upotreba));
        // Compared for equality so that it works both ways: with opsta false the general marker
        // must be absent, not merely unchecked.
        EXPECT_EQ(sadrzi(r.greske, OPSTA_UPOTREBA), s.opsta);
        // The message comes first, the usage after it.
        EXPECT_LT(r.greske.find(s.poruka), r.greske.find("Upotreba:"));
    }
}

}  // namespace
