#include "engine/ParcoursOperations.h"

#include "common/ALaSortie.h"
#include "data/DmBase.h"
#include "engine/ContexteLigne.h"
#include "engine/EtatRun.h"

namespace orvane {

std::unique_ptr<ParcoursOperations::Ouverts> ParcoursOperations::Ouvre(EtatRun& etat, const GenreOperations& genre)
{
    // The pointer is busy while the datasets open, and normal while the rows go by.
    etat.affichage.CurseurOccupe(true);
    ALaSortie curseurNormal([&etat] { etat.affichage.CurseurOccupe(false); });
    BaseSource& base = etat.dm.source();
    return std::unique_ptr<Ouverts>(new Ouverts{ControlesParLesTables(etat.dm.dossier()), (base.*genre.lignes)(),
                                                EcrituresOperations(etat, genre.genre), (base.*genre.ventilations)()});
}

ParcoursOperations::ParcoursOperations(EtatRun& etat, const GenreOperations& genre)
    : genre_(genre), ouverts_(Ouvre(etat, genre)), boucle_(etat, ouverts_->source.nombreLignes()),
      lecteur_(ouverts_->source, genre.colonneId, genre.avecStatut)
{
}

int ParcoursOperations::parcourt(const Complement& complete)
{
    JeuSource& source = ouverts_->source;
    LigneOperation ligne;
    int nombre = 0;
    // A row that stops the walk leaves what was posted before it written, as it was when every
    // record had its own statement; the error that stopped it is the one reported.
    ALaSortie ecritLeReste([this] { ouverts_->ecritures.termine(); });
    while (boucle_.continuer() && source.suivante()) {
        boucle_.legende(genre_.legende, nombre);
        if (genre_.evenementsAuHasard)
            boucle_.evenementsAuHasard();
        lecteur_.lit(source, ligne);
        PourLaLigne([&] { return lecteur_.nomLigne(ligne); },
                    [&] {
                        const auto resultat = ouverts_->ecritures.ecrit(ligne, ouverts_->ventilations);
                        nombre += resultat.nombre;
                        if (complete)
                            complete(ligne, resultat);
                    });
        boucle_.ligneTraitee();
    }
    ecritLeReste.annule();
    ouverts_->ecritures.termine();
    return nombre;
}

} // namespace orvane
