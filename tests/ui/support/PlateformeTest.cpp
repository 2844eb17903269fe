/*
 * Keeps the test registry in a map keyed by key and value name; a later fixe replaces an earlier
 * entry, and Lit gives nothing for a pair that was never set.
 */
#include "support/PlateformeTest.h"

namespace test {

void RegistreTest::fixe(const std::string& cle, const std::string& nom, const std::string& texte)
{
    valeurs_[{cle, nom}] = {true, texte};
}

void RegistreTest::fixeNonTexte(const std::string& cle, const std::string& nom)
{
    valeurs_[{cle, nom}] = {false, {}};
}

std::optional<orvane::ValeurRegistre> RegistreTest::Lit(const std::string& cle, const std::string& nom) const
{
    const auto trouve = valeurs_.find({cle, nom});
    if (trouve == valeurs_.end())
        return std::nullopt;
    return trouve->second;
}

} // namespace test
