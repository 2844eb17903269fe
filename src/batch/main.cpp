// migrmmex-cli: the migration without windows, for scripts and for trying a file quickly.
#include "batch/AffichageTerminal.h"
#include "common/Chemins.h"
#include "common/InfoVersion.h"
#include "common/Erreurs.h"
#include "common/LigneDeCommande.h"
#include "common/Usage.h"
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

// The same text as the manual page's and LISEZMOI.txt's usage part.
const std::string texteUsage = orvane::TexteAide(orvane::UsageConvertisseur());

struct Arguments {
    std::vector<std::string> positionnels;
    std::optional<std::string> nom;
    std::string prenom;
    bool remplacer = false;
};

// What the command line asks for: a run over `parametres`, unless it ends with the exit status
// `sortie` (help, version, a usage error).
struct Demande {
    std::optional<int> sortie;
    orvane::ParametresMigration parametres;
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

bool EstOption(const std::string& arg, const std::string& option)
{
    return arg == option || arg.rfind(option + "=", 0) == 0;
}

// One option, at args[i]: its value is the next argument, or what follows "=". An exit status
// when the option ends the program.
std::optional<int> LitOption(const std::vector<std::string>& args, std::size_t& i, Arguments& a)
{
    const std::string& arg = args[i];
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
    if (arg == "--remplacer") {
        a.remplacer = true;
        return std::nullopt;
    }
    auto valeur = [&](const std::string& option) -> std::optional<std::string> {
        if (arg == option) {
            if (i + 1 >= args.size())
                return std::nullopt;
            return args[++i];
        }
        return arg.substr(option.size() + 1);
    };
    if (EstOption(arg, "--nom")) {
        a.nom = valeur("--nom");
        if (!a.nom)
            return ErreurUsage("l'option --nom attend une valeur.");
        return std::nullopt;
    }
    if (EstOption(arg, "--prenom")) {
        const auto prenom = valeur("--prenom");
        if (!prenom)
            return ErreurUsage("l'option --prenom attend une valeur.");
        a.prenom = *prenom;
        return std::nullopt;
    }
    return ErreurUsage("option inconnue « " + arg + " ».");
}

// Reads every argument into `a`; an exit status when the program ends there.
std::optional<int> LitArguments(const std::vector<std::string>& args, Arguments& a)
{
    bool finDesOptions = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (finDesOptions || arg.size() <= 1 || arg[0] != '-') {
            a.positionnels.push_back(arg);
        } else if (arg == "--") { // what follows are file names, even when they start with "-"
            finDesOptions = true;
        } else if (const auto sortie = LitOption(args, i, a)) {
            return sortie;
        }
    }
    return std::nullopt;
}

// The run's parameters from the arguments, the dossier's path checked by the wizard's rules.
Demande LitDemande(const std::vector<std::string>& args)
{
    Arguments a;
    if (const auto sortie = LitArguments(args, a))
        return {sortie, {}};
    if (a.positionnels.size() != 2)
        return {ErreurUsage("indiquez le fichier Money Manager EX puis le dossier Orvane à créer."), {}};
    if (!a.nom || a.nom->find_first_not_of(" \t") == std::string::npos)
        return {ErreurUsage("indiquez le nom du titulaire du dossier avec --nom."), {}};
    const std::string dossier = CheminComplet(a.positionnels[1]);
    const orvane::VerdictDossier verdict = orvane::VerifieDossier(dossier);
    if (verdict.genre == orvane::VerdictDossier::ExtensionIncorrecte)
        return {ErreurUsage(orvane::messageExtensionDossier), {}};
    if (verdict.genre == orvane::VerdictDossier::FichierExistant && !a.remplacer)
        return {ErreurUsage("le fichier « " + dossier
                            + " » existe déjà ; ajoutez --remplacer pour le remplacer (il reste intact si la "
                              "migration n'aboutit pas)."),
                {}};
    if (verdict.genre == orvane::VerdictDossier::JournalExistant && !a.remplacer)
        return {ErreurUsage("le compte rendu « " + orvane::NomFichierLog(dossier) + " » existe déjà, sans dossier « "
                            + dossier
                            + " » à remplacer (il peut être celui d'un autre dossier) ; ajoutez --remplacer pour le "
                              "remplacer."),
                {}};
    return {std::nullopt,
            {.sNomFicMNY = CheminComplet(a.positionnels[0]),
             .sNomFicOVD = dossier,
             .sNomFicLog = orvane::NomFichierLog(dossier),
             .sNom = *a.nom,
             .sPrenom = a.prenom}};
}

// What the run did, on the error output; the exit status.
int Bilan(orvane::Migration& migration, const std::string& echec)
{
    const std::string& log = migration.NomFicLogEcrit();
    if (migration.bTrtOK) {
        std::cerr << "Migration terminée : dossier « " << migration.parametres().sNomFicOVD << " », compte rendu « "
                  << log << " ».\n";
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
    else if (migration.etat().bAnnulation)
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

int Migre(const orvane::ParametresMigration& parametres)
{
    const bool terminal = isatty(fileno(stderr)) != 0;
    orvane::AffichageTerminal affichage(std::cerr, terminal);
    orvane::TdmBase dm;
    orvane::HorlogeSysteme horloge;
    orvane::HasardStandard hasard;
    orvane::Migration migration(parametres, dm, affichage, horloge, hasard);
    affichage.surDemandeAnnulation = [&migration] { migration.bAnnulerClick(); };
    orvane::InterceptionInterruption interception;
#ifdef SIGXFSZ
    // A file-size limit (ulimit -f) then makes the write fail, and the run stops as for a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    std::string echec;
    try {
        migration.LanceTraitement();
    } catch (const orvane::SourceRefusee& e) {
        // The run examines the source before anything is written, and refuses it with nothing written.
        affichage.FermeFenetre();
        std::cerr << "migrmmex-cli : « " << parametres.sNomFicMNY << " » : " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        echec = e.what();
    }
    affichage.FermeFenetre();
    return Bilan(migration, echec);
}

// The whole program once its arguments are read; its exit status.
int Lance(const std::vector<std::string>& args)
{
    const Demande demande = LitDemande(args);
    if (demande.sortie)
        return *demande.sortie;
    const orvane::ParametresMigration& parametres = demande.parametres;

    return Migre(parametres);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::vector<std::string> args = orvane::ArgumentsUtf8(argc, argv);
        orvane::PrepareConsole();
        return Lance(args);
    } catch (const std::exception& e) {
        // Every expected fault is reported where it happens; this one is a fault of the program.
        std::cerr << "migrmmex-cli : erreur inattendue du programme (" << e.what() << ").\n";
        return 1;
    }
}
