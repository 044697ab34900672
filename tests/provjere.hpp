// Assertions and descriptions shared by the tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace provjere {

// Whether tekst contains dio, with both in the failure message.
inline ::testing::AssertionResult sadrzi(const std::string& tekst, std::string_view dio) {
    if (tekst.find(dio) != std::string::npos) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "\"" << tekst << "\" does not contain \"" << dio << "\"";
}

// A command line's arguments as one text, for trace messages.
inline std::string opis(const std::vector<std::string>& argumenti) {
    std::string r;
    for (const auto& s : argumenti) r += s + " ";
    return r;
}

}  // namespace provjere
