// The windows sized to their content: with the sans-serif typefaces Linux desktops have
// (DejaVu Sans, Noto Sans, Liberation Sans), no text is cut and no caption touches its button's
// border. ctest runs it at scale 1 and, with QT_SCALE_FACTOR=2, at scale 2.
#ifndef Q_MOC_RUN // moc trips over the C++20 library headers that the engine brings in
#include "app/Main.h"
#include "data/DmBase.h"
#include "dialogs/ErrAppli.h"
#include "support/PlateformeTest.h"
#include "support/Repondeur.h"
#include "ui/About.h"
#include "ui/Application.h"
#include "ui/Migr.h"
#endif

#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>

namespace {

// What is wrong with the window's visible controls, one line each; empty when nothing is.
QStringList Defauts(QWidget* fenetre)
{
    QStringList defauts;
    const QRect cadre = fenetre->rect();
    for (QWidget* w : fenetre->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->window() != fenetre)
            continue;
        // What scrolls is checked against the content it scrolls over, the rest against the window;
        // the content itself may be larger than its viewport.
        QWidget* contenu = fenetre;
        for (QWidget* parent = w->parentWidget(); parent && parent != fenetre; parent = parent->parentWidget())
            if (auto* defilement = qobject_cast<QScrollArea*>(parent)) {
                if (defilement->widget() == w)
                    contenu = nullptr;
                else if (defilement->widget()->isAncestorOf(w))
                    contenu = defilement->widget();
                break;
            }
        if (!contenu)
            continue;
        const QRect place(w->mapTo(contenu, QPoint(0, 0)), w->size());
        const QString nom
            = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        if (!(contenu == fenetre ? cadre : contenu->rect()).contains(place))
            defauts << QString("%1 dépasse de la fenêtre").arg(nom);
        if (auto* libelle = qobject_cast<QLabel*>(w); libelle && !libelle->text().isEmpty()) {
            const int hauteur
                = libelle->wordWrap() ? libelle->heightForWidth(libelle->width()) : libelle->sizeHint().height();
            if ((!libelle->wordWrap() && libelle->width() < libelle->sizeHint().width())
                || libelle->height() < std::min(hauteur, libelle->fontMetrics().height()))
                defauts << QString("texte coupé : « %1 »").arg(libelle->text());
        }
        if (auto* bouton = qobject_cast<QPushButton*>(w)) {
            // The caption and one average character each side fit inside the style's frame.
            const int texte = bouton->fontMetrics().horizontalAdvance(QString(bouton->text()).remove(u'&'));
            if (bouton->width() < texte + 2 * bouton->fontMetrics().averageCharWidth() + 8
                || bouton->height() < bouton->fontMetrics().height() + 6)
                defauts << QString("bouton trop petit : « %1 » (%2×%3)")
                               .arg(bouton->text())
                               .arg(bouton->width())
                               .arg(bouton->height());
        }
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
            if (memo->verticalScrollBar()->maximum() > 0 || memo->horizontalScrollBar()->maximum() > 0)
                defauts << QString("%1 ne montre pas tout son texte").arg(nom);
        }
    }
    return defauts;
}

} // namespace

class DispositionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::TaitLimitesPlateforme(); }

    void fenetres_data()
    {
        QTest::addColumn<QString>("famille");
        for (const char* famille : {"DejaVu Sans", "Noto Sans", "Liberation Sans"})
            QTest::newRow(famille) << famille;
    }

    void fenetres()
    {
        QFETCH(QString, famille);
        if (!QFontDatabase::families().contains(famille))
            QSKIP("typeface not installed");
        const QFont avant = QApplication::font();
        QApplication::setFont(QFont(famille, 9));
        test::PlateformeTest plateforme;
        orvane::TdmBase dm;
        QStringList defauts;
        auto verifie = [&](QWidget* fenetre, const QString& nom) {
            for (const QString& defaut : Defauts(fenetre))
                defauts << nom + " : " + defaut;
        };

        {
            orvane::TfMain assistant(dm);
            assistant.show();
            assistant.eNomFicMNY->setText("/home/marie/Documents/finances.mmb");
            assistant.lExamenSource->setText("Ce fichier a été enregistré par une version de Money Manager EX plus "
                                             "récente que celles que cet assistant sait lire (base de données version "
                                             "22 ; versions lues : 0 à 21).");
            assistant.iExamenSource->setVisible(true);
            for (int page = 0; page < 5; ++page) {
                assistant.nbMain->setCurrentIndex(page);
                assistant.MajBoutons();
                QCoreApplication::processEvents();
                verifie(&assistant, QString("assistant, page %1").arg(page));
            }
            orvane::TfAbout apropos(&assistant);
            apropos.show();
            verifie(&apropos, "à propos");
            // Laid out once shown; its run, queued, never starts: the window goes first.
            orvane::TfMigration migration(&assistant, dm, {});
            migration.show();
            verifie(&migration, "migration");
        }
        test::Repondeur repondeur(&plateforme);
        repondeur.ajoute([&](QWidget* fenetre) {
            verifie(fenetre, "erreur de l'application");
            static_cast<QDialog*>(fenetre)->accept();
        });
        orvane::AfficheErreurAppli("DmDoss", "bSuivClick", 50, "Erreur à la création du répertoire '%s'",
                                   {"/home/marie/Documents/Mes Orvane"});
        QApplication::setFont(avant);

        QVERIFY2(defauts.isEmpty(), qPrintable(defauts.join('\n')));
        QCOMPARE(repondeur.imprevues, 0);
    }
};

ORVANE_TEST_MAIN(DispositionTest)
#include "DispositionTest.moc"
