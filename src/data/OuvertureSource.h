#pragma once
// How a source file is opened: read-only, so that neither its bytes nor its date ever change
// and no side file appears beside it.
#include "data/Sqlite.h"

#include <filesystem>
#include <string>

namespace orvane {

sqlite::Connexion OuvreSourceLectureSeule(const std::filesystem::path& fichier);

// The same, for a whole run: the file is read as one consistent snapshot, under a read
// transaction that holds SQLite's shared lock until the connection closes, so that a program
// writing to it meanwhile waits or is refused instead of changing what the run reads. A file
// that cannot be locked (or a write-ahead-log file, which would need a side file) is read as it
// is. Throws ErreurES when another program is writing to it.
sqlite::Connexion OuvreSourceInstantane(const std::filesystem::path& fichier);

// The side file that holds changes not yet written into the file (a journal or a write-ahead
// log): Money Manager EX is still open, or was stopped abruptly. Empty when there is none.
std::filesystem::path AnnexeEnAttente(const std::filesystem::path& fichier);

// The message for such a file, which `designation` names ("Ce fichier", or the file's name).
std::string MessageAnnexeEnAttente(const std::string& designation, const std::filesystem::path& annexe);

} // namespace orvane
