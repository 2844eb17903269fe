/*
 * Makes, finds and removes the files a run places beside the dossier path. Temporary names follow
 * "~NAME.PID.XXXXXXXX.tmp", built from Prefixe: ReserveFichierProvisoire creates one exclusively,
 * ProcessusDuFichierProvisoire reads the process id back out of a name, and SupprimeRestesDeRuns
 * uses that id to remove what dead runs left, after checks on file type, link count, identity with
 * the source and leading bytes. VerifieCible checks the dossier and log paths before anything is
 * written. VerrouCible keeps the exclusive "~NAME.verrou" file: on Windows through a handle that
 * shares nothing and is deleted on close, elsewhere through flock; prend takes it, and libere or
 * the destructor gives it back.
 */
#include "engine/FichiersRun.h"

#include "common/Chemins.h"
#include "common/Erreurs.h"
#include "common/MessageSysteme.h"
#include "common/Processus.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace orvane {

namespace fs = std::filesystem;

namespace {

// The common start of every temporary name for cible: "a/dossier.ovd" gives "~dossier.ovd.".
std::string Prefixe(const fs::path& cible)
{
    return "~" + TexteChemin(cible.filename()) + ".";
}

// A bare file name has no parent path, so "." stands for the current folder; "a/b.ovd" gives "a".
fs::path Repertoire(const fs::path& cible)
{
    return cible.has_parent_path() ? cible.parent_path() : fs::path(".");
}

// Succeeds only when nothing exists at the name yet; on failure the errno value is left in
// numeroErreur. The file is closed at once and stays empty.
bool CreeExclusif(const fs::path& chemin, int& numeroErreur)
{
#ifdef _WIN32
    // The "x" in the mode makes the open fail when the file already exists, so creation is
    // exclusive.
    std::FILE* fichier = _wfopen(chemin.c_str(), L"wbx");
    if (!fichier) {
        numeroErreur = errno;
        return false;
    }
    std::fclose(fichier);
#else
    // O_EXCL: a link planted at the name is never followed.
    const int descripteur = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descripteur < 0) {
        numeroErreur = errno;
        return false;
    }
    ::close(descripteur);
#endif
    return true;
}

} // namespace

// Each try draws a fresh random suffix. Only a name clash (EEXIST) leads to another try; any other
// failure stops at once with its own code. After 20 clashes, erreur holds EEXIST.
fs::path ReserveFichierProvisoire(const fs::path& cible, std::error_code& erreur)
{
    std::random_device alea;
    const std::string debut = Prefixe(cible) + std::to_string(IdProcessus()) + ".";
    int numero = EEXIST;
    for (int essai = 0; essai < 20; ++essai) {
        char suffixe[16];
        // "%08x" writes the drawn value as at least eight lowercase hexadecimal digits, so 0x1a2b
        // gives "00001a2b.tmp".
        std::snprintf(suffixe, sizeof suffixe, "%08x.tmp", static_cast<unsigned>(alea()));
        fs::path candidat = Repertoire(cible) / CheminTexte(debut + suffixe);
        if (CreeExclusif(candidat, numero)) {
            erreur.clear();
            return candidat;
        }
        if (numero != EEXIST)
            break;
    }
    erreur = std::error_code(numero, std::generic_category());
    return {};
}

// The minimum length is the prefix plus one digit, '.', eight hexadecimal digits and ".tmp".
std::int64_t ProcessusDuFichierProvisoire(const fs::path& cible, const fs::path& fichier)
{
    const std::string nom = TexteChemin(fichier.filename());
    const std::string prefixe = Prefixe(cible);
    // "~NAME." then the process id, ".", eight hexadecimal digits, ".tmp".
    if (nom.size() < prefixe.size() + 1 + 1 + 8 + 4 || nom.compare(0, prefixe.size(), prefixe) != 0)
        return 0;
    std::size_t i = prefixe.size();
    std::int64_t id = 0;
    const std::size_t debutId = i;
    // At most 18 digits are read, which keeps id * 10 within 64 bits. A longer run of digits
    // leaves more than 13 characters behind and fails the next test.
    while (i < nom.size() && nom[i] >= '0' && nom[i] <= '9' && i - debutId < 18)
        id = id * 10 + (nom[i++] - '0');
    // Exactly 13 characters must follow the id: '.', eight digits and ".tmp".
    // "~d.ovd.4321.00ab12cd.tmp" gives 4321.
    if (i == debutId || nom.size() - i != 1 + 8 + 4 || nom[i] != '.' || nom.compare(nom.size() - 4, 4, ".tmp") != 0)
        return 0;
    // Only lowercase digits are accepted, as "%08x" writes them.
    for (std::size_t j = i + 1; j < i + 9; ++j) {
        const char c = nom[j];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return 0;
    }
    // An id written as "0" also returns 0, which callers read as "not a temporary name".
    return id;
}

