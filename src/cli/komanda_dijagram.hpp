// `ovranik-cli dijagram`: writes a table's Annex II diagram as a PNG image,
// as the window's canvas would.
#pragma once

#include <string>
#include <vector>

namespace ovranik::cli {

// Runs the command with its arguments (after "dijagram"); returns the exit status.
int dijagram(int argc, char** argv, const std::vector<std::string>& argumenti);

}  // namespace ovranik::cli
