/*
 * Runs the five-page migration wizard: pages stacked in a scroll area above a bar of four buttons.
 * Every field change calls MajBoutons, which passes the texts to the window-free
 * orvane::MajBoutons. It also passes whether the page 1 source and the page 2 dossier were
 * accepted. Those two answers come from ExamineSourceChoisie and ExamineDossierSaisi, run 400 ms
 * after typing pauses or when a field is left. bSuivClick checks the current page again before
 * turning it. On the last page it calls LanceMigration, which hides the wizard, runs the migration
 * window modally, and reports with AnnonceFin. done, reached by every ending, removes the folders
 * created for the proposed dossier if they stayed empty.
 */
#include "app/Main.h"

#include "app/Assistant.h"
#include "apparence/Centrage.h"
#include "apparence/TexteQt.h"
#include "common/Chemins.h"
#include "common/Texte.h"
#include "data/ExamenSource.h"
#include "data/VersionsMmex.h"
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
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedWidget>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>
#include <initializer_list>
#include <memory>

namespace orvane {

namespace {

constexpr int largeurClient = 755;
constexpr int hauteurClient = 468;
// Also sets the banner height on page 0: 468 − 47 = 421 pixels.
constexpr int hauteurBarreBoutons = 47;
constexpr int largeurBandeau = 145;

// Plain text, so a path or message containing '<' is never read as rich text.
QLabel* Libelle(const QString& texte, QWidget* parent)
{
    auto* libelle = new QLabel(texte, parent);
    libelle->setTextFormat(Qt::PlainText);
    return libelle;
}

// One paragraph: each text a label of its own, one line under the other.
void Paragraphe(QVBoxLayout* disposition, QWidget* parent, std::initializer_list<QString> lignes, int espaceAvant = 10)
{
    // Each line gets its own label, so the texts break only where the list breaks them.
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
    // The fields are 21 pixels high at least, whatever the style gives.
    edition->setMinimumHeight(21);
    return edition;
}

// Which files are read, in the words of the refusal of a file too recent.
QString TexteVersionsLues()
{
    // The versions come from versionsMmexLues and are inserted in place of %1.
    return QStringLiteral("Les fichiers de Money Manager EX 0.9 à aujourd'hui sont compatibles (base de données, "
                          "versions lues\u00a0: %1).")
        .arg(TexteQt(std::string(versionsMmexLues)));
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

    // Refusing keeps the dialog open, with the message shown over it. A folder is not checked, so
    // the base accept deals with it.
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
    // The body layout is handed back through `corps`. It gets stretch 1, so it takes all the
    // height under the header.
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
    // Created without a parent and adopted by addLayout below.
    corps = new QVBoxLayout;
    corps->setContentsMargins(44, 8, 40, 14);
    corps->setSpacing(0);
    disposition->addLayout(corps, 1);
    return page;
}

// An error sign and a text under a field: page 1's examination, page 2's verdict.
QHBoxLayout* LigneAvis(QWidget* page, const char* nomIcone, const char* nomTexte, QLabel*& icone, QLabel*& texte)
{
    // The icon stays hidden until MontreAvis shows it. The text has a minimum of one line, so the
    // page does not jump when a notice appears.
    auto* ligne = new QHBoxLayout;
    ligne->setSpacing(6);
    icone = new QLabel(page);
    icone->setObjectName(QString::fromLatin1(nomIcone));
    icone->setPixmap(Image(QStringLiteral("erreur"), QSize(16, 16)));
    icone->setAccessibleName(QStringLiteral("Erreur"));
    icone->setVisible(false);
    texte = Libelle(QString(), page);
    texte->setObjectName(QString::fromLatin1(nomTexte));
    texte->setWordWrap(true);
    texte->setMinimumHeight(texte->fontMetrics().height());
    ligne->addWidget(icone, 0, Qt::AlignTop);
    ligne->addWidget(texte, 1);
    return ligne;
}

// The palette starts from the window's each time, so a non-error notice drops a red colour left by
// an earlier error. The "refusee" property follows the same flag.
void MontreAvis(QWidget* fenetre, QLabel* icone, QLabel* libelle, const QString& texte, bool erreur)
{
    libelle->setText(texte);
    libelle->setProperty("refusee", erreur);
    QPalette couleurs = fenetre->palette();
    if (erreur)
        couleurs.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
    libelle->setPalette(couleurs);
    icone->setVisible(erreur);
}

// The stretch pushes this last line to the foot of the page.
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
    // A grey line on the top row and a white one just under it give the etched look.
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

// Builds every page before the connections. The fields and Parcourir buttons are created inside
// the CreePage functions, so connecting before them would use null pointers.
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

