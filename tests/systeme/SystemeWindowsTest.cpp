// The Win32 side of the system services, run under Wine by the Windows build. The registry
// values read here are written before this program by Wine's own "reg add" (cmake/TestsWine.cmake).
#ifdef _WIN32

#include "common/Chemins.h"
#include "common/Erreurs.h"
#include "support/DossierTemporaire.h"
#include "systeme/Systeme.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shlobj.h>

namespace {

// The key path starts with a backslash and holds accented letters, so reading "Dossier été" under
// it checks that non-ASCII names reach the registry unchanged.
constexpr const char* cleEssai = "\\Software\\Kelvra\\Essai migrmmex\\Données";

// Opens the key under HKEY_CURRENT_USER with read access only and closes it at once, so checking
// for a key never creates it. These paths have no leading backslash, unlike the ones given to Lit.
bool CleExiste(const std::wstring& cle)
{
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, cle.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS)
        return false;
    RegCloseKey(h);
    return true;
}

TEST(RegistreWindows, LitLaValeurEcriteParRegAvecSesAccents)
{
    const auto valeur = orvane::win32::RegistreWindows().Lit(cleEssai, "Dossier été");
    ASSERT_TRUE(valeur.has_value());
    EXPECT_TRUE(valeur->texte);
    EXPECT_EQ(valeur->valeur, "C:\\Users\\Zoé\\Mes documents");
}

TEST(RegistreWindows, UnNombreNEstPasUnTexte)
{
    const orvane::win32::RegistreWindows registre;
    const auto valeur = registre.Lit(cleEssai, "Nombre");
    ASSERT_TRUE(valeur.has_value());
    EXPECT_FALSE(valeur->texte);
    // Lit reports "Nombre" as found but not text; LitRegistre then throws instead of returning its
    // default "défaut".
    EXPECT_THROW(orvane::LitRegistre(registre, cleEssai, "Nombre", "défaut"), orvane::Erreur);
}

// One case of reading something absent. cleAbsente is null when the key exists and only the value
// is missing.
struct CasAbsent {
    const char* nom;
    const char* cle;
    const char* valeur;
    const wchar_t* cleAbsente; // the first missing key of the path, which must stay missing
    // Shown by the test's name rather than the case's bytes.
    friend void PrintTo(const CasAbsent& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

class LectureAbsente : public testing::TestWithParam<CasAbsent> { };

// A missing value gives nullopt, and LitRegistre returns the default. The missing key must still
// be absent afterwards, so a read never creates keys along its path.
TEST_P(LectureAbsente, RienNEstLuNiCree)
{
    const orvane::win32::RegistreWindows registre;
    EXPECT_EQ(registre.Lit(GetParam().cle, GetParam().valeur), std::nullopt);
    EXPECT_EQ(orvane::LitRegistre(registre, GetParam().cle, GetParam().valeur, "défaut"), "défaut");
    if (GetParam().cleAbsente) {
        EXPECT_FALSE(CleExiste(GetParam().cleAbsente));
    }
}

// Three cases: the value missing under an existing key, the last key of the path missing, and a
// parent missing two levels above the value. The lambda names each instance after cas.nom.
INSTANTIATE_TEST_SUITE_P(Cas, LectureAbsente,
                         testing::Values(CasAbsent{"ValeurAbsente", cleEssai, "Absente", nullptr},
                                         CasAbsent{"CleAbsente", "\\Software\\Kelvra\\Essai migrmmex\\Absente",
                                                   "Valeur", L"Software\\Kelvra\\Essai migrmmex\\Absente"},
                                         CasAbsent{"ParentAbsent", "\\Software\\Kelvra Absent\\Migration\\Réglages",
                                                   "Valeur", L"Software\\Kelvra Absent"}),
                         [](const testing::TestParamInfo<CasAbsent>& cas) { return std::string(cas.param.nom); });

TEST(RegistreWindows, LeDossierDocumentsEstCeluiQueLeSystemeDonne)
{
    // The shell records the folder under "Shell Folders" as it hands it out.
    wchar_t chemin[MAX_PATH] = {};
    // SHGFP_TYPE_CURRENT asks for the folder as it is now. Passing the result through TexteChemin
    // puts both sides in the same text form before comparing.
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, chemin), S_OK);
    EXPECT_EQ(orvane::DossierDocumentsRegistre(orvane::win32::RegistreWindows()),
              orvane::TexteChemin(std::filesystem::path(chemin)));
}

TEST(OuvreFichier, UnFichierAbsentNOuvreRien)
{
    test::DossierTemporaire dossier;
    // The file name holds accented letters and spaces; for a file that does not exist,
    // OuvreFichier must return false.
    EXPECT_FALSE(orvane::win32::OuvreFichier(orvane::TexteChemin(dossier / "Comptes été absent.ovd"), nullptr));
}

TEST(OuvreFichier, UnTypeSansProgrammeNOuvreRien)
{
    test::DossierTemporaire dossier;
    const auto fichier = dossier / "Résumé été.extension-inconnue-orvane";
    test::EcritFichier(fichier, "contenu");
    EXPECT_FALSE(orvane::win32::OuvreFichier(orvane::TexteChemin(fichier), nullptr));
    // The failed open must leave the file's content as it was.
    EXPECT_EQ(test::LitFichier(fichier), "contenu");
}

TEST(JoueBip, ChaqueSonEstAccepte)
{
    // All four Bip values. The cast prints a failing value as a number.
    for (orvane::Bip bip : {orvane::Bip::Defaut, orvane::Bip::Arret, orvane::Bip::Question, orvane::Bip::Exclamation})
        EXPECT_TRUE(orvane::win32::JoueBip(bip)) << static_cast<unsigned>(bip);
}

TEST(Clignote, SansFenetreRienNeSePasse)
{
    // A null window handle must be accepted; the test passes if neither call fails.
    orvane::win32::Clignote(nullptr, true);
    orvane::win32::Clignote(nullptr, false);
}

TEST(Clignote, UneFenetreClignoteEtRevient)
{
    const HWND fenetre = CreateWindowExW(0, L"STATIC", L"Migration", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                         nullptr, GetModuleHandleW(nullptr), nullptr);
    // Without a display CreateWindowExW can fail, so the test is skipped rather than failed.
    if (!fenetre)
        GTEST_SKIP() << "Aucune fenêtre ne peut être créée sur ce poste (pas d'écran).";
    orvane::win32::Clignote(fenetre, true);
    orvane::win32::Clignote(fenetre, false);
    EXPECT_TRUE(IsWindow(fenetre));
    DestroyWindow(fenetre);
}

TEST(Memoire, LesChiffresSontCeuxDuSysteme)
{
    const orvane::EtatMemoire etat = orvane::win32::Memoire();
    // At least 64 MiB, since 64 << 20 = 67,108,864 bytes; the load must be a percentage between 0
    // and 100.
    EXPECT_GE(etat.totalOctets, 64ULL << 20);
    EXPECT_GE(etat.chargePourcent, 0);
    EXPECT_LE(etat.chargePourcent, 100);
}

} // namespace

#endif
