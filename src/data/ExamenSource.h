#pragma once
// What a Money Manager EX file is, found before anything is written: the first thing both
// front ends do with a source, so that a file the run cannot read is refused at once.
#include "common/Erreurs.h"
#include "data/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace orvane {

// A source the run cannot read: the message says what was found and what to do.
class SourceRefusee : public ErreurDonnees {
public:
    using ErreurDonnees::ErreurDonnees;
};

// One kind of content of the file that the dossier has no place for, counted from the file.
struct ContenuNonRepris {
    std::string quoi; // plural French noun phrase: « titres »
    std::int64_t nombre = 0;
    std::string singulier; // the same for one: « titre »
    // « 12 titres », « 1 titre ».
    std::string Texte() const;
};

struct ExamenSource {
    int version = 0; // the database version (PRAGMA user_version)
    std::int64_t nombreComptes = 0;
    std::int64_t nombreOperations = 0; // transactions outside the program's trash

    // « Money Manager EX, base de données version 21 : 9 comptes, 3 000 opérations. »
    std::string Resume() const;

    // What the file holds that the run will not carry over, only kinds with rows, in a fixed order.
    std::vector<ContenuNonRepris> nonRepris{};
    // « Non repris : 12 titres, 3 budgets. », empty when nothing is left out.
    std::string ResumeNonRepris() const;
};

// SQLite's check of every page of the file; throws SourceRefusee saying the file is damaged.
void VerifieIntegrite(sqlite::Connexion& connexion);

// Reads the file (read-only, nothing ever created beside it) and says what it is. Throws
// SourceRefusee with a French message saying what was found and what to do when the file
// cannot be migrated: not a file, not SQLite, not Money Manager EX, a version this program
// does not read, a table or a column missing, a journal beside it, an encrypted file.
// `integrite` makes the integrity check in its place among the checks: after the file's version,
// before its contents. The run starts it in the background instead, and puts its verdict before
// any later error.
ExamenSource ExamineSource(const std::filesystem::path& fichier,
                           const std::function<void(sqlite::Connexion&)>& integrite = VerifieIntegrite);

} // namespace orvane