    // Pages must be added in the order of the page constants. page() returns the stacked index,
    // and everything compares that index with pageIntroduction … pageResume.
    nbMain = new QStackedWidget(this);
    nbMain->setObjectName(QStringLiteral("nbMain"));
    nbMain->addWidget(CreePageIntroduction());
    nbMain->addWidget(CreePageFichierMoney());
    nbMain->addWidget(CreePageFichierORVN());
    nbMain->addWidget(CreePageOptions());
    nbMain->addWidget(CreePageResume());
    // On a small screen or at a large scale the pages scroll rather than leave the screen.
    auto* defilement = new QScrollArea(this);
    defilement->setObjectName(QStringLiteral("defilement"));
    defilement->setFrameShape(QFrame::NoFrame);
    // The stack is stretched to the viewport when there is room, and a scroll bar appears only
    // when its minimum size does not fit.
    defilement->setWidgetResizable(true);
    defilement->setWidget(nbMain);
    principal->addWidget(defilement, 1);

    auto* barre = new BarreBoutons(this);
    barre->setMinimumHeight(hauteurBarreBoutons);
    barre->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* boutons = new QHBoxLayout(barre);
    boutons->setContentsMargins(8, 8, 10, 8);
    boutons->setSpacing(0);
    bApropos = Bouton(QStringLiteral("À propos..."), "bApropos", barre);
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
    // eNomFicOVD also restarts the dossier timer further down, so one keystroke triggers both
    // connections.
    for (QLineEdit* edition : {eNomFicOVD, eNom, ePrenom})
        connect(edition, &QLineEdit::textChanged, this, Protege([this] { MajBoutons(); }));
    // A typed source path is examined when the typing pauses or the field is left, not at
    // every keystroke.
    tExamen_ = new QTimer(this);
    tExamen_->setSingleShot(true);
    tExamen_->setInterval(400);
    connect(tExamen_, &QTimer::timeout, this, Protege([this] { ExamineSourceChoisie(); }));
    // Each keystroke restarts the 400 ms timer. MajBoutons runs at once, and because
    // SourceAcceptee compares the examined path with the current text, "Suivant >" turns off at
    // the first change.
    connect(eNomFicMNY, &QLineEdit::textChanged, this, Protege([this] {
                tExamen_->start();
                MajBoutons();
            }));
    connect(eNomFicMNY, &QLineEdit::editingFinished, this, Protege([this] { ExamineSourceChoisie(); }));
    // The dossier path is checked as it is typed, like the source on page 1.
    tDossier_ = new QTimer(this);
    tDossier_->setSingleShot(true);
    tDossier_->setInterval(400);
    connect(tDossier_, &QTimer::timeout, this, Protege([this] { ExamineDossierSaisi(); }));
    connect(eNomFicOVD, &QLineEdit::textChanged, this, Protege([this] { tDossier_->start(); }));
    connect(eNomFicOVD, &QLineEdit::editingFinished, this, Protege([this] { ExamineDossierSaisi(); }));
    // The filter trims the names when the focus leaves them, as eventFilter explains.
    eNom->installEventFilter(this);
    ePrenom->installEventFilter(this);

