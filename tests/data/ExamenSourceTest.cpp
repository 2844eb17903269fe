// The source check: what a file is, found before anything is written.
#include "common/Erreurs.h"
#include "data/ExamenSource.h"
#include "support/Banc.h"
#include "support/SourceVersions.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>

namespace {

namespace fs = std::filesystem;

// A version 21 data set, with both flags of its options set, is examined for its version and
// counts. The last two checks build ExamenSource directly to pin Resume's wording: the singular
// for one, and thousands grouped with no-break spaces, so 1234567 reads 1 234 567.
TEST(ExamenSource, UnFichierLuDitSaVersionEtSesNombres)
{
    test::DossierTemporaire dossier;
    test::EcritJeuVersion(dossier / "v21.mmb", 21, {true, true});
    const auto examen = orvane::ExamineSource(dossier / "v21.mmb");
    EXPECT_EQ(examen.version, 21);
    EXPECT_EQ(examen.nombreComptes, 3);
    EXPECT_EQ(examen.nombreOperations, 7); // the two in the trash are not counted
    EXPECT_EQ(examen.Resume(), "Money Manager EX, base de données version 21 : 3 comptes, 7 opérations.");
    // The extra parentheses keep the commas of the braced initializer from splitting the EXPECT_EQ
    // macro's arguments.
    EXPECT_EQ((orvane::ExamenSource{0, 1, 1, {}}.Resume()),
              "Money Manager EX, base de données version 0 : 1 compte, 1 opération.");
    EXPECT_EQ((orvane::ExamenSource{7, 12, 1234567, {}}.Resume()),
              "Money Manager EX, base de données version 7 : 12 comptes, 1\u00A0234\u00A0567 opérations.");
}

// One way a file is refused: prepare damages or replaces the file, and message is a piece that
// both the check's exception text and the run's error must contain, so it may be a prefix, such as
// one ending in "(".
struct CasRefus {
    const char* nom;
    // Makes the file at the path (a 1.3 file is there already).
    void (*prepare)(const fs::path& chemin);
    const char* message;
    const char* fichier = nullptr; // the source's name, when not that of the 1.3 file
};

// The file is removed first, so EcritFichier starts from no file at the path.
void Remplace(const fs::path& chemin, const std::string& contenu)
{
    fs::remove(chemin);
    test::EcritFichier(chemin, contenu);
}

void Modifie(const fs::path& chemin, const std::string& sql)
{
    // Opened without SQLITE_OPEN_CREATE, so the path must already hold the file; the temporary
    // Connexion lasts only for this statement.
    orvane::sqlite::Connexion(chemin.string(), SQLITE_OPEN_READWRITE).execute(sql);
}

// What an encrypted file looks like: bytes without order, the first ones included.
std::string Bruit(std::size_t taille)
{
    // A xorshift generator with a fixed seed: each run writes the same bytes, and they do not
    // begin with a SQLite header.
    std::string octets(taille, '\0');
    std::uint32_t x = 2463534242u;
    for (auto& c : octets) {
        // The three shift-and-xor steps advance the 32-bit state; the unsigned type makes the left
        // shifts wrap instead of overflowing.
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // Only the low byte of each state is kept for each character.
        c = static_cast<char>(x & 0xFF);
    }
    return octets;
}

// An index that lacks a row of its table: only SQLite's full check sees it.
void AbimeIndex(const fs::path& chemin)
{
    // The expected message reports index IDX_OPERATIONS_COMPTE with 0 rows against 1 in the table,
    // so this row reaches the table but not the index.
    test::AbimeIndex(chemin, "INSERT INTO CHECKINGACCOUNT_V1 (TRANSID, ACCOUNTID, PAYEEID, TRANSCODE, TRANSAMOUNT, "
                             "TRANSDATE) VALUES (1, 1, -1, 'Withdrawal', 10, '2018-04-26')");
}

// What the dossier will not receive, counted from the file, kind by kind, in every version.
struct CasNonRepris {
    const char* nom;
    int version; // of the household data set the rows are added to
    const char* sql;
    const char* resume; // ResumeNonRepris()
};

// The version 21 data set alone already yields "1 étiquette, 1 étiquette posée", which is why
// every version 21 case expects it. Rows of SETTING_V1 and USAGE_V1 are left out of the summary,
// and a quoted table name is shown with its doubled quotes read as single ones.
const CasNonRepris casNonRepris[] = {
    {"rienEn13", 7, "", ""},
    {"tableVide", 7, "DELETE FROM STOCK_V1", ""},
    {"titresEtHistorique", 7,
     "INSERT INTO STOCK_V1 (STOCKID, HELDAT, PURCHASEDATE, STOCKNAME, SYMBOL, NUMSHARES, PURCHASEPRICE, CURRENTPRICE) "
     "VALUES (1, 1, '2018-01-02', 'Air Liquide', 'AI.PA', 10, 100, 120), (2, 1, '2018-01-02', 'Total', 'TTE.PA', 5, "
     "50, 55); CREATE TABLE STOCKHISTORY_V1 (HISTID integer primary key, SYMBOL TEXT NOT NULL, DATE TEXT NOT NULL, "
     "VALUE numeric NOT NULL, UPDTYPE integer); INSERT INTO STOCKHISTORY_V1 VALUES (1, 'AI.PA', '2018-01-03', 121, 1)",
     "Non repris : 2 titres, 1 cours historique de titre."},
    {"detailsDeParts", 21,
     "CREATE TABLE SHAREINFO_V1 (SHAREINFOID integer primary key, CHECKINGACCOUNTID integer, SHARENUMBER numeric, "
     "SHAREPRICE numeric, SHARECOMMISSION numeric, SHARELOT TEXT); INSERT INTO SHAREINFO_V1 VALUES (1, 1, 3, 10, 1, "
     "''), (2, 2, 1, 12, 0, ''); CREATE TABLE TRANSLINK_V1 (TRANSLINKID integer primary key, CHECKINGACCOUNTID "
     "integer, LINKTYPE TEXT, LINKRECORDID integer); INSERT INTO TRANSLINK_V1 VALUES (1, 1, 'Stock', 1)",
     "Non repris : 2 détails d'opérations sur titres (parts, prix, commission), 1 lien d'opération vers un titre ou "
     "un bien, 1 étiquette, 1 étiquette posée."},
    {"budgets", 7,
     "CREATE TABLE BUDGETYEAR_V1 (BUDGETYEARID integer primary key, BUDGETYEARNAME TEXT); CREATE TABLE BUDGETTABLE_V1 "
     "(BUDGETENTRYID integer primary key, BUDGETYEARID integer, CATEGID integer, SUBCATEGID integer, PERIOD TEXT, "
     "AMOUNT numeric); INSERT INTO BUDGETYEAR_V1 VALUES (1, '2018'); INSERT INTO BUDGETTABLE_V1 VALUES (1, 1, 1, -1, "
     "'Monthly', 300), (2, 1, 2, -1, 'Yearly', 1200), (3, 1, 3, -1, 'Monthly', 50)",
     "Non repris : 1 budget, 3 lignes de budget."},
    {"classesDActifs", 7,
     "CREATE TABLE ASSETCLASS_V1 (ID integer primary key, PARENTID integer, NAME TEXT, ALLOCATION REAL, SORTORDER "
     "integer); CREATE TABLE ASSETCLASS_STOCK_V1 (ID integer primary key, ASSETCLASSID integer, STOCKSYMBOL TEXT); "
     "INSERT INTO ASSETCLASS_V1 VALUES (1, -1, 'Actions', 60, 1), (2, -1, 'Obligations', 40, 2)",
     "Non repris : 2 classes d'actifs."},
    {"piecesJointesChampsEtRapports", 21,
     "CREATE TABLE ATTACHMENT_V1 (ATTACHMENTID integer primary key, REFTYPE TEXT, REFID integer, DESCRIPTION TEXT, "
     "FILENAME TEXT); INSERT INTO ATTACHMENT_V1 VALUES (1, 'Transaction', 1, 'Facture', 'f.pdf'); CREATE TABLE "
     "CUSTOMFIELD_V1 (FIELDID integer primary key, REFTYPE TEXT, DESCRIPTION TEXT, TYPE TEXT, PROPERTIES TEXT); "
     "INSERT INTO CUSTOMFIELD_V1 VALUES (1, 'Transaction', 'Garantie', 'Date', '{}'); CREATE TABLE CUSTOMFIELDDATA_V1 "
     "(FIELDATADID integer primary key, FIELDID integer, REFID integer, CONTENT TEXT); INSERT INTO CUSTOMFIELDDATA_V1 "
     "VALUES (1, 1, 1, '2026-01-01'), (2, 1, 2, '2027-01-01'); CREATE TABLE REPORT_V1 (REPORTID integer primary key, "
     "REPORTNAME TEXT, GROUPNAME TEXT, SQLCONTENT TEXT); INSERT INTO REPORT_V1 VALUES (1, 'Dépenses', '', 'select 1')",
     "Non repris : 1 pièce jointe, 1 étiquette, 1 étiquette posée, 1 champ personnalisé, 2 valeurs de champs "
     "personnalisés, 1 rapport personnalisé."},
    {"corbeilleEtEtiquettes", 21,
     "UPDATE CHECKINGACCOUNT_V1 SET DELETEDTIME = '2024-03-01T10:00:00' WHERE TRANSID <= 2",
     "Non repris : 1 étiquette, 1 étiquette posée, 2 opérations de la corbeille."},
    // Any other table with rows, by name; the program's own settings and usage figures are no user's data.
    {"autresTables", 7,
     "CREATE TABLE MES_NOTES (TEXTE TEXT); INSERT INTO MES_NOTES VALUES ('a'), ('b'); CREATE TABLE SETTING_V1 "
     "(SETTINGID integer primary key, SETTINGNAME TEXT, SETTINGVALUE TEXT); INSERT INTO SETTING_V1 VALUES (1, 'THEME', "
     "'x'); CREATE TABLE USAGE_V1 (USAGEID integer primary key, USAGEDATE TEXT, JSONCONTENT TEXT); INSERT INTO "
     "USAGE_V1 VALUES (1, '2024-01-01', '{}'); CREATE TABLE \"Notes \"\"privées\"\"\" (x); INSERT INTO \"Notes "
     "\"\"privées\"\"\" VALUES (1)",
     "Non repris : 2 lignes de la table MES_NOTES, 1 ligne de la table Notes \"privées\"."},
    // A table read in one version is not in another: sub-categories left behind in a nested file.
    {"sousCategoriesRestees", 21,
     "CREATE TABLE SUBCATEGORY_V1 (SUBCATEGID integer primary key, SUBCATEGNAME TEXT, CATEGID integer); INSERT INTO "
     "SUBCATEGORY_V1 VALUES (1, 'Loyer', 1)",
     "Non repris : 1 étiquette, 1 étiquette posée, 1 ligne de la table SUBCATEGORY_V1."},
};

class NonRepris : public testing::TestWithParam<CasNonRepris> { };

// Each case writes a data set of its version, applies its SQL, then compares the summary and
// whether the list of kinds left behind is empty.
TEST_P(NonRepris, CompteDansLeFichier)
{
    test::DossierTemporaire dossier;
    const fs::path chemin = dossier / "source.mmb";
    test::EcritJeuVersion(chemin, GetParam().version);
    // An empty statement leaves the data set as written, as in the rienEn13 case.
    if (*GetParam().sql)
        Modifie(chemin, GetParam().sql);
    const auto examen = orvane::ExamineSource(chemin);
    EXPECT_EQ(examen.ResumeNonRepris(), GetParam().resume);
    // The list is empty exactly when the expected summary is empty: a table with no rows adds no
    // entry.
    EXPECT_EQ(examen.nonRepris.empty(), !*GetParam().resume);
}

INSTANTIATE_TEST_SUITE_P(Fichiers, NonRepris, testing::ValuesIn(casNonRepris),
                         [](const testing::TestParamInfo<CasNonRepris>& cas) { return std::string(cas.param.nom); });

TEST(ExamenSource, LeNonReprisSeDitAuSingulierEtAuPluriel)
{
    // A default ExamenSource has nothing left behind, so its summary is the empty string.
    orvane::ExamenSource examen;
    EXPECT_EQ(examen.ResumeNonRepris(), "");
    // Each entry gives the plural, the count, then the singular: a count of 1 takes the singular,
    // and 1234 takes the plural with its thousands grouped.
    examen.nonRepris = {{"titres", 1, "titre"}, {"budgets", 1234, "budget"}};
    EXPECT_EQ(examen.ResumeNonRepris(), "Non repris : 1 titre, 1\u00A0234 budgets.");
}

// Version 22 is refused as too recent, while version 9 falls in the gap between 7 and 15 and is
// refused as never written. A 1.3 layout marked version 21 fails on the column that version
// requires. The chiffre cases rename the file: an .emb extension, in either case, gives the
// encrypted message, and any other name the general one.
const CasRefus casRefus[] = {
    {"texte", [](const fs::path& c) { Remplace(c, "Ceci n'est pas une base de données."); },
     "Ce fichier n'est pas une base de données Money Manager EX."},
    {"vide", [](const fs::path& c) { Remplace(c, ""); }, "Ce fichier n'est pas une base de données Money Manager EX."},
    {"autreBaseSQLite",
     [](const fs::path& c) {
         // The file is removed and created anew, so it is a readable SQLite database whose only
         // table belongs to no Money Manager EX layout.
         fs::remove(c);
         orvane::sqlite::Connexion(c.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
             .execute("create table Clients (Id integer, Nom text)");
     },
     "Ce fichier n'est pas une base de données Money Manager EX."},
    {"endommage",
     [](const fs::path& c) { Remplace(c, std::string("SQLite format 3\0", 16) + std::string(4000, '\x5A')); },
     "Ce fichier est endommagé : il ne peut pas être lu comme une base de données Money Manager EX. ("},
    {"version22", [](const fs::path& c) { Modifie(c, "PRAGMA user_version = 22"); },
     "Ce fichier a été enregistré par une version de Money Manager EX plus récente que celles que cet assistant sait "
     "lire (base de données version 22 ; versions lues : 0 à 7 et 15 à 21)."},
    {"version9", [](const fs::path& c) { Modifie(c, "PRAGMA user_version = 9"); },
     "Ce fichier indique la base de données version 9, qu'aucune version de Money Manager EX n'a écrite (versions "
     "lues : 0 à 7 et 15 à 21) : il est endommagé ou n'a pas été écrit par Money Manager EX."},
    {"tableAbsente", [](const fs::path& c) { Modifie(c, "DROP TABLE CHECKINGACCOUNT_V1"); },
     "Ce fichier est incomplet : la table CHECKINGACCOUNT_V1 est absente."},
    {"colonneAbsente", [](const fs::path& c) { Modifie(c, "ALTER TABLE CHECKINGACCOUNT_V1 DROP COLUMN TRANSAMOUNT"); },
     "Ce fichier est incomplet : la colonne TRANSAMOUNT de la table CHECKINGACCOUNT_V1 est absente."},
    {"forme13MaisVersion21", [](const fs::path& c) { Modifie(c, "PRAGMA user_version = 21"); },
     "Ce fichier est incomplet : la colonne PARENTID de la table CATEGORY_V1 est absente."},
    {"dossier",
     [](const fs::path& c) {
         // A folder stands at the path, so the refusal comes before any attempt to open it as a
         // database.
         fs::remove(c);
         fs::create_directory(c);
     },
     "n'est pas un fichier : choisissez le fichier de données de Money Manager EX (extension .mmb)."},
#ifndef _WIN32
    {"tube",
     [](const fs::path& c) {
         // A named pipe stands at the path; mkfifo exists only on POSIX systems, hence the guard
         // around this case.
         fs::remove(c);
         mkfifo(c.c_str(), 0600);
     },
     "n'est pas un fichier"},
#endif
    {"absent", [](const fs::path& c) { fs::remove(c); }, "est introuvable."},
    {"deviseDeBaseAbsente",
     [](const fs::path& c) {
         // Only currency 2 is added, so the table holds rows but not the base currency n° 1 that
         // the message names.
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) "
                    "VALUES (2, 'Dollar', 'USD')");
     },
     "Ce fichier est endommagé : sa devise de base, n° 1, n'existe pas dans sa table des devises. Choisissez la devise "
     "de base dans Money Manager EX (menu Outils > Options, onglet Général, « Devise de base »), enregistrez le "
     "fichier, puis recommencez."},
    {"deviseDeCompteAbsente",
     [](const fs::path& c) {
         // Euro is added as currency 1 so the base currency is found, leaving the account's
         // currency 1500 as the only fault.
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                    "'EUR'); INSERT INTO ACCOUNTLIST_V1 (ACCOUNTID, ACCOUNTNAME, ACCOUNTTYPE, STATUS, FAVORITEACCT, "
                    "CURRENCYID) VALUES (3, 'Livret', 'Checking', 'Open', 'TRUE', 1500)");
     },
     "Ce fichier est endommagé : le compte « Livret » (n° 3) a pour devise le n° 1500, qui n'existe pas dans sa table "
     "des devises."},
    {"identifiantsRepetes",
     [](const fs::path& c) {
         // A damaged file whose table lost its primary key.
         Modifie(c,
                 "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                 "'EUR'); ALTER TABLE ACCOUNTLIST_V1 RENAME TO A; CREATE TABLE ACCOUNTLIST_V1 AS SELECT * FROM A; "
                 "DROP TABLE A; INSERT INTO ACCOUNTLIST_V1 (ACCOUNTID, ACCOUNTNAME, CURRENCYID) VALUES (7, 'Un', 1), "
                 "(7, 'Deux', 1)");
     },
     "Ce fichier est endommagé : l'identifiant 7 figure plusieurs fois dans la colonne ACCOUNTID de la table "
     "ACCOUNTLIST_V1."},
    {"pageAbimee",
     [](const fs::path& c) {
         // Enough transactions to fill many pages, then one page in the middle of the file
         // overwritten: the file still opens and its tables are all there.
         Modifie(
             c,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
             "INSERT INTO CHECKINGACCOUNT_V1 (TRANSID, ACCOUNTID, PAYEEID, TRANSCODE, TRANSAMOUNT, TRANSDATE, NOTES) "
             "SELECT i, 1, -1, 'Withdrawal', i, '2018-04-26', printf('%.300c', 'x') FROM n");
         // The page size is taken as 4096. With a file of 40 pages (163840 bytes), 163840 / 4096 /
         // 2 * 4096 gives 81920, the start of page 20; the integer division keeps the offset on a
         // page boundary.
         const auto taille = fs::file_size(c);
         std::string contenu = test::LitFichier(c);
         const std::size_t page = 4096, milieu = (taille / page / 2) * page;
         contenu.replace(milieu, page, std::string(page, '\x5A'));
         Remplace(c, contenu);
     },
     "Ce fichier est endommagé : SQLite y trouve des pages ou des index abîmés ("},
    {"pageAbimeeHorsDesTablesLues",
     [](const fs::path& c) {
         // A table of another program, which the run never reads, with a damaged page: every row the
         // run reads is sound, and the file is still refused, nothing of it kept.
         Modifie(c,
                 "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                 "'EUR'); CREATE TABLE NOTES_AUTRE_PROGRAMME (TEXTE TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                 "SELECT i + 1 FROM n WHERE i < 400) INSERT INTO NOTES_AUTRE_PROGRAMME SELECT printf('%.300c', "
                 "'x') FROM n");
         // The 400 rows of 300 characters make the file many pages long, so the size in pages
         // minus 2 cannot wrap below zero.
         std::string contenu = test::LitFichier(c);
         // With 50 pages, (50 - 2) * 4096 gives 196608, the start of the second-to-last page.
         const std::size_t page = 4096, avantDerniere = (contenu.size() / page - 2) * page;
         contenu.replace(avantDerniere, page, std::string(page, '\x5A'));
         Remplace(c, contenu);
     },
     "Ce fichier est endommagé : SQLite y trouve des pages ou des index abîmés ("},
    // Encrypted by Money Manager EX, or unreadable: said so, with the way to a copy it can read.
    {"chiffreEmb", [](const fs::path& c) { Remplace(c, Bruit(8192)); },
     "Ce fichier Money Manager EX est chiffré (extension .emb) : cet assistant ne lit que les fichiers non chiffrés. "
     "Ouvrez-le dans Money Manager EX avec son mot de passe",
     "comptes.emb"},
    {"chiffreEmbCourt", [](const fs::path& c) { Remplace(c, "abc"); },
     "Ce fichier Money Manager EX est chiffré (extension .emb)", "COMPTES.EMB"},
    {"chiffreSousUnAutreNom", [](const fs::path& c) { Remplace(c, Bruit(8192)); },
     "Ce fichier est chiffré ou illisible : ce n'est pas une base de données en clair. S'il s'agit d'un fichier Money "
     "Manager EX chiffré (.emb), ouvrez-le dans Money Manager EX avec son mot de passe"},
    {"binaireCourt", [](const fs::path& c) { Remplace(c, std::string("PK\x03\x04\x14\0", 6)); },
     "Ce fichier est chiffré ou illisible"},
    // Damage the quick check does not see: an index that lacks rows of its table.
    {"indexAbime", AbimeIndex,
     "Ce fichier est endommagé : SQLite y trouve des pages ou des index abîmés (l'index IDX_OPERATIONS_COMPTE de la "
     "table CHECKINGACCOUNT_V1 compte 0 ligne, la table 1)"},
    // The base currency and the categories, read as every id of the file is read.
    {"deviseDeBaseSansLigne",
     [](const fs::path& c) {
         // Euro is added so that the base currency row is the only thing wrong: the INFOTABLE_V1
         // entry naming it is deleted.
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                    "'EUR'); DELETE FROM INFOTABLE_V1 WHERE INFONAME = 'BASECURRENCYID'");
     },
     "Ce fichier n'indique pas sa devise de base, qui sera celle du dossier. Choisissez la devise de base dans Money "
     "Manager EX (menu Outils > Options, onglet Général, « Devise de base »)"},
    {"deviseDeBaseVide",
     [](const fs::path& c) {
         // A value of one space is treated like a missing one: the message is the same as for a
         // deleted row.
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                    "'EUR'); UPDATE INFOTABLE_V1 SET INFOVALUE = ' ' WHERE INFONAME = 'BASECURRENCYID'");
     },
     "Ce fichier n'indique pas sa devise de base"},
    {"deviseDeBaseQuiNEstPasUnNombre",
     [](const fs::path& c) {
         // A value that is not a number is not read as missing: it is echoed in the message as a
         // currency number that does not exist.
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                    "'EUR'); UPDATE INFOTABLE_V1 SET INFOVALUE = 'xyz' WHERE INFONAME = 'BASECURRENCYID'");
     },
     "Ce fichier est endommagé : sa devise de base, n° xyz, n'existe pas dans sa table des devises. Choisissez la "
     "devise de base dans Money Manager EX"},
    {"plusDe999SousCategories",
     [](const fs::path& c) {
         // A thousand sub-categories, ids 1001 to 2000, all under category 1: one more than the
         // 999 a dossier can take.
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                    "'EUR'); INSERT INTO CATEGORY_V1 VALUES (1, 'Maison'); WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                    "ALL SELECT i + 1 FROM n WHERE i < 1000) INSERT INTO SUBCATEGORY_V1 SELECT 1000 + i, 'S' || i, 1 "
                    "FROM n");
     },
     "La catégorie « Maison » (n° 1) du fichier Money Manager EX compte plus de 999 sous-catégories, ce qu'un dossier "
     "Orvane ne peut pas recevoir."},
    {"compteSansNom",
     [](const fs::path& c) {
         // With an empty account name the message drops the quoted name and gives the number only.
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                    "'EUR'); INSERT INTO ACCOUNTLIST_V1 (ACCOUNTID, ACCOUNTNAME, ACCOUNTTYPE, STATUS, FAVORITEACCT, "
                    "CURRENCYID) VALUES (3, '', 'Checking', 'Open', 'TRUE', 1500)");
     },
     "Ce fichier est endommagé : le compte n° 3 a pour devise le n° 1500, qui n'existe pas dans sa table des devises."},
};

