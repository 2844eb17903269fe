#include "app/Main.h"

#include "app/Assistant.h"
#include "apparence/Centrage.h"
#include "apparence/TexteQt.h"
#include "common/Chemins.h"
#include "common/Texte.h"
#include "data/ExamenSource.h"
#include "dialogs/ErrAppli.h"
#include "dialogs/ErreurDefaut.h"
#include "dialogs/MsgDlgV.h"
#include "plateforme/Plateforme.h"
#include "ui/About.h"
#include "ui/Application.h"
#include "ui/EnTete.h"
#include "ui/Migr.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <initializer_list>
#include <memory>

namespace orvane {

namespace {

constexpr int largeurClient = 755;
constexpr int hauteurClient = 468;
constexpr int hauteurBarreBoutons = 47;
constexpr int largeurBandeau = 145;

QLabel* Libelle(const QString& texte, QWidget* parent)
{
    auto* libelle = new QLabel(texte, parent);
    libelle->setTextFormat(Qt::PlainText);
    return libelle;
}

// One paragraph: each text a label of its own, one line under the other.
void Paragraphe(QVBoxLayout* disposition, QWidget* parent, std::initializer_list<QString> lignes, int espaceAvant = 10)
{
    disposition->addSpacing(espaceAvant);
    for (const QString& ligne : lignes)
        disposition->addWidget(Libelle(ligne, parent));
}

// A button of the wizard. None takes Enter for itself: Enter presses "Suivant >", the
// default button, wherever the focus is.
QPushButton* Bouton(const QString& texte, const char* nom, QWidget* parent)
{
    auto* bouton = new BoutonAjuste(texte, parent);
    bouton->setObjectName(QString::fromLatin1(nom));
    bouton->setAutoDefault(false);
    return bouton;
}

QLineEdit* Edition(const char* nom, QWidget* parent)
{
    auto* edition = new QLineEdit(parent);
    edition->setObjectName(QString::fromLatin1(nom));
    edition->setMinimumHeight(21);
    return edition;
}

constexpr const char* filtreSource = "Fichiers Money Manager EX (*.mmb *.emb)";

void SignaleExtensionSource(QWidget* proprietaire)
{
    MsgDlgErreur(proprietaire, proprietaire->windowTitle(), QStringLiteral("Fichier incorrect"),
                 QStringLiteral("Seuls les fichiers Money Manager EX, dont le nom se termine par « .mmb », peuvent "
                                "être convertis."));
}

// The open dialog of page 1: a full path typed in its name field must name a ".mmb" file too.
class DialogueSource : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        for (const QString& fichier : selectedFiles()) {
            if (!QFileInfo(fichier).isDir() && !ExtensionSourceCorrecte(TexteStd(fichier))) {
                SignaleExtensionSource(this);
                return;
            }
        }
        QFileDialog::accept();
    }
};

// A page of the wizard with its white header (title, step, logo); the texts go in the body.
QWidget* PageInterieure(const char* nom, const QString& titre, const QString& etape, QVBoxLayout*& corps)
{
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(nom));
    auto* disposition = new QVBoxLayout(page);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    auto* enTete = new EnTete(titre, page);
    auto* lEtape = Libelle(etape, enTete);
    lEtape->setObjectName(QStringLiteral("lEtape"));
    QFont gras = lEtape->font();
    gras.setBold(true);
    lEtape->setFont(gras);
    enTete->droite()->addWidget(lEtape);
    enTete->droite()->addSpacing(8);
    auto* logo = new QLabel(enTete);
    logo->setPixmap(Image(QStringLiteral("icone"), QSize(32, 32)));
    enTete->droite()->addWidget(logo);
    disposition->addWidget(enTete);
    corps = new QVBoxLayout;
    corps->setContentsMargins(44, 8, 40, 14);
    corps->setSpacing(0);
    disposition->addLayout(corps, 1);
    return page;
}

