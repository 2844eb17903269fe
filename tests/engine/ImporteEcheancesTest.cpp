/*
 * Tests for the schedule import, run on a fixture dossier whose currency is "1", with four source
 * accounts, the cited categories, payee 7 and a rate of 0.8 from currency 2 to 1. Each schedule is
 * expected to give a model entry in Ecri with Genre "P", breakdown lines in Ventil unless it is a
 * transfer, and an Echeanc row numbered on from iDerCodeEch. A transfer gives a second entry, a
 * Viremnt link and, across currencies, a Ecridv detail. The tests also fix the order of progress
 * calls, what a cancellation leaves, the refusal of an out-of-range occurrence count, and how
 * account totals combine transactions and schedules. Every test inserts its source rows before
 * prepare builds the dossier.
 */
#include "common/Erreurs.h"
#include "support/Banc.h"
#include "support/SourceOperations.h"

#include <gtest/gtest.h>

namespace {

using test::OperationSource;
using test::Requete;
using Lignes = std::vector<std::vector<std::string>>;

// Dossier currency "1"; accounts 1, 2 and 4 keep it, account 3 keeps currency 2.
class ImporteEcheances : public testing::Test {
protected:
    ImporteEcheances() : banc("1")
    {
        banc.source.compte(1, "Compte courant", 1);
        banc.source.compte(2, "Livret A", 1);
        banc.source.compte(3, "Compte en dollars", 2);
        banc.source.compte(4, "Compte joint", 1);
    }

    void echeance(const OperationSource& o) { test::InsereEcheance(banc.source, o); }

    // Categories go into the source before the dossier is built. Rubriques, payee 7 and the rate
    // are then added to the built dossier, and the rubriques are read from the source's path.
    void prepare()
    {
        test::CreeCategoriesCitees(banc.source);
        banc.prepareDossier();
        test::AjouteRubriquesCitees(banc.dm.dossier(), banc.source.chemin());
        test::AjouteTiers(banc.dm.dossier(), 7, "Foncia");
        // With this rate, 150 received in account 3 gives Mtdvd 120 (150 × 0.8).
        test::AjouteTaux(banc.dm.dossier(), "2", "1", "2016-01-01", 0.8);
    }
    // Prepares, runs the schedule import alone and closes the dossier, returning its path.
    std::filesystem::path importe()
    {
        prepare();
        banc.migration->ImporteEcheances();
        return banc.fermeDossier();
    }

    // Gives "<vide>" on an empty log, so a failed comparison shows that nothing was logged.
    std::string derniereLigneLog() const
    {
        const auto lignes = banc.lignesLog();
        return lignes.empty() ? "<vide>" : lignes.back();
    }

