#include "apparence/Centrage.h"

#include <QScreen>
#include <QWidget>

namespace orvane {

void CentreSurEcran(QWidget& fenetre)
{
    if (const QScreen* ecran = fenetre.screen()) {
        const QRect zone = ecran->availableGeometry();
        QPoint coin = zone.center() - fenetre.rect().center();
        coin.setX(std::max(coin.x(), zone.left()));
        coin.setY(std::max(coin.y(), zone.top()));
        fenetre.move(coin);
    }
}

void AjusteAEcran(QWidget& fenetre)
{
    const QScreen* ecran = fenetre.screen();
    if (!ecran)
        return;
    // The frame is known once the window manager has drawn it; a title bar's height until then.
    QSize cadre = fenetre.frameGeometry().size() - fenetre.size();
    if (cadre.height() <= 0)
        cadre = QSize(8, 32);
    const QSize place = ecran->availableGeometry().size() - cadre;
    const QSize taille = fenetre.size();
    if (taille.width() <= place.width() && taille.height() <= place.height())
        return;
    fenetre.setFixedSize(taille.boundedTo(place));
}

} // namespace orvane