void TexteDuBas(QVBoxLayout* corps, QWidget* page, const QString& texte)
{
    corps->addStretch();
    corps->addWidget(Libelle(texte, page));
}

// The bottom bar's etched line, over the buttons.
class BarreBoutons : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter peintre(this);
        peintre.setPen(QColor(160, 160, 160));
        peintre.drawLine(0, 0, width(), 0);
        peintre.setPen(Qt::white);
        peintre.drawLine(0, 1, width(), 1);
    }
};

} // namespace

TfMain::TfMain(TdmBase& dm, OptionsAssistant options) : QDialog(nullptr), dm_(dm), options_(std::move(options))
{
    setObjectName(QStringLiteral("fMain"));
    setWindowTitle(QStringLiteral("Assistant de récupération de données Money Manager dans Orvane 10"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PoliceConception());
    DefinitFenetrePrincipale(this);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);

    nbMain = new QStackedWidget(this);
    nbMain->setObjectName(QStringLiteral("nbMain"));
    nbMain->addWidget(CreePageIntroduction());
    nbMain->addWidget(CreePageFichierMoney());
    nbMain->addWidget(CreePageFichierORVN());
    nbMain->addWidget(CreePageOptions());
    nbMain->addWidget(CreePageResume());
    principal->addWidget(nbMain, 1);

    auto* barre = new BarreBoutons(this);
    barre->setMinimumHeight(hauteurBarreBoutons);
    barre->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* boutons = new QHBoxLayout(barre);
    boutons->setContentsMargins(8, 8, 10, 8);
    boutons->setSpacing(0);
    bApropos = Bouton(QStringLiteral("A propos..."), "bApropos", barre);
    bPrec = Bouton(QStringLiteral("< &Précédent"), "bPrec", barre);
    bSuiv = Bouton(QStringLiteral("&Suivant >"), "bSuiv", barre);
    bAnnuler = Bouton(QStringLiteral("Annuler"), "bAnnuler", barre);
    bSuiv->setDefault(true);
    // Screen readers name the default button: it stays the default whatever has the focus.
    bSuiv->setAccessibleDescription(QStringLiteral("Bouton par défaut : la touche Entrée l'actionne."));
    boutons->addWidget(bApropos);
    boutons->addStretch();
    boutons->addWidget(bPrec);
    boutons->addWidget(bSuiv);
    boutons->addSpacing(10);
    boutons->addWidget(bAnnuler);
    principal->addWidget(barre);

    connect(bPrec, &QPushButton::clicked, this, Protege([this] { bPrecClick(); }));
    connect(bSuiv, &QPushButton::clicked, this, Protege([this] { bSuivClick(); }));
    connect(bAnnuler, &QPushButton::clicked, this, Protege([this] { bAnnulerClick(); }));
    connect(bApropos, &QPushButton::clicked, this, Protege([this] { bAproposClick(); }));
    connect(bParcourirMNY, &QPushButton::clicked, this, Protege([this] { bParcourirMNYClick(); }));
    connect(bParcourir, &QPushButton::clicked, this, Protege([this] { bParcourirClick(); }));
    for (QLineEdit* edition : {eNomFicOVD, eNom, ePrenom})
        connect(edition, &QLineEdit::textChanged, this, Protege([this] { MajBoutons(); }));
    // A typed source path is examined when the typing pauses or the field is left, not at
    // every keystroke.
    tExamen_ = new QTimer(this);
    tExamen_->setSingleShot(true);
    tExamen_->setInterval(400);
    connect(tExamen_, &QTimer::timeout, this, Protege([this] { ExamineSourceChoisie(); }));
    connect(eNomFicMNY, &QLineEdit::textChanged, this, Protege([this] {
                tExamen_->start();
                MajBoutons();
            }));
    connect(eNomFicMNY, &QLineEdit::editingFinished, this, Protege([this] { ExamineSourceChoisie(); }));
    eNom->installEventFilter(this);
    ePrenom->installEventFilter(this);

    setFixedSize(QSize(largeurClient, hauteurClient).expandedTo(principal->totalMinimumSize()));
}

