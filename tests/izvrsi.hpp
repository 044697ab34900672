// Runs a built program from a shell, as a user would, and keeps its exit
// status and what it wrote on standard output and standard error.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace izvrsi_test {

struct Izvrsenje {
    int status = -1;  // -1 when the program did not exit normally
    std::string izlaz, greske;
};

inline std::string u_navodnicima(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
}

// `okruzenje` holds `env` arguments put before the program ("-u DISPLAY",
// "QT_QPA_PLATFORM=offscreen"); standard input is empty. A program still
// running after a minute is stopped and reported as status 124.
inline Izvrsenje izvrsi(const std::string& program, const std::vector<std::string>& argumenti,
                        const std::vector<std::string>& okruzenje = {}) {
    namespace fs = std::filesystem;
    static int brojac = 0;
    const fs::path folder =
        fs::temp_directory_path() /
        ("ovranik_izvrsi_" + std::to_string(::getpid()) + "_" + std::to_string(++brojac));
    fs::create_directories(folder);
    const fs::path izlaz = folder / "izlaz", greske = folder / "greske";

    std::string komanda = "env";
    for (const auto& o : okruzenje) komanda += " " + u_navodnicima(o);
    komanda += " timeout 60 " + u_navodnicima(program);
    for (const auto& a : argumenti) komanda += " " + u_navodnicima(a);
    komanda +=
        " < /dev/null > " + u_navodnicima(izlaz.string()) + " 2> " + u_navodnicima(greske.string());
    const int s = std::system(komanda.c_str());

    const auto procitaj = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    };
    Izvrsenje r;
    r.status = s != -1 && WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    r.izlaz = procitaj(izlaz);
    r.greske = procitaj(greske);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return r;
}

}  // namespace izvrsi_test
