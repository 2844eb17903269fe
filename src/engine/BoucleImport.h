#pragma once
// The frame every importer shares: the table bar set up from the source row count, the
// test of the cancel flag before each row, the progress after each row, and the closing line
// with the number of rows written.
#include <functional>
#include <string_view>

namespace orvane {

class JeuSource;
struct EtatRun;

class BoucleImport {
public:
    // Table bar to 0 with the row count as maximum, then events.
    BoucleImport(EtatRun& etat, int nombreLignes);

    // True while the user has not cancelled: tested before each row.
    bool continuer() const;
    // The running-count caption, "%d" replaced by the number of rows written so far.
    void legende(std::string_view modele, long long nombre);
    // Events on about two rows in ten.
    void evenementsAuHasard();
    // After each source row: table bar plus one, then events.
    void ligneTraitee();
    // The whole walk: while the user has not cancelled and rows remain, `traiteLigne` on
    // the current row, then `ligneTraitee`.
    void parcourt(JeuSource& source, const std::function<void()>& traiteLigne);

    enum class Pause { Aucune, Avant };
    // Writes the closing line ("%d" replaced by the number of rows written), after events and a
    // pause of 500 ms when asked; returns that number.
    int termine(std::string_view ligneNombre, int nombre, Pause pause);

private:
    EtatRun& etat_;
};

} // namespace orvane
