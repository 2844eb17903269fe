/*
 * Builds the codes in two passes. The first reads every category id and every pair with a positive
 * SubCategId, noting whether any SubCategId is above 999. Only then does it number the pairs,
 * because that single finding decides, for the whole file, whether pairs keep their SubCategId or
 * take their rank.
 */
#include "data/CodesCategories.h"

#include <vector>

namespace orvane {

CodesCategories::CodesCategories(sqlite::Connexion& source)
{
    // Ids read by the presentation's rule: every id of a presented table is an integer or null.
    sqlite::Instruction categories(source, "select CATEGID from CATEGORY_V1 where CATEGID is not null");
    while (categories.pas())
        categories_.insert(categories.entier64(0));
    std::vector<std::pair<std::int64_t, std::int64_t>> paires;
    sqlite::Instruction sous(source, "select CATEGID, SUBCATEGID from SUBCATEGORY_V1 where SUBCATEGID > 0 and "
                                     "CATEGID is not null order by CATEGID, SUBCATEGID");
    while (sous.pas()) {
        paires.emplace_back(sous.entier64(0), sous.entier64(1));
        renumerotees_ = renumerotees_ || paires.back().second > sousCategoriesParCategorie;
    }
    std::int64_t numero = 0;
    for (std::size_t i = 0; i < paires.size(); ++i) {
        const bool memeCategorie = i > 0 && paires[i].first == paires[i - 1].first;
        if (memeCategorie && paires[i].second == paires[i - 1].second)
            continue; // a repeated pair is one sub-category
        numero = memeCategorie ? numero + 1 : 1;
        // Example: (2,1500), (2,1501) and (3,7) turn renumbering on and receive 1, 2 and 1.
        sousCategories_.emplace(paires[i], renumerotees_ ? numero : paires[i].second);
        // This is counted even when the numbers are kept. Only a strictly larger count replaces
        // it, so on a tie the lower category id stays.
        if (numero > plusGrand_.first)
            plusGrand_ = {numero, paires[i].first};
    }
}

std::optional<std::int64_t> CodesCategories::numero(std::int64_t categ, std::int64_t sousCateg) const
{
    const auto trouve = sousCategories_.find({categ, sousCateg});
    if (trouve == sousCategories_.end())
        return std::nullopt;
    return trouve->second;
}

} // namespace orvane
