#pragma once
// Whether a window opened centred on its screen.
#include <QPoint>
#include <QString>

namespace test {

// Empty when the window's centre is within a few pixels of its screen's (the window frame may
// shift it a little); otherwise both points, for the failure message.
inline QString EcartAuCentre(const QPoint& centre, const QPoint& attendu)
{
    if ((centre - attendu).manhattanLength() <= 6)
        return {};
    return QString("centre %1,%2, attendu %3,%4").arg(centre.x()).arg(centre.y()).arg(attendu.x()).arg(attendu.y());
}

} // namespace test
