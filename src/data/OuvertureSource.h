#pragma once
// How a source file is opened: read-only, so that neither its bytes nor its date ever change
// and no side file appears beside it.
#include "data/Sqlite.h"

#include <filesystem>
#include <string>

namespace orvane {

sqlite::Connexion OuvreSourceLectureSeule(const std::filesystem::path& fichier);

// The side file that holds changes not yet written into the file (a journal or a write-ahead
// log): Money Manager EX is still open, or was stopped abruptly. Empty when there is none.
std::filesystem::path AnnexeEnAttente(const std::filesystem::path& fichier);

// The message for such a file, which `designation` names ("Ce fichier", or the file's name).
std::string MessageAnnexeEnAttente(const std::string& designation, const std::filesystem::path& annexe);

} // namespace orvane
