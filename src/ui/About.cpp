/*
 * Builds the about box from top to bottom: a scaled banner, the icon beside the name, version and
 * OK button, the description lines, a two-row memory grid, and a small grey notice under a sunken
 * rule. The builder methods create the labels held in the public pointers. FormCreate then fills
 * the version and memory labels, so it must run after them. The memory figures come from the
 * platform layer, which tests can replace, and the version comes from the program file.
 */
#include "ui/About.h"

#include "apparence/Centrage.h"
#include "common/InfoVersion.h"
#include "dialogs/ErreurDefaut.h"
#include "plateforme/Plateforme.h"
#include "ui/Application.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

constexpr const char* adresseSite = "www.kelvra.fr";
constexpr const char* adresseSupport = "support@kelvra.fr";

// Plain text, so a < or & in a text is never read as markup; the object name, when given, lets the
// label be found by name.
QLabel* Libelle(const QString& texte, QWidget* parent, const char* nom = nullptr)
{
    auto* libelle = new QLabel(texte, parent);
    libelle->setTextFormat(Qt::PlainText);
    if (nom)
        libelle->setObjectName(QString::fromLatin1(nom));
    return libelle;
}

} // namespace

// Rounds to the nearest kilobyte: 1536 bytes is 1.5, which gives 2 Ko, and 2147483648 bytes gives
// 2 097 152 Ko.
QString TexteMemoire(std::uint64_t octets, const QLocale& langue)
{
    const auto ko = static_cast<qulonglong>(std::llround(static_cast<double>(octets) / 1024.0));
    QLocale groupee = langue;
    // Clearing OmitGroupSeparator forces the thousands separator, even for a locale that was set
    // to omit it.
    groupee.setNumberOptions(groupee.numberOptions() & ~QLocale::OmitGroupSeparator);
    return groupee.toString(ko) + QStringLiteral(" Ko");
}

QString TexteCharge(int pourcent)
{
    // A non-breaking space keeps the number and the sign together: 63 gives "63 %".
    return QStringLiteral("%1\u00a0%").arg(pourcent);
}

// CustomizeWindowHint limits the frame to the hints listed, so there is no minimize, maximize or
// help button.
TfAbout::TfAbout(QWidget* proprietaire, const std::filesystem::path& programme)
    : QDialog(proprietaire, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fAbout"));
    setWindowTitle(QStringLiteral("À propos du convertisseur Money Manager EX vers Orvane"));
    setFont(PoliceConception());
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    setPalette(fond);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->addWidget(Banniere());

    auto* corps = new QVBoxLayout;
    corps->setContentsMargins(20, 14, 20, 12);
    corps->setSpacing(0);
    corps->addLayout(NomVersionEtOK());
    AjouteDescription(corps);
    corps->addSpacing(18);
    corps->addLayout(Memoire());
    corps->addStretch();
    AjouteAvertissement(corps);
    principal->addLayout(corps, 1);

    // Must follow the builders, since it writes into the labels they created; an empty path means
    // the running program.
    FormCreate(programme.empty() ? CheminProgramme() : programme);

    // The designed 524 by 481, grown only when the layout's minimum needs more, then fixed so the
    // box cannot be resized.
    setFixedSize(QSize(524, 481).expandedTo(principal->totalMinimumSize()));
}

QLabel* TfAbout::Banniere()
{
    auto* banniere = new QLabel(this);
    banniere->setObjectName(QStringLiteral("banniere"));
    banniere->setFixedHeight(76);
    banniere->setPixmap(Image(QStringLiteral("banniere_apropos"), QSize(524, 76)));
    // The picture stretches to the label, which is 76 pixels high and as wide as the box.
    banniere->setScaledContents(true);
    return banniere;
}

QHBoxLayout* TfAbout::NomVersionEtOK()
{
    auto* haut = new QHBoxLayout;
    haut->setSpacing(12);
    auto* logo = new QLabel(this);
    logo->setPixmap(Image(QStringLiteral("icone"), QSize(40, 40)));
    logo->setFixedSize(40, 40);
    haut->addWidget(logo, 0, Qt::AlignTop);
    auto* nomVersion = new QVBoxLayout;
    nomVersion->setSpacing(3);
    lProductName = Libelle(QStringLiteral("Convertisseur Money Manager EX vers Orvane"), this, "lProductName");
    QFont grand = font();
    grand.setBold(true);
    grand.setPointSizeF(grand.pointSizeF() + 2);
    lProductName->setFont(grand);
    lProductVersion = Libelle({}, this, "lProductVersion");
    nomVersion->addWidget(lProductName);
    nomVersion->addWidget(lProductVersion);
    haut->addLayout(nomVersion, 1);
    bOK = new BoutonAjuste(QStringLiteral("OK"), this);
    bOK->setObjectName(QStringLiteral("bOK"));
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, Protege([this] { accept(); }));
    haut->addWidget(bOK, 0, Qt::AlignTop);
    return haut;
}

