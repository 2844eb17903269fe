#pragma once
// The source side of the data module: a Money Manager EX file of any version read, opened
// read-only and presented as a 1.3 file, and its datasets. Rows are streamed; each dataset
// knows its row count before its first row.
#include "data/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class BaseSource;

// One source dataset, open while the object lives. Columns are found by name without
// regard to case. A NULL reads as 0 or as the empty text.
class JeuSource {
public:
    // sqlNombre, when given, counts the same rows as sql does, more cheaply.
    JeuSource(BaseSource& base, std::string_view nom, std::string_view sql, std::string_view sqlNombre = {});
    // Counted on the first call, by a statement of its own: a dataset only walked pays nothing.
    int nombreLignes() const;
    // Moves to the next row (the first one on the first call); false past the last row.
    bool suivante();

    int colonne(std::string_view nom) const; // throws ErreurDonnees when absent
    std::int32_t entier(int colonne) const;
    double reel(int colonne) const;
    std::string texte(int colonne) const;
    // The same into `dans`, whose storage serves from one row to the next.
    void texte(int colonne, std::string& dans) const;
    bool estNull(int colonne) const;
    std::int32_t entier(std::string_view nom) const { return entier(colonne(nom)); }
    double reel(std::string_view nom) const { return reel(colonne(nom)); }
    std::string texte(std::string_view nom) const { return texte(colonne(nom)); }
    bool estNull(std::string_view nom) const { return estNull(colonne(nom)); }

private:
    BaseSource* base_;
    std::string nom_;
    std::string sqlNombre_;
    sqlite::Instruction instruction_;
    std::vector<std::string> colonnes_; // upper-case names
    mutable int nombreLignes_ = -1;     // -1 until counted
};

// The split rows of one parent transaction, in the order of their row ids. Parents asked for in
// increasing order of id (as the transactions are read) are served by one walk over the split
// rows in order of parent id; any other is looked up through a statement bound to its id.
class RechercheVentilations {
public:
    RechercheVentilations(BaseSource& base, std::string_view table);
    void ouvre(std::int64_t transId); // the rows of one parent
    bool suivante();
    std::int32_t categId() const;
    std::int32_t subCategId() const;
    double montant() const;
    void ferme();

private:
    void avanceParcours();
    const sqlite::Instruction& courante() const { return enParcours_ ? parcours_ : instruction_; }

    sqlite::Instruction instruction_; // the rows of one parent id
    sqlite::Instruction parcours_;    // every row, by parent id then row id
    bool enParcours_ = false;         // the parent opened is served by parcours_
    bool parcoursCommence_ = false;
    bool parcoursFini_ = false;
    bool premiere_ = false;   // parcours_ stands on the first row of the parent, not yet read
    bool finParent_ = false;  // the parent's rows have all been read
    std::int64_t parent_ = 0; // the parent opened last through parcours_
};

// A column of the source that holds an amount.
struct MontantSource {
    const char* ligne; // what a row is called in a message: "Transaction"
    const char* table;
    const char* id;
    const char* colonne;
};
const std::vector<MontantSource>& MontantsSource();

// An amount stored as text or bytes: the column (index in MontantsSource), the row's id, the
// value as stored and the number SQLite reads in it.
struct MontantNonNumerique {
    std::int64_t sorte = 0;
    std::int64_t id = 0;
    std::string valeur;
    double lu = 0;
};
// Every amount of the source stored as text or bytes, in the order of MontantsSource, then of the
// rows; from a source presented as a 1.3 file.
std::vector<MontantNonNumerique> LitMontantsNonNumeriques(sqlite::Connexion& source);

// An id or a code the dossier can hold; `ou` names the column for the message.
std::int32_t En32Bits(std::int64_t valeur, const std::string& ou);

class BaseSource {
public:
    BaseSource() = default;
    ~BaseSource() = default;
    BaseSource(const BaseSource&) = delete;
    BaseSource& operator=(const BaseSource&) = delete;

    // Opens the file read-only, so that neither its bytes nor its date ever change and no
    // side file appears beside it. Throws ErreurDonnees with a French explanation.
    void OuvreBaseMNY(const std::filesystem::path& sNomFicMny);
    void FermeBaseMNY(); // harmless when closed
    bool ouverte() const { return connexion_.ouverte(); }

    // Transactions in the program's trash (database version 16 and later): never read.
    std::int64_t nombreOperationsCorbeille() const { return nombreOperationsCorbeille_; }

    // The InfoValue of the one row named sParam; the empty text for none or several.
    std::string InfoTable(std::string_view sParam);
    // BASECURRENCYID read as every id of the file is read (' 11' and '11.0' are 11), as text:
    // the code of the dossier's currency. The examination has refused a file without one.
    std::string DeviseDeBase();

    JeuSource fdtCurrencyFormats();
    JeuSource fdtPayee();
    JeuSource fdqCategTree();
    JeuSource fdqCurrencyHistory();
    JeuSource fdqAccountList();
    JeuSource fdqAssets();
    JeuSource fdqCheckingAccount();
    JeuSource fdqBillsDeposits();
    // Transactions (or scheduled transactions) whose account does not exist: Money Manager EX
    // shows them in no account. Columns Id, TransDate, TransAmount, AccountId.
    JeuSource fdqOperationsSansCompte();
    JeuSource fdqEcheancesSansCompte();
    RechercheVentilations fdqSplitTransactions();
    RechercheVentilations fdqBudgetSplitTransactions();

    sqlite::Connexion& connexion();
    // Reformulates a database error of the source as a French message.
    [[noreturn]] void signaleErreur(std::string_view contexte, const std::exception& e) const;

private:
    sqlite::Connexion connexion_;
    std::string nomFichier_;
    std::int64_t nombreOperationsCorbeille_ = 0;
};

} // namespace orvane
