/*
 * Runs the built command-line converter as a separate process in a temporary directory. There, the
 * fixture has written a small source with one currency and one account. Each test checks the exit
 * status (0 done, 1 failed or cancelled, 2 refused arguments), the error output, the files left
 * behind and the log's text. `lance` goes through the shell and collects both outputs from files.
 * On POSIX, `LanceEnfant` forks the converter instead and reads its error output line by line.
 * This lets a test send a signal when a given step begins, or run it under a file-size limit.
 */
#include "GenerateurMmex.h"
#include "common/Usage.h"
#include "support/Banc.h"
#include "support/DossierTemporaire.h"
#include "support/SourceTest.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// `code` is the exit status, or -1 on POSIX when the process did not exit normally.
struct Resultat {
    int code;
    std::string sortie;
    std::string erreurs;
};

#ifdef _WIN32
// For cmd.exe: no file name holds a double quote.
std::string Guillemets(const std::string& texte)
{
    return "\"" + texte + "\"";
}
#else
// Each single quote becomes `'\''`, which closes, adds an escaped quote and reopens. Example:
// `l'été` gives `'l'\''été'`.
std::string Guillemets(const std::string& texte)
{
    std::string resultat = "'";
    for (char c : texte)
        resultat += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return resultat + "'";
}
#endif

std::string ProgrammeBatch()
{
    // `make_preferred` turns the separators into backslashes on Windows.
    return fs::path(std::string(ORVANE_BIN_DIR) + "/migrmmex-cli" + ORVANE_EXE_SUFFIX).make_preferred().string();
}

class Migrmmex : public testing::Test {
protected:
    // `dossier` is declared before `source`, so the directory exists when the source is created in
    // it. The source is closed so that tests that add rows call `ferme` again.
    Migrmmex() : source(dossier / "finances.mmb")
    {
        source.devise(1, "Euro", "EUR");
        source.compte(1, "Compte courant", 1);
        source.ferme();
    }

    // `arguments` is pasted into the command line as it is, so callers quote values themselves.
    // Standard input comes from the null device so the program cannot wait on it.
    Resultat lance(const std::string& arguments)
    {
        const auto sortie = dossier / "sortie.txt";
        const auto erreurs = dossier / "erreurs.txt";
#ifdef _WIN32
        // cmd /c takes off the outer pair of quotes around the whole line.
        const std::string commande = "\"cd /d " + Guillemets(dossier.chemin().string()) + " && "
                                     + Guillemets(ProgrammeBatch()) + " " + arguments + " >"
                                     + Guillemets(sortie.string()) + " 2>" + Guillemets(erreurs.string()) + " <NUL\"";
        // The command's bytes are taken as UTF-8 and converted to a wide string, so accented paths
        // reach the shell intact.
        const int code = _wsystem(fs::path(std::u8string(commande.begin(), commande.end())).c_str());
        Resultat r{code, test::LitFichier(sortie), test::LitFichier(erreurs)};
        // The console's text mode ends lines with CR LF.
        for (std::string* texte : {&r.sortie, &r.erreurs})
            std::erase(*texte, '\r');
#else
        const std::string commande
            = "cd " + Guillemets(dossier.chemin().string()) + " && " + Guillemets(ProgrammeBatch()) + " " + arguments
              + " >" + Guillemets(sortie.string()) + " 2>" + Guillemets(erreurs.string()) + " </dev/null";
        const int statut = std::system(commande.c_str());
        Resultat r{WIFEXITED(statut) ? WEXITSTATUS(statut) : -1, test::LitFichier(sortie), test::LitFichier(erreurs)};
#endif
        // The output files are removed so that `nombreFichiers` counts only what the program left.
        fs::remove(sortie);
        fs::remove(erreurs);
        return r;
    }

    int nombreFichiers() const
    {
        // Counts the directory's direct entries of any kind.
        return static_cast<int>(std::distance(fs::directory_iterator(dossier.chemin()), fs::directory_iterator()));
    }

    test::DossierTemporaire dossier;
    test::SourceTest source;
};

