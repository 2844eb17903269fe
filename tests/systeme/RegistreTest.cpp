/*
 * Checks that DossierDocumentsRegistre reads the "Personal" value under cleDossiersShell through
 * any Registre. With no such value it falls back to "C:\\Mes Documents". With a text value it
 * returns that text. With a value that is not text it throws Erreur naming the value.
 * RegistreMemoire stands in for the system registry, answering Lit from a map that each test fills
 * first.
 */
#include "common/Erreurs.h"
#include "systeme/Systeme.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

// A registry held in memory: (key, name) -> value.
class RegistreMemoire : public orvane::Registre {
public:
    std::map<std::pair<std::string, std::string>, orvane::ValeurRegistre> valeurs;

    std::optional<orvane::ValeurRegistre> Lit(const std::string& cle, const std::string& nom) const override
    {
        // Any (key, name) pair that was never stored gives nullopt, which is how a missing value
        // is simulated.
        const auto trouve = valeurs.find({cle, nom});
        if (trouve == valeurs.end())
            return std::nullopt;
        return trouve->second;
    }
};

TEST(DossierDocumentsRegistre, LaValeurPersonalOuMesDocumentsQuandElleManque)
{
    RegistreMemoire registre;
    EXPECT_EQ(orvane::DossierDocumentsRegistre(registre), "C:\\Mes Documents");
    registre.valeurs[{orvane::cleDossiersShell, "Personal"}] = {true, "C:\\Users\\Zoé\\Documents"};
    EXPECT_EQ(orvane::DossierDocumentsRegistre(registre), "C:\\Users\\Zoé\\Documents");
}

TEST(DossierDocumentsRegistre, UneValeurQuiNEstPasUnTexteEstRefusee)
{
    RegistreMemoire registre;
    // The pair {false, {}} marks the value as present but not text; the expected message names the
    // value, "Personal".
    registre.valeurs[{orvane::cleDossiersShell, "Personal"}] = {false, {}};
    try {
        orvane::DossierDocumentsRegistre(registre);
        FAIL() << "aucune erreur";
    } catch (const orvane::Erreur& e) {
        EXPECT_STREQ(e.what(), "Type de données incorrect pour « Personal »");
    }
}

} // namespace
