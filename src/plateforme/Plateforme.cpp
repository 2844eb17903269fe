/*
 * Gives the program one Plateforme, reached through plateforme(). It is a Qt-based implementation
 * built on first use, which calls win32 helpers on Windows and Qt or Linux system files elsewhere.
 * PlateformeSubstituee puts another Plateforme in place for its own lifetime and restores the
 * previous one when destroyed, so substitutions nest when they end in reverse order. Off Windows,
 * RegistreQt reads registry-style keys through QSettings.
 */
#include "plateforme/Plateforme.h"

#include "plateforme/OuvertureBureau.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <cmath>

namespace orvane {

namespace {

class PlateformeQt : public Plateforme {
public:
    const Registre& registre() const override { return registre_; }

    std::string DossierDocuments() const override
    {
#ifdef Q_OS_WIN
        return DossierDocumentsRegistre(registre_);
#else
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
#endif
    }

    // On Windows the handle of the parent's top-level window is passed, or null when there is no
    // parent; elsewhere parent is not used.
    bool OuvreFichier(const std::string& chemin, [[maybe_unused]] QWidget* parent) override
    {
#ifdef Q_OS_WIN
        return win32::OuvreFichier(chemin, parent ? reinterpret_cast<void*>(parent->window()->winId()) : nullptr);
#else
        return OuvreAvecLeBureau(QString::fromStdString(chemin));
#endif
    }

    void JoueBip([[maybe_unused]] Bip bip) override
    {
#ifdef Q_OS_WIN
        win32::JoueBip(bip);
#else
        QApplication::beep();
#endif
    }

    // On Windows each call passes inverse on to the helper; elsewhere a call with inverse false
    // does nothing.
    void Clignote(QWidget* fenetre, bool inverse) override
    {
#ifdef Q_OS_WIN
        if (fenetre)
            win32::Clignote(reinterpret_cast<void*>(fenetre->window()->winId()), inverse);
#else
        // The toolkit flashes for a while on its own; restoring needs nothing.
        if (fenetre && inverse)
            QApplication::alert(fenetre, 500);
#endif
    }

    std::optional<QFont> PoliceBoiteMessage() const override
    {
        // Only a desktop theme that sets its own message-box font gives one different from the default.
        const QFont police = QApplication::font("QMessageBox");
        if (police == QApplication::font())
            return std::nullopt;
        return police;
    }

    EtatMemoire Memoire() const override
    {
#ifdef Q_OS_WIN
        return win32::Memoire();
#else
        EtatMemoire etat;
        // /proc/meminfo exists only on Linux; when it cannot be opened, the default EtatMemoire is
        // returned unchanged.
        QFile meminfo("/proc/meminfo");
        if (!meminfo.open(QIODevice::ReadOnly | QIODevice::Text))
            return etat;
        std::uint64_t totalKo = 0;
        std::uint64_t disponibleKo = 0;
        // Each line is collapsed to single blanks, so "MemTotal:    8000 kB" splits into name,
        // number and unit; the numbers are in kB.
        for (const QByteArray& ligne : meminfo.readAll().split('\n')) {
            const QList<QByteArray> champs = ligne.simplified().split(' ');
            if (champs.size() < 2)
                continue;
            if (champs[0] == "MemTotal:")
                totalKo = champs[1].toULongLong();
            else if (champs[0] == "MemAvailable:")
                disponibleKo = champs[1].toULongLong();
        }
        etat.totalOctets = totalKo * 1024;
        // The available figure is capped at the total, and the load is set only when the total is
        // known and not exceeded: a total of 8000 kB with 2000 available gives 75 %.
        etat.disponibleOctets = std::min(disponibleKo, totalKo) * 1024;
        if (totalKo > 0 && disponibleKo <= totalKo)
            etat.chargePourcent = static_cast<int>(
                std::lround(100.0 * static_cast<double>(totalKo - disponibleKo) / static_cast<double>(totalKo)));
        return etat;
#endif
    }

    void CopiePressePapier(const QString& texte) override
    {
        // When no clipboard is returned, the text is silently dropped.
        if (QClipboard* pressePapier = QGuiApplication::clipboard())
            pressePapier->setText(texte);
    }

private:
    RegistreQt registre_;
};

Plateforme& PlateformeReelle()
{
    static PlateformeQt reelle;
    return reelle;
}

// Stays null until a PlateformeSubstituee sets it; plateforme() then falls back to the real
// platform.
Plateforme* courante = nullptr;

} // namespace

Plateforme& plateforme()
{
    return courante ? *courante : PlateformeReelle();
}

// Remembers the platform it replaces, so nested substitutions unwind correctly when destroyed in
// reverse order.
PlateformeSubstituee::PlateformeSubstituee(Plateforme& remplacante) : precedente_(courante)
{
    courante = &remplacante;
}

PlateformeSubstituee::~PlateformeSubstituee()
{
    courante = precedente_;
}

#ifdef Q_OS_WIN
// The key is opened for reading only: QSettings would create it when it is missing.
std::optional<ValeurRegistre> RegistreQt::Lit(const std::string& cle, const std::string& nom) const
{
    return win32::RegistreWindows().Lit(cle, nom);
}
#else
std::optional<ValeurRegistre> RegistreQt::Lit(const std::string& cle, const std::string& nom) const
{
    // Only keys of the form Software\Org\App, optionally followed by more parts, are mapped:
    // Software\Org\App\Sub becomes organisation Org, application App and group Sub; any other key
    // gives nothing.
    QStringList parties = QString::fromStdString(cle).split('\\', Qt::SkipEmptyParts);
    if (parties.size() < 3 || parties[0].compare("Software", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QSettings reglages(QSettings::NativeFormat, QSettings::UserScope, parties[1], parties[2]);
    reglages.setFallbacksEnabled(false); // the current user's values only
    parties.erase(parties.begin(), parties.begin() + 3);
    // Any remaining parts become one nested group path joined with '/'.
    if (!parties.isEmpty())
        reglages.beginGroup(parties.join('/'));
    const QString nomValeur = QString::fromStdString(nom);
    if (!reglages.contains(nomValeur))
        return std::nullopt;
    const QVariant valeur = reglages.value(nomValeur);
    // A value that is present but not text gives an entry marked false with no string, which
    // differs from a missing value (nullopt).
    if (valeur.typeId() != QMetaType::QString)
        return ValeurRegistre{false, {}};
    return ValeurRegistre{true, valeur.toString().toStdString()};
}
#endif

} // namespace orvane
