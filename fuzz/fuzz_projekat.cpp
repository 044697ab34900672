// libFuzzer target: arbitrary bytes as a project file (.ovranik).
//
//   CC=clang CXX=clang++ cmake -S . -B build-fuzz -DOVRANIK_FUZZ=ON -DOVRANIK_GUI=OFF \
//     -DOVRANIK_TESTS=OFF -DOVRANIK_BENCH=OFF
//   cmake --build build-fuzz -j2 && build-fuzz/fuzz_projekat -max_total_time=60
//
// Besides crashes and sanitizer reports it stops on a broken promise: neither
// a project nor a message; a message that is not UTF-8; a project that, saved
// and read again, is not the same project or is read with messages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "lista/csv_citac.hpp"
#include "projekat/projekat.hpp"

namespace {

void provjeri(bool uslov, const char* sta) {
    if (uslov) return;
    std::fprintf(stderr, "fuzz_projekat: %s\n", sta);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace pr = ped::projekat;
    const pr::Ucitano ucitano =
        pr::procitaj(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string& p : ucitano.poruke)
        provjeri(ovranik::lista::ispravan_utf8(p), "a message that is not UTF-8");
    if (!ucitano.projekat) {
        provjeri(!ucitano.poruke.empty(), "neither a project nor a message");
        return 0;
    }
    const pr::Projekat& projekat = *ucitano.projekat;
    const std::string json = pr::u_json(projekat);
    provjeri(ovranik::lista::ispravan_utf8(json), "a project file that is not UTF-8");
    const pr::Ucitano ponovo = pr::procitaj(json);
    provjeri(ponovo.projekat.has_value(), "a saved project does not read back");
    provjeri(ponovo.projekat->stavke.size() == projekat.stavke.size(),
             "a saved project reads back with other items");
    // A project read without a word is saved as it was read: read again, it
    // is the same project, again without a word. (A value that could not be
    // read is saved as its default; the item failed on it and said so.)
    const bool cisto = ucitano.poruke.empty() &&
                       std::all_of(projekat.stavke.begin(), projekat.stavke.end(),
                                   [](const ped::Stavka& s) { return s.neprocitano.empty(); });
    if (!cisto) return 0;
    provjeri(ponovo.poruke.empty(), "a saved project reads back with messages");
    provjeri(*ponovo.projekat == projekat, "a saved project reads back changed");
    return 0;
}
