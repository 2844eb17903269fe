#include "engine/EcrituresOperations.h"

#include "common/ALaSortie.h"
#include "common/Arrondi.h"
#include "common/Erreurs.h"
#include "common/Texte.h"
#include "engine/RapportAnomalies.h"
#include "data/DmBase.h"
#include "engine/ContexteLigne.h"
#include "engine/EtatRun.h"
#include "engine/ReglesImport.h"

#include <cmath>

namespace orvane {

namespace {

// Field positions, found once: rows are filled by position.
struct ChampsEcri {
    explicit ChampsEcri(const DefTable& t)
        : code(PositionDuChamp(t, "Code")), cpte(PositionDuChamp(t, "Cpte")), nr(PositionDuChamp(t, "Nr")),
          dt(PositionDuChamp(t, "Dt")), genre(PositionDuChamp(t, "Genre")), type(PositionDuChamp(t, "Type")),
          etat(PositionDuChamp(t, "Etat")), devise(PositionDuChamp(t, "Devise")), sens(PositionDuChamp(t, "Sens")),
          mt(PositionDuChamp(t, "Mt")), nrventil(PositionDuChamp(t, "Nrventil")), ventil(PositionDuChamp(t, "Ventil")),
          paimnt(PositionDuChamp(t, "Paimnt")), tiers(PositionDuChamp(t, "Tiers")),
          nature(PositionDuChamp(t, "Nature")), dtpoint(PositionDuChamp(t, "Dtpoint")),
          dtdeb(PositionDuChamp(t, "Dtdeb")), mtdvd(PositionDuChamp(t, "Mtdvd")), numchq(PositionDuChamp(t, "Numchq")),
          codeTiers(PositionDuChamp(t, "CodeTiers")), point(PositionDuChamp(t, "Point")),
          rappr(PositionDuChamp(t, "Rappr"))
    {
    }
    int code, cpte, nr, dt, genre, type, etat, devise, sens, mt, nrventil, ventil, paimnt, tiers, nature, dtpoint,
        dtdeb, mtdvd, numchq, codeTiers, point, rappr;
};

struct ChampsVentil {
    explicit ChampsVentil(const DefTable& t)
        : code(PositionDuChamp(t, "Code")), nr(PositionDuChamp(t, "Nr")), rubrique(PositionDuChamp(t, "Rubrique")),
          classe(PositionDuChamp(t, "Classe")), mt(PositionDuChamp(t, "Mt")), sens(PositionDuChamp(t, "Sens")),
          mtdvd(PositionDuChamp(t, "Mtdvd")), nature(PositionDuChamp(t, "Nature"))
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

// The fields of an Ecri record that both sides of a row share.
struct CommunEcri {
    const LigneOperation& ligne;
    const std::string& genre;
    const std::string& tiers;
    Date date;
    Pointage pointage;
};

// The fields that differ between the account side of a row and a transfer's destination side.
struct CoteEcri {
    std::int32_t code;
    std::int32_t compte;
    const char* type;
    const char* sens;
    double montant;
    std::int32_t nombreLignes; // split lines in Ventil
    std::int32_t ventil;       // their code, 0 without any
    double montantDossier;     // in the dossier currency, negated for a debit
};

// One Ecri record, its fields set in the table's order, so that a failing value stops the row
// where it would.
void EcritEcri(TableDossier& ecri, const CommunEcri& commun, const CoteEcri& cote)
{
    const auto& c = Ecri();
    const LigneOperation& l = commun.ligne;
    const Pointage& pointage = commun.pointage;
    ecri.fixeChamp(c.code, I(cote.code));
    ecri.fixeChamp(c.cpte, I(cote.compte));
    ecri.fixeChamp(c.nr, I(l.id));
    ecri.fixeChamp(c.dt, commun.date);
    ecri.fixeChampTexte(c.genre, commun.genre);
    ecri.fixeChampTexte(c.type, cote.type);
    ecri.fixeChampTexte(c.etat, pointage.etat);
    ecri.fixeChampTexte(c.devise, l.devise);
    ecri.fixeChampTexte(c.sens, cote.sens);
    ecri.fixeChamp(c.mt, cote.montant);
    ecri.fixeChamp(c.nrventil, I(cote.nombreLignes));
    ecri.fixeChamp(c.ventil, I(cote.ventil));
    ecri.fixeChampTexte(c.paimnt, "");
    ecri.fixeChampTexte(c.tiers, commun.tiers);
    ecri.fixeChampTexte(c.nature, l.notes);
    ecri.fixeChamp(c.dtpoint, pointage.dtpoint);
    ecri.fixeChamp(c.dtdeb, commun.date);
    ecri.fixeChamp(c.mtdvd, cote.montantDossier);
    ecri.fixeChampTexte(c.numchq, l.numero);
    ecri.fixeChamp(c.codeTiers, commun.tiers.empty() ? Valeur() : Valeur(I(l.tiers)));
    ecri.fixeChamp(c.point, I(pointage.rapproche ? 1 : 0));
    ecri.fixeChamp(c.rappr, I(pointage.rapproche ? 1 : 0));
    ecri.posteLigne();
}

} // namespace

LecteurOperation::LecteurOperation(const JeuSource& source, std::string_view colonneId, bool avecStatut)
    : nomLigne_(colonneId == "BdId" ? "Échéance" : "Transaction"),
      table_(colonneId == "BdId" ? "BILLSDEPOSITS_V1" : "CHECKINGACCOUNT_V1"), id_(source.colonne(colonneId)),
      compte_(source.colonne("AccountId")), versCompte_(source.colonne("ToAccountId")),
      tiers_(source.colonne("PayeeId")), code_(source.colonne("TransCode")), montant_(source.colonne("TransAmount")),
      statut_(avecStatut ? source.colonne("Status") : -1), numero_(source.colonne("TransactionNumber")),
      notes_(source.colonne("Notes")), categ_(source.colonne("CategId")), sousCateg_(source.colonne("SubCategId")),
      date_(source.colonne("TransDate")), montantVers_(source.colonne("ToTransAmount")),
      devise_(source.colonne("FromCurrencyId")), deviseVers_(source.colonne("ToCurrencyId"))
{
}

void LecteurOperation::lit(const JeuSource& source, LigneOperation& l) const
{
    l.id = source.entier(id_);
    PourLaLigne([&] { return nomLigne(l); },
                [&] {
                    l.compte = source.entier(compte_);
                    l.versCompte = source.entier(versCompte_);
                    l.tiers = source.entier(tiers_);
                    source.texte(code_, l.codeTransaction);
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
                    l.montant = source.reel(montant_);
                    if (statut_ >= 0)
                        source.texte(statut_, l.statut);
                    else
                        l.statut.clear();
                    source.texte(numero_, l.numero);
                    source.texte(notes_, l.notes);
                    l.categ = source.entier(categ_);
                    l.sousCateg = source.entier(sousCateg_);
                    source.texte(date_, l.date);
                    l.montantVers = source.reel(montantVers_);
                    source.texte(devise_, l.devise);
                    source.texte(deviseVers_, l.deviseVers);
                });
}

std::string LecteurOperation::nomLigne(const LigneOperation& ligne) const
{
    return nomLigne_ + " n° " + std::to_string(ligne.id) + " du fichier Money Manager EX";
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

namespace {

// Entries and breakdown lines are written this many to a statement: the per-statement work and
// the descent from each index's root to the page a row goes to are shared by that many rows. A
// few rows per statement would cost more than they save; beyond this the gain is small.
constexpr int LignesParInstruction = 32;

} // namespace

EcrituresOperations::EcrituresOperations(EtatRun& etat, char genre)
    : etat_(etat), genre_(1, genre), ecri_(etat.dm.dossier(), "Ecri", LignesParInstruction),
      ecridv_(etat.dm.dossier(), "Ecridv"), ventil_(etat.dm.dossier(), "Ventil", LignesParInstruction),
      viremnt_(etat.dm.dossier(), "Viremnt"), categories_(etat.dm.source().connexion())
{
    // Read once: nothing writes Tiers while the transactions are imported.
    sqlite::Instruction tiers(etat.dm.dossier().connexion(), "select Code, Lib from Tiers");
    while (tiers.pas())
        tiers_.emplace(tiers.entier64(0), tiers.texte(1));
}

std::optional<std::int64_t> EcrituresOperations::rubrique(const LigneOperation& l, std::int32_t categ,
                                                          std::int32_t sousCateg)
{
    auto rubrique = RubriqueDeLaLigne(categories_, categ, sousCateg);
    if (!rubrique.avertissement.empty())
        etat_.anomalies.avertit(nomLigne(l) + " : " + rubrique.avertissement);
    return rubrique.code;
}

void EcrituresOperations::termine()
{
    ecri_.ecritLignesEnAttente();
    ventil_.ecritLignesEnAttente();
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
        trouve = taux_.emplace(devise, etat_.dm.TauxChange(devise, etat_.sDeviseDossier, etat_.aujourdhui())).first;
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
                ++etat_.iDerCodeVentil;
            const double montant = ventilations.montant();
            // A split line keeps its amount even without its category.
            const std::int32_t categ = ventilations.categId(), sousCateg = ventilations.subCategId();
            const auto code = categ > 0 || sousCateg > 0 ? rubrique(l, categ, sousCateg)
                                                         : std::optional<std::int64_t>(CodeRubrique(categ, 0));
            AjouteVentil(etat_.iDerCodeVentil, n + 1, code.value_or(0), -1, l.codeTransaction, montant,
                         enDeviseDossier(montant, l.devise), "");
            ++n;
        }
    }
    // Money Manager EX keeps a split transaction's amount equal to the sum of its lines; a file
    // where they differ keeps both as they are, and the user is told.
    if (n > 0 && std::fabs(total - l.montant) > 0.005)
        etat_.anomalies.avertit(nomLigne(l) + " : ses ventilations totalisent " + TexteMontant(total)
                                + " pour un montant de " + TexteMontant(l.montant)
                                + " ; les montants sont repris tels quels.");
    if (n == 0 && (l.categ > 0 || l.sousCateg > 0)) {
        const auto code = rubrique(l, l.categ, l.sousCateg);
        if (!code)
            return 0;
        ++etat_.iDerCodeVentil;
        AjouteVentil(etat_.iDerCodeVentil, 1, *code, -1, l.codeTransaction, l.montant,
                     enDeviseDossier(l.montant, l.devise), "");
        n = 1;
    }
    return n;
}

EcrituresOperations::Resultat EcrituresOperations::ecrit(LigneOperation l, RechercheVentilations& ventilations)
{
    // A transfer to an account the file does not have stays on its own account, where Money
    // Manager EX counts it, as the withdrawal it is there. Every account of an examined source
    // has a currency, so the destination's is empty exactly when that account is missing.
    if (l.virement && l.deviseVers.empty()) {
        etat_.anomalies.avertit(nomLigne(l) + " du " + TexteCourt(l.date) + ", montant " + TexteMontant(l.montant)
                                + " : le compte destinataire n° " + std::to_string(l.versCompte)
                                + " du virement n'existe pas dans le fichier Money Manager EX ; le virement est "
                                  "repris comme un retrait de son compte.");
        l.virement = false;
        l.retrait = true;
        l.codeTransaction = "Withdrawal";
    }
    const std::string& tiers = nomTiers(l.tiers);
    if (tiers.empty() && l.tiers > 0)
        etat_.anomalies.avertit(nomLigne(l) + " : le tiers n° " + std::to_string(l.tiers)
                                + " n'existe pas dans le fichier Money Manager EX ; elle est reprise sans tiers.");
    const int nombreLignes = l.virement ? 0 : ecritVentilations(l, ventilations);

    // What may fail to be computed (the date, the converted amounts) is computed before the
    // fields of its record are set, in that order, as no field before it can be refused.
    const Date date = TexteVersDate(l.date);
    const CommunEcri commun{l, genre_, tiers, date, Pointage(l.statut, date)};
    const std::int32_t codeCompte = etat_.iDerCodeEcri + 1;
    const bool debit = l.retrait || l.virement;
    const double converti = enDeviseDossier(l.montant, l.devise);
    EcritEcri(ecri_, commun,
              {codeCompte, l.compte, l.virement ? "V" : "N", debit ? "D" : "C", l.montant, nombreLignes,
               nombreLignes > 0 ? etat_.iDerCodeVentil : 0, debit ? -converti : converti});
    ++etat_.iDerCodeEcri;
    if (!l.virement)
        return {1, codeCompte, false};

    // The destination side states its amount in the destination currency but keeps the
    // account side's currency code; Ecridv gives the rate between the two.
    const std::int32_t codeDestination = etat_.iDerCodeEcri + 1;
    EcritEcri(ecri_, commun,
              {codeDestination, l.versCompte, "V", "C", l.montantVers, 0, 0,
               enDeviseDossier(l.montantVers, l.deviseVers)});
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
    ++etat_.iDerCodeEcri;
    return {2, codeDestination, true};
}

} // namespace orvane
