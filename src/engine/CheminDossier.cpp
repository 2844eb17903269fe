/*
 * Splits paths by hand on the platform's separators (backslash or slash on Windows, slash
 * elsewhere) and judges a dossier path in a fixed order: folder, extension compared in upper case,
 * existing dossier, then lone log. The first failing rule is returned. Dots in folder names are
 * never taken for an extension, which ChangeExtension and NomFichierLog rely on.
 */
#include "engine/CheminDossier.h"

#include "common/Chemins.h"
#include "common/Texte.h"

#include <filesystem>

namespace orvane {

namespace {

std::size_t DernierSeparateur(const std::string& chemin)
{
    // Scans from the end and returns npos when there is no separator, an empty text included.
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
    // A dot before the file name belongs to a folder. For "a.b/c", rfind gives 1 and debutNom is
    // 4, so there is no extension.
    return point == std::string::npos || point < debutNom ? std::string::npos : point;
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
    // A failed status call leaves a status for which exists is false, so an unreadable path counts
    // as absent.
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
    // Without an extension, substr(0, npos) keeps the whole path, so "d" becomes "d_log.txt".
    return chemin.substr(0, PointExtension(chemin)) + extension;
}

std::string SansSeparateurFinal(const std::string& chemin)
{
    if (!chemin.empty() && EstSeparateur(chemin.back()))
        return chemin.substr(0, chemin.size() - 1);
    return chemin;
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
    if (FichierExiste(NomFichierLog(chemin)))
        return {VerdictDossier::JournalExistant, {}};
    return {};
}

std::string NomFichierLog(const std::string& sNomFicOVD)
{
    return ChangeExtension(sNomFicOVD, "_log.txt");
}

} // namespace orvane