class SourceRefusee : public testing::TestWithParam<CasRefus> { };

// Refused by the check with its message, and by the run before anything is written.
TEST_P(SourceRefusee, MessageEtRienDEcrit)
{
    // The bench's source is closed first, so the file can be renamed, replaced or removed by the
    // case.
    test::Banc banc;
    banc.source.ferme();
    fs::path chemin = banc.source.chemin();
    // When the case names a file, the source is renamed to it and the run is pointed at the new
    // path, so the check sees that name's extension.
    if (GetParam().fichier) {
        chemin = banc.dossier / GetParam().fichier;
        fs::rename(banc.source.chemin(), chemin);
        banc.nouvelleMigration([&](auto& p) { p.sNomFicMNY = chemin.string(); });
    }
    GetParam().prepare(chemin);
    // The bytes are kept to prove the run writes nothing into the source; a folder, a pipe or an
    // absent path gives an empty string and is not compared.
    const std::string avant = fs::is_regular_file(chemin) ? test::LitFichier(chemin) : "";
    auto contenuDuDossier = [&] {
        std::vector<std::string> noms;
        for (const auto& f : fs::directory_iterator(banc.dossier.chemin()))
            noms.push_back(f.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    };
    // The folder's names are sorted, so the comparison after the run does not depend on directory
    // order.
    const auto avantRun = contenuDuDossier();

    // The check on its own must throw ErreurDonnees; returning normally fails the test.
    try {
        orvane::ExamineSource(chemin);
        FAIL() << "fichier accepté";
    } catch (const orvane::ErreurDonnees& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // The run reports its error as an optional text: a value means the run failed.
    const auto erreur = banc.lance();
    ASSERT_TRUE(erreur.has_value());
    EXPECT_NE(erreur->find(GetParam().message), std::string::npos) << *erreur;
    // The folder holds the same names as before the run: no dossier, log or temporary file was
    // left.
    EXPECT_EQ(contenuDuDossier(), avantRun);
    if (fs::is_regular_file(chemin)) {
        EXPECT_EQ(test::LitFichier(chemin), avant);
    }
}

INSTANTIATE_TEST_SUITE_P(Fichiers, SourceRefusee, testing::ValuesIn(casRefus),
                         [](const testing::TestParamInfo<CasRefus>& cas) { return std::string(cas.param.nom); });

} // namespace
