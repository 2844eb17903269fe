#pragma once
// The rules of a dossier's path, shared by the wizard and the batch converter so that both
// give the same answers: its extension, the folder it goes in, the file it may replace, and
// the name of its log. Paths are texts with the platform's separators.
#include <string>

namespace orvane {

bool EstSeparateur(char c);
std::string PartieRepertoire(const std::string& chemin); // up to and including the last separator
std::string Extension(const std::string& chemin);        // from the last dot of the file name
std::string ChangeExtension(const std::string& chemin, const std::string& extension);
std::string SansSeparateurFinal(const std::string& chemin); // one trailing separator removed

// What the rules say of a dossier path (already stripped of blanks). JournalExistant: no file at
// the path, but its log is there, which then belongs to no dossier being replaced (another
// dossier's whose name differs only by case, « d.ovd » beside « d.OVD », or a dossier since
// removed); like a dossier, it is replaced only once the user agrees.
struct VerdictDossier {
    enum Genre { Correct, RepertoireAbsent, ExtensionIncorrecte, FichierExistant, JournalExistant } genre = Correct;
    std::string repertoire; // RepertoireAbsent: the folder part, without its trailing separator
};
VerdictDossier VerifieDossier(const std::string& chemin);

// The refusal of a dossier path whose extension is not ".ovd".
constexpr const char* messageExtensionDossier
    = "L'extension d'un fichier de dossier de comptes doit obligatoirement être « .ovd ».";

// The log path of a dossier: its extension, from the last dot of its file name, replaced by
// "_log.txt".
std::string NomFichierLog(const std::string& sNomFicOVD);

} // namespace orvane
