// The migration window driving real runs on sources built here: what it shows, the bars, the
// cancel request by button and by Escape, a run stopped by an error, a missing template.
#ifndef Q_MOC_RUN // moc trips over the C++20 library headers that the engine brings in
#include "data/DmBase.h"
#include "support/DossierTemporaire.h"
#include "support/PlateformeTest.h"
#include "support/Repondeur.h"
#include "support/SourceTest.h"
#include "ui/Application.h"
#include "ui/Migr.h"
#endif

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A source, the window over it with its pauses cut out, and the boxes answered by the test.
class Essai {
public:
    explicit Essai(const std::filesystem::path& dossierProgramme = ORVANE_BIN_DIR)
    {
        {
            test::SourceTest source(dossier / "famille.mmb");
            source.devise(1, "Euro", "EUR");
            source.tiers(1, "Boulangerie");
        }
        fenetre = std::make_unique<orvane::TfMigration>(
            nullptr, dm,
            orvane::ParametresMigration{.sNomFicMNY = (dossier / "famille.mmb").string(),
                                        .sNomFicOVD = (dossier / "famille.ovd").string(),
                                        .sNomFicLog = (dossier / "famille_log.txt").string(),
                                        .sNom = "Dupont",
                                        .sPrenom = "Jean"},
            orvane::EmplacementProgramme{dossier / "MigrMMEX", dossierProgramme}, 0.0);
    }

    orvane::Migration& migration() { return fenetre->migration(); }

    // Runs the action once, the first time the run lets events run while the condition holds.
    void auMoment(std::function<bool()> condition, std::function<void()> action)
    {
        QObject::connect(fenetre.get(), &orvane::TfMigration::evenementsTraites, fenetre.get(),
                         [condition, action, fait = std::make_shared<bool>(false)] {
                             if (!*fait && condition()) {
                                 *fait = true;
                                 action();
                             }
                         });
    }

    bool etape(const QString& legende) const { return fenetre->lTableEnCours->text() == legende; }

    QStringList journal() const
    {
        // The log this run wrote: under the name of a failed or cancelled run when it did not complete.
        const std::filesystem::path log = fenetre->migration().NomFicLogEcrit();
        QStringList lignes = QString::fromLatin1(test::LitFichier(log)).split("\r\n");
        lignes.removeLast(); // after the last CR LF
        return lignes;
    }

    test::DossierTemporaire dossier;
    test::PlateformeTest plateforme;
    test::Repondeur repondeur{&plateforme};
    orvane::TdmBase dm;
    std::unique_ptr<orvane::TfMigration> fenetre;
};

const QString confirmation = "Confirmez-vous l'annulation du traitement ?";

} // namespace

class MigrTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::TaitLimitesPlateforme(); }

    // The paths show before the first step; the run then goes through and closes the window.
    void runCompletFermeLaFenetre()
    {
        Essai essai;
        QString source, dossier, etape;
        bool avecFermeture = false;
        essai.repondeur.surFenetre = [&](QWidget* fenetre) {
            // Queued, so after the window's show handler and before the run's first step.
            QMetaObject::invokeMethod(
                fenetre,
                [&] {
                    source = essai.fenetre->lNomFicMNY->text();
                    dossier = essai.fenetre->lNomFicOVD->text();
                    etape = essai.fenetre->lTableEnCours->text();
                },
                Qt::QueuedConnection);
            avecFermeture = fenetre->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        };

        QCOMPARE(essai.fenetre->exec(), orvane::mrCancel);

        QCOMPARE(source, QString::fromStdString(essai.migration().parametres().sNomFicMNY));
        QCOMPARE(dossier, QString::fromStdString(essai.migration().parametres().sNomFicOVD));
        QCOMPARE(etape, "<Table en cours de traitement>");
        QVERIFY(avecFermeture); // it asks to cancel, like "Annuler"
        QCOMPARE(essai.fenetre->windowTitle(), "Migration en cours");
        QVERIFY(essai.migration().bTrtOK);
        QCOMPARE(essai.fenetre->pbTotal->value(), 15);
        QCOMPARE(essai.fenetre->pbTable->value(), essai.fenetre->pbTable->maximum());
        QCOMPARE(essai.fenetre->cursor().shape(), Qt::ArrowCursor); // the busy pointer is off again
        QVERIFY(std::filesystem::exists(essai.dossier / "famille.ovd"));
        QCOMPARE(essai.journal().last(), "Aucune transaction rejetée");
        QCOMPARE(essai.repondeur.boites.size(), 0u);
    }

    // A running count changes on every row: it is laid out at most every 50 ms, the latest one
    // once that time has passed; a step's caption shows at once.
    void compteEnCoursRedessineAuPlusToutesLes50Ms()
    {
        Essai essai;
        orvane::TfMigration& f = *essai.fenetre;
        f.AfficheEtape("Récupération des tiers: 0 tiers");
        f.AfficheEtape("Récupération des tiers: 1 tiers");
        QCOMPARE(f.lTableEnCours->text(), "Récupération des tiers : 0 tiers"); // French typography
        QTest::qWait(60);
        f.TraiteEvenements();
        QCOMPARE(f.lTableEnCours->text(), "Récupération des tiers : 1 tiers");
        f.AfficheEtape("Récupération des tiers: 2 tiers");
        f.AfficheEtape("Récupération des comptes...");
        QCOMPARE(f.lTableEnCours->text(), "Récupération des comptes...");
        QTest::qWait(60);
        f.TraiteEvenements(); // the count of the step before never comes back
        QCOMPARE(f.lTableEnCours->text(), "Récupération des comptes...");
    }

    void barresBornees()
    {
        Essai essai;
        orvane::TfMigration& f = *essai.fenetre;
        f.FixeMaxBarreTable(3);
        for (int i = 0; i < 5; ++i)
            f.AvanceBarreTable();
        QCOMPARE(f.pbTable->value(), 3);
        f.FixeBarreTable(-2);
        QCOMPARE(f.pbTable->value(), 0);
        f.FixeBarreTable(9);
        QCOMPARE(f.pbTable->value(), 3);
        f.FixeMaxBarreTable(0); // an empty table: an empty bar, never the busy animation
        QCOMPARE(f.pbTable->value(), 0);
        QVERIFY(f.pbTable->maximum() > f.pbTable->minimum());
        f.RemplitBarreTable(); // filled means full, even for an empty table
        QCOMPARE(f.pbTable->value(), f.pbTable->maximum());
        for (int i = 0; i < 20; ++i)
            f.AvanceBarreTotal();
        QCOMPARE(f.pbTotal->value(), 15);
    }

    // "Annuler" or Escape during the payee step asks the question; the answer sets the flag and
    // the run, not the press, closes the window.
    void annulationPendantLeRun_data()
    {
        QTest::addColumn<QString>("geste");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<bool>("annule");
        QTest::newRow("Annuler, Oui") << "Annuler"
                                      << "&Oui" << true;
        QTest::newRow("Annuler, Non") << "Annuler"
                                      << "&Non" << false;
        QTest::newRow("Échap, Oui") << "Échap"
                                    << "&Oui" << true;
        QTest::newRow("case de fermeture, Oui") << "fermeture"
                                                << "&Oui" << true;
        QTest::newRow("case de fermeture, Non") << "fermeture"
                                                << "&Non" << false;
    }

    void annulationPendantLeRun()
    {
        QFETCH(QString, geste);
        QFETCH(QString, reponse);
        QFETCH(bool, annule);
        Essai essai;
        bool ouverteApresReponse = false;
        essai.repondeur.clique(reponse);
        essai.auMoment([&] { return essai.etape("Récupération des tiers..."); },
                       [&] {
                           if (geste == "Échap")
                               QTest::keyClick(essai.fenetre.get(), Qt::Key_Escape);
                           else if (geste == "fermeture") // the close box, Alt+F4
                               essai.fenetre->close();
                           else
                               QTest::mouseClick(essai.fenetre->bAnnuler, Qt::LeftButton);
                           ouverteApresReponse = essai.fenetre->isVisible();
                       });

        QCOMPARE(essai.fenetre->exec(), orvane::mrCancel);

        QCOMPARE(essai.repondeur.boites.size(), 1u);
        const auto& question = essai.repondeur.boites.front();
        QCOMPARE(question.genre, "question");
        QCOMPARE(question.titre, "Migration en cours");
        QCOMPARE(question.instruction, confirmation);
        QCOMPARE(question.contenu, "Si vous annulez le traitement, votre nouveau dossier ne sera pas créé.");
        QVERIFY(ouverteApresReponse);
        QCOMPARE(essai.migration().etat().bAnnulation, annule);
        QCOMPARE(essai.migration().bTrtOK, !annule);
        QCOMPARE(essai.journal().last(), annule ? "Traitement annulé par l'utilisateur" : "Aucune transaction rejetée");
    }

    // While the template is copied and prepared, neither the button nor Escape asks anything.
    void annulerInactifPendantLaPreparation()
    {
        Essai essai;
        bool inactif = false;
        bool actifEnsuite = false;
        essai.auMoment(
            [&] { return essai.etape("Création du fichier Orvane...") && essai.fenetre->pbTable->value() >= 1; },
            [&] {
                inactif = !essai.fenetre->bAnnuler->isEnabled();
                QTest::mouseClick(essai.fenetre->bAnnuler, Qt::LeftButton);
                QTest::keyClick(essai.fenetre.get(), Qt::Key_Escape);
            });
        essai.auMoment([&] { return essai.etape("Récupération des devises..."); },
                       [&] { actifEnsuite = essai.fenetre->bAnnuler->isEnabled(); });

        essai.fenetre->exec();

        QVERIFY(inactif);
        QVERIFY(actifEnsuite);
        QCOMPARE(essai.repondeur.boites.size(), 0u);
        QVERIFY(essai.migration().bTrtOK);
    }

    // An error stops the run: it is shown, then the window stays open saying that the
    // migration failed, and its button, Escape or the window manager close it without a
    // question: nothing is left to cancel.
    void erreurLaisseLaFenetreOuverte_data()
    {
        QTest::addColumn<QString>("fermeture");
        QTest::newRow("Fermer") << "Fermer";
        QTest::newRow("Échap") << "Échap";
        QTest::newRow("gestionnaire de fenêtres") << "close";
    }

    void erreurLaisseLaFenetreOuverte()
    {
        QFETCH(QString, fermeture);
        Essai essai;
        {
            // A date the run refuses: the run stops at that transaction.
            std::filesystem::remove(essai.dossier / "famille.mmb");
            test::SourceTest source(essai.dossier / "famille.mmb");
            source.devise(1, "Euro", "EUR");
            source.compte(1, "Compte courant", 1);
            source.operation(1, 1, "Withdrawal", 10, "26/04/2018");
        }
        bool resteOuverte = false;
        QStringList textes;
        bool boutonActif = false;
        QStringList coupes; // texts shown in less than their height
        essai.repondeur.ajoute([&](QWidget* boite) {
            test::Clique(boite, "OK");
            QMetaObject::invokeMethod(
                essai.fenetre.get(),
                [&] {
                    orvane::TfMigration& f = *essai.fenetre;
                    resteOuverte = f.isVisible();
                    textes << f.windowTitle();
                    for (QLabel* libelle : f.findChildren<QLabel*>())
                        if (!libelle->text().isEmpty())
                            textes << libelle->text();
                    boutonActif = f.bAnnuler->isEnabled();
                    QCoreApplication::sendPostedEvents(); // the layout that follows the new texts
                    for (QLabel* libelle : f.findChildren<QLabel*>())
                        if (libelle->isVisible() && libelle->height() < libelle->sizeHint().height())
                            coupes << libelle->text();
                    if (fermeture == "Fermer")
                        QTest::mouseClick(f.bAnnuler, Qt::LeftButton);
                    else if (fermeture == "Échap")
                        QTest::keyClick(&f, Qt::Key_Escape);
                    else
                        f.close();
                },
                Qt::QueuedConnection);
        });

        QCOMPARE(essai.fenetre->exec(), orvane::mrCancel);

        QCOMPARE(essai.repondeur.boites.size(), 1u);
        QCOMPARE(essai.repondeur.boites[0].genre, "message");
        QCOMPARE(essai.repondeur.boites[0].contenu,
                 QString("Transaction n° 1 du fichier Money Manager EX : « 26/04/2018 » n'est pas une date valide : la "
                         "forme AAAA-MM-JJ est attendue."));
        QVERIFY(resteOuverte);
        QVERIFY(boutonActif);
        QVERIFY2(coupes.isEmpty(), qPrintable(coupes.join(" | ")));
        QVERIFY(essai.fenetre->echec());
        QCOMPARE(essai.fenetre->bAnnuler->text(), "Fermer");
        QCOMPARE(textes.value(0), "Échec de la migration");
        QVERIFY(textes.contains("La migration a échoué"));
        QVERIFY(!textes.contains("Migration en cours, veuillez patienter..."));
        // The log the failed run wrote is named where the window says that it failed.
        QVERIFY(textes.contains("Le compte rendu du traitement en donne le détail :\n"
                                + QString::fromStdString(essai.migration().NomFicLogEcrit())));
        QVERIFY(textes.contains("Le traitement s'est arrêté sur l'erreur signalée : votre nouveau dossier de comptes "
                                "n'a pas été créé."));
        QVERIFY(!essai.migration().etat().bAnnulation);
        QVERIFY(!essai.migration().bTrtOK);
        const QStringList journal = essai.journal();
        QCOMPARE(journal.size() >= 3 ? journal[journal.size() - 3] : QString(), "0 biens importés");
        QCOMPARE(journal[journal.size() - 2], "");
        QVERIFY(journal.last().contains("« 26/04/2018 » n'est pas une date valide"));
    }

    void modeleAbsent()
    {
        test::DossierTemporaire sansModele;
        Essai essai(sansModele.chemin());
        essai.repondeur.clique("OK");

        QCOMPARE(essai.fenetre->exec(), orvane::mrCancel);

        QCOMPARE(essai.repondeur.boites.size(), 1u);
        const auto& erreur = essai.repondeur.boites.front();
        QCOMPARE(erreur.genre, "erreur");
        QCOMPARE(erreur.titre, "Migration en cours");
        QCOMPARE(erreur.instruction, "Une erreur est survenue pendant la création du fichier Orvane. Consultez le "
                                     "compte rendu du traitement.");
        QCOMPARE(erreur.contenu, "Une erreur irrécupérable est survenue pendant la création du fichier Orvane. "
                                 "Consultez le compte rendu du traitement.");
        QVERIFY(!essai.migration().bTrtOK);
        // The seven lines, an empty one, and why: the template is missing, named by its path.
        QCOMPARE(essai.journal().size(), 9);
        QVERIFY(essai.journal().last().contains("Orvane10.ovm » est introuvable"));
    }
};

ORVANE_TEST_MAIN(MigrTest)
#include "MigrTest.moc"
