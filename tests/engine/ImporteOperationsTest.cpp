/*
 * Tests for the transaction import, run on a fixture dossier with currency "1", three source
 * currencies and four accounts. Each source row is expected to give an Ecri entry with Genre "O",
 * preceded by its Ventil lines when it has a category or split rows. A transfer gives two entries
 * linked in Viremnt, plus a Ecridv detail when the two accounts' currencies differ. Mtdvd is
 * converted with the latest rate, or with a rate of 1 recorded in Changedv when a currency has
 * none. The tests also fix the progress calls, cancellation, a malformed date stopping the run,
 * and a direct call to AjouteVentil.
 */
#include "common/Erreurs.h"
#include "engine/EcrituresOperations.h"
#include "support/Banc.h"
#include "support/SourceOperations.h"

#include <gtest/gtest.h>

namespace {

using test::OperationSource;
using test::Requete;
using Lignes = std::vector<std::vector<std::string>>;

// Dossier currency "1". Accounts 1 and 2 keep it, account 3 keeps currency 2 (rated 0.8
// since June 2016), account 4 currency 3 (no rate at all).
class ImporteOperations : public testing::Test {
protected:
    ImporteOperations() : banc("1")
    {
        banc.source.devise(1, "Euro", "EUR");
        banc.source.devise(2, "Dollar", "USD");
        banc.source.devise(3, "Franc suisse", "CHF");
        banc.source.compte(1, "Compte courant", 1);
        banc.source.compte(2, "Livret A", 1);
        banc.source.compte(3, "Compte en dollars", 2);
        banc.source.compte(4, "Compte suisse", 3);
    }

    void operation(const OperationSource& o) { test::InsereOperation(banc.source, o); }

    // The dossier as the earlier importers leave it, then the transaction import.
    void prepare()
    {
        test::CreeCategoriesCitees(banc.source);
        banc.prepareDossier();
        test::AjouteRubriquesCitees(banc.dm.dossier(), banc.source.chemin());
        test::AjouteTiers(banc.dm.dossier(), 7, "Boulangerie Au Bon Pain");
        // Two rates for currency 2 into 1; every expected amount uses the later one, 0.8, so 150
        // received gives 120.
        test::AjouteTaux(banc.dm.dossier(), "2", "1", "2016-01-01", 0.5);
        test::AjouteTaux(banc.dm.dossier(), "2", "1", "2016-06-01", 0.8);
    }
    // Prepares, runs only the transaction import and returns the closed dossier's path.
    std::filesystem::path importe()
    {
        prepare();
        banc.migration->ImporteOperations();
        return banc.fermeDossier();
    }

    std::string derniereLigneLog() const
    {
        const auto lignes = banc.lignesLog();
        return lignes.empty() ? "<vide>" : lignes.back();
    }

