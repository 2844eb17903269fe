/*
 * Checks that SourceEnFond, reading a source on a connection of its own, yields the same figures
 * and the same amounts stored as text as the run's BaseSource connection does, for versions 0, 7
 * and 21. It also checks that a source that cannot be read gives its ErreurDonnees when figures()
 * is asked for, and that a reader built and dropped at once does not hold the test up.
 * IntegriteEnFond is tried on a sound file, which passes, and on the same file with one page
 * overwritten, which is refused.
 */
#include "common/Erreurs.h"
#include "data/BaseSource.h"
#include "data/LectureEnFond.h"
#include "support/DossierTemporaire.h"
#include "support/SourceVersions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The sizes are asserted equal before the loop, so a found code for each expected account also
// means no extra account was read. Accounts are matched by code, not by position.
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

// Each version is presented as a 1.3 file on the second connection too, trash left out; its
// amounts stored as text are found as on the run's connection.
TEST(SourceEnFond, LitCommeLaConnexionDuRunPourChaqueVersion)
{
    // Versions 0, 7 and 21 are each built with the third level and the trash, so both readers face
    // nested categories and deleted transactions.
    for (const int version : {0, 7, 21}) {
        SCOPED_TRACE(version);
        test::DossierTemporaire dossier;
        const fs::path source = dossier / "source.mmb";
        test::EcritJeuVersion(source, version, {.troisiemeNiveau = true, .corbeille = true});
        // An amount stored as text, as some older files hold them.
        orvane::sqlite::Connexion(source.string(), SQLITE_OPEN_READWRITE)
            .execute("UPDATE CHECKINGACCOUNT_V1 SET TRANSAMOUNT = '12,50' WHERE TRANSID = (SELECT min(TRANSID) FROM "
                     "CHECKINGACCOUNT_V1)");
        orvane::BaseSource base;
        base.OuvreBaseMNY(source);
        const orvane::FiguresDossier attendu = orvane::FiguresDeLaSource(base.connexion());
        ASSERT_GT(attendu.comptes.size(), 0U);

        // The run's own connection must find exactly the one amount changed above, holding its
        // comma; this is the reference the background reader is held to.
        const auto montants = orvane::LitMontantsNonNumeriques(base.connexion());
        ASSERT_EQ(montants.size(), 1U);
        EXPECT_EQ(montants[0].valeur, "12,50");

        orvane::SourceEnFond enFond(source);
        AttendLesMemesFigures(attendu, enFond.figures());
        const auto& lus = enFond.montantsNonNumeriques();
        ASSERT_EQ(lus.size(), montants.size());
        // The lists are compared in order, field by field, so the background reader must return
        // the amounts in the same order as well.
        for (std::size_t i = 0; i < lus.size(); ++i) {
            EXPECT_EQ(lus[i].sorte, montants[i].sorte);
            EXPECT_EQ(lus[i].id, montants[i].id);
            EXPECT_EQ(lus[i].valeur, montants[i].valeur);
            EXPECT_EQ(lus[i].lu, montants[i].lu);
        }
    }
}

TEST(SourceEnFond, UneSourceIlliblePasseSonErreurAuRun)
{
    test::DossierTemporaire dossier;
    orvane::SourceEnFond enFond(dossier / "absent.mmb");
    EXPECT_THROW(enFond.figures(), orvane::ErreurDonnees);
}

// A run that stops before the self-check leaves the reading behind: it is interrupted, never
// waited for to its end nor left running.
TEST(SourceEnFond, SansResultatLaLectureEstInterrompue)
{
    test::DossierTemporaire dossier;
    const fs::path source = dossier / "source.mmb";
    test::EcritJeuVersion(source, 21);
    orvane::BaseSource base;
    base.OuvreBaseMNY(source);
    // Twenty readers are built and destroyed at once, none asked for its figures: a destructor
    // that waited for the full reading, or left it running, would slow or stall this loop.
    for (int i = 0; i < 20; ++i)
        orvane::SourceEnFond enFond(source);
}

TEST(IntegriteEnFond, UnePageAbimeeEstSignaleeUnFichierSainPasse)
{
    test::DossierTemporaire dossier;
    const fs::path source = dossier / "source.mmb";
    test::EcritJeuVersion(source, 7);
    // The sound file must pass before it is damaged, so the later refusal comes from the
    // overwritten page alone.
    orvane::IntegriteEnFond(source).verifie();

    {
        // Four hundred payees with 300-character names grow the file to many pages; with N pages
        // the middle one is page N/2, never page 0, which holds the header.
        orvane::sqlite::Connexion connexion(source.string(), SQLITE_OPEN_READWRITE);
        connexion.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                          "INSERT INTO PAYEE_V1 (PAYEENAME, CATEGID, SUBCATEGID) SELECT printf('%.300c', 'x') || i, "
                          "-1, -1 FROM n");
    }
    std::string contenu = test::LitFichier(source);
    const std::size_t page = 4096, milieu = contenu.size() / page / 2 * page;
    contenu.replace(milieu, page, std::string(page, '\x5A'));
    // The file is removed before it is written again, so EcritFichier starts from no file at the
    // path.
    fs::remove(source);
    test::EcritFichier(source, contenu);
    try {
        orvane::IntegriteEnFond(source).verifie();
        FAIL() << "page abîmée acceptée";
    } catch (const orvane::ErreurDonnees& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "Ce fichier est endommagé : SQLite y trouve des pages ou des index abîmés ("),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
