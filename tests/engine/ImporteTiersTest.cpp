// ImporteTiers: the source payees into Tiers.
#include "data/TableDossier.h"
#include "support/Banc.h"
#include "support/ChampsDossier.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test::Requete;
using Lignes = std::vector<std::vector<std::string>>;

// Joins Vn1 and Lib of the DER_CODE_TIERS parameter with '|', so one comparison checks both the
// last code and its label.
std::string DerCodeTiers(const std::filesystem::path& fichier)
{
    return test::Valeur(fichier, "SELECT Vn1 || '|' || Lib FROM Param WHERE Code = 'DER_CODE_TIERS'");
}

// Labels are trimmed before use. A trimmed label that is already taken gets a space and its own
// source code appended. The check compares against the plain trimmed label, so codes 9 and 15 both
// collide with "Name", not with each other's suffixed form.
TEST(ImporteTiers, LibellesTriesEtRendusUniquesParLeCodeSource)
{
    test::Banc banc;
    auto& s = banc.source;
    s.tiers(4, "Name");
    s.tiers(9, " Name");   // taken: "Name 9"
    s.tiers(15, "Name  "); // compared with the plain name again: "Name 15"
    s.tiers(16, " name "); // another case is another label
    s.tiers(20, "  Boulangerie  ");
    s.tiers(21, "");    // no name: not imported
    s.tiers(22, "   "); // blanks only: not imported
    // The dossier is prepared only after every source payee exists.
    banc.prepareDossier();

    // Five of the seven payees are written: codes 21 and 22 trim to empty and are neither written
    // nor counted.
    EXPECT_EQ(banc.migration->ImporteTiers(), 5);
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"5 tiers importés"}));
    const auto fichier = banc.fermeDossier();
    // The case-only variant keeps its own lowercase label and gets no suffix, since the comparison
    // is case-sensitive.
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib FROM Tiers ORDER BY Code"), (Lignes{
                                                                                 {"4", "Name"},
                                                                                 {"9", "Name 9"},
                                                                                 {"15", "Name 15"},
                                                                                 {"16", "name"},
                                                                                 {"20", "Boulangerie"},
                                                                             }));
    // Only Code, Lib and (here none) Rub are written.
    EXPECT_EQ(test::ChampsRenseignes(fichier, "Tiers", "Code = 4"), (Lignes{{"Code=4", "Lib=Name"}}));
    // The last code is 20, the largest code written. The skipped 21 and 22 do not raise it.
    EXPECT_EQ(DerCodeTiers(fichier), "20.0|Dernier code tiers  utilisé");
}

// Rub is built as category × 1000 + sub-category: 3 with 12 gives 3012 and 40 with 7 gives 40007.
// A usable category with a sub-category of −1, null or 0 gives 3000, and a missing or unknown
// category gives NULL.
TEST(ImporteTiers, CategorieParDefautSelonCategIdEtSubCategId)
{
    struct Cas {
        test::ValeurSql categ;
        test::ValeurSql sousCateg;
        const char* rub;
    };
    // The file has categories 3 (with 12) and 40 (with 7): a pair it does not have keeps its
    // category, a category it does not have (or none, 0 or -1) gives none; both with a warning.
    const Cas cas[] = {
        {3, 12, "3012"},    {3, -1, "3000"},  {3, nullptr, "3000"}, {3, 0, "3000"},
        {-1, -1, "<null>"}, {0, 5, "<null>"}, {-1, 5, "<null>"},    {nullptr, nullptr, "<null>"},
        {0, 0, "<null>"},   {40, 7, "40007"}, {3, 7, "3000"},       {9, -1, "<null>"},
    };
    test::Banc banc;
    // Two categories with one sub-category each, so (3, 12) and (40, 7) are the only pairs that
    // match.
    banc.source.categorie(3, "Trois");
    banc.source.sousCategorie(12, 3, "Douze");
    banc.source.categorie(40, "Quarante");
    banc.source.sousCategorie(7, 40, "Sept");
    // Payee ids are the 1-based positions in cas. The Rub checks and the numbers quoted in the
    // warnings below rely on this.
    int id = 0;
    for (const auto& c : cas) {
        ++id;
        // Each payee name carries its id, so the warnings can quote it.
        banc.source.insere("PAYEE_V1", {{"PAYEEID", id},
                                        {"PAYEENAME", "Tiers " + std::to_string(id)},
                                        {"CATEGID", c.categ},
                                        {"SUBCATEGID", c.sousCateg}});
    }
    banc.prepareDossier();
    banc.migration->ImporteTiers(); // Rubrique is empty: the category is written all the same
    const auto fichier = banc.fermeDossier();

    id = 0;
    for (const auto& c : cas) {
        ++id;
        // A NULL Rub is expected as "<null>", the form the queried value takes for payees given no
        // category.
        EXPECT_EQ(test::Valeur(fichier, "SELECT Rub FROM Tiers WHERE Code = " + std::to_string(id)), c.rub)
            << "tiers " << id;
    }
    // Only four cases warn. In cases 6 and 7 a sub-category is given with category 0 or −1. In
    // case 11 a sub-category comes from another category, and 3000 is kept. In case 12 the
    // category is unknown. Cases with neither value (5, 8, 9) and cases with only an unusable
    // sub-category (2 to 4) are silent.
    EXPECT_EQ(
        banc.migration->anomalies().avertissements(),
        (std::vector<std::string>{
            "Tiers n° 6 « Tiers 6 », catégorie par défaut : la sous-catégorie n° 5 n'a pas de catégorie (n° 0) ; "
            "le montant est repris sans catégorie.",
            "Tiers n° 7 « Tiers 7 », catégorie par défaut : la sous-catégorie n° 5 n'a pas de catégorie (n° -1) ; "
            "le montant est repris sans catégorie.",
            "Tiers n° 11 « Tiers 11 », catégorie par défaut : la sous-catégorie n° 7 n'existe pas dans la "
            "catégorie n° 3 du fichier Money Manager EX ; le montant est repris dans la catégorie sans "
            "sous-catégorie, comme Money Manager EX le montre.",
            "Tiers n° 12 « Tiers 12 », catégorie par défaut : la catégorie n° 9 n'existe pas dans le fichier "
            "Money Manager EX ; le montant est repris sans catégorie.",
        }));
}