    // The size never goes under 755 × 468. It grows when the pages' minimum height plus the bar's
    // height needs more, for instance with a larger font.
    setFixedSize(QSize(largeurClient, hauteurClient)
                     .expandedTo(nbMain->minimumSizeHint() + QSize(0, barre->minimumSizeHint().height())));
}

QWidget* TfMain::CreePageIntroduction()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("Introduction"));
    // The introduction page alone paints a white background, under its banner and texts.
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
    auto* titre = Libelle(QStringLiteral("Assistant de migration depuis Money Manager EX"), page);
    titre->setObjectName(QStringLiteral("lTitre"));
    QFont grand = PoliceConception();
    grand.setBold(true);
    // The title uses the design font made bold and half as large again.
    grand.setPointSizeF(grand.pointSizeF() * 1.5);
    titre->setFont(grand);
    textes->addWidget(titre);
    Paragraphe(textes, page,
               {QStringLiteral("Bienvenue dans l'assistant de migration de vos données Money Manager EX")}, 22);
    Paragraphe(textes, page,
               {QStringLiteral("Cet assistant va vous permettre de récupérer facilement dans la version 10 ou "
                               "supérieure de "),
                QStringLiteral("Orvane vos données issues de Money Manager EX, de la version 0.9 à aujourd'hui.")},
               16);
    Paragraphe(textes, page,
               {QStringLiteral("Vous aurez besoin de votre fichier de données Money Manager EX (fichier portant "
                               "l'extension .MMB)"),
                QStringLiteral("puis de vous laisser guider par l'assistant. Un fichier au format Orvane 10 sera créé"),
                QStringLiteral("à l'issue de la migration.")},
               16);
    Paragraphe(textes, page,
               {QStringLiteral("Seules les transactions bancaires ainsi que les catégories et sous-catégories, les "
                               "comptes, "),
                QStringLiteral("les biens, les devises et leur cours ainsi que les tiers seront récupérés par cet "
                               "assistant.")},
               16);
    TexteDuBas(textes, page, QStringLiteral("Cliquez sur le bouton « Suivant » pour démarrer"));
    disposition->addLayout(textes, 1);
    return page;
}

QWidget* TfMain::CreePageFichierMoney()
{
    QVBoxLayout* corps = nullptr;
    QWidget* page = PageInterieure("FichierMoney", QStringLiteral("Sélection du fichier Money Manager EX à convertir"),
                                   QStringLiteral("Étape 1/4"), corps);
    Paragraphe(corps, page,
               {QStringLiteral("Choisissez le fichier à convertir en cliquant sur le bouton « Parcourir ».")}, 6);
    Paragraphe(corps, page, {TexteVersionsLues()});
    Paragraphe(corps, page, {QStringLiteral("Les fichiers de données Money Manager EX portent l'extension .MMB")});
    corps->addSpacing(24);
    auto* lFichier = new QLabel(QStringLiteral("&Fichier Money Manager EX :"), page);
    corps->addWidget(lFichier);
    corps->addSpacing(4);
    auto* ligne = new QHBoxLayout;
    ligne->setSpacing(8);
    eNomFicMNY = Edition("eNomFicMNY", page);
    // The label's &F shortcut moves the focus to this field.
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
    // Built by hand the same way LigneAvis builds it, with the names ExamineSourceChoisie uses.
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
               {QStringLiteral("Cliquez sur le bouton « Parcourir... » pour sélectionner facilement un répertoire et "
                               "sélectionner le nom de fichier à convertir.")},
               16);
    TexteDuBas(corps, page, QStringLiteral("Cliquez sur le bouton « Suivant » pour continuer"));
    return page;
}

