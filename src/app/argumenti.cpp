/*
 * Answers the program's own options and judges the arguments that remain. Both functions scan argv
 * from index 1 and share one convention: an empty optional means carry on, a number is the exit
 * status to end with. The first passes over whatever it does not recognise, because Qt's options
 * may still be there; the second runs after Qt and is strict.
 */
#include "app/argumenti.hpp"

#include <cstdio>
#include <string_view>

#include "verzija/verzija.hpp"

const std::string_view UPOTREBA_PROGRAMA =
    "Upotreba:\n"
    "  ovranik [--help | --version]\n"
    "  ovranik [FAJL]\n"
    "\n"
    "Razvrstava jednu opremu pod pritiskom prema Direktivi 2014/68/EU (PED): tabela\n"
    "Priloga II, kategorija (DIP/SEP, I do IV), izuzeci i moduli ocjenjivanja\n"
    "usklađenosti Priloga III, sa dijagramom i PDF izvještajem. Forme, stil, slike i\n"
    "tekst direktive čita iz foldera u kojem je instaliran (ui/, images/, doc/).\n"
    "FAJL je projekat (.ovranik), koji se otvara, ili lista opreme (.csv, .xlsx,\n"
    ".ods), koja se uvozi u novi projekat. Cijele liste opreme razvrstava i\n"
    "ovranik-cli.\n"
    "  --help     ova pomoć\n"
    "  --version  verzija programa\n"
    "Opcije Qt-a (npr. -platform offscreen) idu Qt-u.\n";

namespace {

void pisi(std::FILE* tok, std::string_view tekst) {
    // Written by length, since a string_view need not end in a null character.
    std::fwrite(tekst.data(), 1, tekst.size(), tok);
}

}  // namespace

std::optional<int> odgovori_na_argumente(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") {
            pisi(stdout, UPOTREBA_PROGRAMA);
            return 0;
        }
        if (a == "--version") {
            std::printf("ovranik %s\n", ovranik::VERZIJA);
            return 0;
        }
    }
    return std::nullopt;
}

std::optional<int> provjeri_preostale_argumente(int argc, const char* const* argv,
                                                std::string* fajl) {
    bool kraj_opcija = false;  // after "--" a file may begin with "-"
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--" && !kraj_opcija) {
            kraj_opcija = true;
            continue;
        }
        const bool opcija = !kraj_opcija && a.starts_with('-');
        // An empty `fajl` means the place is still free, so the caller must pass in an empty
        // string. A second file, an empty argument or a null `fajl` falls through to the error.
        // "-a.csv" is an option, but after "--" it is a file.
        if (!opcija && !a.empty() && fajl && fajl->empty()) {
            *fajl = std::string(a);
            continue;
        }
        std::fprintf(stderr, "ovranik: nepoznat argument \"%s\".\n\n", argv[i]);
        pisi(stderr, UPOTREBA_PROGRAMA);
        return GRESKA_UPOTREBE_PROGRAMA;
    }
    return std::nullopt;
}