    test::Banc banc;
};

// Category 5 with sub 12 gives rubrique 5012. The line takes code 1 and number 1, with an empty
// Nature and no Classe. The debit shows as -12.34 in Mtdvd on both the line and the entry.
TEST_F(ImporteOperations, UnRetraitAvecSousCategorieDonneSaLigneDeVentilationPuisSonEcriture)
{
    operation({.id = 42,
               .code = "Withdrawal",
               .montant = 12.34,
               .tiers = 7,
               .categ = 5,
               .sousCateg = 12,
               .numero = "000123",
               .notes = "Pain et croissants"});
    const auto f = importe();

    EXPECT_EQ(Requete(f, "SELECT rowid, Code, Nr, Rubrique, Sens, Mt, Nature, Classe, Mtdvd FROM Ventil"),
              (Lignes{{"1", "1", "1", "5012", "D", "12.34", "", "<null>", "-12.34"}}));
    EXPECT_EQ(Requete(f, "SELECT * FROM Ecri"), (Lignes{{"1",
                                                         "1",
                                                         "42",
                                                         "2018-04-26",
                                                         "O",
                                                         "N",
                                                         "E",
                                                         "1",
                                                         "D",
                                                         "12.34",
                                                         "1",
                                                         "1",
                                                         "",
                                                         "Boulangerie Au Bon Pain",
                                                         "Pain et croissants",
                                                         "<null>",
                                                         "2018-04-26",
                                                         "-12.34",
                                                         "000123",
                                                         "7",
                                                         "0",
                                                         "0"}}));
    // One entry and one breakdown code used, and no schedule code.
    EXPECT_EQ(banc.migration->etat().iDerCodeEcri, 1);
    EXPECT_EQ(banc.migration->etat().iDerCodeVentil, 1);
    EXPECT_EQ(banc.migration->etat().iDerCodeEch, 0);
    EXPECT_EQ(derniereLigneLog(), "1 transactions importées");
}

struct CasCategorie {
    const char* nom;
    const char* code;
    int categ;
    int sousCateg;
    const char* rubrique; // nullptr: no breakdown line
    const char* sens;
};

class CategorieEtSens : public ImporteOperations, public testing::WithParamInterface<CasCategorie> { };

TEST_P(CategorieEtSens, DonneLaLigneDeVentilationEtLeSensAttendus)
{
    const CasCategorie& cas = GetParam();
    operation({.code = cas.code, .montant = 25.5, .categ = cas.categ, .sousCateg = cas.sousCateg});
    const auto f = importe();

    // The expected sign comes from the side: D negates 25.5, and C keeps it.
    const bool debit = std::string(cas.sens) == "D";
    const std::string mtdvd = debit ? "-25.5" : "25.5";
    // With a rubrique, Nrventil and Ventil are 1, for the single line and the first breakdown
    // code; without one, both are 0.
    EXPECT_EQ(Requete(f, "SELECT Sens, Mt, Mtdvd, Nrventil, Ventil FROM Ecri"),
              (Lignes{{cas.sens, "25.5", mtdvd, cas.rubrique ? "1" : "0", cas.rubrique ? "1" : "0"}}));
    if (cas.rubrique)
        EXPECT_EQ(Requete(f, "SELECT Code, Nr, Rubrique, Sens, Mt, Mtdvd FROM Ventil"),
                  (Lignes{{"1", "1", cas.rubrique, cas.sens, "25.5", mtdvd}}));
    else
        EXPECT_TRUE(Requete(f, "SELECT * FROM Ventil").empty());
    EXPECT_EQ(banc.migration->etat().iDerCodeVentil, cas.rubrique ? 1 : 0);
}

// Category 5 with sub 12 gives 5012, and sub -1 or 0 gives 7000 for category 7. A lowercase code
// still reads as a withdrawal. Category 0 or -1 gives no line, even with a sub of 4.
INSTANTIATE_TEST_SUITE_P(Operations, CategorieEtSens,
                         testing::Values(CasCategorie{"RetraitAvecSousCategorie", "Withdrawal", 5, 12, "5012", "D"},
                                         CasCategorie{"DepotSousCategorieMoinsUn", "Deposit", 7, -1, "7000", "C"},
                                         CasCategorie{"DepotSousCategorieZero", "Deposit", 7, 0, "7000", "C"},
                                         CasCategorie{"CodeEnMinuscules", "withdrawal", 5, 12, "5012", "D"},
                                         CasCategorie{"CategorieZero", "Withdrawal", 0, 4, nullptr, "D"},
                                         CasCategorie{"CategorieMoinsUn", "Deposit", -1, -1, nullptr, "C"}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(ImporteOperations, LesLignesVentileesRemplacentLaCategorieEtPartagentUnSeulCode)
{
    operation({.id = 10, .code = "Withdrawal", .montant = 100, .categ = 5, .sousCateg = 12});
    test::InsereVentilation(banc.source, 10, 2, 3, 30);
    test::InsereVentilation(banc.source, 10, 4, -1, 50);
    test::InsereVentilation(banc.source, 10, 6, 0, 20);
    operation({.id = 11, .code = "Deposit", .montant = 8, .categ = 7});
    const auto f = importe();

    EXPECT_EQ(Requete(f, "SELECT Code, Nr, Rubrique, Sens, Mt, Mtdvd FROM Ventil ORDER BY Code, Nr"),
              (Lignes{{"1", "1", "2003", "D", "30.0", "-30.0"},
                      {"1", "2", "4000", "D", "50.0", "-50.0"},
                      {"1", "3", "6000", "D", "20.0", "-20.0"},
                      {"2", "1", "7000", "C", "8.0", "8.0"}}));
    EXPECT_EQ(Requete(f, "SELECT Code, Nr, Nrventil, Ventil, Mtdvd FROM Ecri ORDER BY Code"),
              (Lignes{{"1", "10", "3", "1", "-100.0"}, {"2", "11", "1", "2", "8.0"}}));
    EXPECT_EQ(banc.migration->etat().iDerCodeVentil, 2);
}

TEST_F(ImporteOperations, UnVirementDansUneDeviseDonneDeuxEcrituresLieesSansVentilation)
{
    // A plain deposit first, so that the transfer's entries are 2 and 3.
    operation({.id = 1, .code = "Deposit", .montant = 3});
    // A category and even a split row are ignored on a transfer; its payee goes on both sides.
    operation({.id = 5,
               .code = "Transfer",
               .montant = 200,
               .tiers = 7,
               .categ = 13,
               .sousCateg = 39,
               .versCompte = 2,
               .montantVers = 200,
               .notes = "Épargne"});
    test::InsereVentilation(banc.source, 5, 2, 3, 200);
    const auto f = importe();

    EXPECT_EQ(Requete(f, "SELECT Code, Cpte, Nr, Genre, Type, Devise, Sens, Mt, Mtdvd, Nrventil, Ventil, Tiers, "
                         "CodeTiers, Nature FROM Ecri WHERE Nr = 5 ORDER BY Code"),
              (Lignes{{"2", "1", "5", "O", "V", "1", "D", "200.0", "-200.0", "0", "0", "Boulangerie Au Bon Pain", "7",
                       "Épargne"},
                      {"3", "2", "5", "O", "V", "1", "C", "200.0", "200.0", "0", "0", "Boulangerie Au Bon Pain", "7",
                       "Épargne"}}));
    // The debit side links to the credit side. Both accounts keep currency 1, so there is no
    // Ecridv row.
    EXPECT_EQ(Requete(f, "SELECT EcriD, EcriC FROM Viremnt"), (Lignes{{"2", "3"}}));
    EXPECT_TRUE(Requete(f, "SELECT * FROM Ecridv").empty());
    EXPECT_TRUE(Requete(f, "SELECT * FROM Ventil").empty());
    EXPECT_EQ(banc.migration->etat().iDerCodeEcri, 3);
    // Two source rows give three entries, and the log counts entries.
    EXPECT_EQ(derniereLigneLog(), "3 transactions importées");
}

TEST_F(ImporteOperations, UnVirementEntreDeuxDevisesDonneSonDetailDeDevise)
{
    operation({.id = 1, .compte = 1, .code = "Transfer", .montant = 100, .versCompte = 3, .montantVers = 150});
    // A zero amount sent gives Cours 0.0 and Mtdv 0.0 on the detail row.
    operation({.id = 2, .compte = 1, .code = "Transfer", .montant = 0, .versCompte = 3, .montantVers = 150});
    // From account 3, 50 in currency 2 becomes -40 in Mtdvd (50 × 0.8). The receiving entry in
    // account 1 keeps 40, and its detail records Cours 0.8 (40 / 50) and Mtdv 50.
    operation({.id = 3, .compte = 3, .code = "Transfer", .montant = 50, .versCompte = 1, .montantVers = 40});
    const auto f = importe();

    // The destination side keeps the account side's currency code; its converted amount uses
    // the destination currency's latest rate (0.8 for currency 2).
    EXPECT_EQ(Requete(f, "SELECT Code, Cpte, Devise, Sens, Mt, Mtdvd, Tiers, CodeTiers FROM Ecri ORDER BY Code"),
              (Lignes{{"1", "1", "1", "D", "100.0", "-100.0", "", "<null>"},
                      {"2", "3", "1", "C", "150.0", "120.0", "", "<null>"},
                      {"3", "1", "1", "D", "0.0", "0.0", "", "<null>"},
                      {"4", "3", "1", "C", "150.0", "120.0", "", "<null>"},
                      {"5", "3", "2", "D", "50.0", "-40.0", "", "<null>"},
                      {"6", "1", "2", "C", "40.0", "40.0", "", "<null>"}}));
    // Only receiving sides get a detail row. Cours is the amount received over the amount sent,
    // 150 / 100 = 1.5, and Mtdv holds the amount sent.
    EXPECT_EQ(Requete(f, "SELECT Ecri, Devise, Cours, Mtdv FROM Ecridv ORDER BY Ecri"),
              (Lignes{{"2", "1", "1.5", "100.0"}, {"4", "1", "0.0", "0.0"}, {"6", "2", "0.8", "50.0"}}));
    EXPECT_EQ(Requete(f, "SELECT EcriD, EcriC FROM Viremnt ORDER BY EcriD"),
              (Lignes{{"1", "2"}, {"3", "4"}, {"5", "6"}}));
}

struct CasStatut {
    const char* nom;
    const char* statut;
    const char* etat;
    const char* pointe; // Point and Rappr
    const char* dtpoint;
};

class Statut : public ImporteOperations, public testing::WithParamInterface<CasStatut> { };

TEST_P(Statut, DonneLEtatEtLePointageDesDeuxCotesDUnVirement)
{
    const CasStatut& cas = GetParam();
    operation({.code = "Transfer",
               .montant = 20,
               .date = "2019-11-05",
               .versCompte = 2,
               .montantVers = 20,
               .statut = cas.statut});
    const auto f = importe();
    // Both entries expect the same four values, and Point and Rappr both take pointe.
    const std::vector<std::string> attendu{cas.etat, cas.pointe, cas.pointe, cas.dtpoint};
    EXPECT_EQ(Requete(f, "SELECT Etat, Point, Rappr, Dtpoint FROM Ecri ORDER BY Code"), (Lignes{attendu, attendu}));
}

// Only uppercase R reconciles: Point and Rappr become 1 and Dtpoint takes the row's date.
// Uppercase V gives state A. Lowercase v or r, F and an empty status all give state E,
// unreconciled.
INSTANTIATE_TEST_SUITE_P(
    Operations, Statut,
    testing::Values(CasStatut{"Rapproche", "R", "E", "1", "2019-11-05"}, CasStatut{"Annule", "V", "A", "0", "<null>"},
                    CasStatut{"VMinuscule", "v", "E", "0", "<null>"}, CasStatut{"RMinuscule", "r", "E", "0", "<null>"},
                    CasStatut{"ASuivre", "F", "E", "0", "<null>"}, CasStatut{"Vide", "", "E", "0", "<null>"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// Currency 3 has no rate, so 10.01 and 3 keep their value in Mtdvd. One Changedv row at 1.0 is
// expected in each direction, even though two rows use currency 3.
TEST_F(ImporteOperations, UneDeviseSansTauxEstConvertieAvecUnTauxDeUnEnregistreUneFois)
{
    operation({.id = 1, .compte = 4, .code = "Withdrawal", .montant = 10.01});
    operation({.id = 2, .compte = 4, .code = "Deposit", .montant = 3});
    operation({.id = 3, .compte = 3, .code = "Withdrawal", .montant = 10.01});
    prepare();
    // Added after prepare, so account 3's withdrawal uses this latest rate: 10.01 × 1.2345678 =
    // 12.358023678, expected as -12.35802.
    test::AjouteTaux(banc.dm.dossier(), "2", "1", "2017-01-01", 1.2345678);
    banc.migration->ImporteOperations();
    const auto f = banc.fermeDossier();

    EXPECT_EQ(Requete(f, "SELECT Mtdvd FROM Ecri ORDER BY Code"), (Lignes{{"-10.01"}, {"3.0"}, {"-12.35802"}}));
    EXPECT_EQ(Requete(f, "SELECT Devise1, Devise2, Dtmaj, Cours FROM Changedv WHERE '3' IN (Devise1, Devise2) "
                         "ORDER BY Devise1"),
              (Lignes{{"1", "3", "2026-03-25", "1.0"}, {"3", "1", "2026-03-25", "1.0"}}));
}

// Each row gets a label and an advance, with events between rows. The label counts entries so far,
// so after the two-sided transfer it reads 2. The bar maximum counts source rows (2), while the
// log counts entries (3).
TEST_F(ImporteOperations, MontreSaProgressionApresChaqueLigneEtFaitUnePauseAvantSonCompte)
{
    operation({.id = 1, .code = "Transfer", .montant = 5, .versCompte = 2, .montantVers = 5});
    operation({.id = 2, .code = "Deposit", .montant = 5});
    prepare();
    banc.migration->ImporteOperations();

    EXPECT_EQ(banc.affichage.appels,
              (std::vector<std::string>{"CurseurOccupe:1", "CurseurOccupe:0", "FixeBarreTable:0", "FixeMaxBarreTable:2",
                                        "TraiteEvenements", "AfficheEtape:Récupération des opérations: 0 opérations",
                                        "AvanceBarreTable", "TraiteEvenements",
                                        "AfficheEtape:Récupération des opérations: 2 opérations", "AvanceBarreTable",
                                        "TraiteEvenements", "TraiteEvenements", "Pause:500"}));
    EXPECT_EQ(derniereLigneLog(), "3 transactions importées");
}

TEST_F(ImporteOperations, UneSourceVideEcritSonCompteAZeroApresLaPause)
{
    prepare();
    EXPECT_EQ(banc.migration->ImporteOperations(), 0);
    // With no rows the bar maximum is 0, and no label or advance is drawn before the pause.
    EXPECT_EQ(banc.affichage.appels,
              (std::vector<std::string>{"CurseurOccupe:1", "CurseurOccupe:0", "FixeBarreTable:0", "FixeMaxBarreTable:0",
                                        "TraiteEvenements", "TraiteEvenements", "Pause:500"}));
    EXPECT_EQ(derniereLigneLog(), "0 transactions importées");
}

// The label with count 1 shows while row 2 is handled, so the transfer finishes with both sides,
// its detail and its link. Row 3 gets no entry, and the log counts three entries.
TEST_F(ImporteOperations, UneAnnulationLaisseLaLigneCommenceeComplete)
{
    operation({.id = 1, .code = "Deposit", .montant = 5});
    operation({.id = 2, .code = "Transfer", .montant = 100, .versCompte = 3, .montantVers = 150});
    operation({.id = 3, .code = "Deposit", .montant = 5});
    // The request arrives with the events that follow the transfer.
    banc.affichage.surEvenements = [this](const std::string& etape) {
        if (etape == "Récupération des opérations: 1 opérations")
            banc.migration->etat().bAnnulation = true;
    };
    const auto f = importe();

    EXPECT_EQ(Requete(f, "SELECT Code, Nr, Sens FROM Ecri ORDER BY Code"),
              (Lignes{{"1", "1", "C"}, {"2", "2", "D"}, {"3", "2", "C"}}));
    EXPECT_EQ(Requete(f, "SELECT Ecri FROM Ecridv"), (Lignes{{"3"}}));
    EXPECT_EQ(Requete(f, "SELECT EcriD, EcriC FROM Viremnt"), (Lignes{{"2", "3"}}));
    EXPECT_EQ(derniereLigneLog(), "3 transactions importées");
}

// Row 2's date lacks leading zeros and is expected to throw ErreurConversion. Row 1 stays written,
// and row 3 gets nothing.
TEST_F(ImporteOperations, UneDateMalFormeeArreteLImportEtGardeCeQuiEstDejaEcrit)
{
    operation({.id = 1, .code = "Withdrawal", .montant = 5, .categ = 5});
    operation({.id = 2, .code = "Withdrawal", .montant = 6, .date = "2018-4-26", .categ = 6});
    operation({.id = 3, .code = "Withdrawal", .montant = 7, .categ = 7});
    prepare();
    try {
        banc.migration->ImporteOperations();
        FAIL();
    } catch (const orvane::ErreurConversion& e) {
        // The message names the row, so that the user can find and mend it.
        EXPECT_EQ(std::string(e.what()), "Transaction n° 2 du fichier Money Manager EX : « 2018-4-26 » n'est pas une "
                                         "date valide : la forme AAAA-MM-JJ est attendue.");
    }
    const auto f = banc.fermeDossier();

    // The failing row's breakdown line was written before its entry, and stays.
    EXPECT_EQ(Requete(f, "SELECT Code, Nr FROM Ecri"), (Lignes{{"1", "1"}}));
    EXPECT_EQ(Requete(f, "SELECT Code, Rubrique FROM Ventil ORDER BY Code"), (Lignes{{"1", "5000"}, {"2", "6000"}}));
    // Row 2's line moved the breakdown counter to 2, while the entry counter stayed at 1.
    EXPECT_EQ(banc.migration->etat().iDerCodeEcri, 1);
    EXPECT_EQ(banc.migration->etat().iDerCodeVentil, 2);
    // No count line is logged when the import stops.
    for (const auto& ligne : banc.lignesLog())
        EXPECT_EQ(ligne.find("importées"), std::string::npos) << ligne;
}

// The expected rows map the arguments to Code, Nr, Rubrique, Classe, then a source code that sets
// Sens, Mt, the converted amount and Nature. "withdrawal" gives D and -10.0, and "Transfer" gives
// C and 2.0. Class 0 is stored as NULL, and the text is trimmed.
TEST_F(ImporteOperations, AjouteVentilEcritLaClassePositiveEtLeTexteSansBlancs)
{
    prepare();
    {
        orvane::EcrituresOperations ecritures(banc.migration->etat(), 'O');
        EXPECT_TRUE(ecritures.AjouteVentil(9, 1, 5012, 3, "withdrawal", 12.5, 10, "  note  "));
        EXPECT_TRUE(ecritures.AjouteVentil(9, 2, 7000, 0, "Transfer", 4, 2, ""));
        // Called inside the block, before the dossier is closed and read.
        ecritures.termine();
    }
    const auto f = banc.fermeDossier();
    EXPECT_EQ(Requete(f, "SELECT * FROM Ventil ORDER BY Nr"),
              (Lignes{{"9", "1", "5012", "D", "12.5", "note", "3", "-10.0"},
                      {"9", "2", "7000", "C", "4.0", "", "<null>", "2.0"}}));
}

} // namespace