QWidget* TfMain::CreePageIntroduction()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Introduction"));
    page->setAutoFillBackground(true);
    QPalette blanc = page->palette();
    blanc.setColor(QPalette::Window, Qt::white);
    page->setPalette(blanc);
    auto* disposition = new QHBoxLayout(page);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->setSpacing(0);
    auto* bandeau = new QLabel(page);
    bandeau->setObjectName(QStringLiteral("bandeau"));
    bandeau->setFixedWidth(largeurBandeau);
    bandeau->setPixmap(Image(QStringLiteral("banniere"), QSize(largeurBandeau, hauteurClient - hauteurBarreBoutons)));
    bandeau->setScaledContents(true);
    disposition->addWidget(bandeau);

    auto* textes = new QVBoxLayout;
    textes->setContentsMargins(24, 22, 20, 14);
    textes->setSpacing(0);
    auto* titre = Libelle(QStringLiteral("Assistant de migration depuis Money Manager EX 1.3"), page);
    titre->setObjectName(QStringLiteral("lTitre"));
    QFont grand = PoliceConception();
    grand.setBold(true);
    grand.setPointSizeF(grand.pointSizeF() * 1.5);
    titre->setFont(grand);
    textes->addWidget(titre);
    Paragraphe(textes, page,
               {QStringLiteral("Bienvenue dans l'assistant de migration de vos données Money Manager EX 1.3")}, 22);
    Paragraphe(textes, page,
               {QStringLiteral("Cet assistant va vous permettre de récupérer facilement dans la version 10 ou "
                               "supérieure de "),
                QStringLiteral("Orvane vos données issues de Money Manager EX 1.3.")},
               16);
    Paragraphe(textes, page,
               {QStringLiteral("Vous aurez besoin de votre fichier de données Money Manager EX (fichier portant "
                               "l'extension .MMB)"),
                QStringLiteral("puis de vous laisser guider par l'assistant. Un fichier au format Orvane 10 sera créé"),
                QStringLiteral("à l'issue de la migration.")},
               16);
    Paragraphe(textes, page,
               {QStringLiteral("Seules les transactions bancaires ainsi que les catégories et sous catégories, les "
                               "comptes, "),
                QStringLiteral("les biens, les devises et leur cours ainsi que les tiers seront récupérés par cet "
                               "assistant.")},
               16);
    TexteDuBas(textes, page, QStringLiteral("Cliquez sur le bouton 'Suivant' pour démarrer"));
    disposition->addLayout(textes, 1);
    return page;
}

