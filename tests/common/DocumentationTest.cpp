// The manual pages and LISEZMOI.txt say what the programs' --help says: their usage parts are
// made from the same definition (common/Usage). After a change of the definition, run
// `ORVANE_ECRIT_DOCS=1 build/bin/tests_common --gtest_filter='*Documentation*'` to rewrite them.
#include "common/Usage.h"
#include "common/Windows1252.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Paths are taken from ORVANE_SOURCE_DIR, so the files read and rewritten are those of the source
// tree.
fs::path Source(const std::string& chemin)
{
    return fs::path(ORVANE_SOURCE_DIR) / chemin;
}

std::string Lit(const fs::path& chemin)
{
    // Binary mode keeps the bytes as stored, so the CRLF ends and Windows-1252 bytes of
    // LISEZMOI.txt reach the comparison untranslated. A file that cannot be opened reads as an
    // empty string, which then fails the marker search.
    std::ifstream fichier(chemin, std::ios::binary);
    std::ostringstream texte;
    texte << fichier.rdbuf();
    return texte.str();
}

void Ecrit(const fs::path& chemin, const std::string& texte)
{
    std::ofstream(chemin, std::ios::binary) << texte;
}

bool Reecrit()
{
    // Rewriting is on when the variable is set and is neither empty nor "0": "1" rewrites, while
    // "0" or "" compares.
    const char* valeur = std::getenv("ORVANE_ECRIT_DOCS");
    return valeur && *valeur && std::string(valeur) != "0";
}

// Each '\n' becomes "\r\n", so "a\nb" gives "a\r\nb". A "\r\n" already present would become
// "\r\r\n".
std::string EnCrLf(const std::string& texte)
{
    std::string sortie;
    for (const char c : texte) {
        if (c == '\n')
            sortie += '\r';
        sortie += c;
    }
    return sortie;
}

struct CasManuel {
    const char* page;
    const orvane::UsageProgramme& (*usage)();
};

class DocumentationManuel : public testing::TestWithParam<CasManuel> { };

TEST_P(DocumentationManuel, PartieGenereeEgaleALAide)
{
    const fs::path chemin = Source(std::string("packaging/") + GetParam().page);
    std::string texte = Lit(chemin);
    // finPartie + fin.size() - debut spans from the start marker through the end marker's newline,
    // so the hand-written text around it is kept.
    const auto debut = texte.find(orvane::debutPartieGeneree);
    const std::string fin = orvane::finPartieGeneree + std::string("\n");
    const auto finPartie = texte.find(fin);
    ASSERT_NE(debut, std::string::npos) << chemin;
    ASSERT_NE(finPartie, std::string::npos) << chemin;
    const std::string attendu = orvane::SectionsManuel(GetParam().usage());
    // In rewrite mode the span is replaced and the test returns without comparing.
    if (Reecrit()) {
        texte.replace(debut, finPartie + fin.size() - debut, attendu);
        Ecrit(chemin, texte);
        return;
    }
    EXPECT_EQ(texte.substr(debut, finPartie + fin.size() - debut), attendu)
        << chemin << " ne dit plus ce que dit --help : ORVANE_ECRIT_DOCS=1 le réécrit.";
}

INSTANTIATE_TEST_SUITE_P(Pages, DocumentationManuel,
                         testing::Values(CasManuel{"migrmmex-cli.1.in", &orvane::UsageConvertisseur},
                                         CasManuel{"migrmmex.1.in", &orvane::UsageAssistant}));

TEST(DocumentationLisezMoi, UtilisationEgaleALAide)
{
    const fs::path chemin = Source("packaging/windows/LISEZMOI.txt");
    std::string texte = Lit(chemin);
    // Searching with "\r\n" in front makes sure the marker starts a line. debut + 2 skips those
    // two bytes, so the compared part runs from the marker to the end of the file.
    const auto debut = texte.find("\r\n" + std::string(orvane::debutUtilisationLisezMoi));
    ASSERT_NE(debut, std::string::npos) << chemin;
    // The expected text gets the file's encoding: Windows-1252 bytes, then CRLF line ends.
    const std::string attendu
        = EnCrLf(orvane::VersWindows1252(orvane::UtilisationLisezMoi(orvane::UsageConvertisseur())));
    if (Reecrit()) {
        Ecrit(chemin, texte.substr(0, debut + 2) + attendu);
        return;
    }
    EXPECT_EQ(texte.substr(debut + 2), attendu)
        << chemin << " ne dit plus ce que dit --help : ORVANE_ECRIT_DOCS=1 le réécrit.";
}

// Every option appears in the help text, and no help line is wider than a terminal.
TEST(DocumentationAide, ChaqueOptionDansLAide)
{
    for (const auto* usage : {&orvane::UsageConvertisseur(), &orvane::UsageAssistant()}) {
        // Each option name must follow two spaces, so a mention of the option inside a sentence
        // does not count.
        const std::string aide = orvane::TexteAide(*usage);
        for (const auto& option : usage->options)
            EXPECT_NE(aide.find("  " + option.nom), std::string::npos) << option.nom;
        std::istringstream lignes(aide);
        for (std::string ligne; std::getline(lignes, ligne);) {
            std::size_t n = 0;
            // Width is counted in characters. Bytes of the form 10xxxxxx continue a UTF-8 sequence
            // and are not counted, so "é" counts once.
            for (const unsigned char c : ligne)
                n += (c & 0xC0) != 0x80 ? 1 : 0;
            EXPECT_LE(n, 80u) << ligne;
        }
    }
}

// What the old texts said and is no longer true: no file reads « 1.3 » alone, and every
// manual page knows --remplacer where the program does.
TEST(DocumentationAide, PlusDAncienneAffirmation)
{
    // Each file is searched as raw bytes, so "1.3" inside a longer number fails the check too.
    for (const char* fichier : {"packaging/migrmmex-cli.1.in", "packaging/migrmmex.1.in"})
        EXPECT_EQ(Lit(Source(fichier)).find("1.3"), std::string::npos) << fichier;
    EXPECT_EQ(Lit(Source("packaging/windows/LISEZMOI.txt")).find("1.3"), std::string::npos);
    EXPECT_NE(Lit(Source("packaging/migrmmex-cli.1.in")).find("\\-\\-remplacer"), std::string::npos);
}

} // namespace
