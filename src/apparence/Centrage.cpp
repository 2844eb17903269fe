#include "apparence/Centrage.h"

#include <QScreen>
#include <QWidget>

namespace orvane {

void CentreSurEcran(QWidget& fenetre)
{
    if (const QScreen* ecran = fenetre.screen())
        fenetre.move(ecran->availableGeometry().center() - fenetre.rect().center());
}

} // namespace orvane
