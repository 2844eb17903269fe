// migrmmex-cli: the migration without windows, for scripts and for trying a file quickly.
#include "batch/AffichageTerminal.h"
#include "common/Chemins.h"
#include "common/InfoVersion.h"
#include "common/Erreurs.h"
#include "common/LigneDeCommande.h"
#include "data/DmBase.h"
#include "data/ExamenSource.h"
#include "engine/CheminDossier.h"
#include "engine/Migration.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* texteUsage
    = "Usage : migrmmex-cli SOURCE DOSSIER --nom NOM [--prenom PRENOM] [--remplacer]\n"
      "\n"
      "Crée un dossier Orvane 10 (DOSSIER, extension .ovd obligatoire) à partir d'un\n"
      "fichier Money Manager EX (SOURCE, de la version 0.9 à aujourd'hui). Le fichier\n"
      "Money Manager EX n'est pas modifié. Le compte rendu du traitement est écrit à côté du dossier,\n"
      "sous le nom du dossier suivi de « _log.txt ».\n"
      "\n"
      "  --nom NOM        nom du titulaire du dossier (obligatoire)\n"
      "  --prenom PRENOM  prénom du titulaire du dossier\n"
      "  --remplacer      remplace le fichier DOSSIER s'il existe déjà (il reste\n"
      "                   intact si la migration n'aboutit pas)\n"
      "  --help           affiche cette aide\n"
      "  --version        affiche la version du programme\n"
      "  --               la suite ne contient que les noms de fichiers\n"
      "\n"
      "Ctrl+C (ou l'arrêt demandé par le système) annule la migration ; le dossier\n"
      "n'est alors pas créé et un dossier existant du même nom est conservé, ainsi que\n"
      "son compte rendu. Le compte rendu d'une migration qui n'a pas abouti porte le nom\n"
      "du dossier suivi de « _log_echec.txt » ou « _log_annule.txt ».\n"
      "Code de sortie : 0 migration terminée, 1 échec ou annulation, 2 erreur d'utilisation.\n";

struct Arguments {
    std::string source;
    std::string dossier;
    std::optional<std::string> nom;
    std::string prenom;
    bool remplacer = false;
};

int ErreurUsage(const std::string& message)
{
    std::cerr << "migrmmex-cli : " << message << "\n\n" << texteUsage;
    return 2;
}

