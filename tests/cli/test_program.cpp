// The command as users run it: the built program on small lists and on
// standard input, its exit statuses and messages; then, in process, large
// generated lists checked row by row against the core, and arbitrary bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/komanda_klasifikuj.hpp"
#include "lista/csv_citac.hpp"
#include "lista/json_citac.hpp"
#include "lista/poruke_kolona.hpp"
#include "lista/radna_knjiga.hpp"
#include "lista/red_unosa.hpp"
#include "lista/tabela_fajl.hpp"
#include "lista/uporedi_rezultat.hpp"
#include "ped_logic/izvod_fluida.hpp"
#include "ped_logic/jedinice.hpp"
#include "ped_logic/stavka.hpp"
#include "ped_logic/unos.hpp"
#include "projekat/projekat.hpp"
#include "provjere.hpp"

namespace {

namespace fs = std::filesystem;
using namespace ovranik::cli;
using json_test::Vrijednost;
using Celije = std::vector<std::string>;
using Poruke = std::vector<std::string>;

using provjere::sadrzi;

// Path of an example list. PRIMJERI_DIR comes from outside this code as a macro, so the tests do
// not depend on the folder they are started in for finding its name.
std::string primjer(std::string_view ime) {
    return std::string(PRIMJERI_DIR) + "/" + std::string(ime);
}

// Reads the whole file in binary, so line ends and zero bytes arrive as they are. A file that
// cannot be opened gives an empty string and no error; a caller that needs the file has to check
// for that, as MutatedExampleLists does.
std::string procitaj_fajl(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A folder of its own for one test, removed afterwards.
class PrivremeniFolder {
public:
    // The counter separates folders made by one process, the process number those of test programs
    // running at the same time, and the random part guards against a folder left behind by an
    // earlier process with the same number.
    PrivremeniFolder() {
        static int brojac = 0;
        std::random_device rd;
        put_ = fs::temp_directory_path() / ("ovranik_cli_test_" + std::to_string(::getpid()) + "_" +
                                            std::to_string(++brojac) + "_" + std::to_string(rd()));
        fs::create_directories(put_);
    }
    // The overload with an error code is used because the other one throws, and an exception
    // leaving a destructor ends the process. A folder that cannot be removed is simply left. Paths
    // from put() and fajl() are of use only while the object lives.
    ~PrivremeniFolder() {
        std::error_code ec;
        fs::remove_all(put_, ec);
    }
    const fs::path& put() const { return put_; }
    // Creates the file or replaces one of the same name, which lets a loop reuse "ulaz.csv" for
    // each case. Binary mode and the explicit size keep CR LF, zero bytes and invalid UTF-8
    // unchanged. The stream is a temporary, so the file is closed, and complete on disk for
    // another process, before the path is returned.
    fs::path fajl(std::string_view ime, std::string_view sadrzaj) const {
        const fs::path p = put_ / std::string(ime);
        std::ofstream(p, std::ios::binary)
            .write(sadrzaj.data(), static_cast<std::streamsize>(sadrzaj.size()));
        return p;
    }

private:
    fs::path put_;
};

// Quotes a text for the POSIX shell. Between single quotes nothing is special but the quote
// itself, so that one is written by closing, adding an escaped quote and opening again: a'b
// becomes 'a'\''b'. Semicolons, blanks and control characters in arguments and paths thus reach
// the program unchanged.
std::string u_navodnicima(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// What one run left behind. A status of -1 stands for no exit status at all and differs from every
// status a program can return, since those are 0 to 255.
struct Izvrsenje {
    int status = -1;
    std::string izlaz, greske;
};

// Runs the program with the arguments, standard input from a file (or empty).
Izvrsenje pokreni(const std::vector<std::string>& argumenti,
                  const std::optional<std::string>& ulaz = {}) {
    // Holds the two output files. It is a local variable, so the files are removed on return; they
    // have to be read into the result before that.
    PrivremeniFolder folder;
    const fs::path izlaz = folder.put() / "izlaz";
    const fs::path greske = folder.put() / "greske";
    std::string komanda = u_navodnicima(OVRANIK_CLI);
    for (const auto& a : argumenti) komanda += " " + u_navodnicima(a);
    // Without an input file standard input is /dev/null, which ends at once. A command that reads
    // standard input then sees an empty list instead of waiting for a terminal.
    komanda += " < " + (ulaz ? u_navodnicima(*ulaz) : std::string("/dev/null"));
    komanda += " > " + u_navodnicima(izlaz.string()) + " 2> " + u_navodnicima(greske.string());
    const int s = std::system(komanda.c_str());
    Izvrsenje r;
    // std::system returns a wait status, not an exit status: it must be checked with WIFEXITED
    // before WEXITSTATUS means anything. A program the shell cannot find gives 127 from the shell,
    // not -1.
    r.status = s != -1 && WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    r.izlaz = procitaj_fajl(izlaz);
    r.greske = procitaj_fajl(greske);
    return r;
}

// Parses the output into one value per line. Empty output gives no rows; other output has to end
// with a line end, so a last row cut short is noticed. EXPECT is used because ASSERT needs a
// function that returns void.
std::vector<Vrijednost> json_linije(const std::string& izlaz) {
    std::vector<Vrijednost> r;
    if (!izlaz.empty()) {
        EXPECT_EQ(izlaz.back(), '\n');
    }
    for (const auto& l : json_test::linije(izlaz)) {
        auto v = json_test::procitaj(l);
        EXPECT_TRUE(v && v->vrsta == Vrijednost::OBJEKAT) << "not a JSON object: " << l;
        // A line that could not be parsed still takes a place, as an empty value, so that index i
        // keeps meaning row i + 1 for the lines after it.
        r.push_back(v.value_or(Vrijednost{}));
    }
    return r;
}

// Reads a table back with the project's own CSV reader, so a quoted cell that holds a separator or
// a line end comes back as one cell. Row 0 of the result is the header, which is why callers look
// for data row n at index n.
std::vector<Celije> tabela(const std::string& izlaz) {
    CsvCitac citac(izlaz);
    std::vector<Celije> r;
    CsvZapis z;
    while (citac.sljedeci(z)) {
        EXPECT_FALSE(z.greska) << *z.greska;
        r.push_back(z.celije);
    }
    return r;
}

// Gives 0 when "red" is missing or is no number. Rows are numbered from 1, so a comparison with i
// + 1 then fails instead of passing by accident.
std::size_t broj_reda(const Vrijednost& j) {
    const Vrijednost* r = j.clan("red");
    return r && r->vrsta == Vrijednost::BROJ ? static_cast<std::size_t>(r->broj) : 0;
}

// An absent "greske" gives an empty list. Tests that want the first message use at(0), which
// throws on an empty list and so fails the test, where plain indexing would read past the end.
Poruke greske_reda(const Vrijednost& j) {
    const Vrijednost* g = j.clan("greske");
    return g ? g->tekstovi() : Poruke{};
}

// ---------------------------------------------------------------------------
// The program
// ---------------------------------------------------------------------------

// What the rows of primjeri/ispravni.csv stand for.
std::vector<ped::UlazniPodaci> ispravni_ulazi() {
    // The order is that of the rows in the file, since results are compared by index. Fields not
    // set here keep the record's defaults, which is also what an empty cell or missing column has
    // to mean. A change to the example list has to be made here too.
    std::vector<ped::UlazniPodaci> r(5);
    r[0].naziv_opreme = "Posuda R-1";
    r[0].ps = 10;
    r[0].v = 100;
    r[0].ts = 20;
    r[1].vrsta_opreme = "cjevovod";
    r[1].ps = 30;
    r[1].dn = 150;
    r[1].ts = 350.5;
    r[2].vrsta_opreme = "sigurnosni_pribor";
    r[3].faza_fluida = "tecnost";
    r[3].ps = 5;
    r[3].v = 100;
    r[3].ts = 20;
    r[3].topla_voda = true;
    r[4].vrsta_opreme = "pribor_pod_pritiskom";
    r[4].grupa_fluida = 1;
    r[4].ps = 10;
    r[4].v = 2;
    r[4].dn = 50;
    r[4].ts = 20;
    r[4].osnov_pribora = "OBA";
    r[4].nestabilni_gas = true;
    return r;
}

TEST(Program, ValidListAsJsonLines) {
    const auto r = pokreni({"klasifikuj", primjer("ispravni.csv")});
    EXPECT_EQ(r.status, 0) << r.greske;
    // Only the summary: every result counted under its own text.
    EXPECT_EQ(r.greske,
              "ovranik-cli: redova 5, razvrstano 5, neispravno 0; DIP / SEP: 1, Kategorija II: 1, "
              "Kategorija III: 2, Kategorija IV: 1.\n"
              "ovranik-cli: sklop (član 14(6)) — integracija: Kategorija III, zaštita: "
              "Kategorija III.\n"
              "ovranik-cli: sklop — Član 14(6)(b): integracija dijelova sklopa (Prilog I, tačke "
              "2.3, 2.8 i 2.9) ocjenjuje se prema najvišoj kategoriji opreme sklopa, ne računajući "
              "sigurnosni pribor: kategorija III (P-100 (red 2), P-101 (red 5)).\n"
              "ovranik-cli: sklop — Član 14(6)(c): zaštita sklopa od prekoračenja dozvoljenih "
              "radnih granica (Prilog I, tačke 2.10 i 3.2.3) ocjenjuje se prema najvišoj "
              "kategoriji opreme koju treba zaštititi: kategorija III (P-100 (red 2), P-101 (red "
              "5)).\n");
    const auto linije = json_linije(r.izlaz);
    const auto ulazi = ispravni_ulazi();
    ASSERT_EQ(linije.size(), ulazi.size()) << r.izlaz;
    for (std::size_t i = 0; i < ulazi.size(); ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(broj_reda(linije[i]), i + 1);
        // Every field of the line is measured against the core's result for the same input, so
        // this loop tests the reading and the writing of the list, not the rules of
        // classification.
        json_test::uporedi(linije[i], ped::klasifikuj(ulazi[i]));
    }
    // The rows stand for what they should: a few results spelled out.
    ASSERT_EQ(linije.size(), 5u);
    // The loop above would pass if the core itself were wrong, since both sides come from it.
    // These fixed values would not.
    EXPECT_EQ(linije[0].clan("kategorija")->tekst, "II");
    EXPECT_EQ(linije[1].clan("kategorija")->tekst, "III");  // piping above 350 °C
    // PS x DN is 30 x 150 = 4500, category II by the table. TS of 350,5 is above 350, which raises
    // it to III; both categories are reported.
    EXPECT_EQ(linije[1].clan("kategorija_prije_izuzetka")->tekst, "II");
    EXPECT_EQ(linije[2].clan("kategorija")->tekst, "IV");
    EXPECT_EQ(linije[3].clan("moduli")->tekstovi(), (Poruke{"B_proj", "H"}));  // hot water
    // The DN basis alone gives I, while the row asks for both bases (OBA) and holds unstable gas,
    // so the final category is higher than this one.
    EXPECT_EQ(linije[4].clan("kategorija_dn")->tekst, "I");
    EXPECT_EQ(linije[4].clan("kategorija")->tekst, "III");  // unstable gas on table 6
}

TEST(Program, StandardInputGivesTheSameOutput) {
    const auto iz_fajla = pokreni({"klasifikuj", "--json", primjer("ispravni.csv")});
    ASSERT_EQ(iz_fajla.status, 0);
    // Three ways to name standard input: no file at all, "-", and "-" after an option. They have
    // 1, 2 and 3 arguments, so the number printed on a failure tells which one it was.
    for (const std::vector<std::string>& argumenti : {std::vector<std::string>{"klasifikuj"},
                                                      {"klasifikuj", "-"},
                                                      {"klasifikuj", "--json", "-"}}) {
        const auto r = pokreni(argumenti, primjer("ispravni.csv"));
        EXPECT_EQ(r.status, 0) << r.greske;
        EXPECT_EQ(r.izlaz, iz_fajla.izlaz) << argumenti.size();
    }
    // The same for the other format and for a list with broken rows: status 1 and the table must
    // not depend on whether the list came from a file or a stream.
    const auto csv = pokreni({"klasifikuj", "--csv", "-"}, primjer("neispravni.csv"));
    EXPECT_EQ(csv.status, 1);
    EXPECT_EQ(csv.izlaz, pokreni({"klasifikuj", "--csv", primjer("neispravni.csv")}).izlaz);
}

TEST(Program, ValidListAsSpreadsheetTable) {
    const auto r = pokreni({"klasifikuj", "--csv", primjer("ispravni.csv")});
    EXPECT_EQ(r.status, 0) << r.greske;
    // Has to be an ASSERT: substr and the reading of the table below make no sense on output
    // shorter than the three bytes of the UTF-8 byte order mark.
    ASSERT_GE(r.izlaz.size(), 3u);
    EXPECT_EQ(r.izlaz.substr(0, 3), "\xEF\xBB\xBF");
    const auto t = tabela(r.izlaz);
    ASSERT_EQ(t.size(), 6u) << r.izlaz;
    for (const auto& c : t) EXPECT_EQ(c.size(), 17u);
    // The first seven cells: row, name, label, category, table, PS x V and PS x DN. Row 1 has 10 x
    // 100 = 1000, row 2 has 30 x 150 = 4500, and row 5, with both bases, has 10 x 2 = 20 and 10 x
    // 50 = 500. A product the row does not use is "-".
    const Celije ocekivano[] = {
        {"1", "Posuda R-1", "P-100", "Kategorija II", "Tabela 2", "1000", "-"},
        {"2", "Cjevovod L-7", "P-100", "Kategorija III", "Tabela 7", "-", "4500"},
        {"3", "Ventil sigurnosti", "P-100", "Kategorija IV", "-", "-", "-"},
        {"4", "Bojler; topla voda", "P-101", "DIP / SEP", "Tabela 4", "500", "-"},
        {"5", "Pribor A-2", "P-101", "Kategorija III", "Tabela 6", "20", "500"},
    };
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(Celije(t[i + 1].begin(), t[i + 1].begin() + 7), ocekivano[i]) << i + 1;
    // Cell 8 holds the exceptions applied. Index 2 is data row 2, as index 0 is the header.
    EXPECT_EQ(t[2][8], "Temperatura fluida > 350 °C - kategorija podignuta na III");
    EXPECT_EQ(t[4][8], "Sklopovi za toplu vodu (član 4(2))");
}

TEST(Program, BrokenRowsAreReportedInPlaceAndTheRestClassified) {
    const auto r = pokreni({"klasifikuj", primjer("neispravni.csv")});
    EXPECT_EQ(r.status, 1) << r.greske;
    const auto linije = json_linije(r.izlaz);
    ASSERT_EQ(linije.size(), 11u) << r.izlaz;
    // One entry for each row of the example list, true where the row is classified. Good rows
    // stand between and after the broken ones, so a reader that lost its place after an error
    // would be caught.
    const bool uspjesan[] = {true,  false, false, false, false, false,
                             false, false, true,  false, true};
    for (std::size_t i = 0; i < linije.size(); ++i) {
        EXPECT_EQ(broj_reda(linije[i]), i + 1);
        EXPECT_EQ(linije[i].clan("kategorija") != nullptr, uspjesan[i]) << i + 1;
        EXPECT_EQ(linije[i].clan("greske") != nullptr, !uspjesan[i]) << i + 1;
        if (!uspjesan[i]) {
            // A failed row carries the fields that identify the row and then "greske", in that
            // order and nothing else: no category, table or product that a reader of the output
            // could take for a result.
            auto kljucevi = json_test::POLJA_REDA;
            kljucevi.push_back("greske");
            EXPECT_EQ(linije[i].kljucevi(), kljucevi) << i + 1;
            EXPECT_FALSE(greske_reda(linije[i]).empty()) << i + 1;
        }
    }
    EXPECT_TRUE(sadrzi(greske_reda(linije[1]).at(0), "kompresor"));
    EXPECT_TRUE(sadrzi(greske_reda(linije[2]).at(0), "plazma"));
    EXPECT_TRUE(sadrzi(greske_reda(linije[3]).at(0), "grupa_fluida"));
    // The message is compared in full: it names the quantity, the column and the cell as typed.
    // The exponent form is refused although a general number parser would read it as 100000.
    EXPECT_EQ(greske_reda(linije[4]),
              Poruke{"PS — najveći dozvoljeni pritisak — unesena vrijednost nije broj (kolona ps: "
                     "\"1e5\")."});
    EXPECT_EQ(linije[10].clan("psv")->broj, 250.0);

    const auto csv = pokreni({"klasifikuj", "--csv", primjer("neispravni.csv")});
    EXPECT_EQ(csv.status, 1);
    const auto t = tabela(csv.izlaz);
    ASSERT_EQ(t.size(), 12u);
    // Data row 9, the entry uspjesan[8]. Its name starts with "=", which a spreadsheet would run
    // as a formula, so the table puts a quote before it. The guard changes only the text; the row
    // is classified as usual.
    EXPECT_EQ(t[9][1], "'=Formula");
    EXPECT_EQ(t[9][3], "Kategorija II");
    EXPECT_EQ(t[11][1], "Dobar zadnji");
    EXPECT_EQ(t[2][1], "Nepoznata vrsta");
    EXPECT_TRUE(sadrzi(t[2][9], "kompresor"));
}

// A column that is no field is ignored (the row here lacks its PS), named
// once on stderr with the allowed names.
TEST(Program, UnknownColumnInTheHeader) {
    const std::string fajl = primjer("nepoznata_kolona.csv");
    for (const char* format : {"--json", "--csv"}) {
        const auto r = pokreni({"klasifikuj", format, fajl});
        EXPECT_EQ(r.status, 1);
        EXPECT_FALSE(r.izlaz.empty());
        // Finds the name once and then searches again from the next character: the second search
        // has to fail, which proves that the column is named once and not once for each row.
        const auto n = r.greske.find("\"pritisak\"");
        ASSERT_NE(n, std::string::npos) << r.greske;
        EXPECT_EQ(r.greske.find("\"pritisak\"", n + 1), std::string::npos) << r.greske;
        EXPECT_TRUE(sadrzi(r.greske, dozvoljeni_nazivi()));
    }
}

TEST(Program, FileThatCannotBeRead) {
    PrivremeniFolder folder;
    const std::string nema = (folder.put() / "nema.csv").string();
    const std::string folder_ime = folder.put().string();
    struct Slucaj {
        std::string put;
        int kod;
    };
    // A missing file already fails on opening. A folder can be opened for reading on Linux and
    // fails only with EISDIR on the first read, so the two cases test different places. The
    // message has to give the path and the system's own text for the error.
    for (const Slucaj& s : {Slucaj{nema, ENOENT}, Slucaj{folder_ime, EISDIR}}) {
        const auto r = pokreni({"klasifikuj", s.put});
        EXPECT_EQ(r.status, 2) << s.put;
        EXPECT_EQ(r.izlaz, "");
        EXPECT_TRUE(sadrzi(r.greske, s.put));
        EXPECT_TRUE(sadrzi(r.greske, std::strerror(s.kod)));
    }
}

TEST(Program, UsageErrors) {
    const std::vector<std::vector<std::string>> slucajevi{
        {},
        {"razvrstaj"},
        {"klasifikuj", "--xml"},
        {"klasifikuj", "-j"},
        {"klasifikuj", "--json", "--format=csv"},
        {"klasifikuj", primjer("ispravni.csv"), primjer("ispravni.csv")},
    };
    // Covers no command, an unknown command, unknown options, and two input files. Each has to end
    // with status 2 before anything is written, so that a script never takes partial output for a
    // result.
    for (const auto& a : slucajevi) {
        const auto r = pokreni(a);
        EXPECT_EQ(r.status, 2) << (a.empty() ? "" : a.back());
        EXPECT_EQ(r.izlaz, "");
        EXPECT_FALSE(r.greske.empty());
    }
    EXPECT_TRUE(sadrzi(pokreni({"klasifikuj", "--xml"}).greske, "--xml"));
}

// Writes to /dev/full fail with "no space left". The output is small and may sit in a buffer, so
// the failure can come as late as the last flush, and the status has to reflect it even then. The
// command is put together here because pokreni always sends standard output to a file.
TEST(Program, OutputThatCannotBeWrittenIsAnError) {
    const std::string komanda = u_navodnicima(OVRANIK_CLI) + " klasifikuj " +
                                u_navodnicima(primjer("ispravni.csv")) +
                                " > /dev/full 2> /dev/null";
    const int s = std::system(komanda.c_str());
    ASSERT_TRUE(s != -1 && WIFEXITED(s));
    EXPECT_EQ(WEXITSTATUS(s), 2);
}

TEST(Program, EmptyInputAndHeaderOnly) {
    PrivremeniFolder folder;
    struct Slucaj {
        std::string sadrzaj;
        int status;
    };
    // No header at all, or a column given twice, leaves nothing that can be read as a list: status
    // 2. A header without rows is a valid empty list: status 0.
    const Slucaj slucajevi[] = {
        {"", 2},
        {"\xEF\xBB\xBF\r\n\r\n", 2},
        {"ps;v;ps\n1;2;3\n", 2},
        {"vrsta_opreme;ps;v\r\n", 0},
        {"\xEF\xBB\xBFps,v\n\n\n", 0},
    };
    for (const auto& s : slucajevi) {
        const auto f = folder.fajl("ulaz.csv", s.sadrzaj);
        // The first form names the file, the second has no file argument and so reads the same
        // list from standard input, which is set for both. Together they cover both sources and
        // both formats with one loop.
        for (const auto& a : {std::vector<std::string>{"klasifikuj", f.string()},
                              std::vector<std::string>{"klasifikuj", "--csv"}}) {
            const auto r = pokreni(a, f.string());
            EXPECT_EQ(r.status, s.status) << s.sadrzaj;
            if (s.status == 2) {
                EXPECT_EQ(r.izlaz, "") << s.sadrzaj;
                EXPECT_FALSE(r.greske.empty());
            } else if (a.back() == "--csv") {
                EXPECT_EQ(tabela(r.izlaz).size(), 1u);  // the table's header only
            } else {
                EXPECT_EQ(r.izlaz, "");
            }
        }
    }
}

// Blank lines (also of separators only) before the header are no usage error,
// and the separator is still the header's.
TEST(Program, BlankLinesBeforeTheHeader) {
    PrivremeniFolder folder;
    for (const std::string prije : {"\n\n", "\r\n \t\r\n", ";;;\n", "; ;\n\n", "\r\r"}) {
        for (const char sep : {';', ','}) {
            // The list is written with semicolons and then all of them are replaced, also those in
            // the blank lines before the header. With "," the third case starts with ",,,", so the
            // blank line always uses the list's own separator.
            std::string lista = prije + "vrsta_opreme;ps;v\nposuda;10;100\n";
            std::replace(lista.begin(), lista.end(), ';', sep);
            const auto r = pokreni({"klasifikuj", folder.fajl("ulaz.csv", lista).string()});
            EXPECT_EQ(r.status, 0) << u_navodnicima(lista) << r.greske;
            EXPECT_EQ(json_linije(r.izlaz).size(), 1u) << u_navodnicima(lista);
        }
    }
}

// PS at or below 0,5 bar is outside the directive (Article 1(1)): the table
// says so in words; JSON keeps "SEP" and marks it.
TEST(Program, OutOfScopeRowInBothFormats) {
    PrivremeniFolder folder;
    // Exactly 0,5 bar, the limit itself, which still counts as outside. The decimal comma needs no
    // quotes because the separator is ";".
    const auto f = folder.fajl("ulaz.csv", "vrsta_opreme;ps;v\nposuda;0,5;100\n");
    const auto t = tabela(pokreni({"klasifikuj", "--csv", f.string()}).izlaz);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[1][3], ped::VAN_OPSEGA_NAZIV);
    const auto j = json_linije(pokreni({"klasifikuj", f.string()}).izlaz);
    ASSERT_EQ(j.size(), 1u);
    ASSERT_TRUE(j[0].clan("kategorija") && j[0].clan("van_opsega_ped"));
    EXPECT_EQ(j[0].clan("kategorija")->tekst, "SEP");
    EXPECT_TRUE(j[0].clan("van_opsega_ped")->logicka);
}

// A list as a spreadsheet exports it: extra columns, display names, empty
// rows; the JSON rows carry name and label, notes where a flag does not
// apply, and stderr ends with a summary.
TEST(Program, SpreadsheetListWithNotesAndSummary) {
    PrivremeniFolder folder;
    // Display names instead of field names in the header, "Tečnost" and "Posuda pod pritiskom" as
    // values, two columns that are no fields, and one row of separators only. The last row lacks
    // PS and is the one that fails.
    const auto f = folder.fajl("ulaz.csv",
                               "Tag;Vrsta opreme;Faza fluida;PS;V;Ekspres lonac;Naziv opreme;"
                               "Oznaka projekta;Materijal\n"
                               "T-1;Posuda pod pritiskom;Tečnost;10;100;da;Posuda Č;P-1;P265GH\n"
                               ";;;;;;;;\n"
                               "T-2;posuda;gas;0,2;100;;Mala;P-2;\n"
                               "T-3;posuda;gas;;100;;Bez PS;P-3;\n");
    const auto r = pokreni({"klasifikuj", f.string()});
    EXPECT_EQ(r.status, 1) << r.greske;
    const auto j = json_linije(r.izlaz);
    ASSERT_EQ(j.size(), 3u);
    ASSERT_TRUE(j[0].clan("naziv_opreme") && j[0].clan("oznaka_projekta") && j[0].clan("linija"));
    EXPECT_EQ(j[0].clan("naziv_opreme")->tekst, "Posuda Č");
    EXPECT_EQ(j[0].clan("oznaka_projekta")->tekst, "P-1");
    EXPECT_EQ(j[0].clan("linija")->broj, 2);
    // The box that does not apply, and the group the list does not give.
    ASSERT_EQ(j[0].clan("napomene")->niz.size(), 2u);
    EXPECT_TRUE(sadrzi(j[0].clan("napomene")->niz[0].tekst, "ekspres_lonac"));
    EXPECT_TRUE(sadrzi(j[0].clan("napomene")->niz[1].tekst, "grupa_fluida"));
    EXPECT_EQ(j[2].clan("linija")->broj, 5);
    EXPECT_TRUE(sadrzi(r.greske, "\"Tag\", \"Materijal\""));
    // Both classified rows took the group's default, and the summary counts them.
    EXPECT_TRUE(sadrzi(r.greske,
                       "redova 3, razvrstano 2, neispravno 1, od razvrstanih uz "
                       "podrazumijevanu vrijednost 2; DIP / SEP: 1, " +
                           std::string(ped::VAN_OPSEGA_NAZIV) + ": 1."))
        << r.greske;
    const auto t = tabela(pokreni({"klasifikuj", "--csv", f.string()}).izlaz);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0][13], "Napomene");
    EXPECT_TRUE(sadrzi(t[1][13], "ekspres_lonac"));
}

