#pragma once
// Writes a Money Manager EX 1.3 data file of French personal finances, as large as asked,
// the same for the same seed: for demonstrations, tests and benchmarks.
#include <cstdint>
#include <filesystem>

namespace mmexgen {

struct Parametres {
    std::int64_t transactions = 1000; // rows of CHECKINGACCOUNT_V1
    std::uint64_t graine = 1;
    // The first SubCategId; ids go on from there with one counter for the whole file, as in a
    // 1.3 file: from 990 on, they pass 1000 within the first categories.
    std::int64_t premiereSousCategorie = 1;
};

// What was written.
struct Bilan {
    std::int64_t transactions = 0;
    std::int64_t ventilees = 0;       // transactions with split rows
    std::int64_t lignesVentilees = 0; // rows of SPLITTRANSACTIONS_V1
    std::int64_t virements = 0;
    std::int64_t virementsDevises = 0; // transfers between two currencies
    std::int64_t echeances = 0;        // rows of BILLSDEPOSITS_V1
    std::int64_t comptes = 0;
    std::int64_t tiers = 0;
};

constexpr std::int64_t maxTransactions = 100'000'000;

// Creates the file, which must not exist yet. Throws std::runtime_error with a French
// message; a file left half-written is removed.
Bilan Genere(const std::filesystem::path& chemin, const Parametres& parametres);

} // namespace mmexgen
