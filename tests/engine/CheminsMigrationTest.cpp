// A whole run between folders whose names are not ASCII: on Windows a source in the user's
// profile, the dossier on another drive and the program folder elsewhere, as on a user's machine.
#include "common/Chemins.h"
#include "data/DmBase.h"
#include "engine/Migration.h"
#include "support/AffichageEnregistre.h"
#include "support/Banc.h"
#include "support/DossierTemporaire.h"
#include "support/SourceTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

// The three folders of a run, removed with their content at the end.
class Lieux {
public:
    // On Windows the folders lie where a user's would, named with a random number so runs do not
    // meet, with the dossier on D: when that drive exists. Their roots are kept for removal;
    // elsewhere all three lie in the temporary folder, which removes itself.
    Lieux()
    {
#ifdef _WIN32
        const std::string id = std::to_string(std::random_device()());
        const fs::path racineDossier = orvane::CheminTexte(fs::exists(L"D:\\") ? "D:\\" : "C:\\");
        racines_ = {orvane::CheminTexte("C:\\Users\\Zoé " + id), racineDossier / orvane::CheminTexte("Données " + id),
                    orvane::CheminTexte("C:\\Program Files\\Migration été " + id)};
        source = racines_[0] / orvane::CheminTexte("Mes documents\\Comptes été.mmb");
        dossier = racines_[1] / orvane::CheminTexte("Famille été.ovd");
        programme = racines_[2];
#else
        source = temporaire_ / "Zoé/Mes documents/Comptes été.mmb";
        dossier = temporaire_ / "Données/Famille été.ovd";
        programme = temporaire_ / "Programmes/Migration été";
#endif
        fs::create_directories(source.parent_path());
        fs::create_directories(dossier.parent_path());
        fs::create_directories(programme);
        // The program folder, given to the run as such, receives the model under the name
        // Orvane10.ovm.
        fs::copy_file(test::CheminModele(), programme / "Orvane10.ovm");
    }

    ~Lieux()
    {
        // The overload taking an error_code keeps the destructor from throwing when a removal
        // fails.
        std::error_code erreur;
        for (const auto& racine : racines_)
            fs::remove_all(racine, erreur);
    }

    // A copy would hold the same roots and remove them a second time.
    Lieux(const Lieux&) = delete;
    Lieux& operator=(const Lieux&) = delete;

    fs::path source;
    fs::path dossier;
    fs::path programme;

private:
    test::DossierTemporaire temporaire_;
    std::vector<fs::path> racines_;
};

// The names are sorted, so comparisons do not depend on the order the folder lists them in.
std::vector<std::string> Noms(const fs::path& dossier)
{
    std::vector<std::string> noms;
    for (const auto& entree : fs::directory_iterator(dossier))
        noms.push_back(orvane::TexteChemin(entree.path().filename()));
    std::sort(noms.begin(), noms.end());
    return noms;
}

// Windows-1252 of a text whose only letter beyond ASCII is é.
std::string EnWindows1252(std::string texte)
{
    // Each é, two bytes in UTF-8, is replaced by the one byte 0xE9 until none is left: "été"
    // becomes three bytes.
    for (std::size_t i; (i = texte.find("é")) != std::string::npos;)
        texte.replace(i, 2, "\xE9");
    return texte;
}

enum class Cas { Nouveau, Remplace, SourceIllisible, DossierOuvertAilleurs };

