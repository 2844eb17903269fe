#pragma once
// The white header band of the wizard pages and of the migration window: a bold title on the
// left, whatever the window puts on the right, and a line at its bottom.
#include <QFrame>
#include <QLabel>

class QHBoxLayout;

namespace orvane {

class EnTete : public QFrame {
public:
    EnTete(const QString& titre, QWidget* parent);
    QHBoxLayout* droite() const { return droite_; } // right end, filled by the window
    static constexpr int hauteur = 47;

protected:
    void paintEvent(QPaintEvent* evenement) override;

private:
    QHBoxLayout* droite_;
};

// A label that shows a long path elided in its middle; text() keeps the whole path.
class LibelleChemin : public QLabel {
public:
    using QLabel::QLabel;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evenement) override;
};

} // namespace orvane
