#pragma once
// The dossier format, defined once: the template file is generated from it at build time
// and every write to a dossier is checked against it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

enum class TypeChamp {
    Texte,     // text of at most `largeur` characters
    Entier,    // 32-bit signed integer
    Petit,     // 16-bit signed integer
    Reel,      // IEEE double
    Date,      // calendar day, stored "YYYY-MM-DD"
    DateHeure, // day and time, stored "YYYY-MM-DD HH:MM:SS"
    Memo,      // text of any length
    AutoInc,   // 32-bit integer assigned by the database on insert
};

struct DefChamp {
    std::string nom;
    TypeChamp type;
    int largeur = 0; // characters, for Texte only
    bool requis = false;
};

struct DefIndex {
    std::string nom;
    std::vector<std::string> champs;
    bool primaire = false;
    bool unique = false;
    bool sansCasse = false;
    bool descendant = false;
};

struct DefTable {
    std::string nom;
    std::vector<DefChamp> champs;
    std::vector<DefIndex> index;

    // Position of a field, or -1.
    int positionChamp(std::string_view nom) const;
    const DefIndex* chercheIndex(std::string_view nom) const;
};

const std::vector<DefTable>& SchemaDossier();
// Throws ErreurDonnees for a table that is not part of the format.
const DefTable& DefinitionTable(std::string_view nom);
// Width in characters of a text field; throws ErreurDonnees for any other field.
std::size_t LargeurChamp(std::string_view table, std::string_view champ);

// Name of the database index that holds the format's index `index` of `table`: index names
// are per table in the format but global in the database ("Devise.I_Lib").
std::string NomIndexPhysique(std::string_view table, std::string_view index);

// A table, field or index name as an SQL identifier. The format's names hold no quote.
std::string Guillemets(std::string_view nom);

// Statements that create every table and index of the format in an empty database.
std::vector<std::string> InstructionsCreationSchema();

} // namespace orvane
