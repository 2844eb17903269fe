/*
 * The application loads the resources when it is built and catches any exception thrown while an
 * event is delivered.
 */
#include "ui/Application.h"

#include "dialogs/ErreurDefaut.h"

#include <QWidget>

#include <exception>

namespace orvane {

ApplicationOrvane::ApplicationOrvane(int& argc, char** argv) : QApplication(argc, argv)
{
    ChargeRessources();
}

bool ApplicationOrvane::notify(QObject* destinataire, QEvent* evenement)
{
    try {
        return QApplication::notify(destinataire, evenement);
    } catch (...) {
        AfficheErreurDefaut(std::current_exception());
        // False: the event counts as not handled.
        return false;
    }
}

} // namespace orvane
