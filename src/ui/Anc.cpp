/*
 * Gives secondary windows their placement, their typeface and a key preview. FormCreate moves the
 * window above the main one, sets the message-box typeface, and then filters every event of the
 * application. The filter passes on everything except key presses and wheel turns aimed at this
 * window's widgets. On Ctrl+Right or Ctrl+Left, EditionCourante reads the focused edit box,
 * SauteSoulignes picks the next run of underscores, and the selection it returns is written back.
 */
#include "ui/Anc.h"

#include "plateforme/Plateforme.h"
#include "ui/Application.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>

namespace orvane {

namespace {

bool EstSouligne(const QString& texte, int i)
{
    return texte[i] == u'_';
}

// A one-line edit box, or failing that the edit field of a combo box that can be typed in.
QLineEdit* LigneDe(QWidget* controle)
{
    if (auto* ligne = qobject_cast<QLineEdit*>(controle))
        return ligne;
    auto* liste = qobject_cast<QComboBox*>(controle);
    // A combo box that cannot be typed in has no line edit, so this gives null.
    return liste ? liste->lineEdit() : nullptr;
}

// The selection of the focused edit box, read and written the same way whatever its kind.
class EditionCourante {
public:
    // At most one pointer is set, because QPlainTextEdit and QTextEdit derive from neither each
    // other nor QLineEdit; texte, selection and selectionne assume valide().
    explicit EditionCourante(QWidget* controle)
        : ligne_(LigneDe(controle)), plain_(qobject_cast<QPlainTextEdit*>(controle)),
          riche_(qobject_cast<QTextEdit*>(controle))
    {
    }

    bool valide() const { return ligne_ || plain_ || riche_; }

    QString texte() const
    {
        if (ligne_)
            return ligne_->text();
        return plain_ ? plain_->toPlainText() : riche_->toPlainText();
    }

    Selection selection() const
    {
        if (ligne_) {
            // With no selection, QLineEdit reports a start of -1, so the cursor position with a
            // length of zero is used instead.
            if (!ligne_->hasSelectedText())
                return {ligne_->cursorPosition(), 0};
            return {ligne_->selectionStart(), ligne_->selectionLength()};
        }
        const QTextCursor curseur = plain_ ? plain_->textCursor() : riche_->textCursor();
        return {curseur.selectionStart(), curseur.selectionEnd() - curseur.selectionStart()};
    }

    void selectionne(const Selection& s)
    {
        if (ligne_) {
            if (s.longueur == 0)
                ligne_->setCursorPosition(s.debut);
            else
                ligne_->setSelection(s.debut, s.longueur);
            return;
        }
        QTextCursor curseur = plain_ ? plain_->textCursor() : riche_->textCursor();
        curseur.setPosition(s.debut);
        // The anchor goes to the start and the cursor to the end, so the run is selected left to
        // right.
        curseur.setPosition(s.debut + s.longueur, QTextCursor::KeepAnchor);
        if (plain_)
            plain_->setTextCursor(curseur);
        else
            riche_->setTextCursor(curseur);
    }

private:
    QLineEdit* ligne_;
    QPlainTextEdit* plain_;
    QTextEdit* riche_;
};

} // namespace

SautSoulignes SauteSoulignes(const QString& texte, Selection selection, bool versLaDroite)
{
    const int n = static_cast<int>(texte.size());
    // A whole-text selection collapses to the edge the search starts from (the start going right,
    // the end going left), so the first or last run is found.
    if (selection.debut == 0 && selection.longueur == n)
        selection = versLaDroite ? Selection{selection.debut, 0} : Selection{n, 0};
    if (versLaDroite) {
        // For "Nom : ___ le __", going right from {0,0} gives {6,3}, and from {6,3} it gives
        // {13,2}.
        for (int i = selection.debut + selection.longueur; i < n; ++i) {
            if (EstSouligne(texte, i)) {
                int fin = i;
                while (fin < n && EstSouligne(texte, fin))
                    ++fin;
                return {{i, fin - i}, true};
            }
        }
    } else {
        // Going left from {13,2} gives {6,3}; from {6,3} nothing is found, and the key goes on.
        for (int i = selection.debut - 1; i >= 0; --i) {
            if (EstSouligne(texte, i)) {
                int debut = i;
                while (debut > 0 && EstSouligne(texte, debut - 1))
                    --debut;
                return {{debut, i - debut + 1}, true};
            }
        }
    }
    return {selection, false};
}

TfAnc::TfAnc(QWidget* proprietaire) : QDialog(proprietaire)
{
    FormCreate();
}

// Passing windowFlags keeps the dialog a window; setParent alone would reset its flags and make it
// a child widget.
void TfAnc::FormCreate()
{
    // Above the main window, whoever the owner is.
    if (QWidget* principale = FenetrePrincipale(); principale && principale != this)
        setParent(principale, windowFlags());
    // A size set in pixels has no point size (pointSizeF is not positive), hence the pixel branch.
    QFont police = PoliceConception();
    if (const auto policeMessage = plateforme().PoliceBoiteMessage()) {
        police.setFamily(policeMessage->family());
        if (policeMessage->pointSizeF() > 0)
            police.setPointSizeF(policeMessage->pointSizeF());
        else
            police.setPixelSize(policeMessage->pixelSize());
    }
    setFont(police);
    // Key preview: the window sees its keys before the focused control does.
    qApp->installEventFilter(this);
}

bool TfAnc::eventFilter(QObject* objet, QEvent* evenement)
{
    const QEvent::Type type = evenement->type();
    if (type != QEvent::KeyPress && type != QEvent::Wheel)
        return QDialog::eventFilter(objet, evenement);
    auto* controle = qobject_cast<QWidget*>(objet);
    // The filter sees every object in the application, so events of other windows and of objects
    // that are not widgets go to the base filter untouched.
    if (!controle || controle->window() != this)
        return QDialog::eventFilter(objet, evenement);
    if (type == QEvent::KeyPress)
        return FormKeyDown(static_cast<QKeyEvent*>(evenement));
    return FormMouseWheel(static_cast<QWheelEvent*>(evenement));
}

bool TfAnc::FormKeyDown(QKeyEvent* evenement)
{
    // Any modifiers that include Control qualify, Ctrl+Shift too.
    if (!(evenement->modifiers() & Qt::ControlModifier))
        return false;
    if (evenement->key() != Qt::Key_Right && evenement->key() != Qt::Key_Left)
        return false;
    EditionCourante edition(QApplication::focusWidget());
    if (!edition.valide())
        return false;
    const Selection avant = edition.selection();
    const SautSoulignes saut = SauteSoulignes(edition.texte(), avant, evenement->key() == Qt::Key_Right);
    if (saut.selection != avant)
        edition.selectionne(saut.selection);
    // False lets the control make its own word jump from the selection just set.
    return saut.consomme;
}

bool TfAnc::FormMouseWheel(QWheelEvent*)
{
    return false;
}

} // namespace orvane
