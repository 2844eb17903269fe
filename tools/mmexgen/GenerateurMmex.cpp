/*
 * Writes a Money Manager EX 1.3 data file for one invented household. Genere checks the
 * parameters, creates the SQLite file with journaling off and runs Generateur::genere inside one
 * transaction, deleting the file if anything throws. Generateur writes the schema, then infos,
 * currencies with monthly rates, accounts, categories, payees, assets, transactions with their
 * splits and scheduled items, in that order, because later steps look up the category ids and
 * rates that earlier steps keep in its maps. Every random value comes from one Alea seeded from
 * the parameters, so the same parameters give the same rows. The counts written come back in a
 * Bilan.
 */
#include "GenerateurMmex.h"

#include "common/Chemins.h"

#include "Mmex13Schema.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mmexgen {

namespace {

// ---------------------------------------------------------------------------------------
// SQLite, just what writing needs.

class Base {
public:
    // Opens or creates the file at the path given by TexteChemin. On failure the handle, if SQLite
    // returned one, is closed before throwing; a null handle means SQLite could not even allocate
    // it.
    explicit Base(const std::filesystem::path& chemin)
    {
        if (sqlite3_open_v2(orvane::TexteChemin(chemin).c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr)
            != SQLITE_OK) {
            const std::string raison = db_ ? sqlite3_errmsg(db_) : "mémoire insuffisante";
            sqlite3_close(db_);
            throw std::runtime_error("impossible de créer le fichier : " + raison);
        }
    }
    // Copying is deleted so that exactly one object closes the handle.
    ~Base() { sqlite3_close(db_); }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;

    // Runs one or several statements separated by semicolons; SQLite's error text, when it gives
    // one, is copied into the exception and then freed.
    void execute(const std::string& sql)
    {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string raison = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw std::runtime_error("écriture impossible : " + raison);
        }
    }
    sqlite3* get() const { return db_; }

private:
    sqlite3* db_ = nullptr;
};

