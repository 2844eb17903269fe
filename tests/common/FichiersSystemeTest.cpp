/*
 * Checks the file helpers in a fresh temporary directory: moving a source over a target, copying,
 * exclusive creation, opening a C stream, and the system's error text. Paths carry accents,
 * Cyrillic and "€" to try names beyond ASCII. Failure cases check that an error_code or errno is
 * set and that the file already in place keeps its content. Two Windows-only tests cover a target
 * held open without sharing and the shape of a system message.
 */
#include "common/Chemins.h"
#include "common/FichiersSysteme.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <cerrno>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

// cibleExiste writes an older, longer target first, so a leftover tail of it would show in the
// content check.
struct CasRemplacement {
    const char* nom;
    const char* source;
    const char* cible;
    bool cibleExiste;
    // Shown by the test's name rather than the case's bytes.
    friend void PrintTo(const CasRemplacement& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

class RemplaceFichier : public testing::TestWithParam<CasRemplacement> {
protected:
    test::DossierTemporaire dossier;
};

TEST_P(RemplaceFichier, LaSourcePrendLaPlaceDeLaCible)
{
    const auto source = dossier / GetParam().source;
    const auto cible = dossier / GetParam().cible;
    // The parent is created because the AutreDossier case puts the target in a subdirectory while
    // the source stays at the top.
    fs::create_directories(cible.parent_path());
    test::EcritFichier(source, "nouveau dossier");
    if (GetParam().cibleExiste)
        test::EcritFichier(cible, "ancien dossier, plus long que le nouveau");
    std::error_code erreur;
    orvane::RemplaceFichier(source, cible, erreur);
    EXPECT_FALSE(erreur) << erreur.message();
    EXPECT_EQ(test::LitFichier(cible), "nouveau dossier");
    EXPECT_FALSE(fs::exists(source));
}

INSTANTIATE_TEST_SUITE_P(Cas, RemplaceFichier,
                         testing::Values(CasRemplacement{"CibleAbsente", "~a.ovd.tmp", "a.ovd", false},
                                         CasRemplacement{"CibleExistante", "~a.ovd.tmp", "a.ovd", true},
                                         CasRemplacement{"NomsAccentues", "~Comptes été.ovd.tmp", "Comptes été.ovd",
                                                         true},
                                         CasRemplacement{"AutreDossier", "~Données.tmp", "Données/Бюджет €.ovd", true}),
                         [](const testing::TestParamInfo<CasRemplacement>& cas) { return std::string(cas.param.nom); });

TEST(RemplaceFichierEchec, UneSourceAbsenteLaisseLaCibleIntacte)
{
    test::DossierTemporaire dossier;
    test::EcritFichier(dossier / "été.ovd", "ancien");
    std::error_code erreur;
    orvane::RemplaceFichier(dossier / "~absent.tmp", dossier / "été.ovd", erreur);
    // A missing source must give an error code with a non-empty system text and leave the target
    // untouched.
    EXPECT_TRUE(erreur);
    EXPECT_FALSE(orvane::TexteErreurSysteme(erreur).empty());
    EXPECT_EQ(test::LitFichier(dossier / "été.ovd"), "ancien");
}

#ifdef _WIN32
// What Windows alone refuses: a target in use by a program that shares nothing (Orvane with the
// dossier open).
TEST(RemplaceFichierEchec, UneCibleOuverteAilleursResteIntacte)
{
    test::DossierTemporaire dossier;
    const auto source = dossier / "~Comptes été.tmp";
    const auto cible = dossier / "Comptes été.ovd";
    test::EcritFichier(source, "nouveau");
    test::EcritFichier(cible, "ancien");
    // Share mode 0 grants no sharing to other opens, so Windows refuses to replace the file while
    // this handle is open.
    const HANDLE ouvert = CreateFileW(cible.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(ouvert, INVALID_HANDLE_VALUE);
    std::error_code erreur;
    orvane::RemplaceFichier(source, cible, erreur);
    CloseHandle(ouvert);
    EXPECT_TRUE(erreur);
    EXPECT_EQ(test::LitFichier(cible), "ancien");
    EXPECT_EQ(test::LitFichier(source), "nouveau");
}

TEST(TexteErreurSysteme, LeTexteDuSystemeSansFinDeLigneNiPoint)
{
    const std::string message
        = orvane::TexteErreurSysteme(std::error_code(ERROR_FILE_NOT_FOUND, std::system_category()));
    ASSERT_FALSE(message.empty());
    // The system text must be one line with no final period, ready to be set inside a sentence.
    EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message;
    EXPECT_NE(message.back(), '.');
}
#endif

TEST(CopieFichier, RemplaceUnFichierDuMemeDossierOuEnCreeUn)
{
    test::DossierTemporaire dossier;
    test::EcritFichier(dossier / "Orvane10.ovm", "modèle");
    // The empty "~Famille été.tmp" is a target to overwrite, and "Nouveau été.tmp" does not exist
    // yet, so the loop covers both.
    test::EcritFichier(dossier / "~Famille été.tmp", "");
    std::error_code erreur;
    for (const char* cible : {"~Famille été.tmp", "Nouveau été.tmp"}) {
        orvane::CopieFichier(dossier / "Orvane10.ovm", dossier / cible, erreur);
        EXPECT_FALSE(erreur) << cible << " : " << erreur.message();
        EXPECT_EQ(test::LitFichier(dossier / cible), "modèle") << cible;
    }
    // A copy from a missing source reports an error and leaves the previous copy's content.
    orvane::CopieFichier(dossier / "Absent.ovm", dossier / "~Famille été.tmp", erreur);
    EXPECT_TRUE(erreur);
    EXPECT_EQ(test::LitFichier(dossier / "~Famille été.tmp"), "modèle");
}

TEST(CreeFichierNeuf, CreeUnFichierVideMaisJamaisParDessusUnAutre)
{
    test::DossierTemporaire dossier;
    const auto chemin = dossier / "~Famille été.ovd.0000beef.tmp";
    std::error_code erreur;
    ASSERT_TRUE(orvane::CreeFichierNeuf(chemin, erreur)) << erreur.message();
    EXPECT_EQ(fs::file_size(chemin), 0u);

    test::EcritFichier(chemin, "déjà là");
    // Over an existing file the call fails with file_exists and does not truncate it.
    EXPECT_FALSE(orvane::CreeFichierNeuf(chemin, erreur));
    EXPECT_EQ(erreur, std::errc::file_exists);
    EXPECT_EQ(test::LitFichier(chemin), "déjà là");

    EXPECT_FALSE(orvane::CreeFichierNeuf(dossier / "Dossier absent" / "a.tmp", erreur));
    EXPECT_TRUE(erreur);
    // A missing parent gives an error other than file_exists, so a caller can tell a taken name
    // from other failures.
    EXPECT_NE(erreur, std::errc::file_exists);
}

TEST(OuvreFichierC, EcritSousUnNomAccentue)
{
    test::DossierTemporaire dossier;
    const auto chemin = dossier / "Comptes été_log.txt";
    std::FILE* fichier = orvane::OuvreFichierC(chemin, "wb");
    ASSERT_NE(fichier, nullptr);
    std::fputs("ligne\r\n", fichier);
    std::fclose(fichier);
    EXPECT_EQ(test::LitFichier(chemin), "ligne\r\n");
    // errno is cleared first, so a nonzero value after the call comes from the failed open.
    errno = 0;
    EXPECT_EQ(orvane::OuvreFichierC(dossier / "Absent" / "x.txt", "rb"), nullptr);
    EXPECT_NE(errno, 0);
}

} // namespace
