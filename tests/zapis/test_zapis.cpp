// The safe writer: what it refuses, what a failure leaves behind, new names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "zapis/zapis.hpp"

namespace {

namespace fs = std::filesystem;
using ped::zapis::GreskaZapisa;
using ped::zapis::sacuvaj;
using ped::zapis::sacuvaj_novi;

// Binary mode keeps the bytes as they are. A file that cannot be opened also gives an empty
// string, so comparing with "" does not prove that the file exists.
std::string procitaj(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The temporary stream is closed at the end of the statement, so the content is in the file before
// the next call. An existing file is truncated.
void napisi(const fs::path& p, const std::string& sadrzaj) {
    std::ofstream(p, std::ios::binary) << sadrzaj;
}

// Each test gets its own new folder. The subfolder van holds files that links in the tests point
// to, to show whether a write went through a link.
class Zapis : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this must be a modifiable array
        // and not a pointer to a literal.
        char sablon[] = "/tmp/zapis_XXXXXX";
        ASSERT_NE(::mkdtemp(sablon), nullptr);
        mapa = sablon;
        van = mapa / "van";
        fs::create_directory(van);
    }
    void TearDown() override {
        // With an error_code these calls do not throw on a missing path, so cleaning up cannot
        // fail a test by an exception.
        std::error_code nebitno;
        fs::permissions(mapa / "ro", fs::perms::owner_all, nebitno);
        fs::remove_all(mapa, nebitno);
    }
    // Files in the folder other than the ones named: leftovers of a failed write.
    int ostaci(const fs::path& folder, std::initializer_list<std::string> poznati) const {
        int n = 0;
        // The iterator does not enter subfolders but does list them, which is why callers name
        // "van". Hidden files are listed too, so a temporary file with a leading dot is counted.
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string ime = e.path().filename().string();
            // A known name that is absent goes unnoticed here, so the tests check the expected
            // files separately.
            if (std::find(poznati.begin(), poznati.end(), ime) == poznati.end()) ++n;
        }
        return n;
    }
    fs::path mapa, van;
};

TEST_F(Zapis, WritesAndReplacesARegularFile) {
    const fs::path p = mapa / "izvjestaj.pdf";
    sacuvaj(p.string(), "prvi");
    EXPECT_EQ(procitaj(p), "prvi");
    // The length is 5 + 1 + 8 = 14 and must be given, because construction from the literal alone
    // would stop at the zero byte.
    sacuvaj(p.string(), std::string("drugi\0sa nulom", 14));
    EXPECT_EQ(procitaj(p), std::string("drugi\0sa nulom", 14));
    // Empty content is a valid write that leaves an empty file.
    sacuvaj(p.string(), "");
    EXPECT_EQ(procitaj(p), "");
    EXPECT_EQ(ostaci(mapa, {"izvjestaj.pdf", "van"}), 0);
}

