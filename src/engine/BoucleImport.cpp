/*
 * Runs the shared import frame on the run state held by reference: the display's table bar, event
 * processing and pause, the cancel flag and the log. parcourt alternates the caller's row handler
 * with ligneTraitee until rows run out or bAnnulation is set. termine writes the closing count to
 * the log.
 */
#include "engine/BoucleImport.h"

#include "common/Texte.h"
#include "data/BaseSource.h"
#include "engine/EtatRun.h"

namespace orvane {

BoucleImport::BoucleImport(EtatRun& etat, int nombreLignes) : etat_(etat)
{
    etat_.affichage.FixeBarreTable(0);
    etat_.affichage.FixeMaxBarreTable(nombreLignes);
    etat_.affichage.TraiteEvenements();
}

bool BoucleImport::continuer() const
{
    return !etat_.bAnnulation;
}

void BoucleImport::legende(std::string_view modele, long long nombre)
{
    etat_.affichage.AfficheEtape(Formate(modele, nombre));
}

void BoucleImport::evenementsAuHasard()
{
    if (etat_.hasard.tire(10) < 2)
        etat_.affichage.TraiteEvenements();
}

void BoucleImport::ligneTraitee()
{
    etat_.affichage.AvanceBarreTable();
    etat_.affichage.TraiteEvenements();
}

void BoucleImport::parcourt(JeuSource& source, const std::function<void()>& traiteLigne)
{
    // continuer() is tested before suivante(), so no row is fetched once cancelled. A cancel
    // raised during traiteLigne stops the walk only after that row's progress step.
    while (continuer() && source.suivante()) {
        traiteLigne();
        ligneTraitee();
    }
}

int BoucleImport::termine(std::string_view ligneNombre, int nombre, Pause pause)
{
    if (pause == Pause::Avant) {
        etat_.affichage.TraiteEvenements();
        etat_.affichage.Pause(500);
    }
    etat_.EcritLog(Formate(ligneNombre, nombre));
    // The count comes back unchanged, so a caller can return termine's result directly.
    return nombre;
}

} // namespace orvane
