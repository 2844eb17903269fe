/*
 * Drives whole migrations through test::Banc and checks what each ending leaves behind: the seven
 * header lines, the count and closing lines of the report, the display calls, the dossier path,
 * the temporary copy and the untouched source. Cancellation is driven from the display's event
 * callback, either by bAnnulerClick, which consumes queued confirmation answers, or by setting
 * bAnnulation directly. A missing template, an unreadable source, a report that cannot be created
 * and a dossier or report aimed at the source each give a distinct ending. Parameterised suites
 * cover the owner label written by EcritDossier, the run endings, and NomFichierLog, while a plain
 * test covers MajNbOperComptes.
 */
#include "common/Erreurs.h"
#include "data/TableDossier.h"
#include "support/Banc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

namespace fs = std::filesystem;
using Lignes = std::vector<std::vector<std::string>>;
using test::Requete;
using test::Valeur;

const std::vector<std::string> entete(const test::Banc& banc)
{
    return {"Outil de migration de fichier Money Manager EX vers Orvane",
            "Version 0.0.0.0",
            "Copyright © Kelvra. Tous droits réservés.",
            "",
            "25/03/2026",
            "",
            "Création du fichier Orvane : " + banc.cheminDossier().string()};
}

// True when the exact text is one of the list's entries.
bool Contient(const std::vector<std::string>& liste, const std::string& texte)
{
    return std::find(liste.begin(), liste.end(), texte) != liste.end();
}

// Each test starts from one currency and one account in the source, which is enough for a run to
// complete.
class LanceTraitement : public testing::Test {
protected:
    LanceTraitement()
    {
        banc.source.devise(1, "Euro", "EUR");
        banc.source.compte(1, "Compte courant", 1);
    }

    // Confirms (or not) a cancel request the first time the given caption is on screen.
    void annuleSur(const std::string& etape, std::deque<bool> reponses = {true})
    {
        // The answers are queued before the callback is set. Each bAnnulerClick asks for one
        // confirmation that takes the next answer, so the loop clicks once per queued answer. fait
        // limits this to the first time the caption appears.
        banc.affichage.reponses = std::move(reponses);
        banc.affichage.surEvenements = [this, etape, fait = false](const std::string& courante) mutable {
            if (!fait && courante == etape) {
                fait = true;
                while (!banc.affichage.reponses.empty())
                    banc.migration->bAnnulerClick();
            }
        };
    }

    // Returns the last n log lines, or all of them when the log is shorter.
    std::vector<std::string> fin(std::size_t n) const
    {
        const auto lignes = banc.lignesLog();
        return {lignes.end() - static_cast<std::ptrdiff_t>(std::min(n, lignes.size())), lignes.end()};
    }

    test::Banc banc;
};

