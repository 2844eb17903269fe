// The source currencies into Devise. A currency's code is its source id as text.
#include "common/Erreurs.h"
#include "common/Texte.h"
#include "data/DmBase.h"
#include "data/TableDossier.h"
#include "engine/BoucleImport.h"
#include "engine/ContexteLigne.h"
#include "engine/Migration.h"

namespace orvane {

namespace {

// The decimals of a currency from its Money Manager EX scale.
std::int64_t NombreDecimales(std::int32_t scale)
{
    switch (scale) {
    case 0:
    case 1: return 0;
    case 10: return 1;
    case 1000: return 3;
    default: // 100, and every other value
        return 2;
    }
}

} // namespace

int Migration::ImporteDevises()
{
    JeuSource source = dm_.source().fdtCurrencyFormats();
    TableDossier devise(dm_.dossier(), "Devise");
    const int id = source.colonne("CurrencyId"), nom = source.colonne("CurrencyName"),
              prefixe = source.colonne("Pfx_Symbol"), suffixe = source.colonne("Sfx_Symbol"),
              scale = source.colonne("Scale");
    BoucleImport boucle(etat_, source.nombreLignes());
    int nombre = 0;
    boucle.parcourt(source, [&] {
        const std::string code = source.texte(id);
        // A currency without a number could be named by no account; its row is named by its name.
        if (source.estNull(id) || Coupe(code).empty())
            throw ErreurDonnees("La devise « " + TexteCourt(source.texte(nom))
                                + " » du fichier Money Manager EX (table CURRENCYFORMATS_V1) n'a pas de numéro : sa "
                                  "colonne CURRENCYID est vide. Supprimez cette devise dans Money Manager EX si elle "
                                  "ne sert pas, puis recommencez.");
        // A longer code would be cut to three characters and could merge two currencies.
        if (NombreCaracteres(code) > 3)
            throw ErreurDonnees(
                "La devise « " + source.texte(nom) + " » porte le numéro " + code
                + " : un dossier Orvane ne peut reprendre que les devises numérotées de 1 à 999. "
                  "Supprimez cette devise dans Money Manager EX si elle ne sert pas, puis recommencez.");
        if (devise.existe("idxPrimaryKey", {code}))
            return; // no caption either
        boucle.legende("Récupération des devises: %d devises", nombre);
        boucle.evenementsAuHasard();
        Enregistrement ligne = devise.nouveau();
        ligne.fixe("Code", code);
        ligne.fixe("Lib", source.texte(nom));
        ligne.fixe("Symb", source.texte(prefixe) + source.texte(suffixe));
        ligne.fixe("Nbdec", PourLaLigne(
                                [&] {
                                    return "La devise n° " + code + " « " + TexteCourt(source.texte(nom))
                                           + " » du fichier Money Manager EX (table CURRENCYFORMATS_V1)";
                                },
                                [&] { return NombreDecimales(source.entier(scale)); }));
        ligne.fixe("CodeISO", code);
        ligne.fixe("Suppr", std::int64_t{0});
        devise.poste(ligne);
        ++nombre;
    });
    return boucle.termine("%d devises importées", nombre, BoucleImport::Pause::Avant);
}

} // namespace orvane
