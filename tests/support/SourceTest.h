#pragma once
// A Money Manager EX 1.3 file built by a test, row by row.
#include "data/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <variant>

namespace test {

using ValeurSql = std::variant<std::nullptr_t, std::int64_t, int, double, std::string, const char*>;

class SourceTest {
public:
    // Creates the file with every table of a 1.3 file and BASECURRENCYID = baseCurrency
    // (none when baseCurrency is empty).
    explicit SourceTest(std::filesystem::path chemin, const std::string& baseCurrency = "1");
    const std::filesystem::path& chemin() const { return chemin_; }

    void execute(const std::string& sql);
    void insere(const std::string& table, std::initializer_list<std::pair<const char*, ValeurSql>> colonnes);

    // Common rows, with the habits of real files (-1 for unused ids).
    void devise(int id, const std::string& nom, const std::string& iso, int scale = 100,
                const std::string& prefixe = "", const std::string& suffixe = "");
    void compte(int id, const std::string& nom, int devise, double soldeInitial = 0, const std::string& statut = "Open",
                const std::string& favori = "TRUE");
    void tiers(int id, const std::string& nom, int categ = -1, int sousCateg = -1);
    void categorie(int id, const std::string& nom);
    void sousCategorie(int id, int categ, const std::string& nom);
    void operation(int id, int compte, const std::string& code, double montant, const std::string& date, int tiers = -1,
                   int categ = -1, int sousCateg = -1, int versCompte = -1, double montantVers = 0,
                   const std::string& statut = "");
    void ferme(); // closes the connection, so that the file can be read by a migration

private:
    void rouvre();
    std::filesystem::path chemin_;
    orvane::sqlite::Connexion connexion_;
};

// Runs `ajout` (rows of CHECKINGACCOUNT_V1) while the file's schema does not name the index
// IDX_OPERATIONS_COMPTE: the index lacks those rows. Every page stays sound, so SQLite's quick
// check does not see it.
void AbimeIndex(const std::filesystem::path& fichier, const std::string& ajout);

} // namespace test
