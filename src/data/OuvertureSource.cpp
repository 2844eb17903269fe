#include "data/OuvertureSource.h"

#include "common/Chemins.h"

#include <sqlite3.h>

namespace orvane {

sqlite::Connexion OuvreSourceLectureSeule(const std::filesystem::path& fichier)
{
    // immutable: no lock, journal or shared-memory file is ever created beside the source.
    return sqlite::Connexion(sqlite::UriFichier(fichier) + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY);
}

std::filesystem::path AnnexeEnAttente(const std::filesystem::path& fichier)
{
    for (const char* suffixe : {"-journal", "-wal"}) {
        std::filesystem::path annexe = fichier;
        annexe += suffixe;
        std::error_code erreur;
        if (std::filesystem::exists(annexe, erreur))
            return annexe;
    }
    return {};
}

std::string MessageAnnexeEnAttente(const std::string& designation, const std::filesystem::path& annexe)
{
    return designation + " est en cours d'utilisation ou n'a pas été fermé correctement (le fichier « "
           + TexteChemin(annexe.filename())
           + " » est présent à côté de lui). Fermez Money Manager EX, ou ouvrez puis refermez ce fichier avec lui, et "
             "recommencez.";
}

} // namespace orvane
