#include "common/ALaSortie.h"
#include "common/Chemins.h"
#include "common/Erreurs.h"
#include "common/MessageSysteme.h"
#include "common/FichiersSysteme.h"
#include "data/DmBase.h"
#include "data/Sqlite.h"
#include "engine/Migration.h"

#include <sqlite3.h>

namespace orvane {

namespace {

constexpr const char* nomModele = "Orvane10.ovm";

// The template is checked before it is copied, so that its faults name it rather than the
// copy. An empty text when it can be used, else why not.
std::string DefautDuModele(const std::filesystem::path& modele)
{
    std::error_code erreur;
    const auto etat = std::filesystem::status(modele, erreur);
    if (!std::filesystem::exists(etat))
        return "est introuvable";
    if (!std::filesystem::is_regular_file(etat))
        return "n'est pas un fichier";
    try {
        // immutable: the template is only read, and nothing may appear beside it.
        sqlite::Connexion connexion(sqlite::UriFichier(modele) + "?mode=ro&immutable=1", SQLITE_OPEN_READONLY);
        sqlite::Instruction controle(connexion, "PRAGMA quick_check(1)");
        if (!controle.pas() || controle.texte(0) != "ok")
            return "est endommagé (" + controle.texte(0) + ")";
        sqlite::Instruction tables(connexion, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN "
                                              "('Param', 'Dossier', 'Ecri', 'Devise', 'Changedv', 'Rubrique')");
        if (!tables.pas() || tables.entier64(0) != 6)
            return "n'est pas un dossier Orvane 10";
    } catch (const ErreurDonnees& e) {
        return std::string("ne peut pas être lu : ") + e.what();
    }
    return {};
}

} // namespace

bool Migration::CreeDossier()
{
    // The template is not left half copied: the cancel button comes back once the dossier is ready.
    affichage_.ActiveAnnuler(false);
    ALaSortie reactive([this] { affichage_.ActiveAnnuler(true); });

    // The copy goes to a temporary file beside the dossier path.
    motifEchecCreation_.clear();
    SupprimeDossierProvisoire();
    const auto modele = emplacement_.dossierProgramme / nomModele;
    if (const std::string defaut = DefautDuModele(modele); !defaut.empty()) {
        motifEchecCreation_
            = "Le modèle de dossier « " + TexteChemin(modele) + " » " + defaut + ". Réinstallez le programme.";
        return false;
    }
    std::error_code erreur;
    fichierProvisoire_ = ReserveFichierProvisoire(CheminTexte(parametres_.sNomFicOVD), erreur);
    if (fichierProvisoire_.empty()) {
        motifEchecCreation_ = "Le nouveau dossier ne peut pas être créé dans le répertoire « "
                              + TexteChemin(CheminTexte(parametres_.sNomFicOVD).parent_path())
                              + " » : " + MessageSysteme(erreur) + ".";
        return false;
    }
    CopieFichier(modele, fichierProvisoire_, erreur);
    if (erreur) {
        motifEchecCreation_ = "Le modèle de dossier « " + TexteChemin(modele)
                              + " » n'a pas pu être copié dans le "
                                "répertoire « "
                              + TexteChemin(CheminTexte(parametres_.sNomFicOVD).parent_path())
                              + " » : " + MessageSysteme(erreur) + ".";
        SupprimeDossierProvisoire();
        return false;
    }

    dm_.OuvreBaseOVD(fichierProvisoire_);
    ALaSortie fermeSurErreur([this] { dm_.FermeBaseOVD(); });
    auto position = [this](int n, int pause) {
        affichage_.FixeBarreTable(n);
        affichage_.TraiteEvenements();
        affichage_.Pause(pause);
    };
    position(1, 250);

    // The template's own currencies, rates and categories go: the source brings its own.
    const DefRequete* preparation[]
        = {&requetes::qSupprChangedv, &requetes::qSupprDevise, &requetes::qSupprRub, &requetes::qMajAffContrevaleur};
    int n = 2;
    for (const DefRequete* requete : preparation) {
        RequeteDossier(dm_.dossier(), *requete).execute();
        position(n++, 250);
    }

    affichage_.RemplitBarreTable();
    LaisseVoirLaBarre();
    fermeSurErreur.annule();
    return true;
}

} // namespace orvane
