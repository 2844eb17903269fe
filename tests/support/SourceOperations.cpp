/*
 * Writes transactions, scheduled transactions and their splits into a test source file, fills in
 * category rows for whatever those rows cite, and posts payee, category, exchange-rate and account
 * rows into a dossier as earlier import steps would leave them. Source rows go through
 * SourceTest::insere and SourceTest::execute; dossier rows go through TableDossier::nouveau, fixe
 * and poste. AjouteRubriquesCitees reads the source by path with Requete, so the transaction rows
 * it looks for must be written to the file before it runs.
 */
#include "support/SourceOperations.h"
#include "support/Banc.h"

#include "common/Dates.h"
#include "data/TableDossier.h"

namespace test {

// Every column comes from the OperationSource except FOLLOWUPID, which is always -1.
void InsereOperation(SourceTest& source, const OperationSource& o)
{
    source.insere("CHECKINGACCOUNT_V1", {{"TRANSID", o.id},
                                         {"ACCOUNTID", o.compte},
                                         {"TOACCOUNTID", o.versCompte},
                                         {"PAYEEID", o.tiers},
                                         {"TRANSCODE", o.code},
                                         {"TRANSAMOUNT", o.montant},
                                         {"STATUS", o.statut},
                                         {"TRANSACTIONNUMBER", o.numero},
                                         {"NOTES", o.notes},
                                         {"CATEGID", o.categ},
                                         {"SUBCATEGID", o.sousCateg},
                                         {"TRANSDATE", o.date},
                                         {"FOLLOWUPID", -1},
                                         {"TOTRANSAMOUNT", o.montantVers}});
}

// The same columns as InsereOperation plus the schedule ones; NEXTOCCURRENCEDATE receives the same
// date as TRANSDATE.
void InsereEcheance(SourceTest& source, const OperationSource& o)
{
    source.insere("BILLSDEPOSITS_V1", {{"BDID", o.id},
                                       {"ACCOUNTID", o.compte},
                                       {"TOACCOUNTID", o.versCompte},
                                       {"PAYEEID", o.tiers},
                                       {"TRANSCODE", o.code},
                                       {"TRANSAMOUNT", o.montant},
                                       {"STATUS", o.statut},
                                       {"TRANSACTIONNUMBER", o.numero},
                                       {"NOTES", o.notes},
                                       {"CATEGID", o.categ},
                                       {"SUBCATEGID", o.sousCateg},
                                       {"TRANSDATE", o.date},
                                       {"FOLLOWUPID", -1},
                                       {"TOTRANSAMOUNT", o.montantVers},
                                       {"REPEATS", o.repeats},
                                       {"NEXTOCCURRENCEDATE", o.date},
                                       {"NUMOCCURRENCES", o.occurrences}});
}

void InsereVentilation(SourceTest& source, int transId, int categ, int sousCateg, double montant)
{
    source.insere("SPLITTRANSACTIONS_V1",
                  {{"TRANSID", transId}, {"CATEGID", categ}, {"SUBCATEGID", sousCateg}, {"SPLITTRANSAMOUNT", montant}});
}

// In the split table of scheduled transactions, the TRANSID column holds the BDID of the scheduled
// transaction.
void InsereVentilationEcheance(SourceTest& source, int bdId, int categ, int sousCateg, double montant)
{
    source.insere("BUDGETSPLITTRANSACTIONS_V1",
                  {{"TRANSID", bdId}, {"CATEGID", categ}, {"SUBCATEGID", sousCateg}, {"SPLITTRANSAMOUNT", montant}});
}

void AjouteTiers(orvane::BaseDossier& dossier, int code, const std::string& lib)
{
    orvane::TableDossier tiers(dossier, "Tiers");
    auto ligne = tiers.nouveau();
    ligne.fixe("Code", std::int64_t{code});
    ligne.fixe("Lib", lib);
    tiers.poste(ligne);
}

// One subquery gathers the category pairs cited by all four transaction tables; the first insert
// adds "Catégorie N" for each cited CATEGID above 0, the second adds "Sous-catégorie M" under its
// cited category for each cited SUBCATEGID above 0. "insert or ignore" leaves rows whose id
// already exists untouched, so a category a test named itself keeps its name.
void CreeCategoriesCitees(SourceTest& source)
{
    const std::string citees = "(select CATEGID, SUBCATEGID from CHECKINGACCOUNT_V1 union all select CATEGID, "
                               "SUBCATEGID from SPLITTRANSACTIONS_V1 union all select CATEGID, SUBCATEGID from "
                               "BILLSDEPOSITS_V1 union all select CATEGID, SUBCATEGID from BUDGETSPLITTRANSACTIONS_V1)";
    source.execute("insert or ignore into CATEGORY_V1 (CATEGID, CATEGNAME) select distinct CATEGID, 'Catégorie ' || "
                   "CATEGID from "
                   + citees + " where CATEGID > 0");
    source.execute("insert or ignore into SUBCATEGORY_V1 (SUBCATEGID, SUBCATEGNAME, CATEGID) select distinct "
                   "SUBCATEGID, 'Sous-catégorie ' || SUBCATEGID, CATEGID from "
                   + citees + " where CATEGID > 0 and SUBCATEGID > 0");
}

void AjouteRubriquesCitees(orvane::BaseDossier& dossier, const std::filesystem::path& source)
{
    orvane::TableDossier rubrique(dossier, "Rubrique");
    const auto citees
        = Requete(source, "select distinct CATEGID, coalesce(SUBCATEGID, -1) from (select CATEGID, "
                          "SUBCATEGID from CHECKINGACCOUNT_V1 union all select CATEGID, SUBCATEGID from "
                          "SPLITTRANSACTIONS_V1 union all select CATEGID, SUBCATEGID from BILLSDEPOSITS_V1 "
                          "union all select CATEGID, SUBCATEGID from BUDGETSPLITTRANSACTIONS_V1) where "
                          "CATEGID > 0");
    for (const auto& c : citees) {
        // Dossier codes put the category in the thousands: CATEGID 3 with SUBCATEGID 4 gives the
        // parent 3000 and the child 3004. A NULL sub-category (coalesced to -1) or one not above 0
        // makes both codes 3000, and the second pass is then skipped as existing.
        const std::int64_t categ = std::stoll(c[0]) * 1000;
        const std::int64_t sous = std::stoll(c[1]);
        for (const std::int64_t code : {categ, categ + (sous > 0 ? sous : 0)}) {
            // The existence check on the primary key also keeps a parent cited by several pairs
            // from being posted more than once.
            if (rubrique.existe("idxPrimaryKey", {code}))
                continue;
            auto ligne = rubrique.nouveau();
            ligne.fixe("Code", code);
            ligne.fixe("Lib", "Rubrique " + std::to_string(code));
            // A top-level row has RubParent 0; a child points to its parent's code.
            ligne.fixe("RubParent", code == categ ? std::int64_t{0} : categ);
            rubrique.poste(ligne);
        }
    }
}

void AjouteTaux(orvane::BaseDossier& dossier, const std::string& devise1, const std::string& devise2,
                const std::string& date, double cours)
{
    orvane::TableDossier changedv(dossier, "Changedv");
    auto ligne = changedv.nouveau();
    ligne.fixe("Devise1", devise1);
    ligne.fixe("Devise2", devise2);
    // The ISO date text is converted by DateDepuisIso to the form the dossier stores.
    ligne.fixe("Dtmaj", orvane::DateDepuisIso(date));
    ligne.fixe("Cours", cours);
    changedv.poste(ligne);
}

void AjouteCompte(orvane::BaseDossier& dossier, int code, int nbOper, int dernEcr)
{
    orvane::TableDossier compte(dossier, "Compte");
    auto ligne = compte.nouveau();
    ligne.fixe("Code", std::int64_t{code});
    ligne.fixe("Lib", "Compte " + std::to_string(code));
    // Nboper and Dernecr take the caller's counts, which the declaration defaults to 0.
    ligne.fixe("Nboper", std::int64_t{nbOper});
    ligne.fixe("Dernecr", std::int64_t{dernEcr});
    compte.poste(ligne);
}

} // namespace test
