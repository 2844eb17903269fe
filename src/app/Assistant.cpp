#include "app/Assistant.h"

#include "common/Chemins.h"
#include "common/Texte.h"
#include "systeme/Registre.h"

#include <filesystem>

namespace orvane {

namespace {

#ifdef _WIN32
constexpr char separateur = '\\';
#else
constexpr char separateur = '/';
#endif

bool EstVide(const std::string& texte)
{
    return Coupe(texte).empty();
}

bool RepertoireExiste(const std::string& repertoire)
{
    std::error_code erreur;
    return !repertoire.empty() && std::filesystem::is_directory(CheminTexte(repertoire), erreur);
}

} // namespace

EtatBoutons MajBoutons(int page, const std::string& nomFicMNY, const std::string& nomFicOVD, const std::string& nom,
                       const std::string&, bool sourceAcceptee)
{
    EtatBoutons etat;
    etat.libelleSuiv = page == pageResume ? "&Terminer" : "&Suivant >";
    etat.precActif = page > pageIntroduction;
    switch (page) {
    case pageIntroduction:
    case pageResume: etat.suivActif = true; break;
    case pageFichierMoney: etat.suivActif = !EstVide(nomFicMNY) && sourceAcceptee; break;
    case pageFichierORVN: etat.suivActif = !EstVide(nomFicOVD); break;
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

std::string DossierParDefaut(const std::string& source, const Registre& registre,
                             const std::function<std::string()>& dossierDocuments)
{
    const std::size_t finRepertoire = PartieRepertoire(source).size();
    const std::string nom = ChangeExtension(source.substr(finRepertoire), ".ovd");

    std::string repertoire = Coupe(LitRegistre(registre, cleOrvane, valeurDossierOrvane, ""));
    if (repertoire.empty())
        repertoire = SansSeparateurFinal(dossierDocuments()) + separateur + "Mes Orvane";

    std::error_code erreur;
    std::filesystem::create_directories(CheminTexte(repertoire), erreur);
    if (erreur || !RepertoireExiste(repertoire))
        throw ErreurCreationRepertoire(repertoire);

    return SansSeparateurFinal(repertoire) + separateur + nom;
}

} // namespace orvane
