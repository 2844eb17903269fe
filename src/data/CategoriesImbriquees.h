#pragma once
// Categories nested to any depth (Money Manager EX 1.6 and later) folded into the two levels
// the migration reads: no category and no amount is lost.
#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

struct CategorieImbriquee {
    std::int64_t id;
    std::string nom;
    std::int64_t parent; // -1 for a top category
};

// Where one nested category lands.
struct PlaceCategorie {
    std::int64_t id;        // its id in the file
    std::int64_t categ;     // the id of its top category
    std::int64_t sousCateg; // its number under that top category; -1 for a top category itself
    std::string nom;        // the name it is read under
};

// A top category (no parent, a parent that does not exist, or itself as parent) stays a
// category. Its children become its sub-categories, numbered 1, 2, 3... in the order of
// their ids; deeper categories follow them, in the order of their ids, as sub-categories of
// their top category named by their whole path ("Factures:Énergie:Gaz"). In a loop of parents
// the smallest id is taken as the top. The result is ordered by category, then number.
std::vector<PlaceCategorie> ReplieCategories(const std::vector<CategorieImbriquee>& categories);

} // namespace orvane
