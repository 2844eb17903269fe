// The source rate history into Changedv, between each currency and the dossier
// currency, in both directions.
#include "common/Dates.h"
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/BoucleImport.h"
#include "engine/ContexteLigne.h"
#include "engine/Migration.h"

namespace orvane {

int Migration::ImporteTauxChange()
{
    JeuSource historique = dm_.source().fdqCurrencyHistory();
    TableDossier changedv(dm_.dossier(), "Changedv");
    const int id = historique.colonne("CurrencyId"), date = historique.colonne("CurrDate"),
              valeur = historique.colonne("CurrValue");
    BoucleImport boucle(*this, historique.nombreLignes());
    int compte = 0;
    // One unit of `de` is worth `cours` units of `vers` on `jour`, unless that day already has a rate.
    auto ajoute = [&](const std::string& de, const std::string& vers, const Date& jour, double cours) {
        if (changedv.existe("idxPrimaryKey", {de, vers, jour}))
            return;
        Enregistrement ligne = changedv.nouveau();
        ligne.fixe("Devise1", de);
        ligne.fixe("Devise2", vers);
        ligne.fixe("Dtmaj", jour);
        ligne.fixe("Cours", cours);
        changedv.poste(ligne);
        ++compte;
    };
    boucle.parcourt(historique, [&] {
        boucle.legende("Récupération des taux de change: %d taux de change", compte);
        boucle.evenementsAuHasard();
        const std::string devise = historique.texte(id);
        const Date jour
            = PourLaLigne([&] { return "Historique de la devise n° " + devise + " du fichier Money Manager EX"; },
                          [&] { return TexteVersDate(historique.texte(date)); });
        const double cours = historique.reel(valeur);
        ajoute(devise, sDeviseDossier, jour, cours);
        if (cours != 0)
            ajoute(sDeviseDossier, devise, jour, 1 / cours);
    });
    return boucle.termine("%d taux de change de devise importés", compte, BoucleImport::Pause::Avant);
}

} // namespace orvane
