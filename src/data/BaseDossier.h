#pragma once
// The dossier side of the data module: the connection to the dossier file, its fixed
// statements and the exchange-rate lookup. Everything a run writes goes into one
// transaction that FermeBaseOVD commits.
#include "common/Dates.h"
#include "data/Sqlite.h"
#include "data/Valeur.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// One of the dossier's fixed statements, with its parameters and their declared types.
struct DefRequete {
    enum class TypeParametre { Entier, Texte };
    struct Parametre {
        std::string nom;
        TypeParametre type;
        // The dossier field whose values a text parameter holds (a currency code is Devise's
        // Code wherever it is stored): the text is cut to that field's width, as its rows are.
        std::string table = {};
        std::string champ = {};
    };
    std::string nom;
    std::vector<std::string> lignes;
    std::vector<Parametre> parametres;

    std::string sql() const; // lines joined by line breaks
};

class BaseDossier;

// A fixed statement prepared on the dossier: bind, then run or walk its rows.
class RequeteDossier {
public:
    RequeteDossier(BaseDossier& base, const DefRequete& definition);
    void lieEntier(std::string_view parametre, std::int64_t valeur);
    void lieTexte(std::string_view parametre, std::string_view valeur); // cut to its width
    void execute();  // a statement without rows; ready to run again afterwards
    bool suivante(); // walks the rows of a select
    void ferme();    // ends a walk before its last row
    std::string texte(int colonne) const;
    std::int64_t entier(int colonne) const;

private:
    const DefRequete* definition_;
    std::vector<std::size_t> largeurs_; // per parameter; 0 when the text is not cut
    sqlite::Instruction instruction_;
};

class BaseDossier {
public:
    BaseDossier();
    ~BaseDossier();
    BaseDossier(const BaseDossier&) = delete;
    BaseDossier& operator=(const BaseDossier&) = delete;

    // Opens an existing dossier file and starts the run's transaction. Throws ErreurDonnees
    // for a missing file or one that is not a dossier.
    void OuvreBaseOVD(const std::filesystem::path& sNomFicOVD);
    // Commits every change to the file and closes it; does nothing when closed.
    void FermeBaseOVD();
    bool ouverte() const { return connexion_.ouverte(); }

    // The multiplier that turns an amount in sDevise into sDeviseRef: the latest rate of
    // the pair, else the inverse of the latest non-zero reverse rate, else 1, stored in both
    // directions with the date `aujourdhui`. Equal codes, or an empty code on either side,
    // give 1 and store nothing.
    double TauxChange(std::string_view sDevise, std::string_view sDeviseRef, const Date& aujourdhui);

    sqlite::Connexion& connexion();

private:
    sqlite::Connexion connexion_;
    struct RequetesTaux;
    std::unique_ptr<RequetesTaux> taux_;
};

// The fixed statements of the dossier.
namespace requetes {
extern const DefRequete qSupprChangedv;
extern const DefRequete qSupprDevise;
extern const DefRequete qSupprRub;
extern const DefRequete qMajAffContrevaleur;
extern const DefRequete qMajDerCodeRub;
extern const DefRequete qMajDerCodeCpte;
extern const DefRequete qMajDerCodeImmo;
extern const DefRequete qMajDerCodeTiers;
extern const DefRequete qMajDerCodeEcri;
extern const DefRequete qMajDerCodeVentil;
extern const DefRequete qMajDerCodeEcheanc;
extern const DefRequete qMajDeviseLocale;
extern const DefRequete qDeviseUtil;
extern const DefRequete qDeviseSansCours;
extern const DefRequete qCpteNbOper;
} // namespace requetes

} // namespace orvane
