#include "engine/EcrituresOperations.h"

#include "common/ALaSortie.h"
#include "common/Arrondi.h"
#include "common/Erreurs.h"
#include "common/Texte.h"
#include "engine/RapportAnomalies.h"
#include "data/DmBase.h"
#include "engine/ContexteLigne.h"
#include "engine/Migration.h"
#include "engine/ReglesImport.h"

#include <cmath>

namespace orvane {

namespace {

int Champ(const DefTable& table, std::string_view nom)
{
    const int position = table.positionChamp(nom);
    if (position < 0)
        throw ErreurDonnees("La table " + table.nom + " n'a pas de champ " + std::string(nom) + ".");
    return position;
}

// Field positions, found once: rows are filled by position.
struct ChampsEcri {
    explicit ChampsEcri(const DefTable& t)
        : code(Champ(t, "Code")), cpte(Champ(t, "Cpte")), nr(Champ(t, "Nr")), dt(Champ(t, "Dt")),
          genre(Champ(t, "Genre")), type(Champ(t, "Type")), etat(Champ(t, "Etat")), devise(Champ(t, "Devise")),
          sens(Champ(t, "Sens")), mt(Champ(t, "Mt")), nrventil(Champ(t, "Nrventil")), ventil(Champ(t, "Ventil")),
          paimnt(Champ(t, "Paimnt")), tiers(Champ(t, "Tiers")), nature(Champ(t, "Nature")),
          dtpoint(Champ(t, "Dtpoint")), dtdeb(Champ(t, "Dtdeb")), mtdvd(Champ(t, "Mtdvd")), numchq(Champ(t, "Numchq")),
          codeTiers(Champ(t, "CodeTiers")), point(Champ(t, "Point")), rappr(Champ(t, "Rappr"))
    {
    }
    int code, cpte, nr, dt, genre, type, etat, devise, sens, mt, nrventil, ventil, paimnt, tiers, nature, dtpoint,
        dtdeb, mtdvd, numchq, codeTiers, point, rappr;
};

struct ChampsVentil {
    explicit ChampsVentil(const DefTable& t)
        : code(Champ(t, "Code")), nr(Champ(t, "Nr")), rubrique(Champ(t, "Rubrique")), classe(Champ(t, "Classe")),
          mt(Champ(t, "Mt")), sens(Champ(t, "Sens")), mtdvd(Champ(t, "Mtdvd")), nature(Champ(t, "Nature"))
    {
    }
    int code, nr, rubrique, classe, mt, sens, mtdvd, nature;
};

const ChampsEcri& Ecri()
{
    static const ChampsEcri champs(DefinitionTable("Ecri"));
    return champs;
}

const ChampsVentil& Ventil()
{
    static const ChampsVentil champs(DefinitionTable("Ventil"));
    return champs;
}

std::int64_t I(std::int64_t valeur)
{
    return valeur;
}

// Etat, Point, Rappr and Dtpoint of an entry, from the source Status (compared as is).
struct Pointage {
    Pointage(const std::string& statut, const Date& date)
        : etat(statut == "V" ? "A" : "E"), rapproche(statut == "R"), dtpoint(rapproche ? Valeur(date) : Valeur())
    {
    }
    const char* etat;
    bool rapproche;
    Valeur dtpoint;
};

} // namespace

LecteurOperation::LecteurOperation(const JeuSource& jeu, std::string_view colonneId, bool avecStatut)
    : nomLigne_(colonneId == "BdId" ? "Échéance" : "Transaction"),
      table_(colonneId == "BdId" ? "BILLSDEPOSITS_V1" : "CHECKINGACCOUNT_V1"), id_(jeu.colonne(colonneId)),
      compte_(jeu.colonne("AccountId")), versCompte_(jeu.colonne("ToAccountId")), tiers_(jeu.colonne("PayeeId")),
      code_(jeu.colonne("TransCode")), montant_(jeu.colonne("TransAmount")),
      statut_(avecStatut ? jeu.colonne("Status") : -1), numero_(jeu.colonne("TransactionNumber")),
      notes_(jeu.colonne("Notes")), categ_(jeu.colonne("CategId")), sousCateg_(jeu.colonne("SubCategId")),
      date_(jeu.colonne("TransDate")), montantVers_(jeu.colonne("ToTransAmount")),
      devise_(jeu.colonne("FromCurrencyId")), deviseVers_(jeu.colonne("ToCurrencyId"))
{
}

void LecteurOperation::lit(const JeuSource& jeu, LigneOperation& l) const
{
    l.id = jeu.entier(id_);
    PourLaLigne([&] { return nomLigne_ + " n° " + std::to_string(l.id) + " du fichier Money Manager EX"; },
                [&] {
                    l.compte = jeu.entier(compte_);
                    l.versCompte = jeu.entier(versCompte_);
                    l.tiers = jeu.entier(tiers_);
                    jeu.texte(code_, l.codeTransaction);
                    const std::string code = MajusculesAscii(l.codeTransaction);
                    // Any other type would be a guess at what the row means: the run stops rather than
                    // change the accounts.
                    if (code != "WITHDRAWAL" && code != "DEPOSIT" && code != "TRANSFER")
                        throw ErreurDonnees(
                            "le type « " + TexteCourt(l.codeTransaction) + " » (table " + table_
                            + ", colonne TRANSCODE) n'est pas l'un de ceux qu'écrit Money Manager EX (Withdrawal, "
                              "Deposit, Transfer). Corrigez cette ligne dans Money Manager EX, puis recommencez.");
                    l.virement = code == "TRANSFER";
                    l.retrait = code == "WITHDRAWAL";
                    l.montant = jeu.reel(montant_);
                    if (statut_ >= 0)
                        jeu.texte(statut_, l.statut);
                    else
                        l.statut.clear();
                    jeu.texte(numero_, l.numero);
                    jeu.texte(notes_, l.notes);
                    l.categ = jeu.entier(categ_);
                    l.sousCateg = jeu.entier(sousCateg_);
                    jeu.texte(date_, l.date);
                    l.montantVers = jeu.reel(montantVers_);
                    jeu.texte(devise_, l.devise);
                    jeu.texte(deviseVers_, l.deviseVers);
                });
}

bool EcrituresOperations::AjouteVentil(std::int32_t code, std::int32_t numero, std::int64_t rubrique,
                                       std::int32_t classe, std::string_view codeTransaction, double montant,
                                       double montantConverti, std::string_view texte)
{
    const auto& c = Ventil();
    const bool debit = MajusculesAscii(codeTransaction) == "WITHDRAWAL";
    // Field by field, in the order of the table.
    ventil_.fixeChamp(c.code, I(code));
    ventil_.fixeChamp(c.nr, I(numero));
    ventil_.fixeChamp(c.rubrique, I(rubrique));
    ventil_.fixeChampTexte(c.sens, debit ? "D" : "C");
    ventil_.fixeChamp(c.mt, montant);
    ventil_.fixeChampTexte(c.nature, Coupe(texte));
    ventil_.fixeChamp(c.classe, classe > 0 ? Valeur(I(classe)) : Valeur());
    ventil_.fixeChamp(c.mtdvd, debit ? -montantConverti : montantConverti);
    ventil_.posteLigne();
    return true;
}

EcrituresOperations::EcrituresOperations(Migration& migration, char genre)
    : migration_(migration), genre_(1, genre), ecri_(migration.dm().dossier(), "Ecri"),
      ecridv_(migration.dm().dossier(), "Ecridv"), ventil_(migration.dm().dossier(), "Ventil"),
      viremnt_(migration.dm().dossier(), "Viremnt")
{
    sqlite::Instruction codes(migration.dm().dossier().connexion(), "select Code from Rubrique");
    while (codes.pas())
        rubriques_.insert(codes.entier64(0));
    // Read once: nothing writes Tiers while the transactions are imported.
    sqlite::Instruction tiers(migration.dm().dossier().connexion(), "select Code, Lib from Tiers");
    while (tiers.pas())
        tiers_.emplace(tiers.entier64(0), tiers.texte(1));
}

std::optional<std::int64_t> EcrituresOperations::rubrique(const LigneOperation& l, std::int32_t categ,
                                                          std::int32_t sousCateg)
{
    const std::int64_t code = CodeRubrique(categ, sousCateg);
    if (rubriques_.count(code))
        return code;
    migration_.anomalies().avertit(
        nomLigne(l) + " : la catégorie n° " + std::to_string(categ)
        + (sousCateg > 0 ? ", sous-catégorie n° " + std::to_string(sousCateg) + "," : std::string())
        + " n'existe pas dans le fichier Money Manager EX ; le montant est repris sans "
          "catégorie.");
    return std::nullopt;
}

std::string EcrituresOperations::nomLigne(const LigneOperation& l) const
{
    return (genre_ == "P" ? "Échéance n° " : "Transaction n° ") + std::to_string(l.id);
}

const std::string& EcrituresOperations::nomTiers(std::int32_t code) const
{
    static const std::string aucun;
    const auto trouve = tiers_.find(code);
    return trouve != tiers_.end() ? trouve->second : aucun;
}

double EcrituresOperations::enDeviseDossier(double montant, const std::string& devise)
{
    auto trouve = taux_.find(devise);
    if (trouve == taux_.end())
        trouve = taux_
                     .emplace(devise,
                              migration_.dm().TauxChange(devise, migration_.sDeviseDossier, migration_.aujourdhui()))
                     .first;
    const double produit = montant * trouve->second;
    return Arrondi(produit, 5);
}

int EcrituresOperations::ecritVentilations(const LigneOperation& l, RechercheVentilations& ventilations)
{
    int n = 0;
    double total = 0;
    {
        ventilations.ouvre(l.id);
        ALaSortie ferme([&ventilations] { ventilations.ferme(); });
        while (ventilations.suivante()) {
            total += ventilations.montant();
            // One breakdown code for all the lines of the entry.
            if (n == 0)
                ++migration_.iDerCodeVentil;
            const double montant = ventilations.montant();
            // A split line keeps its amount even without its category.
            const auto code = ventilations.categId() > 0
                                  ? rubrique(l, ventilations.categId(), ventilations.subCategId())
                                  : std::optional<std::int64_t>(CodeRubrique(ventilations.categId(), 0));
            AjouteVentil(migration_.iDerCodeVentil, n + 1, code.value_or(0), -1, l.codeTransaction, montant,
                         enDeviseDossier(montant, l.devise), "");
            ++n;
        }
    }
    // Money Manager EX keeps a split transaction's amount equal to the sum of its lines; a file
    // where they differ keeps both as they are, and the user is told.
    if (n > 0 && std::fabs(total - l.montant) > 0.005)
        migration_.anomalies().avertit(nomLigne(l) + " : ses ventilations totalisent " + TexteMontant(total)
                                       + " pour un montant de " + TexteMontant(l.montant)
                                       + " ; les montants sont repris tels quels.");
    if (n == 0 && l.categ > 0) {
        const auto code = rubrique(l, l.categ, l.sousCateg);
        if (!code)
            return 0;
        ++migration_.iDerCodeVentil;
        AjouteVentil(migration_.iDerCodeVentil, 1, *code, -1, l.codeTransaction, l.montant,
                     enDeviseDossier(l.montant, l.devise), "");
        n = 1;
    }
    return n;
}

EcrituresOperations::Resultat EcrituresOperations::ecrit(LigneOperation l, RechercheVentilations& ventilations)
{
    const auto& c = Ecri();
    // A transfer to an account the file does not have stays on its own account, where Money
    // Manager EX counts it, as the withdrawal it is there. Every account of an examined source
    // has a currency, so the destination's is empty exactly when that account is missing.
    if (l.virement && l.deviseVers.empty()) {
        migration_.anomalies().avertit(nomLigne(l) + " du " + TexteCourt(l.date) + ", montant "
                                       + TexteMontant(l.montant) + " : le compte destinataire n° "
                                       + std::to_string(l.versCompte)
                                       + " du virement n'existe pas dans le fichier Money Manager EX ; le virement est "
                                         "repris comme un retrait de son compte.");
        l.virement = false;
        l.retrait = true;
        l.codeTransaction = "Withdrawal";
    }
    const std::string& tiers = nomTiers(l.tiers);
    if (tiers.empty() && l.tiers > 0)
        migration_.anomalies().avertit(
            nomLigne(l) + " : le tiers n° " + std::to_string(l.tiers)
            + " n'existe pas dans le fichier Money Manager EX ; elle est reprise sans tiers.");
    const int nombreLignes = l.virement ? 0 : ecritVentilations(l, ventilations);

    // Fields are set in the table's order, so that a failing value stops the row where it would;
    // what may fail to be computed (the date, the converted amount) is computed first, in that
    // order, as no field before it can be refused.
    const std::int32_t codeCompte = migration_.iDerCodeEcri + 1;
    const Date date = TexteVersDate(l.date);
    const Pointage pointage(l.statut, date);
    {
        const bool debit = l.retrait || l.virement;
        const double converti = enDeviseDossier(l.montant, l.devise);
        TableDossier& e = ecri_;
        e.fixeChamp(c.code, I(codeCompte));
        e.fixeChamp(c.cpte, I(l.compte));
        e.fixeChamp(c.nr, I(l.id));
        e.fixeChamp(c.dt, date);
        e.fixeChampTexte(c.genre, genre_);
        e.fixeChampTexte(c.type, l.virement ? "V" : "N");
        e.fixeChampTexte(c.etat, pointage.etat);
        e.fixeChampTexte(c.devise, l.devise);
        e.fixeChampTexte(c.sens, debit ? "D" : "C");
        e.fixeChamp(c.mt, l.montant);
        e.fixeChamp(c.nrventil, I(nombreLignes));
        e.fixeChamp(c.ventil, I(nombreLignes > 0 ? migration_.iDerCodeVentil : 0));
        e.fixeChampTexte(c.paimnt, "");
        e.fixeChampTexte(c.tiers, tiers);
        e.fixeChampTexte(c.nature, l.notes);
        e.fixeChamp(c.dtpoint, pointage.dtpoint);
        e.fixeChamp(c.dtdeb, date);
        e.fixeChamp(c.mtdvd, debit ? -converti : converti);
        e.fixeChampTexte(c.numchq, l.numero);
        e.fixeChamp(c.codeTiers, tiers.empty() ? Valeur() : Valeur(I(l.tiers)));
        e.fixeChamp(c.point, I(pointage.rapproche ? 1 : 0));
        e.fixeChamp(c.rappr, I(pointage.rapproche ? 1 : 0));
        e.posteLigne();
        ++migration_.iDerCodeEcri;
    }
    if (!l.virement)
        return {1, codeCompte};

    // The destination side states its amount in the destination currency but keeps the
    // account side's currency code; Ecridv gives the rate between the two.
    const std::int32_t codeDestination = migration_.iDerCodeEcri + 1;
    {
        const double convertiVers = enDeviseDossier(l.montantVers, l.deviseVers);
        TableDossier& e = ecri_;
        e.fixeChamp(c.code, I(codeDestination));
        e.fixeChamp(c.cpte, I(l.versCompte));
        e.fixeChamp(c.nr, I(l.id));
        e.fixeChamp(c.dt, date);
        e.fixeChampTexte(c.genre, genre_);
        e.fixeChampTexte(c.type, "V");
        e.fixeChampTexte(c.etat, pointage.etat);
        e.fixeChampTexte(c.devise, l.devise);
        e.fixeChampTexte(c.sens, "C");
        e.fixeChamp(c.mt, l.montantVers);
        e.fixeChamp(c.nrventil, I(0));
        e.fixeChamp(c.ventil, I(0));
        e.fixeChampTexte(c.paimnt, "");
        e.fixeChampTexte(c.tiers, tiers);
        e.fixeChampTexte(c.nature, l.notes);
        e.fixeChamp(c.dtpoint, pointage.dtpoint);
        e.fixeChamp(c.dtdeb, date);
        e.fixeChamp(c.mtdvd, convertiVers);
        e.fixeChampTexte(c.numchq, l.numero);
        e.fixeChamp(c.codeTiers, tiers.empty() ? Valeur() : Valeur(I(l.tiers)));
        e.fixeChamp(c.point, I(pointage.rapproche ? 1 : 0));
        e.fixeChamp(c.rappr, I(pointage.rapproche ? 1 : 0));
        e.posteLigne();
    }
    if (l.devise != l.deviseVers) {
        Enregistrement e = ecridv_.nouveau();
        e.fixe("Ecri", I(codeDestination));
        e.fixe("Devise", l.devise);
        e.fixe("Cours", l.montant == 0 ? 0.0 : l.montantVers / l.montant);
        e.fixe("Mtdv", l.montant);
        ecridv_.poste(e);
    }
    {
        Enregistrement e = viremnt_.nouveau();
        e.fixe("EcriD", I(codeDestination - 1));
        e.fixe("EcriC", I(codeDestination));
        viremnt_.poste(e);
    }
    ++migration_.iDerCodeEcri;
    return {2, codeDestination};
}

} // namespace orvane
