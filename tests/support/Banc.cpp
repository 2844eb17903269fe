/*
 * Sets up a test bench around one migration. The constructor creates the source file in the bench
 * directory and a first Migration with default parameters, and nouvelleMigration replaces it,
 * optionally altering the parameters. lance runs the whole processing and turns an exception into
 * its message. prepareDossier and fermeDossier let a test run individual steps in between.
 * lignesLog reads whichever log was written, converts it from Windows-1252 to UTF-8 and splits it
 * on CRLF, while Requete and Valeur read a resulting database read-only.
 */
#include "support/Banc.h"

#include "data/Sqlite.h"

#include <sqlite3.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <iconv.h>
#endif
#include <stdexcept>

namespace test {

std::filesystem::path CheminModele()
{
    // Supplied at build time; its parent folder is the default program location in
    // nouvelleMigration.
    return ORVANE_TEMPLATE_PATH;
}

Banc::Banc(const std::string& baseCurrency) : source(dossier / "source.mmb", baseCurrency)
{
    // A migration exists from construction on, which lance, prepareDossier and the log accessors
    // rely on when they dereference it.
    nouvelleMigration();
}

orvane::Migration& Banc::nouvelleMigration(std::optional<std::filesystem::path> programme)
{
    return nouvelleMigration(ChangeParametres(), std::move(programme));
}

orvane::Migration& Banc::nouvelleMigration(const ChangeParametres& change,
                                           std::optional<std::filesystem::path> programme)
{
    orvane::ParametresMigration parametres{.sNomFicMNY = source.chemin().string(),
                                           .sNomFicOVD = cheminDossier().string(),
                                           .sNomFicLog = cheminLog().string(),
                                           .sNom = "Dupont",
                                           .sPrenom = "Jean"};
    // An empty callable leaves the default parameters untouched.
    if (change)
        change(parametres);
    orvane::EmplacementProgramme emplacement{dossier / "MigrMMEX", programme.value_or(CheminModele().parent_path())};
    // Destroys the previous Migration, so references returned by earlier calls become invalid.
    migration = std::make_unique<orvane::Migration>(std::move(parametres), dm, affichage, horloge, hasard, emplacement);
    return *migration;
}

std::optional<std::string> Banc::lance()
{
    // The bench's own handle on the source is closed before the run.
    source.ferme();
    try {
        migration->LanceTraitement();
    } catch (const std::exception& e) {
        // Only std::exception-derived errors become a message; anything else propagates to the
        // test.
        return std::string(e.what());
    }
    return std::nullopt;
}

void Banc::prepareDossier()
{
    source.ferme();
    // The journal is created before the dossier, and a failed creation stops the test with an
    // exception.
    migration->CreeJournal();
    if (!migration->CreeDossier())
        throw std::runtime_error("le dossier de test n'a pas pu être créé");
    dm.OuvreBaseMNY(source.chemin());
    migration->etat().sDeviseDossier = dm.InfoTable("BASECURRENCYID");
    // Calls recorded during preparation are cleared, so the test sees only the steps it runs
    // itself.
    affichage.appels.clear();
    affichage.etapes.clear();
}

std::filesystem::path Banc::fermeDossier()
{
    dm.FermeBaseMNY();
    dm.FermeBaseOVD();
    return migration->fichierProvisoire();
}

std::filesystem::path Banc::logEcrit() const
{
    // Preference order: the log name the migration reports as written, then its temporary log,
    // then the configured path.
    if (!migration->NomFicLogEcrit().empty())
        return migration->NomFicLogEcrit();
    if (!migration->fichierProvisoireLog().empty())
        return migration->fichierProvisoireLog();
    return cheminLog();
}

std::vector<std::string> Banc::lignesLog() const
{
    const std::string octets = LitFichier(logEcrit());
    // Decoded by the system, not by the program's own converter.
#ifdef _WIN32
    std::wstring large(octets.size(), L'\0');
    // A Windows-1252 byte gives one UTF-16 unit, so the input size is enough here. UTF-8 needs at
    // most three bytes per unit, e.g. "é" takes one byte in and two bytes out.
    large.resize(static_cast<std::size_t>(MultiByteToWideChar(1252, 0, octets.data(), static_cast<int>(octets.size()),
                                                              large.data(), static_cast<int>(large.size()))));
    std::string utf8(large.size() * 3, '\0');
    utf8.resize(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, large.data(), static_cast<int>(large.size()),
                                                     utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr)));
#else
    std::string utf8(octets.size() * 3, '\0');
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    char* entree = const_cast<char*>(octets.data());
    std::size_t resteEntree = octets.size();
    char* sortie = utf8.data();
    std::size_t resteSortie = utf8.size();
    // One call converts everything, and the output space left tells how many bytes were used.
    iconv(cd, &entree, &resteEntree, &sortie, &resteSortie);
    iconv_close(cd);
    utf8.resize(utf8.size() - resteSortie);
#endif
    std::vector<std::string> lignes;
    std::size_t debut = 0;
    // Text after the last CRLF is kept but prefixed "<sans CR LF>", so a missing line end shows in
    // comparisons; an empty file gives no lines.
    for (std::size_t fin; (fin = utf8.find("\r\n", debut)) != std::string::npos; debut = fin + 2)
        lignes.push_back(utf8.substr(debut, fin - debut));
    if (debut != utf8.size())
        lignes.push_back("<sans CR LF>" + utf8.substr(debut));
    return lignes;
}

std::vector<std::vector<std::string>> Requete(const std::filesystem::path& fichier, const std::string& sql)
{
    // Read-only both in the URI and in the flags, so a query cannot alter the dossier.
    orvane::sqlite::Connexion connexion(orvane::sqlite::UriFichier(fichier) + "?mode=ro", SQLITE_OPEN_READONLY);
    orvane::sqlite::Instruction requete(connexion, sql);
    std::vector<std::vector<std::string>> lignes;
    while (requete.pas()) {
        std::vector<std::string> ligne;
        for (int i = 0; i < requete.nombreColonnes(); ++i)
            ligne.push_back(requete.estNull(i) ? "<null>" : requete.texte(i));
        lignes.push_back(std::move(ligne));
    }
    return lignes;
}

std::string Valeur(const std::filesystem::path& fichier, const std::string& sql)
{
    const auto lignes = Requete(fichier, sql);
    // Returns the first column of the first row, or "<aucune ligne>" when there is no row or no
    // column.
    return lignes.empty() || lignes.front().empty() ? "<aucune ligne>" : lignes.front().front();
}

} // namespace test
