/*
 * Writes the run log to a temporary file reserved beside its path and flushes each line as it
 * goes. At the end, publie renames it over the path, laisse keeps it where it is, or abandonne
 * deletes it. fichier_ is the open stream and provisoire_ is the temporary path; ferme drops only
 * the stream, so publie still knows which file to rename. The destructor abandons, so a log that
 * was never published or kept is removed.
 */
#include "engine/JournalRun.h"
#include "common/Chemins.h"

#include "common/Erreurs.h"
#include "common/MessageSysteme.h"
#include "common/FichiersSysteme.h"
#include "common/Windows1252.h"
#include "engine/FichiersRun.h"

#include <cerrno>
#include <string>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace orvane {

JournalRun::~JournalRun()
{
    abandonne();
}

void JournalRun::cree(const std::filesystem::path& chemin)
{
    // A second cree first closes and removes any earlier temporary file.
    abandonne();
    chemin_ = chemin;
    std::error_code erreur;
    const auto provisoire = ReserveFichierProvisoire(chemin, erreur);
    if (provisoire.empty())
        throw ErreurES("Impossible de créer le compte rendu du traitement « " + TexteChemin(chemin)
                       + " » : " + MessageSysteme(erreur) + ".");
    fichier_ = OuvreFichierC(provisoire, "wb");
    // errno is saved at once, before later calls can change it.
    const int numero = errno;
    // Recorded before the check, so that abandonne removes the reserved file when opening fails.
    provisoire_ = provisoire;
    if (!fichier_) {
        abandonne();
        throw ErreurES("Impossible de créer le compte rendu du traitement « " + TexteChemin(chemin)
                       + " » : " + MessageSysteme(numero) + ".");
    }
}

void JournalRun::ecrit(std::string_view ligne)
{
    if (!fichier_)
        throw ErreurES("Le compte rendu du traitement n'est pas ouvert.");
    // Each line is converted and ended with CR LF; the flush makes it readable while the run goes
    // on.
    const std::string octets = VersWindows1252(ligne) + "\r\n";
    if (std::fwrite(octets.data(), 1, octets.size(), fichier_) != octets.size() || std::fflush(fichier_) != 0)
        throw ErreurES("Impossible d'écrire dans le compte rendu du traitement « " + TexteChemin(chemin_)
                       + " » : " + MessageSysteme(errno) + ".");
}

void JournalRun::synchronise()
{
    if (!fichier_)
        throw ErreurES("Le compte rendu du traitement n'est pas ouvert.");
#ifdef _WIN32
    // fflush hands the buffer to the system, and _commit then forces it to the disk.
    const bool ecrit = std::fflush(fichier_) == 0 && _commit(_fileno(fichier_)) == 0;
#else
    const bool ecrit = std::fflush(fichier_) == 0 && ::fsync(fileno(fichier_)) == 0;
#endif
    if (!ecrit)
        throw ErreurES("Impossible d'écrire dans le compte rendu du traitement « " + TexteChemin(chemin_)
                       + " » : " + MessageSysteme(errno) + ".");
}

void JournalRun::publie(const std::filesystem::path& chemin)
{
    if (provisoire_.empty())
        throw ErreurES("Le compte rendu du traitement n'est pas ouvert.");
    // The stream is closed before the rename; if the rename fails, provisoire_ stays set, so the
    // caller can try publie again under another name.
    ferme();
    std::error_code erreur;
    std::filesystem::rename(provisoire_, chemin, erreur);
    if (erreur)
        throw ErreurES("Le compte rendu du traitement n'a pas pu être enregistré sous « " + TexteChemin(chemin)
                       + " » : " + MessageSysteme(erreur) + ".");
    provisoire_.clear();
}

void JournalRun::ferme()
{
    if (fichier_) {
        std::fclose(fichier_);
        fichier_ = nullptr;
    }
}

void JournalRun::laisse()
{
    ferme();
    // The path is cleared without removing the file, so the destructor and abandonne leave the
    // file on the disk.
    provisoire_.clear();
}

void JournalRun::abandonne()
{
    ferme();
    if (!provisoire_.empty()) {
        std::error_code erreur;
        std::filesystem::remove(provisoire_, erreur);
        provisoire_.clear();
    }
}

} // namespace orvane
