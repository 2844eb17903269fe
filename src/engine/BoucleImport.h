#pragma once
// The frame every importer shares: the table bar set up from the source row count, the
// test of the cancel flag before each row, the progress after each row, and the count line.
#include <functional>
#include <string_view>

namespace orvane {

class JeuSource;
class Migration;

class BoucleImport {
public:
    // Table bar to 0 with the row count as maximum, then events.
    BoucleImport(Migration& migration, int nombreLignes);

    // True while the user has not cancelled: tested before each row.
    bool continuer() const;
    // The running-count caption, "%d" replaced by the count.
    void legende(std::string_view modele, long long compte);
    // Events on about two rows in ten.
    void evenementsAuHasard();
    // After each source row: table bar plus one, then events.
    void ligneTraitee();
    // The whole walk: while the user has not cancelled and rows remain, `traiteLigne` on
    // the current row, then `ligneTraitee`.
    void parcourt(JeuSource& jeu, const std::function<void()>& traiteLigne);

    enum class Pause { Aucune, Avant };
    // Writes the count line ("%d" replaced by the count), after events and a pause of 500 ms
    // when asked; returns the count.
    int termine(std::string_view ligneCompte, int compte, Pause pause);

private:
    Migration& migration_;
};

} // namespace orvane