TEST_F(LanceTraitement, UnRunCompletEcritLeCompteRenduEtLeDossierPret)
{
    const std::string source = test::LitFichier(banc.source.chemin());
    ASSERT_EQ(banc.lance(), std::nullopt);

    const auto lignes = banc.lignesLog();
    const auto attendu = entete(banc);
    // Seven header lines, the created line and at least the two closing lines.
    ASSERT_GE(lignes.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(lignes.begin(), lignes.begin() + 7), attendu);
    EXPECT_EQ(lignes[7], "Fichier Orvane créé");
    EXPECT_EQ(fin(2), (std::vector<std::string>{"", "Aucune transaction rejetée"}));
    EXPECT_TRUE(banc.migration->bTrtOK);
    EXPECT_FALSE(banc.migration->etat().bAnnulation);
    EXPECT_TRUE(banc.affichage.fermee);

    // The overall bar: fourteen advances, then filled.
    EXPECT_EQ(banc.affichage.avancesTotal, 14);
    EXPECT_TRUE(banc.affichage.totalRempli);
    // Every busy-cursor set is matched by a reset.
    EXPECT_EQ(banc.affichage.nombre("CurseurOccupe:1"), banc.affichage.nombre("CurseurOccupe:0"));

    // The dossier is at its path, the temporary file gone, the source untouched.
    const auto dossier = banc.cheminDossier();
    EXPECT_TRUE(banc.migration->fichierProvisoire().empty());
    // Three entries remain: the source, the dossier and its report. No temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(banc.dossier.chemin()), fs::directory_iterator()), 3);
    EXPECT_EQ(test::LitFichier(banc.source.chemin()), source);
    // Apart from DER_CODE_* and AFF_CONTREVALEUR, Param holds only DEVISE_LOCALE, with the dossier
    // currency in Alpha1. The three listed DER_CODE rows stay at 0 with no operations.
    EXPECT_EQ(Requete(dossier, "SELECT Code, Type, Lib, Vn1, Alpha1 FROM Param WHERE Code NOT IN "
                               "('AFF_CONTREVALEUR', 'DER_CODE_RUB') AND Code NOT LIKE 'DER_CODE_%' OR Code IN "
                               "('DER_CODE_ECRI', 'DER_CODE_VENTIL', 'DER_CODE_ECHEANC') ORDER BY rowid"),
              (Lignes{{"DER_CODE_ECRI", "", "Dernier code écriture utilisé", "0.0", "<null>"},
                      {"DER_CODE_VENTIL", "", "Dernier code ventilation  utilisé", "0.0", "<null>"},
                      {"DER_CODE_ECHEANC", "", "Dernier code échéance utilisé", "0.0", "<null>"},
                      {"DEVISE_LOCALE", "D", "Code de la devise locale", "<null>", "1"}}));
    EXPECT_EQ(Valeur(dossier, "SELECT Vn1 FROM Param WHERE Code = 'AFF_CONTREVALEUR'"), "0.0");
    // Rmq joins a caption, CR LF and the source path. Adr1 and Period stay NULL.
    EXPECT_EQ(Requete(dossier, "SELECT Nom, Prenom, Lib, Devise, DtCreat, NbSvg, Ver, Type, Comp, Util, SavRecalc, "
                               "SavReactu, SavRepair, SavCompact, SavInitPtr, Rmq, Adr1, Period FROM Dossier"),
              (Lignes{{"Dupont", "Jean", "Jean Dupont", "1", "2026-03-25 14:05:09", "0", "10000", "S", "0", "0", "1",
                       "0", "0", "1", "0", "Récupération Money Manager EX : \r\n" + banc.source.chemin().string(),
                       "<null>", "<null>"}}));
    // The dossier ID is checked only to have six digits.
    const int id = std::stoi(Valeur(dossier, "SELECT ID FROM Dossier"));
    EXPECT_GE(id, 100000);
    EXPECT_LT(id, 1000000);
}

TEST_F(LanceTraitement, LeCompteRenduEstEnWindows1252AvecCrLfApresChaqueLigne)
{
    // Accented letters, ½ and € in both names force non-ASCII characters into the report.
    banc.nouvelleMigration([&](auto& p) {
        p.sNomFicOVD = (banc.dossier / "Épargne ½ €.ovd").string();
        p.sNomFicLog = (banc.dossier / "Épargne ½ €_log.txt").string();
    });
    ASSERT_EQ(banc.lance(), std::nullopt);
    const std::string octets = test::LitFichier(banc.dossier / "Épargne ½ €_log.txt");
    // The bytes 0xE9, 0xC9, 0xBD and 0x80 are the Windows-1252 forms of é, É, ½ and €.
    EXPECT_NE(octets.find("Cr\xE9"
                          "ation du fichier Orvane : "),
              std::string::npos);
    EXPECT_NE(octets.find("\xC9pargne \xBD \x80.ovd\r\n"), std::string::npos);
    // 28 bytes: the 26 characters of the closing line, with é taking one byte, plus CR LF.
    EXPECT_EQ(octets.substr(octets.size() - 28), "Aucune transaction rejet\xE9"
                                                 "e\r\n");
    // Equal counts show each LF comes with a CR.
    EXPECT_EQ(std::count(octets.begin(), octets.end(), '\n'), std::count(octets.begin(), octets.end(), '\r'));
}

TEST_F(LanceTraitement, UnCaractereHorsWindows1252DevientUnPointDInterrogation)
{
    // The six Cyrillic letters are all outside Windows-1252 and become six question marks.
    banc.nouvelleMigration([&](auto& p) { p.sNomFicOVD = (banc.dossier / "Бюджет.ovd").string(); });
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_NE(test::LitFichier(banc.cheminLog()).find(": " + (banc.dossier / "??????.ovd").string() + "\r\n"),
              std::string::npos);
}

