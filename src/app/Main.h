#pragma once
// The wizard, the program's main window: five pages that gather the source file, the new
// dossier's path and its owner's names, then the migration and its outcome.
#include "engine/Migration.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace orvane {

class TdmBase;

struct OptionsAssistant {
    EmplacementProgramme emplacement = EmplacementProgramme::Courant(); // where the template lies
    double facteurPause = 1.0; // scales the run's pacing; tests shorten it
};

class TfMain : public QDialog {
    Q_OBJECT
public:
    explicit TfMain(TdmBase& dm, OptionsAssistant options = {});

    int page() const;
    void MajBoutons();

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

protected:
    void showEvent(QShowEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    void reject() override; // Escape presses "Annuler"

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

    TdmBase& dm_;
    OptionsAssistant options_;
};

} // namespace orvane
