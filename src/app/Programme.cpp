// migrmmex: the migration wizard. A file given as argument (the desktop's "Ouvrir avec") is
// the source: the wizard then starts on the page of the source with that file chosen.
#include "app/Main.h"
#include "data/DmBase.h"
#include "ui/Application.h"

#include <QIcon>
#include <QStringList>

int main(int argc, char** argv)
{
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