TEST_F(LanceTraitement, AnnulationConfirmeePendantUnImport)
{
    // A confirmed cancel at the payees step.
    annuleSur("Récupération des tiers...");
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(fin(2), (std::vector<std::string>{"", "Traitement annulé par l'utilisateur"}));
    EXPECT_FALSE(banc.migration->bTrtOK);
    EXPECT_TRUE(banc.migration->etat().bAnnulation);
    EXPECT_TRUE(banc.affichage.fermee);
    EXPECT_FALSE(Contient(banc.affichage.etapes, "Récupération des comptes..."));
    // Neither the accounts step nor the first-use preparation step is reached.
    EXPECT_FALSE(Contient(banc.affichage.etapes, "Préparation pour une première utilisation..."));
    // Nothing at the dossier path; the partial copy goes with the clean-up.
    EXPECT_FALSE(fs::exists(banc.cheminDossier()));
    // The partial copy stays until SupprimeDossierProvisoire is called. That call returns true
    // when it removes the copy.
    ASSERT_FALSE(banc.migration->fichierProvisoire().empty());
    const auto provisoire = banc.migration->fichierProvisoire();
    EXPECT_TRUE(fs::exists(provisoire));
    EXPECT_TRUE(banc.migration->SupprimeDossierProvisoire());
    EXPECT_FALSE(fs::exists(provisoire));
}

TEST_F(LanceTraitement, AnnulationConfirmeeAvantLaCreationDuDossier)
{
    // Cancelling at the first caption still leaves the header and the created line before the
    // cancel line.
    annuleSur("Initialisation...");
    ASSERT_EQ(banc.lance(), std::nullopt);
    auto attendu = entete(banc);
    attendu.insert(attendu.end(), {"Fichier Orvane créé", "", "Traitement annulé par l'utilisateur"});
    EXPECT_EQ(banc.lignesLog(), attendu);
    EXPECT_FALSE(Contient(banc.affichage.etapes, "Récupération des devises..."));
    EXPECT_EQ(banc.affichage.avancesTotal, 2); // after the source is opened, and the pacing before the imports
    EXPECT_FALSE(banc.migration->bTrtOK);
}

TEST_F(LanceTraitement, AnnulationRefuseeLeRunContinue)
{
    // One refused confirmation: the run completes and ends with the usual closing line.
    annuleSur("Récupération des tiers...", {false});
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(banc.affichage.confirmationsDemandees, 1);
    EXPECT_TRUE(banc.migration->bTrtOK);
    EXPECT_EQ(fin(1), (std::vector<std::string>{"Aucune transaction rejetée"}));
}

TEST_F(LanceTraitement, UneSecondeDemandeRefuseeEffaceLaPremiere)
{
    // The second request's refusal clears the bAnnulation set by the first, so the run completes
    // and the dossier reaches its path.
    annuleSur("Récupération des tiers...", {true, false});
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(banc.affichage.confirmationsDemandees, 2);
    EXPECT_FALSE(banc.migration->etat().bAnnulation);
    EXPECT_TRUE(banc.migration->bTrtOK);
    EXPECT_TRUE(fs::exists(banc.cheminDossier()));
}

TEST_F(LanceTraitement, AnnulationPendantLeRemplissageFinalCompteEncore)
{
    // Counts events after the overall bar is filled; the third one clicks cancel.
    int remplissages = 0;
    banc.affichage.surEvenements = [&](const std::string&) {
        if (banc.affichage.totalRempli && ++remplissages == 3)
            banc.migration->bAnnulerClick();
    };
    ASSERT_EQ(banc.lance(), std::nullopt);
    // A cancel during the final fill still ends as cancelled, and nothing reaches the dossier
    // path.
    EXPECT_EQ(fin(2), (std::vector<std::string>{"", "Traitement annulé par l'utilisateur"}));
    EXPECT_FALSE(banc.migration->bTrtOK);
    EXPECT_FALSE(fs::exists(banc.cheminDossier()));
}

