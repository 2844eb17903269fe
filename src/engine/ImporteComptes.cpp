// The source accounts into Compte, each keeping its source id as code.
#include "common/Texte.h"
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/BoucleImport.h"
#include "engine/Migration.h"
#include "engine/ReglesImport.h"

#include <algorithm>

namespace orvane {

// Rows whose AccountId is already a code in Compte are skipped. FavoriteAcct and Status are
// compared in ASCII capitals, so "true" and "Open" match too.
int Migration::ImporteComptes()
{
    JeuSource source = dm_.source().fdqAccountList();
    TableDossier compte(dm_.dossier(), "Compte");
    const int id = source.colonne("AccountId"), nom = source.colonne("AccountName"), num = source.colonne("AccountNum"),
              statut = source.colonne("Status"), notes = source.colonne("Notes"), heldat = source.colonne("Heldat"),
              soldeInit = source.colonne("InitialBal"), favori = source.colonne("FavoriteAcct"),
              devise = source.colonne("CurrencyId");
    BoucleImport boucle(etat_, source.nombreLignes());
    int nombre = 0;
    int favoris = 0;
    std::int64_t derCode = 0;
    boucle.parcourt(source, [&] {
        boucle.legende("Récupération des comptes: %d comptes", nombre);
        boucle.evenementsAuHasard();
        const std::int64_t code = source.entier(id);
        if (compte.existe("idxPrimaryKey", {code}))
            return;
        // Any value other than TRUE, in any case, makes the account not a favorite.
        const bool estFavori = MajusculesAscii(source.texte(favori)) == "TRUE";
        const bool ouvert = MajusculesAscii(source.texte(statut)) == "OPEN";
        const DateHeure instant = maintenant();
        Enregistrement ligne = compte.nouveau();
        ligne.fixe("Code", code);
        ligne.fixe("Lib", LibelleLibre(compte, source.texte(nom), code));
        ligne.fixe("Type", "B"); // whatever the source type
        ligne.fixe("Dtcreat", instant);
        ligne.fixe("Dtmodif", instant);
        for (const char* zero :
             {"Nboper", "Nboperarch", "Numchq1", "Numchq2", "Numchq3", "NumChq4", "Dernecr", "Debitdiff", "Classeur"})
            ligne.fixe(zero, std::int64_t{0});
        // An account whose Status is anything other than OPEN is written locked (1).
        ligne.fixe("Verrouille", std::int64_t{ouvert ? 0 : 1});
        // CurrencyId is taken as text, in the same form ImporteDevises uses to write the Devise
        // code from the same id.
        ligne.fixe("Devise", source.texte(devise));
        ligne.fixe("Aff", std::int64_t{1});
        ligne.fixe("Soldeinit", source.reel(soldeInit));
        for (const char* zero : {"Soldereel", "Soldepoint", "Soldebqe", "Soldediff", "Soldearch"})
            ligne.fixe(zero, 0.0);
        ligne.fixe("Rmq", source.texte(notes)); // not trimmed
        // Favorites are numbered 1, 2, 3… in row order. favoris rises only after the post, so the
        // first favorite gets 1, and skipped rows never advance it.
        ligne.fixe("Nrfavori", std::int64_t{estFavori ? favoris + 1 : 0});
        ligne.fixe("NomBqe", source.texte(heldat));
        ligne.fixe("Num", source.texte(num));
        compte.poste(ligne);
        favoris += estFavori ? 1 : 0;
        // The highest code written so far, since ids need not come in order; stored once the loop
        // ends.
        derCode = std::max(derCode, code);
        ++nombre;
    });
    EnregistreDerCode(dm_.dossier(), requetes::qMajDerCodeCpte, derCode);
    return boucle.termine("%d comptes importés", nombre, BoucleImport::Pause::Avant);
}

} // namespace orvane
