#include "data/Sqlite.h"

#include "common/Erreurs.h"
#include "data/MessageSqlite.h"

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace orvane::sqlite {

std::string UriFichier(const std::filesystem::path& chemin)
{
    std::string uri = "file:";
#ifdef _WIN32
    // Not generic_u8string(), which merges the two leading separators of "\\server\share".
    std::u8string texte = chemin.u8string();
    std::replace(texte.begin(), texte.end(), u8'\\', u8'/');
    // "\\?\C:\..." and "\\?\UNC\server\..." are the long forms of "C:\..." and "\\server\...".
    if (texte.starts_with(u8"//?/UNC/"))
        texte.erase(2, 6);
    else if (texte.starts_with(u8"//?/"))
        texte.erase(0, 4);
    // SQLite takes "file:///C:/..." for a drive letter.
    if (texte.size() >= 2 && texte[1] == u8':')
        uri += "///";
#else
    const std::u8string texte = chemin.u8string();
#endif
    // An empty authority keeps "//server/share/..." a path rather than a host name.
    if (texte.starts_with(u8"//"))
        uri += "//";
    for (const char8_t octet : texte) {
        const auto c = static_cast<unsigned char>(octet);
        const bool simple = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/'
                            || c == '-' || c == '_' || c == '.' || c == '~' || c == ':';
        if (simple) {
            uri += static_cast<char>(c);
        } else {
            static constexpr char hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

namespace {

// Memory statistics take a global mutex on every allocation, and nothing here reads them. The
// setting only takes before SQLite starts: when another part of the process started it first,
// its settings stay.
void PrepareSqlite()
{
    static const bool prete = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)prete;
}

} // namespace

Connexion::Connexion(const std::string& uri, int flags)
{
    PrepareSqlite();
    // A connection is only used by the thread that opened it (the wizard runs the migration on
    // its UI thread): its own mutex would only cost time.
    const int code = sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const int etendu = db_ ? sqlite3_extended_errcode(db_) : code;
        const std::string message = MessageSqlite(etendu, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        sqlite3_close(db_);
        db_ = nullptr;
        throw ErreurSqlite(etendu, message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Connexion::~Connexion()
{
    ferme();
}

Connexion::Connexion(Connexion&& autre) noexcept : db_(std::exchange(autre.db_, nullptr))
{
}

Connexion& Connexion::operator=(Connexion&& autre) noexcept
{
    if (this != &autre) {
        ferme();
        db_ = std::exchange(autre.db_, nullptr);
    }
    return *this;
}

void Connexion::ferme()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Connexion::execute(const std::string& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        const int etendu = sqlite3_extended_errcode(db_);
        std::string texte = MessageSqlite(etendu, message ? message : sqlite3_errmsg(db_));
        sqlite3_free(message);
        throw ErreurSqlite(etendu, texte);
    }
}

std::string Connexion::messageErreur() const
{
    return db_ ? sqlite3_errmsg(db_) : "base de données fermée";
}

Instruction::Instruction(Connexion& connexion, std::string_view sql) : db_(connexion.get())
{
    const int code
        = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr);
    if (code != SQLITE_OK)
        echec(code);
}

Instruction::~Instruction()
{
    sqlite3_finalize(stmt_);
}

Instruction::Instruction(Instruction&& autre) noexcept
    : stmt_(std::exchange(autre.stmt_, nullptr)), db_(std::exchange(autre.db_, nullptr))
{
}

Instruction& Instruction::operator=(Instruction&& autre) noexcept
{
    if (this != &autre) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(autre.stmt_, nullptr);
        db_ = std::exchange(autre.db_, nullptr);
    }
    return *this;
}

void Instruction::echec(int code) const
{
    const int etendu = db_ ? sqlite3_extended_errcode(db_) : code;
    throw ErreurSqlite(etendu, MessageSqlite(etendu, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)));
}

int Instruction::indexParametre(std::string_view nom) const
{
    const std::string complet = ":" + std::string(nom);
    const int index = sqlite3_bind_parameter_index(stmt_, complet.c_str());
    if (index == 0)
        throw ErreurDonnees("Paramètre inconnu : " + std::string(nom));
    return index;
}

void Instruction::lieNull(int index)
{
    if (const int code = sqlite3_bind_null(stmt_, index); code != SQLITE_OK)
        echec(code);
}

void Instruction::lieEntier(int index, std::int64_t valeur)
{
    if (const int code = sqlite3_bind_int64(stmt_, index, valeur); code != SQLITE_OK)
        echec(code);
}

void Instruction::lieReel(int index, double valeur)
{
    if (const int code = sqlite3_bind_double(stmt_, index, valeur); code != SQLITE_OK)
        echec(code);
}

void Instruction::lieTexte(int index, std::string_view valeur)
{
    const int code = sqlite3_bind_text64(stmt_, index, valeur.data(), valeur.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code != SQLITE_OK)
        echec(code);
}

void Instruction::lieTexteSansCopie(int index, const std::string& valeur)
{
    // Given with its terminator, a text is read in place even where SQLite wants a terminated
    // one (length(), in the fields' checks); a text holding a NUL goes by its length.
    const bool termine = valeur.find('\0') == std::string::npos;
    const int code = termine
                         ? sqlite3_bind_text(stmt_, index, valeur.c_str(), -1, SQLITE_STATIC)
                         : sqlite3_bind_text64(stmt_, index, valeur.data(), valeur.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (code != SQLITE_OK)
        echec(code);
}

bool Instruction::pas()
{
    const int code = sqlite3_step(stmt_);
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    // The statement must be usable again after a failed step (a refused insert).
    const int etendu = sqlite3_extended_errcode(db_);
    std::string message = MessageSqlite(etendu, sqlite3_errmsg(db_));
    sqlite3_reset(stmt_);
    throw ErreurSqlite(etendu, message);
}

void Instruction::executeEtReinitialise()
{
    try {
        while (pas()) { }
    } catch (...) {
        sqlite3_reset(stmt_);
        throw;
    }
    sqlite3_reset(stmt_);
}

void Instruction::reinitialise()
{
    sqlite3_reset(stmt_);
}

int Instruction::nombreColonnes() const
{
    return sqlite3_column_count(stmt_);
}

std::string Instruction::nomColonne(int colonne) const
{
    const char* nom = sqlite3_column_name(stmt_, colonne);
    return nom ? nom : "";
}

bool Instruction::estNull(int colonne) const
{
    return sqlite3_column_type(stmt_, colonne) == SQLITE_NULL;
}

bool Instruction::estEntier(int colonne) const
{
    return sqlite3_column_type(stmt_, colonne) == SQLITE_INTEGER;
}

std::int64_t Instruction::entier64(int colonne) const
{
    return sqlite3_column_int64(stmt_, colonne);
}

double Instruction::reel(int colonne) const
{
    return sqlite3_column_double(stmt_, colonne);
}

std::string_view Instruction::texteEnPlace(int colonne) const
{
    const auto* octets = sqlite3_column_text(stmt_, colonne);
    if (!octets)
        return {};
    return std::string_view(reinterpret_cast<const char*>(octets),
                            static_cast<std::size_t>(sqlite3_column_bytes(stmt_, colonne)));
}

std::string Instruction::texte(int colonne) const
{
    const auto* octets = sqlite3_column_text(stmt_, colonne);
    if (!octets)
        return {};
    return std::string(reinterpret_cast<const char*>(octets),
                       static_cast<std::size_t>(sqlite3_column_bytes(stmt_, colonne)));
}

} // namespace orvane::sqlite
