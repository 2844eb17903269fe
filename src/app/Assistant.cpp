#include "app/Assistant.h"

#include "common/Chemins.h"
#include "common/Texte.h"
#include "plateforme/Registre.h"

#include <filesystem>

namespace orvane {

namespace {

#ifdef _WIN32
constexpr char separateur = '\\';
#else
constexpr char separateur = '/';
#endif

std::size_t DernierSeparateur(const std::string& chemin)
{
    for (std::size_t i = chemin.size(); i > 0; --i)
        if (EstSeparateur(chemin[i - 1]))
            return i - 1;
    return std::string::npos;
}

// Position of the extension's dot, or npos when the file name has none.
std::size_t PointExtension(const std::string& chemin)
{
    const std::size_t debutNom = DernierSeparateur(chemin) == std::string::npos ? 0 : DernierSeparateur(chemin) + 1;
    const std::size_t point = chemin.rfind('.');
    return point == std::string::npos || point < debutNom ? std::string::npos : point;
}

bool EstVide(const std::string& texte)
{
    return Coupe(texte).empty();
}

bool RepertoireExiste(const std::string& repertoire)
{
    std::error_code erreur;
    return !repertoire.empty() && std::filesystem::is_directory(CheminTexte(repertoire), erreur);
}

bool FichierExiste(const std::string& chemin)
{
    std::error_code erreur;
    const auto statut = std::filesystem::status(CheminTexte(chemin), erreur);
    return std::filesystem::exists(statut) && !std::filesystem::is_directory(statut);
}

} // namespace

bool EstSeparateur(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

std::string PartieRepertoire(const std::string& chemin)
{
    const std::size_t i = DernierSeparateur(chemin);
    return i == std::string::npos ? std::string() : chemin.substr(0, i + 1);
}

std::string Extension(const std::string& chemin)
{
    const std::size_t point = PointExtension(chemin);
    return point == std::string::npos ? std::string() : chemin.substr(point);
}

std::string ChangeExtension(const std::string& chemin, const std::string& extension)
{
    return chemin.substr(0, PointExtension(chemin)) + extension;
}

std::string SansSeparateurFinal(const std::string& chemin)
{
    if (!chemin.empty() && EstSeparateur(chemin.back()))
        return chemin.substr(0, chemin.size() - 1);
    return chemin;
}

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
    return MajusculesAscii(Extension(chemin)) == ".MMB";
}

VerdictDossier VerifieDossier(const std::string& chemin)
{
    const std::string repertoire = PartieRepertoire(chemin);
    if (!RepertoireExiste(repertoire))
        return {VerdictDossier::RepertoireAbsent, SansSeparateurFinal(repertoire)};
    if (MajusculesAscii(Extension(chemin)) != ".OVD")
        return {VerdictDossier::ExtensionIncorrecte, {}};
    if (FichierExiste(chemin))
        return {VerdictDossier::FichierExistant, {}};
    return {};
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
