// The anomalies found by reading the source as a whole rather than row by row.
#include "common/Texte.h"
#include "data/BaseSource.h"
#include "data/DmBase.h"
#include "engine/Migration.h"
#include "engine/SignaleAnomalies.h"

namespace orvane {

void RejetteSansCompte(JeuSource&& source, std::string_view nomLigne, RapportAnomalies& anomalies)
{
    // The column positions are looked up once, before the loop, and reused for every row.
    const int id = source.colonne("Id"), date = source.colonne("TransDate"), montant = source.colonne("TransAmount"),
              compte = source.colonne("AccountId");
    // Reads the dataset to its end, and each row becomes one rejection; past the detailed-line cap
    // of RapportAnomalies it is still counted.
    while (source.suivante())
        anomalies.rejette(std::string(nomLigne) + " n° " + std::to_string(source.entier(id)) + " du "
                          + TexteCourt(source.texte(date)) + ", montant " + TexteMontant(source.reel(montant))
                          + " : son compte n° " + std::to_string(source.entier(compte))
                          + " n'existe pas dans le fichier Money Manager EX, qui ne la montre dans aucun compte.");
}

void Migration::SignaleMontantsNonNumeriques(const std::vector<MontantNonNumerique>& montants)
{
    for (const MontantNonNumerique& montant : montants) {
        // The amount's sort indexes the MontantsSource table, which supplies the row kind, table
        // and column for the message; at() throws for an index outside it.
        const MontantSource& m = MontantsSource().at(static_cast<std::size_t>(montant.sorte));
        // The stored text is cleaned and shortened before it is quoted, and the value actually
        // read is printed with TexteMontant, so each warning shows both.
        anomalies_.avertit(
            std::string(m.ligne) + " n° " + std::to_string(En32Bits(montant.id, "La colonne ID de montants"))
            + " (table " + m.table + ", colonne " + m.colonne + ") : la valeur enregistrée « "
            + TexteCourt(NettoieTexte(montant.valeur, true)) + " » n'est pas un nombre ; elle est lue comme "
            + TexteMontant(montant.lu) + ", comme Money Manager EX la lit.");
    }
}

} // namespace orvane
