// The self-check: the dossier read back and compared with the source before it is kept.
#include "common/Erreurs.h"
#include "common/Texte.h"
#include "data/DmBase.h"
#include "engine/Migration.h"

#include <cmath>

namespace orvane {

namespace {

// The singular is used for 0 or 1; e.g. 3 operations with a balance of 12.5 read "3 opérations
// pour un solde de 12,50".
std::string Figures(const FiguresCompte& c)
{
    return std::to_string(c.operations) + (c.operations > 1 ? " opérations" : " opération") + " pour un solde de "
           + TexteMontant(c.solde);
}

// "le compte n° 3 « Livret »", without the quotes for an account without a name.
std::string NomCompte(std::int64_t code, const std::string& nom)
{
    // A name made only of blanks counts as none, but a name that is kept is quoted untrimmed.
    return "le compte n° " + std::to_string(code) + (Coupe(nom).empty() ? std::string() : " « " + nom + " »");
}

[[noreturn]] void Ecart(const std::string& quoi)
{
    // Every difference ends the run through this exception, so the first difference found is the
    // only one reported.
    throw ErreurDonnees("Vérification du dossier : " + quoi
                        + ". Le dossier n'a pas été gardé ; signalez ce problème en joignant le compte rendu.");
}

} // namespace

void Migration::VerifieDossier()
{
    // The dossier's figures are read afresh from its connection, while figuresSource_ holds those
    // taken from the source after the imports.
    const FiguresDossier dossier = FiguresDuDossier(dm_.dossier().connexion());
    const FiguresDossier& source = figuresSource_;
    // Every source account must be in the dossier with the same number of operations and a balance
    // within half a cent: a gap of 0.004 passes, 0.006 fails.
    for (const auto& [code, attendu] : source.comptes) {
        const auto trouve = dossier.comptes.find(code);
        if (trouve == dossier.comptes.end())
            Ecart(NomCompte(code, attendu.nom) + " manque au dossier");
        const FiguresCompte& obtenu = trouve->second;
        // Sums of the same amounts in another order may differ in their last bits only.
        if (obtenu.operations != attendu.operations || std::fabs(obtenu.solde - attendu.solde) >= 0.005)
            Ecart(NomCompte(code, attendu.nom) + " a " + Figures(obtenu) + " dans le dossier, et " + Figures(attendu)
                  + " dans le fichier Money Manager EX");
    }
    // The loop only proves that the source's accounts are present; comparing the sizes catches
    // accounts that the dossier has beyond them.
    if (dossier.comptes.size() != source.comptes.size())
        Ecart("le dossier a " + std::to_string(dossier.comptes.size()) + " comptes, le fichier Money Manager EX "
              + std::to_string(source.comptes.size()));
    if (dossier.lignesVentilation != source.lignesVentilation)
        Ecart("le dossier a " + std::to_string(dossier.lignesVentilation)
              + " lignes de ventilation, le fichier Money Manager EX en donne "
              + std::to_string(source.lignesVentilation));
    if (dossier.echeances != source.echeances)
        Ecart("le dossier a " + std::to_string(dossier.echeances) + " échéances, le fichier Money Manager EX "
              + std::to_string(source.echeances));
    // Reached only when nothing differed; the blank line sets the check line apart in the log.
    EcritLog("");
    EcritLog(Formate("Vérification : %d comptes, soldes identiques à la source.",
                     static_cast<long long>(source.comptes.size())));
}

} // namespace orvane
