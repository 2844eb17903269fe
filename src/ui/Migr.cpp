/*
 * Builds the migration window and acts as the progress display that the run reports to. The first
 * non-spontaneous show fills in the two paths and posts a private event. Handling that event runs
 * the whole migration on the GUI thread. While it runs, the engine calls back the caption, bar and
 * event methods here, and TraiteEvenements lets queued clicks through, so "Annuler" is handled
 * mid-run. A cancel pressed during the run is only recorded in `fermetureDemandee_`, and the
 * window closes once the run returns. A run that throws leaves the window open in a failure state
 * whose single button closes it.
 */
#include "ui/Migr.h"

#include "apparence/TexteQt.h"
#include "dialogs/ErreurDefaut.h"
#include "dialogs/MsgDlgV.h"
#include "ui/Application.h"
#include "ui/EnTete.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace orvane {

namespace {

// The private request that starts the run once the window is on screen (WM_USER + 20 on Windows).
const QEvent::Type requeteLancement = static_cast<QEvent::Type>(1044);

// Every bar starts empty over 0..maximum, with no percentage text drawn on it.
QProgressBar* Barre(const QString& nom, int maximum, QWidget* parent)
{
    auto* barre = new QProgressBar(parent);
    barre->setObjectName(nom);
    barre->setRange(0, maximum);
    barre->setValue(0);
    barre->setTextVisible(false);
    barre->setMinimumHeight(17);
    return barre;
}

} // namespace

QString LegendeFrancaise(QString legende)
{
    // « opérations: 46943 » reads « opérations : 46 943 »: a no-break space before the colon,
    // digits grouped by three.
    static const QRegularExpression deuxPoints(QStringLiteral("(\\S):"));
    // `\1` puts back the character that preceded the colon.
    legende.replace(deuxPoints, QStringLiteral("\\1\u00a0:"));
    static const QRegularExpression nombre(QStringLiteral("\\d{4,}"));
    QString resultat;
    qsizetype depuis = 0;
    // Copies the text between matches as it is and swaps each match for its grouped form; `depuis`
    // is where the previous match ended.
    for (auto it = nombre.globalMatch(legende); it.hasNext();) {
        const auto trouve = it.next();
        resultat += legende.mid(depuis, trouve.capturedStart() - depuis);
        resultat += QLocale(QLocale::French).toString(trouve.captured().toLongLong());
        depuis = trouve.capturedEnd();
    }
    // Adds the tail after the last match; with no match at all, this is the whole caption.
    return resultat + legende.mid(depuis);
}

