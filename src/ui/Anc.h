#pragma once
// Base of the program's secondary windows: placed above the main window, in the desktop's
// message-box typeface when it has one, and with Ctrl+arrow jumping between blanks written
// as runs of underscores in edit and combo boxes.
#include <QDialog>
#include <QString>

class QKeyEvent;
class QWheelEvent;

namespace orvane {

// A selection in a text: the number of characters before it and its length.
struct Selection {
    int debut = 0;
    int longueur = 0;
    bool operator==(const Selection&) const = default;
};

struct SautSoulignes {
    Selection selection; // to apply, also when the key goes on
    bool consomme;       // false: the key goes on to the control (its usual word jump)
};

// Ctrl+right (versLaDroite) or Ctrl+left over a text with its selection.
SautSoulignes SauteSoulignes(const QString& texte, Selection selection, bool versLaDroite);

class TfAnc : public QDialog {
    Q_OBJECT
public:
    explicit TfAnc(QWidget* proprietaire = nullptr);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    // Key preview: runs before the focused control sees the key; true consumes it.
    virtual bool FormKeyDown(QKeyEvent* evenement);
    // The wheel turned over the window; true marks it handled.
    virtual bool FormMouseWheel(QWheelEvent* evenement);

private:
    void FormCreate();
};

} // namespace orvane
