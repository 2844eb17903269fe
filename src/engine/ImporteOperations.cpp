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

bool Migration::AjouteVentil(std::int32_t code, std::int32_t numero, std::int64_t rubrique, std::int32_t classe,
                             std::string_view codeTransaction, double montant, double montantConverti,
                             std::string_view texte)
{
    if (ecritures_) {
        PosteVentil(ecritures_->ventil(), code, numero, rubrique, classe, codeTransaction, montant, montantConverti,
                    texte);
    } else {
        TableDossier ventil(dm_.dossier(), "Ventil");
        PosteVentil(ventil, code, numero, rubrique, classe, codeTransaction, montant, montantConverti, texte);
    }
    return true;
}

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
    ecritures_ = &ouverts->ecritures;
    ALaSortie oublie([this] { ecritures_ = nullptr; });

    JeuSource& jeu = ouverts->operations;
    BoucleImport boucle(*this, jeu.nombreLignes());
    const LecteurOperation lecteur(jeu, "TransId", true);
    LigneOperation ligne;
    int compte = 0;
    while (boucle.continuer() && jeu.suivante()) {
        boucle.legende("Récupération des opérations: %d opérations", compte);
        lecteur.lit(jeu, ligne);
        compte += PourLaLigne([&] { return "Transaction n° " + std::to_string(ligne.id) + " du fichier Money Manager EX"; },
                              [&] { return ouverts->ecritures.ecrit(ligne, ouverts->ventilations).nombre; });
        boucle.ligneTraitee();
    }
    ecritures_ = nullptr;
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