QWidget* TfMain::CreePageFichierORVN()
{
    QVBoxLayout* corps = nullptr;
    QWidget* page = PageInterieure("FichierORVN",
                                   QStringLiteral("Choisissez le nom du fichier de votre dossier de comptes Orvane"),
                                   QStringLiteral("Étape 2/4"), corps);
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
    auto* lNomFichier = new QLabel(QStringLiteral("&Nom de fichier :"), page);
    eNomFicOVD = Edition("eNomFicOVD", page);
    lNomFichier->setBuddy(eNomFicOVD);
    bParcourir = Bouton(QStringLiteral("Pa&rcourir..."), "bParcourir", page);
    ligne->addWidget(lNomFichier);
    ligne->addWidget(eNomFicOVD, 1);
    ligne->addWidget(bParcourir);
    corps->addLayout(ligne);
    corps->addSpacing(6);
    // The dossier notice line; ExamineDossierSaisi fills it through MontreAvis.
    corps->addLayout(LigneAvis(page, "iAvisDossier", "lAvisDossier", iAvisDossier, lAvisDossier));
    Paragraphe(corps, page,
               {QStringLiteral("Cliquez sur le bouton « Parcourir... » pour sélectionner facilement un répertoire et "
                               "saisir un nouveau nom de fichier.")},
               16);
    TexteDuBas(corps, page, QStringLiteral("Cliquez sur le bouton « Suivant » pour continuer"));
    return page;
}

QWidget* TfMain::CreePageOptions()
{
    QVBoxLayout* corps = nullptr;
    QWidget* page = PageInterieure("Options", QStringLiteral("Indiquer les paramètres d'importation des données"),
                                   QStringLiteral("Étape 3/4"), corps);
    Paragraphe(corps, page, {QStringLiteral("Indiquez vos nom et prénom pour le fichier Orvane :")}, 6);
    corps->addSpacing(16);
    auto* grille = new QGridLayout;
    grille->setHorizontalSpacing(10);
    grille->setVerticalSpacing(8);
    eNom = Edition("eNom", page);
    ePrenom = Edition("ePrenom", page);
    eNom->setMinimumWidth(260);
    ePrenom->setMinimumWidth(260);
    auto* lNom = new QLabel(QStringLiteral("&Nom :"), page);
    auto* lPrenom = new QLabel(QStringLiteral("Prén&om :"), page);
    lNom->setBuddy(eNom); // the fields' names for screen readers
    lPrenom->setBuddy(ePrenom);
    grille->addWidget(lNom, 0, 0);
    grille->addWidget(eNom, 0, 1);
    grille->addWidget(lPrenom, 1, 0);
    grille->addWidget(ePrenom, 1, 1);
    // The empty third column takes the extra width, so the two fields stay at 260 pixels on the
    // left.
    grille->setColumnStretch(2, 1);
    corps->addLayout(grille);
    TexteDuBas(corps, page, QStringLiteral("Cliquez sur le bouton « Suivant » pour continuer"));
    return page;
}

QWidget* TfMain::CreePageResume()
{
    QVBoxLayout* corps = nullptr;
    QWidget* page = PageInterieure("Resume", QStringLiteral("Prêt à migrer votre dossier de comptes"),
                                   QStringLiteral("Étape 4/4"), corps);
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
    // The source, the dossier, the owner and what stays behind, as they will be used.
    corps->addSpacing(14);
    lResume = Libelle(QString(), page);
    lResume->setObjectName(QStringLiteral("lResume"));
    lResume->setWordWrap(true);
    // The summary can be selected and copied, paths included, but not edited.
    lResume->setTextInteractionFlags(Qt::TextSelectableByMouse);
    corps->addWidget(lResume);
    TexteDuBas(corps, page, QStringLiteral("Cliquez sur le bouton « Terminer » pour démarrer la migration"));
    return page;
}

int TfMain::page() const
{
    return nbMain->currentIndex();
}

// Reads all four fields at each call, so any page can call it after any change.
void TfMain::MajBoutons()
{
    const EtatBoutons etat
        = orvane::MajBoutons(page(), TexteStd(eNomFicMNY->text()), TexteStd(eNomFicOVD->text()), TexteStd(eNom->text()),
                             TexteStd(ePrenom->text()), SourceAcceptee(), dossierAccepte_);
    bSuiv->setText(TexteQt(etat.libelleSuiv));
    bPrec->setEnabled(etat.precActif);
    bSuiv->setEnabled(etat.suivActif);
    bApropos->setVisible(etat.aproposVisible);
}

// Shows that come from the window system, such as a restore, are skipped. Only the program's own
// show resizes, centres, and goes back to the first page.
void TfMain::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    if (evenement->spontaneous())
        return;
    AjusteAEcran(*this);
    CentreSurEcran(*this);
    FormShow();
}

