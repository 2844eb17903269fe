#pragma once
// The dossier code of each category and sub-category of a source presented as a 1.3 file:
// CategId × 1000, plus the sub-category's number under its category. That number is its
// SubCategId while every SubCategId is below 1000; otherwise (a 1.3 file numbers its
// sub-categories with one counter for the whole file) each category's sub-categories are
// numbered 1, 2, 3... in the order of their ids, so that no code can name another's.
// The importers and the self-check read the categories through this one table.
#include "data/Sqlite.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace orvane {

class CodesCategories {
public:
    explicit CodesCategories(sqlite::Connexion& source);

    bool renumerotees() const { return renumerotees_; }
    bool categorieExiste(std::int64_t categ) const { return categories_.count(categ) > 0; }
    // The number of sub-category sousCateg under categ; none when the file has no such pair.
    std::optional<std::int64_t> numero(std::int64_t categ, std::int64_t sousCateg) const;
    // The largest number of sub-categories of one category, with that category's id.
    std::pair<std::int64_t, std::int64_t> plusGrandNombre() const { return plusGrand_; }

private:
    std::set<std::int64_t> categories_;
    std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> sousCategories_;
    bool renumerotees_ = false;
    std::pair<std::int64_t, std::int64_t> plusGrand_{0, 0}; // (count, category)
};

// The dossier holds a category's code on 32 bits as CategId × 1000 + number: at most 999 numbers.
constexpr std::int64_t sousCategoriesParCategorie = 999;

} // namespace orvane
