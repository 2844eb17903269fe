// Writes the seed corpus of the fuzz target: small sources built the way the tests build
// theirs, and copies of the files named on the command line (mmexgen's), every one rewritten
// with small pages so that the fuzzer mutates kilobytes rather than hundreds of them.
#include "data/Sqlite.h"
#include "support/SourceTest.h"

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Sets a 512-byte page size and rewrites the file with VACUUM. SQLite cannot change the page size
// while the database is in WAL mode, so the journal mode is switched to DELETE first, in the same
// batch.
void Compacte(const fs::path& fichier)
{
    // The file is opened without a create flag: only a file that already exists is compacted.
    orvane::sqlite::Connexion connexion(fichier.string(), SQLITE_OPEN_READWRITE);
    connexion.execute("PRAGMA journal_mode = DELETE; PRAGMA page_size = 512; VACUUM;");
}

// Builds one seed: an empty SourceTest in the given base currency, filled by the callback, closed,
// then compacted.
void Graine(const fs::path& fichier, const std::function<void(test::SourceTest&)>& remplit,
            const std::string& baseCurrency = "1")
{
    // Any seed left from an earlier run is removed, so the source is built on no earlier file.
    fs::remove(fichier);
    {
        // The inner block closes and destroys the test source before Compacte reopens the file, so
        // the compaction never shares the file with an open connection.
        test::SourceTest source(fichier, baseCurrency);
        remplit(source);
        source.ferme();
    }
    Compacte(fichier);
}

} // namespace

