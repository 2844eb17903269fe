#pragma once
// Everything a migration test needs: a temporary folder, a source file built there, the
// recording display, a fixed clock and draws, and a migration to run.
#include "data/DmBase.h"
#include "engine/Migration.h"
#include "support/AffichageEnregistre.h"
#include "support/DossierTemporaire.h"
#include "support/SourceTest.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace test {

std::filesystem::path CheminModele(); // the template made by the build

class Banc {
public:
    explicit Banc(const std::string& baseCurrency = "1");

    DossierTemporaire dossier;
    SourceTest source;
    AffichageEnregistre affichage;
    HorlogeFixe horloge;
    HasardFixe hasard;
    orvane::TdmBase dm;
    std::unique_ptr<orvane::Migration> migration;

    std::filesystem::path cheminDossier() const { return dossier / "famille.ovd"; }
    std::filesystem::path cheminLog() const { return dossier / "famille_log.txt"; }
    // A migration whose program folder is `programme` (the build's by default), from the source
    // built here to famille.ovd beside it, for Jean Dupont.
    orvane::Migration& nouvelleMigration(std::optional<std::filesystem::path> programme = std::nullopt);
    // The same with those parameters changed by `change` first.
    using ChangeParametres = std::function<void(orvane::ParametresMigration&)>;
    orvane::Migration& nouvelleMigration(const ChangeParametres& change,
                                         std::optional<std::filesystem::path> programme = std::nullopt);
    // Runs the whole migration; returns the text of the error that stopped it, if any.
    std::optional<std::string> lance();
    // The log the run wrote (under the name of a failed or cancelled run when it did not
    // complete), or the one being written by a test of one step.
    std::filesystem::path logEcrit() const;
    std::vector<std::string> lignesLog() const; // decoded from Windows-1252, from logEcrit()

    // For a test of one step or importer: the log created, the dossier created and prepared
    // as the run does it (template copied to a temporary file, opened, emptied), the source
    // opened and sDeviseDossier read from it.
    void prepareDossier();
    // Closes both databases (committing the dossier) and returns the dossier file to read.
    std::filesystem::path fermeDossier();
};

// Reads a dossier or source file with a plain query; each row as texts, NULL as "<null>".
std::vector<std::vector<std::string>> Requete(const std::filesystem::path& fichier, const std::string& sql);
// The first column of the first row.
std::string Valeur(const std::filesystem::path& fichier, const std::string& sql);

} // namespace test
