// The source payees into Tiers, each keeping its source id as code, with its
// default category.
#include "common/Texte.h"
#include "data/CodesCategories.h"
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
    const CodesCategories categories(dm_.source().connexion());
    BoucleImport boucle(etat_, source.nombreLignes());
    int nombre = 0;
    // Holds the highest code posted, or 0 when none is; after the loop it is stored as the payees'
    // last code.
    std::int64_t derCode = 0;
    boucle.parcourt(source, [&] {
        boucle.legende("Récupération des tiers: %d tiers", nombre);
        boucle.evenementsAuHasard();
        const std::int64_t code = source.entier(id);
        const std::string nomCoupe = Coupe(source.texte(nom));
        // A code already in Tiers is skipped, so when a source id repeats, only its first row is
        // kept.
        if (tiers.existe("idxPrimaryKey", {code}) || nomCoupe.empty())
            return; // a payee without a name is not imported
        Enregistrement ligne = tiers.nouveau();
        ligne.fixe("Code", code);
        ligne.fixe("Lib", LibelleLibre(tiers, nomCoupe, code));
        const auto rubrique = RubriqueDeLaLigne(categories, source.entier(categId), source.entier(subCategId));
        // The warning is logged even when a category code is still set below.
        if (!rubrique.avertissement.empty())
            anomalies_.avertit("Tiers n° " + std::to_string(code) + " « " + nomCoupe
                               + " », catégorie par défaut : " + rubrique.avertissement);
        // With no code, Rub is left unset.
        if (rubrique.code)
            ligne.fixe("Rub", *rubrique.code);
        tiers.poste(ligne);
        // Uses max, not the last code, because rows need not come in code order.
        derCode = std::max(derCode, code);
        ++nombre;
    });
    // Runs even when no payee was posted, and then stores 0.
    EnregistreDerCode(dm_.dossier(), requetes::qMajDerCodeTiers, derCode);
    return boucle.termine("%d tiers importés", nombre, BoucleImport::Pause::Avant);
}

} // namespace orvane
