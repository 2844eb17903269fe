/*
 * Turns each source schedule into one Echeanc record, using the ParcoursOperations walk with genre
 * 'P' and a callback that runs once per item. Codes come from etat_.iDerCodeEch. After the walk,
 * schedules with no account are reported, unless the run was cancelled.
 */
#include "data/DmBase.h"
#include "engine/Migration.h"
#include "engine/ParcoursOperations.h"
#include "engine/SignaleAnomalies.h"

namespace orvane {

namespace {

// Echeanc.Period from the source's Repeats; anything outside 100..110 is 0.
std::int64_t Periode(std::int32_t repeats)
{
    // Indexed by repeats - 100: 103 gives periodes[3] = 4 and 108 gives 0; 99 or 111 lie outside
    // the range and give 0 too.
    static constexpr std::int64_t periodes[] = {0, 2, 3, 4, 5, 6, 7, 8, 0, 4, 1};
    return repeats >= 100 && repeats <= 110 ? periodes[repeats - 100] : 0;
}

} // namespace

int Migration::ImporteEcheances()
{
    // Static, so it is built once and every call shares it; unlike the operations, the ids come
    // from BdId and avecStatut is false.
    static const GenreOperations echeances{.genre = 'P',
                                           .lignes = &BaseSource::fdqBillsDeposits,
                                           .ventilations = &BaseSource::fdqBudgetSplitTransactions,
                                           .colonneId = "BdId",
                                           .avecStatut = false,
                                           .legende = "Récupération des échéances: %d opérations",
                                           .evenementsAuHasard = true};
    ParcoursOperations parcours(etat_, echeances);
    int nombre = 0;
    {
        // The table and the source reference live only in this block, so they end before the
        // rejects are reported and the loop is closed.
        TableDossier echeanc(dm_.dossier(), "Echeanc");
        JeuSource& source = parcours.source();
        // The column indexes are looked up once, before the walk; the callback reads them for the
        // current row.
        const int colRepeats = source.colonne("Repeats");
        const int colNumOccurrences = source.colonne("NumOccurrences");
        nombre = parcours.parcourt([&](const LigneOperation& ligne, const EcrituresOperations::Resultat& modele) {
            // The schedule points at the last entry written for the item.
            const std::int32_t repeats = source.entier(colRepeats);
            const std::int32_t occurrences = source.entier(colNumOccurrences);
            Enregistrement e = echeanc.nouveau();
            // It is incremented before use, so after Deroule resets the counter to 0 the first
            // schedule gets code 1 and its label number 1.
            ++etat_.iDerCodeEch;
            e.fixe("Code", std::int64_t{etat_.iDerCodeEch});
            e.fixe("Lib", "Echéance récupérée n°" + std::to_string(etat_.iDerCodeEch));
            e.fixe("Etat", std::string("E"));
            e.fixe("Ecri", std::int64_t{modele.derniere});
            e.fixe("Period", Periode(repeats));
            // A value beyond the 16-bit field is refused by the post, naming the field.
            if (repeats < 111 && occurrences >= 0)
                e.fixe("Nbech", std::int64_t{occurrences});
            e.fixe("Dtech", TexteVersDate(ligne.date));
            e.fixe("Rmq", ligne.notes);
            e.fixe("AutoSai", std::string("N"));
            // A transfer to a missing account is written as the plain operation it became.
            e.fixe("TypeEcri", std::string(modele.virement ? "V" : "N"));
            e.fixe("MoisValid", std::int64_t{0});
            e.fixe("Calcech", std::int64_t{0});
            echeanc.poste(e);
        });
        // The walk is closed while the Echeanc table is still open.
        parcours.ferme();
    }
    if (!etat_.bAnnulation)
        RejetteSansCompte(dm_.source().fdqEcheancesSansCompte(), "Échéance", anomalies_);
    // Ends without a pause, unlike the transactions, which pause before.
    return parcours.boucle().termine("%d échéances importées", nombre, BoucleImport::Pause::Aucune);
}

} // namespace orvane
