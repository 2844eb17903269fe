// captures: renders the wizard's pages, the migration window in the middle of a run, the
// about box, both message boxes and the application error window to PNG files, each in a
// plain window frame with its caption. Usage: captures FOLDER
#include "app/Main.h"
#include "data/DmBase.h"
#include "dialogs/ErrAppli.h"
#include "dialogs/MsgDlgV.h"
#include "support/DossierTemporaire.h"
#include "support/PlateformeTest.h"
#include "support/Repondeur.h"
#include "support/SourceTest.h"
#include "ui/About.h"
#include "ui/Application.h"
#include "ui/Migr.h"

#include <QDir>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>

#include <cstdio>
#include <string>

namespace {

QString dossierSortie;
int echecs = 0;

// The window's content in a frame drawn the same way for every capture: a light title bar
// with the program's icon, the caption and, when the window has one, the close box.
QImage Encadre(QWidget* fenetre)
{
    const QPixmap contenu = fenetre->grab();
    const qreal ratio = contenu.devicePixelRatio();
    const QSize tailleContenu = contenu.size() / ratio;
    constexpr int bord = 1;
    constexpr int hauteurTitre = 30;
    QImage image(QSize(tailleContenu.width() + 2 * bord, tailleContenu.height() + hauteurTitre + bord) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0x6f, 0x7f, 0x90));
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    const QRect titre(bord, bord, tailleContenu.width(), hauteurTitre - bord);
    QLinearGradient degrade(titre.topLeft(), titre.bottomLeft());
    degrade.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
    degrade.setColorAt(1, QColor(0xdc, 0xe4, 0xee));
    peintre.fillRect(titre, degrade);
    peintre.drawPixmap(titre.left() + 8, titre.top() + 6, orvane::Image("icone", QSize(17, 17)));
    QFont police = orvane::PoliceInstallee("DejaVu Sans", 9);
    peintre.setFont(police);
    peintre.setPen(QColor(0x20, 0x2a, 0x36));
    const bool boutonFermer = fenetre->windowFlags().testFlag(Qt::WindowCloseButtonHint)
                              || !fenetre->windowFlags().testFlag(Qt::CustomizeWindowHint);
    peintre.drawText(titre.adjusted(32, 0, boutonFermer ? -40 : -8, 0), Qt::AlignVCenter | Qt::AlignLeft,
                     fenetre->windowTitle());
    if (boutonFermer) {
        const QPointF centre(titre.right() - 18, titre.center().y() + 0.5);
        peintre.setPen(QPen(QColor(0x40, 0x4a, 0x56), 1.6, Qt::SolidLine, Qt::RoundCap));
        peintre.drawLine(centre + QPointF(-5, -5), centre + QPointF(5, 5));
        peintre.drawLine(centre + QPointF(5, -5), centre + QPointF(-5, 5));
    }
    peintre.drawPixmap(QPoint(bord, hauteurTitre), contenu);
    return image;
}

void Enregistre(QWidget* fenetre, const QString& nom)
{
    const QString chemin = dossierSortie + "/" + nom + ".png";
    if (!Encadre(fenetre).save(chemin)) {
        std::fprintf(stderr, "captures : %s n'a pas pu être écrit\n", qPrintable(chemin));
        ++echecs;
        return;
    }
    std::printf("%s\n", qPrintable(chemin));
}

// A box shown by the program: captured once laid out, then answered.
void CaptureEtRepond(test::Repondeur& repondeur, const QString& nom, const QString& bouton)
{
    repondeur.ajoute([nom, bouton](QWidget* boite) {
        Enregistre(boite, nom);
        test::Clique(boite, bouton);
    });
}

} // namespace

