#include "common/ALaSortie.h"
#include "common/Chemins.h"
#include "common/FichiersSysteme.h"
#include "data/DmBase.h"
#include "engine/Migration.h"

#include <cstdio>
#include <random>

namespace orvane {

namespace {

constexpr const char* nomModele = "Orvane10.ovm";

// Reserves a new, empty file beside the dossier path; an empty path when none can be made.
std::filesystem::path ReserveFichierProvisoire(const std::filesystem::path& dossier)
{
    std::random_device alea;
    for (int essai = 0; essai < 20; ++essai) {
        char suffixe[32];
        std::snprintf(suffixe, sizeof suffixe, ".%08x.tmp", static_cast<unsigned>(alea()));
        std::filesystem::path candidat =
            dossier.parent_path() / CheminTexte("~" + TexteChemin(dossier.filename()) + suffixe);
        std::error_code erreur;
        if (CreeFichierNeuf(candidat, erreur))
            return candidat;
        if (erreur != std::errc::file_exists)
            break;
    }
    return {};
}

} // namespace

bool Migration::CreeDossier()
{
    // 1
    affichage_.ActiveAnnuler(false);
    ALaSortie reactive([this] { affichage_.ActiveAnnuler(true); });

    // 2: the copy goes to a temporary file beside the dossier path.
    SupprimeDossierProvisoire();
    fichierProvisoire_ = ReserveFichierProvisoire(CheminTexte(sNomFicOVD));
    if (fichierProvisoire_.empty())
        return false;
    std::error_code erreur;
    CopieFichier(emplacement_.dossierProgramme / nomModele, fichierProvisoire_, erreur);
    if (erreur) {
        SupprimeDossierProvisoire();
        return false;
    }

    // 3
    dm_.OuvreBaseOVD(fichierProvisoire_);
    ALaSortie fermeSurErreur([this] { dm_.FermeBaseOVD(); });
    auto position = [this](int n, int pause) {
        affichage_.FixeBarreTable(n);
        affichage_.TraiteEvenements();
        affichage_.Pause(pause);
    };
    position(1, 250);

    // 4 to 7
    const DefRequete* preparation[] = {&requetes::qSupprChangedv, &requetes::qSupprDevise, &requetes::qSupprRub,
                                       &requetes::qMajAffContrevaleur};
    int n = 2;
    for (const DefRequete* requete : preparation) {
        RequeteDossier(dm_.dossier(), *requete).execute();
        position(n++, 250);
    }

    // 8
    affichage_.RemplitBarreTable();
    LaisseVoirLaBarre();
    fermeSurErreur.annule();
    return true;
}

} // namespace orvane