QWidget* TfMain::CreePageFichierMoney()
{
    QVBoxLayout* corps = nullptr;
    QWidget* page = PageInterieure("FichierMoney", QStringLiteral("Sélection du fichier Money Manager EX à convertir"),
                                   QStringLiteral("Etape 1/4"), corps);
    Paragraphe(corps, page,
               {QStringLiteral("Choisissez le fichier à convertir en cliquant sur le bouton 'Parcourir'.")}, 6);
    Paragraphe(corps, page, {QStringLiteral("Seuls les fichiers Money Manager EX 1.3 sont compatibles.")});
    Paragraphe(corps, page, {QStringLiteral("Les fichiers de données Money Manager EX portent l'extention .MMB")});
    corps->addSpacing(24);
    auto* lFichier = Libelle(QStringLiteral("Fichier Money Manager EX :"), page);
    corps->addWidget(lFichier);
    corps->addSpacing(4);
    auto* ligne = new QHBoxLayout;
    ligne->setSpacing(8);
    eNomFicMNY = Edition("eNomFicMNY", page);
    lFichier->setBuddy(eNomFicMNY);
    // Alt+P is "< Précédent": this one is Alt+R.
    bParcourirMNY = Bouton(QStringLiteral("Pa&rcourir..."), "bParcourirMNY", page);
    ligne->addWidget(eNomFicMNY, 1);
    ligne->addWidget(bParcourirMNY);
    corps->addLayout(ligne);
    // What the chosen file is, or why it cannot be migrated, on a line of its own.
    corps->addSpacing(6);
    auto* examen = new QHBoxLayout;
    examen->setSpacing(6);
    iExamenSource = new QLabel(page);
    iExamenSource->setObjectName(QStringLiteral("iExamenSource"));
    iExamenSource->setPixmap(Image(QStringLiteral("erreur"), QSize(16, 16)));
    iExamenSource->setAccessibleName(QStringLiteral("Erreur"));
    iExamenSource->setVisible(false);
    lExamenSource = Libelle(QString(), page);
    lExamenSource->setObjectName(QStringLiteral("lExamenSource"));
    lExamenSource->setWordWrap(true);
    lExamenSource->setMinimumHeight(lExamenSource->fontMetrics().height());
    examen->addWidget(iExamenSource, 0, Qt::AlignTop);
    examen->addWidget(lExamenSource, 1);
    corps->addLayout(examen);
    Paragraphe(corps, page,
               {QStringLiteral("Cliquez sur le bouton 'Parcourir...' pour sélectionner facilement un répertoire et "
                               "sélectionner le nom de fichier à convertir..")},
               16);
    TexteDuBas(corps, page, QStringLiteral("Cliquez sur le bouton 'Suivant' pour continuer"));
    return page;
}

QWidget* TfMain::CreePageFichierORVN()
{
    QVBoxLayout* corps = nullptr;
    QWidget* page = PageInterieure("FichierORVN",
                                   QStringLiteral("Choisissez le nom du fichier de votre dossier de comptes Orvane"),
                                   QStringLiteral("Etape 2/4"), corps);
    Paragraphe(corps, page, {QStringLiteral("Choisissez le nom du fichier de comptes Orvane.")}, 6);
    Paragraphe(corps, page, {QStringLiteral("Les fichiers Orvane portent l'extension .OVD")});
    Paragraphe(corps, page,
               {QStringLiteral("Dans ce fichier seront stockées l'ensemble des données nécessaires à la constitution "
                               "de votre dossier de comptes,"),
                QStringLiteral("comme les comptes, les opérations bancaires, l'échéancier des paiements, les modèles, "
                               "les rubriques et tous les"),
                QStringLiteral("paramètres et options que vous pourrez créer lors de l'utilisation du logiciel.")});
    corps->addSpacing(24);
    auto* ligne = new QHBoxLayout;
    ligne->setSpacing(8);
    auto* lNomFichier = new QLabel(QStringLiteral("&Nom de fichier:"), page);
    eNomFicOVD = Edition("eNomFicOVD", page);
    lNomFichier->setBuddy(eNomFicOVD);
    bParcourir = Bouton(QStringLiteral("Par&courir..."), "bParcourir", page);
    ligne->addWidget(lNomFichier);
    ligne->addWidget(eNomFicOVD, 1);
    ligne->addWidget(bParcourir);
    corps->addLayout(ligne);
    Paragraphe(corps, page,
               {QStringLiteral("Cliquez sur le bouton 'Parcourir...' pour sélectionner facilement un répertoire et "
                               "saisir un nouveau nom de fichier.")},
               16);
    TexteDuBas(corps, page, QStringLiteral("Cliquez sur le bouton 'Suivant' pour continuer"));
    return page;
}

