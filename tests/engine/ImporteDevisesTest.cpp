// ImporteDevises: the source currencies into Devise.
#include "common/Erreurs.h"
#include "data/TableDossier.h"
#include "support/Banc.h"

#include <gtest/gtest.h>

namespace {

using test::Requete;
using Lignes = std::vector<std::vector<std::string>>;

// Codes are stored as text, so the query casts them to sort by number; as text, "123" would come
// before "9".
const char* const toutesLesColonnes = "SELECT Code, Lib, Abrev, Symb, Pays, Nbdec, CodeISO, Suppr FROM Devise "
                                      "ORDER BY CAST(Code AS INTEGER)";

TEST(ImporteDevises, ChaqueDeviseGardeSonIdCommeCodeEtSesSymbolesBoutABout)
{
    test::Banc banc;
    banc.source.devise(1, "US DOLLAR", "USD", 100, "$", "");
    banc.source.devise(2, "EURO-FRANCE", "EUR", 100, "", "€");
    banc.source.devise(3, " Rouble russe ", "RUB", 100, "R", "р.");
    banc.source.devise(123, "Sans symbole", "XXX", 100, "", "");
    // Inserted straight into the source table with only an id, a name and the currency code, so
    // its scale, prefix and suffix are absent. The expected row shows that absent prefix and
    // suffix give an empty Symb, not NULL, and that the code "NUL" lands nowhere.
    banc.source.insere("CURRENCYFORMATS_V1",
                       {{"CURRENCYID", 9}, {"CURRENCYNAME", "Symboles nuls"}, {"CURRENCY_SYMBOL", "NUL"}});
    banc.prepareDossier();

    // The return value counts every row written, here all five.
    EXPECT_EQ(banc.migration->ImporteDevises(), 5);
    // The dossier is closed before it is queried, and the returned path is what Requete reads.
    const auto fichier = banc.fermeDossier();
    // Name as stored; prefix then suffix with nothing between; CodeISO equals Code; Suppr "0";
    // Abrev and Pays left empty. A NULL scale reads as 0, hence no decimals.
    EXPECT_EQ(Requete(fichier, toutesLesColonnes),
              (Lignes{
                  {"1", "US DOLLAR", "<null>", "$", "<null>", "2", "1", "0"},
                  {"2", "EURO-FRANCE", "<null>", "€", "<null>", "2", "2", "0"},
                  {"3", " Rouble russe ", "<null>", "Rр.", "<null>", "2", "3", "0"},
                  {"9", "Symboles nuls", "<null>", "", "<null>", "0", "9", "0"},
                  {"123", "Sans symbole", "<null>", "", "<null>", "2", "123", "0"},
              }));
}

// A source id of 1234 is expected to stop the run with ErreurDonnees quoting the name and the
// number, instead of being written under some other code.
TEST(ImporteDevises, UnNumeroDeDeviseAuDelaDe999ArreteLeRunAuLieuDeSeConfondreAvecUnAutre)
{
    test::Banc banc;
    banc.source.devise(123, "Dollar", "USD");
    banc.source.devise(1234, "Couronne", "SEK");
    banc.prepareDossier();
    try {
        banc.migration->ImporteDevises();
        // Reached only when no exception leaves ImporteDevises.
        FAIL();
    } catch (const orvane::ErreurDonnees& e) {
        EXPECT_NE(std::string(e.what()).find("« Couronne » porte le numéro 1234"), std::string::npos) << e.what();
    }
    // Rows handled before the failing one stay: 123 is in the table and 1234 is not.
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib FROM Devise"), (Lignes{{"123", "Dollar"}}));
}

TEST(ImporteDevises, LeNombreDeDecimalesVientDeScale)
{
    struct Cas {
        int scale;
        const char* nbdec;
    };
    // Exact powers of ten from 1 to 1000 give their count of zeros (10 gives 1, 1000 gives 3).
    // Scale 0 gives 0, while 5, 10000 and -1 fall back to 2.
    const Cas cas[] = {{0, "0"}, {1, "0"}, {10, "1"}, {100, "2"}, {1000, "3"}, {5, "2"}, {10000, "2"}, {-1, "2"}};
    test::Banc banc;
    int id = 0;
    for (const auto& c : cas) {
        ++id;
        banc.source.devise(id, "Devise " + std::to_string(id), "D" + std::to_string(id), c.scale);
    }
    banc.prepareDossier();
    banc.migration->ImporteDevises();
    const auto fichier = banc.fermeDossier();

    // Restarts the id so that each case is looked up under the code it was inserted with.
    id = 0;
    for (const auto& c : cas) {
        ++id;
        EXPECT_EQ(test::Valeur(fichier, "SELECT Nbdec FROM Devise WHERE Code = '" + std::to_string(id) + "'"), c.nbdec)
            << "Scale " << c.scale;
    }
}

// A Devise row with Code 2 exists before the import. It is expected to be left as is and to get no
// label, and the count covers only the two new rows.
TEST(ImporteDevises, UneDeviseDejaPresenteEstSauteeSansLegendeEtLeCadreEstCeluiDuContrat)
{
    test::Banc banc;
    banc.source.devise(1, "Un", "AAA");
    banc.source.devise(2, "Deux", "BBB");
    banc.source.devise(3, "Trois", "CCC");
    banc.prepareDossier();
    {
        // Scoped so that the TableDossier is destroyed before ImporteDevises runs.
        orvane::TableDossier devise(banc.dm.dossier(), "Devise");
        auto ligne = devise.nouveau();
        ligne.fixe("Code", "2");
        ligne.fixe("Lib", "Déjà là");
        devise.poste(ligne);
    }

    EXPECT_EQ(banc.migration->ImporteDevises(), 2);
    // Events after the bar, on the first two draws (rows 1 and 3 post), after every row, and
    // before the pause that precedes the count line.
    EXPECT_EQ(banc.affichage.appels, (std::vector<std::string>{
                                         "FixeBarreTable:0",
                                         "FixeMaxBarreTable:3",
                                         "TraiteEvenements",
                                         "AfficheEtape:Récupération des devises: 0 devises",
                                         "TraiteEvenements",
                                         "AvanceBarreTable",
                                         "TraiteEvenements",
                                         "AvanceBarreTable",
                                         "TraiteEvenements",
                                         "AfficheEtape:Récupération des devises: 1 devises",
                                         "TraiteEvenements",
                                         "AvanceBarreTable",
                                         "TraiteEvenements",
                                         "TraiteEvenements",
                                         "Pause:500",
                                     }));
    // The count line gives the same figure as the return value.
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"2 devises importées"}));
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib FROM Devise ORDER BY Code"),
              (Lignes{{"1", "Un"}, {"2", "Déjà là"}, {"3", "Trois"}}));
}