// `migration_` takes references to `horloge_` and `hasard_`, which are declared before it and so
// are built first. It also takes this window as its display.
TfMigration::TfMigration(QWidget* proprietaire, TdmBase& dm, ParametresMigration parametres,
                         EmplacementProgramme emplacement, double facteurPause)
    : TfAncModale(proprietaire),
      migration_(std::move(parametres), dm, *this, horloge_, hasard_, std::move(emplacement)),
      facteurPause_(facteurPause)
{
    setObjectName(QStringLiteral("fMigration"));
    setWindowTitle(QStringLiteral("Migration en cours"));
    // The close box and Alt+F4 ask to cancel, as "Annuler" and Escape do.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);

    enTete_ = new EnTete(QStringLiteral("Migration en cours, veuillez patienter..."), this);
    auto* enTete = enTete_;
    // Three 24×24 images, in this order, fill the right end of the header.
    for (const char* nom : {"source", "fleche", "dossier"}) {
        auto* image = new QLabel(enTete);
        image->setPixmap(Image(QString::fromLatin1(nom), QSize(24, 24)));
        enTete->droite()->addWidget(image);
    }
    principal->addWidget(enTete);

    auto* corps = new QVBoxLayout;
    corps->setContentsMargins(15, 12, 15, 12);
    corps->setSpacing(0);
    // Adds the gap, then the label, and hands the label back so that callers can keep the pointer.
    auto ajoute = [corps](QLabel* libelle, int espaceAvant) {
        corps->addSpacing(espaceAvant);
        corps->addWidget(libelle);
        return libelle;
    };
    lExplication1_ = ajoute(new QLabel(QStringLiteral("Le traitement de migration de vos données est en cours. Il peut "
                                                      "nécessiter plusieurs dizaines de minutes "),
                                       this),
                            0);
    lExplication2_
        = ajoute(new QLabel(QStringLiteral("en fonction du volume de données à traiter. Veuillez patienter..."), this),
                 2);

    auto* legendeSource = ajoute(new QLabel(QStringLiteral("Fichier Money Manager à convertir :"), this), 16);
    // The bold font is derived from a caption's font and set on both path labels once they exist.
    QFont gras = legendeSource->font();
    gras.setBold(true);
    lNomFicMNY = ajoute(new LibelleChemin(this), 3);
    lNomFicMNY->setObjectName(QStringLiteral("lNomFicMNY"));
    ajoute(new QLabel(QStringLiteral("Vers le dossier de comptes Orvane :"), this), 10);
    lNomFicOVD = ajoute(new LibelleChemin(this), 3);
    lNomFicOVD->setObjectName(QStringLiteral("lNomFicOVD"));
    lNomFicMNY->setFont(gras);
    lNomFicOVD->setFont(gras);

    lTableEnCours = ajoute(new QLabel(QStringLiteral("<Table en cours de traitement>"), this), 22);
    lTableEnCours->setObjectName(QStringLiteral("lTableEnCours"));
    // Captions come from the run; plain text keeps angle brackets, such as the placeholder's, from
    // being read as markup.
    lTableEnCours->setTextFormat(Qt::PlainText);
    corps->addSpacing(4);
    // The range of 100 matches the default `maxTable_`.
    pbTable = Barre(QStringLiteral("pbTable"), 100, this);
    pbTable->setAccessibleName(QStringLiteral("Progression de l'étape en cours"));
    corps->addWidget(pbTable);
    lTotal = ajoute(new QLabel(QStringLiteral("Total effectué :"), this), 16);
    lTotal->setObjectName(QStringLiteral("lTotal"));
    corps->addSpacing(4);
    pbTotal = Barre(QStringLiteral("pbTotal"), maxBarreTotal, this);
    pbTotal->setAccessibleName(QStringLiteral("Total effectué"));
    lTotal->setBuddy(pbTotal);
    corps->addWidget(pbTotal);
    corps->addStretch();
    principal->addLayout(corps, 1);

    auto* ligne = new QFrame(this);
    ligne->setFrameShape(QFrame::HLine);
    ligne->setFrameShadow(QFrame::Sunken);
    principal->addWidget(ligne);
    auto* bas = new QHBoxLayout;
    bas->setContentsMargins(15, 10, 15, 12);
    bas->addStretch();
    bAnnuler = new BoutonAjuste(QStringLiteral("Annuler"), this);
    bAnnuler->setObjectName(QStringLiteral("bAnnuler"));
    // Without this, a focused "Annuler" would become the default button and Enter would cancel.
    bAnnuler->setAutoDefault(false);
    connect(bAnnuler, &QPushButton::clicked, this, Protege([this] { bAnnulerClick(); }));
    bas->addWidget(bAnnuler);
    principal->addLayout(bas);

    FixeTaille(QSize(587, 373));
}

void TfMigration::showEvent(QShowEvent* evenement)
{
    TfAncModale::showEvent(evenement);
    // Spontaneous show events come from the window system; `demarree_` makes the run start at most
    // once.
    if (!evenement->spontaneous() && !demarree_) {
        demarree_ = true;
        FormShow();
    }
}

void TfMigration::FormShow()
{
    // The cancel flag is cleared before each start.
    migration_.etat().bAnnulation = false;
    lNomFicMNY->setText(TexteQt(migration_.parametres().sNomFicMNY));
    lNomFicOVD->setText(TexteQt(migration_.parametres().sNomFicOVD));
    // The labels elide the middle of the path, so the tooltip carries the full path.
    lNomFicMNY->setToolTip(lNomFicMNY->text());
    lNomFicOVD->setToolTip(lNomFicOVD->text());
    // The run starts from the event loop, once the window is on screen.
    QCoreApplication::postEvent(this, new QEvent(requeteLancement));
}

