// The anomalies found by reading the source as a whole rather than row by row.
#include "common/Texte.h"
#include "data/DmBase.h"
#include "engine/Migration.h"
#include "engine/SignaleAnomalies.h"

namespace orvane {

void RejetteSansCompte(JeuSource&& jeu, std::string_view nomLigne, RapportAnomalies& anomalies)
{
    const int id = jeu.colonne("Id"), date = jeu.colonne("TransDate"), montant = jeu.colonne("TransAmount"),
              compte = jeu.colonne("AccountId");
    while (jeu.suivante())
        anomalies.rejette(std::string(nomLigne) + " n° " + std::to_string(jeu.entier(id)) + " du "
                          + TexteCourt(jeu.texte(date)) + ", montant " + TexteMontant(jeu.reel(montant))
                          + " : son compte n° " + std::to_string(jeu.entier(compte))
                          + " n'existe pas dans le fichier Money Manager EX, qui ne la montre dans aucun compte.");
}

void Migration::SignaleMontantsNonNumeriques()
{
    JeuSource montants = dm_.source().fdqMontantsNonNumeriques();
    const int sorte = montants.colonne("Sorte"), id = montants.colonne("Id"), valeur = montants.colonne("Valeur"),
              lu = montants.colonne("Lu");
    while (montants.suivante()) {
        const MontantSource& m = MontantsSource().at(static_cast<std::size_t>(montants.entier(sorte)));
        anomalies_.avertit(std::string(m.ligne) + " n° " + std::to_string(montants.entier(id)) + " (table " + m.table
                           + ", colonne " + m.colonne + ") : la valeur enregistrée « "
                           + TexteCourt(montants.texte(valeur)) + " » n'est pas un nombre ; elle est lue comme "
                           + TexteMontant(montants.reel(lu)) + ", comme Money Manager EX la lit.");
    }
}

} // namespace orvane