QWidget* TfMain::CreePageOptions()
{
    QVBoxLayout* corps = nullptr;
    QWidget* page = PageInterieure("Options", QStringLiteral("Indiquer les paramètres d'importation des données"),
                                   QStringLiteral("Etape 3/4"), corps);
    Paragraphe(corps, page, {QStringLiteral("Indiquez vos nom et prénom pour le fichier Orvane :")}, 6);
    corps->addSpacing(16);
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(10);
    grille->setVerticalSpacing(8);
    eNom = Edition("eNom", page);
    ePrenom = Edition("ePrenom", page);
    eNom->setMinimumWidth(260);
    ePrenom->setMinimumWidth(260);
    auto* lNom = Libelle(QStringLiteral("Nom:"), page);
    auto* lPrenom = Libelle(QStringLiteral("Prénom:"), page);
    lNom->setBuddy(eNom); // the fields' names for screen readers
    lPrenom->setBuddy(ePrenom);
    grille->addWidget(lNom, 0, 0);
    grille->addWidget(eNom, 0, 1);
    grille->addWidget(lPrenom, 1, 0);
    grille->addWidget(ePrenom, 1, 1);
    grille->setColumnStretch(2, 1);
    corps->addLayout(grille);
    TexteDuBas(corps, page, QStringLiteral("Cliquez sur le bouton 'Suivant' pour continuer"));
    return page;
}

QWidget* TfMain::CreePageResume()
{
    QVBoxLayout* corps = nullptr;
    QWidget* page = PageInterieure("Resume", QStringLiteral("Prêt à migrer votre dossier de comptes"),
                                   QStringLiteral("Etape 4/4"), corps);
    Paragraphe(corps, page,
               {QStringLiteral("Le fichier Money Manager EX sélectionné va être converti en fichier compatible avec "
                               "Orvane 10.")},
               6);
    Paragraphe(corps, page,
               {QStringLiteral("Le traitement de migration peut demander plusieurs minutes en fonction du volume de "
                               "transactions à récupérer.")});
    Paragraphe(corps, page,
               {QStringLiteral("Veillez à ne pas interrompre le traitement ou arrêter votre ordinateur pendant le "
                               "traitement.")});
    Paragraphe(corps, page,
               {QStringLiteral("Notez que le fichier Money Manager EX ne sera pas modifié durant le traitement.")});
    TexteDuBas(corps, page, QStringLiteral("Cliquez sur le bouton 'Terminer' pour démarrer la migration"));
    return page;
}

int TfMain::page() const
{
    return nbMain->currentIndex();
}

void TfMain::MajBoutons()
{
    const EtatBoutons etat = orvane::MajBoutons(page(), TexteStd(eNomFicMNY->text()), TexteStd(eNomFicOVD->text()),
                                                TexteStd(eNom->text()), TexteStd(ePrenom->text()), SourceAcceptee());
    bSuiv->setText(TexteQt(etat.libelleSuiv));
    bPrec->setEnabled(etat.precActif);
    bSuiv->setEnabled(etat.suivActif);
    bApropos->setVisible(etat.aproposVisible);
}

void TfMain::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    if (evenement->spontaneous())
        return;
    CentreSurEcran(*this);
    FormShow();
}

void TfMain::FormShow()
{
    nbMain->setCurrentIndex(sourceDonnee_ ? pageFichierMoney : pageIntroduction);
    MajBoutons();
    if (page() == pageFichierMoney)
        bParcourirMNY->setFocus();
    else
        bSuiv->setFocus();
}

void TfMain::ChoisitSource(const QString& chemin)
{
    QString fichier = chemin;
    if (fichier.startsWith(QStringLiteral("file:")))
        fichier = QUrl(fichier).toLocalFile();
    eNomFicMNY->setText(QDir::toNativeSeparators(QFileInfo(fichier).absoluteFilePath()));
    sourceDonnee_ = true;
    nbMain->setCurrentIndex(pageFichierMoney);
    ExamineSourceChoisie(true);
}

bool TfMain::SourceAcceptee() const
{
    return sourceAcceptee_ && sourceExaminee_ == TexteQt(Coupe(TexteStd(eNomFicMNY->text())));
}

