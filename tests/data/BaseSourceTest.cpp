#include "common/Erreurs.h"
#include "data/BaseSource.h"
#include "support/Banc.h"
#include "support/DossierTemporaire.h"
#include "support/SourceTest.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class BaseSourceTest : public testing::Test {
protected:
    BaseSourceTest() : source(dossier / "source.mmb", "2") { }

    void ouvre()
    {
        source.ferme();
        base.OuvreBaseMNY(source.chemin());
    }

    test::DossierTemporaire dossier;
    test::SourceTest source;
    orvane::BaseSource base;
};

TEST_F(BaseSourceTest, LaLectureNeChangeNiLesOctetsNiLaDateDuFichierEtNeCreeRienACote)
{
    source.devise(2, "Euro", "EUR");
    source.compte(1, "Compte courant", 2);
    source.operation(1, 1, "Withdrawal", 12.5, "2018-04-26");
    source.ferme();
    const std::string avant = test::LitFichier(source.chemin());
    const auto dateAvant = fs::last_write_time(source.chemin());

    base.OuvreBaseMNY(source.chemin());
    EXPECT_EQ(base.InfoTable("BASECURRENCYID"), "2");
    auto operations = base.fdqCheckingAccount();
    while (operations.suivante()) { }
    base.FermeBaseMNY();

    EXPECT_EQ(test::LitFichier(source.chemin()), avant);
    EXPECT_EQ(fs::last_write_time(source.chemin()), dateAvant);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator()), 1);
}

TEST_F(BaseSourceTest, InfoTableRendLeTexteVideSansLigneOuAvecPlusieurs)
{
    // The 1.3 schema makes names unique without regard to case; a damaged file may not.
    source.execute(
        "CREATE TABLE INFO_COPIE AS SELECT * FROM INFOTABLE_V1; DROP TABLE INFOTABLE_V1;"
        "CREATE TABLE INFOTABLE_V1 (INFOID integer primary key, INFONAME TEXT, INFOVALUE TEXT);"
        "INSERT INTO INFOTABLE_V1 (INFONAME, INFOVALUE) VALUES ('DOUBLE', 'a'), ('DOUBLE', 'b'), ('UNE', 'x');");
    ouvre();
    EXPECT_EQ(base.InfoTable("ABSENTE"), "");
    EXPECT_EQ(base.InfoTable("DOUBLE"), "");
    EXPECT_EQ(base.InfoTable("UNE"), "x");
}

TEST_F(BaseSourceTest, ArbreDesCategoriesUneLigneParSousCategorieOuUneLigneNulle)
{
    source.categorie(1, "Alimentation");
    source.categorie(2, "Loisirs");
    source.sousCategorie(5, 2, "Cinéma");
    source.sousCategorie(6, 2, "Sport");
    source.sousCategorie(7, 2, "Voyages");
    ouvre();
    auto arbre = base.fdqCategTree();
    ASSERT_EQ(arbre.nombreLignes(), 4);
    std::vector<std::string> lignes;
    while (arbre.suivante())
        lignes.push_back(std::to_string(arbre.entier("CategId"))
                         + (arbre.estNull("SubCategId") ? "/null" : "/" + arbre.texte("subcategname")));
    std::sort(lignes.begin() + 1, lignes.end());
    EXPECT_EQ(lignes, (std::vector<std::string>{"1/null", "2/Cinéma", "2/Sport", "2/Voyages"}));
}

TEST_F(BaseSourceTest, OperationsSansCompteAbsentesEtCompteCibleManquantEnTexteVide)
{
    source.compte(1, "Compte courant", 2);
    source.operation(1, 1, "Transfer", 10, "2018-01-01", -1, -1, -1, 99, 10);
    source.operation(2, 42, "Deposit", 5, "2018-01-02");
    ouvre();
    auto operations = base.fdqCheckingAccount();
    EXPECT_EQ(operations.nombreLignes(), 1);
    ASSERT_TRUE(operations.suivante());
    EXPECT_EQ(operations.entier("TransId"), 1);
    EXPECT_EQ(operations.texte("FromCurrencyId"), "2");
    EXPECT_EQ(operations.texte("ToCurrencyId"), "");
    EXPECT_FALSE(operations.suivante());
}

TEST_F(BaseSourceTest, LesNullsSeLisentCommeZeroOuTexteVide)
{
    source.insere("ACCOUNTLIST_V1", {{"ACCOUNTID", 3},
                                     {"ACCOUNTNAME", "Livret A"},
                                     {"ACCOUNTTYPE", "Term"},
                                     {"STATUS", "Open"},
                                     {"FAVORITEACCT", "FALSE"},
                                     {"CURRENCYID", 2}});
    ouvre();
    auto comptes = base.fdqAccountList();
    ASSERT_TRUE(comptes.suivante());
    EXPECT_EQ(comptes.reel("InitialBal"), 0.0);
    EXPECT_EQ(comptes.texte("Notes"), "");
    EXPECT_EQ(comptes.entier("StatementLocked"), 0);
}

