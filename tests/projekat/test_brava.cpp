// The lock file of an open project and a project changed on disk.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "projekat/brava.hpp"
#include "zapis/zapis.hpp"

namespace {

namespace fs = std::filesystem;
using namespace ped::projekat;

// Exercises the project lock and the on-disk change check against real files. Each test gets its
// own temporary folder with a minimal project in it, removed afterwards. Locking yields either a
// held lock or the holder found in the lock file, and the tests check which one comes back and
// whether the lock file exists. The change check compares a fingerprint taken earlier with the
// file as it is now.
class BravaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char sablon[] = "/tmp/brava_XXXXXX";
        ASSERT_NE(::mkdtemp(sablon), nullptr);
        folder = sablon;
        projekat = (folder / "p.ovranik").string();
        std::ofstream(projekat) << "{}";
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
    std::string projekat;
};

// The child exits at once and waitpid reaps it; unreaped, it would remain a zombie whose pid still
// exists.
long long pid_zavrsenog_procesa() {
    const pid_t p = ::fork();
    if (p == 0) ::_exit(0);
    ::waitpid(p, nullptr, 0);
    return p;
}

TEST_F(BravaTest, ASecondWindowSeesTheHolderAndMayTakeOver) {
    auto prva = zakljucaj(projekat);
    ASSERT_TRUE(prva.brava) << prva.greska;
    EXPECT_TRUE(fs::exists(putanja_brave(projekat)));
    EXPECT_TRUE(prva.brava->jos_nasa());

    const auto druga = zakljucaj(projekat);
    EXPECT_FALSE(druga.brava);
    ASSERT_TRUE(druga.vlasnik);
    EXPECT_EQ(druga.vlasnik->korisnik, ovaj_proces().korisnik);
    EXPECT_EQ(druga.vlasnik->racunar, ovaj_proces().racunar);
    EXPECT_EQ(druga.vlasnik->pid, ::getpid());
    EXPECT_FALSE(druga.vlasnik->od.empty());

    // Passing true takes the lock although it is held; the first lock object lives on but no
    // longer owns the file.
    auto preuzeta = zakljucaj(projekat, true);
    ASSERT_TRUE(preuzeta.brava);
    EXPECT_TRUE(preuzeta.brava->jos_nasa());
    EXPECT_FALSE(prva.brava->jos_nasa());
    // The one taken over leaves the file alone when it closes.
    prva.brava.reset();
    EXPECT_TRUE(fs::exists(putanja_brave(projekat)));
    preuzeta.brava.reset();
    EXPECT_FALSE(fs::exists(putanja_brave(projekat)));
}

TEST_F(BravaTest, StaleLocksOfThisMachineAreTakenOverOthersAreShown) {
    struct Slucaj {
        const char* opis;
        Vlasnik vlasnik;
        bool uzeta;
    };
    const Vlasnik ja = ovaj_proces();
    const Slucaj slucajevi[] = {
        {"a process gone on this machine",
         {ja.korisnik, ja.racunar, pid_zavrsenog_procesa(), ja.od},
         true},
        {"another machine", {"ana", "drugi-racunar", 1, "2026-12-15T08:00:00Z"}, false},
        {"a running process here", {"ana", ja.racunar, ::getppid(), ja.od}, false},
    };
    for (const auto& s : slucajevi) {
        SCOPED_TRACE(s.opis);
        // Writes the holder straight into the lock file, so each case starts from a known owner,
        // whatever the previous one left.
        ped::zapis::sacuvaj(putanja_brave(projekat), u_tekst(s.vlasnik));
        EXPECT_EQ(zastarjela(s.vlasnik), s.uzeta);
        const auto b = zakljucaj(projekat);
        EXPECT_EQ(b.brava.has_value(), s.uzeta);
        if (!s.uzeta) {
            ASSERT_TRUE(b.vlasnik);
            EXPECT_EQ(*b.vlasnik, s.vlasnik);
        }
    }
    // A damaged lock file is shown as held, never silently taken.
    ped::zapis::sacuvaj(putanja_brave(projekat), "\x01nije json");
    const auto b = zakljucaj(projekat);
    EXPECT_FALSE(b.brava);
    EXPECT_TRUE(b.vlasnik);
}

TEST_F(BravaTest, ChangedOnDiskSinceOpened) {
    const auto pri_otvaranju = otisak(projekat);
    ASSERT_TRUE(pri_otvaranju);
    EXPECT_FALSE(promijenjen_na_disku(projekat, pri_otvaranju));
    // Saved by another window through the safe writer: a new file renamed over it.
    ped::zapis::sacuvaj(projekat, "{}");
    // The content is still "{}", so comparing text or size alone would miss this change.
    EXPECT_TRUE(promijenjen_na_disku(projekat, pri_otvaranju));
    const auto poslije = otisak(projekat);
    // Appends in place, growing the file from 2 to 3 bytes.
    std::ofstream(projekat, std::ios::app) << " ";
    EXPECT_TRUE(promijenjen_na_disku(projekat, poslije));
    fs::remove(projekat);
    EXPECT_TRUE(promijenjen_na_disku(projekat, pri_otvaranju));
    // With no earlier fingerprint there is nothing to compare, so even a missing file counts as
    // unchanged.
    EXPECT_FALSE(promijenjen_na_disku(projekat, std::nullopt));
}

}  // namespace
