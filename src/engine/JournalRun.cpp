#include "engine/JournalRun.h"
#include "common/Chemins.h"

#include "common/Erreurs.h"
#include "common/FichiersSysteme.h"
#include "common/Windows1252.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace orvane {

JournalRun::~JournalRun()
{
    ferme();
}

void JournalRun::cree(const std::filesystem::path& chemin)
{
    ferme();
    chemin_ = chemin;
    fichier_ = OuvreFichierC(chemin, "wb");
    if (!fichier_)
        throw ErreurES("Impossible de créer le compte rendu du traitement « " + TexteChemin(chemin)
                       + " » : " + std::strerror(errno) + ".");
}

void JournalRun::ecrit(std::string_view ligne)
{
    if (!fichier_)
        throw ErreurES("Le compte rendu du traitement n'est pas ouvert.");
    const std::string octets = VersWindows1252(ligne) + "\r\n";
    if (std::fwrite(octets.data(), 1, octets.size(), fichier_) != octets.size() || std::fflush(fichier_) != 0)
        throw ErreurES("Impossible d'écrire dans le compte rendu du traitement « " + TexteChemin(chemin_)
                       + " » : " + std::strerror(errno) + ".");
}

void JournalRun::ferme()
{
    if (fichier_) {
        std::fclose(fichier_);
        fichier_ = nullptr;
    }
}

} // namespace orvane
