#include "common/ALaSortie.h"
#include "data/DmBase.h"
#include "engine/BoucleImport.h"
#include "engine/ContexteLigne.h"
#include "engine/EcrituresOperations.h"
#include "engine/Migration.h"
#include "engine/SignaleAnomalies.h"

#include <memory>

namespace orvane {

namespace {

// Echeanc.Period from the source's Repeats; anything outside 100..110 is 0.
std::int64_t Periode(std::int32_t repeats)
{
    static constexpr std::int64_t periodes[] = {0, 2, 3, 4, 5, 6, 7, 8, 0, 4, 1};
    return repeats >= 100 && repeats <= 110 ? periodes[repeats - 100] : 0;
}

} // namespace

int Migration::ImporteEcheances()
{
    struct Ouverts {
        JeuSource echeances;
        TableDossier echeanc;
        EcrituresOperations ecritures;
        RechercheVentilations ventilations;
    };
    auto ouverts = [this] {
        affichage_.CurseurOccupe(true);
        ALaSortie curseurNormal([this] { affichage_.CurseurOccupe(false); });
        return std::unique_ptr<Ouverts>(
            new Ouverts{dm_.source().fdqBillsDeposits(), TableDossier(dm_.dossier(), "Echeanc"),
                        EcrituresOperations(*this, 'P'), dm_.source().fdqBudgetSplitTransactions()});
    }();

    JeuSource& jeu = ouverts->echeances;
    BoucleImport boucle(*this, jeu.nombreLignes());
    // Status is not read: a scheduled operation is never reconciled.
    const LecteurOperation lecteur(jeu, "BdId", false);
    const int colRepeats = jeu.colonne("Repeats");
    const int colNumOccurrences = jeu.colonne("NumOccurrences");
    LigneOperation ligne;
    int compte = 0;
    while (boucle.continuer() && jeu.suivante()) {
        boucle.legende("Récupération des échéances: %d opérations", compte);
        boucle.evenementsAuHasard();
        lecteur.lit(jeu, ligne);
        PourLaLigne([&] { return "Échéance n° " + std::to_string(ligne.id) + " du fichier Money Manager EX"; },
                    [&] {
                        const auto modele = ouverts->ecritures.ecrit(ligne, ouverts->ventilations);
                        compte += modele.nombre;

                        // The schedule points at the last entry written for the item.
                        const std::int32_t repeats = jeu.entier(colRepeats);
                        const std::int32_t occurrences = jeu.entier(colNumOccurrences);
                        TableDossier& echeanc = ouverts->echeanc;
                        Enregistrement e = echeanc.nouveau();
                        ++iDerCodeEch;
                        e.fixe("Code", std::int64_t{iDerCodeEch});
                        e.fixe("Lib", "Echéance récupérée n°" + std::to_string(iDerCodeEch));
                        e.fixe("Etat", std::string("E"));
                        e.fixe("Ecri", std::int64_t{modele.derniere});
                        e.fixe("Period", Periode(repeats));
                        // A value beyond the 16-bit field is refused by the post, naming the field.
                        if (repeats < 111 && occurrences >= 0)
                            e.fixe("Nbech", std::int64_t{occurrences});
                        e.fixe("Dtech", TexteVersDate(ligne.date));
                        e.fixe("Rmq", ligne.notes);
                        e.fixe("AutoSai", std::string("N"));
                        e.fixe("TypeEcri", std::string(ligne.virement ? "V" : "N"));
                        e.fixe("MoisValid", std::int64_t{0});
                        e.fixe("Calcech", std::int64_t{0});
                        echeanc.poste(e);
                    });

        boucle.ligneTraitee();
    }
    ouverts.reset();
    if (!bAnnulation)
        RejetteSansCompte(dm_.source().fdqEcheancesSansCompte(), "Échéance", anomalies_);
    return boucle.termine("%d échéances importées", compte, BoucleImport::Pause::Aucune);
}

} // namespace orvane