// Exit codes: 2 for a missing directory argument, 1 when any seed or copy throws, and 0 otherwise.
// Seeds written before a failure stay in the directory.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "Usage : GraineCorpus REPERTOIRE [FICHIER.mmb...]\n";
        return 2;
    }
    const fs::path repertoire = argv[1];
    // An existing directory is kept, and seeds of the same names are rebuilt inside it.
    fs::create_directories(repertoire);
    try {
        Graine(repertoire / "vide.mmb", [](test::SourceTest&) {});
        // The empty string replaces the default base currency "1", so this seed names no base
        // currency at all.
        Graine(
            repertoire / "sans-devise-de-base.mmb", [](test::SourceTest& s) { s.devise(1, "Euro", "EUR"); }, "");
        Graine(repertoire / "comptes.mmb", [](test::SourceTest& s) {
            s.devise(1, "Euro", "EUR");
            s.devise(2, "Dollar", "USD");
            s.insere("CURRENCYHISTORY_V1",
                     {{"CURRENCYID", 2}, {"CURRDATE", "2018-04-26"}, {"CURRVALUE", 0.8}, {"CURRUPDTYPE", 1}});
            s.compte(1, "Compte courant", 1, 150.5);
            // A second account in the same currency, given the extra status arguments the other
            // accounts leave at their defaults.
            s.compte(2, "Livret A", 1, 0, "Closed", "FALSE");
            s.compte(3, "Compte USD", 2);
            s.categorie(1, "Alimentation");
            s.sousCategorie(1, 1, "Courses");
            s.tiers(1, "Boulangerie", 1, 1);
            s.insere("ASSETS_V1", {{"ASSETID", 1},
                                   {"STARTDATE", "2015-01-01"},
                                   {"ASSETNAME", "Maison"},
                                   {"VALUE", 200000},
                                   {"VALUECHANGE", "Appreciates"},
                                   {"VALUECHANGERATE", 1.5},
                                   {"ASSETTYPE", "Property"}});
        });
        // Two transfers: 200 to account 2 in the same currency with 200 on the other side, and 100
        // to the USD account with 110 on the other side. Transaction 5 has no category of its own
        // and is carried by splits.
        Graine(repertoire / "operations.mmb", [](test::SourceTest& s) {
            s.devise(1, "Euro", "EUR");
            s.devise(2, "Dollar", "USD");
            s.compte(1, "Compte courant", 1);
            s.compte(2, "Livret A", 1);
            s.compte(3, "Compte USD", 2);
            s.categorie(1, "Alimentation");
            s.sousCategorie(1, 1, "Courses");
            s.categorie(2, "Loisirs");
            s.tiers(1, "Boulangerie", 1, 1);
            s.operation(1, 1, "Withdrawal", 12.5, "2018-04-26", 1, 1, 1);
            s.operation(2, 1, "Deposit", 1000, "2018-04-27", 1, 2);
            s.operation(3, 1, "Transfer", 200, "2018-04-28", -1, -1, -1, 2, 200);
            s.operation(4, 1, "Transfer", 100, "2018-04-29", -1, -1, -1, 3, 110);
            s.operation(5, 1, "Withdrawal", 60, "2018-05-01", 1, -1);
            // The two split rows, 40 + 20 = 60, add up to the amount of transaction 5.
            s.insere("SPLITTRANSACTIONS_V1",
                     {{"TRANSID", 5}, {"CATEGID", 1}, {"SUBCATEGID", 1}, {"SPLITTRANSAMOUNT", 40}});
            s.insere("SPLITTRANSACTIONS_V1",
                     {{"TRANSID", 5}, {"CATEGID", 2}, {"SUBCATEGID", -1}, {"SPLITTRANSAMOUNT", 20}});
            // Two scheduled transactions: a withdrawal with a payee and a category, and a transfer
            // between accounts 1 and 2 with its own number of occurrences.
            s.insere("BILLSDEPOSITS_V1", {{"BDID", 1},
                                          {"ACCOUNTID", 1},
                                          {"TOACCOUNTID", -1},
                                          {"PAYEEID", 1},
                                          {"TRANSCODE", "Withdrawal"},
                                          {"TRANSAMOUNT", 30},
                                          {"STATUS", ""},
                                          {"CATEGID", 1},
                                          {"SUBCATEGID", 1},
                                          {"TRANSDATE", "2018-06-01"},
                                          {"REPEATS", 4},
                                          {"NEXTOCCURRENCEDATE", "2018-06-01"},
                                          {"NUMOCCURRENCES", -1}});
            s.insere("BILLSDEPOSITS_V1", {{"BDID", 2},
                                          {"ACCOUNTID", 1},
                                          {"TOACCOUNTID", 2},
                                          {"PAYEEID", -1},
                                          {"TRANSCODE", "Transfer"},
                                          {"TRANSAMOUNT", 50},
                                          {"STATUS", ""},
                                          {"CATEGID", -1},
                                          {"SUBCATEGID", -1},
                                          {"TRANSDATE", "2018-06-05"},
                                          {"TOTRANSAMOUNT", 50},
                                          {"REPEATS", 3},
                                          {"NEXTOCCURRENCEDATE", "2018-06-05"},
                                          {"NUMOCCURRENCES", 12}});
            // Its amount, 30, equals that of scheduled transaction 1.
            s.insere("BUDGETSPLITTRANSACTIONS_V1",
                     {{"TRANSID", 1}, {"CATEGID", 1}, {"SUBCATEGID", 1}, {"SPLITTRANSAMOUNT", 30}});
        });
        // What the dossier does not receive, counted before the run: securities, budgets, tags,
        // a table of another program.
        Graine(repertoire / "non-repris.mmb", [](test::SourceTest& s) {
            s.devise(1, "Euro", "EUR");
            s.compte(1, "Compte titres", 1);
            s.operation(1, 1, "Withdrawal", 100, "2018-04-26");
            // STOCK_V1 is filled without being created here, while the other tables are created on
            // the spot. The last table's name contains a blank and quotes doubled inside a quoted
            // identifier, so any code that lists tables must quote names to read it.
            s.execute(
                "INSERT INTO STOCK_V1 (STOCKID, HELDAT, PURCHASEDATE, STOCKNAME, SYMBOL, NUMSHARES, "
                "PURCHASEPRICE, CURRENTPRICE) VALUES (1, 1, '2018-04-26', 'Air Liquide', 'AI.PA', 10, 100, 120); "
                "CREATE TABLE STOCKHISTORY_V1 (HISTID integer primary key, SYMBOL TEXT NOT NULL, DATE TEXT NOT "
                "NULL, VALUE numeric NOT NULL, UPDTYPE integer); INSERT INTO STOCKHISTORY_V1 VALUES (1, 'AI.PA', "
                "'2018-04-27', 121, 1); CREATE TABLE SHAREINFO_V1 (SHAREINFOID integer primary key, "
                "CHECKINGACCOUNTID integer, SHARENUMBER numeric, SHAREPRICE numeric, SHARECOMMISSION numeric, "
                "SHARELOT TEXT); INSERT INTO SHAREINFO_V1 VALUES (1, 1, 10, 10, 0, ''); CREATE TABLE "
                "BUDGETYEAR_V1 (BUDGETYEARID integer primary key, BUDGETYEARNAME TEXT); INSERT INTO BUDGETYEAR_V1 "
                "VALUES (1, '2018'); CREATE TABLE TAG_V1 (TAGID integer primary key, TAGNAME TEXT); INSERT INTO "
                "TAG_V1 VALUES (1, 'Vacances'); CREATE TABLE \"Notes \"\"privées\"\"\" (x); INSERT INTO "
                "\"Notes \"\"privées\"\"\" VALUES (1)");
        });
        // An index that lacks a row of its table: only SQLite's full check sees it (damaged after
        // the compaction, which would rebuild it).
        Graine(repertoire / "index-abime.mmb", [](test::SourceTest& s) {
            s.devise(1, "Euro", "EUR");
            s.compte(1, "Compte courant", 1);
            s.operation(1, 1, "Withdrawal", 10, "2018-04-26");
        });
        // This runs after Graine, so the damage is the last write the file receives.
        test::AbimeIndex(repertoire / "index-abime.mmb",
                         "INSERT INTO CHECKINGACCOUNT_V1 (TRANSID, ACCOUNTID, PAYEEID, TRANSCODE, TRANSAMOUNT, "
                         "TRANSDATE) VALUES (2, 1, -1, 'Deposit', 20, '2018-04-27')");
        // An encrypted file: bytes without order from the first one on.
        {
            // 4096 bytes from a xorshift generator with a fixed seed, so every run writes the same
            // file. The file is written as is and never compacted, since it is not an SQLite
            // database.
            std::string octets(4096, '\0');
            std::uint32_t x = 2463534242u;
            for (auto& c : octets) {
                x ^= x << 13;
                x ^= x >> 17;
                x ^= x << 5;
                c = static_cast<char>(x & 0xFF);
            }
            // The stream is a temporary, closed and flushed at the end of the statement.
            std::ofstream(repertoire / "chiffre.emb", std::ios::binary)
                .write(octets.data(), static_cast<std::streamsize>(octets.size()));
        }
        // Rows whose categories, ids and currencies a run must read as Money Manager EX reads them.
        Graine(repertoire / "categories-croisees.mmb", [](test::SourceTest& s) {
            s.devise(1, "Euro", "EUR");
            s.compte(1, "Compte courant", 1);
            s.categorie(1, "Maison");
            s.categorie(2, "Auto");
            s.sousCategorie(4, 1, "Loyer");
            s.sousCategorie(5, 9, "Orpheline");
            s.tiers(1, "Garage", 2, 4);
            s.operation(1, 1, "Withdrawal", 10, "2018-04-26", -1, 2, 4);
            s.operation(2, 1, "Withdrawal", 11, "2018-04-27", -1, 9, 5);
            s.operation(3, 1, "Withdrawal", 12, "2018-04-28", -1, -1, 4);
            s.insere("SPLITTRANSACTIONS_V1",
                     {{"TRANSID", 3}, {"CATEGID", 0}, {"SUBCATEGID", 4}, {"SPLITTRANSAMOUNT", 12}});
            s.insere("BILLSDEPOSITS_V1", {{"BDID", 1},
                                          {"ACCOUNTID", 1},
                                          {"TOACCOUNTID", 7},
                                          {"PAYEEID", -1},
                                          {"TRANSCODE", "Transfer"},
                                          {"TRANSAMOUNT", 50},
                                          {"CATEGID", 1},
                                          {"SUBCATEGID", 5},
                                          {"TRANSDATE", "2018-06-05"},
                                          {"TOTRANSAMOUNT", 50},
                                          {"REPEATS", 3},
                                          {"NEXTOCCURRENCEDATE", "2018-06-05"},
                                          {"NUMOCCURRENCES", 12}});
        });
        // Subcategory ids 8 and 1008 differ by exactly 1000, and each is used by one transaction.
        Graine(repertoire / "sous-categories-1000.mmb", [](test::SourceTest& s) {
            s.devise(1, "Euro", "EUR");
            s.compte(1, "Compte courant", 1);
            s.categorie(1, "Alimentation");
            s.categorie(2, "Food");
            s.sousCategorie(8, 2, "Groceries");
            s.sousCategorie(1008, 1, "Divers");
            s.operation(1, 1, "Withdrawal", 10, "2018-04-26", -1, 2, 8);
            s.operation(2, 1, "Withdrawal", 11, "2018-04-27", -1, 1, 1008);
        });
        Graine(
            repertoire / "identifiants-en-texte.mmb",
            [](test::SourceTest& s) {
                s.devise(1, "Euro", "EUR");
                s.compte(1, "Compte courant", 1);
                s.compte(2, "Livret A", 1);
                s.categorie(1, "Maison");
                s.operation(1, 1, "Withdrawal", 10, "2018-04-26", -1, 1);
                s.operation(2, 1, "Transfer", 5, "2018-04-27", -1, -1, -1, 2, 5);
                // The table is recreated with untyped columns, which have no affinity in SQLite,
                // so the updated values '1', '1.0' and ' 2' stay stored as text. INSERT … SELECT *
                // copies by position, so the column list must follow the order of the original
                // table.
                s.execute("ALTER TABLE CHECKINGACCOUNT_V1 RENAME TO A; CREATE TABLE CHECKINGACCOUNT_V1 (TRANSID, "
                          "ACCOUNTID, TOACCOUNTID, PAYEEID, TRANSCODE, TRANSAMOUNT, STATUS, TRANSACTIONNUMBER, NOTES, "
                          "CATEGID, SUBCATEGID, TRANSDATE, FOLLOWUPID, TOTRANSAMOUNT); INSERT INTO "
                          "CHECKINGACCOUNT_V1 SELECT * FROM A; DROP TABLE A; UPDATE CHECKINGACCOUNT_V1 SET ACCOUNTID "
                          "= '1', CATEGID = '1.0', TOACCOUNTID = ' 2'");
            },
            " 1");
        // SQLite stores the infinite rate as a REAL, and the seed keeps it that way for the
        // reader.
        Graine(repertoire / "cours-infini.mmb", [](test::SourceTest& s) {
            s.devise(1, "Euro", "EUR");
            s.devise(2, "Dollar", "USD");
            s.insere("CURRENCYHISTORY_V1", {{"CURRENCYID", 2},
                                            {"CURRDATE", "2018-04-26"},
                                            {"CURRVALUE", std::numeric_limits<double>::infinity()},
                                            {"CURRUPDTYPE", 1}});
        });
        // Both 3,000,000 and 5,000,000,000 are written as given. The second exceeds 2,147,483,647,
        // the largest 32-bit signed value.
        Graine(repertoire / "categorie-trop-grande.mmb", [](test::SourceTest& s) {
            s.devise(1, "Euro", "EUR");
            s.categorie(3000000, "Énorme");
            s.execute("UPDATE CURRENCYFORMATS_V1 SET SCALE = 5000000000");
        });
        // Each copy keeps only the file name, so two arguments with the same name in different
        // folders leave the later one. The copy is compacted, never the original.
        for (int i = 2; i < argc; ++i) {
            const fs::path copie = repertoire / fs::path(argv[i]).filename();
            fs::copy_file(argv[i], copie, fs::copy_options::overwrite_existing);
            Compacte(copie);
        }
    } catch (const std::exception& e) {
        std::cerr << "GraineCorpus : " << e.what() << "\n";
        return 1;
    }
    return 0;
}
