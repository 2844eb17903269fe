#include "engine/Migration.h"
#include "common/Chemins.h"

#include "common/ALaSortie.h"
#include "common/Erreurs.h"
#include "common/FichiersSysteme.h"
#include "common/InfoVersion.h"
#include "common/Texte.h"
#include "data/DmBase.h"
#include "engine/ReglesImport.h"

#include <array>
#include <cstdio>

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
    const auto fichier = CheminProgramme();
    return {fichier, fichier.parent_path()};
}

std::string NomFichierLog(const std::string& sNomFicOVD)
{
    // The extension is what follows the last dot of the file name, so ".ovd" alone is one.
    const auto separateur = sNomFicOVD.find_last_of("/\\");
    const auto point = sNomFicOVD.rfind('.');
    const bool extension = point != std::string::npos && (separateur == std::string::npos || point > separateur);
    return sNomFicOVD.substr(0, extension ? point : std::string::npos) + "_log.txt";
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
    bAnnulation = affichage_.DemandeConfirmation(affichage_.TitreFenetre(), "Confirmez-vous l'annulation du traitement ?",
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
        throw ErreurES("Le nouveau dossier n'a pas pu être enregistré sous « " + sNomFicOVD + " » : "
                       + MessageSysteme(erreur) + ".");
    fichierProvisoire_.clear();
}

void Migration::LanceTraitement()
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
    // The source is only read: neither the dossier nor its log may ever land on it.
    if (MemeFichier(sNomFicOVD, sNomFicMNY) || MemeFichier(sNomFicLog, sNomFicMNY))
        throw ErreurES("Le nouveau dossier et son compte rendu ne peuvent pas remplacer le fichier Money Manager EX « "
                       + sNomFicMNY + " » : choisissez un autre nom de dossier.");

    // 2
    affichage_.AfficheEtape("Initialisation...");
    affichage_.TraiteEvenements();

    // 3 and 20: the log stays open until the run leaves, whatever the way out.
    CreeJournal();
    ALaSortie fermeJournal([this] { journal_.ferme(); });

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
        affichage_.SignaleErreur(
            affichage_.TitreFenetre(),
            "Une erreur est survenue pendant le traitement pendant la création du fichier Orvane. Consultez le compte "
            "rendu du traitement.",
            "Une erreur irrécupérable est survenue pendant la création du fichier Orvane. Consultez le compte rendu du "
            "traitement.");
        journal_.ferme();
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

        // 13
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

    // 19: the dossier replaces whatever lay at its path only once it is complete.
    if (bAnnulation) {
        EcritLog("");
        EcritLog("Traitement annulé par l'utilisateur");
        dm_.FermeBaseOVD();
    } else {
        dm_.FermeBaseOVD();
        MetDossierEnPlace();
        EcritLog("");
        EcritLog("Aucune transaction rejetée");
        bTrtOK = true;
    }

    // 20
    journal_.ferme();

    // 21
    affichage_.FermeFenetre();
}

} // namespace orvane
