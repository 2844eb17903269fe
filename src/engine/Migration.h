#pragma once
// One migration: the run over the parameters it was given, its steps and its importers. The
// run reaches the screen only through AffichageProgression.
#include "data/ExamenSource.h"
#include "data/FiguresComptes.h"
#include "data/LectureEnFond.h"
#include "engine/AffichageProgression.h"
#include "engine/CheminDossier.h"
#include "engine/EtatRun.h"
#include "engine/FichiersRun.h"
#include "engine/Horloge.h"
#include "engine/JournalRun.h"
#include "engine/ParametresMigration.h"
#include "engine/RapportAnomalies.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class TdmBase;
struct VersionFichierInfo;

// Where the program's own file and the template dossier lie.
struct EmplacementProgramme {
    std::filesystem::path fichierProgramme; // read for the version line of the log
    std::filesystem::path dossierProgramme; // holds the template "Orvane10.ovm"
    static EmplacementProgramme Courant();  // the running program's
};

class Migration {
public:
    Migration(ParametresMigration parametres, TdmBase& dm, AffichageProgression& affichage, const Horloge& horloge,
              Hasard& hasard, EmplacementProgramme emplacement = EmplacementProgramme::Courant());
    ~Migration(); // removes a temporary dossier left behind
    Migration(const Migration&) = delete;
    Migration& operator=(const Migration&) = delete;

    const ParametresMigration& parametres() const { return parametres_; }
    // What changes as the rows are written, and the cancel flag.
    EtatRun& etat() { return etat_; }
    const EtatRun& etat() const { return etat_; }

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
    // What the run's examination found in the source, what the dossier will not receive included.
    const ExamenSource& examen() const { return examen_; }

    // The whole run. Errors propagate after every step's cleanup has run; the log of a
    // failed run ends with an empty line and the error's message.
    void LanceTraitement();
    // The cancel request: asks for confirmation and sets bAnnulation from the answer.
    void bAnnulerClick();
    void EcritLog(std::string_view ligne);
    // Starts the run log for sNomFicLog in a temporary file beside it; throws ErreurES.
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
    void SignaleMontantsNonNumeriques(const std::vector<MontantNonNumerique>& montants);
    // Reads the dossier back and compares it with the figures taken from the source after the
    // imports; a difference fails the run. Writes the log's check line.
    void VerifieDossier();

private:
    void Deroule(); // the run's steps
    // Refuses, before anything is written, a run that could not write its files or would
    // harm the source; then takes the lock on the dossier's path.
    void VerifieAvantTout();
    // The source's integrity check, which reads the whole file, runs alongside the run's first
    // steps. A damaged file is still refused as if before anything was written: the run waits
    // for the check before it keeps anything, and on any failure puts the check's message first.
    // Returns that message when the file is damaged.
    std::optional<std::string> SourceEndommagee();
    void EcritEnTeteJournal(const VersionFichierInfo& version, const DateHeure& debut);
    // The dossier made from the template in its temporary file. When that fails the run ends
    // here, said in the log and on screen, and this returns false.
    bool PrepareDossier();
    // Opens the source as one snapshot, runs every importer on it and takes from it the
    // figures of the self-check.
    void ImporteSource();
    // What the accounts program expects of a new dossier: a rate for every currency, the last
    // codes, the base currency, each account's number of entries.
    void PreparePremiereUtilisation();
    // The log's closing lines, the self-check and the dossier moved into place, or the
    // cancelled run's log.
    void Conclut();
    // Closes the log and moves it to `nom`; a log that cannot be moved stays where it was
    // written, and NomFicLogEcrit names it. With `ailleurs`, a log that cannot be moved there
    // goes to a free name beside it (« _log_echec-2.txt »), never left as a temporary file
    // that a later run would take for a killed run's.
    void PublieJournal(const std::string& nom, bool ailleurs = false);
    void EcritNonRepris();                       // the log's section on what the dossier does not receive
    void EchecAvant(const std::string& message); // the log's closing lines of a failed run
    void MetDossierEnPlace();
    void EcritAnomalies();
    // A pause that keeps the step visible: `AvanceBarreTotal`, events, 250 ms.
    void Cadence();
    // A filled bar stays in view: 11 rounds of events, each followed by 100 ms.
    void LaisseVoirLaBarre();
    Date aujourdhui() const { return horloge_.maintenant().date; }
    DateHeure maintenant() const { return horloge_.maintenant(); }

    TdmBase& dm_;
    AffichageProgression& affichage_;
    const Horloge& horloge_;
    Hasard& hasard_;
    EmplacementProgramme emplacement_;
    const ParametresMigration parametres_;
    JournalRun journal_;
    RapportAnomalies anomalies_;
    EtatRun etat_;
    FiguresDossier figuresSource_;
    ExamenSource examen_;
    std::optional<IntegriteEnFond> integrite_;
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
