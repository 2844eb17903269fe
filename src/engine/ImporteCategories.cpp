// The category tree into Rubrique, a category coded CategId × 1000 and each of
// its sub-categories CategId × 1000 + SubCategId.
#include "common/Texte.h"
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/BoucleImport.h"
#include "engine/Migration.h"
#include "engine/ReglesImport.h"

#include <algorithm>

namespace orvane {

int Migration::ImporteCategories()
{
    TableDossier rubrique(dm_.dossier(), "Rubrique");
    JeuSource arbre = dm_.source().fdqCategTree();
    const int categId = arbre.colonne("CategId"), categName = arbre.colonne("CategName"),
              subCategId = arbre.colonne("SubCategId"), subCategName = arbre.colonne("SubCategName");
    BoucleImport boucle(*this, arbre.nombreLignes());
    int compte = 0;
    std::int64_t derCode = 0;
    // A code already held (by the category of an earlier row, or by a colliding code) is skipped.
    auto ajoute = [&](std::int64_t code, const std::string& libelle, std::int64_t parent) {
        if (rubrique.existe("idxPrimaryKey", {code}))
            return;
        Enregistrement ligne = rubrique.nouveau();
        ligne.fixe("Code", code);
        ligne.fixe("Lib", libelle);
        ligne.fixe("Categ", "D");
        ligne.fixe("Affect", std::int64_t{1});
        ligne.fixe("RubParent", parent);
        ligne.fixe("Type", "I");
        rubrique.poste(ligne);
        derCode = std::max(derCode, code);
        ++compte;
    };
    boucle.parcourt(arbre, [&] {
        boucle.legende("Récupération des catégories: %d catégories", compte);
        boucle.evenementsAuHasard();
        const std::int64_t categorie = CodeRubrique(arbre.entier(categId), 0);
        ajoute(categorie, arbre.texte(categName), 0); // the name as stored
        if (arbre.estNull(subCategId) || arbre.entier(subCategId) <= 0)
            return;
        // A taken label gets the sub-category's own name twice: "Gas", then "Gas, Gas".
        const std::string nom = arbre.texte(subCategName);
        const std::string coupe = Coupe(nom);
        const std::string libelle = rubrique.existe("I_Lib", {coupe}) ? coupe + ", " + nom : coupe;
        ajoute(CodeRubrique(arbre.entier(categId), arbre.entier(subCategId)), libelle, categorie);
    });
    EnregistreDerCode(dm_.dossier(), requetes::qMajDerCodeRub, derCode);
    return boucle.termine("%d catégories importées", compte, BoucleImport::Pause::Aucune);
}

} // namespace orvane
