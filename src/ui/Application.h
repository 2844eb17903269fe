#pragma once
// The application object. What every window shares (the main window, the design typeface,
// the pictures) lies one floor down, where the dialogs reach it too.
#include "apparence/Apparence.h"

#include <QApplication>

namespace orvane {

// Errors that leave an event handler end here and go to the default error display: none may
// cross the event loop.
class ApplicationOrvane : public QApplication {
public:
    ApplicationOrvane(int& argc, char** argv);
    bool notify(QObject* destinataire, QEvent* evenement) override;
};

} // namespace orvane
