#pragma once
// The default error display: what the user sees of an error that no handler expected.
#include <QString>

#include <exception>
#include <utility>

namespace orvane {

// The message as shown: a full stop is added unless the text is empty or already ends with a
// full stop, a blank or another character coded below the full stop.
QString MessageAffiche(const QString& message);

// The program's title: the executable's file name up to its first dot, every character after
// the first in lower case ("MigrMMEX" gives "Migrmmex").
QString TitreProgramme(const QString& nomFichier);

// The message of the innermost error of a chain of nested errors.
QString MessageInterne(const std::exception_ptr& erreur);

// Shows the error in a standard box and returns; a silent abort shows nothing.
void AfficheErreurDefaut(const std::exception_ptr& erreur) noexcept;

// Wraps an event handler (its signal's arguments are not passed on) so that its errors go to the default display
// instead of unwinding through the toolkit.
template <typename Gestionnaire> auto Protege(Gestionnaire gestionnaire)
{
    return [gestionnaire = std::move(gestionnaire)]() {
        try {
            gestionnaire();
        } catch (...) {
            AfficheErreurDefaut(std::current_exception());
        }
    };
}

} // namespace orvane
