/*
 * Draws the white header band of a wizard page, with a bold title on the left, a row for
 * right-hand items in droite_ and an etched line at its foot. It also holds a path label that
 * shortens its text in the middle to fit.
 */
#include "ui/EnTete.h"

#include <QHBoxLayout>
#include <QPainter>

namespace orvane {

EnTete::EnTete(const QString& titre, QWidget* parent) : QFrame(parent)
{
    // As drawn, or taller when its typeface needs it.
    setMinimumHeight(hauteur);
    // Fixed vertically, so layouts never stretch the band.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, Qt::white);
    fond.setColor(QPalette::WindowText, Qt::black);
    setPalette(fond);
    auto* disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(16, 4, 10, 5);
    disposition->setSpacing(10);
    auto* lTitre = new QLabel(titre, this);
    lTitre->setObjectName(QStringLiteral("lTitre"));
    QFont gras = lTitre->font();
    gras.setBold(true);
    lTitre->setFont(gras);
    disposition->addWidget(lTitre);
    disposition->addStretch();
    droite_ = new QHBoxLayout;
    droite_->setSpacing(6);
    disposition->addLayout(droite_);
}

void EnTete::paintEvent(QPaintEvent* evenement)
{
    QFrame::paintEvent(evenement);
    // The etched line of a wizard header: shadow over highlight.
    QPainter peintre(this);
    peintre.setPen(QColor(160, 160, 160));
    // height()-2 and height()-1 are the band's last two pixel rows.
    peintre.drawLine(0, height() - 2, width(), height() - 2);
    peintre.setPen(Qt::white);
    peintre.drawLine(0, height() - 1, width(), height() - 1);
}

QSize LibelleChemin::minimumSizeHint() const
{
    // Four widths of "...", so the label can shrink far below its text.
    return {fontMetrics().horizontalAdvance(QStringLiteral("...")) * 4, QLabel::minimumSizeHint().height()};
}

QSize LibelleChemin::sizeHint() const
{
    // The same as the minimum, so a long path never widens the layout.
    return minimumSizeHint();
}

void LibelleChemin::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    const QRect zone = contentsRect();
    peintre.setPen(palette().color(foregroundRole()));
    // Elided in the middle, so the start and the end of the path stay visible.
    peintre.drawText(zone, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, zone.width()));
}

} // namespace orvane
