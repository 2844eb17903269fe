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

// The importers in run order, each with the caption shown before it. An entry without an
// importer keeps its place in the pacing of the run.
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

Migration::Migration(TdmBase& dm, AffichageProgression& affichage, const Horloge& horloge, Hasard& hasard,
                     EmplacementProgramme emplacement)
    : dm_(dm), affichage_(affichage), horloge_(horloge), hasard_(hasard), emplacement_(std::move(emplacement))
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
    journal_.cree(CheminTexte(sNomFicLog));
}

void Migration::bAnnulerClick()
{
    bAnnulation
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
    RemplaceFichier(fichierProvisoire_, CheminTexte(sNomFicOVD), erreur);
    if (erreur)
        throw ErreurES("Le nouveau dossier n'a pas pu être enregistré sous « " + sNomFicOVD
                       + " » : " + MessageSysteme(erreur) + ".");
    fichierProvisoire_.clear();
}

void Migration::EcritAnomalies()
{
    auto liste = [this](const std::vector<std::string>& lignes, std::int64_t nombre) {
        for (const auto& ligne : lignes)
            EcritLog(ligne);
        if (nombre > static_cast<std::int64_t>(lignes.size()))
            EcritLog(Formate("… et %d autres, non détaillés", nombre - static_cast<std::int64_t>(lignes.size())));
    };
    if (anomalies_.nombreAvertissements() > 0) {
        EcritLog("");
        EcritLog(Formate("%d avertissements", anomalies_.nombreAvertissements()));
        liste(anomalies_.avertissements(), anomalies_.nombreAvertissements());
    }
    EcritLog("");
    if (anomalies_.nombreRejets() == 0) {
        EcritLog("Aucune transaction rejetée");
    } else {
        EcritLog(Formate("%d transactions rejetées", anomalies_.nombreRejets()));
        liste(anomalies_.rejets(), anomalies_.nombreRejets());
    }
}

void Migration::PublieJournal(const std::string& nom)
{
    if (!journal_.ouvert())
        return;
    const std::string provisoire = TexteChemin(journal_.fichierProvisoire());
    try {
        journal_.publie(CheminTexte(nom));
        sNomFicLogEcrit_ = nom;
    } catch (const ErreurES&) {
        // The lines are on the disk all the same: the message names the file that holds them.
        journal_.laisse();
        sNomFicLogEcrit_ = provisoire;
    }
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
    PublieJournal(NomFichierLogFin(sNomFicLog, suffixeLogEchec));
}

void Migration::LanceTraitement()
{
    sNomFicLogEcrit_.clear();
    sMessageEchec_.clear();
    bTrtOK = false;
    try {
        Deroule();
    } catch (const std::exception& e) {
        // Once the dossier is in place the run has succeeded: its log is already moved.
        if (!bTrtOK) {
            sMessageEchec_ = e.what();
            EchecAvant(e.what());
        }
        journal_.abandonne();
        verrou_.libere();
        throw;
    }
    journal_.abandonne();
    verrou_.libere();
}

