#include "data/FiguresComptes.h"

#include "data/CodesCategories.h"

#include <cmath>
#include <optional>
#include <set>
#include <utility>

namespace orvane {

namespace {

template <typename Ligne> void PourChaqueLigne(sqlite::Connexion& connexion, const std::string& sql, Ligne ligne)
{
    sqlite::Instruction instruction(connexion, sql);
    while (instruction.pas())
        ligne(instruction);
}

std::int64_t Nombre(sqlite::Connexion& connexion, const std::string& sql)
{
    std::int64_t n = 0;
    PourChaqueLigne(connexion, sql, [&](sqlite::Instruction& i) { n = i.entier64(0); });
    return n;
}

// A sum of many amounts, with the rounding error of each addition carried over (Neumaier), so
// that the order of the rows does not show in the result.
class Somme {
public:
    void ajoute(double v)
    {
        const double t = somme_ + v;
        correction_ += std::fabs(somme_) >= std::fabs(v) ? (somme_ - t) + v : (v - t) + somme_;
        somme_ = t;
    }
    double valeur() const { return somme_ + correction_; }

private:
    double somme_ = 0;
    double correction_ = 0;
};

// An id as SQL compares it with the ids of an integer column: only an integer can be equal to
// one, so any other value (null, text) finds nothing.
std::optional<std::int64_t> Id(const sqlite::Instruction& i, int colonne)
{
    if (!i.estEntier(colonne))
        return std::nullopt;
    return i.entier64(colonne);
}

// The split rows per parent id, walked in the order of the ids alongside the parent rows.
class NombresDeVentilations {
public:
    NombresDeVentilations(sqlite::Connexion& source, const std::string& table)
        : lecture_(source, "select TRANSID, count(*) from " + table + " group by TRANSID order by TRANSID")
    {
        avance();
    }
    // The number of split rows of parent `id`; ids come in increasing order.
    std::int64_t de(std::int64_t id)
    {
        while (encore_ && (!id_ || *id_ < id))
            avance();
        return encore_ && id_ == id ? nombre_ : 0;
    }

private:
    void avance()
    {
        encore_ = lecture_.pas();
        if (encore_) {
            id_ = Id(lecture_, 0);
            nombre_ = lecture_.entier64(1);
        }
    }
    sqlite::Instruction lecture_;
    bool encore_ = false;
    std::optional<std::int64_t> id_;
    std::int64_t nombre_ = 0;
};

// A transaction table walked once in the order of its ids, each row as the run takes it: only
// when its account exists; its amount on that account (a deposit adds, anything else takes
// away); a transfer to an existing account also counts on that account, with its destination
// amount, and has no split line; any other row has its split rows as lines, or else one line
// when its category exists (with or without its sub-category). The sums are made by the caller.
struct OperationReprise {
    std::int64_t compte = 0;
    double montant = 0;
    std::optional<std::int64_t> versCompte; // set for a transfer to an existing account
    double montantVers = 0;
    std::int64_t lignes = 0;
};

template <typename Action>
void PourChaqueOperationReprise(sqlite::Connexion& source, const std::string& table, const std::string& id,
                                const std::string& ventilations, const std::set<std::int64_t>& comptes,
                                const CodesCategories& categories, Action action)
{
    NombresDeVentilations nombres(source, ventilations);
    OperationReprise o;
    PourChaqueLigne(source,
                    "select t." + id
                        + ", t.ACCOUNTID, case when t.TRANSCODE = 'DEPOSIT' collate nocase then cast(t.TRANSAMOUNT "
                          "as float) else -cast(t.TRANSAMOUNT as float) end, t.TRANSCODE = 'TRANSFER' collate nocase, "
                          "t.TOACCOUNTID, "
                          "cast(t.TOTRANSAMOUNT as float), t.CATEGID from "
                        + table + " t order by t." + id,
                    [&](sqlite::Instruction& i) {
                        const auto compte = Id(i, 1);
                        if (!compte || !comptes.count(*compte))
                            return;
                        o.compte = *compte;
                        o.montant = i.reel(2);
                        o.versCompte.reset();
                        o.lignes = 0;
                        if (const auto vers = Id(i, 4); i.entier64(3) != 0 && vers && comptes.count(*vers)) {
                            o.versCompte = vers;
                            o.montantVers = i.reel(5);
                        } else if (const auto parent = Id(i, 0); parent && (o.lignes = nombres.de(*parent)) > 0) {
                        } else {
                            const auto categ = Id(i, 6);
                            o.lignes = categ && *categ > 0 && categories.categorieExiste(*categ) ? 1 : 0;
                        }
                        action(o);
                    });
}

} // namespace

FiguresDossier FiguresDeLaSource(sqlite::Connexion& source)
{
    FiguresDossier f;
    std::set<std::int64_t> comptes;
    PourChaqueLigne(source, "select ACCOUNTID, ACCOUNTNAME, cast(INITIALBAL + 0 as float) from ACCOUNTLIST_V1",
                    [&](sqlite::Instruction& i) {
                        f.comptes[i.entier64(0)] = {i.texte(1), 0, i.reel(2)};
                        if (const auto id = Id(i, 0))
                            comptes.insert(*id);
                    });
    const CodesCategories categories(source);
    std::map<std::int64_t, Somme> soldes;
    for (auto& [code, compte] : f.comptes)
        soldes[code].ajoute(compte.solde);
    auto ajoute = [&](std::int64_t code, double montant) {
        ++f.comptes[code].operations;
        soldes[code].ajoute(montant);
    };
    PourChaqueOperationReprise(source, "CHECKINGACCOUNT_V1", "TRANSID", "SPLITTRANSACTIONS_V1", comptes, categories,
                               [&](const OperationReprise& o) {
                                   ajoute(o.compte, o.montant);
                                   if (o.versCompte)
                                       ajoute(*o.versCompte, o.montantVers);
                                   f.lignesVentilation += o.lignes;
                               });
    PourChaqueOperationReprise(source, "BILLSDEPOSITS_V1", "BDID", "BUDGETSPLITTRANSACTIONS_V1", comptes, categories,
                               [&](const OperationReprise& o) {
                                   ++f.echeances;
                                   f.lignesVentilation += o.lignes;
                               });
    for (auto& [code, compte] : f.comptes)
        compte.solde = soldes[code].valeur();
    return f;
}

FiguresDossier FiguresDuDossier(sqlite::Connexion& dossier)
{
    FiguresDossier f;
    PourChaqueLigne(dossier, "select Code, Lib, coalesce(Soldeinit, 0) from Compte", [&](sqlite::Instruction& i) {
        f.comptes[i.entier64(0)] = {i.texte(1), 0, i.reel(2)};
    });
    // One pass over the entries in the order of the table: grouped by SQL, through an index, the
    // rows would be read in no order at all.
    std::map<std::int64_t, Somme> soldes;
    for (auto& [code, compte] : f.comptes)
        soldes[code].ajoute(compte.solde);
    PourChaqueLigne(dossier, "select Cpte, case Sens when 'C' then Mt else -Mt end from Ecri where Genre = 'O'",
                    [&](sqlite::Instruction& i) {
                        const std::int64_t code = i.entier64(0);
                        ++f.comptes[code].operations;
                        soldes[code].ajoute(i.reel(1));
                    });
    for (auto& [code, compte] : f.comptes)
        compte.solde = soldes[code].valeur();
    f.lignesVentilation = Nombre(dossier, "select count(*) from Ventil");
    f.echeances = Nombre(dossier, "select count(*) from Echeanc");
    return f;
}

} // namespace orvane
