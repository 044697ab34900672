/*
 * Guards a project with a lock file beside it that records the owner as JSON. Unless told to take
 * over, zakljucaj creates the file only where none exists; on finding one it reads the owner back
 * and either replaces a dead process's lock or reports who holds it. The Brava it returns removes
 * the file at the end of its life, but only while its own record is still there. Separately,
 * otisak and its comparison tell whether a file changed on disk.
 */
#include "projekat/brava.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>

#include "zapis/zapis.hpp"

namespace ped::projekat {

namespace detail {

std::string korisnik() {
    if (const passwd* p = ::getpwuid(::getuid()); p && p->pw_name) return p->pw_name;
    if (const char* u = std::getenv("USER")) return u;
    return "?";
}

std::string racunar() {
    char ime[256] = {};
    if (::gethostname(ime, sizeof ime - 1) != 0) return "?";
    return ime;
}

std::string sada() {
    const std::time_t t = std::time(nullptr);
    std::tm u{};
    ::gmtime_r(&t, &u);
    char s[32];
    std::strftime(s, sizeof s, "%Y-%m-%dT%H:%M:%SZ", &u);
    return s;
}

std::optional<std::string> procitaj(const std::string& putanja) {
    std::ifstream f(putanja, std::ios::binary);
    if (!f) return std::nullopt;
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return s.substr(0, 64 * 1024);
}

}  // namespace detail

std::string putanja_brave(const std::string& projekat) { return projekat + ".lock"; }

Vlasnik ovaj_proces() {
    static std::atomic<std::uint64_t> brojac{0};
    // The counter tells apart two locks this process takes within one second.
    return {detail::korisnik(), detail::racunar(), static_cast<long long>(::getpid()),
            detail::sada(), ++brojac};
}

bool zastarjela(const Vlasnik& v) {
    // Only a pid of this machine can be tested, and for 0 or a negative one kill would address
    // process groups.
    if (v.racunar != detail::racunar() || v.pid <= 0) return false;
    // Signal 0 sends nothing and only checks the pid. EPERM means the process lives under another
    // user, so just ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(v.pid), 0) != 0 && errno == ESRCH;
}

std::string u_tekst(const Vlasnik& v) {
    QJsonObject o;
    o["korisnik"] = QString::fromStdString(v.korisnik);
    o["racunar"] = QString::fromStdString(v.racunar);
    o["pid"] = static_cast<qint64>(v.pid);
    o["od"] = QString::fromStdString(v.od);
    o["broj"] = QString::number(v.broj);
    return QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

std::optional<Vlasnik> iz_teksta(const std::string& tekst) {
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString(tekst));
    if (!d.isObject()) return std::nullopt;
    const QJsonObject o = d.object();
    if (!o["korisnik"].isString() || !o["racunar"].isString() || !o["od"].isString())
        return std::nullopt;
    // A missing pid or broj reads as 0, and with pid 0 the lock is never judged stale.
    return Vlasnik{o["korisnik"].toString().toStdString(), o["racunar"].toString().toStdString(),
                   o["pid"].toInteger(), o["od"].toString().toStdString(),
                   o["broj"].toString().toULongLong()};
}

IshodBrave zakljucaj(const std::string& projekat, bool preuzmi) {
    const std::string putanja = putanja_brave(projekat);
    const Vlasnik ja = ovaj_proces();
    try {
        if (preuzmi) {
            // Overwrites whatever owner stands there; the former holder can notice through
            // jos_nasa.
            zapis::sacuvaj(putanja, u_tekst(ja));
            return {Brava(putanja, ja), std::nullopt, {}};
        }
        // A stale lock (its process gone on this machine) is taken over at
        // once; a damaged one is shown as held by an unknown owner.
        for (int pokusaj = 0; pokusaj < 2; ++pokusaj) {
            // Answers false when the file exists. The second round serves a lock released between
            // this call and the read; if that round cannot read the file either, the error text
            // below is answered.
            if (zapis::sacuvaj_ako_nema(putanja, u_tekst(ja))) return {Brava(putanja, ja), {}, {}};
            const auto tekst = detail::procitaj(putanja);
            if (!tekst) continue;  // released meanwhile
            const auto drugi = iz_teksta(*tekst);
            if (drugi && zastarjela(*drugi)) {
                zapis::sacuvaj(putanja, u_tekst(ja));
                return {Brava(putanja, ja), {}, {}};
            }
            return {std::nullopt, drugi.value_or(Vlasnik{"?", "?", 0, "?"}), {}};
        }
        return {std::nullopt, std::nullopt, "Ne mogu zaključati projekat."};
    } catch (const zapis::GreskaZapisa& e) {
        return {std::nullopt, std::nullopt, e.what()};
    }
}

Brava::Brava(Brava&& b) noexcept
    : putanja_(std::move(b.putanja_)), vlasnik_(std::move(b.vlasnik_)) {
    // An empty path means nothing is held, so the emptied object's destructor removes nothing.
    b.putanja_.clear();
}

Brava& Brava::operator=(Brava&& b) noexcept {
    if (this != &b) {
        // The lock held so far must go first, or its file would stay behind with no object to
        // remove it.
        pusti();
        putanja_ = std::move(b.putanja_);
        vlasnik_ = std::move(b.vlasnik_);
        b.putanja_.clear();
    }
    return *this;
}

Brava::~Brava() { pusti(); }

bool Brava::jos_nasa() const {
    if (putanja_.empty()) return false;
    const auto tekst = detail::procitaj(putanja_);
    const auto v = tekst ? iz_teksta(*tekst) : std::nullopt;
    // An unreadable or damaged file counts as not ours, so pusti leaves it in place.
    return v && *v == vlasnik_;
}

void Brava::pusti() {
    // A lock another window took over is theirs now.
    if (jos_nasa()) ::unlink(putanja_.c_str());
    putanja_.clear();
}

std::optional<Otisak> otisak(const std::string& putanja) {
    struct stat st = {};
    if (::stat(putanja.c_str(), &st) != 0) return std::nullopt;
    // Device and inode catch a file replaced by renaming; a time of 5 s and 7 ns becomes
    // 5000000007.
    return Otisak{
        static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
        static_cast<std::uint64_t>(st.st_size),
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool promijenjen_na_disku(const std::string& putanja, const std::optional<Otisak>& pri_otvaranju) {
    // Absent both times compares equal, while present against absent counts as changed.
    return otisak(putanja) != pri_otvaranju;
}

}  // namespace ped::projekat
