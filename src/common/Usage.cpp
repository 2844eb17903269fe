/*
 * Turns each program's fixed usage description (synopsis lines, paragraphs, options) into three
 * texts: the --help text, the roff SYNOPSIS, DESCRIPTION and OPTIONS sections of a manual page,
 * and the usage part of LISEZMOI.txt. The two descriptions are function-local statics, built on
 * their first call. Plain text goes through CoupeEnLignes, which wraps at 80 columns and counts
 * UTF-8 characters rather than bytes. Roff text goes through Roff for escaping. The options table
 * and the paragraphs are written once, by OptionsEtParagraphes, for both --help and LISEZMOI.txt,
 * so the two always agree.
 */
#include "common/Usage.h"

#include <cstddef>

namespace orvane {

namespace {

// Total width of the plain-text output; option help is wrapped to what remains after the name
// column.
constexpr std::size_t largeur = 80;

// Breaks a paragraph into lines of at most `largeur - retrait` characters, in UTF-8.
std::vector<std::string> CoupeEnLignes(const std::string& texte, std::size_t place)
{
    std::vector<std::string> lignes;
    std::string ligne;
    std::size_t longueurLigne = 0;
    std::size_t debut = 0;
    // Counts characters rather than bytes: only bytes of the form 10xxxxxx are continuation bytes,
    // so "é" (two bytes) counts as 1.
    auto longueur = [](const std::string& mot) {
        std::size_t n = 0;
        for (const unsigned char c : mot)
            n += (c & 0xC0) != 0x80 ? 1 : 0;
        return n;
    };
    while (debut < texte.size()) {
        // Words are split on single spaces only; two spaces in a row give an empty word, which is
        // skipped below, so runs of spaces collapse to one.
        std::size_t fin = texte.find(' ', debut);
        if (fin == std::string::npos)
            fin = texte.size();
        const std::string mot = texte.substr(debut, fin - debut);
        // Past the last word, fin is texte.size(), so debut becomes size()+1 and the loop ends.
        debut = fin + 1;
        if (mot.empty())
            continue;
        // A word that would push the line past place starts a new line: with place 61, a
        // 58-character line and a 3-character word give 58+1+3 = 62, so the word moves down. A
        // word longer than place is never split; it stands alone on a line that exceeds place.
        if (longueurLigne > 0 && longueurLigne + 1 + longueur(mot) > place) {
            lignes.push_back(ligne);
            ligne.clear();
            longueurLigne = 0;
        }
        if (longueurLigne > 0) {
            ligne += ' ';
            ++longueurLigne;
        }
        ligne += mot;
        longueurLigne += longueur(mot);
    }
    // An empty or all-space text gives no line at all.
    if (!ligne.empty())
        lignes.push_back(ligne);
    return lignes;
}

std::string Option(const OptionUsage& option)
{
    // Name and value as typed, e.g. "--nom NOM"; a switch is its name alone.
    return option.valeur.empty() ? option.nom : option.nom + " " + option.valeur;
}

// roff: a backslash doubled, a hyphen of an option escaped, a line starting with a dot protected.
std::string Roff(const std::string& texte)
{
    std::string sortie;
    // Every backslash becomes \e and every hyphen becomes \-, so roff prints them as they are
    // instead of reading an escape or a hyphenation point.
    for (const char c : texte) {
        if (c == '\\')
            sortie += "\\e";
        else if (c == '-')
            sortie += "\\-";
        else
            sortie += c;
    }
    // A leading dot or apostrophe would make roff read the line as a request; the zero-width \& in
    // front keeps it as text.
    if (!sortie.empty() && (sortie[0] == '.' || sortie[0] == '\''))
        sortie.insert(0, "\\&");
    return sortie;
}

// A synopsis in roff: words in capitals are arguments (italic), the rest is typed as is (bold).
std::string SynopsisRoff(const std::string& programme, const std::string& synopsis)
{
    // The program name opens each synopsis form in bold.
    std::string sortie = ".B " + Roff(programme) + "\n";
    std::size_t debut = 0;
    while (debut < synopsis.size()) {
        std::size_t fin = synopsis.find(' ', debut);
        if (fin == std::string::npos)
            fin = synopsis.size();
        const std::string mot = synopsis.substr(debut, fin - debut);
        debut = fin + 1;
        bool argument = false;
        // A word with any capital letter is an argument: "NOM" and "PRENOM]" become .RI, while
        // "--nom", "[--prenom" and "|" become .B.
        for (const char c : mot)
            argument = argument || (c >= 'A' && c <= 'Z');
        sortie += (argument ? ".RI " : ".B ") + Roff(mot) + "\n";
    }
    return sortie;
}

} // namespace

const UsageProgramme& UsageConvertisseur()
{
    // Built once, on the first call, and kept for the whole run, so the returned reference stays
    // valid.
    static const UsageProgramme usage{
        "migrmmex-cli",
        {"SOURCE DOSSIER --nom NOM [--prenom PRENOM] [--remplacer]", "--help | --version"},
        {"Crée un dossier Orvane 10 (DOSSIER, extension .ovd obligatoire) à partir d'un fichier Money Manager EX "
         "(SOURCE, de la version 0.9 à aujourd'hui). Le fichier Money Manager EX n'est pas modifié. Le compte rendu "
         "du traitement est écrit à côté du dossier, sous le nom du dossier suivi de « _log.txt ».",
         "Ctrl+C (ou l'arrêt demandé par le système) annule la migration ; le dossier n'est alors pas créé et un "
         "dossier existant du même nom est conservé, ainsi que son compte rendu. Le compte rendu d'une migration qui "
         "n'a pas abouti porte le nom du dossier suivi de « _log_echec.txt » ou « _log_annule.txt ».",
         "Code de sortie : 0 migration terminée, 1 échec ou annulation, 2 erreur d'utilisation."},
        {{"--nom", "NOM", "nom du titulaire du dossier (obligatoire)"},
         {"--prenom", "PRENOM", "prénom du titulaire du dossier"},
         {"--remplacer", "",
          "remplace le fichier DOSSIER s'il existe déjà, ou son compte rendu (il reste intact "
          "si la migration n'aboutit pas)"},
         {"--help", "", "affiche cette aide"},
         {"--version", "", "affiche la version du programme"},
         {"--", "", "la suite ne contient que les noms de fichiers"}}};
    return usage;
}

const UsageProgramme& UsageAssistant()
{
    static const UsageProgramme usage{
        "migrmmex",
        {"[SOURCE]", "--help | --version"},
        {"Ouvre l'assistant qui crée un dossier Orvane 10 (extension .ovd) à partir d'un fichier Money Manager EX "
         "(extension .mmb, de la version 0.9 à aujourd'hui), en cinq pages : une introduction, le choix du fichier "
         "Money Manager EX, le nom du nouveau dossier, le nom et le prénom du titulaire, un résumé. La migration se "
         "déroule ensuite dans une fenêtre qui peut l'annuler.",
         "Avec SOURCE, l'assistant s'ouvre sur la page du fichier Money Manager EX, ce fichier déjà choisi : c'est "
         "ce que fait « Ouvrir avec » du gestionnaire de fichiers."},
        {{"--help", "", "affiche cette aide"}, {"--version", "", "affiche la version du programme"}}};
    return usage;
}

namespace {

// The options, their help aligned in a column, then the paragraphs: the same in --help and in
// LISEZMOI.txt.
std::string OptionsEtParagraphes(const UsageProgramme& usage)
{
    // Help text starts at column 19; with the 80-column width it wraps at 61 characters.
    constexpr std::size_t colonne = 19;
    std::string texte;
    for (const OptionUsage& option : usage.options) {
        const std::string nom = "  " + Option(option);
        // The name is padded out to the column when that leaves at least two spaces: "  --prenom
        // PRENOM" (17 characters) gets 2 spaces. A name of 18 or more characters goes on a line of
        // its own, and its help starts on the next line, indented to the column.
        const std::string debut = nom.size() + 2 <= colonne ? nom + std::string(colonne - nom.size(), ' ')
                                                            : nom + "\n" + std::string(colonne, ' ');
        bool premiere = true;
        for (const std::string& ligne : CoupeEnLignes(option.aide, largeur - colonne)) {
            // Only the first help line follows the name; the others are indented to the column.
            texte += (premiere ? debut : std::string(colonne, ' ')) + ligne + "\n";
            premiere = false;
        }
    }
    for (const std::string& paragraphe : usage.paragraphes) {
        // Each paragraph is preceded by a blank line and wrapped to the full width.
        texte += "\n";
        for (const std::string& ligne : CoupeEnLignes(paragraphe, largeur))
            texte += ligne + "\n";
    }
    return texte;
}

} // namespace

std::string TexteAide(const UsageProgramme& usage)
{
    std::string texte;
    // Later synopsis lines are indented by the width of this prefix so they line up under the
    // first one; synopsis lines are not wrapped.
    const std::string tete = "Usage : " + usage.programme + " ";
    for (std::size_t i = 0; i < usage.synopsis.size(); ++i)
        texte += (i == 0 ? tete : std::string(tete.size(), ' ')) + usage.synopsis[i] + "\n";
    texte += "\n";
    texte += "Options :\n";
    return texte + OptionsEtParagraphes(usage);
}

std::string SectionsManuel(const UsageProgramme& usage)
{
    // The generated sections are framed by the two marker comment lines declared in the header,
    // which delimit the part of a manual page made from this file.
    std::string roff = std::string(debutPartieGeneree) + "\n.SH SYNOPSIS\n";
    for (std::size_t i = 0; i < usage.synopsis.size(); ++i) {
        // .br puts each synopsis form on a line of its own within the one section.
        if (i > 0)
            roff += ".br\n";
        roff += SynopsisRoff(usage.programme, usage.synopsis[i]);
    }
    roff += ".SH DESCRIPTION\n";
    for (std::size_t i = 0; i < usage.paragraphes.size(); ++i) {
        if (i > 0)
            roff += ".PP\n";
        roff += Roff(usage.paragraphes[i]) + "\n";
    }
    roff += ".SH OPTIONS\n";
    for (const OptionUsage& option : usage.options) {
        roff += ".TP\n";
        // With a value, .BI alternates bold and italic: the name in bold, then the quoted argument
        // " NOM" in italic, its leading space separating the two.
        roff += option.valeur.empty() ? ".B " + Roff(option.nom) + "\n"
                                      : ".BI " + Roff(option.nom) + " \" " + Roff(option.valeur) + "\"\n";
        // The help is written without a final full stop, so one is added here.
        roff += Roff(option.aide) + ".\n";
    }
    return roff + finPartieGeneree + "\n";
}

std::string UtilisationLisezMoi(const UsageProgramme& usage)
{
    // The text opens with the marker text from which the usage part runs to the end of the file.
    std::string texte
        = std::string(debutUtilisationLisezMoi) + ", dans une invite de commandes ouverte dans ce dossier :\n\n";
    texte += "  " + usage.programme
             + " \"C:\\Users\\Vous\\Documents\\Comptes.mmb\" \"D:\\Données\\Famille.ovd\" --nom "
               "Dupont --prenom Zoé\n\n";
    // Each synopsis form follows the worked example, prefixed with the program name.
    for (const std::string& synopsis : usage.synopsis)
        texte += "  " + usage.programme + " " + synopsis + "\n";
    texte += "\n";
    return texte + OptionsEtParagraphes(usage);
}

} // namespace orvane
