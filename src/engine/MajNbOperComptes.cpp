/*
 * Copies each row of the qCpteNbOper query into the Compte record whose key is column 0, putting
 * columns 1 and 2 into Nboper and Dernecr. Codes with no account are skipped, and the loop stops
 * on cancellation.
 */
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/Migration.h"

namespace orvane {

void Migration::MajNbOperComptes()
{
    BaseDossier& dossier = dm_.dossier();
    TableDossier compte(dossier, "Compte");
    RequeteDossier nbOper(dossier, requetes::qCpteNbOper);
    while (!etat_.bAnnulation && nbOper.suivante()) {
        auto ligne = compte.cherche("idxPrimaryKey", {nbOper.entier(0)});
        if (!ligne)
            continue;
        ligne->fixe("Nboper", nbOper.entier(1));
        ligne->fixe("Dernecr", nbOper.entier(2));
        compte.modifie(*ligne);
    }
}

} // namespace orvane
