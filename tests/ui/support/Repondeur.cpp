/*
 * Watches every Show event in the application through an event filter installed on qApp. Each
 * dialog that appears, other than windows named fMain or fMigration, is described into boites and
 * then handed the next scripted action, or Ecarte when none is left, which also counts it in
 * imprevues. Actions run through a queued call so that they reach the box once its own modal loop
 * is running, and a QPointer skips them if the box is gone by then.
 */
#include "support/Repondeur.h"

#include "support/PlateformeTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace test {

namespace {

// Text of the child label with that object name, empty when there is none.
QString TexteDe(QWidget* fenetre, const char* nom)
{
    if (auto* libelle = fenetre->findChild<QLabel*>(QString::fromLatin1(nom)))
        return libelle->text();
    return {};
}

Repondeur::Boite Decrit(QWidget* fenetre)
{
    Repondeur::Boite boite;
    boite.titre = fenetre->windowTitle();
    // The program's message box is known by its object name; its button list leaves out the
    // details toggle.
    if (fenetre->objectName() == "MsgDlgV") {
        boite.genre = fenetre->property("genre").toString();
        boite.instruction = TexteDe(fenetre, "lInstruction");
        boite.contenu = TexteDe(fenetre, "lContenu");
        for (QPushButton* bouton : fenetre->findChildren<QPushButton*>())
            if (bouton->objectName() != "bDetails")
                boite.boutons << bouton->text();
    } else if (auto* message = qobject_cast<QMessageBox*>(fenetre)) {
        boite.genre = "message";
        boite.contenu = message->text();
        for (QAbstractButton* bouton : message->buttons())
            boite.boutons << bouton->text();
    } else if (qobject_cast<QFileDialog*>(fenetre)) {
        boite.genre = "fichier";
    } else if (fenetre->objectName() == "fErrAppli") {
        boite.genre = "erreurAppli";
        if (auto* memo = fenetre->findChild<QPlainTextEdit*>("mMsg"))
            boite.contenu = memo->toPlainText();
    } else if (fenetre->objectName() == "fAbout") {
        boite.genre = "apropos";
    }
    return boite;
}

// What happens to a box that no test expected: it goes, the way that changes least.
void Ecarte(QWidget* fenetre)
{
    // A MsgDlgV gets its first button other than details and action pressed; any other dialog, or
    // a MsgDlgV without such a button, is rejected, and a window that is not a dialog is left
    // open.
    if (fenetre->objectName() == "MsgDlgV") {
        const auto boutons = fenetre->findChildren<QPushButton*>();
        for (QPushButton* bouton : boutons)
            if (bouton->objectName() != "bDetails" && bouton->objectName() != "bAction") { // the latter closes nothing
                bouton->click();
                return;
            }
    }
    if (auto* dialogue = qobject_cast<QDialog*>(fenetre))
        dialogue->reject();
}

} // namespace

Repondeur::Repondeur(const PlateformeTest* plateforme) : plateforme_(plateforme)
{
    // Installed on qApp, so every object's events pass through this filter until the destructor
    // removes it.
    qApp->installEventFilter(this);
}

Repondeur::~Repondeur()
{
    qApp->removeEventFilter(this);
}

void Repondeur::ajoute(Action action)
{
    actions_.push_back(std::move(action));
}

void Repondeur::clique(const QString& libelle)
{
    ajoute([libelle](QWidget* boite) { Clique(boite, libelle); });
}

void Repondeur::choisit(const QString& fichier)
{
    ajoute([fichier](QWidget* boite) {
        auto* dialogue = qobject_cast<QFileDialog*>(boite);
        if (!dialogue) {
            Ecarte(boite);
            return;
        }
        dialogue->selectFile(fichier);
        static_cast<QDialog*>(dialogue)->accept(); // the dialog checks the choice as on "Ouvrir"
    });
}

bool Repondeur::eventFilter(QObject* objet, QEvent* evenement)
{
    // Only Show events that Qt sends itself are taken; a window shown twice counts as two boxes.
    if (evenement->type() != QEvent::Show || evenement->spontaneous())
        return false;
    auto* fenetre = qobject_cast<QWidget*>(objet);
    if (!fenetre || !fenetre->isWindow())
        return false;
    const QString nom = fenetre->objectName();
    // Plain windows and the two main windows are never answered; surFenetre hears only of the
    // latter two.
    if (!qobject_cast<QDialog*>(fenetre) || nom == "fMain" || nom == "fMigration") {
        if (surFenetre && (nom == "fMain" || nom == "fMigration"))
            surFenetre(fenetre);
        return false;
    }
    Boite boite = Decrit(fenetre);
    // The number of sounds the platform had played by the time the box showed, zero without a
    // platform.
    boite.bips = plateforme_ ? static_cast<int>(plateforme_->bips.size()) : 0;
    boites.push_back(boite);
    Action action;
    // Actions go to boxes strictly in the order they were added, one per box, whatever the box is.
    if (actions_.empty()) {
        ++imprevues;
        action = Ecarte;
    } else {
        action = std::move(actions_.front());
        actions_.pop_front();
    }
    // Once the box's own modal loop runs.
    QPointer<QWidget> cible = fenetre;
    QMetaObject::invokeMethod(
        fenetre,
        [cible, action] {
            if (cible)
                action(cible);
        },
        Qt::QueuedConnection);
    return false;
}

void Clique(QWidget* fenetre, const QString& libelle)
{
    // Hidden buttons never match; among visible ones with that caption, the first in child order
    // is pressed.
    for (QAbstractButton* bouton : fenetre->findChildren<QAbstractButton*>()) {
        if (bouton->text() == libelle && bouton->isVisible()) {
            bouton->click();
            return;
        }
    }
    // A QMessageBox without that caption is simply accepted.
    if (auto* message = qobject_cast<QMessageBox*>(fenetre)) {
        message->accept();
        return;
    }
    qWarning("Aucun bouton « %s » dans « %s »", qPrintable(libelle), qPrintable(fenetre->windowTitle()));
    Ecarte(fenetre);
}

namespace {

QtMessageHandler suivant = nullptr;

void FiltreMessages(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    // Only that warning is dropped; every other message goes on to the previous handler.
    if (type == QtWarningMsg && message.contains("does not support propagateSizeHints"))
        return;
    if (suivant)
        suivant(type, contexte, message);
}

} // namespace

void TaitLimitesPlateforme()
{
    // Keeps the previous handler for FiltreMessages to call.
    suivant = qInstallMessageHandler(FiltreMessages);
}

} // namespace test