namespace {

// Whether the file begins with `debut` or a part of it (a file cut short by a killed run).
bool CommencePar(const fs::path& fichier, std::string_view debut)
{
    std::ifstream lecture(fichier, std::ios::binary);
    // A file that cannot be opened does not match, so it is kept.
    if (!lecture)
        return false;
    std::string octets(debut.size(), '\0');
    lecture.read(octets.data(), static_cast<std::streamsize>(octets.size()));
    // Only the bytes actually read are compared, so a short file matches when it is a start of
    // debut. An empty file matches too.
    octets.resize(static_cast<std::size_t>(lecture.gcount()));
    return debut.compare(0, octets.size(), octets) == 0;
}

} // namespace

// Errors from opening or advancing the directory iterator end the scan quietly, and the count so
// far is returned.
int SupprimeRestesDeRuns(const fs::path& cible, std::string_view debut, const fs::path& source)
{
    int supprimes = 0;
    std::error_code erreur;
    fs::directory_iterator it(Repertoire(cible), fs::directory_options::skip_permission_denied, erreur);
    for (; !erreur && it != fs::directory_iterator(); it.increment(erreur)) {
        const std::int64_t id = ProcessusDuFichierProvisoire(cible, it->path());
        // Names of other kinds, this process's own files, and files whose process ProcessusVivant
        // reports as running are all left alone.
        if (id == 0 || id == IdProcessus() || ProcessusVivant(id))
            continue;
        // A file the run never made may carry such a name: a link, a file of several names,
        // the source itself, or bytes that no run writes. It is left alone.
        std::error_code examen;
        // symlink_status examines a link itself, not its target. When the status or the link count
        // cannot be read, the file is kept.
        if (!fs::is_regular_file(it->symlink_status(examen)) || it->hard_link_count(examen) != 1
            || fs::equivalent(it->path(), source, examen) || !CommencePar(it->path(), debut))
            continue;
        std::error_code suppression;
        // A removal that fails is not counted and does not stop the scan.
        if (fs::remove(it->path(), suppression))
            ++supprimes;
    }
    return supprimes;
}

// The suffix goes before the extension only when the last dot comes after the last separator.
// "a.b/log" gives "a.b/log_echec", and "famille_log.txt" gives "famille_log_echec.txt".
std::string NomFichierLogFin(const std::string& sNomFicLog, std::string_view suffixe)
{
    const auto separateur = sNomFicLog.find_last_of("/\\");
    const auto point = sNomFicLog.rfind('.');
    const bool extension = point != std::string::npos && (separateur == std::string::npos || point > separateur);
    if (!extension)
        return sNomFicLog + std::string(suffixe);
    return sNomFicLog.substr(0, point) + std::string(suffixe) + sNomFicLog.substr(point);
}

void VerifieCible(const std::string& sNomFicOVD, const std::vector<std::string>& journaux)
{
    const auto verifie = [](const std::string& texte, const std::string& quoi) {
        const fs::path chemin = CheminTexte(texte);
        const std::string debut = "Impossible de créer " + quoi + " « " + texte + " » : ";
        std::error_code erreur;
        // A path that does not exist yet passes both tests below; only its folder has to exist.
        const fs::file_status etat = fs::status(chemin, erreur);
        if (fs::is_directory(etat))
            throw ErreurES(debut + "c'est un répertoire. Indiquez un nom de fichier.");
        if (fs::exists(etat) && !fs::is_regular_file(etat))
            throw ErreurES(debut
                           + "ce nom désigne un fichier spécial du système, qui ne peut pas être remplacé. "
                             "Choisissez un autre nom.");
        const fs::path repertoire = Repertoire(chemin);
        const fs::file_status etatRepertoire = fs::status(repertoire, erreur);
        // A folder whose status cannot be read is reported as missing as well.
        if (!fs::exists(etatRepertoire))
            throw ErreurES(debut + "le répertoire « " + TexteChemin(repertoire)
                           + " » n'existe pas. Choisissez un autre emplacement.");
        if (!fs::is_directory(etatRepertoire))
            throw ErreurES(debut + "« " + TexteChemin(repertoire)
                           + " » n'est pas un répertoire. Choisissez un autre emplacement.");
    };
    // The dossier is checked first, then each log path in order; the first failure throws.
    verifie(sNomFicOVD, "le dossier Orvane");
    for (const auto& journal : journaux)
        verifie(journal, "le compte rendu du traitement");
}

// "a/dossier.ovd" gives "a/~dossier.ovd.verrou". Its ending differs from ".tmp", so temporary-file
// cleanup never takes it.
fs::path VerrouCible::chemin(const fs::path& cible)
{
    return Repertoire(cible) / CheminTexte("~" + TexteChemin(cible.filename()) + ".verrou");
}

VerrouCible::~VerrouCible()
{
    // Running libere from the destructor releases the lock even when the run ends by an exception.
    libere();
}

