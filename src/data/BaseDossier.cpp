/*
 * Wraps the dossier file, a SQLite database, for one run. BaseDossier opens it, checks that it
 * holds the Param, Dossier and Ecri tables, and keeps one transaction open until FermeBaseOVD
 * commits it. The definitions in requetes are plain data; RequeteDossier prepares one of them on
 * the open connection and cleans and cuts its text parameters to the width of the field they fill.
 * TauxChange prepares its two statements on first use and keeps them in taux_, which FermeBaseOVD
 * releases before closing. Statements can only be prepared between OuvreBaseOVD and FermeBaseOVD,
 * since connexion() throws while the file is closed.
 */
#include "data/BaseDossier.h"

#include "common/Chemins.h"
#include "common/Erreurs.h"
#include "common/Texte.h"
#include "data/SchemaDossier.h"

#include <sqlite3.h>

namespace orvane {

// Lines are joined with a line break between them and none at the end; an empty list gives an
// empty statement.
std::string DefRequete::sql() const
{
    std::string texte;
    for (std::size_t i = 0; i < lignes.size(); ++i)
        texte += (i ? "\n" : "") + lignes[i];
    return texte;
}

namespace requetes {

using P = DefRequete::Parametre;
using T = DefRequete::TypeParametre;

const DefRequete qSupprChangedv{"qSupprChangedv", {"DELETE FROM ChangeDV"}, {}};
const DefRequete qSupprDevise{"qSupprDevise", {"DELETE FROM Devise "}, {}};
const DefRequete qSupprRub{"qSupprRub", {"DELETE FROM Rubrique"}, {}};
// Unlike the other counters, this one updates an existing Param row instead of inserting one, so
// it changes nothing when that row is absent.
const DefRequete qMajAffContrevaleur{"qMajAffContrevaleur",
                                     {"UPDATE Param", "SET Vn1=0", "WHERE Code='AFF_CONTREVALEUR'"},
                                     {}};
const DefRequete qMajDerCodeRub{"qMajDerCodeRub",
                                {"UPDATE Param", "SET Vn1=:DerCodeRub", "WHERE Code='DER_CODE_RUB'"},
                                {P{"DerCodeRub", T::Entier}}};
const DefRequete qMajDerCodeCpte{"qMajDerCodeCpte",
                                 {"INSERT INTO Param (Code, Type, Lib, Vn1)",
                                  "VALUES ('DER_CODE_CPTE', '', 'Dernier code compte utilisé', :DerCodeCpte)"},
                                 {P{"DerCodeCpte", T::Entier}}};
const DefRequete qMajDerCodeImmo{"qMajDerCodeImmo",
                                 {"INSERT INTO Param (Code, Type, Lib, Vn1)",
                                  "VALUES ('DER_CODE_IMMO', '', 'Dernier code immobilisation utilisé', :DerCodeImmo)"},
                                 {P{"DerCodeImmo", T::Entier}}};
const DefRequete qMajDerCodeTiers{"qMajDerCodeTiers",
                                  {"INSERT INTO Param (Code, Type, Lib, Vn1)",
                                   "VALUES ('DER_CODE_TIERS', '', 'Dernier code tiers  utilisé', :DerCodeTiers)"},
                                  {P{"DerCodeTiers", T::Entier}}};
const DefRequete qMajDerCodeEcri{"qMajDerCodeEcri",
                                 {"INSERT INTO Param (Code, Type, Lib, Vn1)",
                                  "VALUES ('DER_CODE_ECRI', '', 'Dernier code écriture utilisé', :DerCodeEcri)"},
                                 {P{"DerCodeEcri", T::Entier}}};
const DefRequete qMajDerCodeVentil{
    "qMajDerCodeVentil",
    {"INSERT INTO Param (Code, Type, Lib, Vn1)",
     "VALUES ('DER_CODE_VENTIL', '', 'Dernier code ventilation  utilisé', :DerCodeVentil)"},
    {P{"DerCodeVentil", T::Entier}}};
const DefRequete qMajDerCodeEcheanc{
    "qMajDerCodeEcheanc",
    {"INSERT INTO Param (Code, Type, Lib, Vn1)",
     "VALUES ('DER_CODE_ECHEANC', '', 'Dernier code échéance utilisé', :DerCodeEcheanc)"},
    {P{"DerCodeEcheanc", T::Entier}}};
// The currency code is declared as Devise's Code, so RequeteDossier cuts it to that field's width.
const DefRequete qMajDeviseLocale{"qMajDeviseLocale",
                                  {"INSERT INTO Param (Code, Type, Lib, Alpha1) VALUES ('DEVISE_LOCALE', 'D', 'Code de "
                                   "la devise locale', :DvseLocale)"},
                                  {P{"DvseLocale", T::Texte, "Devise", "Code"}}};
// Ecri is read once: a second "union select devise from ecri" would add nothing.
const DefRequete qDeviseUtil{"qDeviseUtil",
                             {"select devise from compte", "union", "select devise from portef", "union",
                              "select devise from ecri", "union", "select devise from titre"},
                             {}};
// Yields a row only when the pair already has at least one rate in Changedv.
const DefRequete qDeviseSansCours{"qDeviseSansCours",
                                  {"select 1", "from Changedv", "where Devise1 = :Devise1 and Devise2 = :Devise2"},
                                  {P{"Devise1", T::Texte, "Changedv", "Devise1"},
                                   P{"Devise2", T::Texte, "Changedv", "Devise2"}}};
// One row per account: its number of entries and its highest Nr.
const DefRequete qCpteNbOper{"qCpteNbOper",
                             {"SELECT ", "   Cpte, Count(*) Nboper, Max(Nr) MaxNr", "FROM", "   Ecri", "GROUP BY",
                              "   Cpte"},
                             {}};

} // namespace requetes

// Widths are looked up once here, in parameter order, so lieTexte can match a parameter by index.
// Integer parameters and texts without a field get 0.
RequeteDossier::RequeteDossier(BaseDossier& base, const DefRequete& definition)
    : definition_(&definition), instruction_(base.connexion(), definition.sql())
{
    for (const auto& p : definition.parametres)
        largeurs_.push_back(
            p.type == DefRequete::TypeParametre::Texte && !p.champ.empty() ? LargeurChamp(p.table, p.champ) : 0);
}

void RequeteDossier::lieEntier(std::string_view parametre, std::int64_t valeur)
{
    // The statement is reset before binding, so a value can be bound after an earlier run or an
    // unfinished walk.
    instruction_.reinitialise();
    instruction_.lieEntier(parametre, valeur);
}

void RequeteDossier::lieTexte(std::string_view parametre, std::string_view valeur)
{
    instruction_.reinitialise();
    // The parameter is found by name in the definition: a value bound to DvseLocale in
    // qMajDeviseLocale is cleaned and cut to the width of Devise.Code.
    for (std::size_t i = 0; i < largeurs_.size(); ++i)
        if (definition_->parametres[i].nom == parametre && largeurs_[i] > 0) {
            instruction_.lieTexte(parametre, TronqueCaracteres(NettoieTexte(valeur), largeurs_[i]));
            return;
        }
    // A parameter that is not declared, or has no width, is cleaned with the second argument set
    // and is not cut.
    instruction_.lieTexte(parametre, NettoieTexte(valeur, true));
}

void RequeteDossier::execute()
{
    try {
        instruction_.executeEtReinitialise();
    } catch (const ErreurDonnees& e) {
        // The statement's name is added to the message so the failing statement can be identified;
        // only ErreurDonnees is caught and rethrown.
        throw ErreurDonnees("L'instruction " + definition_->nom + " a échoué sur le dossier : " + e.what());
    }
}

bool RequeteDossier::suivante()
{
    return instruction_.pas();
}

void RequeteDossier::ferme()
{
    // Resetting leaves the statement ready to be bound and run again.
    instruction_.reinitialise();
}

std::string RequeteDossier::texte(int colonne) const
{
    return instruction_.texte(colonne);
}

std::int64_t RequeteDossier::entier(int colonne) const
{
    return instruction_.entier64(colonne);
}

struct BaseDossier::RequetesTaux {
    // dernier takes the most recent rate of an ordered pair by Dtmaj; ajout stores a rate of 1 for
    // a pair with the given date.
    explicit RequetesTaux(sqlite::Connexion& c)
        : dernier(c, "SELECT Cours FROM Changedv WHERE Devise1 = ?1 AND Devise2 = ?2 ORDER BY Dtmaj DESC LIMIT 1"),
          ajout(c, "INSERT INTO Changedv (Devise1, Devise2, Dtmaj, Cours) VALUES (?1, ?2, ?3, 1)")
    {
    }
    // A currency code is cleaned and cut to its field's width, as in every table it is stored
    // in, before it is looked up or stored.
    std::string code1(std::string_view code) const { return TronqueCaracteres(NettoieTexte(code), largeurDevise1); }
    std::string code2(std::string_view code) const { return TronqueCaracteres(NettoieTexte(code), largeurDevise2); }
    // Read once, when the rate statements are first needed.
    const std::size_t largeurDevise1 = LargeurChamp("Changedv", "Devise1");
    const std::size_t largeurDevise2 = LargeurChamp("Changedv", "Devise2");
    sqlite::Instruction dernier;
    sqlite::Instruction ajout;
};

BaseDossier::BaseDossier() = default;

BaseDossier::~BaseDossier()
{
    try {
        // Closing commits whatever the run has left in the transaction.
        FermeBaseOVD();
    } catch (...) {
        // A destructor cannot report; the run's own cleanup has already closed the dossier.
    }
}

sqlite::Connexion& BaseDossier::connexion()
{
    // Every statement is prepared through this, so using the dossier before OuvreBaseOVD or after
    // FermeBaseOVD gives a readable error instead of touching a closed handle.
    if (!connexion_.ouverte())
        throw ErreurDonnees("Le dossier Orvane n'est pas ouvert.");
    return connexion_;
}

void BaseDossier::OuvreBaseOVD(const std::filesystem::path& sNomFicOVD)
{
    // A dossier that is already open is committed and closed first.
    FermeBaseOVD();
    const std::string nom = TexteChemin(sNomFicOVD);
    try {
        // Opened read-write without the create flag, so a missing file fails instead of becoming
        // an empty database.
        connexion_ = sqlite::Connexion(sqlite::UriFichier(sNomFicOVD), SQLITE_OPEN_READWRITE);
        // The file being filled is a temporary copy until the run completes: no side files.
        connexion_.execute("PRAGMA journal_mode = MEMORY; PRAGMA temp_store = MEMORY; PRAGMA cache_size = -32768;");
        sqlite::Instruction verification(
            connexion_,
            "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name IN ('Param', 'Dossier', 'Ecri')");
        verification.pas();
        // All three tables must exist; any other count means the file is not a dossier.
        if (verification.entier64(0) != 3)
            throw ErreurDonnees("ce fichier n'est pas un dossier Orvane");
        // The transaction opened here spans the whole run and is committed only by FermeBaseOVD.
        connexion_.execute("BEGIN");
    } catch (const ErreurDonnees& e) {
        // On failure the connection is closed, so ouverte() reports false and no half-opened
        // dossier remains.
        connexion_.ferme();
        throw ErreurDonnees("Impossible d'ouvrir le dossier Orvane « " + nom + " » : " + e.what());
    }
}

void BaseDossier::FermeBaseOVD()
{
    if (!connexion_.ouverte())
        return;
    // The rate statements belong to this connection and are finalised before it closes.
    taux_.reset();
    try {
        connexion_.execute("COMMIT");
    } catch (const ErreurDonnees& e) {
        // The connection is closed even when the commit fails; closing with the transaction still
        // open discards its changes.
        connexion_.ferme();
        throw ErreurDonnees(std::string("L'écriture du dossier Orvane sur le disque a échoué : ") + e.what());
    }
    connexion_.ferme();
}

double BaseDossier::TauxChange(std::string_view sDevise, std::string_view sDeviseRef, const Date& aujourdhui)
{
    // An empty code (a transfer whose target account is gone) cannot be a rate's key:
    // such an amount is converted unchanged.
    if (sDevise == sDeviseRef || sDevise.empty() || sDeviseRef.empty())
        return 1;
    // The rate statements are prepared on the first conversion that needs them and reused for the
    // rest of the run.
    if (!taux_)
        taux_ = std::make_unique<RequetesTaux>(connexion());
    auto dernierCours = [this](std::string_view a, std::string_view b, double& cours) {
        auto& q = taux_->dernier;
        // Reset before binding and again after reading, so no row stays open between calls.
        q.reinitialise();
        q.lieTexte(1, taux_->code1(a));
        q.lieTexte(2, taux_->code2(b));
        const bool trouve = q.pas();
        cours = trouve ? q.reel(0) : 0;
        q.reinitialise();
        return trouve;
    };
    double cours = 0;
    // The direct rate is returned as stored, even 0; only the reverse rate is tested for zero,
    // because it is divided by.
    if (dernierCours(sDevise, sDeviseRef, cours))
        return cours;
    // Example: with no EUR/USD row but a USD/EUR rate of 0.8, the result is 1 / 0.8 = 1.25.
    if (dernierCours(sDeviseRef, sDevise, cours) && cours != 0)
        return 1 / cours;
    auto ajoute = [this, &aujourdhui](std::string_view a, std::string_view b) {
        auto& q = taux_->ajout;
        q.reinitialise();
        q.lieTexte(1, taux_->code1(a));
        q.lieTexte(2, taux_->code2(b));
        q.lieTexte(3, DateIso(aujourdhui));
        try {
            q.executeEtReinitialise();
        } catch (const ErreurDonnees& e) {
            throw ErreurDonnees("La table Changedv refuse le taux de change " + std::string(a) + " / " + std::string(b)
                                + " : " + e.what());
        }
    };
    // With no rate either way, 1 is stored in both directions, so later calls for the pair find a
    // row and store nothing more.
    ajoute(sDevise, sDeviseRef);
    ajoute(sDeviseRef, sDevise);
    return 1;
}

} // namespace orvane
