#pragma once
// The application error window, for the one situation in which the program cannot go on.
#include "dialogs/ErrExec.h"

#include <QString>
#include <QVariantList>

namespace orvane {

class TfErrAppli : public TfErrExec {
    Q_OBJECT
public:
    explicit TfErrAppli(QWidget* parent = nullptr);
};

// The format with its %s and %d replaced by the arguments in turn; %% gives %.
QString FormateArguments(const QString& format, const QVariantList& arguments);

// Fills the window with the report lines (where the error occurred, when, what), copies them
// to the clipboard, shows the window modally, then asks the main window to close, which ends
// the program. The caller stops its own handler with a silent abort.
void AfficheErreurAppli(const QString& unite, const QString& routine, int ligne, const QString& format,
                        const QVariantList& arguments);

} // namespace orvane
