#pragma once
// SQLite's error texts are English: those about the file, the disk or the memory are said in
// French first, SQLite's own text after it in parentheses. The others (a constraint, a
// statement) are left as they are for the callers, which put them in a sentence of their own.
#include <string>
#include <string_view>

namespace orvane::sqlite {

// code: the extended result code; texte: sqlite3_errmsg or sqlite3_errstr.
std::string MessageSqlite(int code, std::string_view texte);
// True when MessageSqlite says that code in French.
bool CodeDitEnFrancais(int code);

} // namespace orvane::sqlite
