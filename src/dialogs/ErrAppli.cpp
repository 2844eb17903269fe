/*
 * Turns the execution error window into the fatal one. The constructor swaps in the design
 * typeface. FormateArguments fills a printf-like format, and AfficheErreurAppli builds the report,
 * shows it modally, then closes the main window.
 */
#include "dialogs/ErrAppli.h"

#include "plateforme/Plateforme.h"
#include "apparence/Apparence.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStringList>

#include <memory>

namespace orvane {

TfErrAppli::TfErrAppli(QWidget* parent) : TfErrExec(parent)
{
    setObjectName(QStringLiteral("fErrAppli"));
    setWindowTitle(QStringLiteral("Erreur de l'application"));
    const QFont police = PoliceConception();
    setFont(police);
    // The memos keep their bold on the new typeface.
    QFont gras = police;
    gras.setBold(true);
    // Set after the dialog's own font, so both text areas take the new typeface and stay bold.
    Memo1->setFont(gras);
    mMsg->setFont(gras);
}

QString FormateArguments(const QString& format, const QVariantList& arguments)
{
    QString resultat;
    qsizetype suivant = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A lone % at the very end of the format is copied as is.
        if (c != u'%' || i + 1 >= format.size()) {
            resultat += c;
            continue;
        }
        // Example: "%s vaut %d%%" with {"x", 3} gives "x vaut 3%". With no argument left, or a
        // letter other than s or d, only the % is copied here and the letter follows on the next
        // turn, so "%s" stays in the text.
        const QChar type = format[i + 1];
        if (type == u'%') {
            resultat += u'%';
            ++i;
        } else if ((type == u's' || type == u'd') && suivant < arguments.size()) {
            const QVariant& argument = arguments[suivant++];
            // %d goes through toLongLong, so a value that is not a number prints as 0.
            resultat += type == u'd' ? QString::number(argument.toLongLong()) : argument.toString();
            ++i;
        } else {
            resultat += c;
        }
    }
    return resultat;
}

void AfficheErreurAppli(const QString& unite, const QString& routine, int ligne, const QString& format,
                        const QVariantList& arguments)
{
    {
        // The inner block destroys the window once exec returns, before the main window is closed.
        auto fenetre = std::make_unique<TfErrAppli>();
        const QDateTime maintenant = QDateTime::currentDateTime();
        const QStringList lignes = {
            QString(),
            QStringLiteral("Erreur de l'application"),
            QStringLiteral("%1/%2/%3").arg(unite, routine).arg(ligne),
            maintenant.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            QString(),
            FormateArguments(format, arguments),
            QString(),
            QStringLiteral("Ces informations ont été copiées dans le presse-papier"),
            QString(),
            QStringLiteral("Appuyer sur le bouton 'Fermer' pour quitter l'application."),
        };
        fenetre->mMsg->clear();
        fenetre->mMsg->setPlainText(lignes.join(u'\n'));
        // The clipboard copy joins the lines with CR LF; the window uses LF alone.
        plateforme().CopiePressePapier(lignes.join(QStringLiteral("\r\n")));
        fenetre->exec();
    }
    // With no main window, nothing is closed and the function just returns.
    if (QWidget* principale = FenetrePrincipale())
        principale->close();
}

} // namespace orvane