// A list saved in Windows-1250 is read as such, with a note; --kodiranje
// chooses the reading.
TEST(Program, Windows1250List) {
    PrivremeniFolder folder;
    // The name's "e" is written \x65 because a hexadecimal escape takes every hexadecimal digit
    // after it: \xC8e would be read as one number that does not fit a char.
    const auto f = folder.fajl("ulaz.csv",
                               "vrsta_opreme;faza_fluida;ps;v;naziv_opreme\n"
                               "posuda;te\xE8nost;10;100;\xC8\x65p \x9A\x9E\xE6\xF0\n");
    const auto r = pokreni({"klasifikuj", f.string()});
    EXPECT_EQ(r.status, 0) << r.greske;
    EXPECT_TRUE(sadrzi(r.greske, "Windows-1250"));
    const auto j = json_linije(r.izlaz);
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].clan("naziv_opreme")->tekst, "Čep šžćđ");
    // Naming the encoding that was detected must change nothing in the output. Forcing UTF-8 makes
    // the same bytes invalid: the row fails with a message that names the option to try, and the
    // run ends with 1, not 2, because the list itself was readable.
    const auto zadano = pokreni({"klasifikuj", "--kodiranje", "windows-1250", f.string()});
    EXPECT_EQ(zadano.izlaz, r.izlaz);
    const auto utf8 = pokreni({"klasifikuj", "--kodiranje", "utf-8", f.string()});
    EXPECT_EQ(utf8.status, 1);
    EXPECT_TRUE(sadrzi(utf8.izlaz, "--kodiranje windows-1250"));
    EXPECT_EQ(pokreni({"klasifikuj", "--kodiranje", "latin9", f.string()}).status, 2);
}