bool TfMigration::event(QEvent* evenement)
{
    if (evenement->type() == requeteLancement) {
        // Returns only when the whole run has ended.
        LanceRequete();
        return true;
    }
    return TfAncModale::event(evenement);
}

void TfMigration::LanceRequete()
{
    enCours_ = true;
    try {
        migration_.LanceTraitement();
    } catch (...) {
        // The run has cleaned up behind itself; the window stays open as the error left it,
        // saying that the migration failed.
        enCours_ = false;
        // The error is reported first; the window then switches to its failure state.
        AfficheErreurDefaut(std::current_exception());
        MontreEchec();
    }
    // Cleared on both paths, so a later "Annuler" closes the window at once.
    enCours_ = false;
    // A press of "Annuler" during the run closes the window as soon as the run has let go.
    if (fermetureDemandee_ && isVisible())
        done(mrCancel);
}

void TfMigration::MontreEchec()
{
    echec_ = true;
    setWindowTitle(QStringLiteral("Échec de la migration"));
    // The header's title label is looked up by object name; if none exists, only the window title
    // changes.
    if (auto* titre = enTete_->findChild<QLabel*>(QStringLiteral("lTitre")))
        titre->setText(QStringLiteral("La migration a échoué"));
    lExplication1_->setText(
        QStringLiteral("Le traitement s'est arrêté sur l'erreur signalée\u00a0: votre nouveau dossier "
                       "de comptes n'a pas été créé."));
    // The log is named only when the run wrote one.
    const std::string& journal = migration_.NomFicLogEcrit();
    lExplication2_->setText(journal.empty()
                                ? QStringLiteral("Le traitement s'est arrêté avant d'écrire son compte rendu.")
                                : QStringLiteral("Le compte rendu du traitement en donne le détail\u00a0:\n%1")
                                      .arg(QDir::toNativeSeparators(TexteQt(journal))));
    bAnnuler->setText(QStringLiteral("Fermer"));
    bAnnuler->setEnabled(true);
    bAnnuler->setDefault(true);
    bAnnuler->setFocus();
    unsetCursor();
    if (layout()) {
        // The new texts may take more lines: the window grows to show them whole.
        // (activate() refreshes the nested layouts' cached sizes, which invalidate() alone does not).
        layout()->invalidate();
        layout()->activate();
        // The window only grows and never shrinks below its current size.
        setFixedSize(size().expandedTo(layout()->totalMinimumSize()));
    }
}

void TfMigration::bAnnulerClick()
{
    // The result is set first, so a deferred close in LanceRequete also ends with `mrCancel`.
    setResult(mrCancel);
    if (echec_) {
        // The run has stopped already: nothing is left to cancel, nothing to ask.
        done(mrCancel);
        return;
    }
    // The run receives the request and decides what to do with it. While it is going, the close
    // waits until LanceTraitement returns; before or after the run, the window closes at once.
    migration_.bAnnulerClick();
    if (enCours_)
        fermetureDemandee_ = true;
    else
        done(mrCancel);
}

void TfMigration::reject()
{
    // While the run keeps the button disabled, Escape does nothing.
    if (bAnnuler->isEnabled())
        bAnnuler->click();
}

void TfMigration::closeEvent(QCloseEvent* evenement)
{
    // The close box and Alt+F4 are "Annuler" (or "Fermer" after a failure): the run asks first.
    evenement->ignore();
    if (echec_)
        done(mrCancel);
    else if (bAnnuler->isEnabled())
        bAnnuler->click();
}

namespace {
constexpr qint64 intervalleLegende = 50; // ms: about twenty redraws a second
} // namespace

