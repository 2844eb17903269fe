/*
 * Builds French error messages from errno numbers or error codes. EnFrancais picks a French
 * phrase, and the system's own text follows in parentheses, from strerror or from
 * TexteErreurSysteme.
 */
#include "common/MessageSysteme.h"

#include "common/FichiersSysteme.h"

#include <cerrno>
#include <cstring>

namespace orvane {

namespace {

// Codes that not every C library defines are guarded by #ifdef, and ETXTBSY shares the wording of
// EBUSY. Any number not listed, 0 included, gets the general "erreur du système".
const char* EnFrancais(int numero)
{
    switch (numero) {
    case ENOSPC: return "le disque est plein";
#ifdef EDQUOT
    case EDQUOT: return "le quota de disque est dépassé";
#endif
    case EFBIG: return "le fichier dépasse la taille permise";
    case EACCES:
    case EPERM: return "accès refusé";
    case EROFS: return "le disque est en lecture seule";
    case EISDIR: return "c'est un répertoire";
    case ENOTDIR: return "un élément du chemin n'est pas un répertoire";
    case ENOENT: return "fichier ou répertoire introuvable";
    case EEXIST: return "le fichier existe déjà";
    case EIO: return "erreur de lecture ou d'écriture sur le disque";
    case ENAMETOOLONG: return "le nom est trop long";
#ifdef ETXTBSY
    case ETXTBSY:
#endif
    case EBUSY: return "le fichier est utilisé par un autre programme";
#ifdef ELOOP
    case ELOOP: return "trop de liens symboliques dans le chemin";
#endif
    case EXDEV: return "le fichier ne peut pas être déplacé vers un autre disque";
    case ENOMEM: return "mémoire insuffisante";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EINVAL: return "nom ou opération invalide";
    default: return "erreur du système";
    }
}

} // namespace

std::string MessageSysteme(int numeroErreur)
{
    return std::string(EnFrancais(numeroErreur)) + " (" + std::strerror(numeroErreur) + ")";
}

std::string MessageSysteme(const std::error_code& code)
{
    // A system code (a Windows one, for instance) is compared through its portable condition.
    const std::error_condition condition = code.default_error_condition();
    // A code with no generic condition passes 0, which takes the general phrase. The parentheses
    // still carry the system's exact text.
    const int numero = condition.category() == std::generic_category() ? condition.value() : 0;
    return std::string(EnFrancais(numero)) + " (" + TexteErreurSysteme(code) + ")";
}

} // namespace orvane