// A target that is not a plain file is refused and left exactly as it was.
TEST_F(Zapis, RefusesHostileTargets) {
    napisi(van / "tudji.txt", "tuđe");
    const fs::path fifo = mapa / "cijev", veza = mapa / "veza.pdf", visi = mapa / "visi.pdf",
                   folder = mapa / "folder", zasticen = mapa / "zasticen.pdf";
    // Opening a FIFO for writing normally blocks until a reader appears, so a writer that opened
    // it before checking its kind could hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(van / "tudji.txt", veza);
    // The link's target does not exist. A plain creating open would follow the link and make it,
    // which the check for nema.txt below would show.
    fs::create_symlink(van / "nema.txt", visi);
    fs::create_directory(folder);
    napisi(zasticen, "staro");
    fs::permissions(zasticen, fs::perms::owner_read);

    const struct {
        fs::path cilj;
        const char* u_poruci;
    } slucajevi[] = {
        {fifo, "nije običan fajl"},        {veza, "simbolička veza"},
        {visi, "simbolička veza"},         {folder, "nije običan fajl"},
        {zasticen, "zaštićen od pisanja"}, {"/dev/null", "nije običan fajl"},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.cilj.string());
        try {
            sacuvaj(s.cilj.string(), "novo");
            // Reached only when no exception came, that is, when the target was accepted.
            ADD_FAILURE() << "written";
        } catch (const GreskaZapisa& g) {
            EXPECT_NE(std::string(g.what()).find(s.u_poruci), std::string::npos) << g.what();
            // The message must also name the path that was refused.
            EXPECT_NE(std::string(g.what()).find(s.cilj.string()), std::string::npos);
        }
    }
    EXPECT_EQ(procitaj(van / "tudji.txt"), "tuđe");
    EXPECT_FALSE(fs::exists(van / "nema.txt"));
    // is_symlink looks at the link itself, so this shows that the links were not replaced by
    // regular files.
    EXPECT_TRUE(fs::is_symlink(veza) && fs::is_symlink(visi) && fs::is_fifo(fifo));
    EXPECT_EQ(procitaj(zasticen), "staro");
    EXPECT_EQ(ostaci(mapa, {"van", "cijev", "veza.pdf", "visi.pdf", "folder", "zasticen.pdf"}), 0);
}

TEST_F(Zapis, MissingFolderGivesTheSystemsReason) {
    try {
        sacuvaj((mapa / "nema" / "a.pdf").string(), "x");
        ADD_FAILURE() << "written";
    } catch (const GreskaZapisa& g) {
        // The expected words are the system's own English text for a missing path, so the writer
        // must pass that reason on.
        EXPECT_NE(std::string(g.what()).find("No such file"), std::string::npos) << g.what();
    }
}

