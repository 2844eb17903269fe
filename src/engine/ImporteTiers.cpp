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
    JeuSource payee = dm_.source().fdtPayee();
    TableDossier tiers(dm_.dossier(), "Tiers");
    const int id = payee.colonne("PayeeId"), nom = payee.colonne("PayeeName"), categId = payee.colonne("CategId"),
              subCategId = payee.colonne("SubCategId");
    BoucleImport boucle(*this, payee.nombreLignes());
    int compte = 0;
    std::int64_t derCode = 0;
    boucle.parcourt(payee, [&] {
        boucle.legende("Récupération des tiers: %d tiers", compte);
        boucle.evenementsAuHasard();
        const std::int64_t code = payee.entier(id);
        const std::string nomCoupe = Coupe(payee.texte(nom));
        if (tiers.existe("idxPrimaryKey", {code}) || nomCoupe.empty())
            return; // a payee without a name is not imported
        Enregistrement ligne = tiers.nouveau();
        ligne.fixe("Code", code);
        ligne.fixe("Lib", LibelleLibre(tiers, nomCoupe, code));
        const std::int32_t categ = payee.entier(categId), sousCateg = payee.entier(subCategId);
        if (categ > 0 || sousCateg > 0) // otherwise no default category
            ligne.fixe("Rub", CodeRubrique(categ, sousCateg));
        tiers.poste(ligne);
        derCode = std::max(derCode, code);
        ++compte;
    });
    EnregistreDerCode(dm_.dossier(), requetes::qMajDerCodeTiers, derCode);
    return boucle.termine("%d tiers importés", compte, BoucleImport::Pause::Avant);
}

} // namespace orvane
