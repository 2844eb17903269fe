// The wizard: its logic as tables, then whole runs driven page by page with every box
// answered by the test.
#ifndef Q_MOC_RUN // moc trips over the C++20 library headers that the engine brings in
#include "app/Assistant.h"
#include "app/Main.h"
#include "common/Usage.h"
#include "common/Windows1252.h"
#include "data/DmBase.h"
#include "engine/FichiersRun.h"
#include "plateforme/Plateforme.h"
#include "support/Banc.h"
#include "support/DossierTemporaire.h"
#include "support/PlateformeTest.h"
#include "support/Repondeur.h"
#include "support/SourceOperations.h"
#include "support/SourceTest.h"
#include "ui/About.h"
#include "ui/Application.h"
#include "ui/Migr.h"
#endif

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QFileDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// <objbase.h> makes "interface" a macro; the tests use it as a name.
#undef interface
#endif

using orvane::Bip;

namespace {

// A path as the wizard shows it: with the system's own separators.
QString Q(const std::filesystem::path& chemin)
{
    // Converts a std::filesystem path to the system's separators, so comparisons with field texts
    // hold on Windows as well as elsewhere.
    return QDir::toNativeSeparators(QString::fromStdString(chemin.string()));
}

// A wizard on screen over a temporary folder, its migrations paced at full speed; the
// accounts program's data folder is <temporary>/Comptes.
class Essai {
public:
    // The registry value and the documents folder are set before TfMain exists, so every folder
    // the wizard later proposes lies in the temporary tree.
    Essai()
    {
        // Records <temporary>/Comptes as the accounts program's data folder in the test registry.
        // DossierParDefaut reads this value first and asks for the documents folder only when it
        // is missing or blank.
        plateforme.registreTest.fixe(orvane::cleOrvane, orvane::valeurDossierOrvane, (dossier / "Comptes").string());
        plateforme.documents = (dossier / "Documents").string();
        // dm is declared before fMain, so it is built before, and destroyed after, the wizard that
        // receives it.
        fMain = std::make_unique<orvane::TfMain>(
            dm, orvane::OptionsAssistant{orvane::EmplacementProgramme{dossier / "MigrMMEX", ORVANE_BIN_DIR}, 0.0});
        // Every window the responder sees passes through this hook. A migration window is kept in
        // the QPointer, which becomes null if that window is deleted, then handed to the test's
        // own hook if one is set.
        repondeur.surFenetre = [this](QWidget* fenetre) {
            if (auto* migration = qobject_cast<orvane::TfMigration*>(fenetre)) {
                fMigration = migration;
                if (surMigration)
                    surMigration(migration);
            }
        };
        fMain->show();
        // Makes the wizard the active window, so key clicks and focus checks act on it.
        QApplication::setActiveWindow(fMain.get());
    }

    // Clears the registered main window before the members go, since fMain is destroyed with them.
    ~Essai() { orvane::DefinitFenetrePrincipale(nullptr); }

    // Builds a small source with one currency and one payee at dossier/nom. The SourceTest object
    // is destroyed before the caller uses the returned path.
    std::filesystem::path source(const std::string& nom)
    {
        test::SourceTest mmb(dossier / nom);
        mmb.devise(1, "Euro", "EUR");
        mmb.tiers(1, "Boulangerie");
        return dossier / nom;
    }

    void clic(QPushButton* bouton) { QTest::mouseClick(bouton, Qt::LeftButton); }
    // Clicks the next button, which checks the current page and may open boxes that the test must
    // already have scripted.
    void suivant() { clic(fMain->bSuiv); }
    int page() const { return fMain->nbMain->currentIndex(); }

    // The dialog's answer is queued on the responder first, because the click opens the dialog
    // modally and returns only after it has been answered.
    void choisitSource(const std::filesystem::path& mmb)
    {
        repondeur.choisit(Q(mmb));
        clic(fMain->bParcourirMNY);
    }

    // From the first page to the dossier page, with that source.
    void versPageDossier(const std::filesystem::path& mmb)
    {
        // Page 0 to 1, then the source chosen through the dialog, then page 1 to 2 with the
        // proposed dossier path filled in.
        suivant();
        choisitSource(mmb);
        suivant();
    }

    // From the dossier page to the last one.
    void versResume(const QString& cheminDossier, const QString& nom, const QString& prenom)
    {
        // The path is set directly, while the names are typed with key clicks so the edits see
        // real input. An empty prenom types nothing, which page 3 accepts.
        fMain->eNomFicOVD->setText(cheminDossier);
        suivant();
        QTest::keyClicks(fMain->eNom, nom);
        QTest::keyClicks(fMain->ePrenom, prenom);
        suivant();
    }

    // Declaration order is construction order: the temporary folder exists first, the responder
    // receives the platform's address, and in reverse fMain is destroyed before dm and the folder.
    test::DossierTemporaire dossier;
    test::PlateformeTest plateforme;
    test::Repondeur repondeur{&plateforme};
    orvane::TdmBase dm;
    std::unique_ptr<orvane::TfMain> fMain;
    // Guarded pointer, so tests can reach or check the migration window without it dangling once
    // the window is deleted.
    QPointer<orvane::TfMigration> fMigration;
    // Optional hook, called each time a migration window opens; a test sets it before starting the
    // run.
    std::function<void(orvane::TfMigration*)> surMigration;
};

// The visible texts of a page in reading order: rows from top to bottom, each from left to right.
QStringList TextesLus(QWidget* page)
{
    // The position is mapped into the page's coordinates, so widgets in different nested layouts
    // compare on one axis.
    struct Texte {
        QPoint position;
        int hauteur;
        QString texte;
    };
    std::vector<Texte> textes;
    // findChildren searches recursively, so labels and buttons at any depth are collected; other
    // widget types add no text.
    for (QWidget* w : page->findChildren<QWidget*>()) {
        QString texte;
        if (auto* libelle = qobject_cast<QLabel*>(w))
            texte = libelle->text();
        else if (auto* bouton = qobject_cast<QPushButton*>(w))
            texte = bouton->text();
        // Hidden widgets and empty texts are skipped, so only what the user can see is listed.
        if (!texte.isEmpty() && w->isVisible())
            textes.push_back({w->mapTo(page, QPoint(0, 0)), w->height(), texte});
    }
    // Two texts share a row when their vertical centres differ by at most 4 pixels. For example, a
    // label at y=10 with height 20 (centre 20) and a button at y=8 with height 26 (centre 21)
    // differ by 1, so they are ordered left to right.
    std::sort(textes.begin(), textes.end(), [](const Texte& a, const Texte& b) {
        // Integer halves: a height of 25 adds 12 to y.
        const int ca = a.position.y() + a.hauteur / 2, cb = b.position.y() + b.hauteur / 2;
        if (std::abs(ca - cb) > 4)
            return ca < cb;
        return a.position.x() < b.position.x();
    });
    QStringList resultat;
    for (const Texte& t : textes)
        resultat << t.texte;
    return resultat;
}

} // namespace