TEST_F(BaseSourceTest, LesVentilationsDUneOperationSontLiesParSonIdentifiant)
{
    source.insere("SPLITTRANSACTIONS_V1",
                  {{"TRANSID", 7}, {"CATEGID", 1}, {"SUBCATEGID", 2}, {"SPLITTRANSAMOUNT", 1.5}});
    source.insere("SPLITTRANSACTIONS_V1",
                  {{"TRANSID", 8}, {"CATEGID", 3}, {"SUBCATEGID", -1}, {"SPLITTRANSAMOUNT", 4}});
    source.insere("SPLITTRANSACTIONS_V1",
                  {{"TRANSID", 7}, {"CATEGID", 5}, {"SUBCATEGID", nullptr}, {"SPLITTRANSAMOUNT", 2}});
    ouvre();
    auto ventilations = base.fdqSplitTransactions();
    ventilations.ouvre(7);
    std::vector<std::string> lignes;
    while (ventilations.suivante())
        lignes.push_back(std::to_string(ventilations.categId()) + "/" + std::to_string(ventilations.subCategId()) + "/"
                         + std::to_string(ventilations.montant()));
    EXPECT_EQ(lignes, (std::vector<std::string>{"1/2/1.500000", "5/0/2.000000"}));
    ventilations.ouvre(9);
    EXPECT_FALSE(ventilations.suivante());
}

// Parents asked for in any order get the rows the file holds for them, in the order of their
// row ids, whether the split table has its index on the parent id or not.
class VentilationsDansLeDesordre : public BaseSourceTest, public testing::WithParamInterface<bool> { };

TEST_P(VentilationsDansLeDesordre, ChaqueParentRetrouveSesLignesDansLOrdre)
{
    const std::vector<test::ValeurSql> parents = {3, 7, 8, 7, 12, "8", 8, 15, 2.5, "x", 7};
    std::int64_t numero = 0;
    for (const auto& parent : parents)
        source.insere("SPLITTRANSACTIONS_V1", {{"TRANSID", parent}, {"CATEGID", ++numero}, {"SPLITTRANSAMOUNT", 1}});
    if (GetParam()) // as Money Manager EX creates it
        source.execute("CREATE INDEX IDX_SPLITTRANSACTIONS_TRANSID ON SPLITTRANSACTIONS_V1 (TRANSID)");
    ouvre();
    auto ventilations = base.fdqSplitTransactions();
    for (std::int64_t ouvert : {3, 7, 7, 5, 8, 12, 13, 3, 15, 20, 8, 2}) {
        std::vector<std::vector<std::string>> lues;
        ventilations.ouvre(ouvert);
        while (ventilations.suivante())
            lues.push_back({std::to_string(ventilations.categId())});
        EXPECT_FALSE(ventilations.suivante()) << ouvert;
        ventilations.ferme();
        // A parent id is read as Money Manager EX reads it: 2.5 as 2, "x" as 0.
        EXPECT_EQ(lues, test::Requete(source.chemin(), "SELECT CATEGID FROM SPLITTRANSACTIONS_V1 WHERE "
                                                       "cast(TRANSID as integer) = "
                                                           + std::to_string(ouvert) + " ORDER BY rowid"))
            << ouvert;
    }
}

INSTANTIATE_TEST_SUITE_P(Index, VentilationsDansLeDesordre, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& cas) { return cas.param ? "avecIndex" : "sansIndex"; });

// An amount is reported when it is stored as text or bytes, whatever text: never when it is a
// number or null.
TEST_F(BaseSourceTest, LesMontantsEnTexteOuEnOctetsSontSignalesColonneParColonne)
{
    source.compte(1, "Compte courant", 2);
    const std::vector<std::pair<test::ValeurSql, test::ValeurSql>> montants
        = {{12, "1,5"}, {12.5, nullptr}, {"1,5", 3}, {"", "x"}, {0, 4.25}, {"-", ""}};
    std::int64_t id = 0;
    for (const auto& [montant, vers] : montants)
        source.insere("CHECKINGACCOUNT_V1", {{"TRANSID", ++id},
                                             {"ACCOUNTID", 1},
                                             {"PAYEEID", -1},
                                             {"TRANSCODE", "Deposit"},
                                             {"TRANSAMOUNT", montant},
                                             {"TOTRANSAMOUNT", vers}});
    source.execute("UPDATE CHECKINGACCOUNT_V1 SET TOTRANSAMOUNT = x'3132' WHERE TRANSID = 2");
    ouvre();
    std::vector<std::vector<std::string>> lus;
    for (const auto& m : orvane::LitMontantsNonNumeriques(base.connexion()))
        lus.push_back({std::to_string(m.sorte), std::to_string(m.id), m.valeur});
    EXPECT_EQ(lus, (std::vector<std::vector<std::string>>{{"0", "3", "1,5"},
                                                          {"0", "4", ""},
                                                          {"0", "6", "-"},
                                                          {"1", "1", "1,5"},
                                                          {"1", "2", "12"},
                                                          {"1", "4", "x"},
                                                          {"1", "6", ""}}));
}

