#pragma once
// One dossier table, opened for a step: exact-match lookups on its named indexes, and
// inserts and edits checked against the dossier format. Statements are prepared once
// per opened table and reused for every row.
#include "data/SchemaDossier.h"
#include "data/Sqlite.h"
#include "data/Valeur.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class BaseDossier;

// A row of a table: one value per field, in field order; unset fields stay empty (null).
class Enregistrement {
public:
    explicit Enregistrement(const DefTable& table);
    void fixe(std::string_view champ, Valeur valeur);
    void fixe(int position, Valeur valeur) { valeurs_.at(static_cast<std::size_t>(position)) = std::move(valeur); }
    const Valeur& valeur(std::string_view champ) const;
    const Valeur& valeur(int position) const { return valeurs_.at(static_cast<std::size_t>(position)); }
    std::string texte(std::string_view champ) const;   // empty text for null
    std::int64_t entier(std::string_view champ) const; // 0 for null
    double reel(std::string_view champ) const;         // 0 for null
    const DefTable& table() const { return *table_; }
    std::int64_t idLigne = 0; // database row id, set for rows read from the table

private:
    const DefTable* table_;
    std::vector<Valeur> valeurs_;
};

class TableDossier {
public:
    // Opens the table `nom` of an open dossier. With lignesParInstruction above 1, the rows
    // posted field by field are written that many at a time, by one statement: see posteLigne.
    explicit TableDossier(BaseDossier& base, std::string_view nom, int lignesParInstruction = 1);

    const DefTable& definition() const { return *table_; }
    Enregistrement nouveau() const { return Enregistrement(*table_); }

    // Exact-match search on the named index (case-sensitive, whatever the index options).
    bool existe(std::string_view index, std::initializer_list<Valeur> cles);
    std::optional<Enregistrement> cherche(std::string_view index, std::initializer_list<Valeur> cles);

    // Inserts the row. Values are converted to their field's type: a text longer than its
    // field is cut, an integer written to a text field is stored as its digits. A required
    // field left empty, a value outside an integer field's range, a date that does not make
    // a four-digit year or a duplicate on a unique index refuses the row with ErreurDonnees,
    // and nothing is added. So every row posted meets the format's CHECK constraints before
    // SQLite sees it.
    void poste(const Enregistrement& ligne);
    // The same, for a writer that posts row after row, field by field: each value is converted
    // and checked as it is set, fields set in the order of the table (a field passed over is
    // null), so that the first one refused stops the row as poste would. posteLigne inserts
    // the row; a field set at or before the last one set begins a new row. A table opened for
    // several rows per statement keeps the rows posted until it has that many, each checked
    // as it is posted; SQLite writes them in one statement, whose cursors stay on the pages the
    // rows go to. ecritLignesEnAttente writes those still waiting, and every other operation on
    // the table does so first: a writer calls it once its last row is posted, since a table
    // destroyed with rows waiting drops them.
    void fixeChamp(int position, const Valeur& valeur);
    void fixeChamp(int position, std::int64_t valeur);
    void fixeChamp(int position, double valeur);
    void fixeChampTexte(int position, std::string_view texte);
    void posteLigne();
    void ecritLignesEnAttente();
    // Writes back a row obtained from `cherche`, with the same checks.
    void modifie(const Enregistrement& ligne);
    // Every row, in the order of the primary index.
    void parcourt(const std::function<void(const Enregistrement&)>& action);
    void vide();
    std::int64_t nombreLignes();

private:
    sqlite::Instruction& recherche(std::string_view index);
    void lieValeurs(sqlite::Instruction& instruction, const Enregistrement& ligne);
    void lieInsertion(const Enregistrement& ligne);
    void lieChamp(std::size_t position, const Valeur& valeur);
    // The fields before `position` not set for this row: null. Usually there is none.
    void passeA(int position)
    {
        if (position != prochain_)
            passeAutresChamps(position);
    }
    void passeAutresChamps(int position);
    void lieCles(sqlite::Instruction& instruction, const DefIndex& index, std::initializer_list<Valeur> cles);
    Enregistrement litLigne(sqlite::Instruction& instruction);
    void verifieDates(const Valeur* valeurs) const; // the fields of one row
    // The statement the fields being set are bound to, and the place of the row's first value
    // among its parameters and in liees_.
    sqlite::Instruction& insertionCourante() { return lot_ > 1 ? insertionLot_ : insertion_; }
    std::size_t debutLigne() const { return static_cast<std::size_t>(enAttente_) * table_->champs.size(); }

    BaseDossier* base_;
    const DefTable* table_;
    sqlite::Instruction insertion_;
    sqlite::Instruction modification_;
    std::map<std::string, sqlite::Instruction, std::less<>> recherches_;
    // Converted values as bound, texts included, which statements read in place: liees_ for the
    // insert (one row after the other for insertionLot_), autres_ for the other statements;
    // convertis_ the values of the row being converted for the insert. One per field, so that
    // each keeps its type and its storage serves the next row.
    std::vector<Valeur> liees_;
    std::vector<Valeur> autres_;
    std::vector<Valeur> convertis_;
    int prochain_ = 0;  // the field after the last one set for the row being written
    int lot_;           // rows per insert statement
    int enAttente_ = 0; // rows posted and bound to insertionLot_, not yet written
    sqlite::Instruction insertionLot_;
    std::vector<int> champsDates_; // the positions of the date and date-and-time fields
};

// The position of the field `nom` in `table`; ErreurDonnees naming both when the table has no
// such field.
int PositionDuChamp(const DefTable& table, std::string_view nom);

// Converts a value to what the field stores, or throws ErreurDonnees with a message naming
// the table, the field and the value.
Valeur ConvertitPourChamp(const DefTable& table, const DefChamp& champ, const Valeur& valeur);

} // namespace orvane
