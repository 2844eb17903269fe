/*
 * Checks the CompleteDevises migration step, which adds a Devise row for each currency code found
 * in the dossier's rows, and rates of 1 between each added code and the base currency. The fixture
 * builds a Banc whose base currency is EUR and prepares its dossier. Helpers then post Compte or
 * Ecri rows, or a Devise with an existing rate, before the step runs. Each test then closes the
 * dossier and queries the resulting file.
 */
#include "data/TableDossier.h"
#include "support/Banc.h"

#include <gtest/gtest.h>

namespace {

using test::Requete;

class CompleteDevises : public testing::Test {
protected:
    // The dossier is prepared here, before any helper opens a table on banc.dm.dossier().
    CompleteDevises() : banc("EUR") { banc.prepareDossier(); }

    void compteEn(int code, const std::string& devise)
    {
        orvane::TableDossier compte(banc.dm.dossier(), "Compte");
        auto ligne = compte.nouveau();
        ligne.fixe("Code", std::int64_t{code});
        ligne.fixe("Devise", devise);
        compte.poste(ligne);
    }

    // Posts a Devise row and a rate from code to vers with Cours 2.0, so a rate already present
    // can be told apart from the 1.0 rates the step writes.
    void deviseAvecTaux(const std::string& code, const std::string& vers)
    {
        orvane::TableDossier devise(banc.dm.dossier(), "Devise");
        auto ligne = devise.nouveau();
        ligne.fixe("Code", code);
        devise.poste(ligne);
        orvane::TableDossier changedv(banc.dm.dossier(), "Changedv");
        auto taux = changedv.nouveau();
        taux.fixe("Devise1", code);
        taux.fixe("Devise2", vers);
        // An earlier date than the step's own rows, so the last test's filter on the run date
        // leaves this row out.
        taux.fixe("Dtmaj", orvane::Date{2016, 1, 1});
        taux.fixe("Cours", 2.0);
        changedv.poste(taux);
    }

    test::Banc banc;
};

TEST_F(CompleteDevises, AjouteLesDevisesUtiliseesEtLeursTauxVersLaDeviseDuDossier)
{
    // Four accounts: USD, '7', a blank code and the base EUR. The blank code gets neither a Devise
    // row nor a rate, and EUR gets a Devise row but no rate. Symb is the code's first character in
    // every expected row except USD, which gets '$'.
    compteEn(1, "USD");
    compteEn(2, "7");
    compteEn(3, "  ");
    compteEn(4, "EUR");
    banc.migration->CompleteDevises();
    const auto fichier = banc.fermeDossier();

    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib, Abrev, Symb, Pays, Nbdec, CodeISO, Suppr FROM Devise ORDER BY Code"),
              (std::vector<std::vector<std::string>>{
                  {"7", "Devise 7", "<null>", "7", "<null>", "2", "7", "0"},
                  {"EUR", "Devise EUR", "<null>", "E", "<null>", "2", "EUR", "0"},
                  {"USD", "Devise USD", "<null>", "$", "<null>", "2", "USD", "0"},
              }));
    // Rates of 1 both ways, dated the day of the run; the base currency gets none.
    EXPECT_EQ(Requete(fichier, "SELECT Devise1, Devise2, Dtmaj, Cours FROM Changedv ORDER BY Devise1, Devise2"),
              (std::vector<std::vector<std::string>>{
                  {"7", "EUR", "2026-03-25", "1.0"},
                  {"EUR", "7", "2026-03-25", "1.0"},
                  {"EUR", "USD", "2026-03-25", "1.0"},
                  {"USD", "EUR", "2026-03-25", "1.0"},
              }));
}

// Codes in use come once each, in the order of their bytes, whichever table holds them: of two
// that differ by their blanks, the first one in that order names the currency.
TEST_F(CompleteDevises, ChaqueCodeUneFoisDansLOrdreDeSesOctets)
{
    // The leading blank puts ' GB' before 'CHF' in byte order (a space sorts before 'C'), so it
    // names the GB currency. Code is trimmed to 'GB', but Lib and CodeISO keep ' GB', and the Ecri
    // row 'GB' adds nothing.
    compteEn(1, " GB");
    {
        orvane::TableDossier ecri(banc.dm.dossier(), "Ecri");
        std::int64_t code = 0;
        // CHF three times and JPY twice still give one Devise row each.
        for (const char* devise : {"CHF", "CHF", "JPY", "CHF", "GB", "JPY"}) {
            auto ligne = ecri.nouveau();
            ligne.fixe("Code", ++code);
            ligne.fixe("Devise", std::string(devise));
            ecri.poste(ligne);
        }
    }
    banc.migration->CompleteDevises();
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib, Symb, CodeISO FROM Devise ORDER BY rowid"),
              (std::vector<std::vector<std::string>>{
                  {"GB", "Devise  GB", " ", " GB"},
                  {"CHF", "Devise CHF", "C", "CHF"},
                  {"JPY", "Devise JPY", "J", "JPY"},
              }));
}

TEST_F(CompleteDevises, UneDeviseQuiADejaUnTauxVersLaBaseNeRecoitRien)
{
    deviseAvecTaux("GBP", "EUR");
    banc.migration->CompleteDevises();
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Devise1, Devise2, Cours FROM Changedv"),
              (std::vector<std::vector<std::string>>{{"GBP", "EUR", "2.0"}}));
}

TEST_F(CompleteDevises, UnTauxInverseSeulNEmpechePasLaPaireEtLaLigneRefuseeEstIgnoree)
{
    // Only the reverse direction (EUR, CHF) has a rate, dated today: both rows of the pair are
    // still attempted, and the one that collides with it is dropped without stopping the run.
    deviseAvecTaux("CHF", "XXX");
    {
        orvane::TableDossier changedv(banc.dm.dossier(), "Changedv");
        auto taux = changedv.nouveau();
        taux.fixe("Devise1", "EUR");
        taux.fixe("Devise2", "CHF");
        taux.fixe("Dtmaj", orvane::Date{2026, 3, 25});
        taux.fixe("Cours", 4.0);
        changedv.poste(taux);
    }
    banc.migration->CompleteDevises();
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Devise1, Devise2, Cours FROM Changedv WHERE Dtmaj = '2026-03-25' "
                               "ORDER BY Devise1, Devise2"),
              (std::vector<std::vector<std::string>>{{"CHF", "EUR", "1.0"}, {"EUR", "CHF", "4.0"}}));
}

} // namespace
