// ImporteComptes: the source accounts into Compte.
#include "data/TableDossier.h"
#include "support/Banc.h"
#include "support/ChampsDossier.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test::Requete;
using Lignes = std::vector<std::vector<std::string>>;

// Joins Vn1, Type and Lib of DER_CODE_CPTE with '|'. The empty middle field in the expected values
// shows Type is an empty string, not NULL.
std::string DerCodeCpte(const std::filesystem::path& fichier)
{
    return test::Valeur(fichier, "SELECT Vn1 || '|' || Type || '|' || Lib FROM Param WHERE Code = 'DER_CODE_CPTE'");
}

// Lists every field the import fills for one account. The name is trimmed, but NOTES goes to Rmq
// as stored; HELDAT goes to NomBqe, ACCOUNTNUM to Num, CURRENCYID to Devise and INITIALBAL to
// Soldeinit, and 'Credit Card' gives Type B. The website, contact, access and statement columns
// fill nothing, so Verrouille stays 0 despite STATEMENTLOCKED 1. The only favorite gets Nrfavori
// 1, and the other balances start at 0.0.
TEST(ImporteComptes, ChampsEcritsEtChampsLaissesVides)
{
    test::Banc banc;
    banc.source.insere("ACCOUNTLIST_V1", {{"ACCOUNTID", 7},
                                          {"ACCOUNTNAME", "  Compte courant "},
                                          {"ACCOUNTTYPE", "Credit Card"},
                                          {"ACCOUNTNUM", "FR76 3000 1234"},
                                          {"STATUS", "Open"},
                                          {"NOTES", "  à garder  "},
                                          {"HELDAT", "Banque du Port"},
                                          {"WEBSITE", "https://banque.example"},
                                          {"CONTACTINFO", "0102030405"},
                                          {"ACCESSINFO", "secret"},
                                          {"INITIALBAL", 123.45},
                                          {"FAVORITEACCT", "TRUE"},
                                          {"CURRENCYID", 2},
                                          {"STATEMENTLOCKED", 1},
                                          {"STATEMENTDATE", "2016-01-31"}});
    banc.prepareDossier();

    // The return value counts the accounts written.
    EXPECT_EQ(banc.migration->ImporteComptes(), 1);
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(test::ChampsRenseignes(fichier, "Compte"), (Lignes{{"Code=7",
                                                                  "Lib=Compte courant",
                                                                  "NomBqe=Banque du Port",
                                                                  "Num=FR76 3000 1234",
                                                                  "Type=B",
                                                                  "Numchq1=0",
                                                                  "Numchq2=0",
                                                                  "Dtcreat=2026-03-25 14:05:09",
                                                                  "Dtmodif=2026-03-25 14:05:09",
                                                                  "Nboper=0",
                                                                  "Nboperarch=0",
                                                                  "Dernecr=0",
                                                                  "Verrouille=0",
                                                                  "Devise=2",
                                                                  "Aff=1",
                                                                  "Soldeinit=123.45",
                                                                  "Soldereel=0.0",
                                                                  "Soldebqe=0.0",
                                                                  "Debitdiff=0",
                                                                  "Rmq=  à garder  ",
                                                                  "Soldediff=0.0",
                                                                  "Classeur=0",
                                                                  "Numchq3=0",
                                                                  "NumChq4=0",
                                                                  "Nrfavori=1",
                                                                  "Soldearch=0.0",
                                                                  "Soldepoint=0.0"}}));
    EXPECT_EQ(DerCodeCpte(fichier), "7.0||Dernier code compte utilisé");
}

TEST(ImporteComptes, VerrouilleNrfavoriEtSoldeInitialNul)
{
    // One source account, with the Verrouille, Nrfavori and Soldeinit the import should write, all
    // as strings.
    struct Cas {
        int id;
        const char* statut;
        const char* favori;
        test::ValeurSql solde;
        const char* verrouille;
        const char* nrfavori;
        const char* soldeinit;
    };
    // Verrouille is 0 only for a status of Open in any case, so 'Closed' and an empty status give
    // 1. Favorites, meaning FAVORITEACCT 'true' in any case, get Nrfavori 1, 2 and 3 for ids 3, 5
    // and 9, and all others get 0. A NULL INITIALBAL gives Soldeinit 0.0.
    const Cas cas[] = {
        {1, "Open", "FALSE", 10.0, "0", "0", "10.0"}, {2, "OPEN", "", 0, "0", "0", "0.0"},
        {3, "open", "TRUE", -5.5, "0", "1", "-5.5"},  {4, "Closed", "no", nullptr, "1", "0", "0.0"},
        {5, "", "True", 1000, "1", "2", "1000.0"},    {6, "Closed", "FALSE", 0, "1", "0", "0.0"},
        {9, "Open", "true", 0, "0", "3", "0.0"},
    };
    test::Banc banc;
    for (const auto& c : cas)
        banc.source.insere("ACCOUNTLIST_V1", {{"ACCOUNTID", c.id},
                                              {"ACCOUNTNAME", "Compte " + std::to_string(c.id)},
                                              {"ACCOUNTTYPE", "Checking"},
                                              {"STATUS", c.statut},
                                              {"INITIALBAL", c.solde},
                                              {"FAVORITEACCT", c.favori},
                                              {"CURRENCYID", 1}});
    banc.prepareDossier();
    // Seven accounts give seven rows: neither the status nor the favorite flag stops an import.
    EXPECT_EQ(banc.migration->ImporteComptes(), 7);
    const auto fichier = banc.fermeDossier();

    // Each account is checked on its own row, with its id streamed into the failure message.
    for (const auto& c : cas)
        EXPECT_EQ(Requete(fichier,
                          "SELECT Verrouille, Nrfavori, Soldeinit FROM Compte WHERE Code = " + std::to_string(c.id)),
                  (Lignes{{c.verrouille, c.nrfavori, c.soldeinit}}))
            << "compte " << c.id;
}