void TfMain::FormShow()
{
    // After ChoisitSource the wizard opens on the source page instead of the introduction.
    nbMain->setCurrentIndex(sourceDonnee_ ? pageFichierMoney : pageIntroduction);
    MajBoutons();
    // Typing a path works at once on the source page.
    if (page() == pageFichierMoney)
        eNomFicMNY->setFocus();
    else
        bSuiv->setFocus();
}

// Accepts a local path or a "file:" URL. The field gets the absolute path with native separators,
// and it is examined even if it was examined before.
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

// True only when the last examination accepted the file and examined exactly the trimmed current
// text. For example, typing one more letter after an accepted path returns false until the new
// path is examined.
bool TfMain::SourceAcceptee() const
{
    return sourceAcceptee_ && sourceExaminee_ == TexteQt(Coupe(TexteStd(eNomFicMNY->text())));
}

// The timer is stopped so an examination still pending does not run a second time. An unchanged
// path is skipped unless memeSiDejaExaminee is set. An empty path clears the notice and leaves the
// source refused, but without an error mark.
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
        // An empty field is refused without being shown as an error.
        const bool refusee = !chemin.isEmpty() && !sourceAcceptee_;
        lExamenSource->setText(texte);
        lExamenSource->setProperty("refusee", refusee);
        QPalette couleurs = palette();
        if (refusee)
            couleurs.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
        lExamenSource->setPalette(couleurs);
        iExamenSource->setVisible(refusee);
        // Screen readers read the same notice when the field gets the focus.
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
        // The text is set only when trimming changed it.
        if (coupe != edition->text())
            edition->setText(coupe);
    }
    return QDialog::eventFilter(objet, evenement);
}

// Escape and the title bar's close button come here. An exception is shown by AfficheErreurDefaut
// instead of leaving through the event loop.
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
    // Modal, with the wizard as parent.
    TfAbout fAbout(this);
    fAbout.exec();
}

