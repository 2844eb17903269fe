// migrmmex: the migration wizard.
#include "app/Main.h"
#include "data/DmBase.h"
#include "ui/Application.h"

#include <QIcon>

int main(int argc, char** argv)
{
    orvane::ApplicationOrvane application(argc, argv);
    // The program ends with the wizard, even while only the migration window is on screen.
    application.setQuitOnLastWindowClosed(false);
    QIcon icone;
    for (const int taille : {16, 24, 32, 48, 64, 128, 256})
        icone.addPixmap(orvane::Image(QStringLiteral("icone"), QSize(taille, taille)));
    application.setWindowIcon(icone);

    orvane::TdmBase dmBase;
    orvane::TfMain fMain(dmBase);
    QObject::connect(&fMain, &QDialog::finished, &application, &QCoreApplication::quit);
    fMain.show();
    return application.exec();
}
