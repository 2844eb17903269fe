#pragma once
// What the run needs of the screen. The migration window provides it; so do the batch
// converter and the tests, so that the run behaves the same everywhere.
#include "data/ExamenSource.h"

#include <string>

namespace orvane {

inline constexpr int maxBarreTotal = 15; // the overall bar's maximum, in every display

// A step's caption ends with "..."; any other is an importer's running count, which changes on
// every row.
inline bool EstLegendeEtape(const std::string& texte)
{
    return texte.size() >= 3 && texte.compare(texte.size() - 3, 3, "...") == 0;
}

class AffichageProgression {
public:
    virtual ~AffichageProgression() = default;

    virtual void AfficheEtape(const std::string& texte) = 0; // current step caption
    virtual void FixeBarreTable(int position) = 0;
    virtual void FixeMaxBarreTable(int maximum) = 0;
    virtual void AvanceBarreTable() = 0;
    virtual void RemplitBarreTable() = 0;
    virtual void AvanceBarreTotal() = 0; // one step of maxBarreTotal
    virtual void RemplitBarreTotal() = 0;
    // Lets pending window events run; the cancel request can only run in here.
    virtual void TraiteEvenements() = 0;
    virtual void Pause(int millisecondes) = 0; // waits without handling events
    virtual void CurseurOccupe(bool occupe) = 0;
    virtual void ActiveAnnuler(bool actif) = 0;
    virtual std::string TitreFenetre() const = 0;
    virtual void SignaleErreur(const std::string& titre, const std::string& instruction, const std::string& contenu)
        = 0;
    // true for yes.
    virtual bool DemandeConfirmation(const std::string& titre, const std::string& instruction,
                                     const std::string& contenu)
        = 0;
    virtual void FermeFenetre() = 0;
    // What the examination found in the source, said before anything is written: the batch
    // converter prints it; the wizard has shown it on its source page already.
    virtual void AnnonceSource(const ExamenSource&) { }
};

} // namespace orvane