// An INSERT prepared once; values are bound by position from 1, then the row is written.
class Insertion {
public:
    // Prepares only the first statement of sql; a statement SQLite refuses throws with its
    // message.
    Insertion(Base& base, const std::string& sql) : db_(base.get())
    {
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("instruction refusée : ") + sqlite3_errmsg(db_));
    }
    ~Insertion() { sqlite3_finalize(stmt_); }
    Insertion(const Insertion&) = delete;
    Insertion& operator=(const Insertion&) = delete;

    // Each binder returns the object itself, so a row's values chain up to ecrit; a failed bind,
    // such as a position the statement does not have, throws.
    Insertion& entier(int i, std::int64_t v) { return verifie(sqlite3_bind_int64(stmt_, i, v)); }
    Insertion& reel(int i, double v) { return verifie(sqlite3_bind_double(stmt_, i, v)); }
    Insertion& texte(int i, std::string_view v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so v need not outlive the call, and the
        // explicit length means v need not end with a null byte.
        return verifie(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    Insertion& nul(int i) { return verifie(sqlite3_bind_null(stmt_, i)); }
    // Money Manager EX keeps whole amounts as integers and the others as reals.
    Insertion& montant(int i, std::int64_t centimes)
    {
        // For example 12500 centimes binds the integer 125 and 12550 the real 125.5; negative
        // amounts follow the same test, -12500 giving the integer -125.
        return centimes % 100 == 0 ? entier(i, centimes / 100) : reel(i, static_cast<double>(centimes) / 100.0);
    }
    void ecrit()
    {
        // The statement is reset and its bindings cleared before the result is checked, so the
        // next row starts clean even after a failed step; every position not bound again for the
        // next row is NULL.
        const int resultat = sqlite3_step(stmt_);
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        if (resultat != SQLITE_DONE)
            throw std::runtime_error(std::string("écriture impossible : ") + sqlite3_errmsg(db_));
    }

private:
    // Turns any bind code other than SQLITE_OK into an exception with SQLite's latest message.
    Insertion& verifie(int code)
    {
        if (code != SQLITE_OK)
            throw std::runtime_error(std::string("valeur refusée : ") + sqlite3_errmsg(db_));
        return *this;
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// ---------------------------------------------------------------------------------------
// Draws: xoshiro256** seeded through splitmix64, so that a seed gives the same file on
// every machine and with every standard library.

class Alea {
public:
    // Each of the four state words is the next splitmix64 output, the seed advancing before each
    // mix, so one 64-bit seed fills the whole state.
    explicit Alea(std::uint64_t graine)
    {
        for (auto& s : etat_) {
            graine += 0x9E3779B97F4A7C15ULL;
            std::uint64_t z = graine;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            s = z ^ (z >> 31);
        }
    }
    // One xoshiro256** step: the output comes from the second word before the state is stirred.
    std::uint64_t suivant()
    {
        const std::uint64_t resultat = rotation(etat_[1] * 5, 7) * 9;
        const std::uint64_t t = etat_[1] << 17;
        etat_[2] ^= etat_[0];
        etat_[3] ^= etat_[1];
        etat_[1] ^= etat_[2];
        etat_[0] ^= etat_[3];
        etat_[2] ^= t;
        etat_[3] = rotation(etat_[3], 45);
        return resultat;
    }
    // From 0 to borne - 1.
    std::int64_t sous(std::int64_t borne)
    {
        // borne must be at least 1: sous(1000) gives 0 to 999, and a zero bound would divide by
        // zero.
        return static_cast<std::int64_t>(suivant() % static_cast<std::uint64_t>(borne));
    }
    // Both ends included: entre(2, 4) draws sous(3) and yields 2, 3 or 4.
    std::int64_t entre(std::int64_t min, std::int64_t max) { return min + sous(max - min + 1); }
    // True with probability n / d.
    bool chance(int n, int d) { return sous(d) < n; }
    // The top 53 bits scaled by 2^-53 give a double from 0 up to but excluding 1.
    double reel() { return static_cast<double>(suivant() >> 11) * 0x1.0p-53; }

private:
    // Rotates left by k; callers pass only 7 and 45, so the right shift by 64 - k stays within
    // range.
    static std::uint64_t rotation(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<std::uint64_t, 4> etat_{};
};

// Picks an index by weight.
class Tirage {
public:
    // Keeps running totals: weights 60, 20 and 25 are stored as 60, 80 and 105.
    void ajoute(int poids) { cumuls_.push_back((cumuls_.empty() ? 0 : cumuls_.back()) + poids); }
    std::size_t tire(Alea& alea) const
    {
        // r runs from 0 to the total minus 1, and upper_bound returns the first running total
        // above it: with 60, 80, 105, r = 59 gives index 0, r = 60 gives 1 and r = 104 gives 2. A
        // weight of zero is never drawn; at least one weight must have been added first.
        const std::int64_t r = alea.sous(cumuls_.back());
        return static_cast<std::size_t>(std::upper_bound(cumuls_.begin(), cumuls_.end(), r) - cumuls_.begin());
    }

private:
    std::vector<std::int64_t> cumuls_;
};

// ---------------------------------------------------------------------------------------
// Dates as day numbers (days since 1970-01-01).

std::int64_t JourDepuisDate(int a, int m, int j)
{
    // Months are counted from March so that the leap day ends the year; January and February
    // belong to the year before.
    a -= m <= 2;
    // An era of 400 years, 146097 days, repeats the calendar exactly; subtracting 399 makes the
    // division round down for negative years.
    const std::int64_t ere = (a >= 0 ? a : a - 399) / 400;
    const int annee = static_cast<int>(a - ere * 400);
    // Day of the year from March 1: March 1 gives 0, and January 1 gives (153 × 10 + 2) / 5 = 306.
    const int jourAnnee = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + j - 1;
    const int jourEre = annee * 365 + annee / 4 - annee / 100 + jourAnnee;
    // For 1970-01-01: a becomes 1969, era 4, year 369, day 306, day of era 135080, and 4 × 146097
    // + 135080 - 719468 = 0.
    return ere * 146097 + jourEre - 719468;
}

struct Jour {
    int annee, mois, jour;
};

Jour DateDepuisJour(std::int64_t n)
{
    // Counts from the same origin as JourDepuisDate, undoing its final subtraction.
    n += 719468;
    // Subtracting 146096 makes the division round down for day numbers before the origin.
    const std::int64_t ere = (n >= 0 ? n : n - 146096) / 146097;
    const int jourEre = static_cast<int>(n - ere * 146097);
    // The year within the era, after taking out the leap days of every fourth, hundredth and
    // four-hundredth year so that dividing by 365 is exact.
    const int anneeEre = (jourEre - jourEre / 1460 + jourEre / 36524 - jourEre / 146096) / 365;
    const int jourAnnee = jourEre - (365 * anneeEre + anneeEre / 4 - anneeEre / 100);
    const int mp = (5 * jourAnnee + 2) / 153;
    const int jour = jourAnnee - (153 * mp + 2) / 5 + 1;
    // Day 0 traces as era 4, day of era 135080, year 369, day 306, mp 10, hence month 1, day 1;
    // months 11 and 12 counted from March are January and February, which move to the next civil
    // year.
    const int mois = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(anneeEre + ere * 400 + (mois <= 2)), mois, jour};
}

std::string TexteDate(std::int64_t n)
{
    const Jour d = DateDepuisJour(n);
    // Sixteen bytes hold a four-digit year with room; snprintf truncates rather than overrun.
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, "%04d-%02d-%02d", d.annee, d.mois, d.jour);
    return tampon;
}

// ---------------------------------------------------------------------------------------
// The household.

constexpr int deviseBase = 2;

// One row of CURRENCYFORMATS_V1; valeur is written as the base conversion rate and starts the
// monthly rate history.
struct DefDevise {
    int id;
    const char* nom;
    const char* prefixe;
    const char* suffixe;
    const char* decimale;
    const char* groupe;
    const char* unite;
    const char* centime;
    int scale;
    double valeur; // in euros, for one unit
    const char* iso;
    bool historique; // has a rate history
};

// The euro, id 2, is deviseBase; only the dollar, the pound and the Swiss franc have historique
// set, so only ids 1, 3 and 6 get monthly rates.
constexpr DefDevise devises[] = {
    {1, "Dollar américain", "$", "", ".", ",", "dollar", "cent", 100, 0.91, "USD", true},
    {2, "Euro", "", "€", ",", " ", "euro", "centime", 100, 1.0, "EUR", false},
    {3, "Livre sterling", "£", "", ".", ",", "livre", "penny", 100, 1.16, "GBP", true},
    {4, "Rouble russe", "", "р.", ",", " ", "rouble", "kopeck", 100, 0.011, "RUB", false},
    {5, "Hryvnia ukrainienne", "", "грн.", ",", " ", "hryvnia", "kopiyka", 100, 0.024, "UAH", false},
    {6, "Franc suisse", "", "CHF", ".", "'", "franc", "centime", 100, 0.96, "CHF", true},
    {7, "Yen japonais", "¥", "", ".", ",", "yen", "sen", 1, 0.0062, "JPY", false},
    {8, "Dollar canadien", "$ CA", "", ",", " ", "dollar", "cent", 100, 0.68, "CAD", false},
    {9, "Złoty polonais", "", "zł", ",", " ", "złoty", "grosz", 100, 0.23, "PLN", false},
    {10, "Dirham marocain", "", "DH", ",", " ", "dirham", "centime", 100, 0.092, "MAD", false},
    {11, "Couronne tchèque", "", "Kč", ",", " ", "couronne", "haléř", 100, 0.04, "CZK", false},
};

// One row of ACCOUNTLIST_V1; devise is an id from devises, and type, statut and favori are written
// as given.
struct DefCompte {
    int id;
    const char* nom;
    const char* type;
    int devise;
    double soldeInitial;
    const char* statut;
    const char* favori;
    const char* banque;
    const char* numero;
};

// Ids 7, 10 and 11 are absent; payees, transfer routes and scheduled items name accounts by these
// ids, so an id changed here must be changed there too.
constexpr DefCompte comptes[] = {
    {1, "Compte courant", "Checking", 2, 1250.75, "Open", "TRUE", "Crédit Agricole Centre-Est",
     "FR76 1780 6001 2345 6789 0123 456"},
    {2, "Livret A", "Term", 2, 5000, "Open", "TRUE", "Crédit Agricole Centre-Est", "7001 2345 678"},
    {3, "Compte joint", "Checking", 2, 800, "Open", "TRUE", "La Banque Postale", "FR23 2004 1010 0512 3456 7A02 068"},
    {4, "Carte Visa Premier", "Credit Card", 2, 0, "Open", "TRUE", "Crédit Agricole Centre-Est", "4970 •••• •••• 1234"},
    {5, "LDDS", "Term", 2, 3000, "Open", "FALSE", "Crédit Agricole Centre-Est", ""},
    {6, "Plan Épargne Logement", "Term", 2, 10000, "Closed", "FALSE", "La Banque Postale", ""},
    // Account ids keep the gaps that deleted accounts leave.
    {8, "Compte en dollars (New York)", "Checking", 1, 2500, "Open", "FALSE", "Chase Bank", "000123456789"},
    {9, "Compte suisse — Genève", "Checking", 6, 1500.5, "Open", "FALSE", "UBS Genève", "CH93 0076 2011 6238 5295 7"},
    {12, "Current account (London)", "Checking", 3, 600, "Open", "FALSE", "Barclays", "20-32-06 43789012"},
};

// A category and up to eight subcategories; braces with fewer names leave the remaining slots
// null.
struct DefCategorie {
    const char* nom;
    std::array<const char*, 8> sous; // nullptr past the last
};

// Categories get ids 1, 2 and so on in this order; names serve as lookup keys, so they must
// differ, and Virement, with no subcategory, is the one transfers use.
const DefCategorie categories[] = {
    {"Factures", {"Téléphone", "Électricité", "Gaz", "Internet", "Eau", "Loyer", "Télévision"}},
    {"Alimentation", {"Épicerie", "Restaurant", "Boulangerie"}},
    {"Loisirs", {"Cinéma", "Livres", "Musique", "Sport", "Spectacles"}},
    {"Automobile", {"Carburant", "Entretien", "Péage", "Stationnement", "Assurance auto"}},
    {"Éducation", {"Scolarité", "Fournitures", "Cours particuliers"}},
    {"Maison", {"Mobilier", "Bricolage", "Vêtements", "Électroménager"}},
    {"Santé", {"Médecin", "Pharmacie", "Dentiste", "Optique", "Mutuelle"}},
    {"Assurances", {"Habitation", "Vie"}},
    {"Vacances", {"Hébergement", "Transport", "Activités"}},
    {"Impôts", {"Impôt sur le revenu", "Taxe foncière", "Taxe d'habitation"}},
    {"Divers", {}},
    {"Cadeaux", {}},
    {"Revenus", {"Salaire", "Allocations", "Remboursement", "Intérêts"}},
    {"Autres revenus", {}},
    {"Autres dépenses", {"Frais bancaires", "Dons"}},
    {"Virement", {}},
    {"Transports", {"Transports en commun", "Taxi"}},
};

enum class Sens { Depense, Revenu };

// A payee, with its amount range in centimes (both ends drawn), its direction and its weight among
// all payees.
struct DefTiers {
    const char* nom;
    const char* categorie;
    const char* sousCategorie; // nullptr: the category itself
    std::int64_t minCentimes;
    std::int64_t maxCentimes;
    Sens sens;
    int poids;
    int compte; // 0: one of the euro current accounts
};

constexpr Sens D = Sens::Depense;
constexpr Sens R = Sens::Revenu;

// A payee's id is its position here plus one; categorie and sousCategorie must name an entry of
// categories, or the run throws. A payee with a non-zero compte is used only on that account.
const DefTiers tiers[] = {
    {"Carrefour Market", "Alimentation", "Épicerie", 800, 16000, D, 30, 0},
    {"E.Leclerc", "Alimentation", "Épicerie", 1500, 22000, D, 25, 0},
    {"Intermarché", "Alimentation", "Épicerie", 500, 12000, D, 15, 0},
    {"Monoprix", "Alimentation", "Épicerie", 300, 6000, D, 10, 0},
    {"Boulangerie Au Bon Pain", "Alimentation", "Boulangerie", 120, 1800, D, 25, 0},
    {"Boucherie Lefèvre", "Alimentation", "Épicerie", 900, 4500, D, 6, 0},
    {"Biocoop", "Alimentation", "Épicerie", 800, 7000, D, 5, 0},
    {"Picard Surgelés", "Alimentation", "Épicerie", 1200, 6000, D, 5, 0},
    {"Café de Flore", "Alimentation", "Restaurant", 450, 3800, D, 4, 0},
    {"Crêperie Ker Breizh", "Alimentation", "Restaurant", 1800, 6500, D, 4, 0},
    {"Brasserie Lipp", "Alimentation", "Restaurant", 3500, 14000, D, 2, 0},
    {"McDonald's", "Alimentation", "Restaurant", 650, 3200, D, 6, 0},
    {"Deliveroo", "Alimentation", "Restaurant", 1500, 4500, D, 5, 0},
    {"Ελληνική Ταβέρνα Ζορμπάς", "Alimentation", "Restaurant", 2200, 7500, D, 1, 0},
    {"Épicerie russe «Берёзка»", "Alimentation", "Épicerie", 600, 4500, D, 1, 0},
    {"TotalEnergies", "Automobile", "Carburant", 2500, 9500, D, 12, 0},
    {"Autoroutes APRR", "Automobile", "Péage", 250, 4500, D, 5, 0},
    {"Norauto", "Automobile", "Entretien", 3000, 45000, D, 2, 0},
    {"Indigo Parking", "Automobile", "Stationnement", 200, 2500, D, 3, 0},
    {"MAIF Auto", "Automobile", "Assurance auto", 4500, 9000, D, 1, 0},
    {"SNCF Connect", "Vacances", "Transport", 1500, 18000, D, 4, 0},
    {"RATP", "Transports", "Transports en commun", 190, 8640, D, 5, 0},
    {"Uber", "Transports", "Taxi", 900, 4500, D, 3, 0},
    {"EDF", "Factures", "Électricité", 4500, 19000, D, 3, 0},
    {"Engie", "Factures", "Gaz", 3000, 14000, D, 2, 0},
    {"Veolia Eau", "Factures", "Eau", 2500, 9000, D, 1, 0},
    {"Orange", "Factures", "Internet", 2999, 5999, D, 3, 0},
    {"Free Mobile", "Factures", "Téléphone", 199, 1999, D, 3, 0},
    {"Foncia (loyer)", "Factures", "Loyer", 65000, 98000, D, 3, 0},
    {"Netflix", "Factures", "Télévision", 899, 1799, D, 2, 0},
    {"Spotify", "Loisirs", "Musique", 999, 1699, D, 2, 0},
    {"Cinéma Pathé", "Loisirs", "Cinéma", 750, 3200, D, 3, 0},
    {"Fnac", "Loisirs", "Livres", 800, 25000, D, 4, 0},
    {"Cultura", "Loisirs", "Livres", 600, 9000, D, 2, 0},
    {"Théâtre du Châtelet", "Loisirs", "Spectacles", 3500, 18000, D, 1, 0},
    {"Basic-Fit", "Loisirs", "Sport", 1999, 2999, D, 2, 0},
    {"Décathlon", "Loisirs", "Sport", 900, 25000, D, 3, 0},
    {"Amazon", "Divers", nullptr, 500, 30000, D, 8, 0},
    {"IKEA", "Maison", "Mobilier", 1500, 90000, D, 2, 0},
    {"Leroy Merlin", "Maison", "Bricolage", 800, 40000, D, 3, 0},
    {"Kiabi", "Maison", "Vêtements", 1000, 12000, D, 3, 0},
    {"Zara", "Maison", "Vêtements", 1990, 15000, D, 3, 0},
    {"Darty", "Maison", "Électroménager", 2000, 80000, D, 1, 0},
    {"Pharmacie de la Gare", "Santé", "Pharmacie", 350, 6500, D, 8, 0},
    {"Dr Moreau (généraliste)", "Santé", "Médecin", 2500, 3000, D, 3, 0},
    {"Cabinet dentaire Saint-Éloi", "Santé", "Dentiste", 3000, 35000, D, 1, 0},
    {"Optic 2000", "Santé", "Optique", 5000, 45000, D, 1, 0},
    {"MGEN", "Santé", "Mutuelle", 4500, 12000, D, 2, 0},
    {"MAIF Habitation", "Assurances", "Habitation", 2000, 9000, D, 2, 0},
    {"AXA Assurance vie", "Assurances", "Vie", 5000, 20000, D, 1, 0},
    {"DGFiP — Impôts", "Impôts", "Impôt sur le revenu", 10000, 250000, D, 2, 0},
    {"Trésor public (taxe foncière)", "Impôts", "Taxe foncière", 50000, 180000, D, 1, 0},
    {"École Sainte-Thérèse", "Éducation", "Scolarité", 4500, 38000, D, 1, 0},
    {"Gibert Joseph", "Éducation", "Fournitures", 300, 6000, D, 1, 0},
    {"Nature & Découvertes", "Cadeaux", nullptr, 1500, 9000, D, 2, 0},
    {"Sephora", "Cadeaux", nullptr, 1200, 12000, D, 2, 0},
    {"La Poste", "Divers", nullptr, 130, 3500, D, 2, 0},
    {"Crédit Agricole (frais)", "Autres dépenses", "Frais bancaires", 100, 1800, D, 3, 0},
    {"Restos du Cœur", "Autres dépenses", "Dons", 1000, 10000, D, 1, 0},
    {"Airbnb", "Vacances", "Hébergement", 8000, 120000, D, 1, 0},
    {"Booking.com", "Vacances", "Hébergement", 6000, 90000, D, 1, 0},
    {"Air France", "Vacances", "Transport", 9000, 90000, D, 1, 0},
    {"Dubois & Fils (salaire)", "Revenus", "Salaire", 210000, 320000, R, 6, 0},
    {"CAF", "Revenus", "Allocations", 13000, 40000, R, 2, 0},
    {"CPAM (remboursements)", "Revenus", "Remboursement", 700, 8000, R, 4, 0},
    {"Leboncoin", "Autres revenus", nullptr, 500, 30000, R, 2, 0},
    {"Intérêts Livret A", "Revenus", "Intérêts", 500, 12000, R, 1, 2},
    {"Whole Foods Market", "Alimentation", "Épicerie", 1500, 18000, D, 6, 8},
    {"Starbucks", "Alimentation", "Restaurant", 450, 1500, D, 5, 8},
    {"MTA New York", "Transports", "Transports en commun", 290, 3400, D, 3, 8},
    {"Migros Genève", "Alimentation", "Épicerie", 1500, 20000, D, 6, 9},
    {"CFF Chemins de fer fédéraux", "Vacances", "Transport", 2000, 15000, D, 2, 9},
    {"Zürich Versicherung", "Assurances", "Habitation", 8000, 20000, D, 1, 9},
    {"Tesco", "Alimentation", "Épicerie", 1000, 9000, D, 5, 12},
    {"Transport for London", "Transports", "Transports en commun", 280, 1500, D, 3, 12},
    {"Employer Ltd (salary)", "Revenus", "Salaire", 150000, 250000, R, 1, 12},
};

// A transfer route from account de to account vers, with its weight among routes and its amount
// range in centimes.
struct DefVirement {
    int de;
    int vers;
    int poids;
    std::int64_t minCentimes;
    std::int64_t maxCentimes;
};

// Routes from 1 to 2 weigh 20 of the total, so savings transfers from the current account are the
// most frequent.
const DefVirement virements[] = {
    {1, 2, 20, 5000, 150000},  {2, 1, 6, 10000, 200000}, {1, 3, 15, 10000, 80000}, {1, 4, 12, 30000, 250000},
    {1, 5, 5, 5000, 100000},   {3, 1, 4, 5000, 50000},   {5, 1, 2, 10000, 150000}, {1, 8, 4, 20000, 300000},
    {8, 1, 2, 10000, 200000},  {1, 9, 3, 20000, 250000}, {9, 1, 1, 10000, 150000}, {1, 12, 2, 10000, 150000},
    {12, 1, 1, 10000, 100000}, {8, 9, 1, 10000, 100000},
};

// Used on one entry in five that gets a note; an entry otherwise gets an empty text or, one time
// in fifty, NULL.
const char* const notes[] = {
    "Courses de la semaine",
    "Remboursement Sécu",
    "Cadeau d'anniversaire pour Zoé",
    "Plein d'essence — A6",
    "Facture n° 2024-118",
    "Dîner avec les Lefèvre",
    "Week-end à Étretat",
    "Rentrée scolaire : cahiers, stylos…",
    "Payé en 3× sans frais",
    "Acompte 30 %",
    "Avoir à déduire : 12,50 €",
    "Virement permanent",
    "Noël 🎄",
    "Réparation du vélo de Maël",
};

// The scheduled items, repeated in turn with varied amounts until the count is reached.
struct DefEcheance {
    const char* tiers; // nullptr for a transfer
    const char* code;
    int compte;
    int versCompte;
    std::int64_t centimes;
    int repeats;
    int occurrences;
    int ventilations; // split rows, 0 for none
};

// Scheduled item n, counted from 1, uses row (n - 1) modulo the table size, so the sixteenth item
// repeats the first row; payee names must match tiers exactly, or PAYEEID stays -1.
const DefEcheance echeances[] = {
    {"Foncia (loyer)", "Withdrawal", 1, -1, 78000, 103, -1, 0},
    {"EDF", "Withdrawal", 1, -1, 9800, 4, -1, 0},
    {"Orange", "Withdrawal", 1, -1, 3999, 3, -1, 0},
    {nullptr, "Transfer", 1, 2, 15000, 103, -1, 0},
    {"Dubois & Fils (salaire)", "Deposit", 1, -1, 265000, 103, -1, 0},
    {"DGFiP — Impôts", "Withdrawal", 1, -1, 21500, 3, 10, 0},
    {"MAIF Auto", "Withdrawal", 1, -1, 54000, 107, -1, 0},
    {"Netflix", "Withdrawal", 4, -1, 1349, 203, -1, 0},
    {"Carrefour Market", "Withdrawal", 3, -1, 32000, 3, -1, 3},
    {"Basic-Fit", "Withdrawal", 4, -1, 2499, 114, 2, 0},
    {nullptr, "Transfer", 1, 8, 50000, 105, 4, 0},
    {"Trésor public (taxe foncière)", "Withdrawal", 1, -1, 112000, 7, -1, 0},
    {"Gibert Joseph", "Withdrawal", 3, -1, 4500, 1, 36, 0},
    {"Norauto", "Withdrawal", 1, -1, 23900, 110, 48, 0},
    {"MGEN", "Withdrawal", 1, -1, 8700, 108, -1, 2},
};

// ---------------------------------------------------------------------------------------

struct Categorisation {
    // Both default to -1, written as is for an entry with no category or no subcategory.
    std::int64_t categ = -1;
    std::int64_t sousCateg = -1;
};

class Generateur {
public:
    // The period ends on 2025-12-31 and starts transactions / 3 days earlier, kept between 90 and
    // 7300: 1000 transactions give 333 days, 100 give the 90-day floor. debut_ reads fin_, which
    // works because fin_ is declared first.
    Generateur(Base& base, const Parametres& p)
        : base_(base), p_(p), alea_(p.graine), fin_(JourDepuisDate(2025, 12, 31)),
          debut_(fin_ - std::clamp<std::int64_t>(p.transactions / 3, 90, 7300))
    {
        for (const auto& t : tiers)
            tirageTiers_.ajoute(t.poids);
        for (const auto& v : virements)
            tirageVirements_.ajoute(v.poids);
        // Spending accounts 1, 3 and 4 weigh 60, 20 and 25, income accounts 1 and 3 weigh 80 and
        // 20, in the order of the arrays in ecritOperationTiers.
        for (int poids : {60, 20, 25})
            tirageComptesDepense_.ajoute(poids);
        for (int poids : {80, 20})
            tirageComptesRevenu_.ajoute(poids);
    }

    // The order matters: ecritDevises fills tauxMensuels_ before transfers convert, and
    // ecritCategories fills sousCategories_ before payees, transactions and scheduled items look
    // categories up. Reordering steps also changes which random draws each one gets.
    Bilan genere()
    {
        // Creates the tables and the INFOTABLE_V1 rows of an empty file, before any insertion.
        base_.execute(mmex13::SqlSchema());
        ecritInfos();
        ecritDevises();
        ecritComptes();
        ecritCategories();
        ecritTiers();
        ecritBiens();
        ecritOperations();
        ecritEcheances();
        // The indexes that Money Manager EX creates, built once the rows are in.
        base_.execute("CREATE INDEX IDX_CHECKINGACCOUNT_ACCOUNT ON CHECKINGACCOUNT_V1 (ACCOUNTID, TOACCOUNTID);"
                      "CREATE INDEX IDX_CHECKINGACCOUNT_TRANSDATE ON CHECKINGACCOUNT_V1 (TRANSDATE);"
                      "CREATE INDEX IDX_SPLITTRANSACTIONS_TRANSID ON SPLITTRANSACTIONS_V1 (TRANSID);"
                      "CREATE INDEX IDX_BUDGETSPLITTRANSACTIONS_TRANSID ON BUDGETSPLITTRANSACTIONS_V1 (TRANSID);"
                      "CREATE INDEX IDX_BILLSDEPOSITS_ACCOUNT ON BILLSDEPOSITS_V1 (ACCOUNTID, TOACCOUNTID);"
                      "CREATE INDEX IDX_PAYEE_INFONAME ON PAYEE_V1 (PAYEENAME);");
        // Accounts and payees are counted from the tables, since every row of both is written.
        bilan_.comptes = static_cast<std::int64_t>(std::size(comptes));
        bilan_.tiers = static_cast<std::int64_t>(std::size(tiers));
        return bilan_;
    }

private:
    void ecritInfos()
    {
        // One prepared statement serves all four rows, since ecrit resets it after each.
        Insertion info(base_, "INSERT INTO INFOTABLE_V1 (INFONAME, INFOVALUE) VALUES (?1, ?2)");
        info.texte(1, "BASECURRENCYID").texte(2, std::to_string(deviseBase)).ecrit();
        info.texte(1, "DATEFORMAT").texte(2, "%d/%m/%Y").ecrit();
        info.texte(1, "CREATEDATE").texte(2, TexteDate(debut_)).ecrit();
        info.texte(1, "USERNAME").texte(2, "Famille Martin").ecrit();
    }

    void ecritDevises()
    {
        Insertion devise(base_,
                         "INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, PFX_SYMBOL, SFX_SYMBOL, "
                         "DECIMAL_POINT, GROUP_SEPARATOR, UNIT_NAME, CENT_NAME, SCALE, BASECONVRATE, CURRENCY_SYMBOL) "
                         "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)");
        for (const auto& d : devises)
            devise.entier(1, d.id)
                .texte(2, d.nom)
                .texte(3, d.prefixe)
                .texte(4, d.suffixe)
                .texte(5, d.decimale)
                .texte(6, d.groupe)
                .texte(7, d.unite)
                .texte(8, d.centime)
                .entier(9, d.scale)
                .reel(10, d.valeur)
                .texte(11, d.iso)
                .ecrit();

        // One rate a month for the currencies in use, drifting around their value.
        Insertion historique(base_, "INSERT INTO CURRENCYHISTORY_V1 (CURRENCYID, CURRDATE, CURRVALUE, CURRUPDTYPE) "
                                    "VALUES (?1, ?2, ?3, ?4)");
        for (const auto& d : devises) {
            if (!d.historique)
                continue;
            double valeur = d.valeur;
            // Months run from the first of debut_'s month through fin_'s month: with 1000
            // transactions debut_ is 2025-02-01, so February to December give 11 rates per
            // currency.
            for (std::int64_t jour = PremierDuMois(debut_); jour <= fin_; jour = MoisSuivant(jour)) {
                // Each month moves the rate by a factor from 0.985 up to 1.015, compounding on the
                // month before.
                valeur *= 1.0 + (alea_.reel() - 0.5) * 0.03;
                // Rounded to four decimals before it is kept, so conversions use exactly the rate
                // written.
                valeur = std::round(valeur * 10000.0) / 10000.0;
                // Entry k of a currency's list is the rate for the k-th month after debut_'s
                // month, as valeur reads it back.
                tauxMensuels_[d.id].push_back(valeur);
                // One rate in four gets update type 2, the others 1.
                historique.entier(1, d.id)
                    .texte(2, TexteDate(jour))
                    .reel(3, valeur)
                    .entier(4, alea_.chance(1, 4) ? 2 : 1)
                    .ecrit();
            }
        }
    }

    static std::int64_t PremierDuMois(std::int64_t jour)
    {
        const Jour d = DateDepuisJour(jour);
        return JourDepuisDate(d.annee, d.mois, 1);
    }

    static std::int64_t MoisSuivant(std::int64_t jour)
    {
        const Jour d = DateDepuisJour(jour);
        // December rolls over to January 1 of the next year.
        return d.mois == 12 ? JourDepuisDate(d.annee + 1, 1, 1) : JourDepuisDate(d.annee, d.mois + 1, 1);
    }

    // The value in euros of one unit of a currency, on a day.
    double valeur(int devise, std::int64_t jour) const
    {
        // A currency without a history uses its fixed valeur from devises; an id missing from
        // devises counts as one euro.
        const auto trouve = tauxMensuels_.find(devise);
        if (trouve == tauxMensuels_.end()) {
            for (const auto& d : devises)
                if (d.id == devise)
                    return d.valeur;
            return 1.0;
        }
        const Jour d = DateDepuisJour(jour);
        const Jour premier = DateDepuisJour(debut_);
        // Months from debut_'s month: with debut_ on 2025-02-01, a day in May 2025 gives index 3;
        // an index past the list takes the last rate.
        const auto mois = static_cast<std::size_t>((d.annee - premier.annee) * 12 + d.mois - premier.mois);
        return trouve->second[std::min(mois, trouve->second.size() - 1)];
    }

    // An id missing from comptes falls back to the base currency.
    static int DeviseDuCompte(int compte)
    {
        for (const auto& c : comptes)
            if (c.id == compte)
                return c.devise;
        return deviseBase;
    }

    void ecritComptes()
    {
        Insertion compte(base_,
                         "INSERT INTO ACCOUNTLIST_V1 (ACCOUNTID, ACCOUNTNAME, ACCOUNTTYPE, ACCOUNTNUM, STATUS, NOTES, "
                         "HELDAT, WEBSITE, CONTACTINFO, ACCESSINFO, INITIALBAL, FAVORITEACCT, CURRENCYID, "
                         "STATEMENTLOCKED, STATEMENTDATE, MINIMUMBALANCE, CREDITLIMIT, INTERESTRATE, PAYMENTDUEDATE, "
                         "MINIMUMPAYMENT) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                         "?16, ?17, ?18, ?19, ?20)");
        for (const auto& c : comptes) {
            compte.entier(1, c.id).texte(2, c.nom).texte(3, c.type).texte(4, c.numero).texte(5, c.statut);
            // Only account 4 gets a note and, further down, a credit limit of 3000; every other
            // account has an empty note and a zero limit.
            if (c.id == 4)
                compte.texte(6, "Débit différé, prélevé le 5 du mois");
            else
                compte.texte(6, "");
            // The balance goes through centimes: 1250.75 becomes 125075 and is stored as a real,
            // while 5000 becomes 500000 and is stored as the integer 5000.
            compte.texte(7, c.banque)
                .texte(8, "")
                .texte(9, "")
                .texte(10, "")
                .montant(11, static_cast<std::int64_t>(std::llround(c.soldeInitial * 100)))
                .texte(12, c.favori)
                .entier(13, c.devise)
                .entier(14, 0)
                .texte(15, "")
                .entier(16, 0)
                .entier(17, c.id == 4 ? 3000 : 0)
                .entier(18, 0)
                .texte(19, "")
                .entier(20, 0)
                .ecrit();
        }
    }

    void ecritCategories()
    {
        Insertion categorie(base_, "INSERT INTO CATEGORY_V1 (CATEGID, CATEGNAME) VALUES (?1, ?2)");
        Insertion sousCategorie(base_,
                                "INSERT INTO SUBCATEGORY_V1 (SUBCATEGID, SUBCATEGNAME, CATEGID) VALUES (?1, ?2, ?3)");
        // Category ids start at 1; subcategory ids start at premiereSousCategorie and run on
        // across categories, so with 1 the seven Factures subcategories get 1 to 7 and Épicerie
        // gets 8.
        std::int64_t categId = 0;
        std::int64_t subCategId = p_.premiereSousCategorie - 1;
        for (const auto& c : categories) {
            categorie.entier(1, ++categId).texte(2, c.nom).ecrit();
            for (const char* nom : c.sous) {
                if (!nom)
                    break;
                sousCategorie.entier(1, ++subCategId).texte(2, nom).entier(3, categId).ecrit();
                // The key is category and subcategory joined by a slash, the same form
                // categorisation builds.
                sousCategories_[std::string(c.nom) + "/" + nom] = {categId, subCategId};
            }
            // The category's own name maps to its id with subcategory -1, for payees filed without
            // a subcategory.
            sousCategories_[c.nom] = {categId, -1};
        }
    }

    Categorisation categorisation(const char* categorie, const char* sousCategorie) const
    {
        // A name missing from the map throws, which aborts the whole generation and removes the
        // file.
        const std::string cle = sousCategorie ? std::string(categorie) + "/" + sousCategorie : std::string(categorie);
        const auto trouve = sousCategories_.find(cle);
        if (trouve == sousCategories_.end())
            throw std::runtime_error("catégorie inconnue du générateur : " + cle);
        return trouve->second;
    }

    void ecritTiers()
    {
        Insertion payee(base_,
                        "INSERT INTO PAYEE_V1 (PAYEEID, PAYEENAME, CATEGID, SUBCATEGID) VALUES (?1, ?2, ?3, ?4)");
        // Payee ids follow the order of tiers from 1, matching the index plus one that
        // transactions and scheduled items write as PAYEEID.
        std::int64_t id = 0;
        for (const auto& t : tiers) {
            const Categorisation c = categorisation(t.categorie, t.sousCategorie);
            payee.entier(1, ++id).texte(2, t.nom).entier(3, c.categ).entier(4, c.sousCateg).ecrit();
        }
    }

    void ecritBiens()
    {
        Insertion bien(base_, "INSERT INTO ASSETS_V1 (ASSETID, STARTDATE, ASSETNAME, VALUE, VALUECHANGE, NOTES, "
                              "VALUECHANGERATE, ASSETTYPE) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        // Three fixed assets dated from debut_; their VALUE and note columns are bound as integer,
        // real, text or NULL as each row gives them.
        bien.entier(1, 1)
            .texte(2, TexteDate(debut_))
            .texte(3, "Appartement Lyon 3ᵉ")
            .entier(4, 245000)
            .texte(5, "Appreciates")
            .texte(6, "T3 de 68 m², rue Paul-Bert")
            .reel(7, 1.5)
            .texte(8, "Property")
            .ecrit();
        bien.entier(1, 2)
            .texte(2, TexteDate(debut_ + 200))
            .texte(3, "Peugeot 308")
            .reel(4, 18500.5)
            .texte(5, "Depreciates")
            .texte(6, "")
            .entier(7, 12)
            .texte(8, "Automobile")
            .ecrit();
        bien.entier(1, 3)
            .texte(2, TexteDate(debut_ + 30))
            .texte(3, "Bijoux de famille")
            .entier(4, 3200)
            .texte(5, "None")
            .nul(6)
            .entier(7, 0)
            .texte(8, "Jewellery")
            .ecrit();
    }

    // A status as a real file holds them: old entries mostly reconciled.
    const char* statut(std::int64_t jour)
    {
        // One draw from 0 to 999 per entry. An entry more than 60 days before fin_ gets R for 880
        // draws in 1000, V and F for 10 each, D for 5 and an empty status for 95; a recent one
        // gets R for 250 and empty otherwise.
        const std::int64_t r = alea_.sous(1000);
        if (jour < fin_ - 60) {
            if (r < 880)
                return "R";
            if (r < 890)
                return "V";
            if (r < 900)
                return "F";
            if (r < 905)
                return "D";
            return "";
        }
        return r < 250 ? "R" : "";
    }

    Categorisation categorisationAuHasard(Sens sens)
    {
        // Draws payees by weight until one of the requested direction comes up, then returns its
        // category; tiers has payees in both directions, so the loop ends.
        for (;;) {
            const DefTiers& t = tiers[tirageTiers_.tire(alea_)];
            if (t.sens == sens)
                return categorisation(t.categorie, t.sousCategorie);
        }
    }

    void ecritOperations()
    {
        Insertion operation(base_,
                            "INSERT INTO CHECKINGACCOUNT_V1 (TRANSID, ACCOUNTID, TOACCOUNTID, PAYEEID, TRANSCODE, "
                            "TRANSAMOUNT, STATUS, TRANSACTIONNUMBER, NOTES, CATEGID, SUBCATEGID, TRANSDATE, "
                            "FOLLOWUPID, TOTRANSAMOUNT) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                            "?13, ?14)");
        Insertion ventilation(base_, "INSERT INTO SPLITTRANSACTIONS_V1 (SPLITTRANSID, TRANSID, CATEGID, SUBCATEGID, "
                                     "SPLITTRANSAMOUNT) VALUES (?1, ?2, ?3, ?4, ?5)");
        const std::int64_t n = p_.transactions;
        const std::int64_t duree = fin_ - debut_;
        std::int64_t transId = 0;
        std::int64_t splitTransId = 0;
        // Cheque numbers start at 8001234 and run up across the whole file.
        std::int64_t cheque = 8001234;
        for (std::int64_t i = 0; i < n; ++i) {
            // Ids keep the gaps of deleted entries; dates mostly follow entry order.
            transId += alea_.chance(1, 40) ? 1 + alea_.entre(1, 3) : 1;
            // Dates spread evenly from debut_ at i = 0 to fin_ at i = n - 1: with n = 1000 over
            // 333 days, entry 500 falls 500 × 333 / 999 = 166 days after debut_. A single entry
            // sits on debut_.
            std::int64_t jour = debut_ + (n > 1 ? i * duree / (n - 1) : 0);
            // Three entries in a hundred move back 1 to 20 days, never before debut_, so a later
            // id can carry an earlier date.
            if (alea_.chance(3, 100))
                jour = std::max(debut_, jour - alea_.entre(1, 20));

            // Columns common to both kinds of entry are bound here, NOTES just below, and the
            // helper binds the rest and writes; since ecrit clears bindings, each helper must bind
            // every column it wants non-NULL. The order of draws fixes the file for a seed.
            operation.entier(1, transId).texte(7, statut(jour)).texte(12, TexteDate(jour)).entier(13, -1);
            if (alea_.chance(1, 50))
                operation.nul(9);
            else
                operation.texte(9, alea_.chance(1, 5) ? notes[alea_.sous(std::size(notes))] : "");

            // One entry in ten is a transfer; the others are payee entries.
            if (alea_.chance(1, 10))
                ecritVirement(operation, jour);
            else
                ecritOperationTiers(operation, ventilation, transId, splitTransId, cheque);
        }
    }

    // A transfer between two of the accounts, converted when their currencies differ.
    void ecritVirement(Insertion& operation, std::int64_t jour)
    {
        const DefVirement& v = virements[tirageVirements_.tire(alea_)];
        // Amounts are whole euros, with cents added on one transfer in three: a draw of 123456
        // becomes 123400, then possibly 123437.
        const std::int64_t centimes
            = alea_.entre(v.minCentimes, v.maxCentimes) / 100 * 100 + (alea_.chance(1, 3) ? alea_.entre(0, 99) : 0);
        const int deDevise = DeviseDuCompte(v.de);
        const int versDevise = DeviseDuCompte(v.vers);
        std::int64_t centimesVers = centimes;
        // Between currencies the amount converts through euro values: 500.00 dollars at 0.91 into
        // Swiss francs at 0.96 give 50000 × 0.91 / 0.96, rounded to 47396 centimes.
        if (deDevise != versDevise) {
            ++bilan_.virementsDevises;
            centimesVers
                = std::llround(static_cast<double>(centimes) * valeur(deDevise, jour) / valeur(versDevise, jour));
        }
        // Four transfers in five carry no category (-1 in both columns); the others are filed
        // under Virement.
        const Categorisation c = alea_.chance(1, 5) ? categorisation("Virement", nullptr) : Categorisation{};
        // A transfer has no payee (-1) and an empty TRANSACTIONNUMBER; the converted amount goes
        // to TOTRANSAMOUNT.
        operation.entier(2, v.de)
            .entier(3, v.vers)
            .entier(4, -1)
            .texte(5, "Transfer")
            .montant(6, centimes)
            .texte(8, "")
            .entier(10, c.categ)
            .entier(11, c.sousCateg)
            .montant(14, centimesVers)
            .ecrit();
        ++bilan_.virements;
        ++bilan_.transactions;
    }

    // A withdrawal or deposit with one of the payees, split on some of them.
    void ecritOperationTiers(Insertion& operation, Insertion& ventilation, std::int64_t transId,
                             std::int64_t& splitTransId, std::int64_t& cheque)
    {
        const std::size_t indexTiers = tirageTiers_.tire(alea_);
        const DefTiers& t = tiers[indexTiers];
        // A payee tied to an account always uses it; the others draw a euro account, 1, 3 or 4 for
        // spending and 1 or 3 for income.
        int compte = t.compte;
        if (compte == 0)
            compte = t.sens == Sens::Depense ? std::array{1, 3, 4}[tirageComptesDepense_.tire(alea_)]
                                             : std::array{1, 3}[tirageComptesRevenu_.tire(alea_)];
        std::int64_t centimes = alea_.entre(t.minCentimes, t.maxCentimes);
        // Splits on about one transaction in six, transfers excluded: 5 in 27 of the others.
        const bool ventilee = alea_.chance(5, 27);
        const int nombreLignes = ventilee ? static_cast<int>(alea_.entre(2, 4)) : 0;
        // A split amount is raised to at least 5.00 per line plus up to 50.00, so each split line
        // can take at least 1.00: three lines on a 12.00 purchase give at least 15.00.
        if (ventilee)
            centimes = std::max<std::int64_t>(centimes, std::int64_t{nombreLignes} * 500 + alea_.entre(0, 5000));
        Categorisation c = categorisation(t.categorie, t.sousCategorie);
        // Money Manager EX leaves -1 on a split transaction; a few files keep the category.
        if (ventilee && !alea_.chance(1, 10))
            c = {};

        // PAYEEID is the payee's index plus one, as ecritTiers numbered them.
        operation.entier(2, compte)
            .entier(3, -1)
            .entier(4, static_cast<std::int64_t>(indexTiers) + 1)
            .texte(5, t.sens == Sens::Depense ? "Withdrawal" : "Deposit")
            .montant(6, centimes)
            .entier(10, c.categ)
            .entier(11, c.sousCateg);
        // Cheque numbers only on spending from account 1, one time in fifteen; otherwise
        // TRANSACTIONNUMBER is empty or, one time in fifty, NULL.
        if (t.sens == Sens::Depense && compte == 1 && alea_.chance(1, 15))
            operation.texte(8, std::to_string(cheque++));
        else if (alea_.chance(1, 50))
            operation.nul(8);
        else
            operation.texte(8, "");
        // TOTRANSAMOUNT repeats the amount on about half the entries and is 0 on the rest.
        operation.montant(14, alea_.chance(1, 2) ? centimes : 0).ecrit();
        ++bilan_.transactions;

        // Split rows are written after their transaction and point to it by transId.
        if (ventilee)
            ecritVentilations(ventilation, transId, centimes, nombreLignes, t.sens, splitTransId);
    }

    // The split lines of a transaction: their amounts add up to its own.
    void ecritVentilations(Insertion& ventilation, std::int64_t transId, std::int64_t centimes, int nombreLignes,
                           Sens sens, std::int64_t& splitTransId)
    {
        ++bilan_.ventilees;
        std::int64_t reste = centimes;
        for (int k = 0; k < nombreLignes; ++k) {
            // Each line but the last takes at least 1.00 and leaves 1.00 for each line still to
            // come, and the last takes the rest, so the lines add up exactly: 50.00 over three
            // lines gives a first line of 1.00 to 48.00, say 30.00, a second of 1.00 to 19.00, and
            // the remainder last.
            const std::int64_t part
                = k + 1 == nombreLignes ? reste : alea_.entre(100, reste - std::int64_t{100} * (nombreLignes - k - 1));
            reste -= part;
            // Each line gets the category of a payee drawn in the same direction, whatever the
            // transaction's own payee.
            const Categorisation cv = categorisationAuHasard(sens);
            ventilation.entier(1, ++splitTransId)
                .entier(2, transId)
                .entier(3, cv.categ)
                .entier(4, cv.sousCateg)
                .montant(5, part)
                .ecrit();
            ++bilan_.lignesVentilees;
        }
    }

    void ecritEcheances()
    {
        Insertion echeance(base_,
                           "INSERT INTO BILLSDEPOSITS_V1 (BDID, ACCOUNTID, TOACCOUNTID, PAYEEID, TRANSCODE, "
                           "TRANSAMOUNT, STATUS, TRANSACTIONNUMBER, NOTES, CATEGID, SUBCATEGID, TRANSDATE, "
                           "FOLLOWUPID, TOTRANSAMOUNT, REPEATS, NEXTOCCURRENCEDATE, NUMOCCURRENCES) VALUES (?1, ?2, "
                           "?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17)");
        Insertion ventilation(base_, "INSERT INTO BUDGETSPLITTRANSACTIONS_V1 (SPLITTRANSID, TRANSID, CATEGID, "
                                     "SUBCATEGID, SPLITTRANSAMOUNT) VALUES (?1, ?2, ?3, ?4, ?5)");
        // Twelve scheduled items plus one per 2000 transactions, at most 60: 10000 transactions
        // give 17, and 96000 or more give 60.
        const std::int64_t nombre = std::min<std::int64_t>(60, 12 + p_.transactions / 2000);
        // Split ids for scheduled items start again at 1, in their own table.
        std::int64_t splitTransId = 0;
        for (std::int64_t bdId = 1; bdId <= nombre; ++bdId) {
            const DefEcheance& e = echeances[static_cast<std::size_t>(bdId - 1) % std::size(echeances)];
            // Next occurrences fall 1 to 45 days after fin_.
            const std::int64_t jour = fin_ + alea_.entre(1, 45);
            // The first pass through echeances keeps the listed amounts; later passes vary them by
            // up to a tenth either way, so 78000 becomes anything from 70200 to 85800.
            const std::int64_t centimes = e.centimes
                                          + (bdId > static_cast<std::int64_t>(std::size(echeances))
                                                 ? alea_.entre(-e.centimes / 10, e.centimes / 10)
                                                 : 0);
            std::int64_t centimesVers = centimes;
            std::int64_t payee = -1;
            Categorisation c;
            // PAYEEID is found by name; a split item gets no category of its own, its lines carry
            // them.
            if (e.tiers) {
                for (std::size_t i = 0; i < std::size(tiers); ++i)
                    if (std::string_view(tiers[i].nom) == e.tiers) {
                        payee = static_cast<std::int64_t>(i) + 1;
                        if (e.ventilations == 0)
                            c = categorisation(tiers[i].categorie, tiers[i].sousCategorie);
                    }
            } else {
                // A transfer between currencies converts at fin_'s rates, the last ones stored.
                const int deDevise = DeviseDuCompte(e.compte);
                const int versDevise = DeviseDuCompte(e.versCompte);
                if (deDevise != versDevise)
                    centimesVers = std::llround(static_cast<double>(centimes) * valeur(deDevise, fin_)
                                                / valeur(versDevise, fin_));
            }
            echeance.entier(1, bdId)
                .entier(2, e.compte)
                .entier(3, e.versCompte)
                .entier(4, payee)
                .texte(5, e.code)
                .montant(6, centimes)
                .texte(7, "")
                .texte(8, "")
                .texte(9, e.tiers ? "" : "Épargne automatique")
                .entier(10, c.categ)
                .entier(11, c.sousCateg)
                .texte(12, TexteDate(jour))
                .entier(13, -1)
                .montant(14, centimesVers)
                .entier(15, e.repeats)
                .texte(16, TexteDate(jour))
                .entier(17, e.occurrences)
                .ecrit();
            // Lines divide the amount as in ecritVentilations, each taking at least 1.00; the
            // smallest amounts split here, such as 28800 on three lines, leave plenty for that.
            std::int64_t reste = centimes;
            for (int k = 0; k < e.ventilations; ++k) {
                const std::int64_t part = k + 1 == e.ventilations
                                              ? reste
                                              : alea_.entre(100, reste - std::int64_t{100} * (e.ventilations - k - 1));
                reste -= part;
                // Lines take spending categories only and point to the scheduled item by bdId.
                const Categorisation cv = categorisationAuHasard(Sens::Depense);
                ventilation.entier(1, ++splitTransId)
                    .entier(2, bdId)
                    .entier(3, cv.categ)
                    .entier(4, cv.sousCateg)
                    .montant(5, part)
                    .ecrit();
            }
            ++bilan_.echeances;
        }
    }

    // The Base must outlive the generator, which only borrows it.
    Base& base_;
    Parametres p_;
    Alea alea_;
    // Declared before debut_, whose initialiser reads it.
    const std::int64_t fin_;
    const std::int64_t debut_;
    Tirage tirageTiers_;
    Tirage tirageVirements_;
    Tirage tirageComptesDepense_;
    Tirage tirageComptesRevenu_;
    // Filled by ecritCategories and read by every later step through categorisation.
    std::map<std::string, Categorisation> sousCategories_;
    // Holds only the currencies with a history; valeur falls back to fixed values for the others.
    std::map<int, std::vector<double>> tauxMensuels_;
    Bilan bilan_;
};

} // namespace

Bilan Genere(const std::filesystem::path& chemin, const Parametres& parametres)
{
    // 0 is allowed and gives a file with no transactions, a 90-day period and twelve scheduled
    // items.
    if (parametres.transactions < 0 || parametres.transactions > maxTransactions)
        throw std::runtime_error("le nombre de transactions doit être compris entre 0 et "
                                 + std::to_string(maxTransactions) + ".");
    std::error_code erreur;
    // An existing file is refused before anything is opened, so the file removed on failure below
    // is the one this call began; an error while checking counts as absence.
    if (std::filesystem::exists(chemin, erreur))
        throw std::runtime_error("le fichier « " + chemin.string() + " » existe déjà.");
    try {
        Bilan bilan;
        {
            // Base closes when this block ends, whether it ends normally or by a throw, before the
            // file is returned or removed.
            Base base(chemin);
            // A new file that nobody reads meanwhile: no journal, no waiting for the disk.
            base.execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA locking_mode = EXCLUSIVE;"
                         "PRAGMA cache_size = -32768; BEGIN");
            // Every generated row stays in one transaction, committed only once genere has
            // returned.
            bilan = Generateur(base, parametres).genere();
            base.execute("COMMIT");
        }
        return bilan;
    } catch (...) {
        // Any failure, from Base, the generator or COMMIT, deletes the partial file, ignoring
        // errors from the removal itself, then rethrows.
        std::filesystem::remove(chemin, erreur);
        throw;
    }
}

} // namespace mmexgen
