#pragma once
// One small household data set written in the shape of Money Manager EX database version 0
// (before 1.3), 7 (1.3) or 21 (today's), so that tests can check every version gives the
// same dossier.
#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct ExtrasVersion21 {
    bool troisiemeNiveau = false; // "Gaz" under "Énergie" under "Logement", with a transaction
    bool corbeille = false;       // two transactions in the trash, one of them split
};

// version: 0, 7 or 21.
void EcritJeuVersion(const std::filesystem::path& chemin, int version, ExtrasVersion21 extras = {});

// Every row of every table of a dossier, as sorted texts per table, with what legitimately
// differs between two runs or two versions of the source left out: the dossier's identity
// row and dates, and category codes, which are replaced by the category's labels.
std::vector<std::string> ContenuComparable(const std::filesystem::path& dossier);

} // namespace test
