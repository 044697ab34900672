// Every writer of the command line tool refuses a target that is one of the
// run's inputs, through links too, before anything is written.
#include <gtest/gtest.h>
#include <unistd.h>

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
