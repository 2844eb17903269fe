// The about box: version read from the program file, memory figures, Escape, its place.
#include "support/Centre.h"
#include "support/DossierTemporaire.h"
#include "support/PlateformeTest.h"
#include "support/Repondeur.h"
#include "common/InfoVersion.h"
#include "ui/About.h"
#include "ui/Application.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <cstdint>
#include <string>

namespace {

#ifndef Q_OS_WIN
// A file holding the fixed version block that the build embeds in the programs.
std::string BlocVersion(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d)
{
    const std::uint32_t mots[] = {0xFEEF04BDu, 0x00010000u, std::uint32_t(a) << 16 | b, std::uint32_t(c) << 16 | d};
    std::string octets = "en-tete quelconque ";
    for (std::uint32_t mot : mots)
        for (int i = 0; i < 4; ++i)
            octets += static_cast<char>((mot >> (8 * i)) & 0xFF);
    return octets + " suite";
}
#endif

} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::TaitLimitesPlateforme(); }

    void version_data()
    {
        QTest::addColumn<QByteArray>("contenu");
        QTest::addColumn<QString>("version");
#ifndef Q_OS_WIN
        // Windows reads a version through its own resource functions, which need a real program:
        // versionDuProgramme covers it there.
        QTest::newRow("1.2.0.15") << QByteArray::fromStdString(BlocVersion(1, 2, 0, 15)) << "Version 1.2.0.15";
#endif
        QTest::newRow("sans version") << QByteArray("un programme sans version") << "Version 0.0.0.0";
    }

    void version()
    {
        QFETCH(QByteArray, contenu);
        QFETCH(QString, version);
        test::PlateformeTest plateforme;
        test::DossierTemporaire dossier;
        test::EcritFichier(dossier / "MigrMMEX", contenu.toStdString());
        orvane::TfAbout apropos(nullptr, dossier / "MigrMMEX");
        QCOMPARE(apropos.lProductVersion->text(), version);
        QCOMPARE(apropos.lProductName->text(), "Convertisseur Money Manager EX vers Orvane");
        QCOMPARE(apropos.windowTitle(), "À propos du convertisseur Money Manager EX vers Orvane");
    }

#ifdef Q_OS_WIN
    // The version resource the build gives the programs, read from this very program as the
    // about box reads its own.
    void versionDuProgramme()
    {
        test::PlateformeTest plateforme;
        orvane::TfAbout apropos(nullptr, orvane::CheminProgramme());
        QCOMPARE(apropos.lProductVersion->text(), QStringLiteral("Version " ORVANE_VERSION_ATTENDUE));
    }
#endif

    // Total memory in kilobytes, counted on 64 bits; the load is the share in use.
    void memoire_data()
    {
        QTest::addColumn<quint64>("octets");
        QTest::addColumn<int>("charge");
        QTest::addColumn<QString>("physMem");
        QTest::addColumn<QString>("freeRes");
        const QString g = QLocale(QLocale::French, QLocale::France).groupSeparator();
        // The available memory and the free share, as the labels say; the load is the share in use.
        const QString pc = QString::fromUtf8("\u00a0%");
        QTest::newRow("2 Gio") << quint64(2) * 1024 * 1024 * 1024 << 37 << "2" + g + "097" + g + "152 Ko"
                               << "63" + pc;
        QTest::newRow("32 bits pleins") << quint64(0xFFFFFFFFu) << 0 << "4" + g + "194" + g + "304 Ko"
                                        << "100" + pc;
        QTest::newRow("16 Gio, au-delà de 32 bits")
            << quint64(16) * 1024 * 1024 * 1024 << 100 << "16" + g + "777" + g + "216 Ko"
            << "0" + pc;
        QTest::newRow("arrondi au kilo-octet") << quint64(1024 * 1000 + 600) << 5 << "1" + g + "001 Ko"
                                               << "95" + pc;
    }

    void memoire()
    {
        QFETCH(quint64, octets);
        QFETCH(int, charge);
        QFETCH(QString, physMem);
        QFETCH(QString, freeRes);
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        test::PlateformeTest plateforme;
        plateforme.memoire = {64ULL << 30, charge, octets};
        orvane::TfAbout apropos(nullptr);
        QCOMPARE(apropos.PhysMem->text(), physMem);
        QCOMPARE(apropos.FreeRes->text(), freeRes);
        QLocale::setDefault(QLocale::system());
    }

    void echapFerme()
    {
        test::PlateformeTest plateforme;
        test::Repondeur repondeur(&plateforme);
        repondeur.ajoute([](QWidget* apropos) { QTest::keyClick(apropos, Qt::Key_Escape); });
        orvane::TfAbout apropos(nullptr);
        apropos.exec();
        QCOMPARE(repondeur.boites.size(), 1u);
        QCOMPARE(repondeur.boites.front().genre, "apropos");
        QVERIFY(!apropos.isVisible());
    }

    // Over a wizard moved to a corner, the box still opens in the middle of the screen.
    void centreeSurLEcran()
    {
        test::PlateformeTest plateforme;
        test::Repondeur repondeur(&plateforme);
        QWidget assistant;
        assistant.setGeometry(0, 0, 300, 200);
        assistant.show();
        QPoint centre;
        repondeur.ajoute([&](QWidget* apropos) {
            centre = apropos->frameGeometry().center();
            QTest::keyClick(apropos, Qt::Key_Escape);
        });
        orvane::TfAbout apropos(&assistant);
        apropos.exec();
        const QPoint attendu = apropos.screen()->availableGeometry().center();
        const QString ecart = test::EcartAuCentre(centre, attendu);
        QVERIFY2(ecart.isEmpty(), qPrintable(ecart));
    }
};

ORVANE_TEST_MAIN(AboutTest)
#include "AboutTest.moc"
