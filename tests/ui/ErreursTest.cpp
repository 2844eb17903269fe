// The default error display and the application error window.
#include "common/Erreurs.h"
#include "dialogs/ErrAppli.h"
#include "dialogs/ErreurDefaut.h"
#include "support/PlateformeTest.h"
#include "support/Repondeur.h"
#include "ui/Application.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

#include <functional>

using orvane::Bip;

namespace {

// An object whose event handler fails the way a test asks.
class Lanceur : public QObject {
public:
    // The callback that event() runs for each QEvent::User event. The test assigns it before each
    // send, so one object can first throw and then just record that it ran.
    std::function<void()> lance;

protected:
    // lance() runs before the base handler, so an exception it throws leaves event() inside
    // sendEvent, the way an error leaves a real handler. Events of every other type go straight to
    // QObject::event.
    bool event(QEvent* evenement) override
    {
        if (evenement->type() == QEvent::User)
            lance();
        return QObject::event(evenement);
    }
};

} // namespace

// Data-driven QTest cases: each X_data slot fills a table of rows, and the slot of the same name
// without _data runs once per row, reading its columns through QFETCH.
class ErreursTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test slot, so whatever test::TaitLimitesPlateforme sets up holds
    // for every row below.
    void initTestCase() { test::TaitLimitesPlateforme(); }

    // Per these rows, MessageAffiche adds a full stop only after a letter or a closing French
    // guillemet. A trailing blank, full stop or parenthesis is kept as it is, and an empty message
    // stays empty rather than becoming ".".
    void messageAffiche_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("affiche");
        QTest::newRow("finit par une lettre") << "Le disque est plein"
                                              << "Le disque est plein.";
        QTest::newRow("finit par un point") << "Le disque est plein."
                                            << "Le disque est plein.";
        QTest::newRow("finit par un blanc") << "Le disque est plein "
                                            << "Le disque est plein ";
        QTest::newRow("finit par une parenthèse") << "Erreur (code 5)"
                                                  << "Erreur (code 5)";
        QTest::newRow("finit par un guillemet français") << "Fichier « a.ovd »"
                                                         << "Fichier « a.ovd ».";
        QTest::newRow("vide") << ""
                              << "";
    }

    void messageAffiche()
    {
        QFETCH(QString, message);
        QFETCH(QString, affiche);
        QCOMPARE(orvane::MessageAffiche(message), affiche);
    }

    // Per these rows, TitreProgramme drops everything from the first dot ("MigrMMEX.Setup.exe"
    // gives "Migrmmex") and lowercases all but the first character. A lowercase first letter stays
    // lowercase, so the result is not capitalised.
    void titreProgramme_data()
    {
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("titre");
        QTest::newRow("sans extension") << "MigrMMEX"
                                        << "Migrmmex";
        QTest::newRow("plusieurs points") << "MigrMMEX.Setup.exe"
                                          << "Migrmmex";
        QTest::newRow("minuscule en tête") << "outil"
                                           << "outil";
    }

    void titreProgramme()
    {
        QFETCH(QString, fichier);
        QFETCH(QString, titre);
        QCOMPARE(orvane::TitreProgramme(fichier), titre);
    }

    // An error that leaves an event handler is shown once, then the program goes on.
    void erreurNonGereeAfficheeParLaBoucle_data()
    {
        // Each row's error is a callable, so the throw happens inside the event handler when the
        // event is sent, not while the table is built.
        QTest::addColumn<std::function<void()>>("lance");
        QTest::addColumn<QString>("affiche"); // empty: no box at all
        QTest::newRow("erreur du programme")
            << std::function<void()>([] { throw orvane::ErreurES("Le disque est plein"); }) << "Le disque est plein.";
        QTest::newRow("erreur imbriquée: la plus interne") << std::function<void()>([] {
            try {
                throw orvane::ErreurDonnees("file is not a database");
            } catch (...) {
                // std::throw_with_nested throws the outer Erreur combined with
                // std::nested_exception, which holds the data error being handled. The expected
                // text shows that the box unwraps down to that innermost message.
                std::throw_with_nested(orvane::Erreur("Le fichier Money Manager EX n'a pas pu être ouvert"));
            }
        }) << "file is not a database.";
        // AbandonSilencieux leaves the handler without any box: the expected text is empty, so the
        // test scripts no click and expects zero boxes.
        QTest::newRow("abandon silencieux") << std::function<void()>([] { throw orvane::AbandonSilencieux(); }) << "";
    }

    void erreurNonGereeAfficheeParLaBoucle()
    {
        QFETCH(std::function<void()>, lance);
        QFETCH(QString, affiche);
        // A click is scripted only when a box is expected; imprevues must still be zero
        // afterwards.
        test::Repondeur repondeur;
        if (!affiche.isEmpty())
            repondeur.clique("OK");
        Lanceur lanceur;
        lanceur.lance = lance;
        // The same event object is sent twice. sendEvent delivers synchronously, so the throw and
        // any box it raises are over before the checks below run.
        QEvent evenement(QEvent::User);
        QCoreApplication::sendEvent(&lanceur, &evenement);

        // boites.size() is unsigned, hence the 0u and 1u literals that give QCOMPARE matching
        // types.
        QCOMPARE(repondeur.boites.size(), affiche.isEmpty() ? 0u : 1u);
        QCOMPARE(repondeur.imprevues, 0);
        if (!affiche.isEmpty()) {
            const auto& boite = repondeur.boites.front();
            QCOMPARE(boite.genre, "message");
            QCOMPARE(boite.contenu, affiche);
            // The title is derived from the running executable's file name through the same
            // TitreProgramme tested above, not from a fixed string.
            QCOMPARE(boite.titre,
                     orvane::TitreProgramme(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        }
        // The loop goes on: the next event is handled as usual.
        bool suivant = false;
        // Re-arming lance and sending the event again checks that the earlier exception left the
        // object able to handle its next event.
        lanceur.lance = [&] { suivant = true; };
        QCoreApplication::sendEvent(&lanceur, &evenement);
        QVERIFY(suivant);
    }

    // Per these rows, %s and %d take the arguments in order, "%%" gives one percent sign, and a
    // placeholder with no argument left stays in the text unchanged instead of failing.
    void formateArguments_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("texte");
        QTest::newRow("texte") << "Erreur à la création du répertoire '%s'" << QVariantList{"/home/marie/Mes Orvane"}
                               << "Erreur à la création du répertoire '/home/marie/Mes Orvane'";
        QTest::newRow("texte et nombre") << "%s : ligne %d, 100 %%" << QVariantList{"DmDoss", 50}
                                         << "DmDoss : ligne 50, 100 %";
        QTest::newRow("argument manquant") << "'%s'" << QVariantList{} << "'%s'";
    }

    void formateArguments()
    {
        QFETCH(QString, format);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, texte);
        QCOMPARE(orvane::FormateArguments(format, arguments), texte);
    }

    // The ten report lines, the clipboard, the stop sound, Enter or Escape to close, and the
    // main window asked to close afterwards.
    void erreurApplication_data()
    {
        // The key is stored as int and cast back to Qt::Key when it is pressed on the report.
        QTest::addColumn<int>("touche");
        QTest::newRow("Entrée") << int(Qt::Key_Return);
        QTest::newRow("Échap") << int(Qt::Key_Escape);
    }

    void erreurApplication()
    {
        QFETCH(int, touche);
        // plateforme collects the clipboard text and the beeps that the checks at the end read.
        // The responder is built on it so the boxes it records come from this platform.
        test::PlateformeTest plateforme;
        test::Repondeur repondeur(&plateforme);
        // A shown main window is registered, so the error path has a window to close; its
        // visibility at the end shows whether it was closed.
        QWidget principale;
        principale.show();
        orvane::DefinitFenetrePrincipale(&principale);
        bool clignote = false;
        bool toutEnVue = false;
        // This handler runs while the error window is open. It reads the flash flag and both
        // scrollbar ranges before the key press closes the window.
        repondeur.ajoute([&](QWidget* fenetre) {
            clignote = static_cast<orvane::TfErrExec*>(fenetre)->bFlash;
            // Every report line in view: nothing to scroll.
            auto* memo = fenetre->findChild<QPlainTextEdit*>("mMsg");
            // A maximum of 0 on both scrollbars means the text edit shows every report line at its
            // full width.
            toutEnVue = memo->verticalScrollBar()->maximum() == 0 && memo->horizontalScrollBar()->maximum() == 0;
            // The key goes to the text edit itself, so Enter or Escape must close the window even
            // while the focus is in the report.
            QTest::keyClick(fenetre->findChild<QPlainTextEdit*>("mMsg"), Qt::Key(touche));
        });

        orvane::AfficheErreurAppli("DmDoss", "bSuivClick", 50, "Erreur à la création du répertoire '%s'",
                                   {"/home/marie/Documents/Mes Orvane"});

        QCOMPARE(repondeur.boites.size(), 1u);
        const auto& fenetre = repondeur.boites.front();
        QCOMPARE(fenetre.genre, "erreurAppli");
        QCOMPARE(fenetre.titre, "Erreur de l'application");
        // The window text is split on '\n', while the clipboard must hold the same ten lines
        // joined with "\r\n", as checked further down.
        const QStringList lignes = fenetre.contenu.split('\n');
        QCOMPARE(lignes.size(), 10);
        QCOMPARE(lignes[0], "");
        QCOMPARE(lignes[1], "Erreur de l'application");
        QCOMPARE(lignes[2], "DmDoss/bSuivClick/50");
        QVERIFY2(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(lignes[3]).hasMatch(),
                 qPrintable(lignes[3]));
        QCOMPARE(lignes[4], "");
        QCOMPARE(lignes[5], "Erreur à la création du répertoire '/home/marie/Documents/Mes Orvane'");
        QCOMPARE(lignes[6], "");
        QCOMPARE(lignes[7], "Ces informations ont été copiées dans le presse-papier");
        QCOMPARE(lignes[8], "");
        QCOMPARE(lignes[9], "Appuyer sur le bouton 'Fermer' pour quitter l'application.");
        QCOMPARE(plateforme.pressePapier, lignes.join("\r\n"));
        // Exactly one beep, of kind Arret.
        QCOMPARE(plateforme.bips, std::vector<Bip>{Bip::Arret});
        QVERIFY(clignote);
        QVERIFY(toutEnVue);
        QVERIFY(!principale.isVisible());
        // Unregisters the stack window before it is destroyed, so no later test reaches a widget
        // that no longer exists.
        orvane::DefinitFenetrePrincipale(nullptr);
    }
};

ORVANE_TEST_MAIN(ErreursTest)
#include "ErreursTest.moc"
