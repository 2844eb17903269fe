// ImporteBiens: the source assets into Immo.
#include "support/Banc.h"
#include "support/ChampsDossier.h"

#include <gtest/gtest.h>

namespace {

using test::Requete;
using Lignes = std::vector<std::vector<std::string>>;

// Inserts one ASSETS_V1 source row; only the id, name, value and notes vary, and the other columns
// are the same for every asset.
void Bien(test::Banc& banc, int id, const std::string& nom, double valeur = 0, const std::string& notes = "")
{
    banc.source.insere("ASSETS_V1", {{"ASSETID", id},
                                     {"STARTDATE", "2015-06-01"},
                                     {"ASSETNAME", nom},
                                     {"VALUE", valeur},
                                     {"VALUECHANGE", "Appreciates"},
                                     {"NOTES", notes},
                                     {"VALUECHANGERATE", 2.5},
                                     {"ASSETTYPE", "Property"}});
}

// Joins Vn1, Type and Lib of DER_CODE_IMMO with '|'. The empty middle field in the expected
// strings shows Type is an empty string, since a NULL would make the whole SQLite concatenation
// NULL.
std::string DerCodeImmo(const std::filesystem::path& fichier)
{
    return test::Valeur(fichier, "SELECT Vn1 || '|' || Type || '|' || Lib FROM Param WHERE Code = 'DER_CODE_IMMO'");
}

TEST(ImporteBiens, ChampsEcritsDansLaDeviseDuDossier)
{
    // '11' becomes the dossier currency, which the imported asset gets in Devise.
    test::Banc banc("11");
    Bien(banc, 3, " Maison ", 250000.5, "  Résidence principale  ");
    banc.prepareDossier();

    // The return value counts the assets written.
    EXPECT_EQ(banc.migration->ImporteBiens(), 1);
    const auto fichier = banc.fermeDossier();
    // Notes trimmed; no purchase date (Dtach) although the source has one.
    EXPECT_EQ(test::ChampsRenseignes(fichier, "Immo"),
              (Lignes{{"Code=3", "Lib=Maison", "Devise=11", "Classeur=0", "Etat=A", "Mtach=250000.5", "Alertgar=0",
                       "Rmq=Résidence principale", "Nblig=0", "Nbligarch=0", "Dtcreat=2026-03-25 14:05:09",
                       "Dtmodif=2026-03-25 14:05:09"}}));
    EXPECT_EQ(DerCodeImmo(fichier), "3.0||Dernier code immobilisation utilisé");
}

TEST(ImporteBiens, LibellesUniquesLegendesEtLigneDeCompte)
{
    test::Banc banc;
    Bien(banc, 3, "Maison");
    Bien(banc, 5, "Maison ");
    Bien(banc, 6, "");
    banc.prepareDossier();

    // 'Maison ' trims to a label already taken, so the source id is appended: 'Maison 5'. The
    // empty name stays empty. One step legend appears before each asset, counting those already
    // done, and the run ends with TraiteEvenements then Pause:500.
    EXPECT_EQ(banc.migration->ImporteBiens(), 3);
    EXPECT_EQ(banc.affichage.etapes,
              (std::vector<std::string>{"Récupération des biens: 0 biens", "Récupération des biens: 1 biens",
                                        "Récupération des biens: 2 biens"}));
    const auto& appels = banc.affichage.appels;
    EXPECT_EQ(std::vector<std::string>(appels.end() - 2, appels.end()),
              (std::vector<std::string>{"TraiteEvenements", "Pause:500"}));
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"3 biens importés"}));
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib FROM Immo ORDER BY Code"),
              (Lignes{{"3", "Maison"}, {"5", "Maison 5"}, {"6", ""}}));
    // Vn1 holds the code of the last asset, 6.
    EXPECT_EQ(DerCodeImmo(fichier), "6.0||Dernier code immobilisation utilisé");
}

TEST(ImporteBiens, SansBienLeDernierCodeVautZero)
{
    test::Banc banc;
    banc.prepareDossier();
    EXPECT_EQ(banc.migration->ImporteBiens(), 0);
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"0 biens importés"}));
    // With no asset, Vn1 is still written, as 0.
    EXPECT_EQ(DerCodeImmo(banc.fermeDossier()), "0.0||Dernier code immobilisation utilisé");
}

} // namespace
