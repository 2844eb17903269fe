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

int Migration::ImporteBiens()
{
    JeuSource assets = dm_.source().fdqAssets();
    TableDossier immo(dm_.dossier(), "Immo");
    const int id = assets.colonne("AssetId"), nom = assets.colonne("AssetName"), valeur = assets.colonne("Value"),
              notes = assets.colonne("Notes");
    BoucleImport boucle(*this, assets.nombreLignes());
    int compte = 0;
    std::int64_t derCode = 0;
    boucle.parcourt(assets, [&] {
        boucle.legende("Récupération des biens: %d biens", compte);
        boucle.evenementsAuHasard();
        const std::int64_t code = assets.entier(id);
        if (immo.existe("idxPrimaryKey", {code}))
            return;
        const DateHeure instant = maintenant();
        Enregistrement ligne = immo.nouveau();
        ligne.fixe("Code", code);
        ligne.fixe("Lib", LibelleLibre(immo, assets.texte(nom), code));
        ligne.fixe("Devise", sDeviseDossier);
        ligne.fixe("Etat", "A");
        ligne.fixe("Mtach", assets.reel(valeur)); // the purchase date Dtach stays empty
        for (const char* zero : {"Classeur", "Alertgar", "Nblig", "Nbligarch"})
            ligne.fixe(zero, std::int64_t{0});
        ligne.fixe("Dtcreat", instant);
        ligne.fixe("Dtmodif", instant);
        ligne.fixe("Rmq", Coupe(assets.texte(notes)));
        immo.poste(ligne);
        derCode = std::max(derCode, code);
        ++compte;
    });
    EnregistreDerCode(dm_.dossier(), requetes::qMajDerCodeImmo, derCode);
    return boucle.termine("%d biens importés", compte, BoucleImport::Pause::Avant);
}

} // namespace orvane
