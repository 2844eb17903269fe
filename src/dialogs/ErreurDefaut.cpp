/*
 * Reports an exception that escaped its handler. It shows the message of the innermost nested
 * error, with a full stop added, in a critical box titled after the executable. A silent abort
 * shows nothing.
 */
#include "dialogs/ErreurDefaut.h"

#include "common/Erreurs.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace orvane {

namespace {

QString MessageDe(const std::exception& erreur)
{
    try {
        // Rethrows the nested cause only when the error carries one. Recursion reaches the
        // innermost cause; a cause that is no std::exception yields an empty message.
        std::rethrow_if_nested(erreur);
    } catch (const std::exception& cause) {
        return MessageDe(cause);
    } catch (...) {
        return {};
    }
    return QString::fromUtf8(erreur.what());
}

} // namespace

QString MessageAffiche(const QString& message)
{
    // Only a last character coded above the full stop gets one: "Fin" gives "Fin.", while "Fin!"
    // is kept.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

QString TitreProgramme(const QString& nomFichier)
{
    const QString nom = nomFichier.section(u'.', 0, 0);
    return nom.left(1) + nom.mid(1).toLower();
}

QString MessageInterne(const std::exception_ptr& erreur)
{
    try {
        std::rethrow_exception(erreur);
    } catch (const std::exception& e) {
        return MessageDe(e);
    } catch (...) {
        return QStringLiteral("Erreur inconnue");
    }
}

void AfficheErreurDefaut(const std::exception_ptr& erreur) noexcept
{
    try {
        try {
            std::rethrow_exception(erreur);
        } catch (const AbandonSilencieux&) {
            return;
        } catch (...) {
        }
        QMessageBox boite(QMessageBox::Critical,
                          TitreProgramme(QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
                          MessageAffiche(MessageInterne(erreur)), QMessageBox::Ok, QApplication::activeWindow());
        boite.exec();
    } catch (...) {
        // Nothing is left to report with.
    }
}

} // namespace orvane
