/*
 * Wraps the file calls the program needs so that each has one signature on Windows and on POSIX
 * systems. The Windows branches pass the path's wide text to the wide-character system calls and
 * turn GetLastError into a system_category code. The POSIX branches use the narrow path and errno.
 * Functions taking erreur clear it first, so an empty code after the call means success.
 * TexteErreurSysteme turns such a code into readable UTF-8 text.
 */
#include "common/FichiersSysteme.h"

#include <cerrno>
#include <cwchar>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace orvane {

namespace {

#ifdef _WIN32
// Must be called right after the failing call, before another call can replace the thread's last
// error.
std::error_code DerniereErreur()
{
    return {static_cast<int>(GetLastError()), std::system_category()};
}
#endif

} // namespace

std::FILE* OuvreFichierC(const std::filesystem::path& chemin, const char* mode)
{
#ifdef _WIN32
    std::wstring modeLarge;
    // The mode is ASCII, so widening each char on its own is enough: "rb" becomes L"rb".
    for (const char* c = mode; *c; ++c)
        modeLarge += static_cast<wchar_t>(*c);
    return _wfopen(chemin.c_str(), modeLarge.c_str());
#else
    return std::fopen(chemin.c_str(), mode);
#endif
}

bool CreeFichierNeuf(const std::filesystem::path& chemin, std::error_code& erreur)
{
    erreur.clear();
#ifdef _WIN32
    // CREATE_NEW rather than fopen's "x", which the system's C library does not know.
    const HANDLE fichier
        = CreateFileW(chemin.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (fichier == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // Both codes a taken name can give map to errc::file_exists, so callers test one portable
        // condition on either system. On POSIX, EEXIST in the generic category already compares
        // equal to it.
        erreur = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS
                     ? std::make_error_code(std::errc::file_exists)
                     : std::error_code(static_cast<int>(code), std::system_category());
        return false;
    }
    CloseHandle(fichier);
    return true;
#else
    // O_EXCL with O_CREAT fails when the name exists, so of two processes racing for one name only
    // one succeeds. O_CLOEXEC keeps the descriptor from child programs, and the umask narrows
    // 0666.
    const int fichier = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fichier < 0) {
        erreur = std::error_code(errno, std::generic_category());
        return false;
    }
    ::close(fichier);
    return true;
#endif
}

void CopieFichier(const std::filesystem::path& source, const std::filesystem::path& cible, std::error_code& erreur)
{
    erreur.clear();
#ifdef _WIN32
    if (!CopyFileW(source.c_str(), cible.c_str(), FALSE))
        erreur = DerniereErreur();
#else
    std::filesystem::copy_file(source, cible, std::filesystem::copy_options::overwrite_existing, erreur);
#endif
}

void RemplaceFichier(const std::filesystem::path& source, const std::filesystem::path& cible, std::error_code& erreur)
{
    erreur.clear();
#ifdef _WIN32
    if (!MoveFileExW(source.c_str(), cible.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        erreur = DerniereErreur();
#else
    if (std::rename(source.c_str(), cible.c_str()) != 0)
        erreur = std::error_code(errno, std::generic_category());
#endif
}

std::string TexteErreurSysteme(const std::error_code& erreur)
{
    std::string texte;
#ifdef _WIN32
    if (erreur.category() == std::system_category()) {
        wchar_t* message = nullptr;
        // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, hence the
        // pointer-to-pointer cast and the LocalFree below, which runs whatever the outcome.
        const DWORD longueur = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                                  | FORMAT_MESSAGE_IGNORE_INSERTS,
                                              nullptr, static_cast<DWORD>(erreur.value()), 0,
                                              reinterpret_cast<wchar_t*>(&message), 0, nullptr);
        if (longueur > 0 && message) {
            const std::u8string u8 = std::filesystem::path(std::wstring(message, longueur)).u8string();
            texte.assign(u8.begin(), u8.end());
        }
        LocalFree(message);
        // When FormatMessageW failed or gave nothing, the code's number is shown instead, as
        // "erreur 5".
        if (texte.empty())
            texte = "erreur " + std::to_string(erreur.value());
    } else {
        texte = erreur.message();
    }
#else
    texte = erreur.message();
#endif
    // System texts can end with a period and a line break. Trimming these lets callers place the
    // text in parentheses or mid-sentence.
    while (!texte.empty()
           && (texte.back() == '\n' || texte.back() == '\r' || texte.back() == ' ' || texte.back() == '.'))
        texte.pop_back();
    return texte;
}

} // namespace orvane
