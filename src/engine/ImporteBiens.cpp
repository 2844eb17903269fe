// The source assets into Immo, each keeping its source id as code, in the
// dossier currency.
#include "common/Texte.h"
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/BoucleImport.h"
#include "engine/Migration.h"
#include "engine/ReglesImport.h"

#include <algorithm>

namespace orvane {

// Skips rows whose AssetId is already a code in Immo, so the first row with a given id wins.
// derCode tracks the highest code written and is stored once after the loop.
int Migration::ImporteBiens()
{
    JeuSource source = dm_.source().fdqAssets();
    TableDossier immo(dm_.dossier(), "Immo");
    const int id = source.colonne("AssetId"), nom = source.colonne("AssetName"), valeur = source.colonne("Value"),
              notes = source.colonne("Notes");
    BoucleImport boucle(etat_, source.nombreLignes());
    int nombre = 0;
    std::int64_t derCode = 0;
    boucle.parcourt(source, [&] {
        boucle.legende("Récupération des biens: %d biens", nombre);
        boucle.evenementsAuHasard();
        const std::int64_t code = source.entier(id);
        // A skipped row is not counted in nombre.
        if (immo.existe("idxPrimaryKey", {code}))
            return;
        // One instant per row, so Dtcreat and Dtmodif are equal.
        const DateHeure instant = maintenant();
        Enregistrement ligne = immo.nouveau();
        ligne.fixe("Code", code);
        ligne.fixe("Lib", LibelleLibre(immo, source.texte(nom), code));
        ligne.fixe("Devise", etat_.sDeviseDossier);
        ligne.fixe("Etat", "A");
        ligne.fixe("Mtach", source.reel(valeur)); // the purchase date Dtach stays empty
        for (const char* zero : {"Classeur", "Alertgar", "Nblig", "Nbligarch"})
            ligne.fixe(zero, std::int64_t{0});
        ligne.fixe("Dtcreat", instant);
        ligne.fixe("Dtmodif", instant);
        ligne.fixe("Rmq", Coupe(source.texte(notes)));
        immo.poste(ligne);
        // The maximum rather than the last code, because the ids need not arrive in order.
        derCode = std::max(derCode, code);
        ++nombre;
    });
    // Called even when no row was written, in which case derCode is still 0.
    EnregistreDerCode(dm_.dossier(), requetes::qMajDerCodeImmo, derCode);
    return boucle.termine("%d biens importés", nombre, BoucleImport::Pause::Avant);
}

} // namespace orvane
