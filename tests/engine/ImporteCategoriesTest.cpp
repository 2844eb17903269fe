// ImporteCategories: the category tree into Rubrique.
#include "common/Erreurs.h"
#include "data/BaseDossier.h"
#include "support/Banc.h"

#include <gtest/gtest.h>

namespace {

using test::Requete;
using Lignes = std::vector<std::vector<std::string>>;

// Reads Vn1 of the DER_CODE_RUB Param row as text.
std::string DerCodeRub(const std::filesystem::path& fichier)
{
    return test::Valeur(fichier, "SELECT Vn1 FROM Param WHERE Code = 'DER_CODE_RUB'");
}

// Presets DER_CODE_RUB through qMajDerCodeRub, so a test can see whether the import overwrites the
// value or leaves it.
void FixeDerCodeRub(test::Banc& banc, int valeur)
{
    orvane::RequeteDossier maj(banc.dm.dossier(), orvane::requetes::qMajDerCodeRub);
    maj.lieEntier("DerCodeRub", valeur);
    maj.execute();
}

// A category's code is its id times 1000, with RubParent 0. A sub-category's code is its
// category's code plus its own id, with the category's code as RubParent: category 4 with
// sub-category 14 gives 4014. A trimmed sub-category label already used by a category or an
// earlier sub-category becomes the trimmed label, then ', ', then the name as stored: 'Gas ' under
// category 6 gives 'Gas, Gas '. Every row gets Categ D, Affect 1 and Type I.
TEST(ImporteCategories, CodesEtLibellesDesCategoriesEtSousCategories)
{
    test::Banc banc;
    auto& s = banc.source;
    s.categorie(1, "Bills");
    s.sousCategorie(3, 1, "Gas");
    s.sousCategorie(1, 1, "Telephone");
    s.categorie(2, " Food "); // no sub-category; a category's name is kept as stored
    s.categorie(4, "Automobile");
    s.sousCategorie(14, 4, "Gas");        // second "Gas": the name twice
    s.sousCategorie(50, 4, "  Parking "); // trimmed
    s.categorie(5, "Insurance");
    s.sousCategorie(51, 5, "gas"); // the label lookup is case-sensitive
    s.categorie(6, "Heating");
    s.sousCategorie(52, 6, "Gas "); // looked up trimmed, doubled with the name as stored
    s.categorie(7, "Leisure");
    s.sousCategorie(53, 7, " Bills"); // the name of a category
    s.categorie(8, "Garden");
    s.sousCategorie(54, 8, "Gas"); // a third "Gas" is doubled too, not tripled
    banc.prepareDossier();

    // 15 rows: 8 categories and 7 sub-categories.
    EXPECT_EQ(banc.migration->ImporteCategories(), 15);
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib, Abrev, Categ, Affect, Nature, Rmq, RubParent, Type FROM Rubrique "
                               "ORDER BY Code"),
              (Lignes{
                  {"1000", "Bills", "<null>", "D", "1", "<null>", "<null>", "0", "I"},
                  {"1001", "Telephone", "<null>", "D", "1", "<null>", "<null>", "1000", "I"},
                  {"1003", "Gas", "<null>", "D", "1", "<null>", "<null>", "1000", "I"},
                  {"2000", " Food ", "<null>", "D", "1", "<null>", "<null>", "0", "I"},
                  {"4000", "Automobile", "<null>", "D", "1", "<null>", "<null>", "0", "I"},
                  {"4014", "Gas, Gas", "<null>", "D", "1", "<null>", "<null>", "4000", "I"},
                  {"4050", "Parking", "<null>", "D", "1", "<null>", "<null>", "4000", "I"},
                  {"5000", "Insurance", "<null>", "D", "1", "<null>", "<null>", "0", "I"},
                  {"5051", "gas", "<null>", "D", "1", "<null>", "<null>", "5000", "I"},
                  {"6000", "Heating", "<null>", "D", "1", "<null>", "<null>", "0", "I"},
                  {"6052", "Gas, Gas ", "<null>", "D", "1", "<null>", "<null>", "6000", "I"},
                  {"7000", "Leisure", "<null>", "D", "1", "<null>", "<null>", "0", "I"},
                  {"7053", "Bills,  Bills", "<null>", "D", "1", "<null>", "<null>", "7000", "I"},
                  {"8000", "Garden", "<null>", "D", "1", "<null>", "<null>", "0", "I"},
                  {"8054", "Gas, Gas", "<null>", "D", "1", "<null>", "<null>", "8000", "I"},
              }));
    // The largest code written, 8054.
    EXPECT_EQ(DerCodeRub(fichier), "8054.0");
}

