#pragma once
// Thin RAII layer over the SQLite C library, shared by the source and the dossier sides.
#include "common/Erreurs.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace orvane::sqlite {

// An error reported by SQLite, with its extended result code.
class ErreurSqlite : public ErreurDonnees {
public:
    ErreurSqlite(int code, const std::string& message) : ErreurDonnees(message), code_(code) { }
    int code() const { return code_; }

private:
    int code_;
};

// A "file:" URI for a path, every special character escaped.
std::string UriFichier(const std::filesystem::path& chemin);

class Connexion {
public:
    Connexion() = default;
    // flags are those of sqlite3_open_v2; uri may carry query options ("file:...?mode=ro").
    Connexion(const std::string& uri, int flags);
    ~Connexion();
    Connexion(Connexion&& autre) noexcept;
    Connexion& operator=(Connexion&& autre) noexcept;
    Connexion(const Connexion&) = delete;
    Connexion& operator=(const Connexion&) = delete;

    bool ouverte() const { return db_ != nullptr; }
    void ferme();
    void execute(const std::string& sql); // statements without parameters nor rows
    sqlite3* get() const { return db_; }
    std::string messageErreur() const;

private:
    sqlite3* db_ = nullptr;
};

// One prepared statement; parameters are bound by name (":Nom") or position (1-based).
class Instruction {
public:
    Instruction() = default;
    Instruction(Connexion& connexion, std::string_view sql);
    ~Instruction();
    Instruction(Instruction&& autre) noexcept;
    Instruction& operator=(Instruction&& autre) noexcept;
    Instruction(const Instruction&) = delete;
    Instruction& operator=(const Instruction&) = delete;

    bool preparee() const { return stmt_ != nullptr; }
    int indexParametre(std::string_view nom) const; // throws when absent
    void lieNull(int index);
    void lieEntier(int index, std::int64_t valeur);
    void lieReel(int index, double valeur);
    void lieTexte(int index, std::string_view valeur);
    // Binds the text without copying it: it must stay unchanged until the statement has run
    // and been reset, or the parameter bound anew.
    void lieTexteSansCopie(int index, const std::string& valeur);
    void lieEntier(std::string_view nom, std::int64_t valeur) { lieEntier(indexParametre(nom), valeur); }
    void lieTexte(std::string_view nom, std::string_view valeur) { lieTexte(indexParametre(nom), valeur); }

    // Moves to the next row; false past the last one. Errors throw ErreurDonnees.
    bool pas();
    // Runs a statement that returns no row, then makes it ready to run again.
    void executeEtReinitialise();
    void reinitialise(); // ready to run again, bindings kept

    int nombreColonnes() const;
    std::string nomColonne(int colonne) const;
    bool estNull(int colonne) const;
    bool estEntier(int colonne) const; // stored as an integer
    std::int64_t entier64(int colonne) const;
    double reel(int colonne) const;
    std::string texte(int colonne) const;
    // The text of the column where SQLite holds it, until the next step or reset.
    std::string_view texteEnPlace(int colonne) const;

private:
    [[noreturn]] void echec(int code) const;
    sqlite3_stmt* stmt_ = nullptr;
    sqlite3* db_ = nullptr;
};

} // namespace orvane::sqlite
