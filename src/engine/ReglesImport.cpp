/*
 * Turns a row's category and sub-category into a dossier code, with a warning when the row's
 * meaning changes. Also picks a label that does not repeat an existing one, and stores an
 * importer's last code through a statement with one parameter.
 */
#include "engine/ReglesImport.h"

#include "common/Texte.h"
#include "data/BaseDossier.h"
#include "data/CodesCategories.h"
#include "data/TableDossier.h"

namespace orvane {

RubriqueLigne RubriqueDeLaLigne(const CodesCategories& codes, std::int64_t categ, std::int64_t sousCateg)
{
    // Built before the checks so that both later messages can share it; the sub-category part,
    // with its trailing comma, appears only when there is a sub-category.
    const std::string paire = "la catégorie n° " + std::to_string(categ)
                              + (sousCateg > 0 ? ", sous-catégorie n° " + std::to_string(sousCateg) + "," : "");
    // A category of 0 or -1 with no sub-category is a plain row without a category: no code and no
    // warning.
    if (categ <= 0) {
        if (sousCateg <= 0)
            return {};
        return {std::nullopt, "la sous-catégorie n° " + std::to_string(sousCateg) + " n'a pas de catégorie (n° "
                                  + std::to_string(categ) + ") ; le montant est repris sans catégorie."};
    }
    if (!codes.categorieExiste(categ))
        return {std::nullopt, paire
                                  + " n'existe pas dans le fichier Money Manager EX ; le montant est repris sans "
                                    "catégorie."};
    if (sousCateg <= 0)
        return {CodeRubrique(categ, 0), {}};
    // The sub-category's number comes from codes for that pair; e.g. categ 12 with a sub-category
    // numbered 3 gives code 12003.
    if (const auto numero = codes.numero(categ, sousCateg))
        return {CodeRubrique(categ, *numero), {}};
    return {CodeRubrique(categ, 0), "la sous-catégorie n° " + std::to_string(sousCateg)
                                        + " n'existe pas dans la catégorie n° " + std::to_string(categ)
                                        + " du fichier Money Manager EX ; le montant est repris dans la catégorie "
                                          "sans sous-catégorie, comme Money Manager EX le montre."};
}

std::string LibelleLibre(TableDossier& table, std::string_view nom, std::int64_t id)
{
    std::string libelle = Coupe(nom);
    // The match is exact against I_Lib with the trimmed name; e.g. a second "Livret" with id 7
    // becomes "Livret 7".
    if (table.existe("I_Lib", {libelle}))
        libelle += " " + std::to_string(id);
    return libelle;
}

void EnregistreDerCode(BaseDossier& dossier, const DefRequete& requete, std::int64_t code)
{
    RequeteDossier derCode(dossier, requete);
    // The statement's first declared parameter receives the code; at() throws std::out_of_range
    // when the request declares none.
    derCode.lieEntier(requete.parametres.at(0).nom, code);
    derCode.execute();
}

} // namespace orvane
