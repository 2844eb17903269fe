// What a run promises about the files at the dossier path: the log is its own file, moved
// into place at the end; a failed or cancelled run keeps the dossier and the log already
// there and writes its log under a name that says so; the path is checked and locked before
// anything is written; the files of runs that were killed are removed.
#include "common/MessageSysteme.h"
#include "common/Processus.h"
#include "data/MessageSqlite.h"
#include "engine/FichiersRun.h"
#include "support/Banc.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Fichiers(const fs::path& repertoire)
{
    std::vector<std::string> noms;
    for (const auto& entree : fs::directory_iterator(repertoire))
        noms.push_back(entree.path().filename().string());
    std::sort(noms.begin(), noms.end());
    return noms;
}

class SureteRun : public testing::Test {
protected:
    SureteRun()
    {
        banc.source.devise(1, "Euro", "EUR");
        banc.source.compte(1, "Compte courant", 1);
        banc.source.operation(1, 1, "Withdrawal", 10, "2018-04-26");
    }

    // A completed run first: the dossier and the log that later runs must keep.
    void migrationPrecedente()
    {
        ASSERT_EQ(banc.lance(), std::nullopt);
        dossierAvant = test::LitFichier(banc.cheminDossier());
        logAvant = test::LitFichier(banc.cheminLog());
        banc.nouvelleMigration();
    }

    test::Banc banc;
    std::string dossierAvant;
    std::string logAvant;
};

enum class Fin { Echec, Annulation, SansModele };

struct CasFin {
    const char* nom;
    Fin fin;
    const char* log;      // the file the run's log goes to
    const char* derniere; // its last line, or a part of it
};

class FinDuRun : public SureteRun, public testing::WithParamInterface<CasFin> { };

