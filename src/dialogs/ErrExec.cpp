/*
 * Builds the error dialog in three bands: an icon beside a fixed bold explanation, a read-only
 * report that takes the spare height, and one button that accepts the dialog. When the program
 * itself shows the dialog, showEvent sizes the report to its lines, centres the dialog, sets
 * bFlash and beeps. A 500 ms timer, started at construction, passes bFlash to Clignote for the
 * main window on each tick.
 */
#include "dialogs/ErrExec.h"

#include "dialogs/ErreurDefaut.h"
#include "plateforme/Plateforme.h"
#include "apparence/Apparence.h"
#include "apparence/Centrage.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

TfErrExec::TfErrExec(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fErrExec"));
    setWindowTitle(QStringLiteral("Erreur d'exécution"));
    setFont(PoliceInstallee(QStringLiteral("MS Sans Serif"), 8));
    resize(478, 304);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);

    auto* haut = new QFrame(this);
    haut->setObjectName(QStringLiteral("bandeHaut"));
    // As drawn, or taller when the four bold lines need it.
    haut->setMinimumHeight(63);
    haut->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* hautDisposition = new QHBoxLayout(haut);
    hautDisposition->setContentsMargins(12, 8, 12, 8);
    auto* image = new QLabel(haut);
    image->setPixmap(Image(QStringLiteral("erreur"), QSize(32, 32)));
    image->setFixedSize(32, 32);
    hautDisposition->addWidget(image);
    Memo1 = new QLabel(QStringLiteral("Une erreur est survenue lors du déroulement de votre programme.\n"
                                      "Si le problème persiste ou que vos données sont détériorées, \n"
                                      "réinstallez votre application et restaurez votre sauvegarde la plus \n"
                                      "récente."),
                       haut);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAlignment(Qt::AlignCenter);
    Memo1->setTextFormat(Qt::PlainText);
    Memo1->setFocusPolicy(Qt::NoFocus);
    // A bold copy of the dialog's font, taken after setFont, shared by the explanation and the
    // report.
    QFont gras = font();
    gras.setBold(true);
    Memo1->setFont(gras);
    hautDisposition->addWidget(Memo1, 1);
    principal->addWidget(haut);

    auto* milieu = new QVBoxLayout;
    milieu->setContentsMargins(5, 5, 5, 5);
    mMsg = new QPlainTextEdit(this);
    mMsg->setObjectName(QStringLiteral("mMsg"));
    mMsg->setReadOnly(true);
    mMsg->setFont(gras);
    milieu->addWidget(mMsg);
    // Stretch 1 together with the fixed-height top and bottom bands: any extra height goes to the
    // report.
    principal->addLayout(milieu, 1);

    auto* bas = new QFrame(this);
    bas->setMinimumHeight(41);
    bas->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* basDisposition = new QHBoxLayout(bas);
    basDisposition->setContentsMargins(8, 6, 8, 6);
    bQuitter = new BoutonAjuste(QStringLiteral("Fermer l'application"), bas);
    bQuitter->setObjectName(QStringLiteral("bQuitter"));
    // Both the default button and the cancel button: Enter and Escape close the window.
    bQuitter->setDefault(true);
    // Wrapped by Protege, so an error in the handler reaches the default display.
    connect(bQuitter, &QPushButton::clicked, this, Protege([this] { accept(); }));
    basDisposition->addWidget(bQuitter);
    basDisposition->addStretch();
    principal->addWidget(bas);

    Timer1 = new QTimer(this);
    // Parented to the dialog, so it stops with it. It is started here, so ticks can arrive before
    // the first show, while bFlash is still false.
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, Protege([this] { Timer1Timer(); }));
    Timer1->start();
}

void TfErrExec::AjusteAuTexte()
{
    // Every line of the report in view, without scrolling, whatever the typeface; within
    // most of the screen.
    const QFontMetrics mesures(mMsg->font());
    int largeur = 0;
    const QStringList lignes = mMsg->toPlainText().split(u'\n');
    for (const QString& ligne : lignes)
        largeur = std::max(largeur, mesures.horizontalAdvance(ligne));
    // Frame and document margin on both sides plus 4 spare pixels: a frame of 1 and a margin of 4
    // give 2 × (1 + 4) + 4 = 14.
    const int marges = 2 * (mMsg->frameWidth() + static_cast<int>(mMsg->document()->documentMargin())) + 4;
    QSize taille(largeur + marges, static_cast<int>(lignes.size()) * mesures.lineSpacing() + marges);
    if (const QScreen* ecran = screen())
        taille = taille.boundedTo(ecran->availableGeometry().size() * 3 / 4);
    // A minimum size rather than a fixed one, so the adjustSize in showEvent grows the dialog
    // around it.
    mMsg->setMinimumSize(taille);
}

void TfErrExec::showEvent(QShowEvent* evenement)
{
    // Spontaneous shows come from the window system, such as a restore. Only the program's own
    // show resizes, centres and beeps.
    if (!evenement->spontaneous()) {
        AjusteAuTexte();
        adjustSize();
    }
    QDialog::showEvent(evenement);
    if (evenement->spontaneous())
        return;
    CentreSurEcran(*this);
    bFlash = true;
    plateforme().JoueBip(Bip::Arret);
}

void TfErrExec::Timer1Timer()
{
    plateforme().Clignote(FenetrePrincipale(), bFlash);
}

} // namespace orvane
