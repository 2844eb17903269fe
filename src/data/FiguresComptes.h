#pragma once
// The figures the run checks the new dossier against before keeping it: per account, the
// number of transactions and the balance, and the numbers of split lines and scheduled
// transactions. Both sides are read by SQL, independently of the importers; the sums per account
// are made here, in one pass over each table.
#include "data/Sqlite.h"

#include <cstdint>
#include <map>
#include <string>

namespace orvane {

struct FiguresCompte {
    std::string nom;
    std::int64_t operations = 0;
    double solde = 0; // initial balance plus every transaction, in the account's currency
};

struct FiguresDossier {
    std::map<std::int64_t, FiguresCompte> comptes;
    std::int64_t lignesVentilation = 0;
    std::int64_t echeances = 0;
};

// From a source presented as a 1.3 file (the trash left out), counting what the run takes:
// rows whose account exists, transfers to an existing account on both sides, the others as
// withdrawals or deposits of their own account.
FiguresDossier FiguresDeLaSource(sqlite::Connexion& source);

// From the dossier the run has filled.
FiguresDossier FiguresDuDossier(sqlite::Connexion& dossier);

} // namespace orvane