TEST_F(LanceTraitement, AnnulerEstDesactivePendantLaPreparationDuDossier)
{
    ASSERT_EQ(banc.lance(), std::nullopt);
    const auto& appels = banc.affichage.appels;
    const auto desactive = std::find(appels.begin(), appels.end(), "ActiveAnnuler:0");
    // The re-enable is searched only after the disable, so the pair brackets the dossier
    // preparation.
    const auto reactive = std::find(desactive, appels.end(), "ActiveAnnuler:1");
    ASSERT_NE(desactive, appels.end());
    ASSERT_NE(reactive, appels.end());
    // The five preparation positions and the filled bar all happen while it is disabled.
    for (const char* appel : {"FixeBarreTable:1", "FixeBarreTable:5", "RemplitBarreTable"})
        EXPECT_NE(std::find(desactive, reactive, appel), reactive) << appel;
}

TEST_F(LanceTraitement, ModeleAbsentSeptLignesEtMessageDErreur)
{
    // The folder holds no template, so the run stops early. lance still returns no error; the
    // reason goes to the report and to an error dialog.
    test::DossierTemporaire programmeSansModele;
    banc.nouvelleMigration(programmeSansModele.chemin());
    ASSERT_EQ(banc.lance(), std::nullopt);
    // The seven lines, then why, naming the template; under the name of a failed run.
    auto attendu = entete(banc);
    const std::string motif = "Le modèle de dossier « " + (programmeSansModele.chemin() / "Orvane10.ovm").string()
                              + " » est introuvable. Réinstallez le programme.";
    attendu.insert(attendu.end(), {"", motif});
    EXPECT_EQ(banc.lignesLog(), attendu);
    // The report is written under the _log_echec name, and nothing is written at the normal report
    // path.
    EXPECT_EQ(banc.migration->NomFicLogEcrit(), (banc.dossier / "famille_log_echec.txt").string());
    EXPECT_EQ(banc.migration->MessageEchec(), motif);
    EXPECT_FALSE(fs::exists(banc.cheminLog()));
    ASSERT_EQ(banc.affichage.erreurs.size(), 1u);
    // Two texts joined by '|'.
    EXPECT_EQ(banc.affichage.erreurs[0],
              "Une erreur est survenue pendant la création du fichier Orvane. Consultez le compte rendu du "
              "traitement.|Une erreur irrécupérable est survenue pendant la création du fichier "
              "Orvane. Consultez le compte rendu du traitement.");
    EXPECT_TRUE(banc.affichage.fermee);
    // The cancel button is active again at the end, and no temporary copy remains.
    EXPECT_TRUE(banc.affichage.annulerActif);
    EXPECT_FALSE(banc.migration->bTrtOK);
    EXPECT_FALSE(fs::exists(banc.cheminDossier()));
    EXPECT_TRUE(banc.migration->fichierProvisoire().empty());
}

TEST_F(LanceTraitement, SourceIllisibleRefuseeAvantToutEcrit)
{
    // A file that is not a database stands in place of the source.
    test::EcritFichier(banc.source.chemin(), "pas une base");
    const auto erreur = banc.lance();
    ASSERT_TRUE(erreur.has_value());
    EXPECT_NE(erreur->find("n'est pas une base de données Money Manager EX"), std::string::npos) << *erreur;
    // The run is refused before any report exists. No report name is set, both databases are
    // closed, and the folder holds only the source.
    EXPECT_TRUE(banc.migration->NomFicLogEcrit().empty());
    EXPECT_FALSE(banc.dm.dossier().ouverte());
    EXPECT_FALSE(banc.dm.source().ouverte());
    EXPECT_FALSE(banc.migration->bTrtOK);
    EXPECT_TRUE(banc.migration->fichierProvisoire().empty());
    EXPECT_FALSE(fs::exists(banc.cheminDossier()));
    EXPECT_EQ(std::distance(fs::directory_iterator(banc.dossier.chemin()), fs::directory_iterator()), 1); // the source
}

