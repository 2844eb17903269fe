#pragma once
// What every window shares, the dialogs' included: the main window, the design typeface,
// the push buttons sized to their caption, the pictures.
#include <QFont>
#include <QPixmap>
#include <QPushButton>
#include <QString>

class QWidget;

namespace orvane {

// Loads the pictures and the toolkit's French texts; ApplicationOrvane does it, and so can a
// test that runs on a plain QApplication.
void ChargeRessources();

// The program's main window: the popup parent of the secondary windows, and the window that
// the application error window closes.
QWidget* FenetrePrincipale();
void DefinitFenetrePrincipale(QWidget* fenetre);

// Tahoma 8 point, the typeface the windows were laid out with, where installed; otherwise the
// platform's own.
QFont PoliceConception();
// A typeface by name where installed, otherwise the platform's own at that size.
QFont PoliceInstallee(const QString& famille, double points);

// A push button of at least 75 by 23 pixels, the size the windows were drawn with, and wider
// or taller when its caption needs it: the caption keeps clear of the border in any typeface.
class BoutonAjuste : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
};

// One of the program's SVG pictures (":/images/<nom>.svg") drawn at the given size.
QPixmap Image(const QString& nom, QSize taille);

} // namespace orvane
