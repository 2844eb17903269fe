// The secondary windows open in the middle of their screen, not over the window under them.
#include "dialogs/ErrExec.h"
#include "dialogs/MsgDlgV.h"
#include "support/Centre.h"
#include "support/PlateformeTest.h"
#include "support/Repondeur.h"
#include "ui/AncModale.h"
#include "ui/Application.h"

#include <QDialog>
#include <QScreen>
#include <QTest>

namespace {

class FenetreModale : public orvane::TfAncModale {
public:
    // 301×121 keeps this window's size apart from the 300×200 window below it.
    explicit FenetreModale(QWidget* proprietaire) : TfAncModale(proprietaire) { FixeTaille(QSize(301, 121)); }
};

// Opens one of three modal windows over the owner, by name; any name other than the first two
// opens the plain modal window. Each call returns only once the responder has closed the window.
void Ouvre(const QString& fenetre, QWidget* proprietaire)
{
    if (fenetre == "boîte de message") {
        orvane::MsgDlgErreur(proprietaire, "Titre", "L'instruction", "Le contenu");
    } else if (fenetre == "fenêtre d'erreur") {
        orvane::TfErrExec erreur(proprietaire);
        erreur.exec();
    } else {
        FenetreModale modale(proprietaire);
        modale.exec();
    }
}

} // namespace

class CentrageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::TaitLimitesPlateforme(); }

    void auMilieuDeLEcran_data()
    {
        QTest::addColumn<QString>("fenetre");
        for (const char* fenetre : {"boîte de message", "fenêtre d'erreur", "fenêtre modale"})
            QTest::newRow(fenetre) << QString::fromUtf8(fenetre);
    }

    void auMilieuDeLEcran()
    {
        QFETCH(QString, fenetre);
        test::PlateformeTest plateforme;
        test::Repondeur repondeur(&plateforme);
        QWidget dessous;
        // The window below sits in the top-left corner of the screen, so centring over it and
        // centring on the screen give different points.
        dessous.setGeometry(0, 0, 300, 200);
        dessous.show();
        QPoint centre;
        QPoint attendu;
        // Runs once the window opens. It records the frame's centre and the centre of the screen's
        // available area, then closes the dialog with done(0) so that Ouvre returns.
        repondeur.ajoute([&](QWidget* ouverte) {
            centre = ouverte->frameGeometry().center();
            attendu = ouverte->screen()->availableGeometry().center();
            static_cast<QDialog*>(ouverte)->done(0);
        });

        Ouvre(fenetre, &dessous);

        // Exactly one window must have opened. EcartAuCentre returns empty text when there is no
        // gap to report, otherwise a description shown with the failure.
        QCOMPARE(repondeur.boites.size(), 1u);
        const QString ecart = test::EcartAuCentre(centre, attendu);
        QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    }
};

ORVANE_TEST_MAIN(CentrageTest)
#include "CentrageTest.moc"
