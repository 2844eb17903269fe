/*
 * Opens a source file read-only in one of two ways: immutable, with no lock or side file, or as a
 * snapshot under a read transaction that keeps writers out while the run reads. It also finds a
 * journal or write-ahead log left beside the file and words the message about it.
 */
#include "data/OuvertureSource.h"

#include "common/Chemins.h"

#include "common/Erreurs.h"

#include <sqlite3.h>

#include <fstream>

namespace orvane {

sqlite::Connexion OuvreSourceLectureSeule(const std::filesystem::path& fichier)
{
    // immutable: no lock, journal or shared-memory file is ever created beside the source.
    return sqlite::Connexion(sqlite::UriFichier(fichier) + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY);
}

namespace {

// Bytes 18 and 19 of the header are 2 in a write-ahead-log database.
bool EnModeWal(const std::filesystem::path& fichier)
{
    std::ifstream lecture(fichier, std::ios::binary);
    char entete[20] = {};
    // A file shorter than 20 bytes fails the read and counts as not in WAL mode.
    return lecture.read(entete, sizeof entete) && (entete[18] == 2 || entete[19] == 2);
}

} // namespace

sqlite::Connexion OuvreSourceInstantane(const std::filesystem::path& fichier)
{
    if (EnModeWal(fichier))
        return OuvreSourceLectureSeule(fichier);
    sqlite::Connexion connexion(sqlite::UriFichier(fichier) + "?mode=ro", SQLITE_OPEN_READONLY);
    // A writer that is finishing gets a few seconds before the run gives up.
    sqlite3_busy_timeout(connexion.get(), 5000);
    try {
        // begin alone takes no lock. The count over sqlite_schema makes it a read transaction,
        // whose shared lock is then held until the connection closes.
        connexion.execute("begin; select count(*) from main.sqlite_schema;");
    } catch (const ErreurDonnees& e) {
        const int code = sqlite3_extended_errcode(connexion.get()) & 0xFF;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            throw ErreurES("Le fichier Money Manager EX « " + TexteChemin(fichier)
                           + " » est en cours d'écriture par un autre programme. Fermez Money Manager EX, puis "
                             "recommencez. ("
                           + e.what() + ")");
        // Any other failure, such as a file that cannot be locked, falls back to the immutable
        // opening rather than stopping the run.
        return OuvreSourceLectureSeule(fichier);
    }
    return connexion;
}

std::filesystem::path AnnexeEnAttente(const std::filesystem::path& fichier)
{
    for (const char* suffixe : {"-journal", "-wal"}) {
        std::filesystem::path annexe = fichier;
        annexe += suffixe;
        std::error_code erreur;
        // An error from exists() counts as no side file. The journal is looked for before the log.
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
