/*
 * Writes the same sample data as a source file of version 0, 1.3 or 21, and turns a migrated
 * dossier into sorted text lines that can be compared across runs. EcritJeuVersion always writes
 * the 1.3 data first and then reshapes the file: it drops the table and columns a pre-1.3 file
 * lacks, or rebuilds it into the version-21 layout with optional extra rows. Any other version
 * number leaves the 1.3 file as written. ContenuComparable shows category codes by their labels,
 * so its lines do not depend on the codes the categories were given.
 */
#include "support/SourceVersions.h"

#include "support/Banc.h"
#include "support/SourceTest.h"

#include <algorithm>
#include <map>

namespace test {

namespace {

// Categories 1 to 3, sub-categories 1 to 5 (numbered across the table, as 1.3 does).
void EcritJeu13(SourceTest& s)
{
    // Currency 1 matches the BASECURRENCYID of 1 that the SourceTest constructor writes by
    // default.
    s.devise(1, "Euro", "EUR", 100, "", " €");
    s.devise(2, "Dollar américain", "USD", 100, "$");
    s.categorie(1, "Alimentation");
    s.categorie(2, "Logement");
    s.categorie(3, "Divers");
    s.sousCategorie(1, 1, "Épicerie");
    s.sousCategorie(2, 1, "Restaurant");
    s.sousCategorie(3, 2, "Loyer");
    s.sousCategorie(4, 2, "Énergie");
    s.sousCategorie(5, 2, "Divers"); // the name of category 3, posted after it
    s.tiers(1, "Boulangerie", 1, 1);
    s.tiers(2, "Propriétaire", 2, 3);
    s.compte(1, "Compte courant", 1, 1500.5);
    s.compte(2, "Livret A", 1, 8000);
    s.compte(3, "Compte en dollars", 2, 250);
    // The operation arguments run id, account, type, amount, date, payee, category, sub-category,
    // destination account, destination amount, status.
    s.operation(1, 1, "Withdrawal", 12.4, "2024-01-05", 1, 1, 1);
    s.operation(2, 1, "Withdrawal", 750, "2024-01-06", 2, 2, 3, -1, 750, "R");
    s.operation(3, 1, "Deposit", 2100, "2024-01-28", -1, 3, -1);
    s.operation(4, 1, "Transfer", 300, "2024-02-01", -1, -1, -1, 2, 300);
    // Transfer 5 leaves the euro account with 110 and reaches the dollar account 3 as 120.5, so
    // the two amounts differ.
    s.operation(5, 1, "Transfer", 110, "2024-02-03", -1, -1, -1, 3, 120.5);
    // Transaction 6 has no category of its own; its two splits, 60 and 35, add up to its amount of
    // 95.
    s.operation(6, 1, "Withdrawal", 95, "2024-02-10", 1, -1, -1);
    s.insere("SPLITTRANSACTIONS_V1", {{"TRANSID", 6}, {"CATEGID", 1}, {"SUBCATEGID", 2}, {"SPLITTRANSAMOUNT", 60}});
    s.insere("SPLITTRANSACTIONS_V1", {{"TRANSID", 6}, {"CATEGID", 2}, {"SUBCATEGID", 4}, {"SPLITTRANSAMOUNT", 35}});
    // The scheduled rent of 750 likewise has no category and is split 700 + 50 in
    // BUDGETSPLITTRANSACTIONS_V1, whose TRANSID holds BDID 1.
    s.insere("BILLSDEPOSITS_V1", {{"BDID", 1},
                                  {"ACCOUNTID", 1},
                                  {"TOACCOUNTID", -1},
                                  {"PAYEEID", 2},
                                  {"TRANSCODE", "Withdrawal"},
                                  {"TRANSAMOUNT", 750},
                                  {"STATUS", ""},
                                  {"TRANSACTIONNUMBER", ""},
                                  {"NOTES", "Loyer mensuel"},
                                  {"CATEGID", -1},
                                  {"SUBCATEGID", -1},
                                  {"TRANSDATE", "2024-03-01"},
                                  {"FOLLOWUPID", -1},
                                  {"TOTRANSAMOUNT", 750},
                                  {"REPEATS", 4},
                                  {"NEXTOCCURRENCEDATE", "2024-03-01"},
                                  {"NUMOCCURRENCES", -1}});
    s.insere("BUDGETSPLITTRANSACTIONS_V1",
             {{"TRANSID", 1}, {"CATEGID", 2}, {"SUBCATEGID", 3}, {"SPLITTRANSAMOUNT", 700}});
    s.insere("BUDGETSPLITTRANSACTIONS_V1",
             {{"TRANSID", 1}, {"CATEGID", 2}, {"SUBCATEGID", 4}, {"SPLITTRANSAMOUNT", 50}});
    s.insere("ASSETS_V1", {{"ASSETID", 1},
                           {"STARTDATE", "2020-06-01"},
                           {"ASSETNAME", "Voiture"},
                           {"VALUE", 9000},
                           {"VALUECHANGE", "Depreciates"},
                           {"NOTES", ""},
                           {"VALUECHANGERATE", 10},
                           {"ASSETTYPE", "Automobile"}});
}

// A file written before 1.3: no rate history, no statement columns.
void VersVersion0(SourceTest& s)
{
    // Dropping the rate-history table and the statement and credit columns of ACCOUNTLIST_V1 gives
    // the older table shapes.
    s.execute("DROP TABLE CURRENCYHISTORY_V1;");
    for (const char* colonne : {"STATEMENTLOCKED", "STATEMENTDATE", "MINIMUMBALANCE", "CREDITLIMIT", "INTERESTRATE",
                                "PAYMENTDUEDATE", "MINIMUMPAYMENT"})
        s.execute(std::string("ALTER TABLE ACCOUNTLIST_V1 DROP COLUMN ") + colonne + ";");
    // The version is set in two places: the MMEXVERSION row of INFOTABLE_V1 and the file's
    // user_version.
    s.execute("UPDATE INFOTABLE_V1 SET INFOVALUE = '0.9.7.0' WHERE INFONAME = 'MMEXVERSION';"
              "PRAGMA user_version = 0;");
}

// Today's shape: one nested category table (a former sub-category takes the id SUBCATEGID +
// the highest former CATEGID), no SUBCATEGID anywhere, dates with a time, the trash column,
// and the columns and tables added since 1.3.
void VersVersion21(SourceTest& s)
{
    // Sub-categories become child categories with their id shifted by the highest CATEGID: with 3
    // categories, sub-category 4 "Énergie" under category 2 becomes category 7 with PARENTID 2,
    // while top-level ones get PARENTID -1. Decalage is a TEMP table, so it lives only on this
    // connection and is still there for the loop that follows.
    s.execute(R"SQL(
CREATE TEMP TABLE Decalage AS SELECT max(CATEGID) AS N FROM CATEGORY_V1;
ALTER TABLE CATEGORY_V1 RENAME TO CATEGORY_ANCIENNE;
CREATE TABLE CATEGORY_V1 (CATEGID integer primary key, CATEGNAME TEXT COLLATE NOCASE NOT NULL,
  ACTIVE integer, PARENTID integer, UNIQUE(CATEGNAME, PARENTID));
INSERT INTO CATEGORY_V1 SELECT CATEGID, CATEGNAME, 1, -1 FROM CATEGORY_ANCIENNE;
INSERT INTO CATEGORY_V1 SELECT SUBCATEGID + (SELECT N FROM Decalage), SUBCATEGNAME, 1, CATEGID FROM SUBCATEGORY_V1;
DROP TABLE CATEGORY_ANCIENNE;
DROP TABLE SUBCATEGORY_V1;
)SQL");
    // Each table citing a sub-category gets its CATEGID pointed at the new child id before
    // SUBCATEGID is dropped; rows whose SUBCATEGID is -1 keep their category. Operation 2
    // (category 2, sub-category 3) ends with CATEGID 6.
    for (const char* table :
         {"CHECKINGACCOUNT_V1", "SPLITTRANSACTIONS_V1", "BILLSDEPOSITS_V1", "BUDGETSPLITTRANSACTIONS_V1", "PAYEE_V1"})
        s.execute(std::string("UPDATE ") + table
                  + " SET CATEGID = SUBCATEGID + (SELECT N FROM Decalage) "
                    "WHERE SUBCATEGID > 0; ALTER TABLE "
                  + table + " DROP COLUMN SUBCATEGID;");
    // Adds the columns and tables of version 21, one tag linked to transaction 1, a midnight time
    // on 10-character dates ("2024-01-05" becomes "2024-01-05T00:00:00"), and removes the
    // DATAVERSION row.
    s.execute(R"SQL(
ALTER TABLE CHECKINGACCOUNT_V1 ADD COLUMN LASTUPDATEDTIME TEXT;
ALTER TABLE CHECKINGACCOUNT_V1 ADD COLUMN DELETEDTIME TEXT;
ALTER TABLE CHECKINGACCOUNT_V1 ADD COLUMN COLOR integer DEFAULT -1;
ALTER TABLE BILLSDEPOSITS_V1 ADD COLUMN COLOR integer DEFAULT -1;
UPDATE CHECKINGACCOUNT_V1 SET TRANSDATE = TRANSDATE || 'T00:00:00' WHERE length(TRANSDATE) = 10;
UPDATE BILLSDEPOSITS_V1 SET TRANSDATE = TRANSDATE || 'T00:00:00' WHERE length(TRANSDATE) = 10;
ALTER TABLE CURRENCYFORMATS_V1 ADD COLUMN CURRENCY_TYPE TEXT DEFAULT 'Fiat';
ALTER TABLE ACCOUNTLIST_V1 ADD COLUMN INITIALDATE TEXT;
ALTER TABLE ASSETS_V1 ADD COLUMN ASSETSTATUS TEXT;
ALTER TABLE SPLITTRANSACTIONS_V1 ADD COLUMN NOTES TEXT;
ALTER TABLE BUDGETSPLITTRANSACTIONS_V1 ADD COLUMN NOTES TEXT;
ALTER TABLE PAYEE_V1 ADD COLUMN ACTIVE integer DEFAULT 1;
ALTER TABLE PAYEE_V1 ADD COLUMN PATTERN TEXT DEFAULT '';
CREATE TABLE TAG_V1 (TAGID integer primary key, TAGNAME TEXT COLLATE NOCASE NOT NULL UNIQUE, ACTIVE integer);
CREATE TABLE TAGLINK_V1 (TAGLINKID integer primary key, REFTYPE TEXT NOT NULL, REFID integer NOT NULL,
  TAGID integer NOT NULL);
INSERT INTO TAG_V1 VALUES (1, 'Vacances', 1);
INSERT INTO TAGLINK_V1 VALUES (1, 'Transaction', 1, 1);
DELETE FROM INFOTABLE_V1 WHERE INFONAME = 'DATAVERSION';
PRAGMA user_version = 21;
)SQL");
}

void AjouteExtras21(SourceTest& s, const ExtrasVersion21& extras)
{
    // Category 20 "Gaz" is placed under category 7, itself a child, which makes a third level;
    // transaction 30 cites it directly by CATEGID.
    if (extras.troisiemeNiveau) {
        // "Énergie" was sub-category 4 of "Logement": now category 3 + 4.
        s.execute("INSERT INTO CATEGORY_V1 VALUES (20, 'Gaz', 1, 7);");
        s.execute("INSERT INTO CHECKINGACCOUNT_V1 (TRANSID, ACCOUNTID, TOACCOUNTID, PAYEEID, TRANSCODE, TRANSAMOUNT, "
                  "STATUS, TRANSACTIONNUMBER, NOTES, CATEGID, TRANSDATE, FOLLOWUPID, TOTRANSAMOUNT) VALUES "
                  "(30, 1, -1, -1, 'Withdrawal', 42.3, '', '', 'Facture de gaz', 20, '2024-02-15T00:00:00', -1, "
                  "42.3);");
    }
    // Transaction 40 and transfer 41 carry a DELETEDTIME; transaction 40 is split 500 + 499 = 999
    // over categories 4 and 5, which after the shift by 3 are the former sub-categories 1 and 2.
    if (extras.corbeille) {
        s.execute("INSERT INTO CHECKINGACCOUNT_V1 (TRANSID, ACCOUNTID, TOACCOUNTID, PAYEEID, TRANSCODE, TRANSAMOUNT, "
                  "STATUS, TRANSACTIONNUMBER, NOTES, CATEGID, TRANSDATE, FOLLOWUPID, TOTRANSAMOUNT, DELETEDTIME) "
                  "VALUES (40, 1, -1, 1, 'Withdrawal', 999, '', '', 'Supprimée', 4, '2024-02-20T00:00:00', -1, "
                  "999, '2024-02-21T08:30:00'), "
                  "(41, 2, 1, -1, 'Transfer', 50, '', '', 'Supprimée', -1, '2024-02-22T00:00:00', -1, 50, "
                  "'2024-02-23T09:00:00');");
        s.execute("INSERT INTO SPLITTRANSACTIONS_V1 (TRANSID, CATEGID, SPLITTRANSAMOUNT) VALUES (40, 4, 500), "
                  "(40, 5, 499);");
        // An empty DELETEDTIME is not the trash.
        s.execute("UPDATE CHECKINGACCOUNT_V1 SET DELETEDTIME = '' WHERE TRANSID = 1;");
    }
}

} // namespace

// Extras are applied only for version 21; the file is closed at the end so that a migration can
// open it.
void EcritJeuVersion(const std::filesystem::path& chemin, int version, ExtrasVersion21 extras)
{
    SourceTest source(chemin);
    EcritJeu13(source);
    if (version == 0)
        VersVersion0(source);
    if (version == 21) {
        VersVersion21(source);
        AjouteExtras21(source, extras);
    }
    source.ferme();
}

std::vector<std::string> ContenuComparable(const std::filesystem::path& dossier)
{
    // A category is known by its label and its parent's.
    std::map<std::string, std::string> categories{{"0", "-"}};
    std::map<std::string, std::string> libelles;
    for (const auto& r : Requete(dossier, "select Code, Lib, RubParent from Rubrique"))
        libelles[r[0]] = r[1];
    for (const auto& r : Requete(dossier, "select Code, Lib, RubParent from Rubrique"))
        categories[r[0]] = (r[2] == "0" || r[2] == "<null>" ? "" : libelles[r[2]] + " > ") + r[1];
    // A code absent from Rubrique is kept as it is, without brackets.
    auto categorie = [&](const std::string& code) {
        const auto c = categories.find(code);
        return c == categories.end() ? code : "[" + c->second + "]";
    };

    std::vector<std::string> lignes;
    for (const auto& t : Requete(dossier, "select name from sqlite_schema where type = 'table' order by name")) {
        const std::string& table = t[0];
        if (table == "Dossier")
            continue; // the identity row: id, dates and the source's path
        std::vector<std::string> noms;
        for (const auto& c : Requete(dossier, "select name from pragma_table_info('" + table + "')"))
            noms.push_back(c[0]);
        std::vector<std::string> rangees;
        for (const auto& r : Requete(dossier, "select * from \"" + table + "\"")) {
            // The DER_CODE_RUB row of Param is left out of the comparison.
            if (table == "Param" && r[0] == "DER_CODE_RUB")
                continue;
            std::string texte = table + ":";
            for (std::size_t i = 0; i < r.size(); ++i) {
                // Only these columns hold category codes and are shown by label; Code and
                // RubParent of Rubrique itself are included, so the category table also compares
                // by names.
                const bool codeCategorie = (table == "Rubrique" && (noms[i] == "Code" || noms[i] == "RubParent"))
                                           || (table == "Ventil" && noms[i] == "Rubrique")
                                           || (table == "Tiers" && noms[i] == "Rub")
                                           || (table == "Compte" && noms[i] == "Rubrique");
                texte += " " + noms[i] + "=" + (codeCategorie ? categorie(r[i]) : r[i]);
            }
            rangees.push_back(texte);
        }
        std::sort(rangees.begin(), rangees.end());
        lignes.insert(lignes.end(), rangees.begin(), rangees.end());
    }
    return lignes;
}

} // namespace test