void TfMain::ExamineSourceChoisie(bool memeSiDejaExaminee)
{
    tExamen_->stop();
    const QString chemin = TexteQt(Coupe(TexteStd(eNomFicMNY->text())));
    if (memeSiDejaExaminee || chemin != sourceExaminee_) {
        sourceExaminee_ = chemin;
        sourceAcceptee_ = false;
        QString texte;
        if (!chemin.isEmpty()) {
            try {
                const ExamenSource examen = ExamineSource(CheminTexte(TexteStd(chemin)));
                texte = TexteQt(examen.Resume());
                if (!examen.nonRepris.empty())
                    texte += QStringLiteral("\n") + TexteQt(examen.ResumeNonRepris());
                sourceAcceptee_ = true;
            } catch (const std::exception& erreur) {
                texte = TexteQt(erreur.what());
            }
        }
        const bool refusee = !chemin.isEmpty() && !sourceAcceptee_;
        lExamenSource->setText(texte);
        lExamenSource->setProperty("refusee", refusee);
        QPalette couleurs = palette();
        if (refusee)
            couleurs.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
        lExamenSource->setPalette(couleurs);
        iExamenSource->setVisible(refusee);
        eNomFicMNY->setAccessibleDescription(texte);
    }
    MajBoutons();
}

bool TfMain::eventFilter(QObject* objet, QEvent* evenement)
{
    // eNomExit, ePrenomExit: the names lose their surrounding blanks when the focus goes to
    // another control; not when a menu opens over the edit or another window takes the focus.
    const auto sortieVersUnControle = [evenement] {
        const Qt::FocusReason raison = static_cast<QFocusEvent*>(evenement)->reason();
        return raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason;
    };
    if (evenement->type() == QEvent::FocusOut && (objet == eNom || objet == ePrenom) && sortieVersUnControle()) {
        auto* edition = static_cast<QLineEdit*>(objet);
        const QString coupe = TexteQt(Coupe(TexteStd(edition->text())));
        if (coupe != edition->text())
            edition->setText(coupe);
    }
    return QDialog::eventFilter(objet, evenement);
}

void TfMain::reject()
{
    try {
        bAnnulerClick();
    } catch (...) {
        AfficheErreurDefaut(std::current_exception());
    }
}

void TfMain::bAnnulerClick()
{
    QDialog::reject();
}

void TfMain::bPrecClick()
{
    if (page() > pageIntroduction)
        nbMain->setCurrentIndex(page() - 1);
    MajBoutons();
}

void TfMain::bAproposClick()
{
    TfAbout fAbout(this);
    fAbout.exec();
}

bool TfMain::VerifieNomDossier()
{
    eNomFicOVD->setText(TexteQt(Coupe(TexteStd(eNomFicOVD->text()))));
    const std::string chemin = TexteStd(eNomFicOVD->text());
    const VerdictDossier verdict = VerifieDossier(chemin);
    switch (verdict.genre) {
    case VerdictDossier::RepertoireAbsent:
        MsgDlgErreur(
            this, windowTitle(), QStringLiteral("Erreur"),
            TexteQt(Formate("Le fichier '%s' n'existe pas ou est incorrect. Cliquez sur le bouton 'Parcourir' pour "
                            "sélectionner un répertoire correct plus facilement",
                            verdict.repertoire)));
        eNomFicOVD->setFocus();
        return false;
    case VerdictDossier::ExtensionIncorrecte:
        MsgDlgErreur(this, windowTitle(), QStringLiteral("Fichier incorrect"),
                     QString::fromUtf8(messageExtensionDossier));
        eNomFicOVD->setFocus();
        return false;
    case VerdictDossier::FichierExistant:
        if (MsgDlgQuestion(this, windowTitle(),
                           QStringLiteral("Le fichier existe déjà. Confirmez-vous son remplacement ?"),
                           TexteQt(Formate("Le nom de fichier '%s' existe déjà.", chemin))
                               + QStringLiteral("\r\r\nConfirmez-vous son remplacement ?"))
            == idNon) {
            eNomFicOVD->setFocus();
            return false;
        }
        return true;
    case VerdictDossier::JournalExistant:
        if (MsgDlgQuestion(this, windowTitle(),
                           QStringLiteral("Le compte rendu existe déjà. Confirmez-vous son remplacement ?"),
                           TexteQt("Le compte rendu '" + NomFichierLog(chemin) + "' existe déjà, sans le dossier '"
                                   + chemin + "' : il peut être celui d'un autre dossier.")
                               + QStringLiteral("\r\r\nConfirmez-vous son remplacement ?"))
            == idNon) {
            eNomFicOVD->setFocus();
            return false;
        }
        return true;
    case VerdictDossier::Correct: break;
    }
    return true;
}