TEST_F(Migrmmex, MigrationTermineeCodeZeroEtCompteRenduACoteDuDossier)
{
    // A stock row, which the dossier does not take over: the output and the log list it as one
    // "titre".
    source.execute("INSERT INTO STOCK_V1 (STOCKID, HELDAT, PURCHASEDATE, STOCKNAME, PURCHASEPRICE, CURRENTPRICE) "
                   "VALUES (1, 1, '2018-01-02', 'Air Liquide', 100, 120)");
    source.ferme();
    // The source's bytes are kept to show afterwards that the run left it unchanged.
    const std::string avant = test::LitFichier(source.chemin());
    const auto r = lance("finances.mmb essai.ovd --nom Dupont --prenom Jean");
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_TRUE(fs::exists(dossier / "essai.ovd"));
    const std::string log = test::LitFichier(dossier / "essai_log.txt");
    EXPECT_NE(log.find("Fichier Orvane cr\xE9\xE9\r\n"), std::string::npos);
    EXPECT_NE(log.find("Aucune transaction rejet\xE9"
                       "e\r\n"),
              std::string::npos);
    EXPECT_EQ(test::LitFichier(source.chemin()), avant);
    // Source, new dossier and its log.
    EXPECT_EQ(nombreFichiers(), 3);
    // Not a terminal: one plain line per step, after what the source holds and what the dossier will not receive.
    EXPECT_NE(r.erreurs.find("Money Manager EX, base de données version 7 : 1 compte, 0 opération.\nNon repris : 1 "
                             "titre.\nInitialisation...\nCréation du fichier Orvane...\nRécupération des devises...\n"),
              std::string::npos)
        << r.erreurs;
    EXPECT_NE(log.find("\r\n- 1 titre\r\n"), std::string::npos);
}

TEST_F(Migrmmex, EchecCodeUnMessageQuiNommeLeCompteRenduEtDossierExistantIntact)
{
    test::EcritFichier(dossier / "essai.ovd", "ancien dossier");
    // A date the run refuses: the failure comes once the log and the dossier are begun.
    source.operation(1, 1, "Withdrawal", 10, "26/04/2018");
    source.ferme();
    const auto r = lance("finances.mmb essai.ovd --nom Dupont --remplacer");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.erreurs.find("la migration a échoué"), std::string::npos) << r.erreurs;
    // A failed run writes its log under the `_log_echec` name and reports that path.
    EXPECT_NE(r.erreurs.find((dossier / "essai_log_echec.txt").string()), std::string::npos) << r.erreurs;
    EXPECT_EQ(test::LitFichier(dossier / "essai.ovd"), "ancien dossier");
    EXPECT_EQ(nombreFichiers(), 3); // source, old dossier, failed run's log: no temporary file left
}

// The wizard's rule: an existing file is replaced only when the user says so.
TEST_F(Migrmmex, UnDossierExistantNEstRemplaceQuAvecRemplacer)
{
    test::EcritFichier(dossier / "essai.ovd", "ancien dossier");
    const auto refus = lance("finances.mmb essai.ovd --nom Dupont");
    // A refusal is exit status 2 and writes nothing.
    EXPECT_EQ(refus.code, 2);
    EXPECT_NE(refus.erreurs.find("existe déjà ; ajoutez --remplacer"), std::string::npos) << refus.erreurs;
    EXPECT_EQ(test::LitFichier(dossier / "essai.ovd"), "ancien dossier");
    EXPECT_EQ(nombreFichiers(), 2);
    const auto r = lance("finances.mmb essai.ovd --nom Dupont --remplacer");
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(test::Valeur(dossier / "essai.ovd", "SELECT Nom FROM Dossier"), "Dupont");
}

