/*
 * Implements a progress display that records what a run asks of the screen. Each override appends
 * its call to appels, with its argument when it has one, and several also update a public field
 * (bar positions, caption, flags), so a test can check both the order of calls and the final
 * state. TraiteEvenements passes the current caption to the surEvenements hook, letting a test act
 * in the middle of a run. DemandeConfirmation replays scripted answers from reponses, and nombre
 * counts recorded calls.
 */
#include "support/AffichageEnregistre.h"

#include <algorithm>

namespace test {

void AffichageEnregistre::AfficheEtape(const std::string& texte)
{
    etapes.push_back(texte);
    // Kept for the TraiteEvenements hook, which receives the caption shown at that moment; it is
    // empty until the first AfficheEtape.
    etapeCourante_ = texte;
    appels.push_back("AfficheEtape:" + texte);
}

void AffichageEnregistre::FixeBarreTable(int position)
{
    positionTable = position;
    appels.push_back("FixeBarreTable:" + std::to_string(position));
}

void AffichageEnregistre::FixeMaxBarreTable(int maximum)
{
    maxTable = maximum;
    appels.push_back("FixeMaxBarreTable:" + std::to_string(maximum));
}

void AffichageEnregistre::AvanceBarreTable()
{
    ++positionTable;
    appels.push_back("AvanceBarreTable");
}

void AffichageEnregistre::RemplitBarreTable()
{
    // Filling jumps straight to the maximum, e.g. with max 50 and position 12 the position becomes
    // 50.
    positionTable = maxTable;
    appels.push_back("RemplitBarreTable");
}

void AffichageEnregistre::AvanceBarreTotal()
{
    ++avancesTotal;
    appels.push_back("AvanceBarreTotal");
}

void AffichageEnregistre::RemplitBarreTotal()
{
    totalRempli = true;
    appels.push_back("RemplitBarreTotal");
}

void AffichageEnregistre::TraiteEvenements()
{
    appels.push_back("TraiteEvenements");
    // The call is recorded before the hook runs, so it appears in appels even if the hook throws,
    // e.g. to cancel.
    if (surEvenements)
        surEvenements(etapeCourante_);
}

void AffichageEnregistre::Pause(int millisecondes)
{
    appels.push_back("Pause:" + std::to_string(millisecondes));
}

void AffichageEnregistre::CurseurOccupe(bool occupe)
{
    appels.push_back(occupe ? "CurseurOccupe:1" : "CurseurOccupe:0");
}

void AffichageEnregistre::ActiveAnnuler(bool actif)
{
    annulerActif = actif;
    appels.push_back(actif ? "ActiveAnnuler:1" : "ActiveAnnuler:0");
}

// The title is dropped; only instruction and content are kept, joined by "|".
void AffichageEnregistre::SignaleErreur(const std::string&, const std::string& instruction, const std::string& contenu)
{
    erreurs.push_back(instruction + "|" + contenu);
    appels.push_back("SignaleErreur");
}

bool AffichageEnregistre::DemandeConfirmation(const std::string&, const std::string&, const std::string&)
{
    ++confirmationsDemandees;
    appels.push_back("DemandeConfirmation");
    // An empty queue answers yes, so tests that script nothing get every confirmation; scripted
    // answers are used once each, in order.
    if (reponses.empty())
        return true;
    const bool reponse = reponses.front();
    reponses.pop_front();
    return reponse;
}

void AffichageEnregistre::FermeFenetre()
{
    fermee = true;
    appels.push_back("FermeFenetre");
}

// Matches whole strings only, so a call with an argument must be given in full, e.g. "Pause:100",
// not "Pause".
int AffichageEnregistre::nombre(const std::string& appel) const
{
    return static_cast<int>(std::count(appels.begin(), appels.end(), appel));
}

} // namespace test