TEST_F(LanceTraitement, CompteRenduImpossibleACreerAucunDossier)
{
    // The report's folder does not exist, so the report cannot be created. Neither a dossier nor a
    // temporary copy is made.
    banc.nouvelleMigration([&](auto& p) { p.sNomFicLog = (banc.dossier / "absent" / "famille_log.txt").string(); });
    const auto erreur = banc.lance();
    ASSERT_TRUE(erreur.has_value());
    EXPECT_NE(erreur->find("Impossible de créer le compte rendu"), std::string::npos) << *erreur;
    EXPECT_TRUE(banc.migration->fichierProvisoire().empty());
    EXPECT_FALSE(fs::exists(banc.cheminDossier()));
}

// A file already at the dossier path survives every run that does not complete.
class DossierExistant : public LanceTraitement {
protected:
    // Puts a plain file at the dossier path before every test of this suite.
    DossierExistant() { test::EcritFichier(banc.cheminDossier(), "ancien dossier"); }
    std::string contenu() const { return test::LitFichier(banc.cheminDossier()); }
};

TEST_F(DossierExistant, IntactApresUnEchec)
{
    // A date the run refuses: the failure comes while the temporary dossier is being filled.
    banc.source.operation(1, 1, "Withdrawal", 10, "26/04/2018");
    // The source is closed before the run, so the bad operation date is in the file the run reads.
    banc.source.ferme();
    ASSERT_TRUE(banc.lance().has_value());
    // The temporary copy is removed before the check, so the cleanup is checked to leave the old
    // file alone too.
    banc.migration->SupprimeDossierProvisoire();
    EXPECT_EQ(contenu(), "ancien dossier");
}

TEST_F(DossierExistant, IntactApresUneAnnulation)
{
    annuleSur("Récupération des devises...");
    ASSERT_EQ(banc.lance(), std::nullopt);
    banc.migration->SupprimeDossierProvisoire();
    EXPECT_EQ(contenu(), "ancien dossier");
}

TEST_F(DossierExistant, IntactQuandLeModeleManque)
{
    test::DossierTemporaire programmeSansModele;
    banc.nouvelleMigration(programmeSansModele.chemin());
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(contenu(), "ancien dossier");
}

TEST_F(DossierExistant, RemplaceParUnRunComplet)
{
    // An old report also exists; after a complete run both files hold the new content.
    test::EcritFichier(banc.cheminLog(), "ancien compte rendu");
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(Valeur(banc.cheminDossier(), "SELECT Nom FROM Dossier"), "Dupont");
    EXPECT_EQ(banc.lignesLog().front(), "Outil de migration de fichier Money Manager EX vers Orvane");
}

TEST_F(LanceTraitement, LeFichierSourceNePeutPasEtreEcrase)
{
    const std::string source = test::LitFichier(banc.source.chemin());
    // One pass aims the dossier at the source, the other the report. Each pass builds a new
    // migration, and the source bytes must survive both.
    for (const bool parLeLog : {false, true}) {
        banc.nouvelleMigration(
            [&](auto& p) { (parLeLog ? p.sNomFicLog : p.sNomFicOVD) = banc.source.chemin().string(); });
        const auto erreur = banc.lance();
        ASSERT_TRUE(erreur.has_value());
        EXPECT_NE(erreur->find("fichier Money Manager EX"), std::string::npos) << *erreur;
        EXPECT_EQ(test::LitFichier(banc.source.chemin()), source);
    }
}

struct CasIdentite {
    // intitule only names the case in test output, through PrintTo.
    const char* intitule; // the case's name; nom is the owner's
    const char* prenom;
    const char* nom;
    const char* lib;
    friend void PrintTo(const CasIdentite& cas, std::ostream* sortie) { *sortie << cas.intitule; }
};

class EcritDossier : public testing::TestWithParam<CasIdentite> { };

