#pragma once
// A file of any version read as a 1.3 file: temporary tables and views of the connection's
// temp database, never of the file itself, that take the place of the file's own tables for
// every statement of the readers. A 1.3 file needs none and is read as it is.
#include "data/CategoriesImbriquees.h"
#include "data/SchemaSource.h"
#include "data/Sqlite.h"

#include <cstdint>
#include <vector>

namespace orvane {

// Creates what the version needs: a missing table as an empty one, a missing column as NULL,
// nested categories folded into categories and sub-categories (every reference following),
// the transactions of the trash left out (their split rows are never looked up), dates with
// a time read as their date.
void PresenteEnVersion13(sqlite::Connexion& connexion, const SchemaSource& schema, const FormatMmex& format);

// Reads the file's version and presents it as above; throws ErreurDonnees for a version this program
// does not read. Returns the file's format.
FormatMmex PresenteEnVersion13(sqlite::Connexion& connexion);

// The transactions waiting in the program's trash: left out of the migration.
std::int64_t NombreOperationsCorbeille(sqlite::Connexion& connexion, const FormatMmex& format);

// The nested categories of the file, as read from CATEGORY_V1.
std::vector<CategorieImbriquee> LitCategoriesImbriquees(sqlite::Connexion& connexion);

} // namespace orvane
