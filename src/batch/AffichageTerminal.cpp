/*
 * Shows batch progress: on a terminal, one line holding both bars and the step text, redrawn in
 * place at most every 100 ms unless forced; elsewhere, only step captions, one line each. The
 * signal handler sets a shared atomic flag that TraiteEvenements polls and hands to
 * surDemandeAnnulation. termineLigne closes the progress line before any other text, so messages
 * never land on it.
 */
#include "batch/AffichageTerminal.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ostream>

namespace orvane {

namespace {

// Written by the signal handler and read and cleared by demandee; atomic because a handler may
// interrupt the polling thread.
std::atomic<bool> interruption{false};

extern "C" void SurInterruption(int)
{
    interruption = true;
}

std::string Barre(int position, int maximum, int largeur)
{
    // For example, position 3 of maximum 4 at width 20 gives 15 '#' then 5 spaces; a maximum of 0
    // gives an empty bar, and clamp keeps an overshoot inside the brackets.
    const int plein = maximum > 0 ? std::clamp(position * largeur / maximum, 0, largeur) : 0;
    return "[" + std::string(static_cast<std::size_t>(plein), '#')
           + std::string(static_cast<std::size_t>(largeur - plein), ' ') + "]";
}

} // namespace

// Ctrl+C, and the requests to stop that a logout or a service manager sends: each one is a
// cancellation, so that the temporary dossier is removed and the existing one kept.
const int signauxAnnulation[] = {
    SIGINT,
#ifdef SIGTERM
    SIGTERM,
#endif
#ifdef SIGHUP
    SIGHUP,
#endif
};

InterceptionInterruption::InterceptionInterruption()
{
    // Clears a request left over from an earlier interception.
    interruption = false;
    for (const int signal : signauxAnnulation)
        std::signal(signal, SurInterruption);
}

InterceptionInterruption::~InterceptionInterruption()
{
    for (const int signal : signauxAnnulation)
        std::signal(signal, SIG_DFL);
}

bool InterceptionInterruption::demandee()
{
    // Exchanging clears the flag, so several presses between two polls count as one request.
    return interruption.exchange(false);
}

AffichageTerminal::AffichageTerminal(std::ostream& sortie, bool terminal) : sortie_(sortie), terminal_(terminal)
{
}

AffichageTerminal::~AffichageTerminal()
{
    termineLigne();
}

void AffichageTerminal::termineLigne()
{
    if (ligneEnCours_) {
        sortie_ << '\n' << std::flush;
        ligneEnCours_ = false;
    }
}

void AffichageTerminal::redessine(bool force)
{
    if (!terminal_)
        return;
    const auto maintenant = std::chrono::steady_clock::now();
    // Unforced redraws wait 100 ms since the last one.
    if (!force && maintenant - dernierDessin_ < std::chrono::milliseconds(100))
        return;
    dernierDessin_ = maintenant;
    // "\r\033[K" goes back to the start of the line and erases it, so the new text replaces the
    // old rather than trailing it.
    sortie_ << "\r\033[K" << Barre(positionTotal_, maxBarreTotal, 15) << ' ' << Barre(positionTable_, maxTable_, 20)
            << ' ' << etape_ << std::flush;
    ligneEnCours_ = true;
}

void AffichageTerminal::AfficheEtape(const std::string& texte)
{
    etape_ = texte;
    // A caption is drawn at once; other step texts wait for the next unthrottled redraw.
    if (terminal_)
        redessine(EstLegendeEtape(texte));
    else if (EstLegendeEtape(texte))
        sortie_ << texte << '\n' << std::flush;
}

void AffichageTerminal::FixeBarreTable(int position)
{
    positionTable_ = position;
}

void AffichageTerminal::FixeMaxBarreTable(int maximum)
{
    maxTable_ = maximum;
}

void AffichageTerminal::AvanceBarreTable()
{
    ++positionTable_;
}

void AffichageTerminal::RemplitBarreTable()
{
    positionTable_ = maxTable_;
    redessine(true);
}

void AffichageTerminal::AvanceBarreTotal()
{
    positionTotal_ = std::min(positionTotal_ + 1, maxBarreTotal);
    redessine(true);
}

void AffichageTerminal::RemplitBarreTotal()
{
    positionTotal_ = maxBarreTotal;
    redessine(true);
}

void AffichageTerminal::TraiteEvenements()
{
    redessine(false);
    // While cancelling is off, demandee is not called, so a press stays pending until it is on
    // again.
    if (annulerActif_ && InterceptionInterruption::demandee() && surDemandeAnnulation)
        surDemandeAnnulation();
}

void AffichageTerminal::Pause(int)
{
    // The batch converter does not pace the run.
}

void AffichageTerminal::CurseurOccupe(bool)
{
}

void AffichageTerminal::ActiveAnnuler(bool actif)
{
    annulerActif_ = actif;
}

std::string AffichageTerminal::TitreFenetre() const
{
    return "Migration en cours";
}

void AffichageTerminal::SignaleErreur(const std::string&, const std::string& instruction, const std::string& contenu)
{
    // Ends the progress line first, so the message starts on a fresh line.
    termineLigne();
    sortie_ << instruction << '\n' << contenu << '\n' << std::flush;
}

bool AffichageTerminal::DemandeConfirmation(const std::string&, const std::string& instruction, const std::string&)
{
    // Ctrl+C is the user's confirmed request: there is no one to ask further.
    termineLigne();
    sortie_ << instruction << " Oui (Ctrl+C).\n" << std::flush;
    return true;
}

void AffichageTerminal::AnnonceSource(const ExamenSource& examen)
{
    termineLigne();
    sortie_ << examen.Resume() << '\n';
    if (!examen.nonRepris.empty())
        sortie_ << examen.ResumeNonRepris() << '\n';
    sortie_ << std::flush;
}

void AffichageTerminal::FermeFenetre()
{
    termineLigne();
}

} // namespace orvane