void TfAbout::AjouteDescription(QVBoxLayout* corps)
{
    // Each line is a plain label preceded by its own gap, so the numbers below are the spaces
    // above each line, in pixels.
    auto ajoute = [this, corps](const QString& texte, int espaceAvant, const char* nom = nullptr) {
        corps->addSpacing(espaceAvant);
        QLabel* libelle = Libelle(texte, this, nom);
        corps->addWidget(libelle);
        return libelle;
    };
    corps->addSpacing(14);
    lProductCopyright = ajoute(QStringLiteral("Copyright © Kelvra. Tous droits réservés."), 0, "lProductCopyright");
    ajoute(QString(), 2, "lRights");
    ajoute(QStringLiteral("Site internet officiel : %1").arg(QLatin1String(adresseSite)), 8);
    ajoute(QStringLiteral("Support technique : %1").arg(QLatin1String(adresseSupport)), 4);
    ajoute(QStringLiteral("Cet assistant permet de récupérer les données issues de Money Manager EX"), 18);
    ajoute(QStringLiteral("dans Orvane 10 ou version supérieure."), 2);
    ajoute(QString(), 2, "lTerms");
    ajoute(QStringLiteral("Cet outil est fourni sans garantie de récupération des données."), 8);
}

QGridLayout* TfAbout::Memoire()
{
    auto* memoire = new QGridLayout;
    memoire->setHorizontalSpacing(10);
    memoire->setVerticalSpacing(4);
    memoire->addWidget(Libelle(QStringLiteral("Mémoire physique disponible :"), this), 0, 0);
    PhysMem = Libelle({}, this, "PhysMem");
    memoire->addWidget(PhysMem, 0, 1);
    memoire->addWidget(Libelle(QStringLiteral("Ressources systèmes disponibles :"), this), 1, 0);
    FreeRes = Libelle({}, this, "FreeRes");
    memoire->addWidget(FreeRes, 1, 1);
    // A stretching empty third column keeps the two columns on the left at their natural widths.
    memoire->setColumnStretch(2, 1);
    return memoire;
}

void TfAbout::AjouteAvertissement(QVBoxLayout* corps)
{
    auto* ligne = new QFrame(this);
    ligne->setFrameShape(QFrame::HLine);
    ligne->setFrameShadow(QFrame::Sunken);
    corps->addWidget(ligne);
    corps->addSpacing(6);
    // One small font shared by the four notice lines, which are laid out one grey label per line.
    const QFont petite = PoliceInstallee(QStringLiteral("Arial"), 7);
    for (const QString& texte :
         {QStringLiteral(
              "Avertissement\u00a0: ce logiciel est protégé par le droit d'auteur et les traités internationaux."),
          QStringLiteral("Toute reproduction ou distribution, totale ou partielle, de ce logiciel, par quelque moyen"),
          QStringLiteral("que ce soit, est strictement interdite sans l'autorisation écrite de Kelvra et expose"),
          QStringLiteral("son auteur aux poursuites civiles et pénales prévues par la loi.")}) {
        QLabel* mention = Libelle(texte, this);
        mention->setFont(petite);
        mention->setStyleSheet(QStringLiteral("color: #505050;"));
        corps->addWidget(mention);
    }
}

void TfAbout::showEvent(QShowEvent* evenement)
{
    // Only shows asked for by the program are centred; spontaneous ones from the window system,
    // such as a restore, leave the box where it is.
    QDialog::showEvent(evenement);
    // Centred on the screen, not over the wizard that opened it.
    if (!evenement->spontaneous())
        CentreSurEcran(*this);
}

void TfAbout::FormCreate(const std::filesystem::path& programme)
{
    // Zero figures would show as 0 Ko and 100 %.
    const EtatMemoire etat = plateforme().Memoire();
    // What the labels say: the memory still available, and the share of it that is free.
    PhysMem->setText(TexteMemoire(etat.disponibleOctets));
    // The load is clamped before subtracting: a load of 37 shows 63 %, and one of 120 shows 0 %.
    FreeRes->setText(TexteCharge(100 - std::clamp(etat.chargePourcent, 0, 100)));
    // The four numbers read from the file fill "Version a.b.c.d", major first.
    const VersionFichierInfo version = VersionFichier(programme);
    lProductVersion->setText(QStringLiteral("Version %1.%2.%3.%4")
                                 .arg(version.majeure)
                                 .arg(version.mineure)
                                 .arg(version.revision)
                                 .arg(version.construction));
}

} // namespace orvane
