// The base forms: Ctrl+arrow over underscore blanks, the wheel on dates, the typeface and the
// popup parent.
#include "support/PlateformeTest.h"
#include "support/Repondeur.h"
#include "ui/Anc.h"
#include "ui/AncModale.h"
#include "ui/Application.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

using orvane::Selection;

// Lets Selection be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(Selection)

namespace {

// A modal base window holding one control of the kind a test needs.
class FenetreEssai : public orvane::TfAncModale {
public:
    // The layout reparents the control to this window, so the control is deleted with it; this is
    // why the tests create controls with new and never delete them. The size is fixed at 300×120.
    explicit FenetreEssai(QWidget* controle)
    {
        auto* disposition = new QVBoxLayout(this);
        disposition->addWidget(controle);
        FixeTaille(QSize(300, 120));
    }
};

// The window is shown and made active, and the control gets the focus. Key and wheel events sent
// afterwards then pass through the window's handling to the focused control.
void Active(QWidget* fenetre, QWidget* controle)
{
    fenetre->show();
    QApplication::setActiveWindow(fenetre);
    controle->setFocus();
}

} // namespace

class AncTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::TaitLimitesPlateforme(); }

    void sauteSoulignes_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<Selection>("avant");
        QTest::addColumn<bool>("droite");
        QTest::addColumn<Selection>("apres");
        QTest::addColumn<bool>("consomme");
        // Selections are {start, length}. In "ab__cd__", going right from {0,0} selects the first
        // blank {2,2}. From {2,2} it selects the next one, {6,2}. From {6,2} nothing is left to
        // the right, so the selection stays and the key is not consumed.
        QTest::newRow("début, vers la droite") << "ab__cd__" << Selection{0, 0} << true << Selection{2, 2} << true;
        QTest::newRow("du premier blanc au second") << "ab__cd__" << Selection{2, 2} << true << Selection{6, 2} << true;
        QTest::newRow("après le dernier: la touche passe")
            << "ab__cd__" << Selection{6, 2} << true << Selection{6, 2} << false;
        QTest::newRow("juste les soulignés") << "a__b" << Selection{0, 0} << true << Selection{1, 2} << true;
        // With the whole text selected, a jump to the right searches from the start and a jump to
        // the left from the end.
        QTest::newRow("tout sélectionné, droite: depuis le début")
            << "ab__cd__" << Selection{0, 8} << true << Selection{2, 2} << true;
        QTest::newRow("tout sélectionné, gauche: depuis la fin")
            << "ab__cd__" << Selection{0, 8} << false << Selection{6, 2} << true;
        QTest::newRow("gauche, blanc précédent") << "ab__cd__" << Selection{6, 2} << false << Selection{2, 2} << true;
        // In "a____b" the blank runs from 1 to 5. With the cursor at 3, going left selects only
        // the part before the cursor, positions 1 and 2, giving {1,2}.
        QTest::newRow("gauche, la part du blanc avant le curseur")
            << "a____b" << Selection{3, 0} << false << Selection{1, 2} << true;
        QTest::newRow("gauche sans blanc avant: la touche passe")
            << "ab__cd__" << Selection{2, 2} << false << Selection{2, 2} << false;
        // "abc" fully selected, going left with no blank: the selection collapses to {3,0} and the
        // key passes on to the control.
        QTest::newRow("tout sélectionné sans blanc: réduit, la touche passe")
            << "abc" << Selection{0, 3} << false << Selection{3, 0} << false;
        QTest::newRow("texte vide") << "" << Selection{0, 0} << true << Selection{0, 0} << false;
    }

    void sauteSoulignes()
    {
        QFETCH(QString, texte);
        QFETCH(Selection, avant);
        QFETCH(bool, droite);
        QFETCH(Selection, apres);
        QFETCH(bool, consomme);
        // SauteSoulignes takes the text and selection and returns both the new selection and
        // whether the key is used, so these cases need no window.
        const orvane::SautSoulignes saut = orvane::SauteSoulignes(texte, avant, droite);
        QCOMPARE(saut.selection.debut, apres.debut);
        QCOMPARE(saut.selection.longueur, apres.longueur);
        QCOMPARE(saut.consomme, consomme);
    }

    // Through the window's key preview, on a one-line and a multi-line edit box and on a combo
    // box that can be typed in; Shift does not change anything, and past the last blank the
    // control makes its usual word jump.
    void ctrlFlecheDansLaFenetre_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::newRow("ligne") << "ligne";
        QTest::newRow("mémo") << "mémo";
        QTest::newRow("liste modifiable") << "liste";
    }

    void ctrlFlecheDansLaFenetre()
    {
        QFETCH(QString, genre);
        // Two blank runs: "____" (4 characters) and "______" (6 characters).
        const QString texte = "Nom : ____ Date : ______ fin";
        QWidget* controle = nullptr;
        QLineEdit* ligne = nullptr;
        QPlainTextEdit* memo = nullptr;
        if (genre == "mémo") {
            controle = memo = new QPlainTextEdit(texte);
        } else if (genre == "liste") {
            auto* liste = new QComboBox;
            liste->setEditable(true);
            liste->setEditText(texte);
            controle = liste;
            // For the editable combo box, the key goes to the combo, but the text and cursor are
            // read from its inner line edit.
            ligne = liste->lineEdit();
        } else {
            controle = ligne = new QLineEdit(texte);
        }
        FenetreEssai fenetre(controle);
        Active(&fenetre, controle);
        // Exactly one of ligne and memo is set, depending on the case, so these lambdas read
        // whichever control was created.
        auto selection = [&] { return ligne ? ligne->selectedText() : memo->textCursor().selectedText(); };
        auto position = [&] { return ligne ? ligne->cursorPosition() : memo->textCursor().position(); };
        if (ligne)
            ligne->setCursorPosition(0);
        else
            memo->moveCursor(QTextCursor::Start);

        QTest::keyClick(controle, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(selection(), "____");
        // Adding Shift still selects only the next blank, with no extension from the current
        // selection.
        QTest::keyClick(controle, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(selection(), "______");
        QTest::keyClick(controle, Qt::Key_Left, Qt::ControlModifier);
        QCOMPARE(selection(), "____");
        QTest::keyClick(controle, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(controle, Qt::Key_Right, Qt::ControlModifier); // no blank left: a word jump
        QVERIFY(selection().isEmpty());
        // Past the last blank the key is not consumed, so the control's own word jump moves beyond
        // the end of "______" with nothing selected.
        QVERIFY(position() > texte.indexOf("______") + 6);
    }

    void pasMolette_data()
    {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("pas");
        // The expected steps keep the sign of the delta and never drop to zero for a small one: -1
        // gives -1, 199 gives 1, and both 400 and 480 give 2.
        QTest::newRow("un cran") << 120 << 1;
        QTest::newRow("vers soi") << -120 << -1;
        QTest::newRow("199") << 199 << 1;
        QTest::newRow("-200") << -200 << -1;
        QTest::newRow("400") << 400 << 2;
        QTest::newRow("480") << 480 << 2;
        QTest::newRow("-1") << -1 << -1;
    }

    void pasMolette()
    {
        QFETCH(int, delta);
        QFETCH(int, pas);
        QCOMPARE(orvane::PasMolette(delta), pas);
    }

    // The wheel over the window moves the focused date by whole days; an empty date starts
    // from today.
    void moletteSurUneDate_data()
    {
        QTest::addColumn<bool>("vide");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("jours");
        // A positive delta moves the date back: 120 gives -1 day, and -480 gives +2 days, matching
        // PasMolette(480) = 2 with the sign reversed.
        QTest::newRow("un cran en arrière") << false << 120 << -1;
        QTest::newRow("deux jours en avant") << false << -480 << 2;
        QTest::newRow("vide, un cran: hier") << true << 120 << -1;
    }

    void moletteSurUneDate()
    {
        QFETCH(bool, vide);
        QFETCH(int, delta);
        QFETCH(int, jours);
        auto* date = new QDateEdit;
        date->setMinimumDate(QDate(1900, 1, 1));
        // The minimum date, 1900-01-01, shows as this text, so setting it is how an empty date is
        // made.
        date->setSpecialValueText(" "); // the minimum shows as an empty date
        const QDate depart = vide ? QDate(1900, 1, 1) : QDate(2026, 3, 25);
        date->setDate(depart);
        FenetreEssai fenetre(date);
        Active(&fenetre, date);
        const QPointF point(5, 5);
        // The event carries angleDelta (0, delta) and is sent to the window, not the date edit, so
        // the window must route it to the focused date.
        QWheelEvent molette(point, fenetre.mapToGlobal(point), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&fenetre, &molette);
        // An empty date starts from today, so one notch of 120 gives yesterday.
        QCOMPARE(date->date(), (vide ? QDate::currentDate() : depart).addDays(jours));
    }

    void fenetreSousLaPrincipaleDansLaPoliceDesBoites()
    {
        test::PlateformeTest plateforme;
        // With a message box typeface set on the platform, a new TfAnc must take it, both family
        // and size.
        plateforme.policeBoiteMessage = QFont("DejaVu Serif", 11);
        QWidget principale;
        // A TfAnc made without a parent must be parented under the window registered here, while
        // remaining a top-level window.
        orvane::DefinitFenetrePrincipale(&principale);
        orvane::TfAnc fenetre;
        QCOMPARE(fenetre.parentWidget(), &principale);
        QVERIFY(fenetre.isWindow());
        QCOMPARE(fenetre.font().family(), "DejaVu Serif");
        QCOMPARE(fenetre.font().pointSizeF(), 11.0);
        // Clears the main window so the next check, and later tests, do not see it.
        orvane::DefinitFenetrePrincipale(nullptr);

        // With no message box typeface, the window falls back to PoliceConception.
        plateforme.policeBoiteMessage.reset();
        orvane::TfAnc sansTheme;
        QCOMPARE(sansTheme.font(), orvane::PoliceConception());
    }
};

ORVANE_TEST_MAIN(AncTest)
#include "AncTest.moc"
