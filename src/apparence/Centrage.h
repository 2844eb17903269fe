#pragma once
// Where the program's windows open: in the middle of their screen, not over their owner.
class QWidget;

namespace orvane {

// Moves the window so that its middle is the middle of its screen's available area (the
// screen less its panels); a window without a screen stays where it is.
void CentreSurEcran(QWidget& fenetre);

} // namespace orvane