    test::Banc banc;
};

// Category 1 with sub 6 gives rubrique 1006, and the debit shows as -780 in Mtdvd. Repeats 103
// with 12 occurrences give Period 4 and Nbech 12. The Ecri row matches that of an unreconciled
// transaction even though the source status is R.
TEST_F(ImporteEcheances, UneEcheanceDonneSonOperationModeleNonRapprocheeEtSonEcheancier)
{
    echeance({.id = 40,
              .code = "Withdrawal",
              .montant = 780,
              .date = "2026-05-01",
              .tiers = 7,
              .categ = 1,
              .sousCateg = 6,
              .statut = "R",
              .numero = "77",
              .notes = "Loyer",
              .repeats = 103,
              .occurrences = 12});
    const auto f = importe();

    EXPECT_EQ(Requete(f, "SELECT Code, Nr, Rubrique, Sens, Mt, Mtdvd FROM Ventil"),
              (Lignes{{"1", "1", "1006", "D", "780.0", "-780.0"}}));
    EXPECT_EQ(Requete(f, "SELECT * FROM Ecri"),
              (Lignes{{"1", "1", "40",     "2026-05-01", "P",      "N",          "E",      "1",  "D", "780.0", "1",
                       "1", "",  "Foncia", "Loyer",      "<null>", "2026-05-01", "-780.0", "77", "7", "0",     "0"}}));
    EXPECT_EQ(Requete(f, "SELECT * FROM Echeanc"),
              (Lignes{{"1", "Echéance récupérée n°1", "E", "1", "4", "<null>", "12", "2026-05-01", "Loyer", "N", "N",
                       "0", "<null>", "0"}}));
    EXPECT_EQ(banc.migration->etat().iDerCodeEch, 1);
    // The count line counts entries written, here one.
    EXPECT_EQ(derniereLigneLog(), "1 échéances importées");
}

struct CasRepetition {
    const char* nom;
    int repeats;
    int occurrences;
    const char* period;
    const char* nbech; // "<null>": left empty
};

// Reuses the fixture, so that each case gets the same accounts and prepared dossier.
class Repetition : public ImporteEcheances, public testing::WithParamInterface<CasRepetition> { };

TEST_P(Repetition, DonneLaPeriodeEtLeNombreDEcheances)
{
    const CasRepetition& cas = GetParam();
    echeance({.code = "Deposit", .repeats = cas.repeats, .occurrences = cas.occurrences});
    const auto f = importe();
    EXPECT_EQ(Requete(f, "SELECT Period, Nbech FROM Echeanc"), (Lignes{{cas.period, cas.nbech}}));
}

// Repeats 103 gives period 4, 101 gives 2, 107 gives 8, 109 gives 4 and 110 gives 1, while 3, 100,
// 108 and -5 give 0. Occurrences pass through to Nbech, except under repeats 111 and 203 or with a
// count of -1, which leave it empty.
INSTANTIATE_TEST_SUITE_P(
    Echeances, Repetition,
    testing::Values(CasRepetition{"Mensuelle103", 103, 12, "4", "12"}, CasRepetition{"Repeats3", 3, 5, "0", "5"},
                    CasRepetition{"Repeats100", 100, 0, "0", "0"}, CasRepetition{"Repeats101", 101, 1, "2", "1"},
                    CasRepetition{"Repeats107", 107, 2, "8", "2"}, CasRepetition{"Repeats108", 108, 2, "0", "2"},
                    CasRepetition{"Repeats109", 109, 2, "4", "2"}, CasRepetition{"Repeats110", 110, 3, "1", "3"},
                    CasRepetition{"Repeats111", 111, 12, "0", "<null>"},
                    CasRepetition{"Repeats203", 203, 12, "0", "<null>"},
                    CasRepetition{"OccurrencesNegatives", 103, -1, "4", "<null>"},
                    CasRepetition{"RepeatsNegatif", -5, 3, "0", "3"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

// A transaction imported first takes entry 1 and breakdown code 1, so the schedules carry on from
// 2. The log counts the four entries the schedules wrote, not the three schedules.
TEST_F(ImporteEcheances, ContinueLesCompteursDesOperationsEtNumeroteLesEcheancesDansLOrdre)
{
    test::InsereOperation(banc.source, {.id = 1, .code = "Withdrawal", .montant = 5, .categ = 5});
    echeance({.id = 40, .code = "Withdrawal", .montant = 100, .categ = 9});
    // These split rows replace category 9 on schedule 40. Category 2 with sub 3 gives 2003 and
    // category 4 with sub -1 gives 4000, both under breakdown code 2.
    test::InsereVentilationEcheance(banc.source, 40, 2, 3, 60);
    test::InsereVentilationEcheance(banc.source, 40, 4, -1, 40);
    // 100 sent and 150 received in account 3. The receiving entry gets Mtdvd 120 (150 × 0.8) and a
    // Ecridv row with Cours 1.5 (150 / 100) and Mtdv 100. Neither side gets breakdown lines.
    echeance({.id = 57, .code = "TRANSFER", .montant = 100, .versCompte = 3, .montantVers = 150, .notes = "Épargne"});
    echeance({.id = 91, .code = "Deposit", .montant = 8, .categ = 7});
    prepare();
    banc.migration->ImporteOperations();
    banc.migration->ImporteEcheances();
    const auto f = banc.fermeDossier();

    EXPECT_EQ(Requete(f, "SELECT Code, Cpte, Nr, Genre, Type, Sens, Devise, Mt, Mtdvd, Ventil, Nrventil FROM Ecri "
                         "ORDER BY Code"),
              (Lignes{{"1", "1", "1", "O", "N", "D", "1", "5.0", "-5.0", "1", "1"},
                      {"2", "1", "40", "P", "N", "D", "1", "100.0", "-100.0", "2", "2"},
                      {"3", "1", "57", "P", "V", "D", "1", "100.0", "-100.0", "0", "0"},
                      {"4", "3", "57", "P", "V", "C", "1", "150.0", "120.0", "0", "0"},
                      {"5", "1", "91", "P", "N", "C", "1", "8.0", "8.0", "3", "1"}}));
    EXPECT_EQ(Requete(f, "SELECT Code, Nr, Rubrique, Sens, Mt FROM Ventil ORDER BY Code, Nr"),
              (Lignes{{"1", "1", "5000", "D", "5.0"},
                      {"2", "1", "2003", "D", "60.0"},
                      {"2", "2", "4000", "D", "40.0"},
                      {"3", "1", "7000", "C", "8.0"}}));
    EXPECT_EQ(Requete(f, "SELECT Ecri, Devise, Cours, Mtdv FROM Ecridv"), (Lignes{{"4", "1", "1.5", "100.0"}}));
    EXPECT_EQ(Requete(f, "SELECT EcriD, EcriC FROM Viremnt"), (Lignes{{"3", "4"}}));
    // A transfer's schedule points at its destination side.
    EXPECT_EQ(Requete(f, "SELECT Code, Lib, Ecri, TypeEcri, Rmq FROM Echeanc ORDER BY Code"),
              (Lignes{{"1", "Echéance récupérée n°1", "2", "N", ""},
                      {"2", "Echéance récupérée n°2", "4", "V", "Épargne"},
                      {"3", "Echéance récupérée n°3", "5", "N", ""}}));
    // Each counter ends at the last code its table used.
    EXPECT_EQ(banc.migration->etat().iDerCodeEcri, 5);
    EXPECT_EQ(banc.migration->etat().iDerCodeVentil, 3);
    EXPECT_EQ(banc.migration->etat().iDerCodeEch, 3);
    EXPECT_EQ(derniereLigneLog(), "4 échéances importées");
}

// Unlike the currency and transaction imports, no pause ends the run. The third row's label is
// followed straight by its advance, and a single events call closes the list.
TEST_F(ImporteEcheances, LaisseVenirLesEvenementsSurDeuxLignesSurDixEtNeFaitPasDePause)
{
    for (int id = 1; id <= 3; ++id)
        echeance({.id = id, .code = "Deposit"});
    prepare();
    banc.migration->ImporteEcheances();

    // The draws are 0, 1, 2: the first two rows let events run before their records.
    EXPECT_EQ(banc.affichage.appels,
              (std::vector<std::string>{"CurseurOccupe:1", "CurseurOccupe:0", "FixeBarreTable:0", "FixeMaxBarreTable:3",
                                        "TraiteEvenements", "AfficheEtape:Récupération des échéances: 0 opérations",
                                        "TraiteEvenements", "AvanceBarreTable", "TraiteEvenements",
                                        "AfficheEtape:Récupération des échéances: 1 opérations", "TraiteEvenements",
                                        "AvanceBarreTable", "TraiteEvenements",
                                        "AfficheEtape:Récupération des échéances: 2 opérations", "AvanceBarreTable",
                                        "TraiteEvenements"}));
    EXPECT_EQ(derniereLigneLog(), "3 échéances importées");
}

// An empty source draws no pause yet still logs a count of 0.
TEST_F(ImporteEcheances, UneSourceVideEcritSonCompteAZeroSansPause)
{
    prepare();
    EXPECT_EQ(banc.migration->ImporteEcheances(), 0);
    EXPECT_EQ(banc.affichage.nombre("Pause:500"), 0);
    EXPECT_EQ(derniereLigneLog(), "0 échéances importées");
}

// Item 1 is a cross-currency transfer and item 2 a deposit. The flag is set directly on etat()
// rather than through bAnnulerClick.
TEST_F(ImporteEcheances, UneAnnulationPendantUnVirementLeTermineAvecSonEcheance)
{
    echeance({.id = 1, .code = "Transfer", .montant = 100, .versCompte = 3, .montantVers = 150});
    echeance({.id = 2, .code = "Deposit"});
    // The request arrives with the events drawn while the transfer is under way.
    banc.affichage.surEvenements = [this](const std::string& etape) {
        if (etape == "Récupération des échéances: 0 opérations")
            banc.migration->etat().bAnnulation = true;
    };
    const auto f = importe();

    // The transfer's two sides, its detail, its link and its schedule (pointing at entry 2) are
    // all written. The deposit is not, and the log counts two entries.
    EXPECT_EQ(Requete(f, "SELECT Code, Nr FROM Ecri ORDER BY Code"), (Lignes{{"1", "1"}, {"2", "1"}}));
    EXPECT_EQ(Requete(f, "SELECT Ecri FROM Ecridv"), (Lignes{{"2"}}));
    EXPECT_EQ(Requete(f, "SELECT EcriD, EcriC FROM Viremnt"), (Lignes{{"1", "2"}}));
    EXPECT_EQ(Requete(f, "SELECT Code, Ecri FROM Echeanc"), (Lignes{{"1", "2"}}));
    EXPECT_EQ(derniereLigneLog(), "2 échéances importées");
}

// 40000 occurrences on the second item are expected to throw ErreurDonnees whose message holds the
// value, the column Nbech and the table Echeanc.
TEST_F(ImporteEcheances, UnNombreDEcheancesHorsDuChampArreteLImportEnLeNommant)
{
    echeance({.id = 1, .code = "Deposit"});
    echeance({.id = 2, .code = "Withdrawal", .repeats = 103, .occurrences = 40000});
    echeance({.id = 3, .code = "Deposit"});
    prepare();
    try {
        banc.migration->ImporteEcheances();
        // ADD_FAILURE rather than FAIL, so that the dossier is still closed and checked when
        // nothing is thrown.
        ADD_FAILURE() << "l'import aurait dû s'arrêter";
    } catch (const orvane::ErreurDonnees& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("40000"), std::string::npos) << message;
        EXPECT_NE(message.find("Nbech"), std::string::npos) << message;
        EXPECT_NE(message.find("Echeanc"), std::string::npos) << message;
    }
    const auto f = banc.fermeDossier();

    // The refused item keeps its model entry; its schedule code was used all the same.
    EXPECT_EQ(Requete(f, "SELECT Code, Nr FROM Ecri ORDER BY Code"), (Lignes{{"1", "1"}, {"2", "2"}}));
    EXPECT_EQ(Requete(f, "SELECT Code, Nbech FROM Echeanc"), (Lignes{{"1", "<null>"}}));
    EXPECT_EQ(banc.migration->etat().iDerCodeEch, 2);
    // No count line is logged when the import stops.
    for (const auto& ligne : banc.lignesLog())
        EXPECT_EQ(ligne.find("importées"), std::string::npos) << ligne;
}

// Nboper counts the entries on each account, and Dernecr takes the highest source number among
// them. Account 1 has 5, 9 and schedule 12, giving 3 and 12. Account 2 has the receiving side of 9
// and schedule 3, giving 2 and 9. Account 3 has only the receiving side of 3.
TEST_F(ImporteEcheances, LesTotauxDesComptesComptentOperationsEtEcheances)
{
    test::InsereOperation(banc.source, {.id = 5, .compte = 1, .code = "Deposit"});
    test::InsereOperation(banc.source, {.id = 9, .compte = 1, .code = "Transfer", .versCompte = 2, .montantVers = 10});
    echeance({.id = 12, .compte = 1, .code = "Withdrawal"});
    echeance({.id = 3, .compte = 2, .code = "Transfer", .versCompte = 3, .montantVers = 8});
    prepare();
    // Accounts 1 to 3 are added with no further values; account 4 gets 5 and 9.
    for (int code = 1; code <= 3; ++code)
        test::AjouteCompte(banc.dm.dossier(), code);
    test::AjouteCompte(banc.dm.dossier(), 4, 5, 9);
    banc.migration->ImporteOperations();
    banc.migration->ImporteEcheances();
    banc.migration->MajNbOperComptes();
    const auto f = banc.fermeDossier();

    // An account without entries keeps what it had.
    EXPECT_EQ(Requete(f, "SELECT Code, Nboper, Dernecr FROM Compte ORDER BY Code"),
              (Lignes{{"1", "3", "12"}, {"2", "2", "9"}, {"3", "1", "3"}, {"4", "5", "9"}}));
}

} // namespace
