#pragma once
// The migration window: shows the files, the current step and two progress bars while the run
// goes, starts the run by itself once shown, and turns "Annuler" into the cancel request.
#include "engine/AffichageProgression.h"
#include "engine/Horloge.h"
#include "engine/Migration.h"
#include "ui/AncModale.h"

#include <QElapsedTimer>
#include <QString>

class QLabel;
class QProgressBar;
class QPushButton;

namespace orvane {

class EnTete;
class TdmBase;

// Modal result with which the window closes.
constexpr int mrCancel = 2;

// A step caption as shown: French typography before a colon, numbers grouped.
QString LegendeFrancaise(QString legende);

class TfMigration : public TfAncModale, public AffichageProgression {
    Q_OBJECT
public:
    // The window of a run over `parametres`. facteurPause scales the run's pacing pauses (1 in
    // the program; tests run faster).
    TfMigration(QWidget* proprietaire, TdmBase& dm, ParametresMigration parametres,
                EmplacementProgramme emplacement = EmplacementProgramme::Courant(), double facteurPause = 1.0);

    // The run, whose outcome is known once the window has closed.
    Migration& migration() { return migration_; }

    // Progress display of the run.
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

    QLabel* lNomFicMNY;
    QLabel* lNomFicOVD;
    QLabel* lTableEnCours;
    QProgressBar* pbTable;
    QLabel* lTotal;
    QProgressBar* pbTotal;
    QPushButton* bAnnuler;
    bool echec() const { return echec_; } // the run stopped on an error; the window says so

signals:
    // Emitted each time the run lets events run, before they do: the moment at which a press
    // of "Annuler" is taken up.
    void evenementsTraites();

protected:
    bool event(QEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void reject() override; // Escape presses "Annuler"

private:
    void FormShow();
    void bAnnulerClick();
    void LanceRequete();
    void MontreEchec();
    static void FixePosition(QProgressBar* barre, int position, int maximum);
    void MontreLegende(const std::string& texte);

    HorlogeSysteme horloge_;
    HasardStandard hasard_;
    Migration migration_;
    double facteurPause_;
    int maxTable_ = 100;
    bool demarree_ = false;
    bool enCours_ = false;
    bool fermetureDemandee_ = false; // "Annuler" pressed while the run was going
    bool echec_ = false;
    // A running count is laid out at most every intervalleLegende ms: shaping its text on every
    // row would take most of the run's time. The latest one waits here meanwhile.
    QElapsedTimer derniereLegende_;
    std::string legendeEnAttente_;
    EnTete* enTete_ = nullptr;
    QLabel* lExplication1_ = nullptr;
    QLabel* lExplication2_ = nullptr;
};

} // namespace orvane
