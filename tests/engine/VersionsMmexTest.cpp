// Every database version read gives the dossier a 1.3 file gives, category codes aside.
#include "support/Banc.h"
#include "support/SourceVersions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;

struct Resultat {
    std::vector<std::string> contenu;
    std::vector<std::string> log;
};

// Closes and deletes the bench's source, then writes a fresh file of the requested version at the
// same path before running. A failed run is reported as a test failure, but the content is still
// returned.
Resultat Migre(int version, test::ExtrasVersion21 extras = {})
{
    test::Banc banc;
    banc.source.ferme();
    fs::remove(banc.source.chemin());
    test::EcritJeuVersion(banc.source.chemin(), version, extras);
    const auto erreur = banc.lance();
    EXPECT_FALSE(erreur.has_value()) << *erreur;
    return {test::ContenuComparable(banc.cheminDossier()), banc.lignesLog()};
}

// nom becomes the instance's name; corbeille is passed as the second ExtrasVersion21 member and
// decides whether the trash log line is expected.
struct CasVersion {
    const char* nom;
    int version;
    bool corbeille;
};

class VersionsMmex : public testing::TestWithParam<CasVersion> { };

TEST_P(VersionsMmex, MemeDossierQuUnFichier13)
{
    // Static, so the version 7 reference runs only once and all instances compare against it.
    static const Resultat reference = Migre(7);
    // The first extra stays off here; only the category test sets it.
    const Resultat r = Migre(GetParam().version, {false, GetParam().corbeille});
    EXPECT_EQ(r.contenu, reference.contenu);
    // Only the per-table " importé" lines are compared; the rest of the log is left out of the
    // comparison.
    auto lignesDeCompte = [](const std::vector<std::string>& log) {
        std::vector<std::string> lignes;
        std::copy_if(log.begin(), log.end(), std::back_inserter(lignes),
                     [](const std::string& l) { return l.find(" importé") != std::string::npos; });
        return lignes;
    };
    EXPECT_EQ(lignesDeCompte(r.log), lignesDeCompte(reference.log));
    // The line must appear exactly when trash is requested, so the other cases fail if it shows
    // up.
    const bool ligneCorbeille
        = std::find(r.log.begin(), r.log.end(), "2 opérations de la corbeille ignorées") != r.log.end();
    EXPECT_EQ(ligneCorbeille, GetParam().corbeille);
    if (GetParam().corbeille) {
        // Right under the transactions' count line.
        const auto transactions = std::find_if(r.log.begin(), r.log.end(), [](const std::string& l) {
            return l.find(" transactions importées") != std::string::npos;
        });
        ASSERT_NE(transactions, r.log.end());
        EXPECT_EQ(*(transactions + 1), "2 opérations de la corbeille ignorées");
    }
}

// The third argument names each instance from nom, e.g.
// Versions/VersionsMmex.MemeDossierQuUnFichier13/version21AvecCorbeille.
INSTANTIATE_TEST_SUITE_P(Versions, VersionsMmex,
                         testing::Values(CasVersion{"version0", 0, false}, CasVersion{"version21", 21, false},
                                         CasVersion{"version21AvecCorbeille", 21, true}),
                         [](const testing::TestParamInfo<CasVersion>& cas) { return std::string(cas.param.nom); });

// A version 21 file with its first extra set; checks where the deeper category ends up under
// parent 2000.
TEST(VersionsMmexCategories, UnTroisiemeNiveauDevientUneSousCategorieDeSaCategorieDeTete)
{
    test::Banc banc;
    banc.source.ferme();
    fs::remove(banc.source.chemin());
    test::EcritJeuVersion(banc.source.chemin(), 21, {true, false});
    ASSERT_FALSE(banc.lance().has_value());
    // Children first, in the order of their ids, then the deeper category under its whole path.
    EXPECT_EQ(test::Requete(banc.cheminDossier(),
                            "select Code, Lib from Rubrique where RubParent = 2000 order by Code"),
              (std::vector<std::vector<std::string>>{
                  {"2001", "Loyer"}, {"2002", "Énergie"}, {"2003", "Divers"}, {"2004", "Logement:Énergie:Gaz"}}));
    // The split worth 42.3 must point at 2004, the subcategory created for the deeper category.
    EXPECT_EQ(test::Valeur(banc.cheminDossier(), "select v.Rubrique from Ventil v join Ecri e on (e.Ventil = v.Code) "
                                                 "where e.Mt = 42.3"),
              "2004");
}

} // namespace