// Trims the field and checks it in order: missing folder, wrong extension, unwritable folder, then
// confirmations for an existing dossier or log. Each refusal puts the focus back in the field.
// True only when every check passes.
bool TfMain::VerifieNomDossier()
{
    eNomFicOVD->setText(TexteQt(Coupe(TexteStd(eNomFicOVD->text()))));
    const std::string chemin = TexteStd(eNomFicOVD->text());
    const VerdictDossier verdict = VerifieDossier(chemin);
    switch (verdict.genre) {
    case VerdictDossier::RepertoireAbsent:
        MsgDlgErreur(
            this, windowTitle(), QStringLiteral("Erreur"),
            TexteQt(Formate("Le fichier « %s » n'existe pas ou est incorrect. Cliquez sur le bouton « Parcourir » pour "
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
    case VerdictDossier::JournalExistant:
    case VerdictDossier::Correct: break;
    }
    // Found here as well as under the field: the folder's rights may have changed since.
    if (const AvisDossier avis = AvisSurDossier(chemin); avis.bloquant) {
        MsgDlgErreur(this, windowTitle(), QStringLiteral("Répertoire protégé en écriture"), TexteQt(avis.texte));
        eNomFicOVD->setFocus();
        return false;
    }
    // "Non" is the default: Enter never gives a file away.
    if (verdict.genre == VerdictDossier::FichierExistant
        && MsgDlgQuestionNonParDefaut(this, windowTitle(), QStringLiteral("Ce dossier existe déjà"),
                                      TexteQt(Formate("Le fichier « %s » existe déjà. Il sera remplacé par le nouveau "
                                                      "dossier à la fin de la migration, si elle aboutit.",
                                                      chemin))
                                          + QStringLiteral("\r\r\nConfirmez-vous son remplacement ?"))
               != idOui) {
        eNomFicOVD->setFocus();
        return false;
    }
    if (verdict.genre == VerdictDossier::JournalExistant
        && MsgDlgQuestionNonParDefaut(this, windowTitle(), QStringLiteral("Ce compte rendu existe déjà"),
                                      TexteQt("Le compte rendu « " + NomFichierLog(chemin)
                                              + " » existe déjà, sans le dossier « " + chemin
                                              + " »\u00a0: il peut être celui d'un autre dossier.")
                                          + QStringLiteral("\r\r\nConfirmez-vous son remplacement ?"))
               != idOui) {
        eNomFicOVD->setFocus();
        return false;
    }
    return true;
}

// On page 1 the source is examined again. On page 2 the dossier is checked. On the summary page
// the migration starts and the page stays where it is.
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
    // The page turns before the default dossier is computed. So each arrival on page 2 from page 1
    // fills the field anew, replacing what it held.
    nbMain->setCurrentIndex(page() + 1);
    if (page() == pageFichierORVN) {
        try {
            // Folders created for the proposal are added to repertoiresCrees_, for done to remove
            // if they stay empty.
            eNomFicOVD->setText(TexteQt(DossierParDefaut(
                TexteStd(eNomFicMNY->text()), plateforme().registre(), [] { return plateforme().DossierDocuments(); },
                &repertoiresCrees_)));
            ExamineDossierSaisi();
        } catch (const ErreurCreationRepertoire& erreur) {
            AfficheErreurAppli(QStringLiteral("DmDoss"), QStringLiteral("bSuivClick"), 50,
                               QStringLiteral("Erreur à la création du répertoire « %s »"),
                               {TexteQt(erreur.repertoire)});
            // By this point the wizard already shows page 2.
            throw AbandonSilencieux();
        }
    }
    // The summary is rebuilt at each arrival, from the fields as they are then.
    if (page() == pageResume)
        MajResume();
    MajBoutons();
    if (page() == pageFichierMoney)
        eNomFicMNY->setFocus();
    else if (page() == pageFichierORVN)
        eNomFicOVD->setFocus();
    else if (page() == pageOptions)
        eNom->setFocus(); // the dossier field it had is hidden now: the names are typed next
    else if (!bSuiv->hasFocus() && (!focusWidget() || !focusWidget()->isVisible()))
        bSuiv->setFocus();
}

void TfMain::bParcourirMNYClick()
{
    // The trimmed text is what selectFile receives.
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
    // Only the first selected file is used, and a dialog closed without a choice changes nothing.
    if (odNomFicMNY.exec() == QDialog::Accepted && !odNomFicMNY.selectedFiles().isEmpty()) {
        const QString choisi = odNomFicMNY.selectedFiles().constFirst();
        // A native dialog does not go through DialogueSource::accept.
        if (!ExtensionSourceCorrecte(TexteStd(choisi))) {
            SignaleExtensionSource(this);
        } else {
            // The next browse with an empty field starts in this folder.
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
    // Like page 1: the typed file, else the last folder chosen, else the documents folder.
    if (!eNomFicOVD->text().isEmpty())
        sdNomFicOVD.selectFile(eNomFicOVD->text());
    else if (!dernierRepertoireDossier_.isEmpty())
        sdNomFicOVD.setDirectory(dernierRepertoireDossier_);
    else
        sdNomFicOVD.setDirectory(TexteQt(plateforme().DossierDocuments()));
    if (sdNomFicOVD.exec() == QDialog::Accepted && !sdNomFicOVD.selectedFiles().isEmpty()) {
        const QString choisi = sdNomFicOVD.selectedFiles().constFirst();
        dernierRepertoireDossier_ = QFileInfo(choisi).absolutePath();
        eNomFicOVD->setText(QDir::toNativeSeparators(choisi));
    }
    // Runs even when the dialog was cancelled, because the field may have been trimmed just above.
    ExamineDossierSaisi();
}

// All the paths and names are trimmed here, as the checks saw them. The migration window has the
// wizard as parent and is destroyed at the end of this function. So the Migration reference taken
// before exec is still valid for AnnonceFin.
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

    AnnonceFin(migration);
    // The program ends with the wizard.
    done(QDialog::Accepted);
}

namespace {

// « 1 transaction rejetée », « 46 943 transactions rejetées »: numbers grouped the French way.
QString Nombre(std::int64_t n, const QString& singulier, const QString& pluriel)
{
    // The default locale groups the digits. |n| ≥ 2 takes the plural, and 0 and ±1 take the
    // singular. For example, 46943 gives « 46 943 transactions rejetées ».
    return QLocale().toString(static_cast<qlonglong>(n)) + u'\u00a0' + (n >= 2 || n <= -2 ? pluriel : singulier);
}

QString Chemin(const std::string& chemin)
{
    return QDir::toNativeSeparators(TexteQt(chemin));
}

} // namespace

// Success: a beep, the counts, and a question whose Oui opens the dossier. Otherwise the temporary
// dossier is removed and an information (cancel) or an error is shown. After an error the log is
// opened when one was written.
void TfMain::AnnonceFin(Migration& migration)
{
    const std::string& journal = migration.NomFicLogEcrit();
    const QString ligneJournal = journal.empty()
                                     ? QStringLiteral("Le traitement s'est arrêté avant d'écrire son compte rendu.")
                                     : QStringLiteral("Compte rendu\u00a0: %1").arg(Chemin(journal));
    if (migration.bTrtOK) {
        plateforme().JoueBip(Bip::Defaut);
        // The counts are the run's own, in the words of the log.
        const auto rejets = migration.anomalies().nombreRejets();
        const auto avertissements = migration.anomalies().nombreAvertissements();
        QString bilan = rejets == 0 ? QStringLiteral("Aucune transaction n'a été rejetée")
                                    : Nombre(rejets, QStringLiteral("transaction rejetée"),
                                             QStringLiteral("transactions rejetées"));
        if (avertissements > 0)
            bilan += QStringLiteral(", ")
                     + Nombre(avertissements, QStringLiteral("avertissement"), QStringLiteral("avertissements"));
        bilan += rejets + avertissements > 0 ? QStringLiteral("\u00a0: le compte rendu les détaille.")
                                             : QStringLiteral(".");
        const QString contenu
            = QStringLiteral("La migration du fichier Money Manager EX est terminée. ") + bilan
              + QStringLiteral("\r\r\nDossier créé\u00a0: %1\r\n").arg(Chemin(migration.parametres().sNomFicOVD))
              + ligneJournal + QStringLiteral("\r\r\nVoulez-vous ouvrir le fichier Orvane créé ?");
        const QString instruction = QStringLiteral("Migration terminée");
        const std::uint16_t reponse
            = rejets + avertissements > 0
                  ? MsgDlgQuestionAvecAction(this, windowTitle(), instruction, contenu,
                                             QStringLiteral("&Afficher le compte rendu"),
                                             [this, journal] {
                                                 OuvrePourLUtilisateur(journal, QStringLiteral("le compte rendu"));
                                             })
                  : MsgDlgQuestion(this, windowTitle(), instruction, contenu);
        if (reponse == idOui)
            OuvrePourLUtilisateur(migration.parametres().sNomFicOVD, QStringLiteral("le dossier"));
        return;
    }
    // Only the run's temporary dossier goes: a file that already lay at the path stays.
    migration.SupprimeDossierProvisoire();
    // Checked after the temporary dossier is removed, so only a file already at the path counts.
    const QString resteTelQuel = std::filesystem::exists(CheminTexte(migration.parametres().sNomFicOVD))
                                     ? QStringLiteral(" Le fichier qui portait déjà ce nom est resté tel quel.")
                                     : QString();
    if (migration.etat().bAnnulation) {
        MsgDlgInformation(this, windowTitle(), QStringLiteral("Migration annulée"),
                          QStringLiteral("Votre nouveau dossier de comptes n'a pas été créé.") + resteTelQuel
                              + QStringLiteral("\r\r\n") + ligneJournal);
        return;
    }
    // The log of the failed run, opened for the user once the message names it.
    MsgDlgErreur(this, windowTitle(), QStringLiteral("La migration n'a pas abouti"),
                 QStringLiteral("Votre nouveau dossier de comptes n'a pas été créé.") + resteTelQuel
                     + (journal.empty() ? QString() : QStringLiteral(" Le compte rendu du traitement va s'ouvrir."))
                     + QStringLiteral("\r\r\n") + ligneJournal);
    if (!journal.empty())
        OuvrePourLUtilisateur(journal, QStringLiteral("le compte rendu"));
}

// When the system cannot open the file, the message gives its path instead.
void TfMain::OuvrePourLUtilisateur(const std::string& chemin, const QString& quoi)
{
    if (plateforme().OuvreFichier(chemin, this))
        return;
    MsgDlgErreur(this, windowTitle(), QStringLiteral("Impossible d'ouvrir %1").arg(quoi),
                 QStringLiteral("Ce système n'a aucun moyen d'ouvrir ce fichier. Vous le trouverez à cet "
                                "emplacement\u00a0:\r\r\n%1")
                     .arg(Chemin(chemin)));
}

TfMain::~TfMain()
{
    // The dialog hides itself once this class's members are gone, and the focus then leaves a
    // field: its "editing finished" must not reach the half-destroyed wizard.
    eNomFicMNY->disconnect(this);
    // disconnect(this) removes every connection from these two fields to the wizard, textChanged
    // included.
    eNomFicOVD->disconnect(this);
}

// Only a blocking notice refuses the dossier. A warning such as an existing file leaves "Suivant
// >" enabled.
void TfMain::ExamineDossierSaisi()
{
    tDossier_->stop();
    const AvisDossier avis = AvisSurDossier(TexteStd(eNomFicOVD->text()));
    dossierAccepte_ = !avis.bloquant;
    MontreAvis(this, iAvisDossier, lAvisDossier, TexteQt(avis.texte), avis.erreur);
    eNomFicOVD->setAccessibleDescription(TexteQt(avis.texte));
    MajBoutons();
}

// The source is examined again, so the summary reflects the file as it is now. An examination
// error takes the place of the source line.
void TfMain::MajResume()
{
    const std::string source = Coupe(TexteStd(eNomFicMNY->text()));
    const std::string dossier = Coupe(TexteStd(eNomFicOVD->text()));
    QStringList lignes;
    lignes << QStringLiteral("Fichier Money Manager EX\u00a0: %1").arg(Chemin(source));
    QString nonRepris;
    try {
        const ExamenSource examen = ExamineSource(CheminTexte(source));
        lignes << QStringLiteral("    ") + TexteQt(examen.Resume());
        nonRepris = TexteQt(examen.ResumeNonRepris());
    } catch (const std::exception& erreur) {
        lignes << QStringLiteral("    ") + TexteQt(erreur.what());
    }
    std::error_code erreur;
    lignes << QStringLiteral("Dossier Orvane\u00a0: %1%2")
                  .arg(Chemin(dossier), std::filesystem::exists(CheminTexte(dossier), erreur)
                                            ? QStringLiteral(" (le fichier existant sera remplacé)")
                                            : QString());
    // The first name is trimmed, joined after a blank, and the whole is trimmed again. For
    // example, « Dupont » with an empty first name gives « Dupont », with no trailing blank.
    const QString titulaire = TexteQt(Coupe(TexteStd(eNom->text()) + " " + Coupe(TexteStd(ePrenom->text()))));
    lignes << QStringLiteral("Titulaire\u00a0: %1").arg(titulaire);
    if (!nonRepris.isEmpty())
        lignes << nonRepris;
    // The log counts a transfer once per account: its figure can exceed the count above.
    lignes << QStringLiteral("Dans le compte rendu, un virement compte pour deux transactions importées, une par "
                             "compte.");
    lResume->setText(lignes.join(u'\n'));
}

// QDialog::reject ends in done as well, so Annuler, Escape and a finished migration all pass here.
void TfMain::done(int resultat)
{
    // The folder proposed for the dossier goes again when nothing was put in it.
    RetireRepertoiresVides(repertoiresCrees_);
    QDialog::done(resultat);
}

} // namespace orvane
