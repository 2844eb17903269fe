#include "common/Erreurs.h"
#include "common/Texte.h"
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/Migration.h"

#include <set>
#include <string_view>

namespace orvane {

void Migration::CompleteDevises()
{
    BaseDossier& dossier = dm_.dossier();
    TableDossier devise(dossier, "Devise");
    TableDossier changedv(dossier, "Changedv");

    // Every currency code in use gets a currency row. The codes are those qDeviseUtil gives:
    // distinct, in the order of their bytes; read here without SQL's sorting of every row of
    // Ecri, whose runs of equal codes cost a comparison each.
    std::set<std::string> utilisees;
    for (const char* sql : {"select Devise from Compte", "select Devise from Portef", "select Devise from Ecri",
                            "select Devise from Titre"}) {
        sqlite::Instruction lecture(dossier.connexion(), sql);
        std::string precedente;
        bool premiere = true;
        while (lecture.pas()) {
            const std::string_view code = lecture.texteEnPlace(0);
            if (!premiere && code == precedente)
                continue;
            premiere = false;
            precedente.assign(code);
            utilisees.emplace(code);
        }
    }
    {
        for (const std::string& stocke : utilisees) {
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
        if (code == etat_.sDeviseDossier)
            return;
        sansCours.lieTexte("Devise1", code);
        sansCours.lieTexte("Devise2", etat_.sDeviseDossier);
        const bool aUnCours = sansCours.suivante();
        sansCours.ferme();
        if (aUnCours)
            return;
        for (const auto& [de, vers] : {std::pair{code, etat_.sDeviseDossier}, std::pair{etat_.sDeviseDossier, code}}) {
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