// Tests the wizard two ways: pure functions (MajBoutons, DossierParDefaut, LitRegistre) through
// tables, and the TfMain window driven through Essai, with every dialog and message answered by
// the responder.
class MainTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { test::TaitLimitesPlateforme(); }

    // Per these rows, "Précédent" is off only on page 0 and "À propos" shows only there. "Suivant
    // >" needs the page's own field to be non-blank: the source on page 1, the dossier on page 2,
    // the surname on page 3 (the first name may be empty). Page 4 labels it "&Terminer".
    void majBoutons_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("mny");
        QTest::addColumn<QString>("ovd");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("prenom");
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<bool>("prec");
        QTest::addColumn<bool>("suiv");
        QTest::addColumn<bool>("apropos");
        QTest::newRow("introduction") << 0 << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "&Suivant >" << false << true << true;
        QTest::newRow("sans fichier Money") << 1 << ""
                                            << ""
                                            << ""
                                            << ""
                                            << "&Suivant >" << true << false << false;
        QTest::newRow("fichier Money choisi") << 1 << "/a/f.mmb"
                                              << ""
                                              << ""
                                              << ""
                                              << "&Suivant >" << true << true << false;
        QTest::newRow("dossier de blancs") << 2 << "/a/f.mmb"
                                           << "   "
                                           << ""
                                           << ""
                                           << "&Suivant >" << true << false << false;
        QTest::newRow("dossier saisi") << 2 << "/a/f.mmb"
                                       << "/a/f.ovd"
                                       << ""
                                       << ""
                                       << "&Suivant >" << true << true << false;
        QTest::newRow("nom de blancs") << 3 << "/a/f.mmb"
                                       << "/a/f.ovd"
                                       << "  "
                                       << "Jean"
                                       << "&Suivant >" << true << false << false;
        QTest::newRow("prénom vide") << 3 << "/a/f.mmb"
                                     << "/a/f.ovd"
                                     << "Dupont"
                                     << ""
                                     << "&Suivant >" << true << true << false;
        QTest::newRow("résumé") << 4 << "/a/f.mmb"
                                << "/a/f.ovd"
                                << "Dupont"
                                << ""
                                << "&Terminer" << true << true << false;
    }

    // MajBoutons takes plain strings and returns a state, so the rules are checked without any
    // window.
    void majBoutons()
    {
        QFETCH(int, page);
        QFETCH(QString, mny);
        QFETCH(QString, ovd);
        QFETCH(QString, nom);
        QFETCH(QString, prenom);
        QFETCH(QString, libelle);
        QFETCH(bool, prec);
        QFETCH(bool, suiv);
        QFETCH(bool, apropos);
        const orvane::EtatBoutons etat
            = orvane::MajBoutons(page, mny.toStdString(), ovd.toStdString(), nom.toStdString(), prenom.toStdString());
        QCOMPARE(QString::fromStdString(etat.libelleSuiv), libelle);
        QCOMPARE(etat.precActif, prec);
        QCOMPARE(etat.suivActif, suiv);
        QCOMPARE(etat.aproposVisible, apropos);
    }

    // "{tmp}" stands for a fresh temporary folder. The documents folder is asked for only when
    // the accounts program records no folder of its own.
    void dossierParDefaut_data()
    {
        QTest::addColumn<QString>("folderPath7"); // "<aucune>": no such value
        QTest::addColumn<QString>("documents");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("propose");
        QTest::addColumn<bool>("documentsDemandes");
        QTest::newRow("valeur avec blancs et séparateur final") << "  {tmp}/Comptes/  "
                                                                << "{tmp}/Documents"
                                                                << "/srv/finances.mmb"
                                                                << "{tmp}/Comptes/finances.ovd" << false;
        QTest::newRow("pas de valeur: Mes Orvane sous les documents")
            << "<aucune>"
            << "{tmp}/Documents/"
            << "/srv/finances.mmb"
            << "{tmp}/Documents/Mes Orvane/finances.ovd" << true;
        QTest::newRow("valeur de blancs") << "   "
                                          << "{tmp}/Documents"
                                          << "/srv/finances.mmb"
                                          << "{tmp}/Documents/Mes Orvane/finances.ovd" << true;
        QTest::newRow("source sans extension") << "{tmp}/Comptes"
                                               << ""
                                               << "/srv/finances"
                                               << "{tmp}/Comptes/finances.ovd" << false;
        QTest::newRow("points dans le nom") << "{tmp}/Comptes"
                                            << ""
                                            << "/srv/ma.banque.MMB"
                                            << "{tmp}/Comptes/ma.banque.ovd" << false;
    }

    // Each row gets its own temporary folder, since DossierParDefaut creates folders inside it.
    void dossierParDefaut()
    {
        QFETCH(QString, folderPath7);
        QFETCH(QString, documents);
        QFETCH(QString, source);
        QFETCH(QString, propose);
        QFETCH(bool, documentsDemandes);
        test::DossierTemporaire dossier;
        // Replaces "{tmp}" with the native temporary path, so expected and actual values use the
        // same prefix.
        auto remplace = [&](QString texte) { return texte.replace("{tmp}", Q(dossier.chemin())).toStdString(); };
        test::RegistreTest registre;
        // "<aucune>" leaves the value unset, which differs from the row whose value is blanks.
        if (folderPath7 != "<aucune>")
            registre.fixe(orvane::cleOrvane, orvane::valeurDossierOrvane, remplace(folderPath7));
        int demandes = 0;

        // The documents folder comes through a callback that counts its calls, proving it is asked
        // for only when the registry gives no usable folder.
        const std::string chemin = orvane::DossierParDefaut(source.toStdString(), registre, [&] {
            ++demandes;
            return remplace(documents);
        });

        // The folder as the registry gives it, the test's with forward slashes: the same path.
        QCOMPARE(QDir::toNativeSeparators(QString::fromStdString(chemin)),
                 QDir::toNativeSeparators(QString::fromStdString(remplace(propose))));
        // DossierParDefaut creates the parent folder of the proposed file before returning, in
        // both the registry case and the documents case.
        QVERIFY(std::filesystem::is_directory(std::filesystem::path(chemin).parent_path())); // created
        QCOMPARE(demandes, documentsDemandes ? 1 : 0);
    }

    // A regular file where a folder should be makes creation fail. The exception must carry the
    // exact path taken from the registry.
    void dossierParDefautRepertoireImpossible()
    {
        test::DossierTemporaire dossier;
        test::EcritFichier(dossier / "fichier", "pas un répertoire");
        test::RegistreTest registre;
        const std::string impossible = (dossier / "fichier" / "Comptes").string();
        registre.fixe(orvane::cleOrvane, orvane::valeurDossierOrvane, impossible);
        try {
            orvane::DossierParDefaut("/srv/finances.mmb", registre, [] { return std::string(); });
            // Reached only if DossierParDefaut returned instead of throwing.
            QFAIL("le répertoire ne pouvait pas être créé");
        } catch (const orvane::ErreurCreationRepertoire& erreur) {
            QCOMPARE(QString::fromStdString(erreur.repertoire), QString::fromStdString(impossible));
        }
    }

    // Per these rows, a present text value is returned even when empty, so an empty text does not
    // fall back to the default. An absent value gives the default, even an empty one, and a value
    // that is not text throws Erreur.
    void litRegistre_data()
    {
        QTest::addColumn<QString>("valeur"); // "<aucune>", "<nombre>" or the text
        QTest::addColumn<QString>("defaut");
        QTest::addColumn<QString>("lu"); // "<erreur>": the read fails
        QTest::newRow("texte") << "D:\\Comptes"
                               << "C:\\Mes Documents"
                               << "D:\\Comptes";
        QTest::newRow("texte vide") << ""
                                    << "C:\\Mes Documents"
                                    << "";
        QTest::newRow("absente, défaut") << "<aucune>"
                                         << "C:\\Mes Documents"
                                         << "C:\\Mes Documents";
        QTest::newRow("absente, défaut vide") << "<aucune>"
                                              << ""
                                              << "";
        QTest::newRow("pas du texte") << "<nombre>"
                                      << ""
                                      << "<erreur>";
    }

    void litRegistre()
    {
        QFETCH(QString, valeur);
        QFETCH(QString, defaut);
        QFETCH(QString, lu);
        test::RegistreTest registre;
        // fixeNonTexte stores a value of another type under the name, for the row that expects the
        // read to fail.
        if (valeur == "<nombre>")
            registre.fixeNonTexte("\\Software\\Kelvra\\Orvane", "FolderPath7");
        else if (valeur != "<aucune>")
            registre.fixe("\\Software\\Kelvra\\Orvane", "FolderPath7", valeur.toStdString());
        // A thrown Erreur is compared as "<erreur>", so one column covers both outcomes.
        try {
            const std::string texte
                = orvane::LitRegistre(registre, "\\Software\\Kelvra\\Orvane", "FolderPath7", defaut.toStdString());
            QCOMPARE(QString::fromStdString(texte), lu);
        } catch (const orvane::Erreur&) {
            QCOMPARE(QString("<erreur>"), lu);
        }
    }

    // Away from Windows the registry keys are the user's settings: \Software\A\B\rest is
    // organisation A, application B, group rest.
    void registreDansLesReglages()
    {
#ifdef Q_OS_WIN
        QSKIP("the settings in native format are the real registry here");
#endif
        // QSettings::setPath sends native-format user settings to the temporary folder from here
        // on, so the values written below do not touch the user's real settings.
        test::DossierTemporaire dossier;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Q(dossier.chemin()));
        {
            QSettings orvane(QSettings::NativeFormat, QSettings::UserScope, "Kelvra", "Orvane");
            orvane.setValue("FolderPath7", "/srv/comptes");
            orvane.setValue("Liste", QStringList{"a", "b"});
            // Written under application "Windows", group CurrentVersion/Explorer/Shell Folders:
            // the second and third parts of the registry key become organisation and application,
            // and the rest becomes the group.
            QSettings shell(QSettings::NativeFormat, QSettings::UserScope, "Microsoft", "Windows");
            shell.setValue("CurrentVersion/Explorer/Shell Folders/Personal", "/home/marie/Documents");
        }
        const orvane::RegistreQt registre;
        QCOMPARE(orvane::LitRegistre(registre, "\\Software\\Kelvra\\Orvane", "FolderPath7", ""), "/srv/comptes");
        // A missing value and a missing application both fall back to the default.
        QCOMPARE(orvane::LitRegistre(registre, "\\Software\\Kelvra\\Orvane", "Absente", "défaut"), "défaut");
        QCOMPARE(orvane::LitRegistre(registre, "\\Software\\Kelvra\\Inconnu", "FolderPath7", "défaut"), "défaut");
        QCOMPARE(orvane::LitRegistre(registre,
                                     "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                     "Personal", "C:\\Mes Documents"),
                 "/home/marie/Documents");
        // A stored string list is not text, so reading it throws, as a non-text registry value
        // does.
        QVERIFY_THROWS_EXCEPTION(orvane::Erreur,
                                 orvane::LitRegistre(registre, "\\Software\\Kelvra\\Orvane", "Liste", ""));
    }

    // On Windows reading leaves the registry as it was: a missing key is not created.
    void registreLuSansRienCreer()
    {
#ifndef Q_OS_WIN
        QSKIP("the registry of Windows only");
#else
        // A key name that does not exist, so the default must come back without the key being
        // created.
        const std::string cle = "\\Software\\Kelvra\\MigrMMEX essai absente";
        const orvane::RegistreQt registre;
        QCOMPARE(orvane::LitRegistre(registre, cle, "FolderPath7", "défaut"), "défaut");
        // The key is opened under HKEY_CURRENT_USER without its leading backslash. Any result
        // other than ERROR_SUCCESS means the read left no key behind.
        HKEY h = nullptr;
        QVERIFY(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Kelvra\\MigrMMEX essai absente", 0, KEY_READ, &h)
                != ERROR_SUCCESS);
#endif
    }

    // Every text of every page, in reading order, none cut off.
    void pages_data()
    {
        // Adjacent string literals join into one text, so each list element is the whole text of
        // one label or button, however many source lines it spans.
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("textes");
        QTest::newRow("Introduction")
            << 0
            << QStringList{
                   "Assistant de migration depuis Money Manager EX",
                   "Bienvenue dans l'assistant de migration de vos données Money Manager EX",
                   "Cet assistant va vous permettre de récupérer facilement dans la version 10 ou supérieure de ",
                   "Orvane vos données issues de Money Manager EX, de la version 0.9 à aujourd'hui.",
                   "Vous aurez besoin de votre fichier de données Money Manager EX (fichier portant l'extension .MMB)",
                   "puis de vous laisser guider par l'assistant. Un fichier au format Orvane 10 sera créé",
                   "à l'issue de la migration.",
                   "Seules les transactions bancaires ainsi que les catégories et sous-catégories, les comptes, ",
                   "les biens, les devises et leur cours ainsi que les tiers seront récupérés par cet assistant.",
                   "Cliquez sur le bouton « Suivant » pour démarrer",
                   "À propos...",
                   "< &Précédent",
                   "&Suivant >",
                   "Annuler"};
        QTest::newRow("FichierMoney")
            << 1
            << QStringList{"Sélection du fichier Money Manager EX à convertir",
                           "Étape 1/4",
                           "Choisissez le fichier à convertir en cliquant sur le bouton « Parcourir ».",
                           "Les fichiers de Money Manager EX 0.9 à aujourd'hui sont compatibles (base de données, "
                           "versions lues : 0 à 7 et 15 à 21).",
                           "Les fichiers de données Money Manager EX portent l'extension .MMB",
                           "&Fichier Money Manager EX :",
                           "Pa&rcourir...",
                           "Cliquez sur le bouton « Parcourir... » pour sélectionner facilement un répertoire et "
                           "sélectionner le nom de "
                           "fichier à convertir.",
                           "Cliquez sur le bouton « Suivant » pour continuer",
                           "< &Précédent",
                           "&Suivant >",
                           "Annuler"};
        QTest::newRow("FichierORVN")
            << 2
            << QStringList{"Choisissez le nom du fichier de votre dossier de comptes Orvane",
                           "Étape 2/4",
                           "Choisissez le nom du fichier de comptes Orvane.",
                           "Les fichiers Orvane portent l'extension .OVD",
                           "Dans ce fichier seront stockées l'ensemble des données nécessaires à la constitution de "
                           "votre dossier de "
                           "comptes,",
                           "comme les comptes, les opérations bancaires, l'échéancier des paiements, les modèles, les "
                           "rubriques et tous "
                           "les",
                           "paramètres et options que vous pourrez créer lors de l'utilisation du logiciel.",
                           "&Nom de fichier :",
                           "Pa&rcourir...",
                           "Cliquez sur le bouton « Parcourir... » pour sélectionner facilement un répertoire et "
                           "saisir un nouveau nom de "
                           "fichier.",
                           "Cliquez sur le bouton « Suivant » pour continuer",
                           "< &Précédent",
                           "&Suivant >",
                           "Annuler"};
        QTest::newRow("Options") << 3
                                 << QStringList{"Indiquer les paramètres d'importation des données",
                                                "Étape 3/4",
                                                "Indiquez vos nom et prénom pour le fichier Orvane :",
                                                "&Nom :",
                                                "Prén&om :",
                                                "Cliquez sur le bouton « Suivant » pour continuer",
                                                "< &Précédent",
                                                "&Suivant >",
                                                "Annuler"};
        QTest::newRow("Resume")
            << 4
            << QStringList{
                   "Prêt à migrer votre dossier de comptes",
                   "Étape 4/4",
                   "Le fichier Money Manager EX sélectionné va être converti en fichier compatible avec Orvane 10.",
                   "Le traitement de migration peut demander plusieurs minutes en fonction du volume de transactions à "
                   "récupérer.",
                   "Veillez à ne pas interrompre le traitement ou arrêter votre ordinateur pendant le traitement.",
                   "Notez que le fichier Money Manager EX ne sera pas modifié durant le traitement.",
                   "Cliquez sur le bouton « Terminer » pour démarrer la migration",
                   "< &Précédent",
                   "&Terminer",
                   "Annuler"};
    }

    // Each row opens a fresh wizard and jumps straight to its page.
    void pages()
    {
        QFETCH(int, page);
        QFETCH(QStringList, textes);
        Essai essai;
        // MajBoutons is called after switching, so button texts and the about button match that
        // page as in the table.
        essai.fMain->nbMain->setCurrentIndex(page);
        essai.fMain->MajBoutons();
        // TextesLus runs over the whole wizard, so the shared buttons at the bottom come after the
        // page's own texts.
        QCOMPARE(TextesLus(essai.fMain.get()), textes);
        // A label narrower than its size hint would cut its text. Only the current page's labels
        // are checked.
        for (QLabel* libelle : essai.fMain->nbMain->currentWidget()->findChildren<QLabel*>())
            QVERIFY2(libelle->width() >= libelle->sizeHint().width(), qPrintable(libelle->text()));
        QCOMPARE(essai.fMain->windowTitle(), "Assistant de récupération de données Money Manager dans Orvane 10");
        // Lower bounds on the wizard's size, whatever its content.
        QVERIFY(essai.fMain->width() >= 755 && essai.fMain->height() >= 468);
    }

    // "Suivant" on the dossier page: the folder, the extension, an existing file.
    void controlesDuDossier_data()
    {
        QTest::addColumn<QString>("saisi");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QString>("instruction"); // empty: no box
        QTest::addColumn<QString>("contenu");
        QTest::addColumn<int>("pageApres");
        // %1 receives the folder part of the typed path: "{tmp}/Absent" for the first row, empty
        // for a bare file name.
        const QString absent = "Le fichier « %1 » n'existe pas ou est incorrect. Cliquez sur le bouton « Parcourir » "
                               "pour sélectionner un répertoire correct plus facilement";
        const QString extension = "L'extension d'un fichier de dossier de comptes doit obligatoirement être « .ovd ».";
        QTest::newRow("répertoire absent") << "{tmp}/Absent/famille.ovd"
                                           << ""
                                           << "Erreur" << absent.arg("{tmp}/Absent") << 2;
        QTest::newRow("sans répertoire") << "famille.ovd"
                                         << ""
                                         << "Erreur" << absent.arg("") << 2;
        QTest::newRow(".OVD en majuscules") << "{tmp}/famille.OVD"
                                            << ""
                                            << ""
                                            << "" << 3;
        QTest::newRow("famille.ovd.bak") << "{tmp}/famille.ovd.bak"
                                         << ""
                                         << "Fichier incorrect" << extension << 2;
        QTest::newRow("sans extension") << "{tmp}/famille"
                                        << ""
                                        << "Fichier incorrect" << extension << 2;
        const QString remplace
            = "Le fichier « {tmp}/existant.ovd » existe déjà. Il sera remplacé par le nouveau dossier "
              "à la fin de la migration, si elle aboutit.\n\nConfirmez-vous son remplacement ?";
        QTest::newRow("existant, Non") << "{tmp}/existant.ovd"
                                       << "&Non"
                                       << "Ce dossier existe déjà" << remplace << 2;
        QTest::newRow("existant, Oui") << "{tmp}/existant.ovd"
                                       << "&Oui"
                                       << "Ce dossier existe déjà" << remplace << 3;
        // A log without its dossier (another dossier's, whose name differs only by case): asked too.
        const QString orphelin
            = "Le compte rendu « {tmp}/orphelin_log.txt » existe déjà, sans le dossier "
              "« {tmp}/orphelin.OVD »\u00a0: il peut être celui d'un autre dossier.\n\nConfirmez-vous "
              "son remplacement ?";
        // The log name comes from the typed name with "_log.txt" in place of ".OVD", giving
        // "orphelin_log.txt", which exists while "orphelin.OVD" does not.
        QTest::newRow("compte rendu sans dossier, Non") << "{tmp}/orphelin.OVD"
                                                        << "&Non"
                                                        << "Ce compte rendu existe déjà" << orphelin << 2;
        QTest::newRow("compte rendu sans dossier, Oui") << "{tmp}/orphelin.OVD"
                                                        << "&Oui"
                                                        << "Ce compte rendu existe déjà" << orphelin << 3;
        QTest::newRow("blancs autour") << "  {tmp}/famille.ovd "
                                       << ""
                                       << ""
                                       << "" << 3;
    }

    void controlesDuDossier()
    {
        QFETCH(QString, saisi);
        QFETCH(QString, reponse);
        QFETCH(QString, instruction);
        QFETCH(QString, contenu);
        QFETCH(int, pageApres);
        Essai essai;
        const QString tmp = Q(essai.dossier.chemin());
        // Both files are written for every row, so the existing-dossier and orphan-log rows find
        // them; the other rows type paths that avoid them.
        test::EcritFichier(essai.dossier / "existant.ovd", "dossier déjà là");
        test::EcritFichier(essai.dossier / "orphelin_log.txt", "compte rendu d'un autre dossier");
        essai.versPageDossier(essai.source("famille.mmb"));
        QCOMPARE(essai.page(), 2);
        // An error box is answered "OK", a question with the row's answer.
        if (!instruction.isEmpty())
            essai.repondeur.clique(reponse.isEmpty() ? "OK" : reponse);
        essai.fMain->eNomFicOVD->setText(QString(saisi).replace("{tmp}", tmp));
        // The focus is put on the button first, so the check below shows that a refusal moves it
        // back to the path field.
        essai.fMain->bSuiv->setFocus();

        essai.suivant();

        QCOMPARE(essai.page(), pageApres);
        QCOMPARE(essai.repondeur.imprevues, 0);
        // The first recorded box is the file dialog opened by versPageDossier, hence the minus
        // one.
        QCOMPARE(essai.repondeur.boites.size() - 1, instruction.isEmpty() ? 0u : 1u); // after the file dialog
        if (!instruction.isEmpty()) {
            const auto& boite = essai.repondeur.boites.back();
            // A row without a scripted answer expects an error box, one with an answer expects a
            // question.
            QCOMPARE(boite.genre, reponse.isEmpty() ? "erreur" : "question");
            QCOMPARE(boite.titre, essai.fMain->windowTitle());
            QCOMPARE(boite.instruction, instruction);
            QCOMPARE(boite.contenu, QString(contenu).replace("{tmp}", tmp));
        }
        if (pageApres == 2)
            QCOMPARE(essai.fMain->focusWidget(), essai.fMain->eNomFicOVD);
        // The field ends up holding the trimmed path whether or not the page was left.
        QCOMPARE(essai.fMain->eNomFicOVD->text(), QString(saisi).replace("{tmp}", tmp).trimmed());
    }

    // All five pages on a source built here; the end question opens the dossier only on "Oui".
    void migrationComplete_data()
    {
        QTest::addColumn<QString>("reponse");
        QTest::newRow("Oui: le dossier est ouvert") << "&Oui";
        QTest::newRow("Non: rien n'est ouvert") << "&Non";
    }

    // One run through all five pages, checking focus, button states, the proposed path, the
    // summary, the end question, what is opened and what the new dossier holds.
    void migrationComplete()
    {
        QFETCH(QString, reponse);
        Essai essai;
        // Counts the wizard's finished signals; exactly one is expected once the run is over.
        QSignalSpy fin(essai.fMain.get(), &QDialog::finished);
        // Two sources, so that going back and choosing the second shows that the proposed path
        // follows the source.
        const auto premiere = essai.source("premiere.mmb");
        const auto finances = essai.source("finances.mmb");

        // Page 0: the about box, then on.
        QVERIFY(essai.fMain->bApropos->isVisible());
        // The handler is queued before the click, so the modal about box is closed by Escape as
        // soon as it opens.
        essai.repondeur.ajoute([](QWidget* apropos) { QTest::keyClick(apropos, Qt::Key_Escape); });
        essai.clic(essai.fMain->bApropos);
        essai.suivant();
        QCOMPARE(essai.page(), 1);
        QVERIFY(!essai.fMain->bApropos->isVisible());
        QVERIFY(!essai.fMain->bSuiv->isEnabled());
        QCOMPARE(essai.fMain->focusWidget(), essai.fMain->eNomFicMNY); // typing a path works at once

        // Page 1, then 2 with a dossier path built from the source name; back to page 1 and
        // another source: the path follows it.
        essai.choisitSource(premiere);
        QCOMPARE(essai.fMain->eNomFicMNY->text(), Q(premiere));
        essai.suivant();
        // Proposed path: the registry folder <temporary>/Comptes plus the source's base name with
        // ".ovd".
        QCOMPARE(essai.fMain->eNomFicOVD->text(), Q(essai.dossier / "Comptes" / "premiere.ovd"));
        QCOMPARE(essai.fMain->focusWidget(), essai.fMain->eNomFicOVD);
        essai.clic(essai.fMain->bPrec);
        essai.choisitSource(finances);
        essai.suivant();
        const auto dossierOrvane = essai.dossier / "Comptes" / "finances.ovd";
        QCOMPARE(essai.fMain->eNomFicOVD->text(), Q(dossierOrvane));

        // Pages 3 and 4: the names lose their blanks on leaving the edit.
        essai.suivant();
        QCOMPARE(essai.page(), 3);
        QCOMPARE(essai.fMain->focusWidget(), essai.fMain->eNom);
        QVERIFY(!essai.fMain->bSuiv->isEnabled());
        QApplication::setActiveWindow(essai.fMain.get()); // the file dialogs had taken it
        essai.fMain->eNom->setFocus();
        // Blanks are typed in; moving the focus to the first name removes them, as the next check
        // shows.
        QTest::keyClicks(essai.fMain->eNom, "  Dupont ");
        essai.fMain->ePrenom->setFocus();
        QCOMPARE(essai.fMain->eNom->text(), "Dupont");
        // The first name's blanks must be gone too by the time the summary shows "Dupont Jean".
        QTest::keyClicks(essai.fMain->ePrenom, " Jean ");
        essai.suivant();
        QCOMPARE(essai.page(), 4);
        QCOMPARE(essai.fMain->bSuiv->text(), "&Terminer");
        // Page 4 says what is about to happen.
        const QStringList resume = essai.fMain->lResume->text().split('\n');
        QCOMPARE(resume.at(0), "Fichier Money Manager EX : " + Q(finances));
        QVERIFY(resume.at(1).contains("Money Manager EX, base de données version"));
        QCOMPARE(resume.at(2), "Dossier Orvane : " + Q(dossierOrvane));
        QCOMPARE(resume.at(3), "Titulaire : Dupont Jean");

        // "Terminer": the wizard hides, the run goes, then the end question.
        bool assistantCache = false;
        // Runs when the migration window opens and records whether the wizard was already hidden
        // at that moment.
        essai.surMigration = [&](orvane::TfMigration*) { assistantCache = !essai.fMain->isVisible(); };
        // The answer to the end question is queued before the click, since the whole run, the end
        // question included, takes place inside suivant().
        essai.repondeur.clique(reponse);
        // Beeps from the earlier pages are dropped, so only the run's beeps are compared.
        essai.plateforme.bips.clear();
        essai.suivant();

        QVERIFY(assistantCache);
        QCOMPARE(essai.repondeur.imprevues, 0);
        const auto& fin_ = essai.repondeur.boites.back();
        QCOMPARE(fin_.titre, essai.fMain->windowTitle());
        QCOMPARE(fin_.instruction, "Migration terminée");
        QCOMPARE(fin_.contenu, "La migration du fichier Money Manager EX est terminée. Aucune transaction n'a été "
                               "rejetée.\n\nDossier créé : "
                                   + Q(dossierOrvane)
                                   + "\nCompte rendu : " + Q(essai.dossier / "Comptes" / "finances_log.txt")
                                   + "\n\nVoulez-vous ouvrir le fichier Orvane créé ?");
        QCOMPARE(fin_.boutons, (QStringList{"&Oui", "&Non"})); // nothing to show in the log
        // A default beep followed by the question's beep, in that order.
        QCOMPARE(essai.plateforme.bips, (std::vector<Bip>{Bip::Defaut, Bip::Question}));
        const std::vector<std::string> ouverts
            = reponse == "&Oui" ? std::vector<std::string>{dossierOrvane.string()} : std::vector<std::string>{};
        QCOMPARE(essai.plateforme.ouverts, ouverts);
        QCOMPARE(fin.count(), 1);
        QVERIFY(!essai.fMain->isVisible());
        // Reads the new dossier's Dossier table to confirm that the names were stored trimmed.
        QCOMPARE(QString::fromStdString(test::Valeur(dossierOrvane, "SELECT Nom || '|' || Prenom FROM Dossier")),
                 "Dupont|Jean");
        QVERIFY(std::filesystem::exists(essai.dossier / "Comptes" / "finances_log.txt"));
    }

    // The names lose their blanks when the focus goes to another control of the wizard, not
    // when a menu opens over the edit or another window takes the focus.
    void nomsCoupesEnQuittantLaSaisie_data()
    {
        QTest::addColumn<int>("raison");
        QTest::addColumn<QString>("apres");
        QTest::newRow("tabulation") << int(Qt::TabFocusReason) << "Dupont";
        QTest::newRow("clic ailleurs") << int(Qt::MouseFocusReason) << "Dupont";
        QTest::newRow("menu contextuel") << int(Qt::PopupFocusReason) << "  Dupont ";
        QTest::newRow("autre fenêtre") << int(Qt::ActiveWindowFocusReason) << "  Dupont ";
    }

    // Per these rows, a Tab or mouse focus change trims, while a context menu or another window
    // taking the focus leaves the text untouched.
    void nomsCoupesEnQuittantLaSaisie()
    {
        QFETCH(int, raison);
        QFETCH(QString, apres);
        Essai essai;
        // The same check runs on both name edits.
        for (QLineEdit* edition : {essai.fMain->eNom, essai.fMain->ePrenom}) {
            edition->setText("  Dupont ");
            // A synthetic focus-out carrying the row's reason, sent directly so no real focus
            // change or window switch is needed.
            QFocusEvent sortie(QEvent::FocusOut, Qt::FocusReason(raison));
            QApplication::sendEvent(edition, &sortie);
            QCOMPARE(edition->text(), apres);
        }
    }

    // The run log lies beside the dossier, its name the dossier's with "_log.txt" in place of
    // the extension, from the last dot of the file name.
    void journalACoteDuDossier_data()
    {
        QTest::addColumn<QString>("nomDossier");
        QTest::addColumn<QString>("nomJournal");
        QTest::newRow("famille.ovd") << "famille.ovd"
                                     << "famille_log.txt";
        QTest::newRow("points dans le nom") << "ma.banque.OVD"
                                            << "ma.banque_log.txt";
        QTest::newRow("rien avant l'extension") << ".ovd"
                                                << "_log.txt";
    }

    // Per these rows, the last dot decides: "ma.banque.OVD" gives "ma.banque_log.txt", and ".ovd"
    // alone gives "_log.txt".
    void journalACoteDuDossier()
    {
        QFETCH(QString, nomDossier);
        QFETCH(QString, nomJournal);
        Essai essai;
        essai.versPageDossier(essai.source("finances.mmb"));
        // The end question is scripted before the run; suivant() on page 4 runs the migration to
        // its end.
        essai.repondeur.clique("&Non"); // do not open the new dossier
        // The folder and file name are joined with "/" whatever the platform's separator.
        essai.versResume(Q(essai.dossier / "Comptes") + "/" + nomDossier, "Dupont", "");
        QCOMPARE(essai.page(), 4);

        essai.suivant();

        QCOMPARE(essai.repondeur.imprevues, 0);
        QCOMPARE(essai.repondeur.boites.back().instruction, "Migration terminée");
        // The dossier and its log must both exist under Comptes under the expected names.
        QVERIFY(std::filesystem::exists(essai.dossier / "Comptes" / nomDossier.toStdString()));
        QVERIFY(std::filesystem::exists(essai.dossier / "Comptes" / nomJournal.toStdString()));
    }

    // Cancelled during the run, over a file that already lay at the dossier path: only the
    // run's own file goes, the old one stays, nothing is opened.
    void migrationAnnulee()
    {
        Essai essai;
        QSignalSpy fin(essai.fMain.get(), &QDialog::finished);
        std::filesystem::create_directories(essai.dossier / "Comptes");
        const auto dossierOrvane = essai.dossier / "Comptes" / "finances.ovd";
        test::EcritFichier(dossierOrvane, "l'ancien dossier");
        essai.versPageDossier(essai.source("finances.mmb"));
        // Answers the replace question raised on page 2.
        essai.repondeur.clique("&Oui"); // replace the existing file
        essai.versResume(Q(dossierOrvane), "Dupont", "");
        QCOMPARE(essai.page(), 4);
        bool presse = false;
        // Connected once the migration window exists. On the first processed-events signal whose
        // current step reads the payees label, Annuler is clicked; presse stops later signals from
        // clicking again.
        essai.surMigration = [&](orvane::TfMigration* fenetre) {
            QObject::connect(fenetre, &orvane::TfMigration::evenementsTraites, fenetre, [fenetre, &presse] {
                if (!presse && fenetre->lTableEnCours->text() == "Récupération des tiers...") {
                    presse = true;
                    QTest::mouseClick(fenetre->bAnnuler, Qt::LeftButton);
                }
            });
        };
        // The two answers are consumed in order: first the cancellation question, then the message
        // that ends the run.
        essai.repondeur.clique("&Oui"); // confirm the cancellation
        essai.repondeur.clique("OK");   // the message that ends the run

        essai.suivant();

        QCOMPARE(essai.repondeur.imprevues, 0);
        const auto& boites = essai.repondeur.boites;
        QCOMPARE(boites.at(boites.size() - 2).instruction, "Confirmez-vous l'annulation du traitement ?");
        // The end names the log of the cancelled run.
        QCOMPARE(boites.back().instruction, "Migration annulée");
        // The cancelled run's log takes the suffix "_log_annule.txt" instead of "_log.txt".
        QVERIFY(boites.back().contenu.endsWith(Q(essai.dossier / "Comptes" / "finances_log_annule.txt")));
        QVERIFY(boites.back().contenu.contains("Le fichier qui portait déjà ce nom est resté tel quel."));
        QVERIFY(essai.plateforme.ouverts.empty());
        QCOMPARE(test::LitFichier(dossierOrvane), "l'ancien dossier");
        // The folder is listed and sorted, since directory order is unspecified; only the old
        // dossier and the cancelled run's log may remain.
        std::vector<std::string> restants;
        for (const auto& entree : std::filesystem::directory_iterator(essai.dossier / "Comptes"))
            restants.push_back(entree.path().filename().string());
        std::sort(restants.begin(), restants.end());
        QCOMPARE(restants, (std::vector<std::string>{"finances.ovd", "finances_log_annule.txt"}));
        QCOMPARE(fin.count(), 1);
    }

    // Stopped by an error: the window stays open until "Annuler", then the run's file goes,
    // the old one stays, and the log is opened.
    void migrationEnErreur()
    {
        Essai essai;
        QSignalSpy fin(essai.fMain.get(), &QDialog::finished);
        std::filesystem::create_directories(essai.dossier / "Comptes");
        const auto dossierOrvane = essai.dossier / "Comptes" / "finances.ovd";
        test::EcritFichier(dossierOrvane, "l'ancien dossier");
        const auto mmb = essai.dossier / "finances.mmb";
        {
            // A date the run refuses: the run stops at that transaction.
            test::SourceTest source(mmb);
            source.devise(1, "Euro", "EUR");
            source.compte(1, "Compte courant", 1);
            source.operation(1, 1, "Withdrawal", 10, "26/04/2018");
        }
        essai.versPageDossier(mmb);
        essai.repondeur.clique("&Oui");
        essai.versResume(Q(dossierOrvane), "Dupont", "Jean");
        bool resteOuverte = false;
        QString bouton;
        // When the error box opens it is answered "OK". Then a call queued on the migration
        // window's context runs after the box has closed: it records that the window is still
        // visible and what its button says, then clicks it.
        essai.repondeur.ajoute([&](QWidget* erreur) {
            test::Clique(erreur, "OK");
            QMetaObject::invokeMethod(
                essai.fMigration.data(),
                [&] {
                    resteOuverte = essai.fMigration->isVisible();
                    bouton = essai.fMigration->bAnnuler->text();
                    QTest::mouseClick(essai.fMigration->bAnnuler, Qt::LeftButton);
                },
                Qt::QueuedConnection);
        });

        essai.repondeur.clique("OK"); // the message that ends the run

        essai.suivant();

        // The window said that the run had failed; its button closed it without a question.
        QCOMPARE(essai.repondeur.imprevues, 0);
        const auto& boites = essai.repondeur.boites;
        const auto& erreur = boites.at(boites.size() - 2);
        QCOMPARE(erreur.genre, "message");
        QVERIFY(erreur.contenu.contains("« 26/04/2018 » n'est pas une date valide"));
        QVERIFY(resteOuverte);
        QCOMPARE(bouton, "Fermer");
        // The end names the log, which is then opened.
        QCOMPARE(boites.back().instruction, "La migration n'a pas abouti");
        // A failed run's log takes the suffix "_log_echec.txt", and that log is what the platform
        // is asked to open.
        QVERIFY(boites.back().contenu.endsWith(Q(essai.dossier / "Comptes" / "finances_log_echec.txt")));
        QCOMPARE(essai.plateforme.ouverts,
                 std::vector<std::string>{(essai.dossier / "Comptes" / "finances_log_echec.txt").string()});
        QCOMPARE(test::LitFichier(dossierOrvane), "l'ancien dossier");
        // Exactly two entries stay in Comptes: the untouched old dossier and the failure log.
        QCOMPARE(std::distance(std::filesystem::directory_iterator(essai.dossier / "Comptes"),
                               std::filesystem::directory_iterator()),
                 2);
        QCOMPARE(fin.count(), 1);
    }

    // Refused before anything is written (another run holds the dossier path): the error is
    // shown, no log exists and none is opened, the old dossier stays.
    void migrationRefuseeAvantLeCompteRendu()
    {
        Essai essai;
        QSignalSpy fin(essai.fMain.get(), &QDialog::finished);
        std::filesystem::create_directories(essai.dossier / "Comptes");
        const auto dossierOrvane = essai.dossier / "Comptes" / "finances.ovd";
        test::EcritFichier(dossierOrvane, "l'ancien dossier");
        // autreRun lives until the end of the test, so the dossier path stays locked for the whole
        // run.
        orvane::VerrouCible autreRun;
        autreRun.prend(dossierOrvane);
        essai.versPageDossier(essai.source("finances.mmb"));
        essai.repondeur.clique("&Oui");
        essai.versResume(Q(dossierOrvane), "Dupont", "Jean");
        // Same pattern as the error run: answer the error box, then close the migration window on
        // a later loop turn.
        essai.repondeur.ajoute([&](QWidget* erreur) {
            test::Clique(erreur, "OK");
            QMetaObject::invokeMethod(
                essai.fMigration.data(), [&] { QTest::mouseClick(essai.fMigration->bAnnuler, Qt::LeftButton); },
                Qt::QueuedConnection);
        });

        essai.repondeur.clique("OK"); // the message that ends the run

        essai.suivant();

        QCOMPARE(essai.repondeur.imprevues, 0);
        const auto& boites = essai.repondeur.boites;
        const auto& erreur = boites.at(boites.size() - 2);
        QVERIFY(erreur.contenu.contains("une autre migration crée déjà un dossier sous ce nom"));
        // Before the log exists, the error must not mention a log.
        QVERIFY(!erreur.contenu.contains("compte rendu"));
        // No log: none is named, none is to be consulted.
        QCOMPARE(boites.back().instruction, "La migration n'a pas abouti");
        QVERIFY(boites.back().contenu.contains("Le traitement s'est arrêté avant d'écrire son compte rendu."));
        QVERIFY(!boites.back().contenu.contains("Consultez"));
        QVERIFY(essai.plateforme.ouverts.empty());
        QCOMPARE(test::LitFichier(dossierOrvane), "l'ancien dossier");
        QCOMPARE(fin.count(), 1);
    }

    // The data folder cannot be created: the application error window, then the wizard closes.
    // A registry value that is not text: the default display, and the wizard stays on page 2.
    void dossierProposeEnEchec_data()
    {
        QTest::addColumn<bool>("nonTexte");
        QTest::newRow("répertoire impossible à créer") << false;
        QTest::newRow("valeur du registre non texte") << true;
    }

    // One wizard and one sequence of steps for both rows; only the registry value and the expected
    // box differ.
    void dossierProposeEnEchec()
    {
        QFETCH(bool, nonTexte);
        Essai essai;
        QSignalSpy fin(essai.fMain.get(), &QDialog::finished);
        // A regular file named "fichier" makes any folder below it impossible to create.
        test::EcritFichier(essai.dossier / "fichier", "pas un répertoire");
        const std::string impossible = (essai.dossier / "fichier" / "Comptes").string();
        if (nonTexte)
            essai.plateforme.registreTest.fixeNonTexte(orvane::cleOrvane, orvane::valeurDossierOrvane);
        else
            essai.plateforme.registreTest.fixe(orvane::cleOrvane, orvane::valeurDossierOrvane, impossible);
        // A marker text: in the non-text row it must survive, showing that the field is not
        // overwritten when the lookup fails.
        essai.fMain->eNomFicOVD->setText("inchangé");
        // Page 0 to 1 and the source chosen; the next suivant() leaves page 1 and computes the
        // proposal.
        essai.suivant();
        essai.choisitSource(essai.source("finances.mmb"));
        // The application error window is closed through "Fermer l'application", the default
        // display through "OK".
        essai.repondeur.clique(nonTexte ? "OK" : "Fermer l'application");

        essai.suivant();

        QCOMPARE(essai.repondeur.imprevues, 0);
        const auto& boite = essai.repondeur.boites.back();
        if (nonTexte) {
            QCOMPARE(boite.genre, "message");
            QCOMPARE(essai.page(), 2);
            QCOMPARE(essai.fMain->eNomFicOVD->text(), "inchangé");
            QVERIFY(essai.fMain->isVisible());
            QCOMPARE(fin.count(), 0);
        } else {
            QCOMPARE(boite.genre, "erreurAppli");
            QCOMPARE(boite.contenu.split('\n').at(2), "DmDoss/bSuivClick/50");
            QCOMPARE(boite.contenu.split('\n').at(5),
                     QString("Erreur à la création du répertoire « %1 »").arg(QString::fromStdString(impossible)));
            QCOMPARE(fin.count(), 1);
        }
    }

    void annulerFermeSansQuestion_data()
    {
        QTest::addColumn<bool>("echap");
        QTest::newRow("Annuler") << false;
        QTest::newRow("Échap") << true;
    }

    // Annuler or Escape on page 1 closes the wizard at once: one finished signal and no box.
    void annulerFermeSansQuestion()
    {
        QFETCH(bool, echap);
        Essai essai;
        QSignalSpy fin(essai.fMain.get(), &QDialog::finished);
        essai.suivant();
        if (echap)
            QTest::keyClick(essai.fMain.get(), Qt::Key_Escape);
        else
            essai.clic(essai.fMain->bAnnuler);
        QCOMPARE(fin.count(), 1);
        QVERIFY(essai.repondeur.boites.empty());
    }

    // Enter presses "Suivant >" wherever the focus is on the page; no other button takes it.
    void entreePresseSuivant_data()
    {
        QTest::addColumn<int>("page");
        for (int page = 0; page <= 3; ++page)
            QTest::addRow("page %d", page) << page;
    }

    // On each of pages 0 to 3, Enter from any reachable control goes to the next page.
    void entreePresseSuivant()
    {
        QFETCH(int, page);
        Essai essai;
        const auto mmb = essai.source("finances.mmb");
        const QString dossierOrvane = Q(essai.dossier / "famille.ovd");
        // Resets the wizard to the row's page with every field valid, so each Enter press below
        // starts from the same state with "Suivant >" enabled.
        auto prepare = [&] {
            essai.fMain->eNomFicMNY->setText(Q(mmb));
            // Called directly because setText alone leaves the source unexamined, which keeps
            // "Suivant >" disabled.
            essai.fMain->ExamineSourceChoisie();
            essai.fMain->nbMain->setCurrentIndex(page);
            essai.fMain->eNomFicOVD->setText(dossierOrvane);
            essai.fMain->eNom->setText("Dupont");
            essai.fMain->MajBoutons();
        };
        prepare();
        if (page == 0)
            QCOMPARE(essai.fMain->focusWidget(), essai.fMain->bSuiv); // where the focus starts
        // Every visible, enabled control of the wizard window that Tab can reach, excluding
        // widgets belonging to other windows.
        QList<QWidget*> controles;
        for (QWidget* w : essai.fMain->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                && w->window() == essai.fMain.get())
                controles << w;
        QVERIFY(controles.contains(essai.fMain->bSuiv));
        QVERIFY(controles.contains(essai.fMain->bAnnuler));
        for (QWidget* controle : controles) {
            prepare();
            controle->setFocus();
            QTest::keyClick(controle, Qt::Key_Return);
            // Even Annuler and Précédent with the focus must let Enter advance the page; on
            // failure the control's name is shown.
            QVERIFY2(essai.page() == page + 1, qPrintable(controle->objectName()));
        }
        QVERIFY(essai.repondeur.boites.empty());
        QVERIFY(essai.fMain->bSuiv->isDefault());
        // Only bSuiv may be default or auto-default: in a dialog an auto-default button that gets
        // the focus becomes the default and would take Enter itself.
        for (QPushButton* bouton : essai.fMain->findChildren<QPushButton*>())
            QVERIFY2(bouton == essai.fMain->bSuiv || (!bouton->autoDefault() && !bouton->isDefault()),
                     qPrintable(bouton->objectName()));
    }

    // On every page the Alt+letter shortcuts of the visible controls differ.
    void raccourcisDistincts()
    {
        Essai essai;
        for (int page = 0; page <= 4; ++page) {
            essai.fMain->nbMain->setCurrentIndex(page);
            essai.fMain->MajBoutons();
            // Maps each shortcut to the text that first claimed it on this page, so a clash can
            // name both texts.
            std::map<QString, QString> lettres;
            for (QWidget* w : essai.fMain->findChildren<QWidget*>()) {
                QString texte;
                if (auto* bouton = qobject_cast<QPushButton*>(w))
                    texte = bouton->text();
                else if (auto* libelle = qobject_cast<QLabel*>(w); libelle && libelle->buddy())
                    texte = libelle->text();
                // For example, "Pa&rcourir..." gives "Alt+R"; a text without "&" gives an empty
                // string.
                const QString touche = QKeySequence::mnemonic(texte).toString();
                // Hidden widgets are skipped, so controls on the other pages never clash with the
                // current one.
                if (!w->isVisible() || touche.isEmpty())
                    continue;
                QVERIFY2(!lettres.count(touche),
                         qPrintable(QString("page %1 : %2 et %3").arg(page).arg(lettres[touche], texte)));
                lettres[touche] = texte;
            }
        }
        // The same command keeps its letter on every page; every label of a field has one.
        QCOMPARE(QKeySequence::mnemonic(essai.fMain->bParcourirMNY->text()).toString(), "Alt+R");
        // Both browse buttons use Alt+R; they sit on different pages, so the per-page check allows
        // it.
        QCOMPARE(QKeySequence::mnemonic(essai.fMain->bParcourir->text()).toString(), "Alt+R");
        for (QLabel* libelle : essai.fMain->findChildren<QLabel*>())
            if (libelle->buddy())
                QVERIFY2(!QKeySequence::mnemonic(libelle->text()).isEmpty(), qPrintable(libelle->text()));
    }

    // Choosing an existing dossier in the save dialog asks nothing there: the page asks, once.
    void remplacementDemandeUneFois()
    {
        Essai essai;
        test::EcritFichier(essai.dossier / "existant.ovd", "dossier déjà là");
        test::EcritFichier(essai.dossier / "orphelin_log.txt", "compte rendu d'un autre dossier");
        essai.versPageDossier(essai.source("famille.mmb"));
        // The save dialog's answer is an existing dossier; imprevues staying 0 shows the dialog
        // asked nothing.
        essai.repondeur.choisit(Q(essai.dossier / "existant.ovd"));
        essai.clic(essai.fMain->bParcourir);
        QCOMPARE(essai.fMain->eNomFicOVD->text(), Q(essai.dossier / "existant.ovd"));
        QCOMPARE(essai.repondeur.imprevues, 0);
        essai.repondeur.clique("&Oui");

        essai.suivant();

        QCOMPARE(essai.page(), 3);
        QCOMPARE(essai.repondeur.imprevues, 0);
        QStringList genres;
        for (const auto& boite : essai.repondeur.boites)
            genres << boite.genre;
        // In order: the source's open dialog, the dossier's save dialog, then the single question.
        QCOMPARE(genres, (QStringList{"fichier", "fichier", "question"}));
        QCOMPARE(essai.repondeur.boites.back().instruction, "Ce dossier existe déjà");
    }

    // The source page examines the chosen file, by the dialog or typed, and says what it is;
    // a refused file keeps "Suivant >" disabled.
    void examenDeLaSource_data()
    {
        // Each kind of file is examined twice, chosen through the dialog and typed; "absent" is
        // tested only typed.
        QTest::addColumn<QString>("fichier"); // "valide", "non repris", "texte", "vide", "version 22", "absent"
        QTest::addColumn<bool>("saisi");
        QTest::addColumn<QString>("debut"); // what the line under the field begins with
        QTest::addColumn<QString>("fin");
        const QString pasUneBase = "Ce fichier n'est pas une base de données Money Manager EX.";
        // An accepted file's line starts with this text followed by its version, and ends with its
        // counts.
        const QString resume = "Money Manager EX, base de données version ";
        const QString recente = "Ce fichier a été enregistré par une version de Money Manager EX plus récente";
        for (const bool saisi : {false, true}) {
            const char* mode = saisi ? "saisi" : "choisi";
            QTest::addRow("valide, %s", mode) << "valide" << saisi << resume << " : 2 comptes, 3 opérations.";
            QTest::addRow("non repris, %s", mode)
                << "non repris" << saisi << resume << " : 2 comptes, 3 opérations.\nNon repris : 1 titre.";
            QTest::addRow("texte, %s", mode) << "texte" << saisi << pasUneBase << pasUneBase;
            QTest::addRow("vide, %s", mode) << "vide" << saisi << pasUneBase << pasUneBase;
            // A file from a newer version is refused with a message that ends in ")".
            QTest::addRow("version 22, %s", mode) << "version 22" << saisi << recente << ").";
        }
        QTest::addRow("absent, saisi") << "absent" << true << "Ce fichier est introuvable."
                                       << "Ce fichier est introuvable.";
    }

    void examenDeLaSource()
    {
        QFETCH(QString, fichier);
        QFETCH(bool, saisi);
        QFETCH(QString, debut);
        QFETCH(QString, fin);
        Essai essai;
        const auto chemin = essai.dossier / "source.mmb";
        // The accepted sources hold one currency, two accounts and three withdrawals on account 1
        // dated 2024-01-01 to 2024-01-03, hence "2 comptes, 3 opérations".
        if (fichier == "valide" || fichier == "version 22" || fichier == "non repris") {
            test::SourceTest mmb(chemin);
            mmb.devise(1, "Euro", "EUR");
            mmb.compte(1, "Compte courant", 1);
            mmb.compte(2, "Livret A", 1);
            for (int i = 1; i <= 3; ++i)
                mmb.operation(i, 1, "Withdrawal", 10 * i, "2024-01-0" + std::to_string(i));
            // Sets the database version to 22, outside the "0 à 7 et 15 à 21" range given on page
            // 1.
            if (fichier == "version 22")
                mmb.execute("PRAGMA user_version = 22");
            // One stock row, reported as "1 titre" that is not carried over, while the file is
            // still accepted.
            if (fichier == "non repris")
                mmb.execute("INSERT INTO STOCK_V1 (STOCKID, HELDAT, PURCHASEDATE, STOCKNAME, PURCHASEPRICE, "
                            "CURRENTPRICE) VALUES (1, 1, '2018-01-02', 'Air Liquide', 100, 120)");
        } else if (fichier == "texte") {
            // A text file and an empty file are both reported as not a database.
            test::EcritFichier(chemin, "Compte courant;Livret A\n");
        } else if (fichier == "vide") {
            test::EcritFichier(chemin, "");
        }
        essai.suivant();
        // A typed path is examined only when the focus leaves the field, so "Suivant >" stays
        // disabled while typing.
        if (saisi) {
            essai.fMain->eNomFicMNY->setFocus();
            QTest::keyClicks(essai.fMain->eNomFicMNY, Q(chemin));
            QVERIFY(!essai.fMain->bSuiv->isEnabled()); // not examined yet
            essai.fMain->bPrec->setFocus();            // leaving the field examines it
        } else {
            essai.choisitSource(chemin);
        }

        const QString ligne = essai.fMain->lExamenSource->text();
        QVERIFY2(ligne.startsWith(debut) && ligne.endsWith(fin), qPrintable(ligne));
        // Accepted only for the valid and not-carried-over sources; every other kind is refused.
        const bool accepte = fichier == "valide" || fichier == "non repris";
        QCOMPARE(essai.fMain->bSuiv->isEnabled(), accepte);
        // A refused file shows the icon, sets the "refusee" property and changes the line's text
        // colour; an accepted one keeps the window's colour.
        QCOMPARE(essai.fMain->iExamenSource->isVisible(), !accepte);
        QCOMPARE(essai.fMain->lExamenSource->property("refusee").toBool(), !accepte);
        QCOMPARE(essai.fMain->lExamenSource->palette().color(QPalette::WindowText)
                     == essai.fMain->palette().color(QPalette::WindowText),
                 accepte);
        // Screen readers get the same line as the field's description.
        QCOMPARE(essai.fMain->eNomFicMNY->accessibleDescription(), ligne);
        QVERIFY(essai.fMain->lExamenSource->isVisible());
        QVERIFY(essai.fMain->lExamenSource->mapTo(essai.fMain.get(), QPoint()).y()
                > essai.fMain->eNomFicMNY->mapTo(essai.fMain.get(), QPoint()).y()); // under the field
        essai.suivant();
        QCOMPARE(essai.page(), accepte ? 2 : 1);
        QCOMPARE(essai.repondeur.imprevues, 0);

        // Emptied, the field says nothing and "Suivant >" goes off again.
        if (accepte) {
            essai.clic(essai.fMain->bPrec);
            essai.fMain->eNomFicMNY->clear();
            essai.fMain->ExamineSourceChoisie();
            QCOMPARE(essai.fMain->lExamenSource->text(), "");
            QVERIFY(!essai.fMain->iExamenSource->isVisible());
            QVERIFY(!essai.fMain->bSuiv->isEnabled());
        }
    }

    // The open dialog starts in the documents folder, then where the last file lay; a typed
    // path that does not end with ".mmb" is refused inside it.
    void dialogueDeLaSource()
    {
        Essai essai;
        const auto documents = essai.dossier / "Documents";
        std::filesystem::create_directories(documents);
        std::filesystem::create_directories(essai.dossier / "Anciens");
        test::EcritFichier(essai.dossier / "notes.txt", "pas une base");
        const auto mmb = essai.source("Anciens/finances.mmb");
        essai.suivant();
        QStringList repertoires;
        bool resteOuvert = false;
        // Records each dialog's starting folder and checks that encrypted files are offered in its
        // filters.
        auto noteRepertoire = [&](QWidget* boite) {
            auto* dialogue = qobject_cast<QFileDialog*>(boite);
            QVERIFY(dialogue);
            repertoires << QDir(dialogue->directory()).absolutePath();
            // Encrypted files are offered too, so that their examination says how to decrypt them.
            QVERIFY(dialogue->nameFilters().join(' ').contains("*.emb"));
        };
        // The first time: the documents folder; a text file typed in full is refused there.
        essai.repondeur.ajoute([&](QWidget* boite) {
            noteRepertoire(boite);
            auto* dialogue = qobject_cast<QFileDialog*>(boite);
            dialogue->selectFile(Q(essai.dossier / "notes.txt"));
            essai.repondeur.clique("OK");
            static_cast<QDialog*>(dialogue)->accept();
            resteOuvert = dialogue->isVisible();
            dialogue->selectFile(Q(mmb));
            static_cast<QDialog*>(dialogue)->accept();
        });
        essai.clic(essai.fMain->bParcourirMNY);
        QVERIFY(resteOuvert);
        QCOMPARE(essai.fMain->eNomFicMNY->text(), Q(mmb));
        // Box 0 is the open dialog, box 1 the refusal raised from inside it.
        const auto& refus = essai.repondeur.boites[1];
        QCOMPARE(refus.genre, "erreur");
        QCOMPARE(refus.instruction, "Fichier incorrect");
        // Then where the chosen file lies, also once the field has been emptied.
        essai.fMain->eNomFicMNY->clear();
        essai.repondeur.ajoute([&](QWidget* boite) {
            noteRepertoire(boite);
            static_cast<QDialog*>(boite)->reject();
        });
        essai.clic(essai.fMain->bParcourirMNY);
        // Paths are normalised to native separators, since absolutePath() always uses "/".
        for (QString& repertoire : repertoires)
            repertoire = QDir::toNativeSeparators(repertoire);
        QCOMPARE(repertoires, (QStringList{Q(documents), Q(essai.dossier / "Anciens")}));
        QCOMPARE(essai.repondeur.imprevues, 0);
    }

    // A file given on the command line: the wizard starts on the source page with it chosen.
    void sourceEnArgument()
    {
        test::DossierTemporaire dossier;
        {
            test::SourceTest mmb(dossier / "finances.mmb");
            mmb.devise(1, "Euro", "EUR");
        }
        test::PlateformeTest plateforme;
        test::Repondeur repondeur(&plateforme);
        orvane::TdmBase dm;
        // Built without Essai's options; the source is chosen before show(), and no box may open.
        orvane::TfMain fMain(dm);
        fMain.ChoisitSource(QUrl::fromLocalFile(Q(dossier / "finances.mmb")).toString());
        fMain.show();
        QCOMPARE(fMain.nbMain->currentIndex(), 1);
        QCOMPARE(fMain.eNomFicMNY->text(), Q(dossier / "finances.mmb"));
        QVERIFY(fMain.lExamenSource->text().startsWith("Money Manager EX, base de données version "));
        QVERIFY(fMain.bSuiv->isEnabled());
        QVERIFY(repondeur.boites.empty());
        // Cleared here as Essai's destructor does.
        orvane::DefinitFenetrePrincipale(nullptr);
    }

    // Screen readers get a name for every field and bar, and learn which button is the default.
    void nomsAccessibles()
    {
        Essai essai;
        auto nom = [](QWidget* w) {
            // queryAccessibleInterface can return null; the lambda then returns an empty name, so
            // the comparison fails instead of crashing.
            QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(w);
            return interface ? interface->text(QAccessible::Name) : QString();
        };
        QCOMPARE(nom(essai.fMain->eNomFicMNY), "Fichier Money Manager EX :");
        QCOMPARE(nom(essai.fMain->eNomFicOVD), "Nom de fichier :");
        QCOMPARE(nom(essai.fMain->eNom), "Nom :");
        QCOMPARE(nom(essai.fMain->ePrenom), "Prénom :");
        // With the focus on another button, "Suivant >" must still be reported as the default.
        for (QWidget* focus :
             {static_cast<QWidget*>(essai.fMain->bApropos), static_cast<QWidget*>(essai.fMain->bAnnuler)}) {
            focus->setFocus();
            QAccessibleInterface* suivant = QAccessible::queryAccessibleInterface(essai.fMain->bSuiv);
            QVERIFY(suivant && suivant->state().defaultButton);
        }
        // A migration window built on its own with empty options and never shown, only to read its
        // bars' names.
        orvane::TfMigration fenetre(nullptr, essai.dm, {});
        QCOMPARE(nom(fenetre.pbTable), "Progression de l'étape en cours");
        QCOMPARE(nom(fenetre.pbTotal), "Total effectué");
    }

    // The end of a run with a rejected row: the counts agree in number, the log can be shown
    // from the message, which stays open; without a way to open files the user gets the path.
    void finAvecRejetAfficheLeCompteRendu_data()
    {
        // true: the platform can open files; false: it cannot, and a message gives the log's path
        // instead.
        QTest::addColumn<bool>("lanceur");
        QTest::newRow("le système ouvre le compte rendu") << true;
        QTest::newRow("aucun lanceur") << false;
    }

    void finAvecRejetAfficheLeCompteRendu()
    {
        QFETCH(bool, lanceur);
        Essai essai;
        essai.plateforme.lanceur = lanceur;
        const auto mmb = essai.dossier / "rejet.mmb";
        {
            test::SourceTest source(mmb);
            source.devise(1, "Euro", "EUR");
            source.compte(1, "Compte courant", 1);
            test::InsereOperation(source, {.id = 1, .montant = 20});
            // This operation names account 9, which the source does not hold, so the run ends with
            // one rejected transaction.
            test::InsereOperation(source, {.id = 12, .compte = 9, .montant = 45, .date = "2024-01-05"});
        }
        essai.versPageDossier(mmb);
        const auto dossierOrvane = essai.dossier / "Comptes" / "rejet.ovd";
        const auto journal = essai.dossier / "Comptes" / "rejet_log.txt";
        essai.versResume(Q(dossierOrvane), "Dupont", "");
        QStringList boutons;
        bool resteOuverte = false;
        // On the end box: record its button texts, click the show-log button (first scripting "OK"
        // for the path message when nothing can open files), check the box is still open, then
        // answer "&Non".
        essai.repondeur.ajoute([&](QWidget* fin) {
            for (QPushButton* b : fin->findChildren<QPushButton*>())
                boutons << b->text();
            if (!lanceur)
                essai.repondeur.clique("OK"); // the message that gives the log's path
            test::Clique(fin, "&Afficher le compte rendu");
            resteOuverte = fin->isVisible();
            test::Clique(fin, "&Non");
        });

        essai.suivant();

        QCOMPARE(essai.repondeur.imprevues, 0);
        QCOMPARE(boutons, (QStringList{"&Afficher le compte rendu", "&Oui", "&Non"}));
        QVERIFY(resteOuverte);
        const auto& boites = essai.repondeur.boites;
        // Without a launcher, the path message opens after the end box, so the end box is second
        // to last.
        const auto& fin = lanceur ? boites.back() : boites.at(boites.size() - 2);
        QCOMPARE(fin.instruction, "Migration terminée");
        QVERIFY2(fin.contenu.contains("terminée. 1 transaction rejetée : le compte rendu les détaille."),
                 qPrintable(fin.contenu));
        QVERIFY(fin.contenu.contains("Compte rendu : " + Q(journal)));
        if (lanceur) {
            QCOMPARE(essai.plateforme.ouverts, std::vector<std::string>{journal.string()});
        } else {
            QVERIFY(essai.plateforme.ouverts.empty());
            QCOMPARE(boites.back().instruction, "Impossible d'ouvrir le compte rendu");
            QVERIFY(boites.back().contenu.endsWith(Q(journal)));
        }
        // The line the run adds itself agrees in number (the log is in Windows-1252).
        QVERIFY(test::LitFichier(journal).find(orvane::VersWindows1252("1 transaction rejetée\r\n"))
                != std::string::npos);
    }

    // "Oui" at the end on a system that cannot open the dossier: a message gives its path
    // instead of nothing visible.
    void dossierSansLanceur()
    {
        Essai essai;
        essai.plateforme.lanceur = false;
        essai.versPageDossier(essai.source("finances.mmb"));
        const auto dossierOrvane = essai.dossier / "Comptes" / "finances.ovd";
        essai.versResume(Q(dossierOrvane), "Dupont", "");
        // "&Oui" answers the end question, "OK" the message that follows it.
        essai.repondeur.clique("&Oui");
        essai.repondeur.clique("OK");

        essai.suivant();

        QCOMPARE(essai.repondeur.imprevues, 0);
        const auto& message = essai.repondeur.boites.back();
        QCOMPARE(message.instruction, "Impossible d'ouvrir le dossier");
        QVERIFY(message.contenu.endsWith(Q(dossierOrvane)));
        QVERIFY(std::filesystem::exists(dossierOrvane));
    }

    // Page 2 says under the field what it finds of the typed path as it is typed; a folder
    // where nothing can be written keeps "Suivant >" disabled.
    void avisSurLeDossier()
    {
        Essai essai;
        essai.versPageDossier(essai.source("finances.mmb"));
        QVERIFY(essai.fMain->lAvisDossier->text().isEmpty()); // the proposed path is fine
        QVERIFY(essai.fMain->bSuiv->isEnabled());

        auto saisit = [&](const QString& chemin) {
            essai.fMain->eNomFicOVD->setText(chemin);
            essai.fMain->ExamineDossierSaisi(); // what leaving the field does
        };
        const auto protege = essai.dossier / "Protégé";
        std::filesystem::create_directories(protege);
        // The owner may only read and enter this folder, not write to it.
        std::filesystem::permissions(protege, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        QString repertoireProtege = Q(protege);
        // RepertoireInscriptible tests whether writing really works; if it still does, /proc is
        // used on Linux and the test is skipped elsewhere.
        if (orvane::RepertoireInscriptible(protege.string())) {
#ifdef Q_OS_LINUX
            repertoireProtege = "/proc"; // rights do not stop this user: a folder no one writes to
#else
            QSKIP("Ce compte écrit partout");
#endif
        }
        // Typed: the verdict comes once the typing pauses.
        essai.fMain->eNomFicOVD->setText(repertoireProtege + "/famille.ovd");
        QTRY_VERIFY(!essai.fMain->lAvisDossier->text().isEmpty());
        QVERIFY2(essai.fMain->lAvisDossier->text().contains("n'accepte pas de nouveau fichier"),
                 qPrintable(essai.fMain->lAvisDossier->text()));
        QVERIFY(essai.fMain->iAvisDossier->isVisible());
        QVERIFY(!essai.fMain->bSuiv->isEnabled());

        test::EcritFichier(essai.dossier / "existant.ovd", "ancien");
        // An existing file gets a notice but no warning icon, and "Suivant >" stays enabled, since
        // replacing is asked later.
        saisit(Q(essai.dossier / "existant.ovd"));
        QVERIFY(essai.fMain->lAvisDossier->text().startsWith("Ce fichier existe déjà"));
        QVERIFY(!essai.fMain->iAvisDossier->isVisible());
        QVERIFY(essai.fMain->bSuiv->isEnabled());

        // A missing folder gets the icon and a message naming the folder.
        saisit(Q(essai.dossier / "Absent" / "famille.ovd"));
        QCOMPARE(essai.fMain->lAvisDossier->text(),
                 "Le répertoire « " + Q(essai.dossier / "Absent") + " » n'existe pas.");
        QVERIFY(essai.fMain->iAvisDossier->isVisible());

        saisit(Q(essai.dossier / "neuf.ovd"));
        // Polled, in case a verdict still pending from the typing pause arrives late; a new file
        // in an existing folder must leave the line empty.
        QTRY_VERIFY(essai.fMain->lAvisDossier->text().isEmpty());
        QVERIFY(essai.fMain->bSuiv->isEnabled());
        // Gives the owner back every right, so the temporary folder can be removed.
        std::filesystem::permissions(protege, std::filesystem::perms::owner_all);
    }

    // Enter on the question before a dossier is replaced answers "Non".
    void remplacementNonParDefaut()
    {
        Essai essai;
        test::EcritFichier(essai.dossier / "existant.ovd", "ancien");
        essai.versPageDossier(essai.source("finances.mmb"));
        essai.fMain->eNomFicOVD->setText(Q(essai.dossier / "existant.ovd"));
        QString defaut;
        essai.repondeur.ajoute([&](QWidget* question) {
            for (QPushButton* b : question->findChildren<QPushButton*>())
                if (b->isDefault())
                    defaut = b->text();
            // Enter answers with the question's default button, recorded just before.
            QTest::keyClick(question, Qt::Key_Return);
        });

        essai.suivant();

        QCOMPARE(essai.repondeur.imprevues, 0);
        QCOMPARE(defaut, "&Non");
        QCOMPARE(essai.page(), 2);
        const auto& question = essai.repondeur.boites.back();
        // The question's text does not repeat its instruction, and its title differs from it.
        QVERIFY(!question.contenu.contains(question.instruction));
        QVERIFY(question.titre != question.instruction);
    }

    // "Parcourir" on page 2 with an empty field opens in the documents folder.
    void parcourirDossierDansLesDocuments()
    {
        Essai essai;
        std::filesystem::create_directories(essai.dossier / "Documents");
        essai.versPageDossier(essai.source("finances.mmb"));
        // With the field empty, the dialog has no path to start from and must open in the
        // documents folder.
        essai.fMain->eNomFicOVD->clear();
        QString repertoire;
        essai.repondeur.ajoute([&](QWidget* dialogue) {
            repertoire = static_cast<QFileDialog*>(dialogue)->directory().absolutePath();
            static_cast<QFileDialog*>(dialogue)->reject();
        });
        essai.clic(essai.fMain->bParcourir);
        QCOMPARE(QDir::toNativeSeparators(repertoire), Q(essai.dossier / "Documents"));
    }

    // The « Mes Orvane » folder proposed under the documents goes again when the wizard ends
    // without a dossier in it, and stays when something was put there.
    void mesOrvaneRetireSiVide_data()
    {
        QTest::addColumn<bool>("rempli");
        QTest::newRow("annulé, vide") << false;
        QTest::newRow("un fichier dedans") << true;
    }

    void mesOrvaneRetireSiVide()
    {
        QFETCH(bool, rempli);
        Essai essai;
        // An empty registry, so the proposal is Documents/Mes Orvane, created when page 2 is
        // reached.
        essai.plateforme.registreTest = test::RegistreTest(); // no folder recorded by Orvane
        std::filesystem::create_directories(essai.dossier / "Documents");
        const auto mesOrvane = essai.dossier / "Documents" / "Mes Orvane";
        essai.versPageDossier(essai.source("finances.mmb"));
        QCOMPARE(essai.fMain->eNomFicOVD->text(), Q(mesOrvane / "finances.ovd"));
        QVERIFY(std::filesystem::is_directory(mesOrvane));
        if (rempli)
            test::EcritFichier(mesOrvane / "autre.ovd", "à garder");
        // Annuler removes the proposed folder only if it is still empty; the documents folder
        // itself always stays.
        essai.clic(essai.fMain->bAnnuler);
        QCOMPARE(std::filesystem::exists(mesOrvane), rempli);
        QVERIFY(std::filesystem::is_directory(essai.dossier / "Documents"));
    }

    // Whatever the scale, the wizard is inside its screen's available area, title bar included.
    void fenetreDansLEcran()
    {
        Essai essai;
        const QRect zone = essai.fMain->screen()->availableGeometry();
        QVERIFY2(essai.fMain->width() <= zone.width() && essai.fMain->height() <= zone.height(),
                 qPrintable(QString("%1x%2 dans %3x%4")
                                .arg(essai.fMain->width())
                                .arg(essai.fMain->height())
                                .arg(zone.width())
                                .arg(zone.height())));
        // frameGeometry includes the title bar, so its top-left corner must lie inside the
        // available area too.
        QVERIFY(zone.contains(essai.fMain->frameGeometry().topLeft()));
    }

    // The texts shown hold none of the old claims and faults: the version 1.3 alone, wrong
    // spellings, straight quotes, a colon without its no-break space, an unfinished title.
    void textesSansAnciennesFautes()
    {
        Essai essai;
        QStringList textes{essai.fMain->windowTitle()};
        for (int page = 0; page <= 4; ++page) {
            essai.fMain->nbMain->setCurrentIndex(page);
            essai.fMain->MajBoutons();
            textes << TextesLus(essai.fMain->nbMain->currentWidget());
        }
        {
            orvane::TfAbout apropos(essai.fMain.get());
            textes << apropos.windowTitle();
            for (QLabel* libelle : apropos.findChildren<QLabel*>())
                textes << libelle->text();
        }
        // The command-line help text is checked along with the pages and the about box.
        textes << orvane::TexteAide(orvane::UsageAssistant()).c_str();
        const QStringList fautes{"1.3", "veuiller", "extention", "Etape", "A propos", "sous catégories"};
        // Matches two dots at the end after a non-dot: "convertir.." matches, while in
        // "Parcourir..." the character before the last two dots is itself a dot.
        const QRegularExpression deuxPointsDeSuite("[^.]\\.\\.$"); // « convertir.. », not « Parcourir... »
        // A quotation between straight quotes, not an elided « l'assistant ».
        const QRegularExpression guillemetsDroits("(^|\\s)'[^']+'($|\\s|[.,;:])");
        // Any colon followed by a space or the end must come after U+00A0 or U+202F; a colon after
        // a plain space or a letter matches and fails the test.
        const QRegularExpression deuxPoints("[^\u00a0\u202f]:( |$)");
        for (const QString& texte : textes) {
            for (const QString& faute : fautes)
                QVERIFY2(!(texte + "\n").contains(faute), qPrintable(texte));
            QVERIFY2(!deuxPointsDeSuite.match(texte).hasMatch(), qPrintable(texte));
            QVERIFY2(!guillemetsDroits.match(texte).hasMatch(), qPrintable(texte));
            // The usage text is exempt from the colon rule.
            if (!texte.contains("Usage"))
                QVERIFY2(!deuxPoints.match(texte).hasMatch(), qPrintable(texte));
        }
        QVERIFY(textes.contains("À propos du convertisseur Money Manager EX vers Orvane"));
    }

    // Qt's own texts are French whatever the system: its catalogue is inside the program, and
    // numbers follow the French locale.
    void qtEnFrancais()
    {
        // Qt's French catalogue must be present among the program's resources.
        QVERIFY(QFile::exists(":/traductions/qtbase_fr.qm"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
        QCOMPARE(QLocale().language(), QLocale::French);
        // 46943 must print as "46", the locale's group separator, then "943", whatever character
        // that separator is.
        QCOMPARE(QLocale().toString(46943), QString("46") + QLocale().groupSeparator() + "943");
    }
};

ORVANE_TEST_MAIN(MainTest)
#include "MainTest.moc"
