// `ovranik-cli izvjestaj`: the PDF report of each valid row of an equipment
// list, as the window would write it.
#pragma once

#include <string>
#include <vector>

namespace ovranik::cli {

// Runs the command with its arguments (after "izvjestaj"); returns the exit status.
int izvjestaj(int argc, char** argv, const std::vector<std::string>& argumenti);

}  // namespace ovranik::cli