void TfMain::bSuivClick()
{
    if (page() == pageFichierMoney) {
        // The file may have changed since it was chosen: it is looked at again.
        ExamineSourceChoisie(true);
        if (!SourceAcceptee())
            return;
    }
    if (page() == pageFichierORVN && !VerifieNomDossier())
        return;
    if (page() == pageResume) {
        LanceMigration();
        return;
    }
    nbMain->setCurrentIndex(page() + 1);
    if (page() == pageFichierORVN) {
        try {
            eNomFicOVD->setText(TexteQt(DossierParDefaut(TexteStd(eNomFicMNY->text()), plateforme().registre(),
                                                         [] { return plateforme().DossierDocuments(); })));
        } catch (const ErreurCreationRepertoire& erreur) {
            AfficheErreurAppli(QStringLiteral("DmDoss"), QStringLiteral("bSuivClick"), 50,
                               QStringLiteral("Erreur à la création du répertoire '%s'"), {TexteQt(erreur.repertoire)});
            throw AbandonSilencieux();
        }
    }
    MajBoutons();
    if (page() == pageFichierMoney)
        bParcourirMNY->setFocus();
    else if (page() == pageFichierORVN)
        eNomFicOVD->setFocus();
    else if (page() == pageOptions)
        eNom->setFocus(); // the dossier field it had is hidden now: the names are typed next
    else if (!bSuiv->hasFocus() && (!focusWidget() || !focusWidget()->isVisible()))
        bSuiv->setFocus();
}

void TfMain::bParcourirMNYClick()
{
    eNomFicMNY->setText(TexteQt(Coupe(TexteStd(eNomFicMNY->text()))));
    DialogueSource odNomFicMNY(this, QStringLiteral("Sélection du fichier Money Manager EX à convertir"));
    odNomFicMNY.setObjectName(QStringLiteral("odNomFicMNY"));
    odNomFicMNY.setAcceptMode(QFileDialog::AcceptOpen);
    odNomFicMNY.setFileMode(QFileDialog::ExistingFile);
    odNomFicMNY.setNameFilter(QString::fromLatin1(filtreSource));
    odNomFicMNY.setDefaultSuffix(QStringLiteral("mmb"));
    // Where the chosen file lies, else where the last one lay, else the documents folder;
    // never the folder the program happened to be started from.
    if (!eNomFicMNY->text().isEmpty())
        odNomFicMNY.selectFile(eNomFicMNY->text());
    else if (!dernierRepertoire_.isEmpty())
        odNomFicMNY.setDirectory(dernierRepertoire_);
    else
        odNomFicMNY.setDirectory(TexteQt(plateforme().DossierDocuments()));
    if (odNomFicMNY.exec() == QDialog::Accepted && !odNomFicMNY.selectedFiles().isEmpty()) {
        const QString choisi = odNomFicMNY.selectedFiles().constFirst();
        // A native dialog does not go through DialogueSource::accept.
        if (!ExtensionSourceCorrecte(TexteStd(choisi))) {
            SignaleExtensionSource(this);
        } else {
            dernierRepertoire_ = QFileInfo(choisi).absolutePath();
            eNomFicMNY->setText(QDir::toNativeSeparators(choisi));
            ExamineSourceChoisie(true);
        }
    }
    MajBoutons();
}