// A full disk, as a file-size limit in a child process: the write fails, the
// old file stays whole and no temporary file is left.
TEST_F(Zapis, ShortWriteLeavesTheOldFile) {
    const fs::path p = mapa / "izvjestaj.pdf";
    napisi(p, "dobar stari izvještaj");
    // The size limit holds for a whole process, so it is set in a child and the test program keeps
    // its own.
    const pid_t dijete = ::fork();
    ASSERT_GE(dijete, 0);
    if (dijete == 0) {
        // The content of 100000 bytes passes the 4096-byte limit partway through. By default the
        // system then sends SIGXFSZ, which ends the process, so the write can return an error only
        // if that signal is ignored, blocked or handled.
        const rlimit granica{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &granica);
        try {
            sacuvaj(p.string(), std::string(100000, 'x'));
        } catch (const GreskaZapisa& g) {
            // Exit code 0 means the expected reason, 3 another reason and 2 that no error came.
            // _Exit also keeps the child from running TearDown, which would delete the folder the
            // parent still checks.
            std::_Exit(std::string(g.what()).find("File too large") != std::string::npos ? 0 : 3);
        }
        std::_Exit(2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(dijete, &status, 0), dijete);
    // A child ended by a signal has no exit code, so this is checked before WEXITSTATUS is read.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(procitaj(p), "dobar stari izvještaj");
    EXPECT_EQ(ostaci(mapa, {"izvjestaj.pdf", "van"}), 0);
}

TEST_F(Zapis, KeepsTheModeOfAReplacedFile) {
    const fs::path p = mapa / "a.csv";
    napisi(p, "staro");
    // Mode 0640 differs from 0600, which mkstemp gives, and from 0644, usual under umask 022, so a
    // new file's mode would normally show up as a difference.
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    sacuvaj(p.string(), "novo");
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// New names never replace anything: an existing file of any kind, a link or a
// dangling link, from this run or an earlier one, gets the next counter.
TEST_F(Zapis, NewFileTakesTheFirstFreeName) {
    napisi(mapa / "R1.pdf", "ručno");
    fs::create_symlink(van / "nema.pdf", mapa / "R1_2.pdf");
    fs::create_symlink(van / "tudji.pdf", mapa / "R1_3.pdf");
    napisi(van / "tudji.pdf", "tuđe");

    // R1.pdf is a file, R1_2.pdf a dangling link and R1_3.pdf a link to a file, so the first free
    // name is R1_4.pdf. The next call gets R1_5.pdf, and R2, with nothing in its way, gets no
    // counter.
    EXPECT_EQ(sacuvaj_novi(mapa.string(), "R1", ".pdf", "a"), (mapa / "R1_4.pdf").string());
    EXPECT_EQ(sacuvaj_novi(mapa.string(), "R1", ".pdf", "b"), (mapa / "R1_5.pdf").string());
    EXPECT_EQ(sacuvaj_novi(mapa.string(), "R2", ".pdf", "c"), (mapa / "R2.pdf").string());
    EXPECT_EQ(procitaj(mapa / "R1.pdf"), "ručno");
    EXPECT_EQ(procitaj(van / "tudji.pdf"), "tuđe");
    // The dangling link was not followed, or its target would exist now.
    EXPECT_FALSE(fs::exists(van / "nema.pdf"));
    EXPECT_EQ(procitaj(mapa / "R1_4.pdf"), "a");
    EXPECT_EQ(procitaj(mapa / "R1_5.pdf"), "b");
    EXPECT_EQ(
        ostaci(mapa, {"van", "R1.pdf", "R1_2.pdf", "R1_3.pdf", "R1_4.pdf", "R1_5.pdf", "R2.pdf"}),
        0);
}

TEST_F(Zapis, NewFileInAMissingFolderFails) {
    // A missing folder is not a taken name: the call must end with the error and not go on to
    // further counters.
    EXPECT_THROW(sacuvaj_novi((mapa / "nema").string(), "R", ".pdf", "x"), GreskaZapisa);
}

}  // namespace

namespace {

// The same file through a hard link, a symbolic link or standard input; not
// a copy, an absent file or another file.
TEST_F(Zapis, SameFileByDeviceAndInode) {
    using ped::zapis::isti_fajl;
    using ped::zapis::ne_preko_ulaza;
    const fs::path ulaz = mapa / "l.csv", kopija = mapa / "kopija.csv", tvrda = mapa / "tvrda",
                   meka = mapa / "meka";
    napisi(ulaz, "a,b\n");
    // The same content as the input on purpose: equal bytes do not make it the same file.
    napisi(kopija, "a,b\n");
    fs::create_hard_link(ulaz, tvrda);
    fs::create_symlink(ulaz, meka);
    EXPECT_TRUE(isti_fajl(ulaz.string(), ulaz.string()));
    EXPECT_TRUE(isti_fajl(tvrda.string(), ulaz.string()));
    EXPECT_TRUE(isti_fajl(meka.string(), ulaz.string()));
    // The path goes through van and back, so its text differs while the file is the same. The
    // folder van must exist for it to resolve.
    EXPECT_TRUE(isti_fajl((mapa / "van" / ".." / "l.csv").string(), ulaz.string()));
    EXPECT_FALSE(isti_fajl(kopija.string(), ulaz.string()));
    EXPECT_FALSE(isti_fajl((mapa / "nema").string(), ulaz.string()));

    // The entry "-" stands for standard input, here whatever the test program was started with.
    EXPECT_NO_THROW(ne_preko_ulaza(kopija.string(), {ulaz.string(), "-"}));
    try {
        // The match is the second input, so the check must go through the list and name the input
        // it found.
        ne_preko_ulaza(meka.string(), {kopija.string(), ulaz.string()});
        ADD_FAILURE() << "a link to the input was not refused";
    } catch (const GreskaZapisa& e) {
        EXPECT_NE(std::string(e.what()).find("izlaz nikad ne zamjenjuje ulaz"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find(ulaz.string()), std::string::npos);
    }

    // Standard input redirected from the target.
    const int sacuvan = ::dup(STDIN_FILENO);
    // If standard input was closed at the start, dup gave -1 and open may return descriptor 0
    // itself. Then there is nothing to move, and closing fd would undo the redirection.
    const int fd = ::open(ulaz.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    if (fd != STDIN_FILENO) {
        ::dup2(fd, STDIN_FILENO);
        ::close(fd);
    }
    EXPECT_TRUE(isti_fajl(tvrda.string(), "-"));
    EXPECT_FALSE(isti_fajl(kopija.string(), "-"));
    EXPECT_THROW(ne_preko_ulaza(ulaz.string(), {"-"}), GreskaZapisa);
    // Puts the earlier standard input back, or closes it if there was none, so that later tests do
    // not inherit this file.
    if (sacuvan >= 0) {
        ::dup2(sacuvan, STDIN_FILENO);
        ::close(sacuvan);
    } else {
        ::close(STDIN_FILENO);
    }
}

}  // namespace

namespace {

// Stands in for link and fails in every call, so the writer has to take another way to publish the
// file.
int link_odbijen(const char*, const char*) {
    errno = EPERM;  // as FAT, exFAT and many network shares answer
    return -1;
}
int renameat2_nepoznat(int, const char*, int, const char*, unsigned) {
    errno = EINVAL;  // a file system without RENAME_NOREPLACE
    return -1;
}

// Where hard links are refused, new names are still published without
// replacing anything: by renameat2, else through an exclusive placeholder.
TEST_F(Zapis, NewFileWithoutHardLinks) {
    using ped::zapis::detail::pozivi;
    // This copies the table of calls. A reference would change with the assignment in the loop,
    // and the real calls would be lost.
    const auto pravi = pozivi();
    struct Nacin {
        const char* opis;
        ped::zapis::detail::SistemskiPozivi pozivi;
    };
    // The first row refuses links but keeps the real renameat2. The second refuses both, which
    // leaves the placeholder.
    const Nacin nacini[] = {
        {"renameat2", {link_odbijen, pravi.renameat2}},
        {"placeholder", {link_odbijen, renameat2_nepoznat}},
    };
    for (const auto& n : nacini) {
        SCOPED_TRACE(n.opis);
        // Each row has its own folder, so the counters start afresh and the second row expects the
        // same names.
        const fs::path f = mapa / n.opis;
        fs::create_directory(f);
        napisi(f / "R1.pdf", "ručno");
        fs::create_symlink(van / "nema.pdf", f / "R1_2.pdf");
        // The table is shared by the whole process. EXPECT_NO_THROW catches any exception, so the
        // line that restores the real calls is reached even when a save fails.
        pozivi() = n.pozivi;
        std::string prvi, drugi;
        EXPECT_NO_THROW(prvi = sacuvaj_novi(f.string(), "R1", ".pdf", "a"));
        EXPECT_NO_THROW(drugi = sacuvaj_novi(f.string(), "R1", ".pdf", "b"));
        pozivi() = pravi;
        // R1.pdf and the dangling R1_2.pdf are taken, so the two saves get counters 3 and 4, as
        // they would with hard links.
        EXPECT_EQ(prvi, (f / "R1_3.pdf").string());
        EXPECT_EQ(drugi, (f / "R1_4.pdf").string());
        EXPECT_EQ(procitaj(f / "R1.pdf"), "ručno");
        EXPECT_FALSE(fs::exists(van / "nema.pdf"));
        EXPECT_EQ(procitaj(f / "R1_3.pdf"), "a");
        EXPECT_EQ(procitaj(f / "R1_4.pdf"), "b");
        // Neither a placeholder nor a temporary file may remain beside the published ones.
        EXPECT_EQ(ostaci(f, {"R1.pdf", "R1_2.pdf", "R1_3.pdf", "R1_4.pdf"}), 0);
    }
}

}  // namespace
