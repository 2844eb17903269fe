#pragma once
// Transactions and scheduled transactions for importer tests, written with designated
// initializers so that each test shows only what it varies; and the dossier rows those
// importers read (payees, exchange rates, accounts).
#include "data/BaseDossier.h"
#include "support/SourceTest.h"

#include <string>

// Tests name only the fields they vary; the others keep their defaults on purpose.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace test {

// A row of CHECKINGACCOUNT_V1 (scheduled: BILLSDEPOSITS_V1), with the habits of real files.
struct OperationSource {
    int id = 1;
    int compte = 1;
    std::string code = "Withdrawal";
    double montant = 10;
    std::string date = "2018-04-26";
    int tiers = -1;
    int categ = -1;
    int sousCateg = -1;
    int versCompte = -1;
    double montantVers = 0;
    std::string statut;
    std::string numero;
    std::string notes;
    int repeats = 103;    // scheduled only
    int occurrences = -1; // scheduled only
};

void InsereOperation(SourceTest& source, const OperationSource& o);
void InsereEcheance(SourceTest& source, const OperationSource& o);
void InsereVentilation(SourceTest& source, int transId, int categ, int sousCateg, double montant);
void InsereVentilationEcheance(SourceTest& source, int bdId, int categ, int sousCateg, double montant);

// The same categories and sub-categories written into the source, as the file would have them.
void CreeCategoriesCitees(SourceTest& source);

void AjouteTiers(orvane::BaseDossier& dossier, int code, const std::string& lib);
// The categories every transaction, split and scheduled transaction of the source names, as
// the category import would have left them in the dossier (with their labels made up).
void AjouteRubriquesCitees(orvane::BaseDossier& dossier, const std::filesystem::path& source);
void AjouteTaux(orvane::BaseDossier& dossier, const std::string& devise1, const std::string& devise2,
                const std::string& date, double cours);
void AjouteCompte(orvane::BaseDossier& dossier, int code, int nbOper = 0, int dernEcr = 0);

} // namespace test