#ifndef _WIN32
// Two dossiers whose names differ only by case share one log name: the log of the one is
// replaced by a run to the other only with --remplacer.
TEST_F(Migrmmex, UnCompteRenduSansSonDossierNEstRemplaceQuAvecRemplacer)
{
    // On Windows file systems, names differing only by case are the same file, hence the POSIX
    // guard.
    ASSERT_EQ(lance("finances.mmb essai.ovd --nom Dupont").code, 0);
    const std::string logAvant = test::LitFichier(dossier / "essai_log.txt");
    const auto refus = lance("finances.mmb essai.OVD --nom Martin");
    EXPECT_EQ(refus.code, 2);
    EXPECT_NE(refus.erreurs.find("le compte rendu « " + (dossier / "essai_log.txt").string()
                                 + " » existe déjà, sans dossier « " + (dossier / "essai.OVD").string()
                                 + " » à remplacer (il peut être celui d'un autre dossier) ; ajoutez --remplacer"),
              std::string::npos)
        << refus.erreurs;
    EXPECT_EQ(test::LitFichier(dossier / "essai_log.txt"), logAvant);
    EXPECT_FALSE(fs::exists(dossier / "essai.OVD"));
    const auto r = lance("finances.mmb essai.OVD --nom Martin --remplacer");
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_EQ(test::Valeur(dossier / "essai.OVD", "SELECT Nom FROM Dossier"), "Martin");
    EXPECT_EQ(test::Valeur(dossier / "essai.ovd", "SELECT Nom FROM Dossier"), "Dupont");
}
#endif

TEST_F(Migrmmex, SourceRefuseeAvantToutEcritAvecLeMessageDeLExamen)
{
    test::EcritFichier(dossier / "essai.ovd", "ancien dossier");
    // Overwriting the source with text makes it unreadable as a database.
    test::EcritFichier(source.chemin(), "pas une base");
    const auto r = lance("finances.mmb essai.ovd --nom Dupont --remplacer");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.erreurs.find("Ce fichier n'est pas une base de données Money Manager EX."), std::string::npos)
        << r.erreurs;
    EXPECT_EQ(r.erreurs.find("compte rendu"), std::string::npos) << r.erreurs; // no log to point to
    EXPECT_EQ(test::LitFichier(dossier / "essai.ovd"), "ancien dossier");
    EXPECT_EQ(nombreFichiers(), 2); // source and old dossier: nothing written
}

struct CasUsage {
    const char* nom;
    const char* arguments;
    int code;
    const char* extrait; // in the standard output for code 0, else in the error output
    // Makes the test output print only the case's name.
    friend void PrintTo(const CasUsage& cas, std::ostream* sortie) { *sortie << cas.nom; }
};

// Each case gets its own directory and source from the fixture.
class UsageMigrmmex : public Migrmmex, public testing::WithParamInterface<CasUsage> { };

// --help prints the text the manual page and LISEZMOI.txt are made from, and ends well.
TEST_F(Migrmmex, AideDuTexteCommun)
{
    const Resultat r = lance("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.sortie, orvane::TexteAide(orvane::UsageConvertisseur()));
    EXPECT_EQ(r.erreurs, "");
}

TEST_P(UsageMigrmmex, CodeEtTexte)
{
    const auto r = lance(GetParam().arguments);
    EXPECT_EQ(r.code, GetParam().code);
    EXPECT_NE((r.code == 0 ? r.sortie : r.erreurs).find(GetParam().extrait), std::string::npos)
        << r.sortie << r.erreurs;
    // No case creates a dossier, including `--help` and `--version`, which exit with 0.
    EXPECT_FALSE(fs::exists(dossier / "essai.ovd"));
}

// The case's `nom` becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Cas, UsageMigrmmex,
    testing::Values(
        CasUsage{"sansArgument", "", 2, "Usage : migrmmex-cli SOURCE DOSSIER --nom NOM"},
        CasUsage{"sansNom", "finances.mmb essai.ovd", 2, "indiquez le nom du titulaire"},
        CasUsage{"nomSansValeur", "finances.mmb essai.ovd --nom", 2, "l'option --nom attend une valeur"},
        CasUsage{"nomBlanc", "finances.mmb essai.ovd --nom \"  \"", 2, "indiquez le nom du titulaire"},
        CasUsage{"sansDossier", "finances.mmb --nom Dupont", 2, "indiquez le fichier Money Manager EX puis le dossier"},
        CasUsage{"optionInconnue", "finances.mmb essai.ovd --nom Dupont --force", 2, "option inconnue « --force »"},
        CasUsage{"dossierSansExtensionOvd", "finances.mmb notes.txt --nom Dupont", 2,
                 "L'extension d'un fichier de dossier de comptes doit obligatoirement être « .ovd »."},
        CasUsage{"aide", "--help", 0, "Usage : migrmmex-cli"},
        CasUsage{"version", "--version", 0, "migrmmex-cli 1.0.0."}),
    [](const auto& cas) { return std::string(cas.param.nom); });

