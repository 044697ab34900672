// The program's own command-line arguments: --help and --version, answered
// before Qt starts so that they need no display; everything else is Qt's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline constexpr int GRESKA_UPOTREBE_PROGRAMA = 2;

extern const std::string_view UPOTREBA_PROGRAMA;

// --help or --version among the arguments: prints the answer on standard
// output and returns 0; otherwise nothing.
std::optional<int> odgovori_na_argumente(int argc, const char* const* argv);

// Called with what Qt left of the arguments: one file to open (a project or
// a list) goes into `fajl`; an option, or a second file, is a usage error,
// reported with the usage on standard error (status 2).
std::optional<int> provjeri_preostale_argumente(int argc, const char* const* argv,
                                                std::string* fajl = nullptr);