int main(int argc, char** argv)
{
    orvane::ApplicationOrvane application(argc, argv);
    test::TaitLimitesPlateforme();
    if (argc != 2) {
        std::fprintf(stderr, "Usage : captures DOSSIER\n");
        return 2;
    }
    dossierSortie = QString::fromLocal8Bit(argv[1]);
    // As on the French systems the program is made for, whatever this machine's settings.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QDir().mkpath(dossierSortie);

    test::PlateformeTest plateforme;
    plateforme.memoire = {16ULL << 30, 37};
    test::Repondeur repondeur(&plateforme);
    orvane::TdmBase dm;

    const QString source = "/home/marie/Documents/finances.mmb";
    const QString dossier = "/home/marie/Documents/Mes Orvane/finances.ovd";

    // The wizard, page after page, filled as a user would have filled it.
    {
        orvane::TfMain assistant(dm);
        assistant.show();
        assistant.eNomFicMNY->setText(source);
        assistant.eNomFicOVD->setText(dossier);
        assistant.eNom->setText("Martin");
        assistant.ePrenom->setText("Marie");
        const char* noms[] = {"1-introduction", "2-fichier-money", "3-dossier-orvane", "4-titulaire", "5-resume"};
        QWidget* focus[] = {assistant.bSuiv, assistant.bParcourirMNY, assistant.eNomFicOVD, assistant.eNom,
                            assistant.bSuiv};
        for (int page = 0; page < 5; ++page) {
            assistant.nbMain->setCurrentIndex(page);
            assistant.MajBoutons();
            focus[page]->setFocus();
            QCoreApplication::processEvents();
            Enregistre(&assistant, QString("assistant-%1").arg(noms[page]));
        }

        CaptureEtRepond(repondeur, "boite-erreur", "OK");
        orvane::MsgDlgErreur(&assistant, assistant.windowTitle(), "Fichier incorrect",
                             "L'extension d'un fichier de dossier de comptes doit obligatoirement être '.ovd'.");
        CaptureEtRepond(repondeur, "boite-question", "&Non");
        orvane::MsgDlgQuestion(&assistant, assistant.windowTitle(), "Migration terminée",
                               "La migration du fichier Money Manager EX est terminée. Aucune transaction n'a été "
                               "rejetée.\r\r\nVoulez-vous ouvrir le fichier Orvane créé ?");

        CaptureEtRepond(repondeur, "a-propos", "OK");
        orvane::TfAbout apropos(&assistant, std::filesystem::path(ORVANE_BIN_DIR) / "MigrMMEX");
        apropos.exec();
    }

    // The migration window in the middle of a run, on a source made here.
    {
        test::DossierTemporaire temporaire;
        const auto documents = temporaire.chemin() / "Documents";
        std::filesystem::create_directories(documents / "Mes Orvane");
        test::SourceTest mmb(documents / "finances.mmb");
        mmb.devise(1, "Euro", "EUR");
        mmb.categorie(1, "Alimentation");
        mmb.tiers(1, "Boulangerie Paul");
        mmb.compte(1, "Compte courant", 1, 1250.0);
        mmb.ferme();
        orvane::TfMigration fenetre(nullptr, dm,
                                    orvane::EmplacementProgramme{documents / "MigrMMEX", ORVANE_BIN_DIR}, 0.0);
        auto& migration = fenetre.migration();
        migration.sNomFicMNY = (documents / "finances.mmb").string();
        migration.sNomFicOVD = (documents / "Mes Orvane" / "finances.ovd").string();
        migration.sNomFicLog = orvane::NomFichierLog(migration.sNomFicOVD);
        migration.sNom = "Martin";
        migration.sPrenom = "Marie";
        bool capturee = false;
        QObject::connect(&fenetre, &orvane::TfMigration::evenementsTraites, [&] {
            if (capturee || fenetre.lTableEnCours->text() != "Récupération des tiers...")
                return;
            capturee = true;
            // Where the payee import stands after 17 of its 40 rows.
            fenetre.FixeMaxBarreTable(40);
            fenetre.FixeBarreTable(17);
            fenetre.lNomFicMNY->setText(source);
            fenetre.lNomFicOVD->setText(dossier);
            Enregistre(&fenetre, "migration-en-cours");
        });
        fenetre.exec();
        if (!capturee) {
            std::fprintf(stderr, "captures : la migration n'a pas atteint l'import des tiers\n");
            ++echecs;
        }
    }

    // The application error window, as when the data folder cannot be created.
    {
        CaptureEtRepond(repondeur, "erreur-application", "Fermer l'application");
        orvane::AfficheErreurAppli("DmDoss", "bSuivClick", 50, "Erreur à la création du répertoire '%s'",
                                   {"/home/marie/Documents/Mes Orvane"});
    }

    if (repondeur.imprevues > 0) {
        std::fprintf(stderr, "captures : %d fenêtre(s) inattendue(s)\n", repondeur.imprevues);
        ++echecs;
    }
    return echecs == 0 ? 0 : 1;
}