TEST_F(Migrmmex, DeuxTiretsAnnoncentLesNomsDeFichiers)
{
    // The source's name begins with a dash; after `--`, it is read as a file name, not as an
    // option.
    fs::copy_file(source.chemin(), dossier / "-finances.mmb");
    const auto r = lance("--nom Dupont -- -finances.mmb essai.ovd");
    EXPECT_EQ(r.code, 0) << r.erreurs;
    EXPECT_TRUE(fs::exists(dossier / "essai.ovd"));
    // After `--`, `--prenom` and `Jean` count as extra names, so the arguments are refused with
    // status 2.
    EXPECT_EQ(lance("--nom Dupont -- finances.mmb essai.ovd --prenom Jean").code, 2);
}

// A failure before the log exists names none.
TEST_F(Migrmmex, EchecAvantLeCompteRenduNeNommeAucunCompteRendu)
{
    // The dossier's parent directory does not exist.
    const auto r = lance("finances.mmb absent/essai.ovd --nom Dupont");
    EXPECT_EQ(r.code, 1);
    // `substr(1)` drops the leading separator, so the expected text is `absent` plus the rest,
    // whatever precedes it in the full path.
    EXPECT_NE(r.erreurs.find((fs::path("/") / "absent").make_preferred().string().substr(1) + " » n'existe pas"),
              std::string::npos)
        << r.erreurs;
    EXPECT_EQ(r.erreurs.find("compte rendu"), std::string::npos) << r.erreurs;
    // Only the source remains.
    EXPECT_EQ(nombreFichiers(), 1);
}

#ifndef _WIN32
// Signals and file-size limits are POSIX matters; Windows has neither.
// The converter in a child process whose error output the test reads line by line, so that
// it can act when a given step begins.
struct FinEnfant {
    // `sorti` is false when a signal ended the child; `code` then holds the negated signal number.
    bool sorti = false;
    int code = -1;
    std::string erreurs;
};

