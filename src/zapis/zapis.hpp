// The one way the programs write a file: content built in memory, written to
// a new temporary file beside the target, every byte checked, synced, then
// renamed over the target. A failure leaves the old target as it was and no
// temporary file behind. Pure C++ on POSIX calls.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ped::zapis {

// Carries a Bosnian message with the system's reason.
class GreskaZapisa : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes bajtovi to putanja, replacing a regular file there. A target that
// is a symbolic link, a folder, a device, a FIFO or a read-only file is
// refused. Throws GreskaZapisa.
void sacuvaj(const std::string& putanja, std::string_view bajtovi);

// A private folder beside a target for a library that writes its own files
// (a workbook and its temporary parts): the finished file is published over
// the target as sacuvaj would, and the folder goes with everything in it,
// whatever happens. A file-size limit makes a write fail, not the process.
class PrivremeniFolder {
public:
    // Checks the target as sacuvaj does. Throws GreskaZapisa.
    explicit PrivremeniFolder(const std::string& cilj);
    ~PrivremeniFolder();
    PrivremeniFolder(const PrivremeniFolder&) = delete;
    PrivremeniFolder& operator=(const PrivremeniFolder&) = delete;
    const std::string& putanja() const { return folder_; }
    // Syncs fajl (inside the folder) and renames it over the target, with the
    // target's permissions. Throws GreskaZapisa.
    void objavi(const std::string& fajl);

private:
    std::string cilj_, folder_;
};

// Writes bajtovi to a file that did not exist before, in folder, named
// ime + ekstenzija, or ime + "_2" + ekstenzija, "_3", ... for the first free
// name; never through a link. Returns the path written. Throws GreskaZapisa.
std::string sacuvaj_novi(const std::string& folder, const std::string& ime,
                         const std::string& ekstenzija, std::string_view bajtovi);

// Writes bajtovi to putanja only when nothing is there (a lock file): the
// content is complete the moment the name appears. False when the name is
// taken. Throws GreskaZapisa for another failure.
bool sacuvaj_ako_nema(const std::string& putanja, std::string_view bajtovi);

// Whether both paths name the same existing file: the same device and inode,
// through symbolic and hard links; "-" names the file standard input is
// redirected from. False when either does not exist.
bool isti_fajl(const std::string& a, const std::string& b);

// Refuses, before anything is written, a target that is one of the run's
// inputs: an output never replaces an input.
// Throws GreskaZapisa naming both.
void ne_preko_ulaza(const std::string& cilj, const std::vector<std::string>& ulazi);

namespace detail {

// The system calls sacuvaj_novi publishes a new name with; tests replace them
// to play a file system that refuses hard links.
struct SistemskiPozivi {
    int (*link)(const char*, const char*);
    int (*renameat2)(int, const char*, int, const char*, unsigned);
};
SistemskiPozivi& pozivi();

// Gives the finished temporary file tmp the new name cilj without replacing
// anything there; 0 or the errno (EEXIST when the name is taken).
int objavi_novo(const std::string& tmp, const std::string& cilj, unsigned prava);

}  // namespace detail

}  // namespace ped::zapis
