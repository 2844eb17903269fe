#pragma once
#include <cstdint>
#include <filesystem>

namespace orvane {

struct VersionFichierInfo {
    std::uint16_t majeure = 0;
    std::uint16_t mineure = 0;
    std::uint16_t revision = 0;
    std::uint16_t construction = 0;
};

// The file version recorded in a program file: on Windows its version resource; elsewhere
// the same fixed block, which the build embeds in every executable of the project.
// 0.0.0.0 when the file carries none or cannot be read.
VersionFichierInfo VersionFichier(const std::filesystem::path& chemin);

// Full path of the running program's own file.
std::filesystem::path CheminProgramme();

} // namespace orvane
