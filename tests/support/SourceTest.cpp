/*
 * Builds a Money Manager EX 1.3 source file through one SQLite connection that can be closed and
 * reopened on demand. The constructor creates the file and its full 1.3 schema; execute, insere
 * and the row helpers built on insere each call rouvre first, so a test may call ferme to let a
 * migration read the file and then go on writing. insere prepares a parameterised INSERT and binds
 * each value according to its variant alternative. AbimeIndex works on a closed file through
 * connections of its own.
 */
#include "support/SourceTest.h"

#include "Mmex13Schema.h"

#include <sqlite3.h>

namespace test {

SourceTest::SourceTest(std::filesystem::path chemin, const std::string& baseCurrency)
    : chemin_(std::move(chemin)), connexion_(chemin_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
{
    // A test file needs no durability: this keeps fixtures fast and leaves no side file.
    connexion_.execute("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;");
    connexion_.execute(mmex13::SqlSchema());
    // An empty baseCurrency leaves INFOTABLE_V1 without a BASECURRENCYID row.
    if (!baseCurrency.empty())
        insere("INFOTABLE_V1", {{"INFONAME", "BASECURRENCYID"}, {"INFOVALUE", baseCurrency}});
}

void SourceTest::execute(const std::string& sql)
{
    rouvre();
    connexion_.execute(sql);
}

void SourceTest::insere(const std::string& table, std::initializer_list<std::pair<const char*, ValeurSql>> colonnes)
{
    rouvre();
    std::string noms;
    std::string marques;
    for (const auto& [nom, valeur] : colonnes) {
        // Names and "?" marks are built in the same order, so the k-th mark (binding index k,
        // counted from 1) receives the k-th pair's value: {{"A", 1}, {"B", "x"}} gives "INSERT
        // INTO T (A, B) VALUES (?, ?)" with 1 bound at 1 and "x" at 2.
        noms += (noms.empty() ? "" : ", ") + std::string(nom);
        marques += marques.empty() ? "?" : ", ?";
    }
    orvane::sqlite::Instruction insertion(connexion_,
                                          "INSERT INTO " + table + " (" + noms + ") VALUES (" + marques + ")");
    int i = 1;
    for (const auto& [nom, valeur] : colonnes) {
        // Alternatives are tested one by one: nullptr binds SQL NULL, int and std::int64_t both
        // bind as integers, and the last branch handles const char*, the only alternative left by
        // then.
        if (std::holds_alternative<std::nullptr_t>(valeur))
            insertion.lieNull(i);
        else if (const auto* e = std::get_if<std::int64_t>(&valeur))
            insertion.lieEntier(i, *e);
        else if (const auto* n = std::get_if<int>(&valeur))
            insertion.lieEntier(i, *n);
        else if (const auto* d = std::get_if<double>(&valeur))
            insertion.lieReel(i, *d);
        else if (const auto* s = std::get_if<std::string>(&valeur))
            insertion.lieTexte(i, *s);
        else
            insertion.lieTexte(i, std::get<const char*>(valeur));
        ++i;
    }
    insertion.executeEtReinitialise();
}

void SourceTest::devise(int id, const std::string& nom, const std::string& iso, int scale, const std::string& prefixe,
                        const std::string& suffixe)
{
    // Every currency gets "," as decimal point, a space as group separator and a conversion rate
    // of 1.
    insere("CURRENCYFORMATS_V1", {{"CURRENCYID", id},
                                  {"CURRENCYNAME", nom},
                                  {"PFX_SYMBOL", prefixe},
                                  {"SFX_SYMBOL", suffixe},
                                  {"DECIMAL_POINT", ","},
                                  {"GROUP_SEPARATOR", " "},
                                  {"SCALE", scale},
                                  {"BASECONVRATE", 1.0},
                                  {"CURRENCY_SYMBOL", iso}});
}

void SourceTest::compte(int id, const std::string& nom, int devise, double soldeInitial, const std::string& statut,
                        const std::string& favori)
{
    // Every account is created with type Checking.
    insere("ACCOUNTLIST_V1", {{"ACCOUNTID", id},
                              {"ACCOUNTNAME", nom},
                              {"ACCOUNTTYPE", "Checking"},
                              {"STATUS", statut},
                              {"INITIALBAL", soldeInitial},
                              {"FAVORITEACCT", favori},
                              {"CURRENCYID", devise}});
}

void SourceTest::tiers(int id, const std::string& nom, int categ, int sousCateg)
{
    insere("PAYEE_V1", {{"PAYEEID", id}, {"PAYEENAME", nom}, {"CATEGID", categ}, {"SUBCATEGID", sousCateg}});
}

void SourceTest::categorie(int id, const std::string& nom)
{
    insere("CATEGORY_V1", {{"CATEGID", id}, {"CATEGNAME", nom}});
}

void SourceTest::sousCategorie(int id, int categ, const std::string& nom)
{
    insere("SUBCATEGORY_V1", {{"SUBCATEGID", id}, {"CATEGID", categ}, {"SUBCATEGNAME", nom}});
}

void SourceTest::operation(int id, int compte, const std::string& code, double montant, const std::string& date,
                           int tiers, int categ, int sousCateg, int versCompte, double montantVers,
                           const std::string& statut)
{
    // TRANSACTIONNUMBER and NOTES are written as empty texts, not NULL, and FOLLOWUPID as -1.
    insere("CHECKINGACCOUNT_V1", {{"TRANSID", id},
                                  {"ACCOUNTID", compte},
                                  {"TOACCOUNTID", versCompte},
                                  {"PAYEEID", tiers},
                                  {"TRANSCODE", code},
                                  {"TRANSAMOUNT", montant},
                                  {"STATUS", statut},
                                  {"TRANSACTIONNUMBER", ""},
                                  {"NOTES", ""},
                                  {"CATEGID", categ},
                                  {"SUBCATEGID", sousCateg},
                                  {"TRANSDATE", date},
                                  {"FOLLOWUPID", -1},
                                  {"TOTRANSAMOUNT", montantVers}});
}

void SourceTest::rouvre()
{
    if (!connexion_.ouverte()) {
        connexion_ = orvane::sqlite::Connexion(chemin_.string(), SQLITE_OPEN_READWRITE);
        connexion_.execute("PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;");
    }
}

void SourceTest::ferme()
{
    connexion_.ferme();
}

// Creates the index, saves its SQL and root page, deletes its schema row with writable_schema,
// runs `ajout`, then writes the schema row back with the same root page. Each step opens a new
// connection, so each one reads the schema as the previous step left it on disk.
void AbimeIndex(const std::filesystem::path& fichier, const std::string& ajout)
{
    const auto execute = [&](const std::string& sql) {
        orvane::sqlite::Connexion(fichier.string(), SQLITE_OPEN_READWRITE).execute(sql);
    };
    execute("CREATE INDEX IDX_OPERATIONS_COMPTE ON CHECKINGACCOUNT_V1 (ACCOUNTID)");
    std::string definition;
    std::string page;
    {
        orvane::sqlite::Connexion connexion(fichier.string(), SQLITE_OPEN_READWRITE);
        orvane::sqlite::Instruction ligne(
            connexion, "SELECT sql, rootpage FROM sqlite_schema WHERE name = 'IDX_OPERATIONS_COMPTE'");
        // The index was just created, so this single step finds its row; the root page is kept as
        // text and later pasted into the restoring INSERT.
        ligne.pas();
        definition = ligne.texte(0);
        page = ligne.texte(1);
        connexion.execute("PRAGMA writable_schema = ON; DELETE FROM sqlite_schema WHERE name = "
                          "'IDX_OPERATIONS_COMPTE'; PRAGMA writable_schema = OFF;");
    }
    // With its schema row gone, SQLite does not know the index exists, so these rows reach the
    // table but never the index pages.
    execute(ajout);
    // Restoring the row with the old root page brings back the index b-tree as it was before
    // `ajout`, without the added rows.
    execute("PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('index', 'IDX_OPERATIONS_COMPTE', "
            "'CHECKINGACCOUNT_V1', "
            + page + ", '" + definition + "'); PRAGMA writable_schema = OFF;");
}

} // namespace test
