// ImporteTauxChange: the rate history into Changedv, in both directions.
#include "common/Erreurs.h"
#include "support/Banc.h"

#include <gtest/gtest.h>

namespace {

using test::Requete;
using Lignes = std::vector<std::vector<std::string>>;

// Adds one CURRENCYHISTORY_V1 row to the source. Every row uses CURRUPDTYPE 1, so the tests below
// vary only the currency, the date and the value.
void Taux(test::Banc& banc, int devise, const std::string& date, double valeur)
{
    banc.source.insere("CURRENCYHISTORY_V1",
                       {{"CURRENCYID", devise}, {"CURRDATE", date}, {"CURRVALUE", valeur}, {"CURRUPDTYPE", 1}});
}

TEST(ImporteTauxChange, ChaqueTauxDonneUnePaireDatee)
{
    test::Banc banc("1");                      // the dossier currency is 1
    Taux(banc, 2, "2016-01-01", 0.5);          // both directions, 1 / 0.5 back
    Taux(banc, 1, "2016-01-01", 1.0);          // the dossier currency itself: one row only
    Taux(banc, 3, "2016-02-01", 0);            // no reverse row for a rate of 0
    Taux(banc, 2, "2016/01/01", 0.8);          // the same day as the first: nothing new
    Taux(banc, 4, "2016-03-01 08:00:00", 4.0); // what follows the tenth character is ignored
    Taux(banc, 99, "2016-01-01", 2.0);         // a currency that Devise does not hold
    // The dossier is prepared only after all seven history rows are in the source, so
    // ImporteTauxChange reads them all in one pass.
    banc.prepareDossier();

    // Eight rows: two each for currencies 2, 4 and 99, one for currency 1 and one for the zero
    // rate of currency 3. The slash-dated row adds none.
    EXPECT_EQ(banc.migration->ImporteTauxChange(), 8);
    const auto fichier = banc.fermeDossier();
    // The source value is stored with the source currency as Devise1, and the derived row swaps
    // the pair and inverts the value: 4.0 for 4→1 gives 1→4 at 1 / 4.0 = 0.25. The 2→1 row keeps
    // 0.5, so the first row for a pair and day wins over the later 0.8. Currency 99 is written
    // although Devise does not hold it.
    EXPECT_EQ(Requete(fichier, "SELECT Devise1, Devise2, Dtmaj, Cours FROM Changedv ORDER BY Devise1, Devise2, Dtmaj"),
              (Lignes{
                  {"1", "1", "2016-01-01", "1.0"},
                  {"1", "2", "2016-01-01", "2.0"},
                  {"1", "4", "2016-03-01", "0.25"},
                  {"1", "99", "2016-01-01", "0.5"},
                  {"2", "1", "2016-01-01", "0.5"},
                  {"3", "1", "2016-02-01", "0.0"},
                  {"4", "1", "2016-03-01", "4.0"},
                  {"99", "1", "2016-01-01", "2.0"},
              }));
}

// Each caption shows the rows written before the current source row. The first row shows 0 and
// then writes both directions, so the second shows 2. Adding its single row gives the returned and
// logged 3.
TEST(ImporteTauxChange, LaLegendeCompteLesLignesEcritesAvantChaqueLigneSource)
{
    test::Banc banc("1");
    Taux(banc, 2, "2016-01-01", 0.5);
    Taux(banc, 1, "2016-01-01", 1.0);
    banc.prepareDossier();

    EXPECT_EQ(banc.migration->ImporteTauxChange(), 3);
    // The bar maximum is the number of source rows (2), not the rows written. Each source row
    // gives a caption framed by event calls and then one bar advance. The import ends with two
    // event calls and a 500 pause.
    EXPECT_EQ(banc.affichage.appels, (std::vector<std::string>{
                                         "FixeBarreTable:0",
                                         "FixeMaxBarreTable:2",
                                         "TraiteEvenements",
                                         "AfficheEtape:Récupération des taux de change: 0 taux de change",
                                         "TraiteEvenements",
                                         "AvanceBarreTable",
                                         "TraiteEvenements",
                                         "AfficheEtape:Récupération des taux de change: 2 taux de change",
                                         "TraiteEvenements",
                                         "AvanceBarreTable",
                                         "TraiteEvenements",
                                         "TraiteEvenements",
                                         "Pause:500",
                                     }));
    // Only the count line is logged, with the total of rows written.
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"3 taux de change de devise importés"}));
}

// The second of three rows carries a day-first date, so the failure happens partway through the
// source.
TEST(ImporteTauxChange, UneDateQuiNEstPasAAAAMMJJArreteLImportSansLigneDeCompte)
{
    test::Banc banc("1");
    Taux(banc, 2, "2016-01-01", 0.5);
    Taux(banc, 3, "01/02/2016", 2.0);
    Taux(banc, 4, "2016-01-01", 3.0);
    banc.prepareDossier();

    // orvane::ErreurConversion leaves ImporteTauxChange, and the log holds no count line for the
    // aborted import.
    EXPECT_THROW(banc.migration->ImporteTauxChange(), orvane::ErreurConversion);
    EXPECT_TRUE(banc.lignesLog().empty());
    // The datasets are closed: the dossier closes normally.
    const auto fichier = banc.fermeDossier();
    // Neither the bad row's currency 3 nor the later currency 4 reaches Changedv. The query does
    // not look at currency 2.
    EXPECT_EQ(Requete(fichier, "SELECT Devise1, Devise2 FROM Changedv WHERE '3' IN (Devise1, Devise2) "
                               "OR '4' IN (Devise1, Devise2)"),
              Lignes{});
}

TEST(ImporteTauxChange, SansHistoriqueLaLigneDeCompteDonneZero)
{
    test::Banc banc;
    banc.prepareDossier();
    EXPECT_EQ(banc.migration->ImporteTauxChange(), 0);
    // With no history rows the bar maximum stays 0, and the count line is still logged with 0.
    EXPECT_EQ(banc.affichage.maxTable, 0);
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"0 taux de change de devise importés"}));
}

} // namespace
