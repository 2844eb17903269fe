#pragma once
// The about box: the program's name and version, the maker, what the assistant does, the
// computer's memory figures and a legal notice.
#include <QDialog>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <filesystem>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvane {

// Total physical memory in kilobytes, digits grouped by thousands: "2 097 152 Ko". The count
// is 64-bit: a 32-bit one would stop at 4 194 304 Ko on any larger machine.
QString TexteMemoire(std::uint64_t octets, const QLocale& langue = QLocale());
// The memory load, the share in use: "37 %".
QString TexteCharge(int pourcent);

class TfAbout : public QDialog {
    Q_OBJECT
public:
    // programme: the file whose version is shown, the running program by default.
    explicit TfAbout(QWidget* proprietaire, const std::filesystem::path& programme = {});

    QLabel* lProductName;
    QLabel* lProductVersion;
    QLabel* lProductCopyright;
    QLabel* PhysMem;
    QLabel* FreeRes;
    QPushButton* bOK;

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    // The box from top to bottom.
    QLabel* Banniere();
    QHBoxLayout* NomVersionEtOK();
    void AjouteDescription(QVBoxLayout* corps);
    QGridLayout* Memoire();
    void AjouteAvertissement(QVBoxLayout* corps);
    void FormCreate(const std::filesystem::path& programme);
};

} // namespace orvane
