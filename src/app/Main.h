#pragma once
// The wizard, the program's main window: five pages that gather the source file, the new
// dossier's path and its owner's names, then the migration and its outcome.
#include "engine/Migration.h"

#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace orvane {

class TdmBase;

struct OptionsAssistant {
    EmplacementProgramme emplacement = EmplacementProgramme::Courant(); // where the template lies
    double facteurPause = 1.0;                                          // scales the run's pacing; tests shorten it
};

class TfMain : public QDialog {
    Q_OBJECT
public:
    explicit TfMain(TdmBase& dm, OptionsAssistant options = {});
    ~TfMain() override;

    int page() const;
    void MajBoutons();
    // Starts on the source page with that file chosen (a path given on the command line).
    void ChoisitSource(const QString& chemin);
    // Examines the file named in eNomFicMNY unless that text has just been examined, and
    // shows what it is under the field; "Suivant >" stays disabled while it is refused.
    void ExamineSourceChoisie(bool memeSiDejaExaminee = false);

    QStackedWidget* nbMain;
    QPushButton* bApropos;
    QPushButton* bPrec;
    QPushButton* bSuiv;
    QPushButton* bAnnuler;
    QPushButton* bParcourirMNY;
    QPushButton* bParcourir;
    QLineEdit* eNomFicMNY;
    QLineEdit* eNomFicOVD;
    QLineEdit* eNom;
    QLineEdit* ePrenom;
    QLabel* lExamenSource; // the source's summary, or why it is refused
    QLabel* iExamenSource; // the error sign beside a refusal
    QLabel* lAvisDossier;  // what page 2 says of the dossier path
    QLabel* iAvisDossier;
    QLabel* lResume; // page 4: what is about to happen

    // Checks the dossier path of page 2 and says what it found under the field.
    void ExamineDossierSaisi();

protected:
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void reject() override; // Escape presses "Annuler"
    void done(int resultat) override;

private:
    QWidget* CreePageIntroduction();
    QWidget* CreePageFichierMoney();
    QWidget* CreePageFichierORVN();
    QWidget* CreePageOptions();
    QWidget* CreePageResume();

    void FormShow();
    void bPrecClick();
    void bSuivClick();
    void bAnnulerClick();
    void bAproposClick();
    void bParcourirMNYClick();
    void bParcourirClick();
    bool VerifieNomDossier();
    void LanceMigration();

    bool SourceAcceptee() const;
    void MajResume();
    // Opens a file or folder for the user; when the system has no way to, says so with its path.
    void OuvrePourLUtilisateur(const std::string& chemin, const QString& quoi);
    void AnnonceFin(Migration& migration);

    TdmBase& dm_;
    OptionsAssistant options_;
    QTimer* tExamen_;           // examines a typed path once the typing pauses
    QString sourceExaminee_;    // the text of eNomFicMNY last examined
    QString dernierRepertoire_; // where the last source chosen with the dialog lay
    bool sourceAcceptee_ = false;
    bool sourceDonnee_ = false; // started with a file from the command line
    QTimer* tDossier_;          // checks a typed dossier path once the typing pauses
    bool dossierAccepte_ = true;
    QString dernierRepertoireDossier_;
    std::vector<std::string> repertoiresCrees_; // made for the proposed path; removed if left empty
};

} // namespace orvane
