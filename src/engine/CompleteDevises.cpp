#include "common/Erreurs.h"
#include "common/Texte.h"
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/Migration.h"

namespace orvane {

void Migration::CompleteDevises()
{
    BaseDossier& dossier = dm_.dossier();
    TableDossier devise(dossier, "Devise");
    TableDossier changedv(dossier, "Changedv");

    // Every currency code in use gets a currency row.
    {
        RequeteDossier deviseUtil(dossier, requetes::qDeviseUtil);
        while (deviseUtil.suivante()) {
            const std::string stocke = deviseUtil.texte(0);
            const std::string code = Coupe(stocke);
            if (code.empty() || devise.existe("idxPrimaryKey", {code}))
                continue;
            Enregistrement ligne = devise.nouveau();
            ligne.fixe("Code", code);
            ligne.fixe("Lib", "Devise " + stocke);
            ligne.fixe("Symb", stocke == "USD" ? std::string("$") : TronqueCaracteres(stocke, 1));
            ligne.fixe("Suppr", "0");
            ligne.fixe("Nbdec", std::int64_t{2});
            ligne.fixe("CodeISO", stocke);
            devise.poste(ligne);
        }
    }

    // Every currency gets a rate towards the base currency; only that direction is tested.
    RequeteDossier sansCours(dossier, requetes::qDeviseSansCours);
    const Date jour = aujourdhui();
    devise.parcourt([&](const Enregistrement& ligne) {
        const std::string code = ligne.texte("Code");
        if (code == sDeviseDossier)
            return;
        sansCours.lieTexte("Devise1", code);
        sansCours.lieTexte("Devise2", sDeviseDossier);
        const bool aUnCours = sansCours.suivante();
        sansCours.ferme();
        if (aUnCours)
            return;
        for (const auto& [de, vers] : {std::pair{code, sDeviseDossier}, std::pair{sDeviseDossier, code}}) {
            Enregistrement taux = changedv.nouveau();
            taux.fixe("Devise1", de);
            taux.fixe("Devise2", vers);
            taux.fixe("Dtmaj", jour);
            taux.fixe("Cours", 1.0);
            try {
                changedv.poste(taux);
            } catch (const ErreurDonnees&) {
                // A pair the table refuses is dropped: the currency keeps no default rate.
            }
        }
    });
}

} // namespace orvane