TEST_F(BaseSourceTest, UneTableManquanteEchoueALOuvertureDeSonJeuDeDonnees)
{
    source.execute("DROP TABLE CURRENCYHISTORY_V1");
    ouvre();
    EXPECT_NO_THROW(base.fdtCurrencyFormats());
    try {
        base.fdqCurrencyHistory();
        FAIL();
    } catch (const orvane::ErreurDonnees& e) {
        EXPECT_NE(std::string(e.what()).find("CurrencyHistory_V1"), std::string::npos) << e.what();
    }
}

TEST_F(BaseSourceTest, FermerDeuxFoisEstSansEffet)
{
    ouvre();
    base.FermeBaseMNY();
    EXPECT_NO_THROW(base.FermeBaseMNY());
    EXPECT_FALSE(base.ouverte());
}

struct CasFichierRefuse {
    const char* nom;
    const char* contenu; // nullptr: no file at all
    const char* annexe;  // side file created beside a valid source
    const char* extrait; // expected in the message
};

class FichierSourceRefuse : public testing::TestWithParam<CasFichierRefuse> { };

// A case is named by its file: "absent", "ouvert".
std::string NomFichier(const testing::TestParamInfo<CasFichierRefuse>& info)
{
    const std::string nom = info.param.nom;
    return nom.substr(0, nom.find('.'));
}

TEST_P(FichierSourceRefuse, MessageClairEtFichierIntact)
{
    test::DossierTemporaire dossier;
    const auto chemin = dossier / GetParam().nom;
    if (GetParam().contenu) {
        test::EcritFichier(chemin, GetParam().contenu);
    } else if (GetParam().annexe) {
        test::SourceTest(chemin).ferme();
        test::EcritFichier(dossier / (std::string(GetParam().nom) + GetParam().annexe), "");
    }
    const std::string avant = fs::exists(chemin) ? test::LitFichier(chemin) : "";
    orvane::BaseSource base;
    try {
        base.OuvreBaseMNY(chemin);
        FAIL() << "ouverture acceptée";
    } catch (const orvane::ErreurDonnees& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().extrait), std::string::npos) << e.what();
    }
    if (fs::exists(chemin)) {
        EXPECT_EQ(test::LitFichier(chemin), avant);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FichierSourceRefuse,
    testing::Values(CasFichierRefuse{"absent.mmb", nullptr, nullptr, "introuvable"},
                    CasFichierRefuse{"texte.mmb", "Ceci n'est pas une base de données.", nullptr,
                                     "n'est pas un fichier Money Manager EX"},
                    CasFichierRefuse{"vide.mmb", "", nullptr, "n'est pas un fichier Money Manager EX"},
                    CasFichierRefuse{"ouvert.mmb", nullptr, "-wal", "en cours d'utilisation"},
                    CasFichierRefuse{"interrompu.mmb", nullptr, "-journal", "en cours d'utilisation"}),
    NomFichier);

} // namespace

namespace {

// The run reads one snapshot: while the source is open, another program cannot write to it,
// and nothing appears beside it.
TEST(InstantaneSource, UnEcrivainAttendLaFinDeLaLecture)
{
    test::DossierTemporaire dossier;
    const auto chemin = dossier / "finances.mmb";
    {
        test::SourceTest source(chemin);
        source.devise(1, "Euro", "EUR");
    }
    orvane::BaseSource base;
    base.OuvreBaseMNY(chemin);
    orvane::sqlite::Connexion ecrivain(chemin.string(), SQLITE_OPEN_READWRITE);
    EXPECT_THROW(ecrivain.execute("INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES "
                                  "(2, 'Dollar', 'USD')"),
                 orvane::ErreurDonnees);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator()), 1);
    base.FermeBaseMNY();
    EXPECT_NO_THROW(ecrivain.execute("INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) "
                                     "VALUES (2, 'Dollar', 'USD')"));
}

} // namespace
