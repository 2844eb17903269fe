#include "common/Windows1252.h"

#include "common/Erreurs.h"

#include <cerrno>
#include <cstdint>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <iconv.h>
#endif

namespace orvane {

namespace {

#ifdef _WIN32
// The system's own tables; no best fit (é stays é, ŝ becomes ? rather than s), as with iconv.
std::string ConvertitParLeSysteme(std::string_view utf8)
{
    const int entree = static_cast<int>(utf8.size());
    std::wstring large(utf8.size(), L'\0');
    large.resize(static_cast<std::size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), entree, large.data(), static_cast<int>(large.size()))));
    // One '?' for a character beyond the first 65536, not one per half of its UTF-16 pair.
    std::erase_if(large, [](wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; });
    std::string sortie(large.size() * 2, '\0');
    const int n = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, large.data(), static_cast<int>(large.size()),
                                      sortie.data(), static_cast<int>(sortie.size()), "?", nullptr);
    if (n == 0 && !large.empty())
        throw ErreurES("La conversion d'une ligne du compte rendu en Windows-1252 a échoué.");
    sortie.resize(static_cast<std::size_t>(n));
    return sortie;
}
#else

class Convertisseur {
public:
    Convertisseur() : cd_(iconv_open("WINDOWS-1252", "UTF-8"))
    {
        // iconv_open's failure is the handle (iconv_t)-1.
        if (reinterpret_cast<std::intptr_t>(cd_) == -1)
            throw ErreurES("La conversion en Windows-1252 n'est pas disponible sur ce système.");
    }
    ~Convertisseur() { iconv_close(cd_); }
    Convertisseur(const Convertisseur&) = delete;
    Convertisseur& operator=(const Convertisseur&) = delete;
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};
#endif

} // namespace

std::string VersWindows1252(std::string_view utf8)
{
    // Pure ASCII needs no conversion: most log lines take this path.
    bool ascii = true;
    for (char c : utf8)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii)
        return std::string(utf8);
#ifdef _WIN32
    return ConvertitParLeSysteme(utf8);
#else

    thread_local Convertisseur convertisseur;
    iconv(convertisseur.get(), nullptr, nullptr, nullptr, nullptr);
    std::string sortie(utf8.size(), '\0');
    char* entree = const_cast<char*>(utf8.data());
    std::size_t resteEntree = utf8.size();
    char* ecriture = sortie.data();
    std::size_t resteSortie = sortie.size();
    while (resteEntree > 0) {
        if (iconv(convertisseur.get(), &entree, &resteEntree, &ecriture, &resteSortie) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            throw ErreurES("La conversion d'une ligne du compte rendu en Windows-1252 a échoué.");
        // Skip the whole offending character (its lead byte and continuation bytes).
        *ecriture++ = '?';
        --resteSortie;
        ++entree;
        --resteEntree;
        while (resteEntree > 0 && (static_cast<unsigned char>(*entree) & 0xC0) == 0x80) {
            ++entree;
            --resteEntree;
        }
    }
    sortie.resize(sortie.size() - resteSortie);
    return sortie;
#endif
}

} // namespace orvane
