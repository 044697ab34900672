// The desktop program's command line: --help and --version answered without
// a display; one file to open, anything else Qt does not take is a usage error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "izvrsi.hpp"
#include "provjere.hpp"
#include "verzija/verzija.hpp"

namespace {

using izvrsi_test::izvrsi;
using Argumenti = std::vector<std::string>;

// No display of any kind: Qt would fail to start here.
const std::vector<std::string> BEZ_EKRANA{"-u", "DISPLAY",        "-u", "WAYLAND_DISPLAY",
                                          "-u", "QT_QPA_PLATFORM"};
const std::vector<std::string> OFFSCREEN{"QT_QPA_PLATFORM=offscreen"};
const std::string UPOTREBA = "Upotreba:\n  ovranik [--help | --version]\n  ovranik [FAJL]\n";

using provjere::sadrzi;

using provjere::opis;

struct Odgovor {
    Argumenti argumenti;
    std::string izlaz;
};

TEST(ArgumentiPrograma, HelpAndVersionNeedNoDisplay) {
    const std::string verzija = std::string("ovranik ") + ovranik::VERZIJA + "\n";
    const std::vector<Odgovor> slucajevi{
        {{"--help"}, UPOTREBA},
        {{"-h"}, UPOTREBA},
        {{"-platform", "xcb", "--help"}, UPOTREBA},
        {{"--version"}, verzija},
        {{"-style", "Fusion", "--version"}, verzija},
    };
    for (const Odgovor& s : slucajevi) {
        SCOPED_TRACE(opis(s.argumenti));
        const auto r = izvrsi(OVRANIK_EXE, s.argumenti, BEZ_EKRANA);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.greske, "");
        if (s.izlaz == UPOTREBA) {
            EXPECT_TRUE(sadrzi(r.izlaz, UPOTREBA));
            EXPECT_TRUE(sadrzi(r.izlaz, "--version"));
        } else {
            EXPECT_EQ(r.izlaz, s.izlaz);
        }
    }
}

// The program takes one file and no option of its own; Qt's options are
// passed on, and whatever else is left is refused before any window is built.
TEST(ArgumentiPrograma, LeftOverArgumentIsAUsageError) {
    const std::vector<Odgovor> slucajevi{
        {{"--nepoznato"}, "\"--nepoznato\""},
        {{"lista.csv", "druga.csv"}, "\"druga.csv\""},
        {{"-platform", "offscreen", "--verzija"}, "\"--verzija\""},
        {{"projekat.ovranik", "--", "-x"}, "\"-x\""},
    };
    for (const Odgovor& s : slucajevi) {
        SCOPED_TRACE(opis(s.argumenti));
        const auto r = izvrsi(OVRANIK_EXE, s.argumenti, OFFSCREEN);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.izlaz, "");
        EXPECT_TRUE(sadrzi(r.greske, "ovranik: nepoznat argument " + s.izlaz));
        EXPECT_TRUE(sadrzi(r.greske, UPOTREBA));
    }
}

}  // namespace
