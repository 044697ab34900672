/*
 * Writes files by filling a temporary in the target's own folder and then giving it the final
 * name, so an existing target is replaced in one step. Replacing writes check the target first and
 * publish with rename(); writes that must not replace anything go through detail::objavi_novo,
 * which reports a taken name as EEXIST. The folder is synced after the name is in place. Errors
 * travel as errno values, saved before any cleanup call can overwrite them, and end as
 * GreskaZapisa.
 */
#include "zapis/zapis.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "ped_logic/citat.hpp"

namespace ped::zapis {

namespace {

constexpr int NAJVISE_BROJACA = 10000;

std::string razlog(int greska) { return std::strerror(greska); }

[[noreturn]] void baci(const std::string& putanja, int greska) {
    throw GreskaZapisa("Ne mogu sačuvati " + bez_kontrolnih(putanja) + " — " + razlog(greska));
}

// A file-size limit must make write() fail, not end the program.
void ignorisi_sigxfsz() {
    // The signal's disposition belongs to the whole process, so setting it once is enough; write()
    // then returns EFBIG.
    static std::once_flag jednom;
    std::call_once(jednom, [] { std::signal(SIGXFSZ, SIG_IGN); });
}

// "a.txt" gives ".", "/a.txt" gives "/" and "dir/a.txt" gives "dir", so the result can always be
// joined with "/" and a name.
std::string folder_od(const std::string& putanja) {
    const auto kosa = putanja.find_last_of('/');
    if (kosa == std::string::npos) return ".";
    if (kosa == 0) return "/";
    return putanja.substr(0, kosa);
}

std::string ime_od(const std::string& putanja) {
    const auto kosa = putanja.find_last_of('/');
    return kosa == std::string::npos ? putanja : putanja.substr(kosa + 1);
}

// The target is absent, or a regular, writable file that is not a link.
void provjeri_cilj(const std::string& putanja) {
    struct stat st {};
    // lstat() looks at a link itself; stat() would follow it and the link test below would never
    // match.
    if (::lstat(putanja.c_str(), &st) != 0) {
        if (errno == ENOENT) return;
        baci(putanja, errno);
    }
    if (S_ISLNK(st.st_mode))
        throw GreskaZapisa("Ne mogu sačuvati " + bez_kontrolnih(putanja) +
                           " — cilj je simbolička veza; ne pišem kroz nju.");
    if (!S_ISREG(st.st_mode))
        throw GreskaZapisa("Ne mogu sačuvati " + bez_kontrolnih(putanja) +
                           " — cilj nije običan fajl (folder, uređaj ili cijev).");
    // rename() needs write permission on the folder, not on the file, so without this test a
    // read-only file would be replaced. Mode 0444 is refused, 0644 passes.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw GreskaZapisa("Ne mogu sačuvati " + bez_kontrolnih(putanja) +
                           " — fajl je zaštićen od pisanja.");
}

// A temporary file in folder holding bajtovi, written, synced and closed.
// Returns its path; on failure it is removed and the error thrown.
std::string privremeni(const std::string& folder, const std::string& ime, const std::string& cilj,
                       std::string_view bajtovi, mode_t prava) {
    ignorisi_sigxfsz();
    // The name is cut to 200 bytes: with the leading dot and the seven of ".XXXXXX" that is at
    // most 208, below the usual limit of 255.
    std::string sablon = folder + "/." + ime.substr(0, 200) + ".XXXXXX";
    const int fd = ::mkstemp(sablon.data());
    if (fd < 0) baci(cilj, errno);

    // Takes errno as an argument, so the value is read before close() and unlink() can change it.
    // It does not return, since baci throws.
    const auto odustani = [&](int greska) {
        ::close(fd);
        ::unlink(sablon.c_str());
        baci(cilj, greska);
    };
    // mkstemp() creates the file with mode 0600; the final permissions are set here, before the
    // file gets its public name.
    if (::fchmod(fd, prava) != 0) odustani(errno);
    const char* p = bajtovi.data();
    std::size_t ostalo = bajtovi.size();
    // write() may take only part of the bytes, so the loop moves on by what was accepted. Empty
    // content skips it and gives an empty file.
    while (ostalo > 0) {
        const ssize_t n = ::write(fd, p, ostalo);
        if (n < 0) {
            if (errno == EINTR) continue;
            odustani(errno);
        }
        // A write of zero bytes makes no progress and would repeat forever, so it counts as an I/O
        // error.
        if (n == 0) odustani(EIO);
        p += n;
        ostalo -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) odustani(errno);
    // Some file systems report a failed write only at close(). The descriptor must not be closed a
    // second time, so odustani is not used here.
    if (::close(fd) != 0) {
        const int greska = errno;
        ::unlink(sablon.c_str());
        baci(cilj, greska);
    }
    return sablon;
}

// Permissions of a new file: rw for everyone, less the umask.
mode_t prava_novog() {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives 0666
    // & ~022 = 0644.
    const mode_t maska = ::umask(0);
    ::umask(maska);
    return static_cast<mode_t>(0666 & ~maska);
}

// Makes the new directory entry durable. Failures are ignored, because the file already stands
// under its final name.
void sinhronizuj_folder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

PrivremeniFolder::PrivremeniFolder(const std::string& cilj) : cilj_(cilj) {
    provjeri_cilj(cilj);
    ignorisi_sigxfsz();
    // The folder lies beside the target so that the later rename() stays on one file system;
    // across two it would fail with EXDEV.
    std::string sablon = folder_od(cilj) + "/." + ime_od(cilj).substr(0, 200) + ".XXXXXX";
    if (!::mkdtemp(sablon.data())) baci(cilj, errno);
    folder_ = sablon;
}

PrivremeniFolder::~PrivremeniFolder() {
    // With an error code remove_all reports a failed removal there instead of throwing from the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void PrivremeniFolder::objavi(const std::string& fajl) {
    // Checked again, since the target may have changed while the folder was being filled.
    provjeri_cilj(cilj_);
    mode_t prava = prava_novog();
    struct stat st = {};
    // The mask 07777 keeps the permission bits and drops the file type that st_mode also holds.
    if (::lstat(cilj_.c_str(), &st) == 0) prava = st.st_mode & 07777;
    const int fd = ::open(fajl.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) baci(cilj_, errno);
    const bool u_redu = ::fchmod(fd, prava) == 0 && ::fsync(fd) == 0;
    const int greska = errno;
    ::close(fd);
    if (!u_redu) baci(cilj_, greska);
    if (::rename(fajl.c_str(), cilj_.c_str()) != 0) baci(cilj_, errno);
    sinhronizuj_folder(folder_od(cilj_));
}

bool sacuvaj_ako_nema(const std::string& putanja, std::string_view bajtovi) {
    const mode_t prava = prava_novog();
    const std::string tmp =
        privremeni(folder_od(putanja), ime_od(putanja), putanja, bajtovi, prava);
    const int greska = detail::objavi_novo(tmp, putanja, prava);
    if (greska == 0) {
        sinhronizuj_folder(folder_od(putanja));
        return true;
    }
    ::unlink(tmp.c_str());
    // A taken name is an expected answer, not an error; the temporary file is already removed.
    if (greska == EEXIST) return false;
    baci(putanja, greska);
}

namespace detail {

SistemskiPozivi& pozivi() {
    // One table for the whole process, returned by reference so that a replaced entry holds for
    // every later call.
    static SistemskiPozivi p{::link, ::renameat2};
    return p;
}

// Where link() is refused (FAT, exFAT, many network shares): the
// kernel's rename without replacing, else a placeholder created exclusively
// that only this writer renames over.
int objavi_novo(const std::string& tmp, const std::string& cilj, unsigned prava) {
    // link() fails with EEXIST when the name is taken, so checking and claiming are one step.
    // Afterwards both names lead to the same file and only the temporary one is removed.
    if (pozivi().link(tmp.c_str(), cilj.c_str()) == 0) {
        ::unlink(tmp.c_str());
        return 0;
    }
    // Only errors saying that a hard link cannot be made here lead to the next method. On any
    // error returned from this function tmp still exists, and the caller removes it.
    if (errno == EEXIST || (errno != EPERM && errno != ENOTSUP && errno != ENOSYS &&
                            errno != EMLINK && errno != EOPNOTSUPP))
        return errno;
    if (pozivi().renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, cilj.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno == EEXIST ||
        (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP))
        return errno;
    // O_EXCL claims the name with an empty file or fails with EEXIST, so the rename below replaces
    // this placeholder.
    const int fd = ::open(cilj.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          static_cast<mode_t>(prava));
    if (fd < 0) return errno;
    ::close(fd);
    if (::rename(tmp.c_str(), cilj.c_str()) != 0) {
        const int greska = errno;
        ::unlink(cilj.c_str());
        return greska;
    }
    return 0;
}

}  // namespace detail

bool isti_fajl(const std::string& a, const std::string& b) {
    // "-" is standard input, which may be redirected from the very file.
    const auto opisi = [](const std::string& p, struct stat& st) {
        // A pipe or terminal on standard input is not a regular file and matches nothing.
        if (p == "-") return ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode);
        return ::stat(p.c_str(), &st) == 0;
    };
    struct stat sa = {}, sb = {};
    if (!opisi(a, sa) || !opisi(b, sb)) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void ne_preko_ulaza(const std::string& cilj, const std::vector<std::string>& ulazi) {
    for (const std::string& ulaz : ulazi)
        if (isti_fajl(cilj, ulaz))
            throw GreskaZapisa("Ne pišem u " + citat(cilj) + " — to je ulazni fajl " + citat(ulaz) +
                               "; izlaz nikad ne zamjenjuje ulaz.");
}

void sacuvaj(const std::string& putanja, std::string_view bajtovi) {
    provjeri_cilj(putanja);
    mode_t prava = prava_novog();
    struct stat st {};
    if (::lstat(putanja.c_str(), &st) == 0) prava = st.st_mode & 07777;

    const std::string folder = folder_od(putanja);
    const std::string tmp = privremeni(folder, ime_od(putanja), putanja, bajtovi, prava);
    if (::rename(tmp.c_str(), putanja.c_str()) != 0) {
        const int greska = errno;
        ::unlink(tmp.c_str());
        baci(putanja, greska);
    }
    sinhronizuj_folder(folder);
}

std::string sacuvaj_novi(const std::string& folder, const std::string& ime,
                         const std::string& ekstenzija, std::string_view bajtovi) {
    const std::string prvi = folder + "/" + ime + ekstenzija;
    const mode_t prava = prava_novog();
    const std::string tmp = privremeni(folder, ime, prvi, bajtovi, prava);
    // The bytes are written once; each round only tries another name for the same temporary file.
    // Round 1 has no suffix, round 2 tries "_2".
    for (int n = 1; n <= NAJVISE_BROJACA; ++n) {
        const std::string cilj =
            folder + "/" + ime + (n > 1 ? "_" + std::to_string(n) : std::string()) + ekstenzija;
        const int greska = detail::objavi_novo(tmp, cilj, prava);
        if (greska == 0) {
            sinhronizuj_folder(folder);
            return cilj;
        }
        if (greska != EEXIST) {
            ::unlink(tmp.c_str());
            baci(cilj, greska);
        }
    }
    ::unlink(tmp.c_str());
    // All 10000 names were taken; the message gives the first one.
    baci(prvi, EEXIST);
}

}  // namespace ped::zapis
