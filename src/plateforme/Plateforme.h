#pragma once
// What the windows ask of the system: the registry, the documents folder, the shell's "open",
// sounds, flashing, the message-box typeface, memory figures and the clipboard. Behind one
// small interface so that tests can watch what would be opened, played or copied.
#include "systeme/Registre.h"
#include "systeme/Systeme.h"

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace orvane {

class Plateforme {
public:
    virtual ~Plateforme() = default;

    virtual const Registre& registre() const = 0;
    // The user's documents folder.
    virtual std::string DossierDocuments() const = 0;
    // The shell's default action for the file or folder; false when the system had no way to
    // open it, so that the caller can give the user its path instead.
    virtual bool OuvreFichier(const std::string& chemin, QWidget* parent) = 0;
    virtual void JoueBip(Bip bip) = 0;
    // Draws attention to the window: inverse true flashes it, false restores it.
    virtual void Clignote(QWidget* fenetre, bool inverse) = 0;
    // The typeface of the desktop theme's message boxes, when it defines one.
    virtual std::optional<QFont> PoliceBoiteMessage() const = 0;
    virtual EtatMemoire Memoire() const = 0;
    // Plain text; nothing is reported when the clipboard is not available.
    virtual void CopiePressePapier(const QString& texte) = 0;
};

// The platform in use: the real one unless a test has put another in its place.
Plateforme& plateforme();

// Puts a platform in place for the life of the object.
class PlateformeSubstituee {
public:
    explicit PlateformeSubstituee(Plateforme& remplacante);
    ~PlateformeSubstituee();
    PlateformeSubstituee(const PlateformeSubstituee&) = delete;
    PlateformeSubstituee& operator=(const PlateformeSubstituee&) = delete;

private:
    Plateforme* precedente_;
};

// The registry. On Windows the current user's hive itself, opened for reading only. Elsewhere
// QSettings in native format: a key \Software\A\B\rest is the settings of organisation A and
// application B, group rest.
class RegistreQt : public Registre {
public:
    std::optional<ValeurRegistre> Lit(const std::string& cle, const std::string& nom) const override;
};

} // namespace orvane