// Code 5 is written straight into Tiers before the import. Source payee 5 is therefore skipped,
// and only payee 6 is counted.
TEST(ImporteTiers, UnCodeDejaPresentEstSauteEtSonLibelleCompte)
{
    test::Banc banc;
    banc.source.tiers(5, "Autre nom");
    banc.source.tiers(6, "Boulangerie");
    banc.prepareDossier();
    {
        // The block ends the TableDossier before ImporteTiers runs.
        orvane::TableDossier tiers(banc.dm.dossier(), "Tiers");
        auto ligne = tiers.nouveau();
        ligne.fixe("Code", std::int64_t{5});
        ligne.fixe("Lib", "Boulangerie");
        tiers.poste(ligne);
    }

    EXPECT_EQ(banc.migration->ImporteTiers(), 1);
    const auto fichier = banc.fermeDossier();
    // The label of the pre-existing row 5 counts as taken. Source payee 6, with the same name,
    // becomes "Boulangerie 6".
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib FROM Tiers ORDER BY Code"),
              (Lignes{{"5", "Boulangerie"}, {"6", "Boulangerie 6"}}));
    // The last code is 6, from the one payee the import wrote.
    EXPECT_EQ(DerCodeTiers(fichier), "6.0|Dernier code tiers  utilisé");
}

// The cancel comes when "1 tiers" is on screen. Payee 8 is already under way and is still written;
// payees 12 and 20 are not.
TEST(ImporteTiers, UneAnnulationGardeLePlusGrandCodeEcritEtLaPauseAvantLaLigneDeCompte)
{
    test::Banc banc;
    banc.source.tiers(3, "Trois");
    banc.source.tiers(8, "Huit");
    banc.source.tiers(12, "Douze");
    banc.source.tiers(20, "Vingt");
    banc.prepareDossier();
    // The bAnnulation test stops a later event with the same caption from clicking a second time.
    banc.affichage.surEvenements = [&](const std::string& etape) {
        if (!banc.migration->etat().bAnnulation && etape == "Récupération des tiers: 1 tiers")
            banc.migration->bAnnulerClick();
    };

    EXPECT_EQ(banc.migration->ImporteTiers(), 2);
    EXPECT_EQ(banc.affichage.etapes,
              (std::vector<std::string>{"Récupération des tiers: 0 tiers", "Récupération des tiers: 1 tiers"}));
    // The row under way is completed; then events and the pause before the count line.
    const auto& appels = banc.affichage.appels;
    // Keeps the calls from the confirmation request to the end of the list.
    const std::vector<std::string> fin(std::find(appels.begin(), appels.end(), "DemandeConfirmation"), appels.end());
    EXPECT_EQ(fin, (std::vector<std::string>{"DemandeConfirmation", "AvanceBarreTable", "TraiteEvenements",
                                             "TraiteEvenements", "Pause:500"}));
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"2 tiers importés"}));
    const auto fichier = banc.fermeDossier();
    // The last code follows the rows written (8), not the largest source code (20).
    EXPECT_EQ(DerCodeTiers(fichier), "8.0|Dernier code tiers  utilisé");
    EXPECT_EQ(Requete(fichier, "SELECT Code FROM Tiers ORDER BY Code"), (Lignes{{"3"}, {"8"}}));
}

TEST(ImporteTiers, SansTiersLeDernierCodeVautZero)
{
    test::Banc banc;
    banc.source.tiers(7, "  "); // skipped: the last code counts only the payees written
    banc.prepareDossier();
    EXPECT_EQ(banc.migration->ImporteTiers(), 0);
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"0 tiers importés"}));
    // No payee is written, so the last code is stored as 0.
    EXPECT_EQ(DerCodeTiers(banc.fermeDossier()), "0.0|Dernier code tiers  utilisé");
}

} // namespace
