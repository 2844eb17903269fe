#pragma once
// A progress display that records what the run asks of the screen and lets a test act at
// chosen moments (a cancel request during an import, a scripted answer).
#include "engine/AffichageProgression.h"
#include "engine/Horloge.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace test {

class AffichageEnregistre : public orvane::AffichageProgression {
public:
    std::vector<std::string> etapes;  // every caption, in order
    std::vector<std::string> appels;  // every call, as "Nom" or "Nom:argument"
    std::deque<bool> reponses;        // answers to DemandeConfirmation, yes by default
    std::vector<std::string> erreurs; // "instruction|contenu" of each SignaleErreur
    int avancesTotal = 0;
    bool totalRempli = false;
    int positionTable = 0;
    int maxTable = 0;
    int confirmationsDemandees = 0;
    bool annulerActif = true;
    bool fermee = false;
    // Called at each TraiteEvenements with the caption shown at that moment.
    std::function<void(const std::string& etape)> surEvenements;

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
    std::string TitreFenetre() const override { return "Migration en cours"; }
    void SignaleErreur(const std::string& titre, const std::string& instruction, const std::string& contenu) override;
    bool DemandeConfirmation(const std::string& titre, const std::string& instruction,
                             const std::string& contenu) override;
    void FermeFenetre() override;

    int nombre(const std::string& appel) const; // how many times a call was made

private:
    std::string etapeCourante_;
};

class HorlogeFixe : public orvane::Horloge {
public:
    orvane::DateHeure instant{{2026, 3, 25}, 14, 5, 9};
    orvane::DateHeure maintenant() const override { return instant; }
};

// Draws 0, 1, 2 ... 9 in turn, so that events run on exactly two rows in ten.
class HasardFixe : public orvane::Hasard {
public:
    int prochain = 0;
    void amorce(std::uint64_t) override { }
    int tire(int borne) override { return prochain++ % borne; }
};

} // namespace test
