/*
 * Gives modal windows a dialog frame with a help button, centring on the first show, and wheel
 * steps on a focused date editor within this window.
 */
#include "ui/AncModale.h"

#include "apparence/Centrage.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QLayout>
#include <QShowEvent>
#include <QWheelEvent>

namespace orvane {

// 120 gives 0 and so 1, 240 gives 1, and -400 gives -2.
int PasMolette(int delta)
{
    const int pas = delta / 200;
    if (pas != 0)
        return pas;
    return delta < 0 ? -1 : 1;
}

TfAncModale::TfAncModale(QWidget* proprietaire) : TfAnc(proprietaire)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
}

void TfAncModale::FixeTaille(QSize client)
{
    if (layout())
        client = client.expandedTo(layout()->totalMinimumSize());
    setFixedSize(client);
}

bool TfAncModale::FormMouseWheel(QWheelEvent* evenement)
{
    QWidget* focus = QApplication::focusWidget();
    auto* dateEdit = qobject_cast<QDateEdit*>(focus);
    // The focus may be on the editor's inner line edit, hence the check of its parent.
    if (!dateEdit && focus)
        dateEdit = qobject_cast<QDateEdit*>(focus->parentWidget());
    if (!dateEdit || dateEdit->window() != this)
        return false;
    const int pas = PasMolette(evenement->angleDelta().y());
    // An empty editor starts from today before it moves.
    if (dateEdit->text().trimmed().isEmpty())
        dateEdit->setDate(QDate::currentDate());
    // Turning the wheel forward moves the date back.
    dateEdit->setDate(dateEdit->date().addDays(-pas));
    evenement->accept();
    return true;
}

void TfAncModale::showEvent(QShowEvent* evenement)
{
    TfAnc::showEvent(evenement);
    // centree_ limits centring to the first show, so later shows keep where the window was moved.
    if (!centree_ && !evenement->spontaneous()) {
        centree_ = true;
        CentreSurEcran(*this);
    }
}

} // namespace orvane
