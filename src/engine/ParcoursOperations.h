#pragma once
// The walk the transaction and scheduled-transaction importers share: the source rows, their
// split rows and the transaction writer opened together, then each row read and written.
// What an importer adds to a row, and what it does once the rows are written, stays its own.
#include "data/ControlesParLesTables.h"
#include "engine/BoucleImport.h"
#include "engine/EcrituresOperations.h"

#include <functional>
#include <memory>

namespace orvane {

struct EtatRun;

// What tells the two kinds of rows apart.
struct GenreOperations {
    char genre;                                          // Ecri.Genre: 'O' transaction, 'P' scheduled
    JeuSource (BaseSource::*lignes)();                   // the source rows
    RechercheVentilations (BaseSource::*ventilations)(); // their split rows
    const char* colonneId;                               // "TransId" or "BdId"
    bool avecStatut;                                     // a scheduled row's Status is never read
    const char* legende;                                 // the running caption, "%d" the entries written
    bool evenementsAuHasard;                             // events on about two rows in ten
};

class ParcoursOperations {
public:
    // Opens the rows, their split rows and the writer with the pointer busy, then sets up the
    // table bar.
    ParcoursOperations(EtatRun& etat, const GenreOperations& genre);

    // The source rows, for the columns an importer reads besides LigneOperation's.
    JeuSource& source() { return ouverts_->source; }

    // Each row until the user cancels: the caption, the row read and written, then
    // `complete` with the row and what was written for it; an error about the row's data
    // names the row. Returns the number of Ecri records written.
    using Complement = std::function<void(const LigneOperation&, const EcrituresOperations::Resultat&)>;
    int parcourt(const Complement& complete = {});
    // Closes the rows, their split rows and the writer.
    void ferme() { ouverts_.reset(); }
    BoucleImport& boucle() { return boucle_; }

private:
    struct Ouverts {
        // Every write of the walk goes through the writer's tables.
        ControlesParLesTables controles;
        JeuSource source;
        EcrituresOperations ecritures;
        RechercheVentilations ventilations;
    };
    static std::unique_ptr<Ouverts> Ouvre(EtatRun& etat, const GenreOperations& genre);

    const GenreOperations genre_;
    std::unique_ptr<Ouverts> ouverts_;
    BoucleImport boucle_;
    LecteurOperation lecteur_;
};

} // namespace orvane
