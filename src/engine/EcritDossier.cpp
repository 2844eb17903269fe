/*
 * Replaces the Dossier table's content with one row describing the new dossier: the owner's names,
 * a random identifier, the dossier currency, the creation time and fixed settings.
 */
#include "common/Texte.h"
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/Migration.h"

namespace orvane {

void Migration::EcritDossier()
{
    TableDossier dossier(dm_.dossier(), "Dossier");
    // Emptied first, so the table holds only this row once it is posted, whatever the template
    // had.
    dossier.vide();
    Enregistrement ligne = dossier.nouveau();
    ligne.fixe("Nom", parametres_.sNom);
    ligne.fixe("Prenom", parametres_.sPrenom);
    ligne.fixe("Lib", Coupe(parametres_.sPrenom + " " + parametres_.sNom));
    ligne.fixe("ID", std::int64_t{100000} + hasard_.tire(900000));
    ligne.fixe("Devise", etat_.sDeviseDossier);
    ligne.fixe("DtCreat", maintenant());
    ligne.fixe("NbSvg", std::int64_t{0});
    ligne.fixe("Ver", "10000");
    ligne.fixe("Type", "S");
    ligne.fixe("Comp", std::int64_t{0});
    ligne.fixe("Util", std::int64_t{0});
    ligne.fixe("SavRecalc", std::int64_t{1});
    ligne.fixe("SavReactu", std::int64_t{0});
    ligne.fixe("SavRepair", std::int64_t{0});
    ligne.fixe("SavCompact", std::int64_t{1});
    ligne.fixe("SavInitPtr", std::int64_t{0});
    // The source file's path follows a CRLF line break in Rmq.
    ligne.fixe("Rmq", "Récupération Money Manager EX : \r\n" + parametres_.sNomFicMNY);
    dossier.poste(ligne);
}

} // namespace orvane
