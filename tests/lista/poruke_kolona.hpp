// How the list reader gives a message of the shared numeric checks: the
// field's message as the window shows it, then the column and its cell,
// quoted, or that the column is missing. For short printable cells only; the
// exact form, shortening and escaping included, is pinned by its own test.
#pragma once

#include <optional>
#include <string>
#include <string_view>

inline std::string u_koloni(std::string poruka, std::string_view kolona,
                            std::optional<std::string_view> celija) {
    if (!poruka.empty() && poruka.back() == '.') poruka.pop_back();
    poruka += " (kolona " + std::string(kolona);
    if (!celija) return poruka + " nedostaje).";
    std::string_view c = *celija;
    while (!c.empty() && (c.front() == ' ' || c.front() == '\t')) c.remove_prefix(1);
    while (!c.empty() && (c.back() == ' ' || c.back() == '\t')) c.remove_suffix(1);
    if (c.empty()) return poruka + ").";
    return poruka + ": \"" + std::string(c) + "\").";
}