void Migration::Deroule()
{
    // 1
    const VersionFichierInfo version = VersionFichier(emplacement_.fichierProgramme);
    bTrtOK = false;
    const DateHeure debut = horloge_.maintenant();
    hasard_.amorce(static_cast<std::uint64_t>(debut.date.annee) * 10000000000ULL
                   + static_cast<std::uint64_t>(debut.date.mois * 100 + debut.date.jour) * 1000000ULL
                   + static_cast<std::uint64_t>(debut.heure * 10000 + debut.minute * 100 + debut.seconde));
    iDerCodeEcri = 0;
    iDerCodeVentil = 0;
    iDerCodeEch = 0;
    anomalies_.efface();
    // The source is only read: neither the dossier nor any of its logs may ever land on it.
    if (MemeFichier(sNomFicOVD, sNomFicMNY) || MemeFichier(sNomFicLog, sNomFicMNY)
        || MemeFichier(NomFichierLogFin(sNomFicLog, suffixeLogEchec), sNomFicMNY)
        || MemeFichier(NomFichierLogFin(sNomFicLog, suffixeLogAnnule), sNomFicMNY))
        throw ErreurES("Le nouveau dossier et son compte rendu ne peuvent pas remplacer le fichier Money Manager EX « "
                       + sNomFicMNY + " » : choisissez un autre nom de dossier.");
    // Whatever keeps the run from writing its files is said now, before anything is written;
    // the lock keeps a second run off the same path until this one has ended.
    // A file the run cannot read is refused before anything is written: no log, no dossier.
    ExamineSource(CheminTexte(sNomFicMNY));
    VerifieCible(sNomFicOVD, sNomFicLog);
    verrou_.prend(CheminTexte(sNomFicOVD));
    SupprimeRestesDeRuns(CheminTexte(sNomFicOVD));
    SupprimeRestesDeRuns(CheminTexte(sNomFicLog));

    // 2
    affichage_.AfficheEtape("Initialisation...");
    affichage_.TraiteEvenements();

    // 3 and 20: the log is moved into place, or under the name of a failed run, as the run leaves.
    CreeJournal();

    // 4
    char ligneVersion[64];
    std::snprintf(ligneVersion, sizeof ligneVersion, "Version %u.%u.%u.%u", unsigned{version.majeure},
                  unsigned{version.mineure}, unsigned{version.revision}, unsigned{version.construction});
    EcritLog("Outil de migration de fichier Money Manager EX vers Orvane");
    EcritLog(ligneVersion);
    EcritLog(ligneCopyright);
    EcritLog("");
    EcritLog(DateCourte(debut.date));
    EcritLog("");

    // 5
    affichage_.AfficheEtape("Création du fichier Orvane...");
    affichage_.FixeBarreTable(0);
    affichage_.FixeMaxBarreTable(5);
    affichage_.TraiteEvenements();
    EcritLog(Formate("Création du fichier Orvane : %s", sNomFicOVD));

    // 6
    if (!CreeDossier()) {
        sMessageEchec_ = motifEchecCreation_;
        EchecAvant(motifEchecCreation_);
        affichage_.SignaleErreur(
            affichage_.TitreFenetre(),
            "Une erreur est survenue pendant le traitement pendant la création du fichier Orvane. Consultez le compte "
            "rendu du traitement.",
            "Une erreur irrécupérable est survenue pendant la création du fichier Orvane. Consultez le compte rendu du "
            "traitement.");
        affichage_.FermeFenetre();
        return;
    }

    // 7
    EcritLog("Fichier Orvane créé");
    affichage_.FixeBarreTable(0);
    affichage_.TraiteEvenements();
    ALaSortie fermeDossier([this] { dm_.FermeBaseOVD(); });

    {
        // 8
        dm_.OuvreBaseMNY(CheminTexte(sNomFicMNY));
        ALaSortie fermeSource([this] { dm_.FermeBaseMNY(); });

        // 9
        affichage_.AvanceBarreTotal();
        affichage_.TraiteEvenements();
        affichage_.Pause(500);

        // 10
        sDeviseDossier = dm_.InfoTable("BASECURRENCYID");

        // 11
        affichage_.CurseurOccupe(true);
        ALaSortie curseurNormal([this] { affichage_.CurseurOccupe(false); });
        Cadence();

        // 12
        // The self-check's reading of the source overlaps the imports; it ends before the source
        // connection, whose snapshot it relies on, is closed.
        std::optional<FiguresSourceEnFond> figuresSource(std::in_place, CheminTexte(sNomFicMNY));
        for (const auto& etape : etapesImport) {
            if (bAnnulation)
                continue;
            affichage_.AfficheEtape(etape.legende);
            affichage_.TraiteEvenements();
            affichage_.Pause(250);
            if (etape.importeur)
                (this->*etape.importeur)();
            Cadence();
        }
        if (!bAnnulation) {
            SignaleMontantsNonNumeriques();
            figuresSource_ = figuresSource->resultat();
        }

        // 13
        figuresSource.reset();
        affichage_.CurseurOccupe(false);
        curseurNormal.annule();
        dm_.FermeBaseMNY();
    }

    // 14
    if (!bAnnulation) {
        affichage_.AfficheEtape("Préparation pour une première utilisation...");
        affichage_.TraiteEvenements();
        affichage_.Pause(250);
        affichage_.CurseurOccupe(true);

        // 15
        {
            ALaSortie curseurNormal([this] { affichage_.CurseurOccupe(false); });
            BaseDossier& dossier = dm_.dossier();
            if (!bAnnulation)
                CompleteDevises();
            if (!bAnnulation)
                Cadence();
            EnregistreDerCode(dossier, requetes::qMajDerCodeEcri, iDerCodeEcri);
            if (!bAnnulation)
                EnregistreDerCode(dossier, requetes::qMajDerCodeVentil, iDerCodeVentil);
            if (!bAnnulation)
                EnregistreDerCode(dossier, requetes::qMajDerCodeEcheanc, iDerCodeEch);
            if (!bAnnulation) {
                RequeteDossier deviseLocale(dossier, requetes::qMajDeviseLocale);
                deviseLocale.lieTexte("DvseLocale", sDeviseDossier);
                deviseLocale.execute();
            }
            if (!bAnnulation)
                Cadence();
        }

        // 16
        if (!bAnnulation) {
            affichage_.CurseurOccupe(true);
            {
                ALaSortie curseurNormal([this] { affichage_.CurseurOccupe(false); });
                MajNbOperComptes();
            }
            Cadence();
        }
    }

    // 17
    if (!bAnnulation) {
        affichage_.CurseurOccupe(true);
        {
            ALaSortie curseurNormal([this] { affichage_.CurseurOccupe(false); });
            EcritDossier();
        }
        Cadence();
    }

    // 18
    if (!bAnnulation) {
        affichage_.RemplitBarreTable();
        LaisseVoirLaBarre();
        affichage_.RemplitBarreTotal();
        LaisseVoirLaBarre();
    }

    // 19: the dossier replaces whatever lay at its path only once it is complete, and its
    // log is on the disk: once the dossier is moved, the run has succeeded.
    if (bAnnulation) {
        EcritLog("");
        EcritLog("Traitement annulé par l'utilisateur");
        dm_.FermeBaseOVD();
        // 20
        PublieJournal(NomFichierLogFin(sNomFicLog, suffixeLogAnnule));
    } else {
        VerifieDossier();
        EcritAnomalies();
        dm_.FermeBaseOVD();
        journal_.synchronise();
        MetDossierEnPlace();
        bTrtOK = true;
        // 20
        PublieJournal(sNomFicLog);
    }

    // 21
    affichage_.FermeFenetre();
}

} // namespace orvane
