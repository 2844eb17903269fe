#pragma once
// Names the source row in an error about its data, so that the user can find and mend it.
#include "common/Erreurs.h"

#include <string>
#include <utility>

namespace orvane {

// Runs `action`; an error about the row's data leaves with `nomLigne()` in front of its text,
// keeping its type. nomLigne is only called when an error occurs.
template <typename NomLigne, typename Action> decltype(auto) PourLaLigne(NomLigne&& nomLigne, Action&& action)
{
    try {
        return std::forward<Action>(action)();
    } catch (const ErreurConversion& e) {
        throw ErreurConversion(nomLigne() + " : " + e.what());
    } catch (const ErreurOperation& e) {
        throw ErreurOperation(nomLigne() + " : " + e.what());
    } catch (const ErreurDonnees& e) {
        throw ErreurDonnees(nomLigne() + " : " + e.what());
    }
}

} // namespace orvane
