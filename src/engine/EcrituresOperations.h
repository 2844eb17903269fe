#pragma once
// What the transaction and scheduled-transaction importers share: the source row they both
// read, and the dossier tables they write with their record writers. Everything here is
// opened once per importer and reused for every row.
#include "data/BaseSource.h"
#include "data/CodesCategories.h"
#include "data/TableDossier.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orvane {

struct EtatRun;

// One row of fdqCheckingAccount or fdqBillsDeposits.
struct LigneOperation {
    std::int32_t id = 0; // TransId, or BdId for a scheduled item
    std::int32_t compte = 0;
    std::int32_t versCompte = 0;
    std::int32_t tiers = 0;
    std::string codeTransaction; // TransCode as read
    bool virement = false;       // TransCode is "TRANSFER", in any case
    bool retrait = false;        // TransCode is "WITHDRAWAL", in any case
    double montant = 0;
    std::string statut; // always empty for a scheduled item, whose Status is not used
    std::string numero;
    std::string notes;
    std::int32_t categ = 0;
    std::int32_t sousCateg = 0;
    std::string date;
    double montantVers = 0;
    std::string devise;
    std::string deviseVers;
};

// Reads LigneOperation from a source dataset; the columns are found once, before the first row.
class LecteurOperation {
public:
    // colonneId: "TransId" or "BdId". Status is read only when avecStatut.
    LecteurOperation(const JeuSource& source, std::string_view colonneId, bool avecStatut);
    void lit(const JeuSource& source, LigneOperation& ligne) const;
    // "Transaction n° 12 du fichier Money Manager EX", for the errors about a row's data.
    std::string nomLigne(const LigneOperation& ligne) const;

private:
    std::string nomLigne_; // "Transaction" or "Échéance", for the messages
    std::string table_;
    int id_, compte_, versCompte_, tiers_, code_, montant_, statut_, numero_, notes_, categ_, sousCateg_, date_,
        montantVers_, devise_, deviseVers_;
};

class EcrituresOperations {
public:
    // Opens Ecri, Ecridv, Ventil and Viremnt, and reads the categories and payees. genre is Ecri.Genre: 'O' for a
    // transaction, 'P' for the model operation of a scheduled item.
    EcrituresOperations(EtatRun& etat, char genre);

    struct Resultat {
        int nombre = 0;            // Ecri records written
        std::int32_t derniere = 0; // code of the last of them
        bool virement = false;     // written as a transfer: its destination account exists
    };
    // Every record of one source row, in this order: the breakdown lines, the account side,
    // and for a transfer the destination side, its currency details and the transfer link.
    // Counters are raised as codes are used; on an error, what was posted stays.
    Resultat ecrit(LigneOperation ligne, RechercheVentilations& ventilations);

    // Writes one breakdown line in Ventil and returns true. The class is written only when
    // greater than 0; the text loses its surrounding blanks. A withdrawal's line is a debit,
    // with the converted amount negated. The category code is taken on 64 bits so that one
    // the dossier cannot hold is refused by the post rather than wrapped.
    bool AjouteVentil(std::int32_t code, std::int32_t numero, std::int64_t rubrique, std::int32_t classe,
                      std::string_view codeTransaction, double montant, double montantConverti, std::string_view texte);

    // Writes the entries and breakdown lines still waiting to be written with others: once the
    // last row is written, before anything reads Ecri or Ventil by SQL.
    void termine();

private:
    // The name of a payee of the dossier, empty for none.
    const std::string& nomTiers(std::int32_t code) const;
    // Amount converted into the dossier currency, rounded to 5 decimals.
    double enDeviseDossier(double montant, const std::string& devise);
    int ecritVentilations(const LigneOperation& ligne, RechercheVentilations& ventilations);
    // "Transaction n° 12" or "Échéance n° 3", for the warnings.
    std::string nomLigne(const LigneOperation& ligne) const;

    EtatRun& etat_;
    const std::string genre_;
    TableDossier ecri_;
    TableDossier ecridv_;
    TableDossier ventil_;
    TableDossier viremnt_;
    // Rates by currency code. Nothing else writes Changedv while an importer runs, so a
    // second lookup would find what the first one found or stored.
    std::map<std::string, double, std::less<>> taux_;
    // The categories of the source, as the category import coded them.
    CodesCategories categories_;
    // The payees of the dossier by code, complete once the payee import has run.
    std::unordered_map<std::int64_t, std::string> tiers_;
    // The code of the row's category, or none; a warning when the row changes meaning.
    std::optional<std::int64_t> rubrique(const LigneOperation& ligne, std::int32_t categ, std::int32_t sousCateg);
};

} // namespace orvane
