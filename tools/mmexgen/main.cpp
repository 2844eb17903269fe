// mmexgen: writes a Money Manager EX 1.3 file of French personal finances, of the size asked,
// the same for the same seed.
#include "GenerateurMmex.h"

#include "common/Chemins.h"
#include "common/FichiersSysteme.h"
#include "common/LigneDeCommande.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* texteUsage
    = "Usage : mmexgen [--transactions N] [--seed S] [--premiere-sous-categorie N] [--force] "
      "FICHIER.mmb\n"
      "\n"
      "Écrit un fichier Money Manager EX 1.3 réaliste (comptes, tiers, catégories,\n"
      "devises et leurs cours, transactions ventilées, virements, échéances),\n"
      "toujours le même pour une même graine.\n"
      "\n"
      "  --transactions N  nombre de transactions (1000 par défaut)\n"
      "  --seed S          graine du tirage, entier positif (1 par défaut)\n"
      "  --premiere-sous-categorie N\n"
      "                    numéro de la première sous-catégorie, entier de 1 à "
      "1000000 (1 par défaut) ;\n"
      "                    à partir de 990, les numéros passent 1000\n"
      "  --force           remplace le fichier s'il existe déjà\n"
      "  --help            affiche cette aide\n"
      "\n"
      "Code de sortie : 0 fichier écrit, 1 échec de l'écriture,\n"
      "2 erreur d'utilisation (dont un fichier existant sans --force).\n";

// Usage errors print the message and then the full help on stderr; main returns the 2 directly,
// matching the exit codes listed in the help.
int ErreurUsage(const std::string& message)
{
    std::cerr << "mmexgen : " << message << "\n\n" << texteUsage;
    return 2;
}

// Accepts only text that is entirely one integer of type Entier: "12abc" stops early so ptr
// differs from fin, a value too large for the type sets ec, and for std::uint64_t a leading '-' is
// not parsed; each of these gives nullopt.
template <typename Entier> std::optional<Entier> LitEntier(const std::string& texte)
{
    Entier valeur{};
    const auto fin = texte.data() + texte.size();
    const auto resultat = std::from_chars(texte.data(), fin, valeur);
    if (texte.empty() || resultat.ec != std::errc() || resultat.ptr != fin)
        return std::nullopt;
    return valeur;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args = orvane::ArgumentsUtf8(argc, argv);
    orvane::PrepareConsole();
    mmexgen::Parametres parametres;
    bool force = false;
    std::vector<std::string> fichiers;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Reads an option's value in both forms: "--seed 7" takes the next argument and advances i
        // so the loop skips it, or returns nullopt if none follows; "--seed=7" takes what follows
        // "--seed=", here "7", which relies on the caller having checked that prefix.
        auto valeur = [&](const std::string& option) -> std::optional<std::string> {
            if (arg == option)
                return i + 1 < args.size() ? std::optional(args[++i]) : std::nullopt;
            return arg.substr(option.size() + 1);
        };
        // Help is printed on stdout and ends the program with 0, but only if no earlier argument
        // has already failed.
        if (arg == "--help" || arg == "-h") {
            std::cout << texteUsage;
            return 0;
        }
        if (arg == "--force") {
            force = true;
        } else if (arg == "--transactions" || arg.rfind("--transactions=", 0) == 0) {
            const auto texte = valeur("--transactions");
            const auto n = texte ? LitEntier<std::int64_t>(*texte) : std::nullopt;
            // Zero transactions is accepted; the upper bound is the one shared with the
            // generator's header.
            if (!n || *n < 0 || *n > mmexgen::maxTransactions)
                return ErreurUsage("--transactions attend un nombre entier de 0 à "
                                   + std::to_string(mmexgen::maxTransactions) + ".");
            parametres.transactions = *n;
        } else if (arg == "--seed" || arg.rfind("--seed=", 0) == 0) {
            const auto texte = valeur("--seed");
            const auto graine = texte ? LitEntier<std::uint64_t>(*texte) : std::nullopt;
            // Any value that fits in std::uint64_t is taken as the seed.
            if (!graine)
                return ErreurUsage("--seed attend un nombre entier positif.");
            parametres.graine = *graine;
        } else if (arg == "--premiere-sous-categorie" || arg.rfind("--premiere-sous-categorie=", 0) == 0) {
            const auto texte = valeur("--premiere-sous-categorie");
            const auto n = texte ? LitEntier<std::int64_t>(*texte) : std::nullopt;
            if (!n || *n < 1 || *n > 1'000'000)
                return ErreurUsage("--premiere-sous-categorie attend un nombre entier de 1 à 1000000.");
            parametres.premiereSousCategorie = *n;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return ErreurUsage("option inconnue « " + arg + " ».");
        } else {
            fichiers.push_back(arg);
        }
    }
    // Options may come before or after the file name, but exactly one name must remain.
    if (fichiers.size() != 1)
        return ErreurUsage("indiquez un et un seul fichier à écrire.");

    const std::filesystem::path chemin = orvane::CheminTexte(fichiers.front());
    std::error_code erreur;
    // With an error_code, exists reports false when the check fails, so an unreadable path is
    // treated as absent.
    const bool existe = std::filesystem::exists(chemin, erreur);
    if (existe && !force)
        return ErreurUsage("le fichier « " + chemin.string() + " » existe déjà ; ajoutez --force pour le remplacer.");
    // Even with --force, a directory is never replaced.
    if (existe && std::filesystem::is_directory(chemin, erreur))
        return ErreurUsage("« " + chemin.string() + " » est un dossier.");

    // Written beside the target and moved over it at the end: an existing file is replaced
    // only by a complete one.
    std::filesystem::path provisoire = chemin;
    provisoire += ".mmexgen-en-cours";
    // Genere requires that its file does not exist yet, so a leftover from an interrupted run is
    // cleared first; a failure here is ignored.
    std::filesystem::remove(provisoire, erreur);
    try {
        const mmexgen::Bilan bilan = mmexgen::Genere(provisoire, parametres);
        orvane::RemplaceFichier(provisoire, chemin, erreur);
        if (erreur)
            throw std::runtime_error("le fichier écrit n'a pas pu prendre sa place (" + erreur.message() + ").");
        std::cout << chemin.string() << " : " << bilan.transactions << " transactions (" << bilan.ventilees
                  << " ventilées en " << bilan.lignesVentilees << " lignes, " << bilan.virements << " virements dont "
                  << bilan.virementsDevises << " entre deux devises), " << bilan.echeances << " échéances, "
                  << bilan.comptes << " comptes, " << bilan.tiers << " tiers.\n";
    } catch (const std::exception& e) {
        // On any failure, including a failed replacement, only the temporary file is removed, so a
        // target that was already there stays untouched, and the exit code is 1.
        std::filesystem::remove(provisoire, erreur);
        std::cerr << "mmexgen : écriture de « " << chemin.string() << " » impossible : " << e.what() << "\n";
        return 1;
    }
    return 0;
}
