// What the parts of the project's controller share: a path for the system's
// calls, messages joined, an item named in a message.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "ped_logic/stavka.hpp"

namespace detail {

// The path as the system's file calls take it.
std::string u_putanju(const QString& putanja);

// The messages joined by `razmak`.
QString spojeno(const std::vector<std::string>& poruke, const QString& razmak);

// "stavka 3 "P-101"": how a message names an item of the register.
QString opis_stavke(const ped::Stavka& s, int red);

}  // namespace detail
