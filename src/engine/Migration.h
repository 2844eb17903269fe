#pragma once
// One migration: its parameters, its state, the run and the importers. The run reaches
// the screen only through AffichageProgression.
#include "data/FiguresComptes.h"
#include "engine/AffichageProgression.h"
#include "engine/CheminDossier.h"
#include "engine/FichiersRun.h"
#include "engine/Horloge.h"
#include "engine/JournalRun.h"
#include "engine/RapportAnomalies.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

class TdmBase;

// Where the program's own file and the template dossier lie.
struct EmplacementProgramme {
    std::filesystem::path fichierProgramme; // read for the version line of the log
    std::filesystem::path dossierProgramme; // holds the template "Orvane10.ovm"
    static EmplacementProgramme Courant();  // the running program's
};

class Migration {
public:
    Migration(TdmBase& dm, AffichageProgression& affichage, const Horloge& horloge, Hasard& hasard,
              EmplacementProgramme emplacement = EmplacementProgramme::Courant());
    ~Migration(); // removes a temporary dossier left behind
    Migration(const Migration&) = delete;
    Migration& operator=(const Migration&) = delete;

    // Run parameters, set before the run.
    std::string sNomFicMNY; // source file
    std::string sNomFicOVD; // dossier to create
    std::string sNomFicLog; // run log
    std::string sNom;
    std::string sPrenom;

    // Run state, shared with the importers.
    std::string sDeviseDossier;
    std::int32_t iDerCodeEcri = 0;
    std::int32_t iDerCodeVentil = 0;
    std::int32_t iDerCodeEch = 0;
    bool bAnnulation = false;

    // Outcome.
    bool bTrtOK = false;
    // Rows kept with a warning and rows left out, listed at the end of the log.
    RapportAnomalies& anomalies() { return anomalies_; }
    const RapportAnomalies& anomalies() const { return anomalies_; }
    // The log this run wrote: sNomFicLog after a completed run; after a failed or cancelled
    // one a name that says so (NomFichierLogFin), so that the log of the dossier the run
    // leaves in place is never lost. Empty when the run stopped before its log existed.
    const std::string& NomFicLogEcrit() const { return sNomFicLogEcrit_; }
    // Why the run failed, as reported (also when the run itself showed the error).
    const std::string& MessageEchec() const { return sMessageEchec_; }

    // The whole run. Errors propagate after every step's cleanup has run; the log of a
    // failed run ends with an empty line and the error's message.
    void LanceTraitement();
    // The cancel request: asks for confirmation and sets bAnnulation from the answer.
    void bAnnulerClick();
    void EcritLog(std::string_view ligne);
    // Starts the run log for sNomFicLog (the run's step 3), in a temporary file beside it;
    // throws ErreurES.
    void CreeJournal();

    // The dossier is built in this file beside sNomFicOVD and moved over it only once the
    // run has completed, so that a failed or cancelled run never harms an existing file.
    const std::filesystem::path& fichierProvisoire() const { return fichierProvisoire_; }
    // The file the log is being written to, until the run moves it into place.
    const std::filesystem::path& fichierProvisoireLog() const { return journal_.fichierProvisoire(); }
    // Clean-up after a failed or cancelled run: removes the temporary dossier, never the
    // file at sNomFicOVD. Returns false when it could not be removed.
    bool SupprimeDossierProvisoire();

    // Steps of the run, public so that each can be exercised on its own.
    bool CreeDossier();
    void CompleteDevises();
    void MajNbOperComptes();
    void EcritDossier();

    // The importers, in run order. Each returns the number of rows it wrote.
    int ImporteDevises();
    int ImporteTauxChange();
    int ImporteCategories();
    int ImporteTiers();
    int ImporteComptes();
    int ImporteBiens();
    int ImporteOperations();
    int ImporteEcheances();
    // Amounts stored as text that is not a number: read as the accounts program reads them,
    // and listed as warnings.
    void SignaleMontantsNonNumeriques();
    // Reads the dossier back and compares it with the figures taken from the source after the
    // imports; a difference fails the run. Writes the log's check line.
    void VerifieDossier();

    TdmBase& dm() { return dm_; }
    AffichageProgression& affichage() { return affichage_; }
    Hasard& hasard() { return hasard_; }
    Date aujourdhui() const { return horloge_.maintenant().date; }
    DateHeure maintenant() const { return horloge_.maintenant(); }
    // A pause that keeps the step visible: `AvanceBarreTotal`, events, 250 ms.
    void Cadence();

private:
    void Deroule(); // the run's steps
    // Closes the log and moves it to `nom`; a log that cannot be moved stays where it was
    // written, and NomFicLogEcrit names it.
    void PublieJournal(const std::string& nom);
    void EchecAvant(const std::string& message); // the log's closing lines of a failed run
    void MetDossierEnPlace();
    // A filled bar stays in view: 11 rounds of events, each followed by 100 ms.
    void LaisseVoirLaBarre();

    TdmBase& dm_;
    AffichageProgression& affichage_;
    const Horloge& horloge_;
    Hasard& hasard_;
    EmplacementProgramme emplacement_;
    JournalRun journal_;
    RapportAnomalies anomalies_;
    FiguresDossier figuresSource_;
    void EcritAnomalies();
    VerrouCible verrou_;
    std::string sNomFicLogEcrit_;
    std::string sMessageEchec_;
    std::string motifEchecCreation_; // why CreeDossier failed, for the log and the message
    std::filesystem::path fichierProvisoire_;
};

// The suffixes of the log of a run that did not complete: "famille_log_echec.txt".
inline constexpr const char* suffixeLogEchec = "_echec";
inline constexpr const char* suffixeLogAnnule = "_annule";

} // namespace orvane
