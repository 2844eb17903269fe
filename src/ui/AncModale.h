#pragma once
// Base of the modal windows: a dialog frame centred on the screen, and the mouse wheel
// changing the date of a focused date editor by whole days.
#include "ui/Anc.h"

#include <QSize>

namespace orvane {

// Days the date moves back for a wheel delta: the delta over 200, truncated, and at least
// one day either way (a standard notch of 120 is one day).
int PasMolette(int delta);

class TfAncModale : public TfAnc {
    Q_OBJECT
public:
    explicit TfAncModale(QWidget* proprietaire = nullptr);

protected:
    // The client area as designed; larger only if the texts need it.
    void FixeTaille(QSize client);
    bool FormMouseWheel(QWheelEvent* evenement) override;
    void showEvent(QShowEvent* evenement) override;

private:
    bool centree_ = false;
};

} // namespace orvane
