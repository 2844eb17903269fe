#pragma once
// Paths as UTF-8 texts, the form in which the program handles every text.
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

inline std::string TexteChemin(const std::filesystem::path& chemin)
{
    const std::u8string u = chemin.u8string();
    return std::string(u.begin(), u.end());
}

inline std::filesystem::path CheminTexte(std::string_view utf8)
{
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

} // namespace orvane
