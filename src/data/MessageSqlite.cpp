/*
 * Maps an SQLite result code to a French phrase, first by its exact extended code, then by its
 * primary code. The message is that phrase with SQLite's own text after it in parentheses. A code
 * with no phrase keeps SQLite's text alone.
 */
#include "data/MessageSqlite.h"

#include <sqlite3.h>

namespace orvane::sqlite {

namespace {

const char* EnFrancais(int code)
{
    // Extended codes are tried first, so a failed fsync says that the disk did not confirm the
    // write rather than giving the generic disk phrase.
    switch (code) {
    case SQLITE_IOERR_NOMEM: return "mémoire insuffisante";
    case SQLITE_IOERR_FSYNC:
    case SQLITE_IOERR_DIR_FSYNC: return "le disque n'a pas confirmé l'écriture";
    case SQLITE_IOERR_TRUNCATE: return "la taille du fichier n'a pas pu être changée";
    case SQLITE_IOERR_WRITE: return "erreur d'écriture sur le disque";
    case SQLITE_IOERR_READ:
    case SQLITE_IOERR_SHORT_READ: return "erreur de lecture sur le disque";
    case SQLITE_IOERR_LOCK:
    case SQLITE_IOERR_RDLOCK:
    case SQLITE_IOERR_CHECKRESERVEDLOCK:
    case SQLITE_IOERR_UNLOCK: return "le fichier n'a pas pu être verrouillé";
    default: break;
    }
    // The low byte of an extended code is its primary code, so any SQLITE_IOERR_ variant not
    // listed above ends here with the generic disk phrase.
    switch (code & 0xff) {
    case SQLITE_IOERR: return "erreur de lecture ou d'écriture sur le disque";
    case SQLITE_FULL: return "le disque est plein";
    case SQLITE_CORRUPT: return "le fichier est endommagé";
    case SQLITE_NOTADB: return "le fichier n'est pas une base de données SQLite";
    case SQLITE_CANTOPEN: return "le fichier ne peut pas être ouvert";
    case SQLITE_READONLY: return "le fichier ne peut pas être modifié";
    case SQLITE_PERM:
    case SQLITE_AUTH: return "accès refusé";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "le fichier est verrouillé par un autre programme";
    case SQLITE_NOMEM: return "mémoire insuffisante";
    case SQLITE_TOOBIG: return "une valeur est trop grande";
    case SQLITE_PROTOCOL: return "le verrouillage du fichier a échoué";
    case SQLITE_NOLFS: return "le fichier est trop grand pour ce système";
    default: return nullptr;
    }
}

} // namespace

bool CodeDitEnFrancais(int code)
{
    return EnFrancais(code) != nullptr;
}

std::string MessageSqlite(int code, std::string_view texte)
{
    const char* francais = EnFrancais(code);
    // Example: SQLITE_CONSTRAINT has no phrase, so the caller gets SQLite's text unchanged and can
    // put it in a sentence of its own.
    if (!francais)
        return std::string(texte);
    return std::string(francais) + " (" + std::string(texte) + ")";
}

} // namespace orvane::sqlite