struct CasChemins {
    const char* nom;
    Cas cas;
    // Shown by the test's name rather than the case's bytes.
    friend void PrintTo(const CasChemins& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

class CheminsAccentues : public testing::TestWithParam<CasChemins> { };

TEST_P(CheminsAccentues, LeDossierEtSonCompteRenduSeulsPrennentPlace)
{
    // Each case runs the whole migration between the accented folders, then checks what each
    // folder holds.
    const Cas cas = GetParam().cas;
    Lieux lieux;
    {
        // A source with one currency and one account whose name has an é, closed before the case
        // changes it.
        test::SourceTest source(lieux.source);
        source.devise(1, "Euro", "EUR");
        source.compte(1, "Compte courant été", 1);
        source.ferme();
    }
    // The source is overwritten after it was built, so its check refuses it.
    if (cas == Cas::SourceIllisible)
        test::EcritFichier(lieux.source, "pas une base");
    // Every case but Nouveau finds a dossier already at the target, which a failed run must leave
    // as it was.
    if (cas != Cas::Nouveau)
        test::EcritFichier(lieux.dossier, "ancien dossier");
    const std::string octetsSource = test::LitFichier(lieux.source);

#ifdef _WIN32
    // Orvane holding the dossier open, sharing nothing: it cannot be replaced.
    HANDLE ouvert = INVALID_HANDLE_VALUE;
    // Opened with no sharing, the file cannot be replaced while this handle is held.
    if (cas == Cas::DossierOuvertAilleurs)
        ouvert = CreateFileW(lieux.dossier.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
#endif

    orvane::TdmBase dm;
    test::AffichageEnregistre affichage;
    test::HorlogeFixe horloge;
    test::HasardFixe hasard;
    const std::string dossier = orvane::TexteChemin(lieux.dossier);
    orvane::ParametresMigration parametres{.sNomFicMNY = orvane::TexteChemin(lieux.source),
                                           .sNomFicOVD = dossier,
                                           .sNomFicLog = orvane::NomFichierLog(dossier),
                                           .sNom = "Dupont",
                                           .sPrenom = ""};
    orvane::Migration migration(parametres, dm, affichage, horloge, hasard,
                                {lieux.programme / "migrmmex.exe", lieux.programme});
    std::string erreur;
    try {
        migration.LanceTraitement();
    } catch (const std::exception& e) {
        erreur = e.what();
    }
    // As the programs do after a failed run.
    if (!migration.bTrtOK) {
        EXPECT_TRUE(migration.SupprimeDossierProvisoire());
    }

#ifdef _WIN32
    if (ouvert != INVALID_HANDLE_VALUE)
        CloseHandle(ouvert);
#endif

    // Only Nouveau and Remplace succeed; the other cases must leave the old dossier unchanged.
    const bool reussi = cas == Cas::Nouveau || cas == Cas::Remplace;
    EXPECT_EQ(migration.bTrtOK, reussi) << erreur;
    if (reussi) {
        EXPECT_EQ(test::Valeur(lieux.dossier, "SELECT Lib FROM Compte"), "Compte courant été");
    } else {
        EXPECT_EQ(test::LitFichier(lieux.dossier), "ancien dossier");
    }
    if (cas == Cas::DossierOuvertAilleurs) {
        EXPECT_NE(erreur.find("Le nouveau dossier n'a pas pu être enregistré sous « "
                              + migration.parametres().sNomFicOVD + " »"),
                  std::string::npos)
            << erreur;
    }
    // Nothing left beside the dossier but its log (a failed run's own, apart); the source
    // untouched and alone. A source refused by its check gets nothing written at all.
    EXPECT_EQ(Noms(lieux.source.parent_path()), (std::vector<std::string>{"Comptes été.mmb"}));
    EXPECT_EQ(test::LitFichier(lieux.source), octetsSource);
    // A source refused by its check leaves the dossier's folder with only the old dossier: not
    // even a log.
    if (cas == Cas::SourceIllisible) {
        EXPECT_EQ(Noms(lieux.dossier.parent_path()), (std::vector<std::string>{"Famille été.ovd"}));
        EXPECT_NE(erreur.find("n'est pas une base de données Money Manager EX"), std::string::npos) << erreur;
        return;
    }
    // The log is named after the dossier, with _echec added after a failed run.
    const std::string nomLog = reussi ? "Famille été_log.txt" : "Famille été_log_echec.txt";
    EXPECT_EQ(Noms(lieux.dossier.parent_path()), (std::vector<std::string>{"Famille été.ovd", nomLog}));
    const std::string log = test::LitFichier(lieux.dossier.parent_path() / orvane::CheminTexte(nomLog));
    // The log holds the dossier's path in Windows-1252, so the UTF-8 é of the expected line is
    // converted first.
    EXPECT_NE(log.find(EnWindows1252("Création du fichier Orvane : " + migration.parametres().sNomFicOVD + "\r\n")),
              std::string::npos)
        << log;
}

const CasChemins casChemins[] = {
    {"Nouveau", Cas::Nouveau},
    {"Remplace", Cas::Remplace},
    {"SourceIllisible", Cas::SourceIllisible},
#ifdef _WIN32
    {"DossierOuvertAilleurs", Cas::DossierOuvertAilleurs},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cas, CheminsAccentues, testing::ValuesIn(casChemins),
                         [](const testing::TestParamInfo<CasChemins>& essai) { return std::string(essai.param.nom); });

} // namespace
