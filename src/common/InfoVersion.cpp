#include "common/InfoVersion.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace orvane {

namespace {

#ifndef _WIN32
// Little-endian read, independent of the host's byte order: bytes 01 00 02 00 give 0x00020001.
std::uint32_t Mot(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
           | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Signature and structure version of the fixed version block, built at run time so
// that this function's own code never holds the byte pattern it looks for.
std::array<unsigned char, 8> Repere()
{
    // The volatile read keeps the compiler from folding the two XORs into constants, so the
    // searched bytes appear only in r, at run time.
    volatile std::uint32_t masque = 0x5A5A5A5Au;
    const std::uint32_t signature = 0xA4B55EE7u ^ masque; // 0xFEEF04BD
    const std::uint32_t structure = 0x5A5B5A5Au ^ masque; // 0x00010000
    std::array<unsigned char, 8> r{};
    for (int i = 0; i < 4; ++i) {
        r[i] = static_cast<unsigned char>(signature >> (8 * i));
        r[4 + i] = static_cast<unsigned char>(structure >> (8 * i));
    }
    return r;
}

VersionFichierInfo LitBlocFixe(const std::filesystem::path& chemin)
{
    std::ifstream fichier(chemin, std::ios::binary);
    if (!fichier)
        return {};
    const auto repere = Repere();
    // The file is read 1 MiB at a time. The last 16 bytes of each pass are carried to the front of
    // the buffer, so a block straddling two reads is still seen whole.
    constexpr std::size_t taille = 1 << 20;
    constexpr std::size_t recouvrement = 16;
    std::vector<unsigned char> tampon(taille + recouvrement);
    std::size_t garde = 0;
    while (fichier) {
        fichier.read(reinterpret_cast<char*>(tampon.data() + garde), static_cast<std::streamsize>(taille));
        const std::size_t lus = garde + static_cast<std::size_t>(fichier.gcount());
        const auto fin = tampon.begin() + static_cast<std::ptrdiff_t>(lus);
        auto trouve = std::search(tampon.begin(), fin, repere.begin(), repere.end());
        for (; trouve != fin; trouve = std::search(trouve + 1, fin, repere.begin(), repere.end())) {
            // The marker takes 8 bytes and the two version words 8 more. A match fewer than 16
            // bytes before fin lies inside the bytes kept for the next pass, which finds it again.
            if (fin - trouve < 16)
                break; // the block goes on in the next read, which keeps these bytes
            const unsigned char* p = &*trouve;
            const std::uint32_t ms = Mot(p + 8);
            const std::uint32_t ls = Mot(p + 12);
            // The most significant word holds major then minor, the least significant one revision
            // then build. For example, ms 0x00020005 with ls 0x00000001 reads as 2.5.0.1.
            return {static_cast<std::uint16_t>(ms >> 16), static_cast<std::uint16_t>(ms & 0xFFFF),
                    static_cast<std::uint16_t>(ls >> 16), static_cast<std::uint16_t>(ls & 0xFFFF)};
        }
        // A short file can give fewer than 16 bytes in all, hence the min.
        garde = std::min<std::size_t>(recouvrement, lus);
        std::copy(fin - static_cast<std::ptrdiff_t>(garde), fin, tampon.begin());
    }
    return {};
}
#endif

} // namespace

VersionFichierInfo VersionFichier(const std::filesystem::path& chemin)
{
#ifdef _WIN32
    DWORD inutile = 0;
    const DWORD taille = GetFileVersionInfoSizeW(chemin.c_str(), &inutile);
    if (taille == 0)
        return {};
    std::vector<unsigned char> donnees(taille);
    if (!GetFileVersionInfoW(chemin.c_str(), 0, taille, donnees.data()))
        return {};
    VS_FIXEDFILEINFO* fixe = nullptr;
    UINT longueur = 0;
    // The root query "\\" returns the fixed block. A length shorter than the structure is refused
    // rather than read past.
    if (!VerQueryValueW(donnees.data(), L"\\", reinterpret_cast<void**>(&fixe), &longueur) || fixe == nullptr
        || longueur < sizeof(VS_FIXEDFILEINFO))
        return {};
    return {HIWORD(fixe->dwFileVersionMS), LOWORD(fixe->dwFileVersionMS), HIWORD(fixe->dwFileVersionLS),
            LOWORD(fixe->dwFileVersionLS)};
#else
    return LitBlocFixe(chemin);
#endif
}

std::filesystem::path CheminProgramme()
{
#ifdef _WIN32
    std::wstring tampon(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, tampon.data(), static_cast<DWORD>(tampon.size()));
        // A result equal to the buffer size means the path was cut, so the buffer doubles and the
        // call repeats.
        if (n < tampon.size()) {
            tampon.resize(n);
            return tampon;
        }
        tampon.resize(tampon.size() * 2);
    }
#else
    std::error_code erreur;
    // Where the link cannot be read, the path returned is empty.
    auto chemin = std::filesystem::read_symlink("/proc/self/exe", erreur);
    return erreur ? std::filesystem::path() : chemin;
#endif
}

} // namespace orvane
