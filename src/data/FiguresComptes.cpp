#include "data/FiguresComptes.h"

namespace orvane {

namespace {

template <typename Ligne> void PourChaqueLigne(sqlite::Connexion& connexion, const char* sql, Ligne ligne)
{
    sqlite::Instruction instruction(connexion, sql);
    while (instruction.pas())
        ligne(instruction);
}

std::int64_t Nombre(sqlite::Connexion& connexion, const char* sql)
{
    std::int64_t n = 0;
    PourChaqueLigne(connexion, sql, [&](sqlite::Instruction& i) { n = i.entier64(0); });
    return n;
}

// A transaction the run takes, and whether it is a transfer to an existing account.
constexpr const char* operationsReprises
    = "with Categorisees as (select c.CATEGID, -1 as SUBCATEGID from CATEGORY_V1 c union all select CATEGID, "
      "SUBCATEGID from SUBCATEGORY_V1 where SUBCATEGID > 0), "
      "Reprises as (select t.TRANSID, exists (select 1 from Categorisees k where k.CATEGID = t.CATEGID and "
      "k.SUBCATEGID = (case when t.SUBCATEGID > 0 then t.SUBCATEGID else -1 end)) as Categorisee, upper(t.TRANSCODE) = "
      "'TRANSFER' and exists (select 1 from "
      "ACCOUNTLIST_V1 d where d.ACCOUNTID = t.TOACCOUNTID) as Virement from CHECKINGACCOUNT_V1 t where exists (select "
      "1 "
      "from ACCOUNTLIST_V1 a where a.ACCOUNTID = t.ACCOUNTID)), "
      "EcheancesReprises as (select b.BDID as TRANSID, exists (select 1 from Categorisees k where k.CATEGID = "
      "b.CATEGID and k.SUBCATEGID = (case when b.SUBCATEGID > 0 then b.SUBCATEGID else -1 end)) as Categorisee, "
      "upper(b.TRANSCODE) = 'TRANSFER' and exists (select 1 "
      "from ACCOUNTLIST_V1 d where d.ACCOUNTID = b.TOACCOUNTID) as Virement from BILLSDEPOSITS_V1 b where exists "
      "(select 1 from ACCOUNTLIST_V1 a where a.ACCOUNTID = b.ACCOUNTID)), "
      "Ventilees as (select TRANSID, count(*) as N from SPLITTRANSACTIONS_V1 group by TRANSID), "
      "EcheancesVentilees as (select TRANSID, count(*) as N from BUDGETSPLITTRANSACTIONS_V1 group by TRANSID) ";

} // namespace

FiguresDossier FiguresDeLaSource(sqlite::Connexion& source)
{
    FiguresDossier f;
    PourChaqueLigne(source, "select ACCOUNTID, ACCOUNTNAME, cast(INITIALBAL + 0 as float) from ACCOUNTLIST_V1",
                    [&](sqlite::Instruction& i) {
                        f.comptes[i.entier64(0)] = {i.texte(1), 0, i.reel(2)};
                    });
    auto ajoute = [&](sqlite::Instruction& i) {
        const auto compte = f.comptes.find(i.entier64(0));
        if (compte == f.comptes.end())
            return;
        compte->second.operations += i.entier64(1);
        compte->second.solde += i.reel(2);
    };
    // Each row on its own account: a deposit adds, anything else takes away.
    PourChaqueLigne(source,
                    "select ACCOUNTID, count(*), total(case upper(TRANSCODE) when 'DEPOSIT' then cast(TRANSAMOUNT as "
                    "float) else -cast(TRANSAMOUNT as float) end) from CHECKINGACCOUNT_V1 group by ACCOUNTID",
                    ajoute);
    // The destination side of a transfer between two existing accounts.
    PourChaqueLigne(source,
                    "select t.TOACCOUNTID, count(*), total(cast(t.TOTRANSAMOUNT as float)) from CHECKINGACCOUNT_V1 t "
                    "where upper(t.TRANSCODE) = 'TRANSFER' and exists (select 1 from ACCOUNTLIST_V1 a where "
                    "a.ACCOUNTID = t.ACCOUNTID) group by t.TOACCOUNTID",
                    ajoute);
    // A split row is a line; a row without splits has one when its category exists. A transfer
    // has none.
    f.lignesVentilation
        = Nombre(source,
                 (std::string(operationsReprises)
                  + "select (select total(coalesce(v.N, r.Categorisee)) from Reprises r left join Ventilees v "
                    "on v.TRANSID = r.TRANSID where not r.Virement) + (select total(coalesce(v.N, r.Categorisee)) "
                    "from EcheancesReprises r left join EcheancesVentilees v on v.TRANSID = r.TRANSID where not "
                    "r.Virement)")
                     .c_str());
    f.echeances = Nombre(source, "select count(*) from BILLSDEPOSITS_V1 b where exists (select 1 from ACCOUNTLIST_V1 a "
                                 "where a.ACCOUNTID = b.ACCOUNTID)");
    return f;
}

FiguresDossier FiguresDuDossier(sqlite::Connexion& dossier)
{
    FiguresDossier f;
    PourChaqueLigne(dossier, "select Code, Lib, coalesce(Soldeinit, 0) from Compte", [&](sqlite::Instruction& i) {
        f.comptes[i.entier64(0)] = {i.texte(1), 0, i.reel(2)};
    });
    PourChaqueLigne(dossier,
                    "select Cpte, count(*), total(case Sens when 'C' then Mt else -Mt end) from Ecri where Genre = 'O' "
                    "group by Cpte",
                    [&](sqlite::Instruction& i) {
                        auto& compte = f.comptes[i.entier64(0)];
                        compte.operations += i.entier64(1);
                        compte.solde += i.reel(2);
                    });
    f.lignesVentilation = Nombre(dossier, "select count(*) from Ventil");
    f.echeances = Nombre(dossier, "select count(*) from Echeanc");
    return f;
}

} // namespace orvane
