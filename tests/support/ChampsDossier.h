#pragma once
// Reads whole dossier rows field by field, so that a test sees both what an importer wrote
// and what it left empty.
#include <filesystem>
#include <string>
#include <vector>

namespace test {

// The fields of the rows of `table` selected by `condition` (an SQL condition), in field
// order, as "Field=value"; empty (null) fields are left out. Rows in rowid order.
std::vector<std::vector<std::string>> ChampsRenseignes(const std::filesystem::path& fichier, const std::string& table,
                                                       const std::string& condition = "1");

} // namespace test
