#include "data/CategoriesImbriquees.h"

#include <gtest/gtest.h>

namespace {

using orvane::CategorieImbriquee;

// Each place as "id→categ/sousCateg name".
std::vector<std::string> Places(const std::vector<CategorieImbriquee>& categories)
{
    std::vector<std::string> textes;
    for (const auto& p : orvane::ReplieCategories(categories))
        textes.push_back(std::to_string(p.id) + "→" + std::to_string(p.categ) + "/" + std::to_string(p.sousCateg) + " "
                         + p.nom);
    return textes;
}

struct CasRepli {
    const char* nom;
    std::vector<CategorieImbriquee> categories;
    std::vector<std::string> attendu;
};

class ReplieCategories : public testing::TestWithParam<CasRepli> { };

TEST_P(ReplieCategories, DeuxNiveauxSansRienPerdre)
{
    EXPECT_EQ(Places(GetParam().categories), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Arbres, ReplieCategories,
    testing::Values(
        CasRepli{"deuxNiveaux",
                 {{1, "Auto", -1}, {2, "Maison", -1}, {5, "Essence", 1}, {3, "Péage", 1}, {4, "Loyer", 2}},
                 {"1→1/-1 Auto", "3→1/1 Péage", "5→1/2 Essence", "2→2/-1 Maison", "4→2/1 Loyer"}},
        // Children are numbered first, deeper categories after them, each in id order.
        CasRepli{"troisEtQuatreNiveaux",
                 {{1, "Factures", -1}, {2, "Énergie", 1}, {3, "Gaz", 2}, {4, "Eau", 1}, {5, "Compteur", 3}},
                 {"1→1/-1 Factures", "2→1/1 Énergie", "4→1/2 Eau", "3→1/3 Factures:Énergie:Gaz",
                  "5→1/4 Factures:Énergie:Gaz:Compteur"}},
        // A missing parent, or a category that is its own parent, makes a top category.
        CasRepli{"parentsAbsentsOuEuxMemes",
                 {{1, "Orpheline", 99}, {2, "Récupérée", 2}, {3, "Fille", 2}},
                 {"1→1/-1 Orpheline", "2→2/-1 Récupérée", "3→2/1 Fille"}},
        // In a loop of parents the smallest id is taken as the top.
        CasRepli{"boucleDeParents", {{7, "A", 9}, {8, "B", 7}, {9, "C", 8}}, {"7→7/-1 A", "8→7/1 B", "9→7/2 A:B:C"}}),
    [](const testing::TestParamInfo<CasRepli>& cas) { return std::string(cas.param.nom); });

} // namespace