// The request comes while the first row's label is showing. That row is still written and counted,
// and rows 2 and 3 are not.
TEST(ImporteDevises, UneAnnulationTermineLaLigneEnCoursPuisEcritLaLigneDeCompte)
{
    test::Banc banc;
    banc.source.devise(1, "Un", "AAA");
    banc.source.devise(2, "Deux", "BBB");
    banc.source.devise(3, "Trois", "CCC");
    banc.prepareDossier();
    // Confirmed during the events drawn for the first row, before it is written.
    banc.affichage.surEvenements = [&](const std::string& etape) {
        // The bAnnulation check makes bAnnulerClick run once, even if events run again under the
        // same label.
        if (!banc.migration->etat().bAnnulation && etape == "Récupération des devises: 0 devises")
            banc.migration->bAnnulerClick();
    };

    EXPECT_EQ(banc.migration->ImporteDevises(), 1);
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"1 devises importées"}));
    // Only the finished row advances the bar.
    EXPECT_EQ(banc.affichage.nombre("AvanceBarreTable"), 1);
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Code FROM Devise"), (Lignes{{"1"}}));
}

// With no source rows the bar maximum stays 0, and the count line still appears with 0.
TEST(ImporteDevises, SansDeviseLaLigneDeCompteDonneZero)
{
    test::Banc banc;
    banc.prepareDossier();
    EXPECT_EQ(banc.migration->ImporteDevises(), 0);
    EXPECT_EQ(banc.affichage.maxTable, 0);
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"0 devises importées"}));
}

} // namespace
