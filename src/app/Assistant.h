#pragma once
// The wizard's logic, apart from any window: the state of its buttons, the checks of the
// dossier page and the dossier path it proposes.
#include "common/Erreurs.h"
#include "engine/CheminDossier.h"

#include <functional>
#include <string>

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
EtatBoutons MajBoutons(int page, const std::string& nomFicMNY, const std::string& nomFicOVD, const std::string& nom,
                       const std::string& prenom, bool sourceAcceptee = true);

// A file chosen as source must end with ".mmb", or ".emb" (encrypted), whatever the letter case.
bool ExtensionSourceCorrecte(const std::string& chemin);

constexpr const char* cleOrvane = "\\Software\\Kelvra\\Orvane";
constexpr const char* valeurDossierOrvane = "FolderPath7";

// The data folder could not be created.
class ErreurCreationRepertoire : public Erreur {
public:
    explicit ErreurCreationRepertoire(std::string repertoireNonCree)
        : Erreur("Erreur à la création du répertoire '" + repertoireNonCree + "'"),
          repertoire(std::move(repertoireNonCree))
    {
    }
    std::string repertoire;
};

// The dossier path proposed for a source: the source's name with ".ovd", in the data folder
// recorded by the accounts program, or else in "Mes Orvane" under the documents folder,
// created when missing. The documents folder is asked for only when the accounts program
// records no folder. Throws ErreurCreationRepertoire.
std::string DossierParDefaut(const std::string& source, const Registre& registre,
                             const std::function<std::string()>& dossierDocuments);

} // namespace orvane
