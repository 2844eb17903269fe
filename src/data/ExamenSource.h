#pragma once
// What a Money Manager EX file is, found before anything is written: the first thing both
// front ends do with a source, so that a file the run cannot read is refused at once.
#include "data/Sqlite.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace orvane {

struct ExamenSource {
    int version = 0; // the database version (PRAGMA user_version)
    std::int64_t nombreComptes = 0;
    std::int64_t nombreOperations = 0; // transactions outside the program's trash

    // « Money Manager EX, base de données version 21 : 9 comptes, 3 000 opérations. »
    std::string Resume() const;
};

// Reads the file (read-only, nothing ever created beside it) and says what it is. Throws
// ErreurDonnees with a French message saying what was found and what to do when the file
// cannot be migrated: not a file, not SQLite, not Money Manager EX, a version this program
// does not read, a table or a column missing, a journal beside it.
// The integrity check, which reads the whole file, may be left to the caller when it runs it
// itself alongside other work (VerifieIntegrite): a damaged file may then fail another check first,
// with a message of its own, and the caller puts the integrity check's message first.
enum class Integrite { Verifiee, LaisseeAuRun };
ExamenSource ExamineSource(const std::filesystem::path& fichier, Integrite integrite = Integrite::Verifiee);

// SQLite's check of every page of the file; throws ErreurDonnees saying the file is damaged.
void VerifieIntegrite(sqlite::Connexion& connexion);

} // namespace orvane
