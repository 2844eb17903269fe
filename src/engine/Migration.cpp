#include "engine/Migration.h"
#include "common/Chemins.h"

#include "common/ALaSortie.h"
#include "common/Erreurs.h"
#include "common/FichiersSysteme.h"
#include "common/InfoVersion.h"
#include "common/MessageSysteme.h"
#include "common/Texte.h"
#include "data/DmBase.h"
#include "data/ExamenSource.h"
#include "data/LectureEnFond.h"
#include "engine/ReglesImport.h"

#include <array>
#include <cstdio>
#include <optional>

namespace orvane {

namespace {

// The importers in run order, each with the caption shown before it.
struct EtapeImport {
    const char* legende;
    int (Migration::*importeur)();
};

const std::array<EtapeImport, 8> etapesImport = {{
    {"Récupération des devises...", &Migration::ImporteDevises},
    {"Récupération des devises...", &Migration::ImporteTauxChange},
    {"Récupération des catégories...", &Migration::ImporteCategories},
    {"Récupération des tiers...", &Migration::ImporteTiers},
    {"Récupération des comptes...", &Migration::ImporteComptes},
    {"Récupération des biens...", &Migration::ImporteBiens},
    {"Récupération des opérations. Veuillez patienter...", &Migration::ImporteOperations},
    {"Récupération des échéances. Veuillez patienter...", &Migration::ImporteEcheances},
}};

bool MemeFichier(const std::string& a, const std::string& b)
{
    std::error_code erreur;
    if (std::filesystem::equivalent(CheminTexte(a), CheminTexte(b), erreur))
        return true;
    const auto absoluA = std::filesystem::absolute(CheminTexte(a), erreur).lexically_normal();
    const auto absoluB = std::filesystem::absolute(CheminTexte(b), erreur).lexically_normal();
    return absoluA == absoluB;
}

constexpr const char* ligneCopyright = "Copyright © Kelvra. Tous droits réservés.";
// The log's first line, also how a killed run's temporary log is recognised.
constexpr const char* premiereLigneJournal = "Outil de migration de fichier Money Manager EX vers Orvane";

} // namespace

EmplacementProgramme EmplacementProgramme::Courant()
{
    // The template lies beside the program in a build or on Windows; installed under a
    // prefix, the program is in bin/ and the template in share/migrmmex/.
    const auto fichier = CheminProgramme();
    const auto installe = fichier.parent_path().parent_path() / "share" / "migrmmex";
    std::error_code erreur;
    if (!std::filesystem::exists(fichier.parent_path() / "Orvane10.ovm", erreur)
        && std::filesystem::exists(installe / "Orvane10.ovm", erreur))
        return {fichier, installe};
    return {fichier, fichier.parent_path()};
}

Migration::Migration(ParametresMigration parametres, TdmBase& dm, AffichageProgression& affichage,
                     const Horloge& horloge, Hasard& hasard, EmplacementProgramme emplacement)
    : dm_(dm), affichage_(affichage), horloge_(horloge), hasard_(hasard), emplacement_(std::move(emplacement)),
      parametres_(std::move(parametres)), etat_(dm, affichage, journal_, anomalies_, horloge, hasard)
{
}

Migration::~Migration()
{
    SupprimeDossierProvisoire();
}

void Migration::EcritLog(std::string_view ligne)
{
    journal_.ecrit(ligne);
}

void Migration::CreeJournal()
{
    journal_.cree(CheminTexte(parametres_.sNomFicLog));
}

void Migration::bAnnulerClick()
{
    etat_.bAnnulation
        = affichage_.DemandeConfirmation(affichage_.TitreFenetre(), "Confirmez-vous l'annulation du traitement ?",
                                         "Si vous annulez le traitement, votre nouveau dossier ne sera pas créé.");
}

void Migration::Cadence()
{
    affichage_.AvanceBarreTotal();
    affichage_.TraiteEvenements();
    affichage_.Pause(250);
}

void Migration::LaisseVoirLaBarre()
{
    for (int i = 0; i < 11; ++i) {
        affichage_.TraiteEvenements();
        affichage_.Pause(100);
    }
}

bool Migration::SupprimeDossierProvisoire()
{
    if (fichierProvisoire_.empty())
        return true;
    if (dm_.dossier().ouverte())
        return false;
    std::error_code erreur;
    std::filesystem::remove(fichierProvisoire_, erreur);
    if (erreur)
        return false;
    fichierProvisoire_.clear();
    return true;
}

void Migration::MetDossierEnPlace()
{
    std::error_code erreur;
    RemplaceFichier(fichierProvisoire_, CheminTexte(parametres_.sNomFicOVD), erreur);
    if (erreur)
        throw ErreurES("Le nouveau dossier n'a pas pu être enregistré sous « " + parametres_.sNomFicOVD
                       + " » : " + MessageSysteme(erreur) + ".");
    fichierProvisoire_.clear();
}

void Migration::EcritNonRepris()
{
    if (examen_.nonRepris.empty())
        return;
    EcritLog("");
    EcritLog("Non repris, faute de place dans un dossier Orvane (à ressaisir au besoin) :");
    for (const auto& contenu : examen_.nonRepris)
        EcritLog("- " + contenu.Texte());
}

void Migration::EcritAnomalies()
{
    auto liste = [this](const std::vector<std::string>& lignes, std::int64_t nombre) {
        for (const auto& ligne : lignes)
            EcritLog(ligne);
        if (nombre > static_cast<std::int64_t>(lignes.size()))
            EcritLog(Formate(nombre - static_cast<std::int64_t>(lignes.size()) == 1 ? "… et %d autre, non détaillé"
                                                                                    : "… et %d autres, non détaillés",
                             nombre - static_cast<std::int64_t>(lignes.size())));
    };
    if (anomalies_.nombreAvertissements() > 0) {
        EcritLog("");
        // The lines the run adds itself agree in number; the importers' count lines keep theirs.
        EcritLog(Formate(anomalies_.nombreAvertissements() == 1 ? "%d avertissement" : "%d avertissements",
                         anomalies_.nombreAvertissements()));
        liste(anomalies_.avertissements(), anomalies_.nombreAvertissements());
    }
    EcritLog("");
    if (anomalies_.nombreRejets() == 0) {
        EcritLog("Aucune transaction rejetée");
    } else {
        EcritLog(Formate(anomalies_.nombreRejets() == 1 ? "%d transaction rejetée" : "%d transactions rejetées",
                         anomalies_.nombreRejets()));
        liste(anomalies_.rejets(), anomalies_.nombreRejets());
    }
}

void Migration::PublieJournal(const std::string& nom, bool ailleurs)
{
    if (!journal_.ouvert())
        return;
    const std::string provisoire = TexteChemin(journal_.fichierProvisoire());
    try {
        journal_.publie(CheminTexte(nom));
        sNomFicLogEcrit_ = nom;
        return;
    } catch (const ErreurES&) {
        // The path was checked before the run; something took it since.
    }
    for (int n = 2; ailleurs && n <= 9; ++n) {
        const std::string autre = NomFichierLogFin(nom, "-" + std::to_string(n));
        std::error_code erreur;
        if (std::filesystem::exists(std::filesystem::symlink_status(CheminTexte(autre), erreur)))
            continue;
        try {
            journal_.publie(CheminTexte(autre));
            sNomFicLogEcrit_ = autre;
            return;
        } catch (const ErreurES&) {
        }
    }
    // The lines are on the disk all the same: the message names the file that holds them.
    journal_.laisse();
    sNomFicLogEcrit_ = provisoire;
}

void Migration::EchecAvant(const std::string& message)
{
    if (!journal_.ouvert())
        return;
    try {
        EcritLog("");
        EcritLog(message);
    } catch (const ErreurES&) {
        // A log that cannot be written keeps the lines it has.
    }
    PublieJournal(NomFichierLogFin(parametres_.sNomFicLog, suffixeLogEchec), true);
}

void Migration::LanceTraitement()
{
    sNomFicLogEcrit_.clear();
    sMessageEchec_.clear();
    examen_ = {};
    bTrtOK = false;
    try {
        Deroule();
    } catch (const std::exception& e) {
        // A failure met before the run's own clean-up of the dossier took over (a log line that
        // cannot be written just after the template copy) leaves it open: closed here, so
        // that the temporary dossier can go.
        try {
            dm_.FermeBaseOVD();
        } catch (const std::exception&) {
            // The temporary dossier is removed all the same.
        }
        // Once the dossier is in place the run has succeeded: its log is already moved.
        if (!bTrtOK) {
            // A damaged source is refused as before anything was written: no log is kept.
            if (auto refus = SourceEndommagee()) {
                integrite_.reset();
                SupprimeDossierProvisoire();
                journal_.abandonne();
                verrou_.libere();
                sMessageEchec_ = *refus;
                throw SourceRefusee(*refus);
            }
            sMessageEchec_ = e.what();
            EchecAvant(e.what());
        }
        integrite_.reset();
        journal_.abandonne();
        verrou_.libere();
        throw;
    }
    integrite_.reset();
    journal_.abandonne();
    verrou_.libere();
}

std::optional<std::string> Migration::SourceEndommagee()
{
    if (!integrite_)
        return std::nullopt;
    try {
        integrite_->verifie();
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

void Migration::Deroule()
{
    // Read first: the log's heading names the program's version.
    const VersionFichierInfo version = VersionFichier(emplacement_.fichierProgramme);
    bTrtOK = false;
    const DateHeure debut = horloge_.maintenant();
    hasard_.amorce(static_cast<std::uint64_t>(debut.date.annee) * 10000000000ULL
                   + static_cast<std::uint64_t>(debut.date.mois * 100 + debut.date.jour) * 1000000ULL
                   + static_cast<std::uint64_t>(debut.heure * 10000 + debut.minute * 100 + debut.seconde));
    etat_.iDerCodeEcri = 0;
    etat_.iDerCodeVentil = 0;
    etat_.iDerCodeEch = 0;
    anomalies_.efface();
    VerifieAvantTout();

    affichage_.AfficheEtape("Initialisation...");
    affichage_.TraiteEvenements();
    // The log is moved into place, or under the name of a failed run, as the run leaves.
    CreeJournal();
    EcritEnTeteJournal(version, debut);

    if (!PrepareDossier())
        return;
    ALaSortie fermeDossier([this] { dm_.FermeBaseOVD(); });
    ImporteSource();
    if (!etat_.bAnnulation)
        PreparePremiereUtilisation();
    if (!etat_.bAnnulation) {
        affichage_.CurseurOccupe(true);
        {
            ALaSortie curseurNormal([this] { affichage_.CurseurOccupe(false); });
            EcritDossier();
        }
        Cadence();
    }
    if (!etat_.bAnnulation) {
        affichage_.RemplitBarreTable();
        LaisseVoirLaBarre();
        affichage_.RemplitBarreTotal();
        LaisseVoirLaBarre();
    }
    Conclut();
    affichage_.FermeFenetre();
}

void Migration::VerifieAvantTout()
{
    const ParametresMigration& p = parametres_;
    // The source is only read: neither the dossier nor any of its logs may ever land on it.
    if (MemeFichier(p.sNomFicOVD, p.sNomFicMNY) || MemeFichier(p.sNomFicLog, p.sNomFicMNY)
        || MemeFichier(NomFichierLogFin(p.sNomFicLog, suffixeLogEchec), p.sNomFicMNY)
        || MemeFichier(NomFichierLogFin(p.sNomFicLog, suffixeLogAnnule), p.sNomFicMNY))
        throw ErreurES("Le nouveau dossier et son compte rendu ne peuvent pas remplacer le fichier Money Manager EX « "
                       + p.sNomFicMNY + " » : choisissez un autre nom de dossier.");
    // A file the run cannot read is refused before anything is written: no log, no dossier.
    // Its integrity check reads the whole file: it runs alongside the run's first steps.
    integrite_.reset();
    examen_ = ExamineSource(CheminTexte(p.sNomFicMNY),
                            [this](sqlite::Connexion&) { integrite_.emplace(CheminTexte(parametres_.sNomFicMNY)); });
    affichage_.AnnonceSource(examen_);
    // Whatever keeps the run from writing its files is said now, before anything is written;
    // the lock keeps a second run off the same path until this one has ended.
    VerifieCible(p.sNomFicOVD, {p.sNomFicLog, NomFichierLogFin(p.sNomFicLog, suffixeLogEchec),
                                NomFichierLogFin(p.sNomFicLog, suffixeLogAnnule)});
    verrou_.prend(CheminTexte(p.sNomFicOVD));
    SupprimeRestesDeRuns(CheminTexte(p.sNomFicOVD), debutDossier, CheminTexte(p.sNomFicMNY));
    SupprimeRestesDeRuns(CheminTexte(p.sNomFicLog), premiereLigneJournal, CheminTexte(p.sNomFicMNY));
}

void Migration::EcritEnTeteJournal(const VersionFichierInfo& version, const DateHeure& debut)
{
    char ligneVersion[64];
    std::snprintf(ligneVersion, sizeof ligneVersion, "Version %u.%u.%u.%u", unsigned{version.majeure},
                  unsigned{version.mineure}, unsigned{version.revision}, unsigned{version.construction});
    EcritLog(premiereLigneJournal);
    EcritLog(ligneVersion);
    EcritLog(ligneCopyright);
    EcritLog("");
    EcritLog(DateCourte(debut.date));
    EcritLog("");
}

bool Migration::PrepareDossier()
{
    affichage_.AfficheEtape("Création du fichier Orvane...");
    affichage_.FixeBarreTable(0);
    affichage_.FixeMaxBarreTable(5);
    affichage_.TraiteEvenements();
    EcritLog(Formate("Création du fichier Orvane : %s", parametres_.sNomFicOVD));
    if (!CreeDossier()) {
        // Said in the window as well as in the log: the run ends here, without an exception.
        sMessageEchec_ = motifEchecCreation_;
        EchecAvant(motifEchecCreation_);
        affichage_.SignaleErreur(
            affichage_.TitreFenetre(),
            "Une erreur est survenue pendant la création du fichier Orvane. Consultez le compte rendu du traitement.",
            "Une erreur irrécupérable est survenue pendant la création du fichier Orvane. Consultez le compte rendu du "
            "traitement.");
        affichage_.FermeFenetre();
        return false;
    }
    EcritLog("Fichier Orvane créé");
    affichage_.FixeBarreTable(0);
    affichage_.TraiteEvenements();
    return true;
}

void Migration::ImporteSource()
{
    dm_.OuvreBaseMNY(CheminTexte(parametres_.sNomFicMNY));
    ALaSortie fermeSource([this] { dm_.FermeBaseMNY(); });
    affichage_.AvanceBarreTotal();
    affichage_.TraiteEvenements();
    affichage_.Pause(500);
    etat_.sDeviseDossier = dm_.DeviseDeBase();

    affichage_.CurseurOccupe(true);
    ALaSortie curseurNormal([this] { affichage_.CurseurOccupe(false); });
    Cadence();
    // The self-check's reading of the source overlaps the imports; it relies on this connection's
    // snapshot, so it ends before the connection is closed.
    std::optional<SourceEnFond> lectureEnFond(std::in_place, CheminTexte(parametres_.sNomFicMNY));
    for (const auto& etape : etapesImport) {
        if (etat_.bAnnulation)
            break;
        affichage_.AfficheEtape(etape.legende);
        affichage_.TraiteEvenements();
        affichage_.Pause(250);
        (this->*etape.importeur)();
        Cadence();
    }
    // The self-check compares the dossier with figures taken from this same snapshot.
    if (!etat_.bAnnulation) {
        SignaleMontantsNonNumeriques(lectureEnFond->montantsNonNumeriques());
        figuresSource_ = lectureEnFond->figures();
        // Nothing is kept from a damaged source, even when no row read met the damage.
        if (auto refus = SourceEndommagee())
            throw SourceRefusee(*refus);
    }
    lectureEnFond.reset();
    affichage_.CurseurOccupe(false);
    curseurNormal.annule();
    dm_.FermeBaseMNY();
}

void Migration::PreparePremiereUtilisation()
{
    affichage_.AfficheEtape("Préparation pour une première utilisation...");
    affichage_.TraiteEvenements();
    affichage_.Pause(250);
    affichage_.CurseurOccupe(true);
    {
        ALaSortie curseurNormal([this] { affichage_.CurseurOccupe(false); });
        BaseDossier& dossier = dm_.dossier();
        // The cancel request can only come in while events run: tested after each of them.
        if (!etat_.bAnnulation) {
            CompleteDevises();
            Cadence();
        }
        EnregistreDerCode(dossier, requetes::qMajDerCodeEcri, etat_.iDerCodeEcri);
        if (!etat_.bAnnulation) {
            EnregistreDerCode(dossier, requetes::qMajDerCodeVentil, etat_.iDerCodeVentil);
            EnregistreDerCode(dossier, requetes::qMajDerCodeEcheanc, etat_.iDerCodeEch);
            RequeteDossier deviseLocale(dossier, requetes::qMajDeviseLocale);
            deviseLocale.lieTexte("DvseLocale", etat_.sDeviseDossier);
            deviseLocale.execute();
            Cadence();
        }
    }
    if (!etat_.bAnnulation) {
        affichage_.CurseurOccupe(true);
        {
            ALaSortie curseurNormal([this] { affichage_.CurseurOccupe(false); });
            MajNbOperComptes();
        }
        Cadence();
    }
}

void Migration::Conclut()
{
    if (etat_.bAnnulation) {
        EcritLog("");
        EcritLog("Traitement annulé par l'utilisateur");
        dm_.FermeBaseOVD();
        PublieJournal(NomFichierLogFin(parametres_.sNomFicLog, suffixeLogAnnule), true);
        return;
    }
    VerifieDossier();
    EcritNonRepris();
    EcritAnomalies();
    dm_.FermeBaseOVD();
    journal_.synchronise();
    // The dossier replaces whatever lay at its path only once it is complete, and its log is
    // on the disk: once the dossier is moved, the run has succeeded.
    MetDossierEnPlace();
    bTrtOK = true;
    PublieJournal(parametres_.sNomFicLog);
}

} // namespace orvane