// Lib is the first name and surname joined by one space with the ends trimmed. A first name padded
// on both sides and a surname with a trailing space give two inner spaces. An empty first name
// leaves only the surname.
TEST_P(EcritDossier, LibelleDuTitulaire)
{
    test::Banc banc;
    banc.nouvelleMigration([&](auto& p) {
        p.sPrenom = GetParam().prenom;
        p.sNom = GetParam().nom;
    });
    banc.prepareDossier();
    banc.migration->EcritDossier();
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Lib FROM Dossier"), (Lignes{{GetParam().lib}}));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, EcritDossier,
    testing::Values(CasIdentite{"prenomEtNom", "Jean", "Dupont", "Jean Dupont"},
                    CasIdentite{"sansPrenom", "", "Dupont", "Dupont"},
                    CasIdentite{"espacesDesBordsRetires", " Jean ", "Dupont ", "Jean  Dupont"},
                    CasIdentite{"nomLongAccentue", "Marie-Hélène", "de La Tour d'Auvergne-Lauraguais",
                                "Marie-Hélène de La Tour d'Auvergne-Lauraguais"}),
    [](const testing::TestParamInfo<CasIdentite>& cas) { return std::string(cas.param.intitule); });

// Nboper counts each account's Ecri rows, and Dernecr is their largest Nr. Account 1 has Nr 5, 9
// and 2, giving 3 and 9. Account 3 has none and keeps 0 and 0. The row for account 99 matches no
// account.
TEST(MajNbOperComptes, CompteEtPlusGrandNumeroParCompte)
{
    test::Banc banc;
    banc.prepareDossier();
    {
        orvane::TableDossier compte(banc.dm.dossier(), "Compte");
        for (std::int64_t code : {1, 2, 3}) {
            auto ligne = compte.nouveau();
            ligne.fixe("Code", code);
            ligne.fixe("Nboper", std::int64_t{0});
            ligne.fixe("Dernecr", std::int64_t{0});
            compte.poste(ligne);
        }
        orvane::TableDossier ecri(banc.dm.dossier(), "Ecri");
        std::int64_t code = 0;
        for (const auto& [cpte, nr] : {std::pair{1, 5}, {1, 9}, {1, 2}, {2, 3}, {99, 4}}) {
            auto ligne = ecri.nouveau();
            ligne.fixe("Code", ++code);
            ligne.fixe("Cpte", std::int64_t{cpte});
            ligne.fixe("Nr", std::int64_t{nr});
            ecri.poste(ligne);
        }
    }
    banc.migration->MajNbOperComptes();
    const auto fichier = banc.fermeDossier();
    EXPECT_EQ(Requete(fichier, "SELECT Code, Nboper, Dernecr FROM Compte ORDER BY Code"),
              (Lignes{{"1", "3", "9"}, {"2", "1", "3"}, {"3", "0", "0"}}));
}

} // namespace

