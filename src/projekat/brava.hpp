// Projects shared on a network folder: while a window has a project open it
// holds a lock file beside it (who, on which machine, since when), and it
// notices when the file was changed on disk since it was opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ped::projekat {

// Who holds a project open.
struct Vlasnik {
    std::string korisnik, racunar;
    long long pid = 0;
    std::string od;          // "2026-12-15T13:50:00Z"
    std::uint64_t broj = 0;  // tells two windows of one process apart

    bool operator==(const Vlasnik&) const = default;
};

// "projekat.ovranik" -> "projekat.ovranik.lock", in the same folder.
std::string putanja_brave(const std::string& projekat);

// This process: the user's name, the machine's name, the process and now.
Vlasnik ovaj_proces();

// A lock is stale when its process is gone: on this machine, a process that
// no longer runs; a lock of another machine is never judged stale here (the
// user may take it over).
bool zastarjela(const Vlasnik& v);

// The lock file's content and its reading (nothing for a damaged file).
std::string u_tekst(const Vlasnik& v);
std::optional<Vlasnik> iz_teksta(const std::string& tekst);

struct IshodBrave;

// The lock of one open project, released when destroyed (if still ours).
class Brava {
public:
    Brava(Brava&& b) noexcept;
    Brava& operator=(Brava&& b) noexcept;
    Brava(const Brava&) = delete;
    Brava& operator=(const Brava&) = delete;
    ~Brava();
    const std::string& putanja() const { return putanja_; }
    // Whether the lock file still names this process (not taken over).
    bool jos_nasa() const;

private:
    friend IshodBrave zakljucaj(const std::string& projekat, bool preuzmi);
    Brava(std::string putanja, Vlasnik v) : putanja_(std::move(putanja)), vlasnik_(std::move(v)) {}
    void pusti();
    std::string putanja_;
    Vlasnik vlasnik_;
};

struct IshodBrave {
    std::optional<Brava> brava;      // taken
    std::optional<Vlasnik> vlasnik;  // held by another: open read-only, or take over
    std::string greska;              // neither: why the lock could not be made
};

// Takes the lock of a project, or, with preuzmi, takes it over from whoever
// holds it. A stale lock is taken over at once.
IshodBrave zakljucaj(const std::string& projekat, bool preuzmi = false);

// What a project file was when it was opened or saved: changed on disk since
// when any of these differ.
struct Otisak {
    std::uint64_t uredjaj = 0, inode = 0, velicina = 0;
    std::int64_t izmjena_ns = 0;

    bool operator==(const Otisak&) const = default;
};

// Nothing when the file does not exist.
std::optional<Otisak> otisak(const std::string& putanja);

// Whether the file at putanja is no longer what `pri_otvaranju` saw (changed,
// replaced or removed): then saving over it asks first.
bool promijenjen_na_disku(const std::string& putanja, const std::optional<Otisak>& pri_otvaranju);

}  // namespace ped::projekat