// Zero bytes without end are not a list: the program says so at once.
TEST(Program, EndlessZeroBytes) {
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    for (const std::string format : {"--json", "--csv"}) {
        // pokreni waits for the program to end, so a program that kept looking for the end of a
        // line here would hang the test. It has to give up within a fixed amount of input and name
        // that limit.
        const auto r = pokreni({"klasifikuj", format, "/dev/zero"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.izlaz, "");
        EXPECT_TRUE(sadrzi(r.greske, "1 MiB"));
        EXPECT_TRUE(sadrzi(r.greske, "bajtove 0"));
    }
}

// A control character of a cell reaches messages escaped, never raw.
TEST(Program, ControlCharactersInMessagesAreEscaped) {
    PrivremeniFolder folder;
    // Escape followed by "[2J" clears a terminal that receives it raw. The cell is an unknown kind
    // of equipment, so its text is repeated in the row's message, which is where it could leak
    // out.
    const auto f = folder.fajl("ulaz.csv", "vrsta_opreme;ps;v\nposuda\x1b[2J;10;100\n");
    const auto r = pokreni({"klasifikuj", "--csv", f.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.izlaz.find('\x1b'), std::string::npos);
    EXPECT_TRUE(sadrzi(r.izlaz, "posuda\\x1b[2J"));
    // The same for a file name: no file has this name with the extra character, so the error
    // message has to repeat the path.
    const auto z = pokreni({"klasifikuj", f.string() + "\x1b"});
    EXPECT_EQ(z.greske.find('\x1b'), std::string::npos);
    EXPECT_TRUE(sadrzi(z.greske, "\\x1b"));
}

// Lists in UTF-16 and with CR-only line ends are read like any other.
TEST(Program, Utf16AndCarriageReturnLists) {
    const std::string lista = "vrsta_opreme;ps;v;naziv_opreme\rposuda;10;100;Čep\r";
    // Starts with the little-endian byte order mark. Each unit is then written low byte first:
    // U+010C becomes 0C and 01. Doing this by hand keeps the bytes the same on any machine.
    std::string utf16 = "\xFF\xFE";
    for (const char16_t j :
         std::u16string(u"vrsta_opreme;ps;v;naziv_opreme\r\nposuda;10;100;\u010Cep\r\n")) {
        utf16 += static_cast<char>(j & 0xFF);
        utf16 += static_cast<char>(j >> 8);
    }
    PrivremeniFolder folder;
    // The first list ends its lines with CR only, the second is UTF-16 with CR LF. Both hold one
    // vessel with PS x V = 1000, so both have to give one row of category II.
    for (const auto& sadrzaj : {lista, utf16}) {
        const auto r = pokreni({"klasifikuj", folder.fajl("ulaz.csv", sadrzaj).string()});
        EXPECT_EQ(r.status, 0) << r.greske;
        const auto j = json_linije(r.izlaz);
        ASSERT_EQ(j.size(), 1u);
        const Vrijednost* k = j[0].clan("kategorija");
        ASSERT_TRUE(k);
        EXPECT_EQ(k->tekst, "II");
    }
}

// About 100 MB of rows through a pipe: the program's peak memory stays a
// few MB above its size at rest, however long the input.
TEST(Program, LongStreamInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine";
#endif
    // Runs the program on a generated table of at least the given number of bytes and returns the
    // child's peak memory in kB, or -1 when the pipe or the wait fails. pokreni cannot serve here:
    // it needs the input as a file and does not report memory.
    auto vrh_memorije_kb = [](std::size_t bajtova, int& status) -> long {
        int cijev[2];
        if (::pipe(cijev) != 0) return -1;
        const pid_t pid = ::fork();
        // In the child the pipe's read end becomes standard input. The write end has to be closed
        // here as well: as long as any process holds it open, the child included, the program
        // never sees the end of its input.
        if (pid == 0) {
            ::dup2(cijev[0], 0);
            ::close(cijev[0]);
            ::close(cijev[1]);
            // The output is thrown away, so no reader is needed to keep the program from blocking
            // on a full pipe. If the program cannot be started, _exit leaves at once without
            // flushing buffers copied from the parent, which would print them twice.
            const int nula = ::open("/dev/null", O_WRONLY);
            ::dup2(nula, 1);
            ::dup2(nula, 2);
            ::execl(OVRANIK_CLI, OVRANIK_CLI, "klasifikuj", "--csv", "-",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(cijev[0]);
        // With SIGPIPE ignored, a program that ends early makes write return -1 instead of killing
        // the test. This comes after the fork on purpose: an ignored signal stays ignored across
        // exec, and the program has to run with the usual setting.
        const auto stari = std::signal(SIGPIPE, SIG_IGN);
        // Long rows, the name and the label within their 200 characters.
        std::string red = "posuda;gas;2;10;100;20;" + std::string(200, 'n') + ";P-1" +
                          std::string(100, 'p') + "\n";
        // The first block is the header and then rows until it holds 1 MiB. One row is 328 bytes:
        // 23 for the first six cells, 200 for the name, 104 for the label with its separator, and
        // the line end.
        std::string komad =
            "vrsta_opreme;faza_fluida;grupa_fluida;ps;v;ts;naziv_opreme;oznaka_projekta\n";
        while (komad.size() < (1u << 20)) komad += red;
        // A block is written as a whole, so the total can pass the number asked for: 1000 bytes
        // still sends one block of about 1 MiB.
        for (std::size_t poslano = 0; poslano < bajtova;) {
            const ssize_t n = ::write(cijev[1], komad.data(), komad.size());
            if (n <= 0) break;
            poslano += static_cast<std::size_t>(n);
            // True only after the first write. The header is then cut from the block, so every
            // later write sends data rows alone and the stream remains one list.
            if (poslano == static_cast<std::size_t>(n)) komad.erase(0, komad.find('\n') + 1);
        }
        ::close(cijev[1]);
        std::signal(SIGPIPE, stari);
        struct rusage ru {};
        int s = 0;
        // The write end was closed just before; without that the program would wait for more input
        // and this call for the program, without end. wait4 reports the use of this one child,
        // whereas getrusage would give the largest of all children so far and hide the difference
        // between the two runs.
        if (::wait4(pid, &s, 0, &ru) != pid) return -1;
        status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
        // Linux gives this value in kB.
        return ru.ru_maxrss;
    };
    int status = -1;
    // The program at rest has also read one block, so its buffers are already in this figure and
    // only growth with the length of the input is left in the difference.
    const long mirno = vrh_memorije_kb(1000, status);
    EXPECT_EQ(status, 0);
    const long dugo = vrh_memorije_kb(100u << 20, status);
    EXPECT_EQ(status, 0);
    ASSERT_GT(mirno, 0);
    // The limit is 8 MiB for about 100 times the input. A program that kept the rows, or even
    // their results, would pass it many times over.
    EXPECT_LT(dugo - mirno, 8 * 1024)
        << "at rest " << mirno << " kB, after 100 MB " << dugo << " kB";
}

// ---------------------------------------------------------------------------
// Generated lists, in process
// ---------------------------------------------------------------------------

struct Izlaz {
    int status;
    std::string tekst, greska;
};

Izlaz klasifikuj(std::string_view podaci, FormatIzlaza format) {
    Izlaz r;
    // The classifier hands its output over in pieces; they are joined here into one text. There is
    // no process start, which makes thousands of short inputs affordable in the tests below.
    r.status = klasifikuj_csv(
        podaci, format, [&](std::string_view d) { r.tekst.append(d); }, r.greska);
    return r;
}

// No row vanishes: a generated list with broken rows (an unclosed quote, a
// cell too many, invalid UTF-8, an ambiguous number) gives one output line
// per data line and a summary counting them all, from a file read twice and
// from a pipe alike.
TEST(KlasifikujCsv, EveryDataLineIsARowOfTheSummary) {
    // The same text behind a source that says it cannot be rewound, as a pipe cannot. Reading then
    // has to do without a second pass over the input.
    class Tok : public IzvorTekst {
    public:
        using IzvorTekst::IzvorTekst;
        bool premotaj() override { return false; }
    };
    std::mt19937 g(17);
    // Each of these has to cost exactly one row. The first is the hard one: its quote is never
    // closed, and a plain CSV reading would take the following lines into the cell.
    const std::string losi[] = {"posuda;gas;1;\"10;100\n", "posuda;gas;1;10;100;višak\n",
                                "posuda;gas;1;10;\xff\n", "posuda;gas;1;10;2,500\n",
                                "posuda;gas;1;10;abc\n"};
    std::string csv = "vrsta_opreme;faza_fluida;grupa_fluida;ps;v\n";
    const std::size_t redova = 3000;
    // About one row in ten is broken, so broken rows stand next to each other, next to good ones,
    // and far from both ends of the list.
    for (std::size_t i = 0; i < redova; ++i)
        csv += g() % 10 == 0 ? losi[g() % std::size(losi)]
                             : "posuda;gas;2;" + std::to_string(g() % 50 + 1) + ";" +
                                   std::to_string(g() % 1000 + 1) + "\n";
    for (const bool tok : {false, true}) {
        SCOPED_TRACE(tok ? "tok" : "fajl");
        IzvorTekst fajl(csv);
        Tok cijev(csv);
        std::string izlaz, greska, sazetak;
        const int status = klasifikuj_csv(
            tok ? static_cast<Izvor&>(cijev) : static_cast<Izvor&>(fajl), FormatIzlaza::json,
            [&](std::string_view d) { izlaz.append(d); }, greska,
            [&](const std::string& n) {
                // Other notes come through the same callback; only the one that starts with
                // "redova " is the summary.
                if (n.starts_with("redova ")) sazetak = n;
            });
        EXPECT_EQ(status, NEKI_REDOVI_NEISPRAVNI) << greska;
        const auto linije = json_linije(izlaz);
        // Asserted before the loop, because a lost or merged row would make the indices below run
        // past the end. The row numbers are then checked to have no gap.
        ASSERT_EQ(linije.size(), redova);
        for (std::size_t i = 0; i < redova; ++i) EXPECT_EQ(broj_reda(linije[i]), i + 1);
        EXPECT_TRUE(sadrzi(sazetak, "redova " + std::to_string(redova) + ",")) << sazetak;
    }
}

TEST(KlasifikujCsv, BelowHalfABarTheRowKeepsTheTableOfItsBasis) {
    // Each row has PS from 0,1 to 0,5 bar, so all are out of scope, but V and DN are given as
    // well. The basis in the fourth column decides which table is named.
    const Izlaz r = klasifikuj(
        "vrsta_opreme;faza_fluida;grupa_fluida;osnov_pribora;ps;v;dn\n"
        "pribor_pod_pritiskom;gas;2;V;0,3;10;50\n"
        "pribor_pod_pritiskom;gas;2;DN;0,5;10;50\n"
        "pribor_pod_pritiskom;gas;2;OBA;0,5;10;50\n"
        "pribor_pod_pritiskom;tecnost;1;OBA;0,1;10;50\n"
        "posuda;gas;1;V;0,5;10;50\n"
        "cjevovod;tecnost;2;V;0,4;10;50\n",
        FormatIzlaza::json);
    EXPECT_EQ(r.status, 0) << r.greska;
    const auto linije = json_linije(r.tekst);
    // For the same gas of group 2 the accessory takes table 2 by V and table 7 by DN; with OBA it
    // keeps the table of V, as row 3 shows. A vessel and piping take the tables of their own kind,
    // and the basis "V" in their rows has no say.
    const int tabele[] = {2, 7, 2, 3, 1, 9};
    ASSERT_EQ(linije.size(), std::size(tabele));
    for (std::size_t i = 0; i < linije.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const Vrijednost& j = linije[i];
        ASSERT_TRUE(json_test::ima_polja_rezultata(j));
        EXPECT_EQ(j.clan("kategorija")->tekst, "SEP");
        EXPECT_TRUE(j.clan("van_opsega_ped")->logicka);
        EXPECT_EQ(j.clan("broj_tabele")->broj_tekst, std::to_string(tabele[i]));
        // No module applies out of scope, and both products are null although PS, V and DN would
        // allow them to be computed.
        EXPECT_TRUE(j.clan("moduli")->niz.empty());
        EXPECT_EQ(j.clan("napomena_modula")->tekst, "");
        EXPECT_EQ(j.clan("psv")->vrsta, Vrijednost::NUL);
        EXPECT_EQ(j.clan("psdn")->vrsta, Vrijednost::NUL);
    }
}

// Source of all random choices of one test. The seed is fixed, so a failure comes back on the next
// run; another standard library may draw other values from the same seed, as the distributions are
// not fixed by the standard. Adding or removing a draw changes everything generated after it.
class Generator {
public:
    explicit Generator(unsigned seme) : gen_(seme) {}

    // Both ends are included, and od must not be greater than do_. A caller that picks an index
    // therefore passes the size less one and has to make sure that the size is not zero.
    int broj(int od, int do_) { return std::uniform_int_distribution<int>(od, do_)(gen_); }
    // broj gives 1 to 100 evenly, so sansa(3) is true for 3 values of 100, sansa(0) never and
    // sansa(100) always.
    bool sansa(int procenata) { return broj(1, 100) <= procenata; }
    template <typename T, std::size_t N>
    const T& jedan(const T (&niz)[N]) {
        return niz[static_cast<std::size_t>(broj(0, static_cast<int>(N) - 1))];
    }
    std::mt19937& gen() { return gen_; }

    // A list's decimal sign: a document uses one, as spreadsheets export it.
    void postavi_znak(char znak) { znak_ = znak; }

    // A number in a form the field's validator lets through; sometimes empty,
    // zero or out of range, sometimes in a form it refuses.
    std::string broj_tekst(bool negativno) {
        if (sansa(3)) return "";
        if (sansa(3)) {
            static const char* const losi[] = {"1e5", "inf", "nan",   "1234567890", "1,12345",
                                               "-5",  "abc", "1.2.3", "+7",         "0x1F"};
            // The bad form with five decimals follows the document's decimal sign, "1,12345" or
            // "1.12345"; the other forms are used as they stand. The copy is needed because the
            // array holds constants.
            std::string s = jedan(losi);
            if (s == "1,12345") s[1] = znak_;
            return s;
        }
        std::string s;
        if (negativno && sansa(30)) s += '-';
        // Nine digits is the longest whole part that broj_ili accepts, and is drawn now and then
        // to test that limit; otherwise 0 to 4 digits.
        const int cijelih = sansa(2) ? 9 : broj(0, 4);
        for (int i = 0; i < cijelih; ++i) s += static_cast<char>('0' + broj(0, 9));
        // Without a whole part the decimals are not optional, and at least one follows: ",5" may
        // come out, a lone sign may not. With a whole part the decimals may be none, as in "12,".
        const bool decimale = cijelih == 0 || sansa(40);
        if (decimale) {
            s += znak_;
            const int n = broj(cijelih == 0 ? 1 : 0, 4);
            for (int i = 0; i < n; ++i) s += static_cast<char>('0' + broj(0, 9));
        }
        // Blanks at both ends are allowed in a number and must not change its value.
        if (sansa(5)) s = " " + s + " ";
        return s;
    }

    std::string slobodan_tekst() {
        // The pieces are the ones that matter to a CSV reader and writer: both separators, quotes,
        // line ends, the signs that start a formula, and letters of more than one byte. Joined at
        // random they also form cells that need quoting and guarding at once.
        static const char* const dijelovi[] = {"Posuda", "R-1",  ";", ",", "\"", "\"\"",
                                               "\n",     "\r\n", "=", "+", "-",  "@",
                                               "čćž",    "€",    " ", "x", "'",  "\t"};
        std::string s;
        const int n = broj(0, 5);
        for (int i = 0; i < n; ++i) s += jedan(dijelovi);
        // The reader trims blanks at both ends; keep the text as it will be read.
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.erase(s.begin());
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
        // A text that would start with CR gets an "x" in front, so "\r\n" becomes "x\r\n".
        if (!s.empty() && s.front() == '\r') s.insert(0, "x");
        return s;
    }

private:
    std::mt19937 gen_;
    char znak_ = ',';
};

// Value of a number with either decimal sign and blanks around it: " 20,5 " is cut to "20,5",
// becomes "20.5" and gives 20.5. The text must hold something besides blanks, otherwise substr
// throws; callers check for that first.
double vrijednost(std::string tekst) {
    const auto a = tekst.find_first_not_of(' ');
    tekst = tekst.substr(a, tekst.find_last_not_of(' ') - a + 1);
    std::replace(tekst.begin(), tekst.end(), ',', '.');
    return std::strtod(tekst.c_str(), nullptr);
}

// A generated row together with what the program has to make of it. ulaz and izvod are compared
// only when greske is empty; for a failed row the messages alone count.
struct GenerisanRed {
    std::vector<std::string> celije;  // in the document's column order
    Poruke greske;                    // expected messages, empty for a valid row
    ped::UlazniPodaci ulaz;           // expected input for a valid row
    std::vector<std::string> izvod;   // the fluid's derivation, first in the reasoning
    std::string naziv;
};

// A CSV cell for the text, quoted when it must be (and sometimes when not).
std::string celija(const std::string& s, char separator, Generator& g) {
    // A cell with a quote, a line end or the document's separator has to be quoted, and inner
    // quotes are doubled: a"b is written "a""b". One in ten of the others is quoted as well, which
    // must make no difference to the reader.
    const bool mora = s.find_first_of(std::string("\"\r\n") + separator) != std::string::npos;
    if (!mora && !g.sansa(10)) return s;
    std::string r = "\"";
    for (char c : s) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// A field holds a number only in a form its validator lets through.
double broj_ili(const std::string& s, double zamjena, bool negativno) {
    // Up to nine digits, then up to four decimals after a comma or a point, with blanks around.
    // "1234567890" and "1,12345" are thus refused. Only the second form takes a minus, for
    // quantities that may be negative.
    static const std::regex pozitivan(R"(^ *\d{0,9}([.,]\d{0,4})? *$)");
    static const std::regex sa_minusom(R"(^ *-?\d{0,9}([.,]\d{0,4})? *$)");
    // The patterns also match an empty text and a lone decimal sign, since every digit in them is
    // optional. Asking for a digit excludes those, and it ensures that vrijednost gets a text it
    // can cut.
    const bool cifra = s.find_first_of("0123456789") != std::string::npos;
    return cifra && std::regex_match(s, negativno ? sa_minusom : pozitivan) ? vrijednost(s)
                                                                            : zamjena;
}

GenerisanRed generisi_red(const std::vector<std::string>& kolone, Generator& g) {
    static const char* const VRSTE[] = {"posuda", "cjevovod", "parni_kotao", "sigurnosni_pribor",
                                        "pribor_pod_pritiskom"};
    static const char* const FAZE[] = {"gas", "tecnost"};
    static const char* const GRUPE[] = {"1", "2"};
    static const char* const OSNOVI[] = {"V", "DN", "OBA"};
    static const char* const KATEGORIJE[] = {"", "SEP", "I", "II", "III", "IV"};
    static const char* const ZASTAVICE[] = {"1",  "0",  "true", "false", "da",
                                            "ne", "DA", "True", ""};
    static const char* const FLUIDI[] = {"", "", "voda", "Propan", "azot", "zrak"};
    static const char* const H_OZNAKE[] = {"",           "",          "H225", "H301",
                                           "H220, H319", "H311 H371", "H226"};
    static const char* const TACKE_PALJENJA[] = {"", "", "40", "-20,5"};

    GenerisanRed r;
    // One text for each known column, whether or not the document has it. Columns that get no
    // value below go out as empty cells.
    std::vector<std::string> tekst(BROJ_KOLONA);
    auto k = [](Kolona x) { return static_cast<std::size_t>(x); };
    tekst[k(Kolona::vrsta_opreme)] = g.jedan(VRSTE);
    tekst[k(Kolona::faza_fluida)] = g.jedan(FAZE);
    tekst[k(Kolona::grupa_fluida)] = g.jedan(GRUPE);
    tekst[k(Kolona::osnov_pribora)] = g.jedan(OSNOVI);
    tekst[k(Kolona::sig_pribor_kat_opreme)] = g.jedan(KATEGORIJE);
    tekst[k(Kolona::ps)] = g.broj_tekst(false);
    tekst[k(Kolona::v)] = g.broj_tekst(false);
    tekst[k(Kolona::dn)] = g.broj_tekst(false);
    tekst[k(Kolona::ts)] = g.broj_tekst(true);
    for (Kolona z : {Kolona::nestabilni_gas, Kolona::prenosni_aparat, Kolona::ekspres_lonac,
                     Kolona::topla_voda})
        tekst[k(z)] = g.jedan(ZASTAVICE);
    tekst[k(Kolona::naziv_opreme)] = g.slobodan_tekst();
    tekst[k(Kolona::oznaka_projekta)] = g.slobodan_tekst();
    tekst[k(Kolona::fluid)] = g.jedan(FLUIDI);
    tekst[k(Kolona::h_oznake)] = g.jedan(H_OZNAKE);
    tekst[k(Kolona::tacka_paljenja)] = g.jedan(TACKE_PALJENJA);

    // What the row stands for: missing columns keep the record's defaults.
    auto ima = [&](Kolona x) {
        return std::find(kolone.begin(), kolone.end(), NAZIVI_KOLONA[k(x)]) != kolone.end();
    };
    // An absent column reads as an empty text. Where absent and empty differ, as in messages and
    // for TS, the code asks ima as well.
    auto procitano = [&](Kolona x) { return ima(x) ? tekst[k(x)] : std::string(); };
    // Built the way the reader should build it, but by separate code: only the classification and
    // the messages come from the core. A fault in reading columns, numbers or flags therefore
    // shows as a difference.
    ped::UlazniPodaci& u = r.ulaz;
    if (ima(Kolona::vrsta_opreme)) u.vrsta_opreme = tekst[k(Kolona::vrsta_opreme)];
    if (ima(Kolona::faza_fluida)) u.faza_fluida = tekst[k(Kolona::faza_fluida)];
    if (ima(Kolona::grupa_fluida)) u.grupa_fluida = tekst[k(Kolona::grupa_fluida)] == "1" ? 1 : 2;
    if (ima(Kolona::osnov_pribora)) u.osnov_pribora = tekst[k(Kolona::osnov_pribora)];
    // What the fluid's data derive, the stricter beside what was typed, at
    // TS as the reader takes it (20 °C when absent or unreadable).
    const std::string tp = procitano(Kolona::tacka_paljenja);
    const ped::PodaciFluida fluid{procitano(Kolona::fluid), procitano(Kolona::h_oznake),
                                  tp.empty() ? std::nullopt : std::optional(vrijednost(tp))};
    if (!fluid.prazno()) {
        const auto izvod = ped::izvedi_fluid(fluid, broj_ili(procitano(Kolona::ts), 20.0, true));
        // A phase or group whose column is missing is passed as not typed, so that the record's
        // default does not compete with what the fluid gives.
        const auto odluka = ped::odluci_fluid(
            izvod,
            ima(Kolona::faza_fluida) ? std::optional<std::string_view>(u.faza_fluida)
                                     : std::nullopt,
            ima(Kolona::grupa_fluida) ? std::optional(u.grupa_fluida) : std::nullopt);
        // These have to be settled before the table is looked up, because the table follows from
        // the phase and the group.
        u.faza_fluida = odluka.faza.value_or(u.faza_fluida);
        u.grupa_fluida = odluka.grupa.value_or(u.grupa_fluida);
        // A steam boiler and a safety accessory have no fluid to derive.
        if (u.vrsta_opreme != "parni_kotao" && u.vrsta_opreme != "sigurnosni_pribor")
            r.izvod = odluka.obrazlozenje;
    }
    // An accessory on both bases is looked up by V, the same choice that
    // BelowHalfABarTheRowKeepsTheTableOfItsBasis shows. The table may be absent, which the flags
    // below treat as 0.
    const auto tabela = ped::broj_tabele_za(u.vrsta_opreme, u.faza_fluida, u.grupa_fluida,
                                            u.osnov_pribora == "OBA" ? "V" : u.osnov_pribora);

    const std::string ps = procitano(Kolona::ps), v = procitano(Kolona::v),
                      dn = procitano(Kolona::dn), ts = procitano(Kolona::ts);
    const auto provjera =
        ped::provjeri_ulaz({ps, v, dn, ts}, u.vrsta_opreme, u.osnov_pribora, tabela);
    // In the order in which the texts are passed to provjeri_ulaz, since polja gives positions in
    // that list. If one order changes, the other has to follow, or messages name the wrong column.
    static constexpr Kolona KOLONE[] = {Kolona::ps, Kolona::v, Kolona::dn, Kolona::ts};
    for (std::size_t i = 0; i < provjera.poruke.size(); ++i) {
        const Kolona kolona = KOLONE[static_cast<std::size_t>(provjera.polja[i])];
        // A message about a column the document has repeats the cell as typed; for a missing
        // column there is no cell to show, only its name.
        r.greske.push_back(u_koloni(
            provjera.poruke[i], NAZIVI_KOLONA[k(kolona)],
            ima(kolona) ? std::optional<std::string_view>(tekst[k(kolona)]) : std::nullopt));
    }
    u.ps = broj_ili(ps, 0.0, false);
    u.v = broj_ili(v, 0.0, false);
    u.dn = broj_ili(dn, 0.0, false);
    // Set only when the column exists; otherwise TS keeps the record's default. An empty or
    // unreadable cell in an existing column counts as 20.
    if (ima(Kolona::ts)) u.ts = broj_ili(ts, 20.0, true);
    // The category of the protected equipment counts only for a safety accessory. On other kinds
    // the column may be filled and has to be ignored.
    if (u.vrsta_opreme == "sigurnosni_pribor" && !procitano(Kolona::sig_pribor_kat_opreme).empty())
        u.sig_pribor_kat_opreme = ped::kategorija_iz_koda(procitano(Kolona::sig_pribor_kat_opreme));
    auto zastavica = [&](Kolona x) {
        std::string s = procitano(x);
        // Letter case does not matter: "DA" and "True" count as yes. An empty cell counts as no.
        // The parameter is unsigned char because tolower is not defined for negative values.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        return s == "1" || s == "true" || s == "da";
    };
    const int t = tabela.value_or(0);
    // A flag has effect only in the tables its rule belongs to: unstable gas in 1 and 6, the
    // portable device in 2, the pressure cooker in 5, hot water in 4. Elsewhere a ticked box must
    // leave the result as if it were not there.
    u.nestabilni_gas = zastavica(Kolona::nestabilni_gas) && (t == 1 || t == 6);
    u.prenosni_aparat = zastavica(Kolona::prenosni_aparat) && t == 2;
    u.ekspres_lonac = zastavica(Kolona::ekspres_lonac) && t == 5;
    u.topla_voda = zastavica(Kolona::topla_voda) && t == 4;
    u.naziv_opreme = procitano(Kolona::naziv_opreme);
    u.oznaka_projekta = procitano(Kolona::oznaka_projekta);
    r.naziv = u.naziv_opreme;

    // Only the cells the document shows, in its own column order, which may be shuffled and
    // shorter than the full set.
    for (const auto& kol : kolone) {
        const auto it = std::find(NAZIVI_KOLONA.begin(), NAZIVI_KOLONA.end(), kol);
        r.celije.push_back(tekst[static_cast<std::size_t>(it - NAZIVI_KOLONA.begin())]);
    }
    return r;
}

// The text as the CSV table has to show it: one that starts with =, +, - or @ gets a quote in
// front, so "=1" becomes "'=1". Signs further inside the text are left alone.
std::string zasticen(const std::string& s) {
    return !s.empty() && std::string_view("=+-@").find(s.front()) != std::string_view::npos
               ? "'" + s
               : s;
}

TEST(GenerisaneListe, EveryRowAgreesWithTheCore) {
    Generator g(20240611);
    std::size_t ukupno_redova = 0, ukupno_gresaka = 0;
    // Eight documents of 700 rows each, 5600 rows in all. The remainders of the document's number
    // mix the variants: odd ones have a byte order mark and a random part of the columns.
    for (int dokument = 0; dokument < 8; ++dokument) {
        SCOPED_TRACE("document " + std::to_string(dokument));
        // Columns: all of them in a shuffled order, or a random part.
        // (At least two, so that the header shows its separator.)
        std::vector<std::string> kolone(NAZIVI_KOLONA.begin(), NAZIVI_KOLONA.end());
        std::shuffle(kolone.begin(), kolone.end(), g.gen());
        if (dokument % 2)
            kolone.resize(static_cast<std::size_t>(g.broj(2, static_cast<int>(BROJ_KOLONA))));
        // Documents 2 and 7 have both a comma as separator and a decimal comma, so there a number
        // with decimals is one cell only because celija quotes it.
        const char separator = dokument % 4 < 2 ? ';' : ',';
        const std::string kraj_reda = dokument % 3 ? "\n" : "\r\n";
        g.postavi_znak(dokument % 3 ? ',' : '.');

        std::string csv = dokument % 2 ? "\xEF\xBB\xBF" : "";
        for (std::size_t i = 0; i < kolone.size(); ++i)
            csv += (i ? std::string(1, separator) : "") + kolone[i];
        csv += kraj_reda;

        std::vector<GenerisanRed> redovi;
        // Counts rows that have to appear in the output. A blank row is written to the document
        // but taken off the list again, so each document still ends with 700 expected rows.
        while (redovi.size() < 700) {
            redovi.push_back(generisi_red(kolone, g));
            const auto& r = redovi.back();
            for (std::size_t c = 0; c < r.celije.size(); ++c)
                csv += (c ? std::string(1, separator) : "") + celija(r.celije[c], separator, g);
            csv += kraj_reda;
            // Blanks and separators only: a line as spreadsheets leave them,
            // which the reader skips.
            if (std::all_of(r.celije.begin(), r.celije.end(), [](const std::string& c) {
                    return c.find_first_not_of(" \t") == std::string::npos;
                }))
                redovi.pop_back();
            if (g.sansa(2)) csv += kraj_reda;  // an empty line here and there
        }

        const Izlaz json = klasifikuj(csv, FormatIzlaza::json);
        const auto linije = json_linije(json.tekst);
        ASSERT_EQ(linije.size(), redovi.size());
        bool neki_neispravan = false;
        for (std::size_t i = 0; i < redovi.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i + 1));
            EXPECT_EQ(broj_reda(linije[i]), i + 1);
            const auto& r = redovi[i];
            if (!r.greske.empty()) {
                neki_neispravan = true;
                ++ukupno_gresaka;
                EXPECT_EQ(greske_reda(linije[i]), r.greske);
            } else {
                // The streamed text is evaluated only when the check fails, which means that there
                // is a message to take; for a good row front() is not reached.
                EXPECT_FALSE(linije[i].clan("greske")) << greske_reda(linije[i]).front();
                ped::Rezultat ocekivano = ped::klasifikuj(r.ulaz);
                // The fluid's derivation comes before the core's own reasoning. Where no
                // derivation is expected izvod is empty and nothing is inserted.
                ocekivano.obrazlozenje.insert(ocekivano.obrazlozenje.begin(), r.izvod.begin(),
                                              r.izvod.end());
                json_test::uporedi(linije[i], ocekivano, r.ulaz);
            }
            // Stops at the first row that differs, since the cause is usually the same for
            // hundreds of others.
            if (::testing::Test::HasFailure()) return;
        }
        EXPECT_EQ(json.status, neki_neispravan ? 1 : 0);
        ukupno_redova += redovi.size();

        const Izlaz tab = klasifikuj(csv, FormatIzlaza::csv);
        EXPECT_EQ(tab.status, json.status);
        const auto t = tabela(tab.tekst);
        // One more than the rows, for the header, which is also why the loop reads at i + 1.
        ASSERT_EQ(t.size(), redovi.size() + 1);
        for (std::size_t i = 0; i < redovi.size(); ++i) {
            ASSERT_EQ(t[i + 1].size(), 17u);
            EXPECT_EQ(t[i + 1][0], std::to_string(i + 1));
            EXPECT_EQ(t[i + 1][1], zasticen(redovi[i].naziv)) << i + 1;
            // Cell 9 holds the messages, so it has to be empty for exactly the rows that were
            // classified. The table and the JSON lines must agree on which rows failed.
            EXPECT_EQ(t[i + 1][9].empty(), redovi[i].greske.empty()) << i + 1;
        }
    }
    // The generator must exercise both outcomes.
    EXPECT_GT(ukupno_gresaka, ukupno_redova / 20);
    EXPECT_LT(ukupno_gresaka, ukupno_redova * 3 / 4);
}

// ---------------------------------------------------------------------------
// Arbitrary input, in process
// ---------------------------------------------------------------------------

// Whatever the input: a status of 0, 1 or 2; nothing written with 2; else one
// JSON object per row numbered from 1, "greske" exactly on failed rows and
// status 1 exactly when there is one; the table has as many rows, ten cells
// each; everything written is UTF-8.
void provjeri_proizvoljan_ulaz(std::string_view podaci) {
    // Both formats are run on the same bytes so that they can be compared: status, number of rows
    // and which rows failed must not depend on the format.
    const Izlaz json = klasifikuj(podaci, FormatIzlaza::json);
    const Izlaz tab = klasifikuj(podaci, FormatIzlaza::csv);
    // ASSERT leaves only this function, not the test that called it. The callers therefore look at
    // HasFailure after each input, stop there and print the bytes that caused it.
    ASSERT_TRUE(json.status == 0 || json.status == 1 || json.status == 2) << json.status;
    ASSERT_EQ(tab.status, json.status);
    if (json.status == 2) {
        EXPECT_EQ(json.tekst, "");
        EXPECT_EQ(tab.tekst, "");
        EXPECT_FALSE(json.greska.empty());
        EXPECT_TRUE(ispravan_utf8(json.greska));
        return;
    }
    EXPECT_TRUE(ispravan_utf8(json.tekst));
    EXPECT_TRUE(ispravan_utf8(tab.tekst));
    const auto linije = json_linije(json.tekst);
    bool neki_neispravan = false;
    for (std::size_t i = 0; i < linije.size(); ++i) {
        EXPECT_EQ(broj_reda(linije[i]), i + 1);
        const bool neispravan = linije[i].clan("greske") != nullptr;
        neki_neispravan = neki_neispravan || neispravan;
        if (neispravan)
            EXPECT_FALSE(greske_reda(linije[i]).empty());
        else
            EXPECT_TRUE(json_test::ima_polja_rezultata(linije[i]));
    }
    EXPECT_EQ(json.status, neki_neispravan ? 1 : 0);
    const auto t = tabela(tab.tekst);
    ASSERT_EQ(t.size(), linije.size() + 1);
    for (std::size_t i = 1; i < t.size(); ++i) {
        ASSERT_EQ(t[i].size(), 17u);
        EXPECT_EQ(t[i][0], std::to_string(i));
        EXPECT_EQ(t[i][9].empty(), linije[i - 1].clan("greske") == nullptr) << i;
    }
}

TEST(ProizvoljanUlaz, RandomBytes) {
    Generator g(7);
    // Without a header most inputs fail at once; with one of these the random bytes are read as
    // rows, with either separator and either line end.
    const std::string zaglavlja[] = {
        "", "vrsta_opreme,ps,v,dn,ts,naziv_opreme\n",
        "naziv_opreme;vrsta_opreme;faza_fluida;grupa_fluida;ps;v;dn;ts;osnov_pribora\r\n"};
    const std::string abeceda = ",;\"\r\n 0123456789.,-eE";
    for (int i = 0; i < 4000; ++i) {
        std::string s = g.jedan(zaglavlja);
        const int n = g.broj(0, 200);
        for (int k = 0; k < n; ++k) {
            // Six bytes in ten come from characters that mean something in a list, the rest are
            // any value. Purely random bytes would seldom form cells, quotes or numbers and would
            // not get far into the reader.
            if (g.sansa(60))
                s += abeceda[static_cast<std::size_t>(
                    g.broj(0, static_cast<int>(abeceda.size()) - 1))];
            else
                s += static_cast<char>(g.broj(0, 255));
        }
        provjeri_proizvoljan_ulaz(s);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "input (" << s.size() << " bytes): " << ::testing::PrintToString(s);
            return;
        }
    }
}

TEST(ProizvoljanUlaz, MutatedExampleLists) {
    Generator g(11);
    std::vector<std::string> primjeri;
    for (const char* ime : {"ispravni.csv", "neispravni.csv", "nepoznata_kolona.csv"}) {
        primjeri.push_back(procitaj_fajl(primjer(ime)));
        // procitaj_fajl gives an empty text for a missing file, and mutations of nothing would
        // pass without testing anything.
        ASSERT_FALSE(primjeri.back().empty()) << ime;
    }
    // Quotes, separators and line ends, broken or partial UTF-8, and values that are valid in some
    // columns. The zero byte is built with a count, because a literal "\0" would end at once and
    // give an empty text.
    const std::string umetci[] = {"\"",
                                  ";",
                                  ",",
                                  "\n",
                                  "\r",
                                  "\r\n",
                                  "\xC3",
                                  "\xEF\xBB\xBF",
                                  "\"\"",
                                  "1e5",
                                  "-",
                                  "=",
                                  std::string(1, '\0'),
                                  "\xF4\x90\x80\x80",
                                  "da",
                                  "IV",
                                  "OBA"};
    for (int i = 0; i < 2000; ++i) {
        // The bounds 0 and 2 are the indices of the three lists loaded above; a fourth list needs
        // a new upper bound.
        std::string s = primjeri[static_cast<std::size_t>(g.broj(0, 2))];
        const int izmjena = g.broj(1, 6);
        // The check for an empty text has to be in the loop condition: a cut or an erasure can
        // remove everything, and the next position would be drawn from 0 to -1, which the
        // distribution does not allow.
        for (int k = 0; k < izmjena && !s.empty(); ++k) {
            const auto poz = static_cast<std::size_t>(g.broj(0, static_cast<int>(s.size()) - 1));
            switch (g.broj(0, 4)) {
            case 0: s[poz] = static_cast<char>(g.broj(0, 255)); break;
            // May reach past the end: erase then removes only what is there. The same holds for
            // substr in the last case.
            case 1: s.erase(poz, static_cast<std::size_t>(g.broj(1, 8))); break;
            case 2: s.insert(poz, g.jedan(umetci)); break;
            case 3: s.resize(poz); break;  // cut short
            default: {
                const auto od = static_cast<std::size_t>(g.broj(0, static_cast<int>(s.size()) - 1));
                // Copies a piece of up to 40 bytes to another place, which repeats parts of rows
                // or of the header. substr makes its own text first, so inserting it into s is no
                // problem.
                s.insert(poz, s.substr(od, static_cast<std::size_t>(g.broj(1, 40))));
            }
            }
        }
        provjeri_proizvoljan_ulaz(s);
        if (::testing::Test::HasFailure()) {
            ADD_FAILURE() << "input (" << s.size() << " bytes): " << ::testing::PrintToString(s);
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Workbooks, project files and the assembly's categories.
// ---------------------------------------------------------------------------

ped::Stavka stavka(std::string ps, std::string v, std::string naziv) {
    // The quantities are kept as text, the way a user typed them, so an empty PS or "abc" can be
    // put into a workbook or a project to make a row that fails.
    ped::Stavka s;
    s.ps = std::move(ps);
    s.v = std::move(v);
    s.naziv_opreme = std::move(naziv);
    return s;
}

// A workbook of the project's own writer: a vessel of category II, a row
// without PS and a vessel out of scope, under a header of result columns
// (ignored) and the field names.
std::string knjiga_ulaza() {
    const std::vector<ped::lista::RedRezultata> redovi{
        {1, ped::celije(stavka("10", "100", "Posuda Č")), nullptr, {}},
        {2, ped::celije(stavka("", "100", "Bez PS")), nullptr, {}},
        {3, ped::celije(stavka("0,2", "100", "Mala")), nullptr, {}}};
    return ped::lista::xlsx_rezultata(redovi);
}

// Shared by every way of giving the workbook, since all of them have to lead to the same three
// rows. The second row has no PS, so the status is 1. The header is sheet row 1, hence "linija" 2
// to 4.
void provjeri_redove_knjige(const Izvrsenje& r) {
    EXPECT_EQ(r.status, 1) << r.greske;
    const auto j = json_linije(r.izlaz);
    ASSERT_EQ(j.size(), 3u) << r.izlaz;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(broj_reda(j[i]), i + 1);
        EXPECT_EQ(j[i].clan("linija")->broj, static_cast<double>(i + 2));  // sheet rows
    }
    EXPECT_EQ(j[0].clan("naziv_opreme")->tekst, "Posuda Č");
    EXPECT_EQ(j[0].clan("kategorija")->tekst, "II");
    EXPECT_TRUE(j[1].clan("greske") && !j[1].clan("greske")->niz.empty()) << r.izlaz;
    EXPECT_TRUE(sadrzi(r.greske, "kolone koje nisu polja zapisa se zanemaruju: \"Red\""));
    EXPECT_TRUE(sadrzi(r.greske, "redova 3, razvrstano 2, neispravno 1"));
}

TEST(Program, WorkbookInputByNameBySignatureAndOnStandardInput) {
    PrivremeniFolder folder;
    const std::string knjiga = knjiga_ulaza();
    // The ending in capitals must be recognised too. The second file has an ending that says
    // nothing, and standard input has no name at all, so those two are recognised by their first
    // bytes.
    const auto po_imenu = folder.fajl("lista.XLSX", knjiga);
    const auto po_potpisu = folder.fajl("lista.dat", knjiga);
    struct Slucaj {
        std::vector<std::string> argumenti;
        std::optional<std::string> ulaz;
    };
    const std::vector<Slucaj> slucajevi{
        {{"klasifikuj", po_imenu.string()}, {}},
        {{"klasifikuj", "--list", "Rezultati", po_imenu.string()}, {}},
        {{"klasifikuj", po_potpisu.string()}, {}},
        {{"klasifikuj", "-"}, po_imenu.string()},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.argumenti.back());
        provjeri_redove_knjige(pokreni(s.argumenti, s.ulaz));
    }
    // --kodiranje does not apply to a workbook: said, not silently dropped.
    const auto k = pokreni({"klasifikuj", "--kodiranje", "utf-8", po_imenu.string()});
    EXPECT_TRUE(sadrzi(k.greske, "--kodiranje — vrijedi samo za CSV listu; zanemareno."));
}

TEST(Program, SheetOptionErrors) {
    PrivremeniFolder folder;
    const auto knjiga = folder.fajl("lista.xlsx", knjiga_ulaza());
    const auto nema = pokreni({"klasifikuj", "--list", "Nema", knjiga.string()});
    EXPECT_EQ(nema.status, 2);
    EXPECT_TRUE(sadrzi(nema.greske, "\"Rezultati\"")) << nema.greske;
    EXPECT_EQ(nema.izlaz, "");
    // A sheet asked of a CSV list is a usage error, not ignored.
    const auto csv = pokreni({"klasifikuj", "--list", "A", primjer("ispravni.csv")});
    EXPECT_EQ(csv.status, 2);
    EXPECT_TRUE(sadrzi(csv.greske, "--list vrijedi samo za radnu knjigu")) << csv.greske;
    EXPECT_EQ(csv.izlaz, "");
    EXPECT_EQ(pokreni({"klasifikuj", "--list"}).status, 2);
    // A damaged workbook is an input error naming the file.
    const auto ostecena = folder.fajl("ostecena.xlsx", knjiga_ulaza().substr(0, 200));
    const auto o = pokreni({"klasifikuj", ostecena.string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_TRUE(sadrzi(o.greske, "ostecena.xlsx")) << o.greske;
}

// The result workbook holds the rows of the --csv table; with --xlsx alone
// standard output stays empty, with a format it is written as well.
TEST(Program, ResultWorkbook) {
    PrivremeniFolder folder;
    const std::string cilj = (folder.put() / "rezultati.xlsx").string();
    const auto r = pokreni({"klasifikuj", "--xlsx", cilj, primjer("neispravni.csv")});
    // Status 1 and a complete workbook go together: broken rows are part of the result, with their
    // messages, and do not stop the writing.
    EXPECT_EQ(r.status, 1) << r.greske;
    EXPECT_EQ(r.izlaz, "");
    EXPECT_TRUE(sadrzi(r.greske, "redova"));
    const auto t = ped::lista::ucitaj_tabelu(cilj);
    ASSERT_TRUE(t.tabela) << t.greska;
    const auto csv = tabela(pokreni({"klasifikuj", "--csv", primjer("neispravni.csv")}).izlaz);
    ASSERT_EQ(t.tabela->redovi.size(), csv.size());
    for (std::size_t i = 0; i < csv.size(); ++i)
        for (std::size_t k : {0u, 1u, 2u, 3u, 4u, 7u}) {
            SCOPED_TRACE(std::to_string(i) + ":" + std::to_string(k));
            // A data row may end before its last columns; a cell that is not there counts as empty
            // just below. Six missing cells are allowed: column 7 passes when the row has at least
            // two. The header gets no such allowance.
            ASSERT_LT(k, t.tabela->redovi[i].size() + (i > 0 ? 6 : 0));
            const std::string procitano =
                k < t.tabela->redovi[i].size() ? t.tabela->redovi[i][k] : std::string();
            // The CSV guards a formula-like text with a quote; a workbook cell
            // is text anyway.
            const std::string& c = csv[i][k];
            EXPECT_EQ(procitano, c.starts_with("'") ? c.substr(1) : c);
        }
    // With a format, the same rows on standard output as without --xlsx.
    const auto oba = pokreni({"klasifikuj", "--json", "--xlsx", cilj, primjer("ispravni.csv")});
    EXPECT_EQ(oba.status, 0);
    EXPECT_EQ(oba.izlaz, pokreni({"klasifikuj", primjer("ispravni.csv")}).izlaz);
    // The result workbook reads back as a list and classifies the same.
    const auto nazad = pokreni({"klasifikuj", cilj});
    EXPECT_EQ(nazad.status, 0) << nazad.greske;
    EXPECT_EQ(json_linije(nazad.izlaz).size(), 5u);
    // A target that is a folder: an error, nothing reported as written.
    const auto f =
        pokreni({"klasifikuj", "--xlsx", folder.put().string(), primjer("ispravni.csv")});
    // The summary starts with "redova", so its absence shows that the run stopped without claiming
    // a result.
    EXPECT_EQ(f.status, 2);
    EXPECT_FALSE(sadrzi(f.greske, "redova"));
}

TEST(Program, Template) {
    PrivremeniFolder folder;
    for (const std::string format : {"--xlsx", "--csv"}) {
        SCOPED_TRACE(format);
        // Gives "p-xlsx" and "p-csv", names without an ending, so reading them back has to work
        // from the content.
        const std::string cilj = (folder.put() / ("p" + format.substr(1))).string();
        const auto r = pokreni({"predlozak", format, cilj});
        ASSERT_EQ(r.status, 0) << r.greske;
        EXPECT_EQ(r.izlaz, "");
        if (format == "--xlsx") {
            const auto t = ped::lista::ucitaj_tabelu(cilj);
            ASSERT_TRUE(t.tabela) << t.greska;
            // The header and three example rows, the same three that are classified below. The
            // header has to be the field names in their fixed order, so a filled template can be
            // read without any mapping.
            ASSERT_EQ(t.tabela->redovi.size(), 4u);
            EXPECT_EQ(t.tabela->redovi[0],
                      std::vector<std::string>(ped::POLJA_STAVKE.begin(), ped::POLJA_STAVKE.end()));
        }
        // Its example rows are a valid list.
        const auto k = pokreni({"klasifikuj", cilj});
        EXPECT_EQ(k.status, 0) << k.greske;
        EXPECT_EQ(json_linije(k.izlaz).size(), 3u);
    }
    // No format, a format without a file, an unknown format, and two formats at once. Each message
    // has to show the usage of this command.
    for (const std::vector<std::string>& a : {std::vector<std::string>{"predlozak"},
                                              {"predlozak", "--xlsx"},
                                              {"predlozak", "--pdf", "x"},
                                              {"predlozak", "--xlsx", "a", "--csv", "b"}}) {
        const auto r = pokreni(a);
        EXPECT_EQ(r.status, 2) << a.size();
        EXPECT_TRUE(sadrzi(r.greske, "ovranik-cli predlozak"));
    }
    const auto folderom = pokreni({"predlozak", "--csv", folder.put().string()});
    EXPECT_EQ(folderom.status, 2);
}

TEST(Program, ProjectFileAsInput) {
    PrivremeniFolder folder;
    ped::projekat::Projekat p;
    p.naziv = "Kotlovnica";
    p.stavke = {stavka("10", "100", "Posuda"), stavka("abc", "100", "Pogrešna")};
    p.stavke[0].oznaka_projekta = "V-1";
    const std::string putanja = (folder.put() / "kotlovnica.ovranik").string();
    // Written by the project's own code, so the test follows the file format when that changes.
    // The second item has a PS that is no number and has to fail on its own, without touching the
    // first.
    ped::projekat::sacuvaj(putanja, p);
    const auto r = pokreni({"klasifikuj", putanja});
    EXPECT_EQ(r.status, 1) << r.greske;
    const auto j = json_linije(r.izlaz);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0].clan("oznaka_projekta")->tekst, "V-1");
    EXPECT_EQ(j[0].clan("kategorija")->tekst, "II");
    EXPECT_EQ(broj_reda(j[1]), 2u);
    // The expected messages are asked of the core, not spelled out: the program must report an
    // item of a project just as the core judges it, with nothing added about a column, since a
    // project has none.
    const auto g = ped::provjeri_stavku(p.stavke[1]).greske;
    ASSERT_FALSE(g.empty());
    ASSERT_TRUE(j[1].clan("greske"));
    ASSERT_EQ(j[1].clan("greske")->niz.size(), g.size());
    EXPECT_EQ(j[1].clan("greske")->niz[0].tekst, g[0]);
    EXPECT_TRUE(sadrzi(r.greske, "redova 2, razvrstano 1, neispravno 1"));
    // Sheets exist only in workbooks, so the option is refused here as it is for a CSV list.
    EXPECT_EQ(pokreni({"klasifikuj", "--list", "A", putanja}).status, 2);
    // A file that is no project: an input error naming it.
    const auto los = folder.fajl("los.ovranik", "{\"verzija\": 99}");
    const auto l = pokreni({"klasifikuj", los.string()});
    EXPECT_EQ(l.status, 2);
    EXPECT_TRUE(sadrzi(l.greske, "los.ovranik")) << l.greske;
}

// Units through the program: 1 MPa classified as 10 bar, the conversion first
// in the reasoning; an unknown unit fails that row only.
TEST(Program, UnitColumns) {
    PrivremeniFolder folder;
    // Row 1 gives its units, row 2 leaves them empty and so means bar, row 3 names a unit that is
    // not accepted.
    const auto f = folder.fajl("jedinice.csv",
                               "vrsta_opreme;ps;ps_jedinica;v;ts;ts_jedinica\n"
                               "posuda;1;MPa;100;100;°F\n"
                               "posuda;10;;100;;\n"
                               "posuda;10;atm;100;;\n");
    const auto r = pokreni({"klasifikuj", f.string()});
    EXPECT_EQ(r.status, 1) << r.greske;
    const auto j = json_linije(r.izlaz);
    ASSERT_EQ(j.size(), 3u);
    const auto* o = j[0].clan("obrazlozenje");
    ASSERT_TRUE(o && o->niz.size() >= 2);
    // Conversions come before all other reasoning, pressure before temperature: 1 MPa is 10 bar,
    // and (100 - 32) / 1,8 is 37,777..., shown as 37,78.
    EXPECT_EQ(o->niz[0].tekst, "PS = 1 MPa = 10 bar");
    EXPECT_EQ(o->niz[1].tekst, "TS = 100 °F = 37,78 °C");
    // Rows 1 and 2 describe the same vessel, so category and PS x V have to agree: 10 x 100 after
    // the conversion, not 1 x 100.
    EXPECT_EQ(j[0].clan("kategorija")->tekst, j[1].clan("kategorija")->tekst);
    EXPECT_EQ(j[0].clan("psv")->broj, j[1].clan("psv")->broj);
    ASSERT_TRUE(j[2].clan("greske"));
    EXPECT_TRUE(sadrzi(j[2].clan("greske")->niz.at(0).tekst, "ps_jedinica"));
}

// The assembly's categories close the summary; with no classified item none
// is determined.
TEST(KlasifikujCsv, SummaryEndsWithTheAssemblysCategories) {
    struct Slucaj {
        std::string lista, ocekivano;
    };
    // In the first list the vessel is II and the accessory IV: integration leaves the safety
    // accessory out and gives II, protection takes the highest and gives IV. In the second the
    // only row lacks PS, so nothing is classified.
    const std::vector<Slucaj> slucajevi{
        {"vrsta_opreme;ps;v;sig_pribor_kat_opreme\nposuda;10;100;\n"
         "sigurnosni_pribor;;;IV\n",
         "sklop (član 14(6)) — integracija: Kategorija II, zaštita: Kategorija IV."},
        {"vrsta_opreme;ps;v\nposuda;;100\n",
         "sklop (član 14(6)) — integracija: ne određuje se, zaštita: ne određuje se."},
    };
    for (const auto& s : slucajevi) {
        IzvorTekst izvor(s.lista);
        std::string greska;
        std::vector<std::string> napomene;
        klasifikuj_csv(
            izvor, FormatIzlaza::json, [](std::string_view) {}, greska,
            [&](const std::string& n) { napomene.push_back(n); });
        const auto sazetak = std::find_if(napomene.begin(), napomene.end(),
                                          [](const auto& n) { return n.starts_with("redova "); });
        // Both checks have to stop the test: the notes after the summary are reached by adding to
        // this iterator, and once the next one is known to exist, sazetak + 2 is at most the end.
        ASSERT_NE(sazetak, napomene.end());
        ASSERT_NE(sazetak + 1, napomene.end());
        EXPECT_EQ(*(sazetak + 1), s.ocekivano);
        // Then the reasoning, one line each.
        EXPECT_TRUE(std::all_of(sazetak + 2, napomene.end(),
                                [](const auto& n) { return n.starts_with("sklop — Član 14(6)"); }));
        // all_of is also true for no lines at all. Summary, categories and at least two lines of
        // reasoning make four, so missing reasoning fails here, also when no category could be
        // determined.
        EXPECT_GE(napomene.end() - sazetak, 4);
    }
}

}  // namespace
