/*
 * Imports the checking-account transactions and their splits through ParcoursOperations with genre
 * 'O'. It then reports the transactions with no account and logs how many trashed operations were
 * left out.
 */
#include "common/Texte.h"
#include "data/DmBase.h"
#include "engine/Migration.h"
#include "engine/ParcoursOperations.h"
#include "engine/SignaleAnomalies.h"

namespace orvane {

int Migration::ImporteOperations()
{
    static const GenreOperations operations{.genre = 'O',
                                            .lignes = &BaseSource::fdqCheckingAccount,
                                            .ventilations = &BaseSource::fdqSplitTransactions,
                                            .colonneId = "TransId",
                                            .avecStatut = true,
                                            .legende = "Récupération des opérations: %d opérations",
                                            .evenementsAuHasard = false};
    ParcoursOperations parcours(etat_, operations);
    // No callback is given: the walk's own writing is all a transaction needs, with no extra
    // record per row.
    const int nombre = parcours.parcourt();
    parcours.ferme();
    // No rejects are reported after a cancellation.
    if (!etat_.bAnnulation)
        RejetteSansCompte(dm_.source().fdqOperationsSansCompte(), "Transaction", anomalies_);
    // The trash count is logged after termine, and only when at least one operation is in the
    // trash.
    const int importees = parcours.boucle().termine("%d transactions importées", nombre, BoucleImport::Pause::Avant);
    // A deleted transaction waits in the program's trash, out of every balance: said, not migrated.
    if (const auto corbeille = dm_.source().nombreOperationsCorbeille(); corbeille > 0)
        EcritLog(Formate("%d opérations de la corbeille ignorées", corbeille));
    return importees;
}

} // namespace orvane
