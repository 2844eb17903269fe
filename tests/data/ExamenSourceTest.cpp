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

TEST(ExamenSource, UnFichierLuDitSaVersionEtSesNombres)
{
    test::DossierTemporaire dossier;
    test::EcritJeuVersion(dossier / "v21.mmb", 21, {true, true});
    const auto examen = orvane::ExamineSource(dossier / "v21.mmb");
    EXPECT_EQ(examen.version, 21);
    EXPECT_EQ(examen.nombreComptes, 3);
    EXPECT_EQ(examen.nombreOperations, 7); // the two in the trash are not counted
    EXPECT_EQ(examen.Resume(), "Money Manager EX, base de données version 21 : 3 comptes, 7 opérations.");
    EXPECT_EQ((orvane::ExamenSource{0, 1, 1, {}}.Resume()),
              "Money Manager EX, base de données version 0 : 1 compte, 1 opération.");
    EXPECT_EQ((orvane::ExamenSource{7, 12, 1234567, {}}.Resume()),
              "Money Manager EX, base de données version 7 : 12 comptes, 1\u00A0234\u00A0567 opérations.");
}

struct CasRefus {
    const char* nom;
    // Makes the file at the path (a 1.3 file is there already).
    void (*prepare)(const fs::path& chemin);
    const char* message;
};

void Remplace(const fs::path& chemin, const std::string& contenu)
{
    fs::remove(chemin);
    test::EcritFichier(chemin, contenu);
}

void Modifie(const fs::path& chemin, const std::string& sql)
{
    orvane::sqlite::Connexion(chemin.string(), SQLITE_OPEN_READWRITE).execute(sql);
}

const CasRefus casRefus[] = {
    {"texte", [](const fs::path& c) { Remplace(c, "Ceci n'est pas une base de données."); },
     "Ce fichier n'est pas une base de données Money Manager EX."},
    {"vide", [](const fs::path& c) { Remplace(c, ""); }, "Ce fichier n'est pas une base de données Money Manager EX."},
    {"autreBaseSQLite",
     [](const fs::path& c) {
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
         fs::remove(c);
         fs::create_directory(c);
     },
     "n'est pas un fichier : choisissez le fichier de données de Money Manager EX (extension .mmb)."},
#ifndef _WIN32
    {"tube",
     [](const fs::path& c) {
         fs::remove(c);
         mkfifo(c.c_str(), 0600);
     },
     "n'est pas un fichier"},
#endif
    {"absent", [](const fs::path& c) { fs::remove(c); }, "est introuvable."},
    {"deviseDeBaseAbsente",
     [](const fs::path& c) {
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) "
                    "VALUES (2, 'Dollar', 'USD')");
     },
     "Ce fichier est endommagé : sa devise de base, n° 1, n'existe pas dans sa table des devises. Choisissez la devise "
     "de base dans Money Manager EX (menu Outils > Options, onglet Général, « Devise de base »), enregistrez le "
     "fichier, puis recommencez."},
    {"deviseDeCompteAbsente",
     [](const fs::path& c) {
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
         const auto taille = fs::file_size(c);
         std::string contenu = test::LitFichier(c);
         const std::size_t page = 4096, milieu = (taille / page / 2) * page;
         contenu.replace(milieu, page, std::string(page, '\x5A'));
         Remplace(c, contenu);
     },
     "Ce fichier est endommagé : SQLite y trouve des pages abîmées ("},
    {"pageAbimeeHorsDesTablesLues",
     [](const fs::path& c) {
         // A table of another program, which the run never reads, with a damaged page: every row the
         // run reads is sound, and the file is still refused, nothing of it kept.
         Modifie(c,
                 "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                 "'EUR'); CREATE TABLE NOTES_AUTRE_PROGRAMME (TEXTE TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                 "SELECT i + 1 FROM n WHERE i < 400) INSERT INTO NOTES_AUTRE_PROGRAMME SELECT printf('%.300c', "
                 "'x') FROM n");
         std::string contenu = test::LitFichier(c);
         const std::size_t page = 4096, avantDerniere = (contenu.size() / page - 2) * page;
         contenu.replace(avantDerniere, page, std::string(page, '\x5A'));
         Remplace(c, contenu);
     },
     "Ce fichier est endommagé : SQLite y trouve des pages abîmées ("},
    // The base currency and the categories, read as every id of the file is read.
    {"deviseDeBaseSansLigne",
     [](const fs::path& c) {
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                    "'EUR'); DELETE FROM INFOTABLE_V1 WHERE INFONAME = 'BASECURRENCYID'");
     },
     "Ce fichier n'indique pas sa devise de base, qui sera celle du dossier. Choisissez la devise de base dans Money "
     "Manager EX (menu Outils > Options, onglet Général, « Devise de base »)"},
    {"deviseDeBaseVide",
     [](const fs::path& c) {
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                    "'EUR'); UPDATE INFOTABLE_V1 SET INFOVALUE = ' ' WHERE INFONAME = 'BASECURRENCYID'");
     },
     "Ce fichier n'indique pas sa devise de base"},
    {"deviseDeBaseQuiNEstPasUnNombre",
     [](const fs::path& c) {
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                    "'EUR'); UPDATE INFOTABLE_V1 SET INFOVALUE = 'xyz' WHERE INFONAME = 'BASECURRENCYID'");
     },
     "Ce fichier est endommagé : sa devise de base, n° xyz, n'existe pas dans sa table des devises. Choisissez la "
     "devise de base dans Money Manager EX"},
    {"plusDe999SousCategories",
     [](const fs::path& c) {
         Modifie(c, "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (1, 'Euro', "
                    "'EUR'); INSERT INTO CATEGORY_V1 VALUES (1, 'Maison'); WITH RECURSIVE n(i) AS (SELECT 1 UNION "
                    "ALL SELECT i + 1 FROM n WHERE i < 1000) INSERT INTO SUBCATEGORY_V1 SELECT 1000 + i, 'S' || i, 1 "
                    "FROM n");
     },
     "La catégorie « Maison » (n° 1) du fichier Money Manager EX compte plus de 999 sous-catégories, ce qu'un dossier "
     "Orvane ne peut pas recevoir."},
    {"compteSansNom",
     [](const fs::path& c) {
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
    test::Banc banc;
    banc.source.ferme();
    const fs::path chemin = banc.source.chemin();
    GetParam().prepare(chemin);
    const std::string avant = fs::is_regular_file(chemin) ? test::LitFichier(chemin) : "";
    auto contenuDuDossier = [&] {
        std::vector<std::string> noms;
        for (const auto& f : fs::directory_iterator(banc.dossier.chemin()))
            noms.push_back(f.path().filename().string());
        std::sort(noms.begin(), noms.end());
        return noms;
    };
    const auto avantRun = contenuDuDossier();

    try {
        orvane::ExamineSource(chemin);
        FAIL() << "fichier accepté";
    } catch (const orvane::ErreurDonnees& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    const auto erreur = banc.lance();
    ASSERT_TRUE(erreur.has_value());
    EXPECT_NE(erreur->find(GetParam().message), std::string::npos) << *erreur;
    EXPECT_EQ(contenuDuDossier(), avantRun);
    if (fs::is_regular_file(chemin)) {
        EXPECT_EQ(test::LitFichier(chemin), avant);
    }
}

INSTANTIATE_TEST_SUITE_P(Fichiers, SourceRefusee, testing::ValuesIn(casRefus),
                         [](const testing::TestParamInfo<CasRefus>& cas) { return std::string(cas.param.nom); });

} // namespace
