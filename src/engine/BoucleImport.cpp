#include "engine/BoucleImport.h"

#include "common/Texte.h"
#include "data/BaseSource.h"
#include "engine/Migration.h"

namespace orvane {

BoucleImport::BoucleImport(Migration& migration, int nombreLignes) : migration_(migration)
{
    auto& affichage = migration_.affichage();
    affichage.FixeBarreTable(0);
    affichage.FixeMaxBarreTable(nombreLignes);
    affichage.TraiteEvenements();
}

bool BoucleImport::continuer() const
{
    return !migration_.bAnnulation;
}

void BoucleImport::legende(std::string_view modele, long long compte)
{
    migration_.affichage().AfficheEtape(Formate(modele, compte));
}

void BoucleImport::evenementsAuHasard()
{
    if (migration_.hasard().tire(10) < 2)
        migration_.affichage().TraiteEvenements();
}

void BoucleImport::ligneTraitee()
{
    migration_.affichage().AvanceBarreTable();
    migration_.affichage().TraiteEvenements();
}

void BoucleImport::parcourt(JeuSource& jeu, const std::function<void()>& traiteLigne)
{
    while (continuer() && jeu.suivante()) {
        traiteLigne();
        ligneTraitee();
    }
}

int BoucleImport::termine(std::string_view ligneCompte, int compte, Pause pause)
{
    if (pause == Pause::Avant) {
        migration_.affichage().TraiteEvenements();
        migration_.affichage().Pause(500);
    }
    migration_.EcritLog(Formate(ligneCompte, compte));
    return compte;
}

} // namespace orvane
