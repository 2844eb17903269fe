#include "engine/BoucleImport.h"

#include "common/Texte.h"
#include "data/BaseSource.h"
#include "engine/EtatRun.h"

#include <charconv>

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
    // Once per source row: the caption is rebuilt in its own buffer rather than formatted anew.
    const auto marque = modele.find("%d");
    if (marque == std::string_view::npos) {
        etat_.affichage.AfficheEtape(Formate(modele, nombre));
        return;
    }
    char chiffres[24];
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, nombre).ptr;
    legende_.assign(modele.substr(0, marque));
    legende_.append(chiffres, fin);
    legende_.append(modele.substr(marque + 2));
    etat_.affichage.AfficheEtape(legende_);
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
    return nombre;
}

} // namespace orvane