// `surLigne` receives each line of error output without its newline, together with the child's
// pid, so it can signal the child. `limiteFichier` left at infinity sets no limit.
FinEnfant LanceEnfant(const fs::path& repertoire, const std::vector<std::string>& arguments,
                      const std::function<void(pid_t, const std::string&)>& surLigne,
                      rlim_t limiteFichier = RLIM_INFINITY)
{
    const std::string programme = std::string(ORVANE_BIN_DIR) + "/migrmmex-cli";
    int tube[2];
    if (pipe(tube) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = fork();
    if (pid == 0) {
        // Exit status 126 means the child could not enter the directory, and 127 that it could not
        // start the program.
        if (chdir(repertoire.c_str()) != 0)
            _exit(126);
        const int nul = open("/dev/null", O_RDWR);
        dup2(nul, 0);
        dup2(nul, 1);
        // Standard input and output go to the null device; only error output reaches the pipe.
        dup2(tube[1], 2);
        close(tube[0]);
        // Both pipe ends are closed once copied, so standard error is the child's only write end.
        close(tube[1]);
        if (limiteFichier != RLIM_INFINITY) {
            const rlimit limite{limiteFichier, limiteFichier};
            // The soft and hard limits are equal, so the child cannot raise its own limit.
            setrlimit(RLIMIT_FSIZE, &limite);
        }
        // The program path is `argv[0]`; `execv` wants non-const pointers but does not write
        // through them.
        std::vector<char*> argv{const_cast<char*>(programme.c_str())};
        for (const auto& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(programme.c_str(), argv.data());
        _exit(127);
    }
    // The parent drops its write end; otherwise `getline` would never see end of file.
    close(tube[1]);
    FinEnfant fin;
    std::FILE* lecture = fdopen(tube[0], "r");
    char* ligne = nullptr;
    std::size_t taille = 0;
    // Reads until the child's error output closes. Each line is stored whole in `erreurs` before
    // the newline is stripped for the callback.
    for (ssize_t n; (n = getline(&ligne, &taille, lecture)) > 0;) {
        std::string texte(ligne, static_cast<std::size_t>(n));
        fin.erreurs += texte;
        if (!texte.empty() && texte.back() == '\n')
            texte.pop_back();
        surLigne(pid, texte);
    }
    std::free(ligne);
    std::fclose(lecture);
    int statut = 0;
    // Reaps the child and gets its status.
    waitpid(pid, &statut, 0);
    fin.sorti = WIFEXITED(statut);
    fin.code = fin.sorti ? WEXITSTATUS(statut) : -WTERMSIG(statut);
    return fin;
}

class SignalMigrmmex : public Migrmmex, public testing::WithParamInterface<int> { };

// SIGTERM (a logout, a service stop) and SIGHUP cancel the run as Ctrl+C does: the temporary
// dossier is removed, the existing one kept, exit status 1.
TEST_P(SignalMigrmmex, AnnuleCommeCtrlC)
{
    // Thirty thousand operations keep the run busy long enough for the signal to land while
    // operations are being read.
    mmexgen::Genere(dossier / "grand.mmb", {.transactions = 30000, .graine = 3});
    test::EcritFichier(dossier / "essai.ovd", "ancien dossier");
    test::EcritFichier(dossier / "essai_log.txt", "ancien compte rendu");
    bool envoye = false;
    const auto fin = LanceEnfant(dossier.chemin(), {"grand.mmb", "essai.ovd", "--nom", "Dupont", "--remplacer"},
                                 [&](pid_t pid, const std::string& ligne) {
                                     if (!envoye && ligne == "Récupération des opérations. Veuillez patienter...") {
                                         // `envoye` makes the signal go out once, on the first
                                         // matching line.
                                         envoye = true;
                                         kill(pid, GetParam());
                                     }
                                 });
    ASSERT_TRUE(envoye) << fin.erreurs;
    EXPECT_TRUE(fin.sorti) << fin.code;
    EXPECT_EQ(fin.code, 1) << fin.erreurs;
    EXPECT_NE(fin.erreurs.find("migration annulée ; le dossier n'a pas été créé"), std::string::npos) << fin.erreurs;
    EXPECT_NE(fin.erreurs.find((dossier / "essai_log_annule.txt").string()), std::string::npos) << fin.erreurs;
    EXPECT_EQ(test::LitFichier(dossier / "essai.ovd"), "ancien dossier");
    // The old log stays untouched: a cancelled run writes its own log under the `_log_annule`
    // name.
    EXPECT_EQ(test::LitFichier(dossier / "essai_log.txt"), "ancien compte rendu");
    const std::string log = test::LitFichier(dossier / "essai_log_annule.txt");
    EXPECT_NE(log.find("\r\n\r\nTraitement annul\xE9 par l'utilisateur\r\n"), std::string::npos);
    // Checks that no entry whose name begins with '~' is left in the directory.
    for (const auto& entree : fs::directory_iterator(dossier.chemin()))
        EXPECT_NE(entree.path().filename().string()[0], '~') << entree.path();
}

// `sigabbrev_np` gives each case a name from the signal, such as `TERM`.
INSTANTIATE_TEST_SUITE_P(Cas, SignalMigrmmex, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const auto& cas) { return std::string(sigabbrev_np(cas.param)); });

// A file-size limit makes the write fail like a full disk, instead of killing the run.
TEST_F(Migrmmex, UneLimiteDeTailleDeFichierEstUnEchecOrdinaire)
{
    test::EcritFichier(dossier / "essai.ovd", "ancien dossier");
    // A limit of 64 KiB on written files, with no action on lines.
    const auto fin = LanceEnfant(
        dossier.chemin(), {"finances.mmb", "essai.ovd", "--nom", "Dupont", "--remplacer"},
        [](pid_t, const std::string&) {}, 64 * 1024);
    EXPECT_TRUE(fin.sorti) << fin.code;
    EXPECT_EQ(fin.code, 1) << fin.erreurs;
    // The template is the first file written in full; the system names the fault in its own way.
    EXPECT_NE(fin.erreurs.find("Orvane10.ovm » n'a pas pu être copié dans le répertoire"), std::string::npos)
        << fin.erreurs;
    EXPECT_EQ(test::LitFichier(dossier / "essai.ovd"), "ancien dossier");
    // Source, old dossier and the failed run's log.
    EXPECT_EQ(nombreFichiers(), 3); // source, old dossier, failed run's log
    EXPECT_TRUE(fs::exists(dossier / "essai_log_echec.txt"));
}

#endif

} // namespace
