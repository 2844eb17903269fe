#pragma once
// The system services of the wizard that need no toolkit. Their Win32 side lives here, apart
// from Qt, so that it is built and tested on its own (under Wine); the wizard's platform layer
// (src/plateforme) calls it.
#include "systeme/Registre.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

// System sounds, numbered as the Windows MessageBeep types.
enum class Bip : unsigned { Defaut = 0, Arret = 16, Question = 32, Exclamation = 48 };

struct EtatMemoire {
    std::uint64_t totalOctets = 0;      // physical memory
    int chargePourcent = 0;             // share of it in use, 0 to 100
    std::uint64_t disponibleOctets = 0; // physical memory available to programs
};

// The key under which Windows records the user's folders; "Personal" is the documents folder.
inline constexpr const char* cleDossiersShell
    = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* dossierDocumentsParDefaut = "C:\\Mes Documents";

// The documents folder as the registry records it, or "C:\Mes Documents" when it records none.
// A value that is not text raises an Erreur.
std::string DossierDocumentsRegistre(const Registre& registre);

#ifdef _WIN32
namespace win32 {

// The current user's hive, each key opened for reading only: a missing key is never created.
class RegistreWindows : public Registre {
public:
    std::optional<ValeurRegistre> Lit(const std::string& cle, const std::string& nom) const override;
};

// The shell's "open" verb on the file (a window handle, or null, owns any message it shows).
// False when the shell could not do it: missing file, no program for its type.
bool OuvreFichier(const std::string& chemin, void* fenetre);
// False when the sound could not be played.
bool JoueBip(Bip bip);
// Flashes the window's caption once (inverse true) or restores it (false); nothing without a window.
void Clignote(void* fenetre, bool inverse);
// Zero figures when the system does not give them.
EtatMemoire Memoire();

} // namespace win32
#endif

} // namespace orvane
