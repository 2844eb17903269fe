#pragma once
// Opening a file on a desktop. The shell of Windows always has an answer; a Linux desktop may
// have no application for a file type (nothing opens ".ovd" files there) and then says
// nothing. The file is then shown in its folder, selected where the file manager allows.
#include <QString>
#include <QUrl>

#include <optional>

namespace orvane {

// What the desktop offers, behind an interface so that the choice can be tried in tests.
class ServicesBureau {
public:
    virtual ~ServicesBureau() = default;
    // The desktop entry that opens files of that MIME type: empty when none does, nothing
    // when the desktop cannot be asked.
    virtual std::optional<QString> ApplicationParDefaut(const QString& typeMime) = 0;
    // The desktop's "open" for a file or a folder; false when it could not be started.
    virtual bool OuvreUrl(const QUrl& url) = 0;
    // The file selected in a window of the file manager (org.freedesktop.FileManager1).
    virtual bool MontreDansGestionnaire(const QUrl& fichier) = 0;
};

enum class Ouverture {
    Fichier,       // opened with its application
    FichierMontre, // shown, selected, in the file manager
    Dossier,       // the folder that holds it opened
    Rien,          // the desktop offered nothing
};

// Opens the file with the application of its type (known from its name); failing that shows
// it in the file manager; failing that opens its folder.
Ouverture OuvreFichierOuSonDossier(const QString& chemin, ServicesBureau& services);

// The desktop's services: xdg-mime, the toolkit's "open", the session bus.
ServicesBureau& ServicesBureauReels();

// The platform's "open" for a file: the shell's on Windows, OuvreFichierOuSonDossier elsewhere.
// False when nothing could be opened.
bool OuvreAvecLeBureau(const QString& chemin);

} // namespace orvane
