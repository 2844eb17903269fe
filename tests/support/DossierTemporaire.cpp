/*
 * Makes a uniquely named folder under the system temporary directory and removes it, with all it
 * contains, on destruction; also reads and writes whole files as raw bytes.
 */
#include "support/DossierTemporaire.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace test {

DossierTemporaire::DossierTemporaire()
{
#ifdef _WIN32
    // No mkdtemp here: a random name, taken only if the folder did not exist.
    std::random_device alea;
    // Up to 100 random names are tried; create_directory returns false when the folder already
    // exists, so a name already in use is skipped rather than shared.
    for (int essai = 0; essai < 100 && chemin_.empty(); ++essai) {
        char nom[32];
        std::snprintf(nom, sizeof nom, "orvane-test-%08x", static_cast<unsigned>(alea()));
        const auto candidat = std::filesystem::temp_directory_path() / nom;
        if (std::filesystem::create_directory(candidat))
            chemin_ = candidat;
    }
    if (chemin_.empty())
        throw std::runtime_error("dossier temporaire");
#else
    std::string modele = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    if (!mkdtemp(modele.data()))
        throw std::runtime_error("mkdtemp");
    chemin_ = modele;
#endif
}

DossierTemporaire::~DossierTemporaire()
{
    std::error_code erreur;
    // Owner permissions are added back first so that removal is not blocked by the folder's own
    // permissions having been narrowed; the error_code overloads keep the destructor from
    // throwing.
    std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 erreur);
    std::filesystem::remove_all(chemin_, erreur);
}

std::string LitFichier(const std::filesystem::path& chemin)
{
    std::ifstream fichier(chemin, std::ios::binary);
    std::ostringstream contenu;
    contenu << fichier.rdbuf();
    return contenu.str();
}

void EcritFichier(const std::filesystem::path& chemin, const std::string& contenu)
{
    std::ofstream fichier(chemin, std::ios::binary);
    fichier << contenu;
}

} // namespace test
