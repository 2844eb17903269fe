#pragma once
// The usage of both programs, in one place: their --help text, the synopsis and options of
// their manual pages and the usage part of LISEZMOI.txt are all made from it, so that an
// option added here appears everywhere (a test compares the files with what this makes).
#include <string>
#include <vector>

namespace orvane {

struct OptionUsage {
    std::string nom;    // "--nom"
    std::string valeur; // "NOM", empty for a switch
    std::string aide;   // one sentence, lower case, no final full stop
};

struct UsageProgramme {
    std::string programme;                // "migrmmex-cli"
    std::vector<std::string> synopsis;    // "SOURCE DOSSIER --nom NOM [--prenom PRENOM]"
    std::vector<std::string> paragraphes; // what it does, then what the user should know
    std::vector<OptionUsage> options;
};

const UsageProgramme& UsageConvertisseur(); // migrmmex-cli
const UsageProgramme& UsageAssistant();     // migrmmex

// The text of --help, lines of at most 80 characters.
std::string TexteAide(const UsageProgramme& usage);

// The SYNOPSIS, DESCRIPTION and OPTIONS sections of the manual page, in roff.
std::string SectionsManuel(const UsageProgramme& usage);

// The usage part of LISEZMOI.txt (UTF-8; the file itself is in Windows-1252).
std::string UtilisationLisezMoi(const UsageProgramme& usage);

// The line that starts the generated part of a manual page, and the one that ends it.
inline constexpr const char* debutPartieGeneree
    = ".\\\" Partie tirée de src/common/Usage.cpp par DocumentationTest : ne pas la modifier ici.";
inline constexpr const char* finPartieGeneree = ".\\\" Fin de la partie tirée de src/common/Usage.cpp.";
// The line of LISEZMOI.txt from which its usage part runs to the end.
inline constexpr const char* debutUtilisationLisezMoi = "Utilisation";

} // namespace orvane
