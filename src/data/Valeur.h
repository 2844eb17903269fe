#pragma once
// A value written to or read from a dossier field.
#include "common/Dates.h"

#include <cstdint>
#include <string>
#include <variant>

namespace orvane {

using Valeur = std::variant<std::monostate, std::int64_t, double, std::string, Date, DateHeure>;

inline bool EstVide(const Valeur& v)
{
    return std::holds_alternative<std::monostate>(v);
}

} // namespace orvane
