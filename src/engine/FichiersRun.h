#pragma once
// The files a run makes beside the dossier path: its temporary dossier and log, the lock
// that keeps a second run off the same path, and the checks made before anything is
// written there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvane {

// Creates a new, empty file beside `cible`, "~NAME.PID.XXXXXXXX.tmp" with this process's id,
// never following a link. An empty path, with `erreur` set, when none could be made.
std::filesystem::path ReserveFichierProvisoire(const std::filesystem::path& cible, std::error_code& erreur);

// The process id in the name of a temporary file made for `cible`; 0 when the name is not one.
std::int64_t ProcessusDuFichierProvisoire(const std::filesystem::path& cible, const std::filesystem::path& fichier);

// Removes the temporary files of runs to `cible` whose process is gone (a run killed before it
// could clean up). Only what such a run leaves goes: a plain file of one name, not `source`,
// whose bytes begin as the run's own file does (`debut`, or a part of it, the run having been
// killed at any point of its writing). Returns how many were removed.
int SupprimeRestesDeRuns(const std::filesystem::path& cible, std::string_view debut,
                         const std::filesystem::path& source);

// The first bytes of every dossier a run makes: SQLite's header.
inline constexpr std::string_view debutDossier{"SQLite format 3\0", 16};

// Refuses, before the run writes anything, a dossier or log path that names a folder or a
// special file, or whose folder is missing. Throws ErreurES with a French message. The log's
// paths are each given: that of a completed run and those of a failed or cancelled one.
void VerifieCible(const std::string& sNomFicOVD, const std::vector<std::string>& journaux);

// The log of a run that did not complete: "famille_log.txt" gives "famille_log_echec.txt".
std::string NomFichierLogFin(const std::string& sNomFicLog, std::string_view suffixe);

// The lock beside the dossier path, "~NAME.verrou", held for the whole run: a second run to
// the same path is refused. It belongs to the system's file locks, so a run that was killed
// leaves nothing that blocks the next one. Taking it is also the first write into the folder:
// a folder that cannot be written is refused here.
class VerrouCible {
public:
    VerrouCible() = default;
    ~VerrouCible();
    VerrouCible(const VerrouCible&) = delete;
    VerrouCible& operator=(const VerrouCible&) = delete;

    // Throws ErreurES when another run holds it or the folder cannot be written.
    void prend(const std::filesystem::path& cible);
    void libere(); // removes the lock file
    bool pris() const;
    static std::filesystem::path chemin(const std::filesystem::path& cible);

private:
    std::filesystem::path chemin_;
#ifdef _WIN32
    void* poignee_ = nullptr;
#else
    int descripteur_ = -1;
#endif
};

} // namespace orvane
