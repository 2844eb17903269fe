#pragma once
// Files named by paths. On Windows every call goes through the wide-character functions, never
// the ANSI ones, which cannot name every file (« C:\Users\Zoé\Comptes été.mmb » on a system
// whose code page lacks a letter of it).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace orvane {

// fopen; null when the file cannot be opened, with errno set.
std::FILE* OuvreFichierC(const std::filesystem::path& chemin, const char* mode);

// Creates a new, empty file; false when it cannot, erreur then telling why (file_exists when
// a file of that name is already there).
bool CreeFichierNeuf(const std::filesystem::path& chemin, std::error_code& erreur);

// Copies `source` over `cible`, replacing a file already there. (The standard library of
// MinGW-w64 takes two files of one drive for the same file and refuses to copy.)
void CopieFichier(const std::filesystem::path& source, const std::filesystem::path& cible, std::error_code& erreur);

// Moves `source` to `cible` in one step, replacing a file already there. The C library's
// rename refuses an existing target on Windows; on failure both files stay as they were.
void RemplaceFichier(const std::filesystem::path& source, const std::filesystem::path& cible, std::error_code& erreur);

// The system's own description of an error, in UTF-8, without a final period.
std::string TexteErreurSysteme(const std::error_code& erreur);

} // namespace orvane
