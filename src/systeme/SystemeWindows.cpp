// The Win32 side of the system services. Every text crosses the API as UTF-16 (the "W"
// functions), never through the ANSI code page, which cannot hold every name.
#ifdef _WIN32

#include "systeme/Systeme.h"

#include "common/Chemins.h"

#include <cwchar>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <shellapi.h>

namespace orvane::win32 {

namespace {

std::wstring Large(const std::string& utf8)
{
    return CheminTexte(utf8).wstring();
}

std::string Utf8(const std::wstring& texte)
{
    return TexteChemin(std::filesystem::path(texte));
}

class CleOuverte {
public:
    explicit CleOuverte(HKEY cle) : cle_(cle) { }
    ~CleOuverte() { RegCloseKey(cle_); }
    CleOuverte(const CleOuverte&) = delete;
    CleOuverte& operator=(const CleOuverte&) = delete;
    HKEY get() const { return cle_; }

private:
    HKEY cle_;
};

} // namespace

std::optional<ValeurRegistre> RegistreWindows::Lit(const std::string& cle, const std::string& nom) const
{
    std::wstring sousCle = Large(cle);
    if (!sousCle.empty() && sousCle.front() == L'\\')
        sousCle.erase(0, 1);
    // RegOpenKeyExW never creates the key, unlike RegCreateKeyExW (and QSettings).
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, sousCle.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS)
        return std::nullopt;
    const CleOuverte ouverte(h);
    const std::wstring nomValeur = Large(nom);
    DWORD type = 0;
    DWORD octets = 0;
    if (RegQueryValueExW(h, nomValeur.c_str(), nullptr, &type, nullptr, &octets) != ERROR_SUCCESS)
        return std::nullopt;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return ValeurRegistre{false, {}};
    // Room for a terminating null that the stored text may lack.
    std::wstring texte(octets / sizeof(wchar_t) + 1, L'\0');
    octets = static_cast<DWORD>(texte.size() * sizeof(wchar_t));
    if (RegQueryValueExW(h, nomValeur.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(texte.data()), &octets)
        != ERROR_SUCCESS)
        return std::nullopt;
    texte.resize(std::wcslen(texte.c_str()));
    return ValeurRegistre{true, Utf8(texte)};
}

bool OuvreFichier(const std::string& chemin, void* fenetre)
{
    const std::wstring large = Large(chemin);
    // ShellExecuteW reports success by a value greater than 32.
    const auto resultat = reinterpret_cast<INT_PTR>(
        ShellExecuteW(static_cast<HWND>(fenetre), L"open", large.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return resultat > 32;
}

bool JoueBip(Bip bip)
{
    return MessageBeep(static_cast<UINT>(bip)) != FALSE;
}

void Clignote(void* fenetre, bool inverse)
{
    if (fenetre)
        FlashWindow(static_cast<HWND>(fenetre), inverse ? TRUE : FALSE);
}

EtatMemoire Memoire()
{
    EtatMemoire etat;
    MEMORYSTATUSEX statut{};
    statut.dwLength = sizeof statut;
    if (GlobalMemoryStatusEx(&statut)) {
        etat.totalOctets = statut.ullTotalPhys;
        etat.chargePourcent = static_cast<int>(statut.dwMemoryLoad);
        etat.disponibleOctets = statut.ullAvailPhys;
    }
    return etat;
}

} // namespace orvane::win32

#endif
