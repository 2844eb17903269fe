// Opening a file on a Linux desktop: its application when the desktop has one for its type,
// otherwise the file shown in the file manager, otherwise its folder.
#include "plateforme/OuvertureBureau.h"
#include "support/DossierTemporaire.h"
#include "support/Repondeur.h"
#include "ui/Application.h"

#include <QDir>
#include <QTest>

namespace {

// A desktop with its answers set by the test; it records what it was asked to open or show.
class BureauTest : public orvane::ServicesBureau {
public:
    std::optional<QString> application; // for every type
    bool ouvertureReussie = true;
    bool gestionnaire = true;
    QStringList types;
    QStringList ouverts;
    QStringList montres;

    std::optional<QString> ApplicationParDefaut(const QString& type) override
    {
        types << type;
        return application;
    }
    bool OuvreUrl(const QUrl& url) override
    {
        ouverts << url.toLocalFile();
        return ouvertureReussie;
    }
    bool MontreDansGestionnaire(const QUrl& fichier) override
    {
        montres << fichier.toLocalFile();
        return gestionnaire;
    }
};

} // namespace

Q_DECLARE_METATYPE(orvane::Ouverture)

class OuvertureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::TaitLimitesPlateforme(); }

    void ouverture_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("application"); // "<inconnue>": the desktop cannot be asked
        QTest::addColumn<bool>("ouvertureReussie");
        QTest::addColumn<bool>("gestionnaire");
        QTest::addColumn<orvane::Ouverture>("resultat");
        QTest::addColumn<QString>("ouverts"); // "f": the file, "d": its folder, in order
        QTest::addColumn<bool>("montre");
        using O = orvane::Ouverture;
        QTest::newRow("compte rendu, éditeur de texte")
            << "famille_log.txt"
            << "editeur.desktop" << true << true << O::Fichier << "f" << false;
        QTest::newRow("compte rendu, rien pour le texte") << "famille_log.txt"
                                                          << "" << true << true << O::FichierMontre << "" << true;
        QTest::newRow("compte rendu, bureau muet") << "famille_log.txt"
                                                   << "<inconnue>" << true << true << O::Fichier << "f" << false;
        QTest::newRow("dossier .ovd, gestionnaire de fichiers")
            << "famille.ovd"
            << "base.desktop" << true << true << O::FichierMontre << "" << true;
        QTest::newRow("dossier .ovd, sans gestionnaire") << "famille.ovd"
                                                         << "" << true << false << O::Dossier << "d" << true;
        QTest::newRow("application qui ne démarre pas")
            << "famille_log.txt"
            << "editeur.desktop" << false << false << O::Rien << "fd" << true;
    }

    void ouverture()
    {
        QFETCH(QString, nom);
        QFETCH(QString, application);
        QFETCH(bool, ouvertureReussie);
        QFETCH(bool, gestionnaire);
        QFETCH(orvane::Ouverture, resultat);
        QFETCH(QString, ouverts);
        QFETCH(bool, montre);
        test::DossierTemporaire dossier;
        // Qt's own form of a path, the form the file's URL gives back on every system.
        const QString chemin
            = QDir::fromNativeSeparators(QString::fromStdString((dossier / nom.toStdString()).string()));
        test::EcritFichier(chemin.toStdString(), "SQLite format 3");
        BureauTest bureau;
        if (application != "<inconnue>")
            bureau.application = application;
        bureau.ouvertureReussie = ouvertureReussie;
        bureau.gestionnaire = gestionnaire;

        QCOMPARE(orvane::OuvreFichierOuSonDossier(chemin, bureau), resultat);

        QStringList attendus;
        for (const QChar c : ouverts)
            attendus << (c == u'f' ? chemin
                                   : QDir::fromNativeSeparators(QString::fromStdString(dossier.chemin().string())));
        QCOMPARE(bureau.ouverts, attendus);
        QCOMPARE(bureau.montres, montre ? QStringList{chemin} : QStringList{});
        // The type comes from the name: a dossier, an SQLite file inside, is not offered to
        // whatever opens SQLite files.
        QVERIFY(!bureau.types.contains("application/vnd.sqlite3"));
        QCOMPARE(bureau.types.isEmpty(), nom.endsWith(".ovd"));
    }
};

ORVANE_TEST_MAIN(OuvertureTest)
#include "OuvertureTest.moc"