void TfMigration::AfficheEtape(const std::string& texte)
{
    // Step captions are always shown at once. Other captions that arrive within 50 ms of the last
    // one shown wait, each replacing the one before. Example: counts at 0, 10, 30 and 60 ms. 0 is
    // shown because the timer is not yet started. 10 waits and is replaced by 30. 60 is shown
    // directly.
    if (!EstLegendeEtape(texte) && derniereLegende_.isValid() && derniereLegende_.elapsed() < intervalleLegende) {
        legendeEnAttente_ = texte;
        return;
    }
    MontreLegende(texte);
}

void TfMigration::MontreLegende(const std::string& texte)
{
    // The caption shown supersedes any waiting one.
    legendeEnAttente_.clear();
    lTableEnCours->setText(LegendeFrancaise(TexteQt(texte)));
    derniereLegende_.start();
}

void TfMigration::FixePosition(QProgressBar* barre, int position, int maximum)
{
    // Values outside 0..maximum are pinned to its ends.
    barre->setValue(std::clamp(position, 0, maximum));
}

void TfMigration::FixeBarreTable(int position)
{
    FixePosition(pbTable, position, maxTable_);
}

void TfMigration::FixeMaxBarreTable(int maximum)
{
    // A negative maximum counts as 0.
    maxTable_ = std::max(maximum, 0);
    // A range of 0 to 0 would show the toolkit's busy animation: such a bar stays empty instead.
    pbTable->setMaximum(std::max(maxTable_, 1));
    // The current value is pinned again; with a maximum of 0 it becomes 0, so the bar stays empty.
    FixePosition(pbTable, pbTable->value(), maxTable_);
}

void TfMigration::AvanceBarreTable()
{
    FixePosition(pbTable, pbTable->value() + 1, maxTable_);
}

void TfMigration::RemplitBarreTable()
{
    // Full, also after a table without rows, whose bar holds a range of one.
    pbTable->setValue(pbTable->maximum());
}

void TfMigration::AvanceBarreTotal()
{
    FixePosition(pbTotal, pbTotal->value() + 1, maxBarreTotal);
}

void TfMigration::RemplitBarreTotal()
{
    FixePosition(pbTotal, maxBarreTotal, maxBarreTotal);
}

void TfMigration::TraiteEvenements()
{
    // The waiting text is moved into a temporary because MontreLegende clears `legendeEnAttente_`
    // before using its argument. A reference to the member would arrive empty.
    if (!legendeEnAttente_.empty() && derniereLegende_.elapsed() >= intervalleLegende)
        MontreLegende(std::string(std::move(legendeEnAttente_)));
    // Emitted before the queued events run, so receivers act before a pending click is handled.
    emit evenementsTraites();
    // This is where "Annuler", repaints and other input run during the migration, re-entering this
    // window.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TfMigration::Pause(int millisecondes)
{
    // A factor of 0 or less skips the pause. Otherwise 200 ms at a factor of 0.1 sleeps 20 ms,
    // blocking the GUI thread meanwhile.
    if (facteurPause_ > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(millisecondes * facteurPause_));
}

void TfMigration::CurseurOccupe(bool occupe)
{
    if (occupe)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void TfMigration::ActiveAnnuler(bool actif)
{
    bAnnuler->setEnabled(actif);
}

std::string TfMigration::TitreFenetre() const
{
    return TexteStd(windowTitle());
}

void TfMigration::SignaleErreur(const std::string& titre, const std::string& instruction, const std::string& contenu)
{
    MsgDlgErreur(this, TexteQt(titre), TexteQt(instruction), TexteQt(contenu));
}

bool TfMigration::DemandeConfirmation(const std::string& titre, const std::string& instruction,
                                      const std::string& contenu)
{
    // Any answer other than `idOui` counts as no.
    return MsgDlgQuestion(this, TexteQt(titre), TexteQt(instruction), TexteQt(contenu)) == idOui;
}

void TfMigration::FermeFenetre()
{
    // Closes at once, whether or not the run is going.
    done(mrCancel);
}

} // namespace orvane
