#include "apparence/Apparence.h"

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#ifndef ORVANE_IMAGES_PNG
#include <QSvgRenderer>
#endif
#include <QTranslator>
#include <QWidget>

#include <algorithm>

static void InitialiseRessources()
{
    Q_INIT_RESOURCE(resources);
}

namespace orvane {

namespace {

QPointer<QWidget> fenetrePrincipale;

} // namespace

void ChargeRessources()
{
    static bool chargees = false;
    if (chargees)
        return;
    chargees = true;
    InitialiseRessources();
    // The program is French only: numbers, dates and sizes in French whatever the system, and
    // the file dialogs and standard boxes in French from the catalogue built into the program
    // (else the system's).
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    auto* traduction = new QTranslator(qApp);
    if (traduction->load(QStringLiteral(":/traductions/qtbase_fr.qm"))
        || traduction->load(QLocale(QLocale::French, QLocale::France), "qtbase", "_",
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(traduction);
}

QWidget* FenetrePrincipale()
{
    return fenetrePrincipale.data();
}

void DefinitFenetrePrincipale(QWidget* fenetre)
{
    fenetrePrincipale = fenetre;
}

QFont PoliceInstallee(const QString& famille, double points)
{
    QFont police = QApplication::font();
    if (QFontDatabase::families().contains(famille, Qt::CaseInsensitive))
        police.setFamily(famille);
    police.setPointSizeF(points);
    return police;
}

QFont PoliceConception()
{
    if (QFontDatabase::families().contains("Tahoma", Qt::CaseInsensitive))
        return PoliceInstallee("Tahoma", 8);
    return QApplication::font();
}

QSize BoutonAjuste::sizeHint() const
{
    // The style's own hint leaves little room around the caption: one average character
    // more on each side, and never less than the size the windows were drawn with.
    const QSize style = QPushButton::sizeHint();
    const int marge = fontMetrics().averageCharWidth();
    return QSize(std::max(75, style.width() + 2 * marge), std::max(23, style.height() + 2));
}

QSize BoutonAjuste::minimumSizeHint() const
{
    return sizeHint();
}

QPixmap Image(const QString& nom, QSize taille)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
#ifdef ORVANE_IMAGES_PNG
    // The Windows build has no SVG renderer: its pictures were rendered at four times their
    // size when it was built, and are scaled down here.
    const QImage source(QStringLiteral(":/images/%1.png").arg(nom));
    QPixmap image = QPixmap::fromImage(source.scaled(taille * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    image.setDevicePixelRatio(ratio);
    return image;
#else
    QPixmap image(taille * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QSvgRenderer rendu(QStringLiteral(":/images/%1.svg").arg(nom));
    QPainter peintre(&image);
    rendu.render(&peintre, QRectF(QPointF(0, 0), QSizeF(taille)));
    return image;
#endif
}

} // namespace orvane
