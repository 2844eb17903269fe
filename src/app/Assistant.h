#pragma once
// The wizard's logic, apart from any window: the state of its buttons, the checks of the
// dossier page and the dossier path it proposes.
#include "common/Erreurs.h"
#include "engine/CheminDossier.h"

#include <functional>
#include <string>
#include <vector>

namespace orvane {

class Registre;

constexpr int pageIntroduction = 0;
constexpr int pageFichierMoney = 1;
constexpr int pageFichierORVN = 2;
constexpr int pageOptions = 3;
constexpr int pageResume = 4;

struct EtatBoutons {
    std::string libelleSuiv;
    bool precActif = false;
    bool suivActif = false;
    bool aproposVisible = false;
    bool operator==(const EtatBoutons&) const = default;
};

// The captions, enabled states and visibility of the wizard's buttons. sourceAcceptee: the
// source file named on page 1 has been examined and can be migrated.
// dossierAccepte: the dossier path of page 2 names a folder where the dossier can be written.
EtatBoutons MajBoutons(int page, const std::string& nomFicMNY, const std::string& nomFicOVD, const std::string& nom,
                       const std::string& prenom, bool sourceAcceptee = true, bool dossierAccepte = true);

// Whether a new file can be created in that folder: one is created and removed, which is the
// only answer that holds for every system's rights.
bool RepertoireInscriptible(const std::string& repertoire);

// What page 2 says of the dossier path under its field.
struct AvisDossier {
    bool bloquant = false; // "Suivant >" stays disabled
    bool erreur = false;   // shown as an error
    std::string texte;     // empty: nothing to say
};
AvisDossier AvisSurDossier(const std::string& chemin);

// Removes the folders the wizard created, deepest first, when they are still empty.
void RetireRepertoiresVides(std::vector<std::string>& repertoires);

// A file chosen as source must end with ".mmb", or ".emb" (encrypted), whatever the letter case.
bool ExtensionSourceCorrecte(const std::string& chemin);

constexpr const char* cleOrvane = "\\Software\\Kelvra\\Orvane";
constexpr const char* valeurDossierOrvane = "FolderPath7";

// The data folder could not be created.
class ErreurCreationRepertoire : public Erreur {
public:
    explicit ErreurCreationRepertoire(std::string repertoireNonCree)
        : Erreur("Erreur à la création du répertoire « " + repertoireNonCree + " »"),
          repertoire(std::move(repertoireNonCree))
    {
    }
    std::string repertoire;
};

// The dossier path proposed for a source: the source's name with ".ovd", in the data folder
// recorded by the accounts program, or else in "Mes Orvane" under the documents folder,
// created when missing. The documents folder is asked for only when the accounts program
// records no folder. Throws ErreurCreationRepertoire.
// `crees`, when given, receives the folders that had to be created, deepest first.
std::string DossierParDefaut(const std::string& source, const Registre& registre,
                             const std::function<std::string()>& dossierDocuments,
                             std::vector<std::string>* crees = nullptr);

} // namespace orvane
