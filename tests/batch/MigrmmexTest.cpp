#include "support/DossierTemporaire.h"
#include "support/SourceTest.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Resultat {
    int code;
    std::string sortie;
    std::string erreurs;
};

#ifdef _WIN32
// For cmd.exe: no file name holds a double quote.
std::string Guillemets(const std::string& texte)
{
    return "\"" + texte + "\"";
}
#else
std::string Guillemets(const std::string& texte)
{
    std::string resultat = "'";
    for (char c : texte)
        resultat += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return resultat + "'";
}
#endif

std::string ProgrammeBatch()
{
    return fs::path(std::string(ORVANE_BIN_DIR) + "/migrmmex-cli" + ORVANE_EXE_SUFFIX).make_preferred().string();
}

class Migrmmex : public testing::Test {
protected:
    Migrmmex() : source(dossier / "finances.mmb")
    {
        source.devise(1, "Euro", "EUR");
        source.compte(1, "Compte courant", 1);
        source.ferme();
    }

    Resultat lance(const std::string& arguments)
    {
        const auto sortie = dossier / "sortie.txt";
        const auto erreurs = dossier / "erreurs.txt";
#ifdef _WIN32
        // cmd /c takes off the outer pair of quotes around the whole line.
        const std::string commande = "\"cd /d " + Guillemets(dossier.chemin().string()) + " && " +
                                     Guillemets(ProgrammeBatch()) + " " + arguments + " >" + Guillemets(sortie.string()) +
                                     " 2>" + Guillemets(erreurs.string()) + " <NUL\"";
        const int code = _wsystem(fs::path(std::u8string(commande.begin(), commande.end())).c_str());
        Resultat r{code, test::LitFichier(sortie), test::LitFichier(erreurs)};
        // The console's text mode ends lines with CR LF.
        for (std::string* texte : {&r.sortie, &r.erreurs})
            std::erase(*texte, '\r');
#else
        const std::string commande = "cd " + Guillemets(dossier.chemin().string()) + " && " +
                                     Guillemets(ProgrammeBatch()) + " " + arguments + " >" +
                                     Guillemets(sortie.string()) + " 2>" + Guillemets(erreurs.string()) + " </dev/null";
        const int statut = std::system(commande.c_str());
        Resultat r{WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, test::LitFichier(sortie), test::LitFichier(erreurs)};
#endif
        fs::remove(sortie);
        fs::remove(erreurs);
        return r;
    }

    int nombreFichiers() const
    {
        return static_cast<int>(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator()));
    }

    test::DossierTemporaire dossier;
    test::SourceTest source;
};

TEST_F(Migrmmex, MigrationTermineeCodeZeroEtCompteRenduACoteDuDossier)
{
    const std::string avant = test::LitFichier(source.chemin());
    const auto r = lance("finances.mmb essai.ovd --nom Dupont --prenom Jean");
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_TRUE(fs::exists(dossier / "essai.ovd"));
    const std::string log = test::LitFichier(dossier / "essai_log.txt");
    EXPECT_NE(log.find("Fichier Orvane cr\xE9\xE9\r\n"), std::string::npos);
    EXPECT_NE(log.find("Aucune transaction rejet\xE9" "e\r\n"), std::string::npos);
    EXPECT_EQ(test::LitFichier(source.chemin()), avant);
    EXPECT_EQ(nombreFichiers(), 3);
    // Not a terminal: one plain line per step.
    EXPECT_NE(r.erreurs.find("Initialisation...\nCréation du fichier Orvane...\nRécupération des devises...\n"),
              std::string::npos)
        << r.erreurs;
}

TEST_F(Migrmmex, EchecCodeUnMessageQuiNommeLeCompteRenduEtDossierExistantIntact)
{
    test::EcritFichier(dossier / "essai.ovd", "ancien dossier");
    test::EcritFichier(source.chemin(), "pas une base");
    const auto r = lance("finances.mmb essai.ovd --nom Dupont");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.erreurs.find("la migration a échoué"), std::string::npos) << r.erreurs;
    EXPECT_NE(r.erreurs.find((dossier / "essai_log.txt").string()), std::string::npos) << r.erreurs;
    EXPECT_EQ(test::LitFichier(dossier / "essai.ovd"), "ancien dossier");
    EXPECT_EQ(nombreFichiers(), 3); // source, old dossier, log: no temporary file left
}

struct CasUsage {
    const char* arguments;
    int code;
    const char* extrait; // in the standard output for code 0, else in the error output
};

class UsageMigrmmex : public Migrmmex, public testing::WithParamInterface<CasUsage> {};

TEST_P(UsageMigrmmex, CodeEtTexte)
{
    const auto r = lance(GetParam().arguments);
    EXPECT_EQ(r.code, GetParam().code);
    EXPECT_NE((r.code == 0 ? r.sortie : r.erreurs).find(GetParam().extrait), std::string::npos)
        << r.sortie << r.erreurs;
    EXPECT_FALSE(fs::exists(dossier / "essai.ovd"));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, UsageMigrmmex,
    testing::Values(CasUsage{"", 2, "Usage : migrmmex-cli SOURCE DOSSIER --nom NOM"},
                    CasUsage{"finances.mmb essai.ovd", 2, "indiquez le nom du titulaire"},
                    CasUsage{"finances.mmb essai.ovd --nom", 2, "l'option --nom attend une valeur"},
                    CasUsage{"finances.mmb essai.ovd --nom \"  \"", 2, "indiquez le nom du titulaire"},
                    CasUsage{"finances.mmb --nom Dupont", 2, "indiquez le fichier Money Manager EX puis le dossier"},
                    CasUsage{"finances.mmb essai.ovd --nom Dupont --force", 2, "option inconnue « --force »"},
                    CasUsage{"--help", 0, "Usage : migrmmex-cli"},
                    CasUsage{"--version", 0, "migrmmex-cli 1.0.0."}));

} // namespace