namespace {

[[noreturn]] void RefuseVerrou(const fs::path& cible, const std::string& raison)
{
    throw ErreurES("Impossible de créer le dossier Orvane « " + TexteChemin(cible) + " » : " + raison);
}

[[noreturn]] void RepertoireNonInscriptible(const fs::path& cible, const std::string& message)
{
    RefuseVerrou(cible, "le répertoire « " + TexteChemin(Repertoire(cible)) + " » n'accepte pas de nouveau fichier, "
                            + message + ". Choisissez un autre emplacement.");
}

const char* texteOccupe = "une autre migration crée déjà un dossier sous ce nom. Attendez qu'elle se termine ou "
                          "choisissez un autre nom.";

} // namespace

#ifdef _WIN32

bool VerrouCible::pris() const
{
    return poignee_ != nullptr;
}

void VerrouCible::prend(const fs::path& cible)
{
    // Releases any lock this object already holds, so calling prend twice never keeps two locks.
    libere();
    const fs::path fichier = chemin(cible);
    // No sharing: a second run cannot open it. Deleted when closed, also by a killed process.
    HANDLE poignee = CreateFileW(fichier.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // A sharing violation means another process has the file open, which is reported as a run in
    // progress. Every other failure is reported as a folder that cannot be written.
    if (poignee == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code == ERROR_SHARING_VIOLATION)
            RefuseVerrou(cible, texteOccupe);
        RepertoireNonInscriptible(cible,
                                  MessageSysteme(std::error_code(static_cast<int>(code), std::system_category())));
    }
    // Only the handle keeps the lock; the id written here is for reading.
    const std::string id = std::to_string(IdProcessus()) + "\r\n";
    DWORD ecrits = 0;
    WriteFile(poignee, id.data(), static_cast<DWORD>(id.size()), &ecrits, nullptr);
    // Stored only after the open succeeded. A non-null poignee_ is what pris tests.
    poignee_ = poignee;
    chemin_ = fichier;
}

void VerrouCible::libere()
{
    if (poignee_) {
        // With FILE_FLAG_DELETE_ON_CLOSE, closing the handle also deletes the lock file.
        CloseHandle(static_cast<HANDLE>(poignee_));
        poignee_ = nullptr;
    }
}

#else

bool VerrouCible::pris() const
{
    return descripteur_ >= 0;
}

void VerrouCible::prend(const fs::path& cible)
{
    libere();
    const fs::path fichier = chemin(cible);
    // Each pass opens the name afresh. After 20 passes where the name pointed to a different file
    // each time, the run is refused as busy.
    for (int essai = 0; essai < 20; ++essai) {
        // O_NOFOLLOW makes the open fail with ELOOP when the lock name is a symbolic link.
        const int descripteur = ::open(fichier.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descripteur < 0) {
            const int numero = errno;
            if (numero == ELOOP)
                RefuseVerrou(cible, "« " + TexteChemin(fichier)
                                        + " » est un lien symbolique. Supprimez-le ou choisissez un autre nom.");
            RepertoireNonInscriptible(cible, MessageSysteme(numero));
        }
        // LOCK_NB makes a lock already held elsewhere fail at once with EWOULDBLOCK, instead of
        // waiting.
        if (::flock(descripteur, LOCK_EX | LOCK_NB) != 0) {
            const int numero = errno;
            ::close(descripteur);
            if (numero == EWOULDBLOCK)
                RefuseVerrou(cible, texteOccupe);
            RepertoireNonInscriptible(cible, MessageSysteme(numero));
        }
        // The run that held it may have removed the file meanwhile: the lock must be on the
        // file that the name designates now.
        struct stat ouvert { };
        struct stat nomme { };
        // Compares the device and inode of the open file with those of the file the name
        // designates now. On a mismatch the descriptor is closed and the open is tried again.
        if (::fstat(descripteur, &ouvert) == 0 && ::lstat(fichier.c_str(), &nomme) == 0 && ouvert.st_dev == nomme.st_dev
            && ouvert.st_ino == nomme.st_ino) {
            const std::string id = std::to_string(IdProcessus()) + "\n";
            // The file is truncated before writing, so no digits left from a longer earlier id
            // remain after the new one.
            if (::ftruncate(descripteur, 0) != 0 || ::pwrite(descripteur, id.data(), id.size(), 0) < 0) {
                // The id is for people looking at the folder; the lock holds without it.
            }
            // descripteur_ is set only here, once the lock is on the named file.
            descripteur_ = descripteur;
            chemin_ = fichier;
            return;
        }
        ::close(descripteur);
    }
    RefuseVerrou(cible, texteOccupe);
}

void VerrouCible::libere()
{
    if (descripteur_ >= 0) {
        // Removed while still held, so that no other run can lock the file being removed.
        ::unlink(chemin_.c_str());
        ::close(descripteur_);
        // -1 marks the lock as not held, so a second call does nothing.
        descripteur_ = -1;
    }
}

#endif

} // namespace orvane