std::string CheminComplet(const std::string& chemin)
{
    std::error_code erreur;
    const auto absolu = std::filesystem::absolute(orvane::CheminTexte(chemin), erreur);
    return erreur ? chemin : orvane::TexteChemin(absolu.lexically_normal());
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = orvane::ArgumentsUtf8(argc, argv);
    orvane::PrepareConsole();
    Arguments a;
    std::vector<std::string> positionnels;
    bool finDesOptions = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (finDesOptions) {
            positionnels.push_back(arg);
            continue;
        }
        if (arg == "--") { // what follows are file names, even when they start with "-"
            finDesOptions = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::cout << texteUsage;
            return 0;
        }
        if (arg == "--version") {
            const auto v = orvane::VersionFichier(orvane::CheminProgramme());
            std::cout << "migrmmex-cli " << v.majeure << '.' << v.mineure << '.' << v.revision << '.' << v.construction
                      << '\n';
            return 0;
        }
        auto valeur = [&](const std::string& option) -> std::optional<std::string> {
            if (arg == option) {
                if (i + 1 >= args.size())
                    return std::nullopt;
                return args[++i];
            }
            return arg.substr(option.size() + 1);
        };
        if (arg == "--nom" || arg.rfind("--nom=", 0) == 0) {
            a.nom = valeur("--nom");
            if (!a.nom)
                return ErreurUsage("l'option --nom attend une valeur.");
        } else if (arg == "--remplacer") {
            a.remplacer = true;
        } else if (arg == "--prenom" || arg.rfind("--prenom=", 0) == 0) {
            const auto prenom = valeur("--prenom");
            if (!prenom)
                return ErreurUsage("l'option --prenom attend une valeur.");
            a.prenom = *prenom;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return ErreurUsage("option inconnue « " + arg + " ».");
        } else {
            positionnels.push_back(arg);
        }
    }
    if (positionnels.size() != 2)
        return ErreurUsage("indiquez le fichier Money Manager EX puis le dossier Orvane à créer.");
    if (!a.nom || a.nom->find_first_not_of(" \t") == std::string::npos)
        return ErreurUsage("indiquez le nom du titulaire du dossier avec --nom.");
    a.source = CheminComplet(positionnels[0]);
    a.dossier = CheminComplet(positionnels[1]);
    // The wizard's rules for the dossier's path.
    const orvane::VerdictDossier verdict = orvane::VerifieDossier(a.dossier);
    if (verdict.genre == orvane::VerdictDossier::ExtensionIncorrecte)
        return ErreurUsage(orvane::messageExtensionDossier);
    if (verdict.genre == orvane::VerdictDossier::FichierExistant && !a.remplacer)
        return ErreurUsage("le fichier « " + a.dossier
                           + " » existe déjà ; ajoutez --remplacer pour le remplacer (il reste intact si la migration "
                             "n'aboutit pas).");

    // A file the run cannot read is refused before anything is written.
    try {
        orvane::ExamineSource(orvane::CheminTexte(a.source));
    } catch (const orvane::Erreur& e) {
        std::cerr << "migrmmex-cli : « " << a.source << " » : " << e.what() << "\n";
        return 1;
    }

    const bool terminal = isatty(fileno(stderr)) != 0;
    orvane::AffichageTerminal affichage(std::cerr, terminal);
    orvane::TdmBase dm;
    orvane::HorlogeSysteme horloge;
    orvane::HasardStandard hasard;
    orvane::Migration migration(dm, affichage, horloge, hasard);
    migration.sNomFicMNY = a.source;
    migration.sNomFicOVD = a.dossier;
    migration.sNomFicLog = orvane::NomFichierLog(a.dossier);
    migration.sNom = *a.nom;
    migration.sPrenom = a.prenom;
    affichage.surDemandeAnnulation = [&migration] { migration.bAnnulerClick(); };
    orvane::InterceptionInterruption interception;
#ifdef SIGXFSZ
    // A file-size limit (ulimit -f) then makes the write fail, and the run stops as for a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    std::string echec;
    try {
        migration.LanceTraitement();
    } catch (const std::exception& e) {
        echec = e.what();
    }
    affichage.FermeFenetre();
    const std::string& log = migration.NomFicLogEcrit();
    if (migration.bTrtOK) {
        std::cerr << "Migration terminée : dossier « " << migration.sNomFicOVD << " », compte rendu « " << log
                  << " ».\n";
        const auto& anomalies = migration.anomalies();
        if (anomalies.nombreRejets() > 0)
            std::cerr << anomalies.nombreRejets() << " transaction(s) rejetée(s), listée(s) dans le compte rendu.\n";
        if (anomalies.nombreAvertissements() > 0)
            std::cerr << anomalies.nombreAvertissements() << " avertissement(s), listé(s) dans le compte rendu.\n";
        return 0;
    }
    migration.SupprimeDossierProvisoire();
    if (!echec.empty())
        std::cerr << "migrmmex-cli : la migration a échoué : " << echec << "\n";
    else if (migration.bAnnulation)
        std::cerr << "migrmmex-cli : migration annulée ; le dossier n'a pas été créé.\n";
    else if (!migration.MessageEchec().empty())
        std::cerr << "migrmmex-cli : le dossier Orvane n'a pas pu être créé : " << migration.MessageEchec() << "\n";
    else
        std::cerr << "migrmmex-cli : le dossier Orvane n'a pas pu être créé.\n";
    // A run stopped before its log existed names none.
    if (!log.empty())
        std::cerr << "Consultez le compte rendu du traitement : « " << log << " ».\n";
    return 1;
}
