/*
 * Opens a file on desktops other than Windows and macOS by trying three things in order: the
 * file's default application, then the file selected in the file manager, then its folder.
 * ServicesXdg answers these through xdg-mime, the toolkit's open and the session bus. One static
 * instance serves every call, and tests can pass their own ServicesBureau to
 * OuvreFichierOuSonDossier.
 */
#include "plateforme/OuvertureBureau.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#ifdef ORVANE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace orvane {

namespace {

class ServicesXdg : public ServicesBureau {
public:
    std::optional<QString> ApplicationParDefaut(const QString& typeMime) override
    {
        const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
        // Without xdg-mime on the PATH the desktop cannot be asked, which the caller treats
        // differently from an empty answer.
        if (xdgMime.isEmpty())
            return std::nullopt;
        QProcess requete;
        requete.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), typeMime});
        // A query that takes over 5 s is killed, waited on briefly so the process ends, and read
        // as no answer.
        if (!requete.waitForFinished(5000)) {
            requete.kill();
            requete.waitForFinished(1000);
            return std::nullopt;
        }
        // The output is trimmed, so a blank reply becomes an empty string, meaning no application
        // handles the type.
        return QString::fromLocal8Bit(requete.readAllStandardOutput()).trimmed();
    }

    bool OuvreUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }

    bool MontreDansGestionnaire([[maybe_unused]] const QUrl& fichier) override
    {
#ifdef ORVANE_DBUS
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return false;
        QDBusMessage appel = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.FileManager1"),
                                                            QStringLiteral("/org/freedesktop/FileManager1"),
                                                            QStringLiteral("org.freedesktop.FileManager1"),
                                                            QStringLiteral("ShowItems"));
        // ShowItems takes a list of URIs and a startup id, left empty here.
        appel << QStringList{fichier.toString()} << QString();
        // Blocks for up to 5 s; an error reply or a timeout gives false.
        return bus.call(appel, QDBus::Block, 5000).type() == QDBusMessage::ReplyMessage;
#else
        return false;
#endif
    }
};

} // namespace

Ouverture OuvreFichierOuSonDossier(const QString& chemin, ServicesBureau& services)
{
    const QFileInfo fichier(chemin);
    const QUrl url = QUrl::fromLocalFile(fichier.absoluteFilePath());
    // The type from the name only: by its content a dossier is just an SQLite file, which some
    // database browser may claim.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fichier, QMimeDatabase::MatchExtension);
    // A default type means the extension was not recognised, so no application is asked for.
    if (!type.isDefault()) {
        const std::optional<QString> application = services.ApplicationParDefaut(type.name());
        // Opens directly only when the desktop named an application or could not be asked. An
        // empty answer goes straight to the file manager, since opening would then show nothing.
        if ((!application || !application->isEmpty()) && services.OuvreUrl(url))
            return Ouverture::Fichier;
    }
    if (services.MontreDansGestionnaire(url))
        return Ouverture::FichierMontre;
    // The last resort is the folder that holds the file, opened as a URL.
    if (services.OuvreUrl(QUrl::fromLocalFile(fichier.absolutePath())))
        return Ouverture::Dossier;
    return Ouverture::Rien;
}

ServicesBureau& ServicesBureauReels()
{
    static ServicesXdg services;
    return services;
}

bool OuvreAvecLeBureau(const QString& chemin)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return QDesktopServices::openUrl(QUrl::fromLocalFile(chemin));
#else
    return OuvreFichierOuSonDossier(chemin, ServicesBureauReels()) != Ouverture::Rien;
#endif
}

} // namespace orvane