void TfMain::bParcourirClick()
{
    eNomFicOVD->setText(TexteQt(Coupe(TexteStd(eNomFicOVD->text()))));
    QFileDialog sdNomFicOVD(this, QStringLiteral("Nouveau dossier de comptes"));
    sdNomFicOVD.setObjectName(QStringLiteral("sdNomFicOVD"));
    sdNomFicOVD.setAcceptMode(QFileDialog::AcceptSave);
    // The page asks before a file is replaced, once: the dialog does not ask as well.
    sdNomFicOVD.setOption(QFileDialog::DontConfirmOverwrite);
    sdNomFicOVD.setFileMode(QFileDialog::AnyFile);
    sdNomFicOVD.setNameFilter(QStringLiteral("Dossier Orvane (*.ovd)"));
    sdNomFicOVD.setDefaultSuffix(QStringLiteral("ovd"));
    sdNomFicOVD.setSizeGripEnabled(true);
    if (!eNomFicOVD->text().isEmpty())
        sdNomFicOVD.selectFile(eNomFicOVD->text());
    if (sdNomFicOVD.exec() == QDialog::Accepted && !sdNomFicOVD.selectedFiles().isEmpty())
        eNomFicOVD->setText(QDir::toNativeSeparators(sdNomFicOVD.selectedFiles().constFirst()));
    MajBoutons();
}

void TfMain::LanceMigration()
{
    hide();
    const std::string dossier = Coupe(TexteStd(eNomFicOVD->text()));
    ParametresMigration parametres{.sNomFicMNY = Coupe(TexteStd(eNomFicMNY->text())),
                                   .sNomFicOVD = dossier,
                                   .sNomFicLog = NomFichierLog(dossier),
                                   .sNom = Coupe(TexteStd(eNom->text())),
                                   .sPrenom = Coupe(TexteStd(ePrenom->text()))};
    auto fMigration
        = std::make_unique<TfMigration>(this, dm_, std::move(parametres), options_.emplacement, options_.facteurPause);
    Migration& migration = fMigration->migration();
    fMigration->exec();

    if (migration.bTrtOK) {
        plateforme().JoueBip(Bip::Defaut);
        // The count of rows left out is the run's own, not a promise.
        const auto rejets = migration.anomalies().nombreRejets();
        const QString bilan
            = rejets == 0   ? QStringLiteral("Aucune transaction n'a été rejetée.")
              : rejets == 1 ? QStringLiteral("1 transaction a été rejetée : elle est listée dans le compte rendu.")
                            : QStringLiteral("%1 transactions ont été rejetées : elles sont listées dans le compte "
                                             "rendu.")
                                  .arg(rejets);
        if (MsgDlgQuestion(this, windowTitle(), QStringLiteral("Migration terminée"),
                           QStringLiteral("La migration du fichier Money Manager EX est terminée. ") + bilan
                               + QStringLiteral("\r\r\nVoulez-vous ouvrir le fichier Orvane créé ?"))
            == idOui)
            plateforme().OuvreFichier(migration.parametres().sNomFicOVD, this);
    } else {
        // Only the run's temporary dossier goes: a file that already lay at the path stays.
        migration.SupprimeDossierProvisoire();
        // The log this run wrote, under the name of a failed run; none when it stopped before.
        if (!migration.etat().bAnnulation && !migration.NomFicLogEcrit().empty())
            plateforme().OuvreFichier(migration.NomFicLogEcrit(), this);
    }
    // The program ends with the wizard.
    done(QDialog::Accepted);
}

} // namespace orvane
