/*
 * Reads the documents folder from the registry's shell-folders key, or the default.
 */
#include "systeme/Systeme.h"

namespace orvane {

std::string DossierDocumentsRegistre(const Registre& registre)
{
    return LitRegistre(registre, cleDossiersShell, "Personal", dossierDocumentsParDefaut);
}

} // namespace orvane