TEST_P(FinDuRun, LeDossierEtLeCompteRenduPrecedentsRestentIntacts)
{
    migrationPrecedente();
    test::DossierTemporaire sansModele;
    switch (GetParam().fin) {
    case Fin::Echec: banc.source.operation(2, 1, "Deposit", 10, "26/04/2018"); break;
    case Fin::Annulation:
        banc.affichage.surEvenements = [&](const std::string& etape) {
            if (etape == "Récupération des tiers...")
                banc.migration->etat().bAnnulation = true;
        };
        break;
    case Fin::SansModele: banc.nouvelleMigration(sansModele.chemin()); break;
    }
    const auto erreur = banc.lance();
    EXPECT_EQ(erreur.has_value(), GetParam().fin == Fin::Echec);
    EXPECT_FALSE(banc.migration->bTrtOK);
    EXPECT_TRUE(banc.migration->SupprimeDossierProvisoire());

    EXPECT_EQ(test::LitFichier(banc.cheminDossier()), dossierAvant);
    EXPECT_EQ(test::LitFichier(banc.cheminLog()), logAvant);
    const fs::path log = banc.dossier / GetParam().log;
    EXPECT_EQ(banc.migration->NomFicLogEcrit(), log.string());
    const auto lignes = banc.lignesLog();
    ASSERT_GE(lignes.size(), 9u);
    EXPECT_EQ(lignes[0], "Outil de migration de fichier Money Manager EX vers Orvane");
    EXPECT_EQ(lignes[lignes.size() - 2], "");
    EXPECT_NE(lignes.back().find(GetParam().derniere), std::string::npos) << lignes.back();
    if (erreur) {
        EXPECT_EQ(lignes.back(), *erreur);
    }
    EXPECT_EQ(Fichiers(banc.dossier.chemin()),
              (std::vector<std::string>{"famille.ovd", "famille_log.txt", GetParam().log, "source.mmb"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, FinDuRun,
    testing::Values(CasFin{"echec", Fin::Echec, "famille_log_echec.txt", "n'est pas une date valide"},
                    CasFin{"annulation", Fin::Annulation, "famille_log_annule.txt",
                           "Traitement annulé par l'utilisateur"},
                    CasFin{"sansModele", Fin::SansModele, "famille_log_echec.txt", "Orvane10.ovm » est introuvable"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(SureteRun, UnRunCompletRemplaceLeCompteRenduEtLUnRunEchoueEnsuiteLeGarde)
{
    migrationPrecedente();
    test::EcritFichier(banc.dossier / "famille_log_echec.txt", "échec d'un run plus ancien");
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(banc.migration->NomFicLogEcrit(), banc.cheminLog().string());
    EXPECT_EQ(banc.lignesLog().back(), "Aucune transaction rejetée");
    EXPECT_EQ(Fichiers(banc.dossier.chemin()),
              (std::vector<std::string>{"famille.ovd", "famille_log.txt", "famille_log_echec.txt", "source.mmb"}));
}

#ifndef _WIN32
// A link planted at the log's path is replaced, never followed, whatever the end of the run.
TEST_F(SureteRun, UnLienALaPlaceDuCompteRenduEstRemplaceJamaisSuivi)
{
    const fs::path autre = banc.dossier / "autre.txt";
    test::EcritFichier(autre, "à ne pas toucher");
    for (const char* nom : {"famille_log.txt", "famille_log_echec.txt"})
        fs::create_symlink(autre, banc.dossier / nom);

    banc.source.operation(2, 1, "Deposit", 10, "26/04/2018");
    ASSERT_TRUE(banc.lance().has_value());
    EXPECT_EQ(test::LitFichier(autre), "à ne pas toucher");
    EXPECT_TRUE(fs::is_symlink(banc.cheminLog()));
    EXPECT_FALSE(fs::is_symlink(banc.dossier / "famille_log_echec.txt"));
    banc.migration->SupprimeDossierProvisoire();

    banc.source.execute("DELETE FROM CHECKINGACCOUNT_V1 WHERE TRANSID = 2");
    banc.nouvelleMigration();
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(test::LitFichier(autre), "à ne pas toucher");
    EXPECT_FALSE(fs::is_symlink(banc.cheminLog()));
    EXPECT_EQ(banc.lignesLog().back(), "Aucune transaction rejetée");
}
#endif

// Refused before anything is written: the message names no log, and none exists.
struct CasCible {
    const char* nom;
    const char* chemin; // in the test's folder, before the extract; nullptr for none
    const char* extrait;
};

class CibleRefusee : public SureteRun, public testing::WithParamInterface<CasCible> { };

TEST_P(CibleRefusee, AvantToutEcriture)
{
    const std::string cas = GetParam().nom;
    if (cas == "dossierRepertoire")
        fs::create_directory(banc.cheminDossier());
    else if (cas == "logRepertoire")
        fs::create_directory(banc.cheminLog());
    else if (cas == "logEchecRepertoire")
        fs::create_directory(banc.dossier / "famille_log_echec.txt");
    else if (cas == "logAnnuleRepertoire")
        fs::create_directory(banc.dossier / "famille_log_annule.txt");
#ifndef _WIN32
    else if (cas == "logEchecSpecial")
        mkfifo((banc.dossier / "famille_log_echec.txt").c_str(), 0600);
#endif
    else if (cas == "repertoireAbsent")
        banc.nouvelleMigration([&](auto& p) { p.sNomFicOVD = (banc.dossier / "absent" / "famille.ovd").string(); });
    else if (cas == "repertoireAbsentDuLog")
        banc.nouvelleMigration([&](auto& p) { p.sNomFicLog = (banc.dossier / "absent" / "famille_log.txt").string(); });
    else if (cas == "repertoireFichier")
        banc.nouvelleMigration([&](auto& p) { p.sNomFicOVD = (banc.dossier / "source.mmb" / "famille.ovd").string(); });
    else if (cas == "verrouInscriptible")
#ifdef _WIN32
        GTEST_SKIP() << "the system names that fault in its own words";
#else
        fs::create_directory(banc.dossier / "~famille.ovd.verrou"); // the first write into the folder fails
#endif
    const auto avant = Fichiers(banc.dossier.chemin());

    const auto erreur = banc.lance();
    ASSERT_TRUE(erreur.has_value());
    const std::string extrait
        = (GetParam().chemin ? (banc.dossier / GetParam().chemin).string() : std::string()) + GetParam().extrait;
    EXPECT_NE(erreur->find(extrait), std::string::npos) << *erreur;
    EXPECT_EQ(erreur->find("Consultez"), std::string::npos) << *erreur;
    EXPECT_TRUE(banc.migration->NomFicLogEcrit().empty());
    EXPECT_EQ(Fichiers(banc.dossier.chemin()), avant);
    EXPECT_TRUE(banc.affichage.etapes.empty());
}

const CasCible casCibles[] = {
    {"dossierRepertoire", nullptr, "Impossible de créer le dossier Orvane « "},
    {"logRepertoire", nullptr, "Impossible de créer le compte rendu du traitement « "},
    {"repertoireAbsent", "absent", " » n'existe pas"},
    {"repertoireFichier", "source.mmb", " » n'est pas un répertoire"},
    {"verrouInscriptible", nullptr, "n'accepte pas de nouveau fichier, c'est un répertoire (Is a directory)"},
    {"repertoireAbsentDuLog", "absent", " » n'existe pas"},
    // The logs of a failed or cancelled run are checked as well as that of a completed one.
    {"logEchecRepertoire", "famille_log_echec.txt", " » : c'est un répertoire"},
    {"logAnnuleRepertoire", "famille_log_annule.txt", " » : c'est un répertoire"},
#ifndef _WIN32
    {"logEchecSpecial", "famille_log_echec.txt", " » : ce nom désigne un fichier spécial"},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cas, CibleRefusee, testing::ValuesIn(casCibles),
                         [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(SureteRun, UnDossierCibleQuiEstUnRepertoireEstNommeCommeTel)
{
    fs::create_directory(banc.cheminDossier());
    const auto erreur = banc.lance();
    ASSERT_TRUE(erreur.has_value());
    EXPECT_EQ(*erreur, "Impossible de créer le dossier Orvane « " + banc.cheminDossier().string()
                           + " » : c'est un répertoire. Indiquez un nom de fichier.");
}

TEST_F(SureteRun, DeuxRunsVersLeMemeDossierNePeuventPasTousDeuxReussir)
{
    {
        orvane::VerrouCible autreRun;
        autreRun.prend(banc.cheminDossier());
        const auto erreur = banc.lance();
        ASSERT_TRUE(erreur.has_value());
        EXPECT_NE(erreur->find("une autre migration crée déjà un dossier sous ce nom"), std::string::npos) << *erreur;
        EXPECT_FALSE(fs::exists(banc.cheminDossier()));
        EXPECT_TRUE(banc.migration->NomFicLogEcrit().empty());
    }
    // Released: the lock file goes with it, and the next run proceeds and removes its own.
    EXPECT_FALSE(fs::exists(orvane::VerrouCible::chemin(banc.cheminDossier())));
    banc.nouvelleMigration();
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_FALSE(fs::exists(orvane::VerrouCible::chemin(banc.cheminDossier())));
}

TEST_F(SureteRun, LeVerrouDUnRunTueNeBloquePas)
{
    // What a killed run leaves: the file, without the system's lock on it.
    test::EcritFichier(orvane::VerrouCible::chemin(banc.cheminDossier()), "999999999\n");
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_FALSE(fs::exists(orvane::VerrouCible::chemin(banc.cheminDossier())));
}

// What a killed run leaves begins as the file it was writing: a dossier, SQLite's header (or a
// part of it: the copy may have been cut short); a log, its first line.
const std::string debutReste = std::string("SQLite format 3\0", 16) + "reste";
const std::string debutLogReste = "Outil de migration de fichier Money Manager EX vers Orvane\r\n";

TEST_F(SureteRun, LesRestesDeRunsTuesSontSupprimesPasCeuxDesAutres)
{
    // 999999999 is beyond any process id the system gives; process 1 always runs on Linux.
    const std::vector<std::pair<std::string, std::string>> morts = {
        {"~famille.ovd.999999999.0123abcd.tmp", debutReste},
        {"~famille.ovd.999999999.0123abce.tmp", "SQLi"}, // a copy cut short
        {"~famille.ovd.999999999.0123abcf.tmp", ""},     // killed before the copy
        {"~famille_log.txt.999999999.89abcdef.tmp", debutLogReste},
    };
    const std::vector<std::pair<std::string, std::string>> gardes = {
#ifndef _WIN32
        {"~famille.ovd.1.0123abcd.tmp", debutReste}, // its process runs
#endif
        {"~autre.ovd.999999999.0123abcd.tmp", debutReste}, // another dossier's
        {"~famille.ovd.0123abcd.tmp", debutReste},         // no process id in the name
#ifndef _WIN32
        // not its pattern (on Windows, the same name as a dead one's)
        {"~famille.ovd.999999999.0123ABCD.tmp", debutReste},
#endif
        // the name of a leftover, the bytes of no run's file
        {"~famille.ovd.999999999.00000001.tmp", "mes notes"},
        {"~famille_log.txt.999999999.00000002.tmp", debutReste}, // a dossier's bytes under a log's name
        {"~famille.ovd.999999999.00000003.tmp", debutLogReste},  // and the other way round
    };
    for (const auto& [nom, contenu] : morts)
        test::EcritFichier(banc.dossier / nom, contenu);
    for (const auto& [nom, contenu] : gardes)
        test::EcritFichier(banc.dossier / nom, contenu);
#ifndef _WIN32
    // A link named like a leftover, and a file of two names: the run made neither.
    const fs::path autre = banc.dossier / "autre.txt";
    test::EcritFichier(autre, debutReste);
    fs::create_symlink(autre, banc.dossier / "~famille.ovd.999999999.00000004.tmp");
    fs::create_hard_link(autre, banc.dossier / "~famille.ovd.999999999.00000005.tmp");
#endif
    ASSERT_EQ(banc.lance(), std::nullopt);
    for (const auto& [nom, contenu] : morts)
        EXPECT_FALSE(fs::exists(banc.dossier / nom)) << nom;
    for (const auto& [nom, contenu] : gardes)
        EXPECT_EQ(test::LitFichier(banc.dossier / nom), contenu) << nom;
#ifndef _WIN32
    EXPECT_TRUE(fs::is_symlink(banc.dossier / "~famille.ovd.999999999.00000004.tmp"));
    EXPECT_TRUE(fs::exists(banc.dossier / "~famille.ovd.999999999.00000005.tmp"));
    EXPECT_EQ(test::LitFichier(autre), debutReste);
#endif
}

// A source named like a killed run's leftover of the very dossier it is migrated to, whose bytes
// begin as a dossier's (both are SQLite files): the run reads it, never removes it.
TEST_F(SureteRun, LaSourceNommeeCommeUnResteNEstJamaisSupprimee)
{
    banc.source.ferme();
    const fs::path source = banc.dossier / "~famille.ovd.999999.deadbeef.tmp";
    fs::copy_file(banc.source.chemin(), source);
    const std::string avant = test::LitFichier(source);
    banc.nouvelleMigration([&](auto& p) { p.sNomFicMNY = source.string(); });
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(test::LitFichier(source), avant);
    EXPECT_EQ(test::Valeur(banc.cheminDossier(), "SELECT count(*) FROM Ecri"), "1");
#ifndef _WIN32
    // Also when it is reached through a link of another name.
    const fs::path lien = banc.dossier / "lien.mmb";
    fs::create_symlink(source, lien);
    banc.nouvelleMigration([&](auto& p) { p.sNomFicMNY = lien.string(); });
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(test::LitFichier(source), avant);
#endif
}

TEST_F(SureteRun, LesFichiersProvisoiresPortentLeNumeroDuProcessus)
{
    banc.affichage.surEvenements = [&](const std::string& etape) {
        if (etape != "Récupération des tiers...")
            return;
        for (const auto& provisoire : {banc.migration->fichierProvisoire(), banc.migration->fichierProvisoireLog()}) {
            const fs::path cible
                = provisoire == banc.migration->fichierProvisoire() ? banc.cheminDossier() : banc.cheminLog();
            EXPECT_EQ(orvane::ProcessusDuFichierProvisoire(cible, provisoire), orvane::IdProcessus()) << provisoire;
        }
        EXPECT_TRUE(fs::exists(orvane::VerrouCible::chemin(banc.cheminDossier())));
    };
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(Fichiers(banc.dossier.chemin()),
              (std::vector<std::string>{"famille.ovd", "famille_log.txt", "source.mmb"}));
}

// Once the dossier is moved into place the run has succeeded, even when its log cannot follow.
TEST_F(SureteRun, UnCompteRenduQuiNePeutPasEtreDeplaceNeChangePasLeSucces)
{
    banc.affichage.surEvenements = [&](const std::string& etape) {
        if (etape == "Préparation pour une première utilisation..." && !fs::exists(banc.cheminLog())) {
            fs::create_directory(banc.cheminLog());
            test::EcritFichier(banc.cheminLog() / "occupe", "");
        }
    };
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_TRUE(banc.migration->bTrtOK);
    EXPECT_EQ(test::Valeur(banc.cheminDossier(), "SELECT count(*) FROM Ecri"), "1");
    // The lines are kept where they were written, and that is the file named.
    const fs::path ecrit = banc.migration->NomFicLogEcrit();
    EXPECT_EQ(ecrit.parent_path(), banc.dossier.chemin());
    EXPECT_EQ(orvane::ProcessusDuFichierProvisoire(banc.cheminLog(), ecrit), orvane::IdProcessus());
    EXPECT_EQ(banc.lignesLog().back(), "Aucune transaction rejetée");
}

// A failed run whose log path was taken after the checks (a folder made there meanwhile): its
// log goes to a free name beside it, never left as a temporary file that a later run would
// take for a killed run's leftover and remove.
TEST_F(SureteRun, LeCompteRenduDUnEchecNeResteJamaisProvisoire)
{
    banc.source.operation(2, 1, "Deposit", 10, "26/04/2018");
    const fs::path echec = banc.dossier / "famille_log_echec.txt";
    banc.affichage.surEvenements = [&](const std::string& etape) {
        if (etape == "Récupération des tiers..." && !fs::exists(echec)) {
            fs::create_directory(echec);
            test::EcritFichier(echec / "occupe", "");
        }
    };
    const auto erreur = banc.lance();
    ASSERT_TRUE(erreur.has_value());
    EXPECT_TRUE(banc.migration->SupprimeDossierProvisoire());
    EXPECT_EQ(banc.migration->NomFicLogEcrit(), (banc.dossier / "famille_log_echec-2.txt").string());
    EXPECT_EQ(banc.lignesLog().back(), *erreur);
    EXPECT_EQ(Fichiers(banc.dossier.chemin()),
              (std::vector<std::string>{"famille_log_echec-2.txt", "famille_log_echec.txt", "source.mmb"}));
}

#ifdef __linux__
// The log's file made to fail from the line that follows the template copy on (the disk full,
// as /dev/full is): the run fails, and its temporary dossier, still open then, goes too.
TEST_F(SureteRun, UnCompteRenduQuiEchoueApresLaCopieDuModeleNeLaissePasDeDossierProvisoire)
{
    bool fait = false;
    banc.affichage.surEvenements = [&](const std::string&) {
        if (fait || banc.migration->fichierProvisoire().empty() || !banc.dm.dossier().ouverte())
            return;
        // The log's descriptor found among the process's, then pointed at /dev/full.
        for (const auto& entree : fs::directory_iterator("/proc/self/fd")) {
            std::error_code erreur;
            if (fs::read_symlink(entree.path(), erreur) == banc.migration->fichierProvisoireLog()) {
                const int plein = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
                ASSERT_GE(plein, 0);
                ASSERT_GE(::dup2(plein, std::stoi(entree.path().filename().string())), 0);
                ::close(plein);
                fait = true;
                break;
            }
        }
    };
    const auto erreur = banc.lance();
    ASSERT_TRUE(fait);
    ASSERT_TRUE(erreur.has_value());
    EXPECT_NE(erreur->find("Impossible d'écrire dans le compte rendu du traitement"), std::string::npos) << *erreur;
    EXPECT_NE(erreur->find("le disque est plein"), std::string::npos) << *erreur;
    EXPECT_TRUE(banc.migration->SupprimeDossierProvisoire());
    EXPECT_TRUE(banc.migration->fichierProvisoire().empty());
    for (const auto& nom : Fichiers(banc.dossier.chemin()))
        EXPECT_NE(nom.rfind("~famille.ovd.", 0), 0u) << nom;
}
#endif

#ifndef _WIN32
// The dossier that cannot be moved into place: a failure, said in French, the old one kept.
TEST_F(SureteRun, UnDossierQuiNePeutPasEtreMisEnPlaceEstUnEchec)
{
    banc.affichage.surEvenements = [&](const std::string& etape) {
        if (etape == "Préparation pour une première utilisation..." && !fs::exists(banc.cheminDossier())) {
            fs::create_directory(banc.cheminDossier());
            test::EcritFichier(banc.cheminDossier() / "occupe", "");
        }
    };
    const auto erreur = banc.lance();
    ASSERT_TRUE(erreur.has_value());
    EXPECT_EQ(*erreur, "Le nouveau dossier n'a pas pu être enregistré sous « " + banc.cheminDossier().string()
                           + " » : c'est un répertoire (Is a directory).");
    EXPECT_FALSE(banc.migration->bTrtOK);
    EXPECT_TRUE(banc.migration->SupprimeDossierProvisoire());
    EXPECT_FALSE(fs::exists(banc.cheminLog()));
    EXPECT_EQ(banc.lignesLog().back(), *erreur);
    EXPECT_EQ(Fichiers(banc.dossier.chemin()),
              (std::vector<std::string>{"famille.ovd", "famille_log_echec.txt", "source.mmb"}));
}
#endif

// The template's faults name the template, never the temporary copy.
struct CasModele {
    const char* nom;
    const char* contenu; // nullptr: a folder in its place
    const char* defaut;
};

class ModeleDefectueux : public SureteRun, public testing::WithParamInterface<CasModele> { };

TEST_P(ModeleDefectueux, LeMessageNommeLeModele)
{
    test::DossierTemporaire programme;
    const fs::path modele = programme / "Orvane10.ovm";
    if (GetParam().contenu)
        test::EcritFichier(modele, GetParam().contenu);
    else
        fs::create_directory(modele);
    banc.nouvelleMigration(programme.chemin());
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_FALSE(banc.migration->bTrtOK);
    EXPECT_EQ(banc.migration->MessageEchec(),
              "Le modèle de dossier « " + modele.string() + " » " + GetParam().defaut + ". Réinstallez le programme.");
    EXPECT_EQ(banc.lignesLog().back(), banc.migration->MessageEchec());
    EXPECT_EQ(Fichiers(banc.dossier.chemin()), (std::vector<std::string>{"famille_log_echec.txt", "source.mmb"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cas, ModeleDefectueux,
    testing::Values(CasModele{"pasUneBase",
                              "Ceci n'est pas un dossier Orvane, mais un texte assez long pour "
                              "ressembler à un fichier.",
                              "ne peut pas être lu : le fichier n'est pas une base de données SQLite (file is not a "
                              "database)"},
                    CasModele{"repertoire", nullptr, "n'est pas un fichier"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(SureteRun, UnModeleSansLesTablesDuDossierEstRefuse)
{
    test::DossierTemporaire programme;
    const fs::path modele = programme / "Orvane10.ovm";
    {
        orvane::sqlite::Connexion base(modele.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        base.execute("CREATE TABLE Param (Code TEXT)");
    }
    banc.nouvelleMigration(programme.chemin());
    ASSERT_EQ(banc.lance(), std::nullopt);
    EXPECT_EQ(banc.migration->MessageEchec(), "Le modèle de dossier « " + modele.string()
                                                  + " » n'est pas un dossier Orvane 10. Réinstallez le programme.");
}

struct CasNomFin {
    const char* nom;
    const char* log;
    const char* suffixe;
    const char* attendu;
    friend void PrintTo(const CasNomFin& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

class NomFichierLogFin : public testing::TestWithParam<CasNomFin> { };

TEST_P(NomFichierLogFin, SuffixeAvantLExtension)
{
    EXPECT_EQ(orvane::NomFichierLogFin(GetParam().log, GetParam().suffixe), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, NomFichierLogFin,
    testing::Values(CasNomFin{"echec", "/d/famille_log.txt", "_echec", "/d/famille_log_echec.txt"},
                    CasNomFin{"annuleNomAvecPoints", "/d/ma.banque_log.txt", "_annule", "/d/ma.banque_log_annule.txt"},
                    CasNomFin{"sansExtensionPointDansLeRepertoire", "/d.x/journal", "_echec", "/d.x/journal_echec"},
                    CasNomFin{"cheminWindowsAccentue", "C:\\Données\\f_log.txt", "_echec",
                              "C:\\Données\\f_log_echec.txt"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

struct CasProvisoire {
    const char* nom;
    const char* fichier;
    std::int64_t processus;
    friend void PrintTo(const CasProvisoire& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

class ProcessusDuFichierProvisoire : public testing::TestWithParam<CasProvisoire> { };

TEST_P(ProcessusDuFichierProvisoire, SeulLeMotifDuRun)
{
    EXPECT_EQ(orvane::ProcessusDuFichierProvisoire("/d/famille.ovd", GetParam().fichier), GetParam().processus);
}

INSTANTIATE_TEST_SUITE_P(Cas, ProcessusDuFichierProvisoire,
                         testing::Values(CasProvisoire{"fichierDuRun", "/d/~famille.ovd.4242.0123abcd.tmp", 4242},
                                         CasProvisoire{"nomSansRepertoire", "~famille.ovd.1.ffffffff.tmp", 1},
                                         CasProvisoire{"sansProcessus", "/d/~famille.ovd.0123abcd.tmp", 0},
                                         CasProvisoire{"hexadecimalTropCourt", "/d/~famille.ovd.42.0123abc.tmp", 0},
                                         CasProvisoire{"hexadecimalInvalide", "/d/~famille.ovd.42.0123abcg.tmp", 0},
                                         CasProvisoire{"extensionAllongee", "/d/~famille.ovd.42.0123abcd.tmpx", 0},
                                         CasProvisoire{"processusVide", "/d/~famille.ovd..0123abcd.tmp", 0},
                                         CasProvisoire{"autreDossier", "/d/~famille.ovdx.42.0123abcd.tmp", 0},
                                         CasProvisoire{"sansTilde", "/d/famille.ovd.42.0123abcd.tmp", 0}),
                         [](const auto& cas) { return std::string(cas.param.nom); });

TEST(Processus, LeProcessusCourantEstVivantUnNumeroHorsLimitesNon)
{
    EXPECT_TRUE(orvane::ProcessusVivant(orvane::IdProcessus()));
    EXPECT_FALSE(orvane::ProcessusVivant(999999999));
    EXPECT_FALSE(orvane::ProcessusVivant(0));
}

// System and SQLite texts: French first, the original after it in parentheses.
struct CasSysteme {
    const char* nom;
    int numero;
    const char* attendu;
    friend void PrintTo(const CasSysteme& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

class MessageSysteme : public testing::TestWithParam<CasSysteme> { };

TEST_P(MessageSysteme, FrancaisPuisOriginal)
{
    EXPECT_EQ(orvane::MessageSysteme(GetParam().numero), GetParam().attendu);
    EXPECT_EQ(orvane::MessageSysteme(std::error_code(GetParam().numero, std::generic_category())), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MessageSysteme,
    testing::Values(CasSysteme{"ENOSPC", ENOSPC, "le disque est plein (No space left on device)"},
                    CasSysteme{"EROFS", EROFS, "le disque est en lecture seule (Read-only file system)"},
                    CasSysteme{"EISDIR", EISDIR, "c'est un répertoire (Is a directory)"},
                    CasSysteme{"EACCES", EACCES, "accès refusé (Permission denied)"},
                    CasSysteme{"EIO", EIO, "erreur de lecture ou d'écriture sur le disque (Input/output error)"},
                    CasSysteme{"EFBIG", EFBIG, "le fichier dépasse la taille permise (File too large)"},
                    CasSysteme{"ENOENT", ENOENT, "fichier ou répertoire introuvable (No such file or directory)"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

struct CasSqlite {
    const char* nom;
    int code;
    const char* texte;
    const char* attendu;
    friend void PrintTo(const CasSqlite& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

class MessageSqlite : public testing::TestWithParam<CasSqlite> { };

TEST_P(MessageSqlite, FrancaisPuisOriginalSaufPourLesContraintes)
{
    EXPECT_EQ(orvane::sqlite::MessageSqlite(GetParam().code, GetParam().texte), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(
    Cas, MessageSqlite,
    testing::Values(CasSqlite{"SQLITE_IOERR_WRITE", SQLITE_IOERR_WRITE, "disk I/O error",
                              "erreur d'écriture sur le disque (disk I/O error)"},
                    CasSqlite{"SQLITE_IOERR_FSYNC", SQLITE_IOERR_FSYNC, "disk I/O error",
                              "le disque n'a pas confirmé l'écriture (disk I/O error)"},
                    CasSqlite{"SQLITE_IOERR", SQLITE_IOERR, "disk I/O error",
                              "erreur de lecture ou d'écriture sur le disque (disk I/O error)"},
                    CasSqlite{"SQLITE_FULL", SQLITE_FULL, "database or disk is full",
                              "le disque est plein (database or disk is full)"},
                    CasSqlite{"SQLITE_CORRUPT", SQLITE_CORRUPT, "database disk image is malformed",
                              "le fichier est endommagé (database disk image is malformed)"},
                    CasSqlite{"SQLITE_NOTADB", SQLITE_NOTADB, "file is not a database",
                              "le fichier n'est pas une base de données SQLite (file is not a database)"},
                    CasSqlite{"SQLITE_READONLY", SQLITE_READONLY, "attempt to write a readonly database",
                              "le fichier ne peut pas être modifié (attempt to write a readonly database)"},
                    CasSqlite{"SQLITE_CONSTRAINT_UNIQUE", SQLITE_CONSTRAINT_UNIQUE,
                              "UNIQUE constraint failed: Devise.Code", "UNIQUE constraint failed: Devise.Code"}),
    [](const auto& cas) { return std::string(cas.param.nom); });

} // namespace
