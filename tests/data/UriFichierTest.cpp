#include "common/Chemins.h"
#include "data/Sqlite.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

struct CasUri {
    const char* nom;
    const char* chemin;
    const char* uri;
    // Shown by the test's name rather than the case's bytes.
    friend void PrintTo(const CasUri& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

class UriFichier : public testing::TestWithParam<CasUri> { };

TEST_P(UriFichier, CheminEnUri)
{
    EXPECT_EQ(orvane::sqlite::UriFichier(orvane::CheminTexte(GetParam().chemin)), GetParam().uri);
}

const CasUri casUri[] = {
#ifdef _WIN32
    CasUri{"LettreDeLecteur", "C:\\Users\\Zoé\\Mes documents\\Comptes été.mmb",
           "file:///C:/Users/Zo%C3%A9/Mes%20documents/Comptes%20%C3%A9t%C3%A9.mmb"},
    CasUri{"BarresObliques", "D:/Données/a#b?c.ovd", "file:///D:/Donn%C3%A9es/a%23b%3Fc.ovd"},
    CasUri{"PartageReseau", "\\\\serveur\\partage\\Comptes.mmb", "file:////serveur/partage/Comptes.mmb"},
    CasUri{"FormeLongue", "\\\\?\\C:\\Données\\a.ovd", "file:///C:/Donn%C3%A9es/a.ovd"},
    CasUri{"FormeLongueReseau", "\\\\?\\UNC\\serveur\\partage\\a.ovd", "file:////serveur/partage/a.ovd"},
    CasUri{"Relatif", "dossiers\\a.ovd", "file:dossiers/a.ovd"}
#else
    CasUri{"Absolu", "/home/zoé/Mes documents/Comptes été.mmb",
           "file:/home/zo%C3%A9/Mes%20documents/Comptes%20%C3%A9t%C3%A9.mmb"},
    CasUri{"CaracteresReserves", "/tmp/a#b?c%.ovd", "file:/tmp/a%23b%3Fc%25.ovd"},
    CasUri{"DeuxBarres", "//tmp/a.ovd", "file:////tmp/a.ovd"},
    CasUri{"Relatif", "dossiers/a.ovd", "file:dossiers/a.ovd"}
#endif
};

INSTANTIATE_TEST_SUITE_P(Cas, UriFichier, testing::ValuesIn(casUri),
                         [](const testing::TestParamInfo<CasUri>& cas) { return std::string(cas.param.nom); });

TEST(UriFichierOuverture, SQLiteOuvreLeFichierQueLeCheminNomme)
{
    test::DossierTemporaire dossier;
    // The name holds a space, Cyrillic letters, #, € and %, each a character the URI has to escape
    // or encode.
    const auto cheminComplet = dossier / "Données été/Бюджет #1 € 100%.ovd";
    std::filesystem::create_directories(cheminComplet.parent_path());
    std::vector<std::filesystem::path> formes = {cheminComplet};
#ifdef _WIN32
    // On Windows the same path is also tried in its long form, which must lead to the same file.
    formes.push_back(std::filesystem::path(L"\\\\?\\") += cheminComplet);
#endif
    for (const auto& chemin : formes) {
        SCOPED_TRACE(orvane::TexteChemin(chemin));
        // The file is removed before each form, so each form has to create it afresh.
        std::filesystem::remove(cheminComplet);
        {
            orvane::sqlite::Connexion base(orvane::sqlite::UriFichier(chemin),
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            base.execute("CREATE TABLE t (x)");
        }
        EXPECT_TRUE(std::filesystem::exists(cheminComplet));
        // Exactly one entry in the folder: SQLite made no file under a misread name beside the
        // expected one.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cheminComplet.parent_path()),
                                std::filesystem::directory_iterator()),
                  1);
    }
}

} // namespace
