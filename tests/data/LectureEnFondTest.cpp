#include "common/Erreurs.h"
#include "data/BaseSource.h"
#include "data/LectureEnFond.h"
#include "support/DossierTemporaire.h"
#include "support/SourceVersions.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

void AttendLesMemesFigures(const orvane::FiguresDossier& attendu, const orvane::FiguresDossier& lu)
{
    EXPECT_EQ(lu.lignesVentilation, attendu.lignesVentilation);
    EXPECT_EQ(lu.echeances, attendu.echeances);
    ASSERT_EQ(lu.comptes.size(), attendu.comptes.size());
    for (const auto& [code, compte] : attendu.comptes) {
        const auto trouve = lu.comptes.find(code);
        ASSERT_NE(trouve, lu.comptes.end()) << code;
        EXPECT_EQ(trouve->second.nom, compte.nom);
        EXPECT_EQ(trouve->second.operations, compte.operations);
        EXPECT_EQ(trouve->second.solde, compte.solde); // the same sums in the same order: bit for bit
    }
}

// Each version is presented as a 1.3 file on the second connection too, trash left out.
TEST(FiguresSourceEnFond, DonneLesFiguresDeLaConnexionDuRunPourChaqueVersion)
{
    for (const int version : {0, 7, 21}) {
        SCOPED_TRACE(version);
        test::DossierTemporaire dossier;
        const fs::path source = dossier / "source.mmb";
        test::EcritJeuVersion(source, version, {.troisiemeNiveau = true, .corbeille = true});
        orvane::BaseSource base;
        base.OuvreBaseMNY(source);
        const orvane::FiguresDossier attendu = orvane::FiguresDeLaSource(base.connexion());
        ASSERT_GT(attendu.comptes.size(), 0U);

        orvane::FiguresSourceEnFond enFond(source);
        AttendLesMemesFigures(attendu, enFond.resultat());
    }
}

TEST(FiguresSourceEnFond, UneSourceIlliblePasseSonErreurAuRun)
{
    test::DossierTemporaire dossier;
    orvane::FiguresSourceEnFond enFond(dossier / "absent.mmb");
    EXPECT_THROW(enFond.resultat(), orvane::ErreurDonnees);
}

// A run that stops before the self-check leaves the reading behind: it is interrupted, never
// waited for to its end nor left running.
TEST(FiguresSourceEnFond, SansResultatLaLectureEstInterrompue)
{
    test::DossierTemporaire dossier;
    const fs::path source = dossier / "source.mmb";
    test::EcritJeuVersion(source, 21);
    orvane::BaseSource base;
    base.OuvreBaseMNY(source);
    for (int i = 0; i < 20; ++i)
        orvane::FiguresSourceEnFond enFond(source);
}

} // namespace
