/*
 * Keeps the text of at most lignesDetaillees lines of each kind while counting every one, and
 * turns source amounts into text for messages.
 */
#include "engine/RapportAnomalies.h"

#include <cmath>
#include <cstdio>

namespace orvane {

void RapportAnomalies::avertit(std::string ligne)
{
    // The cap is per kind: the 10,001st warning is counted but its text dropped, so
    // nombreAvertissements() can exceed avertissements().size().
    if (avertissements_.size() < lignesDetaillees)
        avertissements_.push_back(std::move(ligne));
    ++nombreAvertissements_;
}

void RapportAnomalies::rejette(std::string ligne)
{
    if (rejets_.size() < lignesDetaillees)
        rejets_.push_back(std::move(ligne));
    ++nombreRejets_;
}

void RapportAnomalies::efface()
{
    *this = RapportAnomalies();
}

std::string TexteMontant(double montant)
{
    char texte[64];
    // Values that are not finite, or too large for two decimals, use %.6g so they fit the buffer:
    // 1e20 prints "1e+20", while 12.5 prints "12.50" and then "12,50" after the comma swap.
    if (!std::isfinite(montant) || std::fabs(montant) >= 1e15)
        std::snprintf(texte, sizeof texte, "%.6g", montant);
    else
        std::snprintf(texte, sizeof texte, "%.2f", montant);
    std::string resultat(texte);
    for (char& c : resultat)
        if (c == '.')
            c = ',';
    return resultat;
}

} // namespace orvane