// Labels are trimmed and, when already taken, get a blank and the source code appended. An account
// whose code already exists in the dossier is skipped and not counted, so five of the six source
// accounts are written.
TEST(ImporteComptes, LibellesTriesEtRendusUniquesParLeCodeSource)
{
    test::Banc banc;
    banc.source.compte(3, "Livret A", 1);
    banc.source.compte(7, " Livret A", 1);   // taken: "Livret A 7"
    banc.source.compte(9, "Livret A ", 1);   // "Livret A 9"
    banc.source.compte(10, "livret a  ", 1); // another case is another label
    banc.source.compte(11, "", 1);           // imported all the same, with an empty label
    banc.source.compte(12, "  ", 1);         // the empty label is taken now
    banc.prepareDossier();
    {
        orvane::TableDossier compte(banc.dm.dossier(), "Compte");
        auto ligne = compte.nouveau();
        ligne.fixe("Code", std::int64_t{9}); // already there: skipped, not counted
        ligne.fixe("Lib", "Épargne");
        compte.poste(ligne);
    }

    EXPECT_EQ(banc.migration->ImporteComptes(), 5);
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"5 comptes importés"}));
    const auto fichier = banc.fermeDossier();
    // Code 12's label trims to '', already used by code 11, so it becomes '' + ' ' + '12' = ' 12'.
    // Code 9 keeps the dossier's Épargne.
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib FROM Compte ORDER BY Code"), (Lignes{
                                                                                  {"3", "Livret A"},
                                                                                  {"7", "Livret A 7"},
                                                                                  {"9", "Épargne"},
                                                                                  {"10", "livret a"},
                                                                                  {"11", ""},
                                                                                  {"12", " 12"},
                                                                              }));
    // 12 is the largest code among the written rows.
    EXPECT_EQ(DerCodeCpte(fichier), "12.0||Dernier code compte utilisé");
}

// Cancelling during the legend before the second account still writes that account, Quatre, and
// stops before Six. The run still ends with TraiteEvenements and Pause:500.
TEST(ImporteComptes, UneAnnulationGardeLePlusGrandCodeEcrit)
{
    test::Banc banc;
    banc.source.compte(2, "Deux", 1);
    banc.source.compte(4, "Quatre", 1);
    banc.source.compte(6, "Six", 1);
    banc.prepareDossier();
    // The bAnnulation check limits the click to the first event pass that shows this legend.
    banc.affichage.surEvenements = [&](const std::string& etape) {
        if (!banc.migration->etat().bAnnulation && etape == "Récupération des comptes: 1 comptes")
            banc.migration->bAnnulerClick();
    };

    EXPECT_EQ(banc.migration->ImporteComptes(), 2);
    EXPECT_EQ(banc.affichage.etapes,
              (std::vector<std::string>{"Récupération des comptes: 0 comptes", "Récupération des comptes: 1 comptes"}));
    const auto& appels = banc.affichage.appels;
    EXPECT_EQ(std::vector<std::string>(appels.end() - 2, appels.end()),
              (std::vector<std::string>{"TraiteEvenements", "Pause:500"}));
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"2 comptes importés"}));
    const auto fichier = banc.fermeDossier();
    // The written accounts get Nrfavori 1 and 2, and DER_CODE_CPTE keeps 4, the largest code
    // written.
    EXPECT_EQ(Requete(fichier, "SELECT Code, Nrfavori FROM Compte ORDER BY Code"), (Lignes{{"2", "1"}, {"4", "2"}}));
    EXPECT_EQ(DerCodeCpte(fichier), "4.0||Dernier code compte utilisé");
}

TEST(ImporteComptes, SansCompteLeDernierCodeVautZero)
{
    test::Banc banc;
    banc.prepareDossier();
    EXPECT_EQ(banc.migration->ImporteComptes(), 0);
    EXPECT_EQ(banc.lignesLog(), (std::vector<std::string>{"0 comptes importés"}));
    // With no account, Vn1 is still written, as 0.
    EXPECT_EQ(DerCodeCpte(banc.fermeDossier()), "0.0||Dernier code compte utilisé");
}

} // namespace
