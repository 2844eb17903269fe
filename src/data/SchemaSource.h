#pragma once
// The tables and columns a source file actually has, and its database version.
#include "data/Sqlite.h"
#include "data/VersionsMmex.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace orvane {

class SchemaSource {
public:
    // Reads the schema of the main database of an open connection.
    explicit SchemaSource(sqlite::Connexion& connexion);

    int version() const { return version_; }
    bool aTable(std::string_view table) const;
    bool aColonne(std::string_view table, std::string_view colonne) const;
    bool estVide() const { return colonnes_.empty(); }
    // Whether the column is the table's INTEGER PRIMARY KEY, whose values SQLite keeps unique.
    bool estCleEntiere(std::string_view table, std::string_view colonne) const;

    // The first table or column needed by that format that is missing, as a French sentence
    // (« la table X est absente »); empty when the file has everything.
    std::string PremierManque(const FormatMmex& format) const;

private:
    int version_ = 0;
    std::map<std::string, std::set<std::string>, std::less<>> colonnes_; // upper-case names
    std::map<std::string, std::string, std::less<>> clesEntieres_;       // table → column
};

} // namespace orvane
