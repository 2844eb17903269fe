#include "engine/ReglesImport.h"

#include "common/Texte.h"
#include "data/BaseDossier.h"
#include "data/TableDossier.h"

namespace orvane {

std::string LibelleLibre(TableDossier& table, std::string_view nom, std::int64_t id)
{
    std::string libelle = Coupe(nom);
    if (table.existe("I_Lib", {libelle}))
        libelle += " " + std::to_string(id);
    return libelle;
}

void EnregistreDerCode(BaseDossier& dossier, const DefRequete& requete, std::int64_t code)
{
    RequeteDossier derCode(dossier, requete);
    derCode.lieEntier(requete.parametres.at(0).nom, code);
    derCode.execute();
}

} // namespace orvane
