#pragma once
// The two message boxes through which the program reports an expected problem or asks a
// question. Each sounds its beep, blocks until a button is pressed and returns its number.
#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace orvane {

// Button results, the Windows button identifiers.
constexpr std::uint16_t idOK = 1;
constexpr std::uint16_t idOui = 6;
constexpr std::uint16_t idNon = 7;

// Icon of the footer line.
enum class IconePied : std::uint8_t {
    Aucune = 0,
    Avertissement = 1,
    Question = 2,
    Erreur = 3,
    Information = 4,
    Bouclier = 5
};

// Error box with a single "OK" button; returns idOK.
std::uint16_t MsgDlgErreur(QWidget* proprietaire, const QString& titre, const QString& instruction,
                           const QString& contenu, const QString& details = {}, bool detailsOuverts = false,
                           const QString& pied = {}, IconePied iconePied = IconePied::Aucune);

// Question box with "&Oui" and "&Non"; returns idOui or idNon.
std::uint16_t MsgDlgQuestion(QWidget* proprietaire, const QString& titre, const QString& instruction,
                             const QString& contenu, const QString& details = {}, bool detailsOuverts = false,
                             const QString& pied = {}, IconePied iconePied = IconePied::Aucune);

// Information box with a single "OK" button (an outcome that is no error); returns idOK.
std::uint16_t MsgDlgInformation(QWidget* proprietaire, const QString& titre, const QString& instruction,
                                const QString& contenu);

// Question box whose default button is "&Non": Enter never confirms what cannot be undone.
std::uint16_t MsgDlgQuestionNonParDefaut(QWidget* proprietaire, const QString& titre, const QString& instruction,
                                         const QString& contenu);

// Question box with one more button before "&Oui" and "&Non" that runs `action` and leaves the
// box open (« Afficher le compte rendu »); returns idOui or idNon.
std::uint16_t MsgDlgQuestionAvecAction(QWidget* proprietaire, const QString& titre, const QString& instruction,
                                       const QString& contenu, const QString& libelleAction,
                                       const std::function<void()>& action);

} // namespace orvane
