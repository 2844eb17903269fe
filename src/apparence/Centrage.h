#pragma once
// Where the program's windows open: in the middle of their screen, not over their owner.
class QWidget;

namespace orvane {

// Moves the window so that its middle is the middle of its screen's available area (the
// screen less its panels); a window without a screen stays where it is.
// A window larger than that area keeps its title bar on it.
void CentreSurEcran(QWidget& fenetre);

// Shrinks a fixed-size window that would not fit its screen's available area (a small screen,
// a large scale factor), title bar and borders included; its content must be able to scroll.
void AjusteAEcran(QWidget& fenetre);

} // namespace orvane
