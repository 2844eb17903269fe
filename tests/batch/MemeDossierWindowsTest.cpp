// The same dossier on both systems: a generated source migrated by this build's migrmmex-cli
// and by the Windows build's migrmmex-cli.exe under Wine, compared table by table. Run by the
// Linux build when the Windows build (scripts/test --windows) is at hand.
#ifndef _WIN32

#include "GenerateurMmex.h"
#include "support/Banc.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lignes = std::vector<std::vector<std::string>>;

std::string Guillemets(const std::string& texte)
{
    std::string resultat = "'";
    for (char c : texte)
        resultat += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return resultat + "'";
}

int Lance(const fs::path& dossier, const std::string& commande)
{
    const std::string complete
        = "cd " + Guillemets(dossier.string()) + " && " + commande + " >sortie.txt 2>&1 </dev/null";
    const int statut = std::system(complete.c_str());
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

// Every table's rows in rowid order, each value quoted so that a real is compared to its last
// bit. Left aside: the dossier id (drawn at random), the run's own date and time, and the source's
// path as each system writes it.
std::map<std::string, Lignes> Contenu(const fs::path& dossier, const std::string& source)
{
    const std::string jour = test::Valeur(dossier, "SELECT substr(DtCreat, 1, 10) FROM Dossier");
    std::map<std::string, Lignes> tables;
    for (const auto& table :
         test::Requete(dossier, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        std::string colonnes;
        for (const auto& colonne : test::Requete(dossier, "SELECT name FROM pragma_table_info('" + table[0] + "')")) {
            if (table[0] == "Dossier" && colonne[0] == "ID")
                continue;
            colonnes += (colonnes.empty() ? "" : ", ") + ("quote(\"" + colonne[0] + "\")");
        }
        Lignes lignes = test::Requete(dossier, "SELECT " + colonnes + " FROM \"" + table[0] + "\" ORDER BY rowid");
        for (auto& ligne : lignes)
            for (auto& valeur : ligne)
                if (valeur.rfind("'" + jour, 0) == 0)
                    valeur = "<jour du traitement>";
                else if (const auto position = valeur.find(source); position != std::string::npos)
                    valeur.replace(position, source.size(), "<source>");
        tables[table[0]] = std::move(lignes);
    }
    tables["<schéma>"] = test::Requete(dossier, "SELECT type, name, sql FROM sqlite_master ORDER BY name");
    return tables;
}

// The log's lines but the two that name the day and the dossier's path.
std::vector<std::string> LignesLog(const fs::path& chemin)
{
    const std::string octets = test::LitFichier(chemin);
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    for (std::size_t fin; (fin = octets.find("\r\n", debut)) != std::string::npos; debut = fin + 2) {
        const std::string ligne = octets.substr(debut, fin - debut);
        const bool date = ligne.size() == 10 && ligne[2] == '/' && ligne[5] == '/';
        if (!date
            && ligne.rfind("Cr\xE9"
                           "ation du fichier Orvane : ",
                           0)
                   != 0)
            lignes.push_back(ligne);
    }
    return lignes;
}

TEST(MemeDossier, LinuxEtWindowsEcriventLesMemesTables)
{
    const fs::path windows = ORVANE_WINDOWS_BUILD;
    const fs::path programmeWindows = windows / "bin/migrmmex-cli.exe";
    if (!fs::exists(programmeWindows) || !fs::exists(windows / "bin/Orvane10.ovm")
        || std::system("command -v wine >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Pas de construction Windows dans « " << windows.string()
                     << " » ou pas de Wine : scripts/test --windows la construit puis refait cette comparaison.";

    test::DossierTemporaire dossier;
    mmexgen::Parametres parametres;
    parametres.transactions = 400;
    parametres.graine = 13;
    mmexgen::Genere(dossier / "Comptes été.mmb", parametres);

    const std::string arguments = " 'Comptes été.mmb' 'Famille été {}.ovd' --nom Dupont --prenom Zoé";
    auto avec = [&](const std::string& systeme) {
        std::string texte = arguments;
        texte.replace(texte.find("{}"), 2, systeme);
        return texte;
    };
    ASSERT_EQ(Lance(dossier.chemin(), Guillemets(std::string(ORVANE_BIN_DIR) + "/migrmmex-cli") + avec("Linux")), 0)
        << test::LitFichier(dossier / "sortie.txt");
    ASSERT_EQ(Lance(dossier.chemin(), Guillemets(ORVANE_WINE_LANCE) + " " + Guillemets((windows / "wine").string())
                                          + " " + Guillemets(programmeWindows.string()) + avec("Windows")),
              0)
        << test::LitFichier(dossier / "sortie.txt");

    // Wine shows the Unix root as the drive Z:.
    const std::string source = (dossier / "Comptes été.mmb").string();
    std::string sourceWindows = "Z:" + source;
    std::replace(sourceWindows.begin(), sourceWindows.end(), '/', '\\');
    const auto deLinux = Contenu(dossier / "Famille été Linux.ovd", source);
    const auto deWindows = Contenu(dossier / "Famille été Windows.ovd", sourceWindows);
    ASSERT_GT(deLinux.at("Ecri").size(), 300u);
    EXPECT_EQ(test::Valeur(dossier / "Famille été Windows.ovd", "SELECT Prenom FROM Dossier"), "Zoé");
    for (const auto& [table, lignes] : deLinux) {
        ASSERT_TRUE(deWindows.contains(table)) << table;
        EXPECT_EQ(deWindows.at(table), lignes) << "table " << table;
    }
    EXPECT_EQ(deWindows.size(), deLinux.size());
    EXPECT_EQ(LignesLog(dossier / "Famille été Windows_log.txt"), LignesLog(dossier / "Famille été Linux_log.txt"));
}

} // namespace

#endif
