// The source payees into Tiers, each keeping its source id as code, with its
// default category.
#include "common/Texte.h"
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/BoucleImport.h"
#include "engine/Migration.h"
#include "engine/ReglesImport.h"

#include <algorithm>

namespace orvane {

int Migration::ImporteTiers()
{
    JeuSource source = dm_.source().fdtPayee();
    TableDossier tiers(dm_.dossier(), "Tiers");
    const int id = source.colonne("PayeeId"), nom = source.colonne("PayeeName"), categId = source.colonne("CategId"),
              subCategId = source.colonne("SubCategId");
    BoucleImport boucle(etat_, source.nombreLignes());
    int nombre = 0;
    std::int64_t derCode = 0;
    boucle.parcourt(source, [&] {
        boucle.legende("Récupération des tiers: %d tiers", nombre);
        boucle.evenementsAuHasard();
        const std::int64_t code = source.entier(id);
        const std::string nomCoupe = Coupe(source.texte(nom));
        if (tiers.existe("idxPrimaryKey", {code}) || nomCoupe.empty())
            return; // a payee without a name is not imported
        Enregistrement ligne = tiers.nouveau();
        ligne.fixe("Code", code);
        ligne.fixe("Lib", LibelleLibre(tiers, nomCoupe, code));
        const std::int32_t categ = source.entier(categId), sousCateg = source.entier(subCategId);
        if (categ > 0 || sousCateg > 0) // otherwise no default category
            ligne.fixe("Rub", CodeRubrique(categ, sousCateg));
        tiers.poste(ligne);
        derCode = std::max(derCode, code);
        ++nombre;
    });
    EnregistreDerCode(dm_.dossier(), requetes::qMajDerCodeTiers, derCode);
    return boucle.termine("%d tiers importés", nombre, BoucleImport::Pause::Avant);
}

} // namespace orvane
