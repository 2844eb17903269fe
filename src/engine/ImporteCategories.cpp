// The category tree into Rubrique, a category coded CategId × 1000 and each of its
// sub-categories CategId × 1000 + its number (CodesCategories).
#include "common/Texte.h"
#include "data/CodesCategories.h"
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
    JeuSource source = dm_.source().fdqCategTree();
    const int categId = source.colonne("CategId"), categName = source.colonne("CategName"),
              subCategId = source.colonne("SubCategId"), subCategName = source.colonne("SubCategName");
    const CodesCategories codes(dm_.source().connexion());
    if (codes.renumerotees())
        EcritLog("Des sous-catégories du fichier Money Manager EX portent un numéro de 1000 ou plus : les "
                 "sous-catégories de chaque catégorie sont numérotées 1, 2, 3… dans l'ordre de leurs numéros.");
    BoucleImport boucle(etat_, source.nombreLignes());
    int nombre = 0;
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
        ++nombre;
    };
    boucle.parcourt(source, [&] {
        boucle.legende("Récupération des catégories: %d catégories", nombre);
        boucle.evenementsAuHasard();
        const std::int64_t categorie = CodeRubrique(source.entier(categId), 0);
        ajoute(categorie, source.texte(categName), 0); // the name as stored
        if (source.estNull(subCategId) || source.entier(subCategId) <= 0)
            return;
        const auto numero = codes.numero(source.entier(categId), source.entier(subCategId));
        if (!numero)
            return; // not met: the pairs of this join are those CodesCategories numbers
        // A taken label gets the sub-category's own name twice: "Gas", then "Gas, Gas".
        const std::string nom = source.texte(subCategName);
        const std::string coupe = Coupe(nom);
        const std::string libelle = rubrique.existe("I_Lib", {coupe}) ? coupe + ", " + nom : coupe;
        ajoute(CodeRubrique(source.entier(categId), *numero), libelle, categorie);
    });
    EnregistreDerCode(dm_.dossier(), requetes::qMajDerCodeRub, derCode);
    return boucle.termine("%d catégories importées", nombre, BoucleImport::Pause::Aucune);
}

} // namespace orvane
