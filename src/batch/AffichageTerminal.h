#pragma once
// The progress display of the batch converter: on a terminal the caption and both bars are
// redrawn in place; elsewhere one plain line per step. Ctrl+C asks for the cancellation.
#include "engine/AffichageProgression.h"

#include <chrono>
#include <functional>
#include <iosfwd>
#include <string>

namespace orvane {

class AffichageTerminal : public AffichageProgression {
public:
    AffichageTerminal(std::ostream& sortie, bool terminal);
    ~AffichageTerminal() override;

    // Called from TraiteEvenements when the user pressed Ctrl+C while cancelling is allowed.
    std::function<void()> surDemandeAnnulation;

    void AfficheEtape(const std::string& texte) override;
    void FixeBarreTable(int position) override;
    void FixeMaxBarreTable(int maximum) override;
    void AvanceBarreTable() override;
    void RemplitBarreTable() override;
    void AvanceBarreTotal() override;
    void RemplitBarreTotal() override;
    void TraiteEvenements() override;
    void Pause(int millisecondes) override;
    void CurseurOccupe(bool occupe) override;
    void ActiveAnnuler(bool actif) override;
    std::string TitreFenetre() const override;
    void SignaleErreur(const std::string& titre, const std::string& instruction, const std::string& contenu) override;
    bool DemandeConfirmation(const std::string& titre, const std::string& instruction,
                             const std::string& contenu) override;
    void FermeFenetre() override;
    // The source's summary and what the dossier will not receive, before the run writes anything.
    void AnnonceSource(const ExamenSource& examen) override;

private:
    void redessine(bool force);
    void termineLigne();

    std::ostream& sortie_;
    bool terminal_;
    std::string etape_;
    int positionTable_ = 0;
    int maxTable_ = 100;
    int positionTotal_ = 0;
    bool annulerActif_ = true;
    bool ligneEnCours_ = false;
    std::chrono::steady_clock::time_point dernierDessin_{};
};

// Installs the handler of Ctrl+C, SIGTERM and SIGHUP for the life of the object.
class InterceptionInterruption {
public:
    InterceptionInterruption();
    ~InterceptionInterruption();
    InterceptionInterruption(const InterceptionInterruption&) = delete;
    InterceptionInterruption& operator=(const InterceptionInterruption&) = delete;
    static bool demandee(); // true once after each Ctrl+C
};

} // namespace orvane
