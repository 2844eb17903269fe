#include "common/ALaSortie.h"
#include "common/Texte.h"
#include "data/DmBase.h"
#include "engine/BoucleImport.h"
#include "engine/ContexteLigne.h"
#include "engine/EcrituresOperations.h"
#include "engine/Migration.h"
#include "engine/SignaleAnomalies.h"

#include <memory>

namespace orvane {

int Migration::ImporteOperations()
{
    struct Ouverts {
        JeuSource operations;
        EcrituresOperations ecritures;
        RechercheVentilations ventilations;
    };
    // The pointer is busy while the datasets open, and normal while the rows go by.
    auto ouverts = [this] {
        affichage_.CurseurOccupe(true);
        ALaSortie curseurNormal([this] { affichage_.CurseurOccupe(false); });
        return std::unique_ptr<Ouverts>(new Ouverts{dm_.source().fdqCheckingAccount(), EcrituresOperations(*this, 'O'),
                                                    dm_.source().fdqSplitTransactions()});
    }();

    JeuSource& jeu = ouverts->operations;
    BoucleImport boucle(*this, jeu.nombreLignes());
    const LecteurOperation lecteur(jeu, "TransId", true);
    LigneOperation ligne;
    int compte = 0;
    while (boucle.continuer() && jeu.suivante()) {
        boucle.legende("Récupération des opérations: %d opérations", compte);
        lecteur.lit(jeu, ligne);
        compte += PourLaLigne(
            [&] { return "Transaction n° " + std::to_string(ligne.id) + " du fichier Money Manager EX"; },
            [&] { return ouverts->ecritures.ecrit(ligne, ouverts->ventilations).nombre; });
        boucle.ligneTraitee();
    }
    ouverts.reset();
    if (!bAnnulation)
        RejetteSansCompte(dm_.source().fdqOperationsSansCompte(), "Transaction", anomalies_);
    const int importees = boucle.termine("%d transactions importées", compte, BoucleImport::Pause::Avant);
    // A deleted transaction waits in the program's trash, out of every balance: said, not migrated.
    if (const auto corbeille = dm_.source().nombreOperationsCorbeille(); corbeille > 0)
        EcritLog(Formate("%d opérations de la corbeille ignorées", corbeille));
    return importees;
}

} // namespace orvane
