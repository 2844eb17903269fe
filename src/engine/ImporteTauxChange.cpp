// The source rate history into Changedv, between each currency and the dossier
// currency, in both directions.
#include "common/Dates.h"
#include "common/Erreurs.h"
#include "common/Texte.h"
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/BoucleImport.h"
#include "engine/ContexteLigne.h"
#include "engine/Migration.h"

#include <cmath>

namespace orvane {

int Migration::ImporteTauxChange()
{
    JeuSource source = dm_.source().fdqCurrencyHistory();
    TableDossier changedv(dm_.dossier(), "Changedv");
    const int id = source.colonne("CurrencyId"), date = source.colonne("CurrDate"),
              valeur = source.colonne("CurrValue"), ligneId = source.colonne("CurrHistId");
    BoucleImport boucle(etat_, source.nombreLignes());
    int nombre = 0;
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
        ++nombre;
    };
    boucle.parcourt(source, [&] {
        boucle.legende("Récupération des taux de change: %d taux de change", nombre);
        boucle.evenementsAuHasard();
        const std::string devise = source.texte(id);
        const auto nomLigne = [&] {
            return (source.estNull(ligneId) ? std::string("Cours") : "Cours n° " + source.texte(ligneId))
                   + " de la devise n° " + devise + " du fichier Money Manager EX (table CURRENCYHISTORY_V1)";
        };
        const Date jour = PourLaLigne(nomLigne, [&] { return TexteVersDate(source.texte(date)); });
        const double cours = source.reel(valeur);
        // An infinite or undefined rate converts nothing; the dossier's field would refuse it.
        if (!std::isfinite(cours))
            throw ErreurDonnees(nomLigne() + " : la valeur enregistrée « " + TexteCourt(source.texte(valeur))
                                + " » de la colonne CURRVALUE n'est pas un cours utilisable. Corrigez ce cours dans "
                                  "Money Manager EX, puis recommencez.");
        ajoute(devise, etat_.sDeviseDossier, jour, cours);
        if (cours != 0)
            ajoute(etat_.sDeviseDossier, devise, jour, 1 / cours);
    });
    return boucle.termine("%d taux de change de devise importés", nombre, BoucleImport::Pause::Avant);
}

} // namespace orvane
