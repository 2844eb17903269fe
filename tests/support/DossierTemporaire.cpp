#include "support/DossierTemporaire.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace test {

DossierTemporaire::DossierTemporaire()
{
    std::string modele = (std::filesystem::temp_directory_path() / "orvane-test-XXXXXX").string();
    if (!mkdtemp(modele.data()))
        throw std::runtime_error("mkdtemp");
    chemin_ = modele;
}

DossierTemporaire::~DossierTemporaire()
{
    std::error_code erreur;
    std::filesystem::permissions(chemin_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, erreur);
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
