// Every writer of the command line tool refuses a target that is one of the
// run's inputs, through links too, before anything is written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "izvrsi.hpp"
#include "projekat/projekat.hpp"

namespace {

namespace fs = std::filesystem;

std::string procitaj(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Slucaj {
    const char* opis;
    std::vector<std::string> argumenti;  // "ULAZ" and "CILJ" stand for the paths
    const char* ulaz;                    // the input's file name
    const char* cilj;                    // the output, a link to the input or the input itself
    bool crtanje = false;                // needs the drawing commands
};

TEST(IzlazNijeUlaz, EveryWriterRefusesToReplaceItsInput) {
    const std::string csv = "vrsta_opreme,ps,v\nposuda,10,100\n";
    const std::string projekat = ped::projekat::u_json({.naziv = "P", .stavke = {ped::Stavka{}}});
    const Slucaj slucajevi[] = {
        {"the list as its own result workbook",
         {"klasifikuj", "--xlsx", "CILJ", "ULAZ"},
         "l.csv",
         "l.csv"},
        {"through a hard link", {"klasifikuj", "--xlsx", "CILJ", "ULAZ"}, "l.csv", "tvrda.xlsx"},
        {"through a symbolic link", {"klasifikuj", "--xlsx", "CILJ", "ULAZ"}, "l.csv", "meka.xlsx"},
        {"a list as its report", {"izvjestaj", "--pdf", "CILJ", "ULAZ"}, "x.csv", "x.csv", true},
        {"a project as its assembly report",
         {"izvjestaj", "--sklop", "CILJ", "ULAZ"},
         "p.ovranik",
         "p.ovranik",
         true},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
#ifndef OVRANIK_CRTANJE
        if (s.crtanje) continue;
#endif
        const fs::path folder =
            fs::temp_directory_path() / ("ovranik_izlaz_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path ulaz = folder / s.ulaz, cilj = folder / s.cilj;
        const std::string sadrzaj = std::string(s.ulaz).ends_with(".ovranik") ? projekat : csv;
        std::ofstream(ulaz, std::ios::binary) << sadrzaj;
        if (std::string(s.cilj) == "tvrda.xlsx") fs::create_hard_link(ulaz, cilj);
        if (std::string(s.cilj) == "meka.xlsx") fs::create_symlink(ulaz, cilj);
        std::vector<std::string> argumenti;
        for (const auto& a : s.argumenti)
            argumenti.push_back(a == "ULAZ" ? ulaz.string() : a == "CILJ" ? cilj.string() : a);

        const auto r = izvrsi_test::izvrsi(OVRANIK_CLI, argumenti);
        EXPECT_EQ(r.status, 2) << r.greske;
        EXPECT_NE(r.greske.find("izlaz nikad ne zamjenjuje ulaz"), std::string::npos) << r.greske;
        EXPECT_EQ(r.izlaz, "");
        EXPECT_EQ(procitaj(ulaz), sadrzaj);
        // Nothing else was left in the folder: no temporary file, no report.
        std::size_t fajlova = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++fajlova;
        EXPECT_EQ(fajlova, 1u + (std::string(s.cilj) != s.ulaz));
        fs::remove_all(folder);
    }
}

}  // namespace

namespace {

// Under a file-size limit the result workbook fails as a whole: the old
// workbook stays, nothing is left beside it or in TMPDIR.
TEST(IzlazNijeUlaz, FileSizeLimitLeavesTheOldWorkbook) {
    const fs::path folder =
        fs::temp_directory_path() / ("ovranik_fsize_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "tmp");
    {
        std::ofstream l(folder / "l.csv");
        l << "vrsta_opreme;ps;v;naziv_opreme\n";
        for (int i = 0; i < 20000; ++i) l << "posuda;" << 1 + i % 40 << ";100;Posuda " << i << "\n";
    }
    std::ofstream(folder / "r.xlsx") << "stari";
    const std::string komanda = "ulimit -f 200; TMPDIR=" + (folder / "tmp").string() + " " +
                                OVRANIK_CLI + " klasifikuj --xlsx " + (folder / "r.xlsx").string() +
                                " " + (folder / "l.csv").string() + " >/dev/null 2>" +
                                (folder / "greske").string();
    const int s = std::system(komanda.c_str());
    ASSERT_TRUE(WIFEXITED(s));
    EXPECT_EQ(WEXITSTATUS(s), 2);
    EXPECT_EQ(procitaj(folder / "r.xlsx"), "stari");
    EXPECT_NE(procitaj(folder / "greske").find("zapis nije potpun"), std::string::npos);
    std::size_t ostalo = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder)) ++ostalo;
    EXPECT_EQ(ostalo, 4u);  // l.csv, r.xlsx, greske, tmp
    EXPECT_TRUE(fs::is_empty(folder / "tmp"));
    fs::remove_all(folder);
}

}  // namespace

namespace {

// A name with an escape sequence reaches the terminal escaped, in the
// assembly's reasoning and in every row message.
TEST(IzlazNijeUlaz, NothingRawOnTheTerminal) {
    const fs::path folder =
        fs::temp_directory_path() / ("ovranik_raw_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "l.csv") << "vrsta_opreme;ps;v;naziv_opreme\n"
                                       "posuda;10;100;Posuda \x1b[2J\x07\n"
                                       "posuda;x\x1b[31m;100;B\n";
    const auto r = izvrsi_test::izvrsi(OVRANIK_CLI, {"klasifikuj", (folder / "l.csv").string()});
    EXPECT_EQ(r.status, 1) << r.greske;
    EXPECT_EQ(r.greske.find('\x1b'), std::string::npos) << r.greske;
    EXPECT_EQ(r.greske.find('\x07'), std::string::npos) << r.greske;
    EXPECT_NE(r.greske.find("Posuda \\x1b[2J\\x07"), std::string::npos) << r.greske;
    fs::remove_all(folder);
}

}  // namespace
