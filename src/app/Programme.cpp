// migrmmex: the migration wizard. A file given as argument (the desktop's "Ouvrir avec") is
// the source: the wizard then starts on the page of the source with that file chosen.
// --help and --version answer on the terminal without opening a window.
#include "app/Main.h"
#include "common/Chemins.h"
#include "common/InfoVersion.h"
#include "common/LigneDeCommande.h"
#include "common/Usage.h"
#include "data/DmBase.h"
#include "ui/Application.h"

#include <QIcon>
#include <QStringList>

#include <iostream>
#include <optional>
#include <string>

namespace {

// The exit status when the command line asks only for a text, nothing otherwise.
std::optional<int> RepondSurLeTerminal(int argc, char** argv)
{
    for (const std::string& argument : orvane::ArgumentsUtf8(argc, argv)) {
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h") {
            orvane::AttacheConsoleParente();
            std::cout << orvane::TexteAide(orvane::UsageAssistant()) << std::flush;
            return 0;
        }
        if (argument == "--version") {
            orvane::AttacheConsoleParente();
            const auto v = orvane::VersionFichier(orvane::CheminProgramme());
            std::cout << "migrmmex " << v.majeure << '.' << v.mineure << '.' << v.revision << '.' << v.construction
                      << std::endl;
            return 0;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    if (const auto sortie = RepondSurLeTerminal(argc, argv))
        return *sortie;
    orvane::ApplicationOrvane application(argc, argv);
    // The program ends with the wizard, even while only the migration window is on screen.
    application.setQuitOnLastWindowClosed(false);
    // Ties the windows to the desktop entry, its name and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.kelvra.migrmmex"));
    QIcon icone;
    for (const int taille : {16, 24, 32, 48, 64, 128, 256})
        icone.addPixmap(orvane::Image(QStringLiteral("icone"), QSize(taille, taille)));
    application.setWindowIcon(icone);

    orvane::TdmBase dmBase;
    orvane::TfMain fMain(dmBase);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    for (const QString& argument : arguments) {
        if (!argument.startsWith(u'-')) {
            fMain.ChoisitSource(argument);
            break;
        }
    }
    QObject::connect(&fMain, &QDialog::finished, &application, &QCoreApplication::quit);
    fMain.show();
    return application.exec();
}
