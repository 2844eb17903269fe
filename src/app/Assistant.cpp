/*
 * Computes the wizard's decisions without any window: which buttons are enabled, the notice shown
 * under the dossier path, and the dossier path proposed for a source. Page 2 first gets a verdict
 * from VerifieDossier. It then tests writability by creating a real file, and adds its own
 * warnings. DossierParDefaut reads the recorded data folder, or falls back to the documents
 * folder, and creates the folder when it is missing. It can report every folder it had to create,
 * so that RetireRepertoiresVides can take away those still empty when the wizard ends.
 */
#include "app/Assistant.h"

#include "common/Chemins.h"
#include "common/Texte.h"
#include "systeme/Registre.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

namespace orvane {

namespace {

#ifdef _WIN32
// Joins the data folder and the file name in DossierParDefaut, in the system's own style.
constexpr char separateur = '\\';
#else
constexpr char separateur = '/';
#endif

bool EstVide(const std::string& texte)
{
    return Coupe(texte).empty();
}

// An empty text counts as no folder. The error_code overload turns an unreadable path into false
// instead of an exception.
bool RepertoireExiste(const std::string& repertoire)
{
    std::error_code erreur;
    return !repertoire.empty() && std::filesystem::is_directory(CheminTexte(repertoire), erreur);
}

} // namespace

// The first name is never read. Names made only of blanks count as empty because EstVide trims
// them. For example, "   " on page 1 leaves "Suivant >" disabled even when sourceAcceptee is true.
EtatBoutons MajBoutons(int page, const std::string& nomFicMNY, const std::string& nomFicOVD, const std::string& nom,
                       const std::string&, bool sourceAcceptee, bool dossierAccepte)
{
    EtatBoutons etat;
    etat.libelleSuiv = page == pageResume ? "&Terminer" : "&Suivant >";
    etat.precActif = page > pageIntroduction;
    switch (page) {
    case pageIntroduction:
    case pageResume: etat.suivActif = true; break;
    case pageFichierMoney: etat.suivActif = !EstVide(nomFicMNY) && sourceAcceptee; break;
    case pageFichierORVN: etat.suivActif = !EstVide(nomFicOVD) && dossierAccepte; break;
    case pageOptions: etat.suivActif = !EstVide(nom); break; // the first name is never required
    default: break;
    }
    etat.aproposVisible = page == pageIntroduction;
    return etat;
}

bool ExtensionSourceCorrecte(const std::string& chemin)
{
    // An encrypted file is let through, so that the examination says how to decrypt it.
    const std::string extension = MajusculesAscii(Extension(chemin));
    return extension == ".MMB" || extension == ".EMB";
}

// Up to eight random names are tried, with a generator seeded from the steady clock. A name that
// already exists is skipped. If all eight are taken, the answer is false.
bool RepertoireInscriptible(const std::string& repertoire)
{
    std::mt19937_64 hasard(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int essai = 0; essai < 8; ++essai) {
        const std::filesystem::path essaiFichier
            = CheminTexte(repertoire) / (".migrmmex-essai-" + std::to_string(hasard() % 1000000000ULL));
        std::error_code erreur;
        if (std::filesystem::exists(essaiFichier, erreur))
            continue;
        bool cree = false;
        {
            std::ofstream fichier(essaiFichier, std::ios::binary);
            cree = fichier.is_open();
        }
        if (cree)
            std::filesystem::remove(essaiFichier, erreur);
        // The first name that did not exist decides the answer, whether or not the file could be
        // opened. Only collisions lead to another try.
        return cree;
    }
    return false;
}

// An empty path yields an empty notice that does not block. A missing folder or a wrong extension
// blocks and is shown as an error. Writability is tested before the existing-file warnings, so a
// read-only folder takes priority over "Ce fichier existe déjà".
AvisDossier AvisSurDossier(const std::string& cheminSaisi)
{
    const std::string chemin = Coupe(cheminSaisi);
    if (chemin.empty())
        return {};
    const VerdictDossier verdict = VerifieDossier(chemin);
    switch (verdict.genre) {
    case VerdictDossier::RepertoireAbsent:
        return {false, true,
                verdict.repertoire.empty() ? std::string("Indiquez le chemin complet du dossier, répertoire compris.")
                                           : "Le répertoire « " + verdict.repertoire + " » n'existe pas."};
    case VerdictDossier::ExtensionIncorrecte: return {false, true, messageExtensionDossier};
    case VerdictDossier::FichierExistant:
    case VerdictDossier::JournalExistant:
    case VerdictDossier::Correct: break;
    }
    const std::string repertoire = SansSeparateurFinal(PartieRepertoire(chemin));
    if (!RepertoireInscriptible(repertoire))
        return {true, true,
                "Le répertoire « " + repertoire
                    + " » n'accepte pas de nouveau fichier (droits insuffisants ou support en lecture seule)\u00a0: "
                      "choisissez-en un autre."};
    if (verdict.genre == VerdictDossier::FichierExistant)
        return {false, false,
                "Ce fichier existe déjà\u00a0: il sera remplacé à la fin de la migration, si elle aboutit."};
    if (verdict.genre == VerdictDossier::JournalExistant)
        return {false, false,
                "Un compte rendu de ce nom existe déjà, sans ce dossier\u00a0: il sera remplacé à la fin de la "
                "migration, si elle aboutit."};
    return {};
}

// The list is cleared whatever happened, so a second call does nothing.
void RetireRepertoiresVides(std::vector<std::string>& repertoires)
{
    for (const std::string& repertoire : repertoires) {
        std::error_code erreur;
        // Fails, and keeps the folder, as soon as something lies in it.
        std::filesystem::remove(CheminTexte(repertoire), erreur);
    }
    repertoires.clear();
}

std::string DossierParDefaut(const std::string& source, const Registre& registre,
                             const std::function<std::string()>& dossierDocuments, std::vector<std::string>* crees)
{
    // The name is the source's part after its folder, with ".ovd" in place of its extension. For
    // example, a source "…/comptes.mmb" gives "comptes.ovd".
    const std::size_t finRepertoire = PartieRepertoire(source).size();
    const std::string nom = ChangeExtension(source.substr(finRepertoire), ".ovd");

    // A recorded value made only of blanks is treated as no value. The documents callback is then
    // the only way the documents folder is obtained.
    std::string repertoire = Coupe(LitRegistre(registre, cleOrvane, valeurDossierOrvane, ""));
    if (repertoire.empty())
        repertoire = SansSeparateurFinal(dossierDocuments()) + separateur + "Mes Orvane";

    std::error_code erreur;
    if (crees) {
        // Walks up from the target folder while each level is missing, pushing the deepest first.
        // The walk stops at an existing level, at an empty path, or at a root whose parent is
        // itself. It runs before the creation, so it records what the creation is about to make.
        for (auto absent = CheminTexte(repertoire); !absent.empty() && !std::filesystem::exists(absent, erreur);
             absent = absent.parent_path()) {
            crees->push_back(TexteChemin(absent));
            if (absent.parent_path() == absent)
                break;
        }
    }
    // The error_code overload keeps filesystem_error from escaping. A failure, or a folder still
    // absent afterwards, becomes ErreurCreationRepertoire.
    std::filesystem::create_directories(CheminTexte(repertoire), erreur);
    if (erreur || !RepertoireExiste(repertoire))
        throw ErreurCreationRepertoire(repertoire);

    return SansSeparateurFinal(repertoire) + separateur + nom;
}

} // namespace orvane
