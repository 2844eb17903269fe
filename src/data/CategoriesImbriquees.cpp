/*
 * Folds nested categories into two levels. Arbre indexes the rows by id, marks the top categories
 * and breaks every loop of parents, so that each chain of parents ends at a top. ReplieCategories
 * then walks each category's lineage to choose its top, its number and its name. Arbre keeps
 * pointers into the vector it is given, so that vector must outlive it.
 */
#include "data/CategoriesImbriquees.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace orvane {

namespace {

class Arbre {
public:
    explicit Arbre(const std::vector<CategorieImbriquee>& categories)
    {
        for (const auto& c : categories)
            parCode_.emplace(c.id, &c); // a repeated id keeps its first row
        // A category is a root when its parent is its own id, or when its parent id is absent from
        // the map (such as -1).
        for (const auto& [id, c] : parCode_)
            if (c->parent == id || !parCode_.count(c->parent))
                racines_.insert(id);
        // This must run after the roots are known. Without it, a loop of parents would never reach
        // a root and Lignee would climb forever.
        CoupeLesBoucles();
    }

    const std::map<std::int64_t, const CategorieImbriquee*>& categories() const { return parCode_; }

    // The ancestors of a category, itself first and its top category last.
    std::vector<const CategorieImbriquee*> Lignee(std::int64_t id) const
    {
        std::vector<const CategorieImbriquee*> lignee{parCode_.at(id)};
        // A category that is not a root has its parent in parCode_, so at() cannot throw here.
        while (!racines_.count(lignee.back()->id))
            lignee.push_back(parCode_.at(lignee.back()->parent));
        return lignee;
    }

private:
    // Following parents from any category must end at a top category.
    void CoupeLesBoucles()
    {
        for (const auto& [depart, c] : parCode_) {
            std::vector<std::int64_t> chemin;
            std::set<std::int64_t> vus;
            std::int64_t courant = depart;
            // The walk stops at a root, or when an id comes back, which only a loop can cause.
            while (!racines_.count(courant) && vus.insert(courant).second) {
                chemin.push_back(courant);
                courant = parCode_.at(courant)->parent;
            }
            if (racines_.count(courant))
                continue;
            // courant closes a loop: its members are the path from courant on.
            const auto debut = std::find(chemin.begin(), chemin.end(), courant);
            // Example: 5 → 7 → 5 gives chemin [5, 7] and courant 5, so 5 becomes a root. Later
            // walks into that loop stop there. Ids on chemin before the loop stay out of it.
            racines_.insert(*std::min_element(debut, chemin.end()));
        }
    }

    std::map<std::int64_t, const CategorieImbriquee*> parCode_;
    std::set<std::int64_t> racines_;
};

} // namespace

std::vector<PlaceCategorie> ReplieCategories(const std::vector<CategorieImbriquee>& categories)
{
    const Arbre arbre(categories);
    std::vector<PlaceCategorie> places;
    // (top, depth above 1, id): children first, then deeper categories, each in id order.
    std::vector<std::tuple<std::int64_t, bool, std::int64_t, std::string>> sous;
    for (const auto& [id, c] : arbre.categories()) {
        const auto lignee = arbre.Lignee(id);
        const std::int64_t racine = lignee.back()->id;
        if (lignee.size() == 1) {
            places.push_back({id, id, -1, c->nom});
            continue;
        }
        std::string nom = c->nom;
        if (lignee.size() > 2) {
            nom.clear();
            // Reversed, lignee [9, 4, 1] for Gaz, Énergie and Factures gives
            // "Factures:Énergie:Gaz".
            for (auto it = lignee.rbegin(); it != lignee.rend(); ++it)
                nom += (nom.empty() && it == lignee.rbegin() ? "" : ":") + (*it)->nom;
        }
        sous.emplace_back(racine, lignee.size() > 2, id, std::move(nom));
    }
    std::sort(sous.begin(), sous.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a))
               < std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    });
    std::int64_t racinePrecedente = 0;
    std::int64_t numero = 0;
    for (auto& [racine, profonde, id, nom] : sous) {
        // Numbering restarts at 1 with each top; the test numero > 0 covers a top whose id is 0.
        // With top 1, children 4 and 6 and grandchild 9, the numbers are 4 → 1, 6 → 2 and 9 → 3.
        numero = (numero > 0 && racine == racinePrecedente) ? numero + 1 : 1;
        racinePrecedente = racine;
        places.push_back({id, racine, numero, std::move(nom)});
    }
    // A top category's own place has sousCateg -1, so it comes before its sub-categories.
    std::sort(places.begin(), places.end(), [](const auto& a, const auto& b) {
        return std::tie(a.categ, a.sousCateg) < std::tie(b.categ, b.sousCateg);
    });
    return places;
}

} // namespace orvane
