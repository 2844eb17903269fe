/*
 * Turns a registry lookup into text: a missing key or value gives the default, and a value of
 * another type throws.
 */
#include "systeme/Registre.h"

#include "common/Erreurs.h"

namespace orvane {

std::string LitRegistre(const Registre& registre, const std::string& cle, const std::string& nom,
                        const std::string& defaut)
{
    const auto valeur = registre.Lit(cle, nom);
    if (!valeur)
        return defaut;
    if (!valeur->texte)
        throw Erreur("Type de données incorrect pour « " + nom + " »");
    return valeur->valeur;
}

} // namespace orvane
