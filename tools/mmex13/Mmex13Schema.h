#pragma once
// The tables of a Money Manager EX 1.3 data file that the migration reads, as that
// version creates them: used to build test sources and generated demo files.
#include <string>

namespace mmex13 {

// Statements that create the tables (and the INFOTABLE_V1 rows of an empty 1.3 file,
// DATAVERSION included) in an empty SQLite database.
const std::string& SqlSchema();

} // namespace mmex13