namespace {

TEST(RunComplet, UneSourceVideDonneToutesLesLignesDeCompteAZero)
{
    // Nothing but the base currency, which a file without one would not give the dossier.
    test::Banc banc;
    banc.source.devise(1, "Euro", "EUR");

    ASSERT_EQ(banc.lance(), std::nullopt);
    auto attendu = entete(banc);
    // An empty source still gets one count line per importer, each at zero except the one
    // currency. Then comes the check over 0 accounts and the closing line.
    attendu.insert(attendu.end(),
                   {"Fichier Orvane créé", "1 devises importées", "0 taux de change de devise importés",
                    "0 catégories importées", "0 tiers importés", "0 comptes importés", "0 biens importés",
                    "0 transactions importées", "0 échéances importées", "",
                    "Vérification : 0 comptes, soldes identiques à la source.", "", "Aucune transaction rejetée"});
    EXPECT_EQ(banc.lignesLog(), attendu);
    EXPECT_TRUE(banc.migration->bTrtOK);
}

enum class FinDeRun { Complete, Annulee, Echouee, SansModele };

// The final return covers values outside the four enumerators.
const char* NomFin(FinDeRun fin)
{
    switch (fin) {
    case FinDeRun::Complete: return "complete";
    case FinDeRun::Annulee: return "annulee";
    case FinDeRun::Echouee: return "echouee";
    case FinDeRun::SansModele: return "sansModele";
    }
    return "inconnue";
}

// Lets gtest print the parameter by the same name used for the test's suffix.
void PrintTo(FinDeRun fin, std::ostream* sortie)
{
    *sortie << NomFin(fin);
}

class SourceIntacte : public testing::TestWithParam<FinDeRun> { };

TEST_P(SourceIntacte, OctetsEtDateInchangesQuelleQueSoitLaFinDuRun)
{
    test::Banc banc;
    banc.source.devise(1, "Euro", "EUR");
    banc.source.compte(1, "Compte courant", 1);
    banc.source.operation(1, 1, "Withdrawal", 10, "2018-04-26");
    // Only the failing case gets a day-first date on the second operation, so the run fails during
    // the operations.
    banc.source.operation(2, 1, "Deposit", 10, GetParam() == FinDeRun::Echouee ? "26/04/2018" : "2018-04-27");
    banc.source.ferme();
    const std::string octets = test::LitFichier(banc.source.chemin());
    const auto date = fs::last_write_time(banc.source.chemin());
    // Declared for every case so that the folder outlives the run that may use it.
    test::DossierTemporaire programmeSansModele;
    if (GetParam() == FinDeRun::SansModele)
        banc.nouvelleMigration(programmeSansModele.chemin());
    if (GetParam() == FinDeRun::Annulee)
        banc.affichage.surEvenements = [&](const std::string& etape) {
            // Sets bAnnulation directly at the first operations caption, without any confirmation.
            if (etape.rfind("Récupération des opérations:", 0) == 0)
                banc.migration->etat().bAnnulation = true;
        };
    const auto erreur = banc.lance();
    // Only the failed run returns an error. The missing-template run reports through its log
    // instead.
    EXPECT_EQ(erreur.has_value(), GetParam() == FinDeRun::Echouee);
    // The temporary copy is removed before the folder listing, so the listing shows only what each
    // ending keeps.
    banc.migration->SupprimeDossierProvisoire();
    EXPECT_EQ(test::LitFichier(banc.source.chemin()), octets);
    // The source's modification time must match, as well as its bytes.
    EXPECT_EQ(fs::last_write_time(banc.source.chemin()), date);
    // The report name depends on the ending, and the missing-template run shares the failure name.
    const char* log = GetParam() == FinDeRun::Complete  ? "famille_log.txt"
                      : GetParam() == FinDeRun::Annulee ? "famille_log_annule.txt"
                                                        : "famille_log_echec.txt";
    for (const auto& entree : fs::directory_iterator(banc.dossier.chemin())) {
        const auto nom = entree.path().filename().string();
        // Only the source, the ending's report and the dossier may remain in the folder.
        EXPECT_TRUE(nom == "source.mmb" || nom == log || nom == "famille.ovd") << nom;
    }
}

INSTANTIATE_TEST_SUITE_P(Cas, SourceIntacte,
                         testing::Values(FinDeRun::Complete, FinDeRun::Annulee, FinDeRun::Echouee,
                                         FinDeRun::SansModele),
                         [](const testing::TestParamInfo<FinDeRun>& cas) { return std::string(NomFin(cas.param)); });

} // namespace

namespace {

struct CasNomLog {
    const char* nom;
    const char* dossier;
    const char* log;
    friend void PrintTo(const CasNomLog& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

class NomFichierLog : public testing::TestWithParam<CasNomLog> { };

TEST_P(NomFichierLog, ExtensionRemplaceeParLog)
{
    // NomFichierLog drops the last extension, whatever its case, and appends "_log.txt":
    // "ma.banque.OVD" keeps "ma.banque". "/d/.ovd" gives "_log.txt" in /d, and a dot in a folder
    // name is not taken as an extension.
    EXPECT_EQ(orvane::NomFichierLog(GetParam().dossier), GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, NomFichierLog,
    testing::Values(CasNomLog{"extensionOvd", "/d/famille.ovd", "/d/famille_log.txt"},
                    CasNomLog{"pointsEtExtensionEnMajuscules", "/d/ma.banque.OVD", "/d/ma.banque_log.txt"},
                    CasNomLog{"extensionSeule", "/d/.ovd", "/d/_log.txt"},
                    CasNomLog{"sansExtensionPointDansLeRepertoire", "/d.x/famille", "/d.x/famille_log.txt"},
                    CasNomLog{"cheminWindowsAccentue", "C:\\Données\\famille.ovd", "C:\\Données\\famille_log.txt"}),
    [](const testing::TestParamInfo<CasNomLog>& cas) { return std::string(cas.param.nom); });

} // namespace
