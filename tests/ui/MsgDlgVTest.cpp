// The two message boxes: results, beeps, texts, and that only their buttons end them.
#include "dialogs/MsgDlgV.h"
#include "support/PlateformeTest.h"
#include "support/Repondeur.h"
#include "ui/Application.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using orvane::Bip;

// Each slot drives a real box through the responder: the reaction is registered before the call,
// because the call returns only once something inside the box ends it.
class MsgDlgVTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::TaitLimitesPlateforme(); }

    // Each row chooses the function, the button the responder clicks, the value the call must
    // return, the sound expected and the captions of every button; for example "question, Non"
    // calls MsgDlgQuestion, clicks "&Non" and expects 7 with Bip::Question.
    void resultatBipEtTextes_data()
    {
        QTest::addColumn<bool>("question");
        QTest::addColumn<QString>("bouton");
        QTest::addColumn<int>("resultat");
        QTest::addColumn<Bip>("bip");
        QTest::addColumn<QStringList>("boutons");
        QTest::newRow("erreur, OK") << false << "OK" << 1 << Bip::Exclamation << QStringList{"OK"};
        QTest::newRow("question, Oui") << true << "&Oui" << 6 << Bip::Question << QStringList{"&Oui", "&Non"};
        QTest::newRow("question, Non") << true << "&Non" << 7 << Bip::Question << QStringList{"&Oui", "&Non"};
    }

    void resultatBipEtTextes()
    {
        QFETCH(bool, question);
        QFETCH(QString, bouton);
        QFETCH(int, resultat);
        QFETCH(Bip, bip);
        QFETCH(QStringList, boutons);
        test::PlateformeTest plateforme;
        test::Repondeur repondeur(&plateforme);
        // Armed before the call: once the call starts, the test gets control back only through the
        // responder's reaction or the call's return.
        repondeur.clique(bouton);

        // Both functions take the same arguments, so one call line serves every row; the question
        // rows expect two buttons, the error row one.
        const auto appel = question ? orvane::MsgDlgQuestion : orvane::MsgDlgErreur;
        const int obtenu = appel(nullptr, "Migration en cours", "L'instruction", "Le contenu", {}, false, {},
                                 orvane::IconePied::Aucune);

        QCOMPARE(obtenu, resultat);
        // The platform records every sound played, so this proves exactly one sound of the row's
        // kind for the whole call.
        QCOMPARE(plateforme.bips, std::vector<Bip>{bip});
        QCOMPARE(repondeur.boites.size(), 1u);
        const auto& boite = repondeur.boites.front();
        QCOMPARE(boite.bips, 1); // the sound comes before the box
        QCOMPARE(boite.genre, question ? "question" : "erreur");
        QCOMPARE(boite.titre, "Migration en cours");
        QCOMPARE(boite.instruction, "L'instruction");
        QCOMPARE(boite.contenu, "Le contenu");
        QCOMPARE(boite.boutons, boutons);
    }

    // Mixed line ends in the content: "\r\r\n" must come out as one empty line between the two
    // sentences, so the split on '\n' gives three parts with an empty middle.
    void contenuGardeSesLignes()
    {
        test::PlateformeTest plateforme;
        test::Repondeur repondeur(&plateforme);
        repondeur.clique("&Non");
        orvane::MsgDlgQuestion(
            nullptr, "Titre", "Le fichier existe déjà. Confirmez-vous son remplacement ?",
            "Le nom de fichier '/tmp/famille.ovd' existe déjà.\r\r\nConfirmez-vous son remplacement ?");
        QCOMPARE(repondeur.boites.at(0).contenu.split('\n'),
                 (QStringList{"Le nom de fichier '/tmp/famille.ovd' existe déjà.", "",
                              "Confirmez-vous son remplacement ?"}));
    }

    // Escape and close() are both tried while the box is up; its visibility is read before the
    // "&Oui" click, and the idOui result shows that only that click ended the box.
    void niEchapNiFermetureNeLaFerment()
    {
        test::PlateformeTest plateforme;
        test::Repondeur repondeur(&plateforme);
        bool resteOuverte = false;
        repondeur.ajoute([&](QWidget* boite) {
            QTest::keyClick(boite, Qt::Key_Escape);
            boite->close();
            resteOuverte = boite->isVisible();
            test::Clique(boite, "&Oui");
        });
        QCOMPARE(orvane::MsgDlgQuestion(nullptr, "Titre", "Instruction", "Contenu"), orvane::idOui);
        QVERIFY(resteOuverte);
    }

    // Rows cover no details, details given but closed, and details opened at start with a footer;
    // the expected caption is the one before any click.
    void detailsEtPied_data()
    {
        QTest::addColumn<QString>("details");
        QTest::addColumn<bool>("ouverts");
        QTest::addColumn<QString>("pied");
        QTest::addColumn<QString>("libelleDetails"); // empty: no details control
        QTest::addColumn<bool>("detailsVisibles");
        QTest::newRow("ni détails ni pied") << "" << false << ""
                                            << "" << false;
        QTest::newRow("détails fermés") << "Cause : disque plein" << false << ""
                                        << "Détails" << false;
        QTest::newRow("détails ouverts, pied") << "Cause : disque plein" << true << "Compte rendu à côté du dossier"
                                               << "Réduire" << true;
    }

    void detailsEtPied()
    {
        QFETCH(QString, details);
        QFETCH(bool, ouverts);
        QFETCH(QString, pied);
        QFETCH(QString, libelleDetails);
        QFETCH(bool, detailsVisibles);
        test::PlateformeTest plateforme;
        test::Repondeur repondeur(&plateforme);
        QString libelle, apresClic, textePied;
        bool visibles = false, iconePied = false;
        repondeur.ajoute([&](QWidget* boite) {
            // findChild looks children up by object name and gives null when none exists, which
            // leaves the caption empty and matches the rows with no details control.
            auto* bDetails = boite->findChild<QPushButton*>("bDetails");
            libelle = bDetails ? bDetails->text() : QString();
            auto* lDetails = boite->findChild<QLabel*>("lDetails");
            visibles = lDetails && lDetails->isVisible();
            // One click must swap the caption, "Détails" to "Réduire" or back, which the
            // comparison after the call checks.
            if (bDetails) {
                bDetails->click();
                apresClic = bDetails->text();
            }
            auto* lPied = boite->findChild<QLabel*>("lPied");
            textePied = lPied ? lPied->text() : QString();
            iconePied = boite->findChild<QLabel*>("iconePied") != nullptr;
            test::Clique(boite, "OK");
        });
        // A footer icon is asked for only when there is footer text, so the lookup of "iconePied"
        // must succeed exactly when the footer is not empty.
        orvane::MsgDlgErreur(nullptr, "Titre", "Instruction", "Contenu", details, ouverts, pied,
                             pied.isEmpty() ? orvane::IconePied::Aucune : orvane::IconePied::Information);
        QCOMPARE(libelle, libelleDetails);
        QCOMPARE(visibles, detailsVisibles);
        if (!libelleDetails.isEmpty())
            QCOMPARE(apresClic, libelleDetails == "Détails" ? "Réduire" : "Détails");
        QCOMPARE(textePied, pied);
        QCOMPARE(iconePied, !pied.isEmpty());
    }
};

ORVANE_TEST_MAIN(MsgDlgVTest)
#include "MsgDlgVTest.moc"
