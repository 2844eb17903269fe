#pragma once
// The error window: a fixed explanation, the report lines and one button that closes it.
// While it is shown it makes the main window flash.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace orvane {

class TfErrExec : public QDialog {
    Q_OBJECT
public:
    explicit TfErrExec(QWidget* parent = nullptr);

    bool bFlash = false; // whether the timer flashes the main window

    QLabel* Memo1;
    QPlainTextEdit* mMsg;
    QPushButton* bQuitter;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    void Timer1Timer();
    void AjusteAuTexte();
};

} // namespace orvane