// Sub-category 1000 would give 1000 + 1000 = 2000, so every category's sub-categories are
// renumbered from 1. Mille gives 1001, and Sept, id 7 under category 2, gives 2001 rather than
// 2007. Ids 0 and -1 produce no row, so the count is 5 categories plus 2 sub-categories.
TEST(ImporteCategories, SousCategorieNulleNegativeOuTropGrande)
{
    test::Banc banc;
    auto& s = banc.source;
    s.categorie(1, "Un");
    // An id of 1000 would take code 2000, category 2's: every category's sub-categories are
    // numbered 1, 2, 3... instead, and the log says so.
    s.sousCategorie(1000, 1, "Mille");
    s.categorie(2, "Deux");
    s.sousCategorie(7, 2, "Sept");
    s.categorie(3, "Trois");
    s.sousCategorie(0, 3, "Zéro"); // no sub-category row
    s.categorie(4, "Quatre");
    s.sousCategorie(-1, 4, "Moins un"); // no sub-category row
    s.categorie(5, "Cinq");             // no sub-category: NULL columns
    banc.prepareDossier();

    EXPECT_EQ(banc.migration->ImporteCategories(), 7);
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib, RubParent FROM Rubrique ORDER BY Code"),
              (Lignes{
                  {"1000", "Un", "0"},
                  {"1001", "Mille", "1000"},
                  {"2000", "Deux", "0"},
                  {"2001", "Sept", "2000"},
                  {"3000", "Trois", "0"},
                  {"4000", "Quatre", "0"},
                  {"5000", "Cinq", "0"},
              }));
    // The renumbering note is logged before the count line.
    EXPECT_EQ(banc.lignesLog(),
              (std::vector<std::string>{"Des sous-catégories du fichier Money Manager EX portent un numéro de 1000 ou "
                                        "plus : les sous-catégories de chaque catégorie sont numérotées 1, 2, 3… dans "
                                        "l'ordre de leurs numéros.",
                                        "7 catégories importées"}));
}

// Two source rows, the category with Telephone and then Gas, set the bar maximum to 2. Each row
// gets a legend counting the categories done, an advance of the bar and event processing. Unlike
// the account and asset imports, the run ends without a Pause.
TEST(ImporteCategories, LegendeParLigneEtLigneDeCompteSansPause)
{
    test::Banc banc;
    banc.source.categorie(1, "Bills");
    banc.source.sousCategorie(1, 1, "Telephone");
    banc.source.sousCategorie(2, 1, "Gas");
    banc.prepareDossier();

    EXPECT_EQ(banc.migration->ImporteCategories(), 3);
    // A category and its first sub-category come with one row: the count jumps by 2.
    EXPECT_EQ(banc.affichage.appels, (std::vector<std::string>{
                                         "FixeBarreTable:0",
                                         "FixeMaxBarreTable:2",
                                         "TraiteEvenements",
                                         "AfficheEtape:Récupération des catégories: 0 catégories",
                                         "TraiteEvenements",
                                         "AvanceBarreTable",
                                         "TraiteEvenements",
                                         "AfficheEtape:Récupération des catégories: 2 catégories",
                                         "TraiteEvenements",
                                         "AvanceBarreTable",
                                         "TraiteEvenements",
                                     }));
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"3 catégories importées"}));
    // Telephone and Gas take 1001 and 1002, so 1002 is the last code.
    EXPECT_EQ(DerCodeRub(banc.fermeDossier()), "1002.0");
}

// Cancelling during the legend before the second category still lets that category be written.
// That gives two rows, and DER_CODE_RUB keeps 2000, the last code written, while 3000 never
// appears.
TEST(ImporteCategories, UneAnnulationGardeLeDernierCodeDesLignesEcrites)
{
    test::Banc banc;
    banc.source.categorie(1, "Un");
    banc.source.categorie(2, "Deux");
    banc.source.categorie(3, "Trois");
    banc.prepareDossier();
    // The legend text stays the same across several event passes, so the bAnnulation check makes
    // the click happen only once.
    banc.affichage.surEvenements = [&](const std::string& etape) {
        if (!banc.migration->etat().bAnnulation && etape == "Récupération des catégories: 1 catégories")
            banc.migration->bAnnulerClick();
    };

    EXPECT_EQ(banc.migration->ImporteCategories(), 2);
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"2 catégories importées"}));
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(DerCodeRub(fichier), "2000.0");
    EXPECT_EQ(test::Valeur(fichier, "SELECT count(*) FROM Rubrique"), "2");
}

TEST(ImporteCategories, SansCategorieLeDernierCodeVautZero)
{
    test::Banc banc;
    banc.prepareDossier();
    // The preset 99 is overwritten by 0 when there is nothing to import.
    FixeDerCodeRub(banc, 99);
    EXPECT_EQ(banc.migration->ImporteCategories(), 0);
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"0 catégories importées"}));
    EXPECT_EQ(DerCodeRub(banc.fermeDossier()), "0.0");
}

TEST(ImporteCategories, UnCodeRefuseArreteLImportSansDernierCodeNiLigneDeCompte)
{
    test::Banc banc;
    banc.source.categorie(1, "Un");
    banc.source.categorie(3000000, "Trop grand"); // code 3 000 000 000: beyond a 32-bit Code
    banc.prepareDossier();
    FixeDerCodeRub(banc, 99);

    // Category 3000000 times 1000 overflows the Code, so the import throws ErreurDonnees. Row
    // 1000, already written, stays, but DER_CODE_RUB keeps its preset 99 and no count line is
    // logged.
    EXPECT_THROW(banc.migration->ImporteCategories(), orvane::ErreurDonnees);
    EXPECT_TRUE(banc.lignesLog().empty());
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(DerCodeRub(fichier), "99.0");
    EXPECT_EQ(Requete(fichier, "SELECT Code FROM Rubrique"), (Lignes{{"1000"}}));
}

} // namespace
