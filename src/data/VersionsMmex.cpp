#include "data/VersionsMmex.h"

namespace orvane {

namespace {

constexpr int derniere = versionMmexLaPlusRecente;

// The table of differences, version by version. Versions 8 to 14 were never written to a
// file. Before 7 (1.3), files come from older programs and may lack later tables and columns.
//   7   the statement columns of ACCOUNTLIST_V1; CURRENCYHISTORY_V1 always there
//   15  new columns only, none that the migration reads
//   16  CHECKINGACCOUNT_V1.DELETEDTIME: the program's trash
//   17  nested categories: CATEGORY_V1.PARENTID, SUBCATEGORY_V1 and every SUBCATEGID dropped
//   18, 19  nothing the migration reads (payee patterns, tags, colours)
//   20  TRANSDATE carries a time: "YYYY-MM-DDTHH:MM:SS"
//   21  data fixes only
constexpr int categoriesImbriquees = 17;
constexpr int corbeille = 16;
constexpr int datesAvecHeure = 20;
constexpr int formatDe13 = 7;

const ColonneLue sousCategorie{"SUBCATEGID", 0, 0, categoriesImbriquees - 1};

} // namespace

std::optional<FormatMmex> FormatDeVersion(int version)
{
    const bool connue = (version >= 0 && version <= formatDe13) || (version >= 15 && version <= derniere);
    if (!connue)
        return std::nullopt;
    return FormatMmex{version, version >= categoriesImbriquees, version >= corbeille, version >= datesAvecHeure};
}

const std::vector<TableLue>& TablesLues()
{
    // Columns read by the importers are needed in every version; the others may be missing
    // from files older than 1.3.
    static const std::vector<TableLue> tables = {
        {"INFOTABLE_V1", 0, 0, derniere, {{"INFONAME"}, {"INFOVALUE"}}},
        {"CURRENCYFORMATS_V1",
         0,
         0,
         derniere,
         {{"CURRENCYID"}, {"CURRENCYNAME"}, {"PFX_SYMBOL"}, {"SFX_SYMBOL"}, {"SCALE"}}},
        {"CURRENCYHISTORY_V1",
         formatDe13,
         0,
         derniere,
         {{"CURRHISTID", formatDe13}, {"CURRENCYID"}, {"CURRDATE"}, {"CURRVALUE"}, {"CURRUPDTYPE", formatDe13}}},
        {"CATEGORY_V1",
         0,
         0,
         derniere,
         {{"CATEGID"}, {"CATEGNAME"}, {"PARENTID", categoriesImbriquees, categoriesImbriquees}}},
        {"SUBCATEGORY_V1", 0, 0, categoriesImbriquees - 1, {{"SUBCATEGID"}, {"SUBCATEGNAME"}, {"CATEGID"}}},
        {"PAYEE_V1", 0, 0, derniere, {{"PAYEEID"}, {"PAYEENAME"}, {"CATEGID"}, sousCategorie}},
        {"ACCOUNTLIST_V1",
         0,
         0,
         derniere,
         {{"ACCOUNTID"},
          {"ACCOUNTNAME"},
          {"ACCOUNTTYPE", formatDe13},
          {"ACCOUNTNUM"},
          {"STATUS"},
          {"NOTES"},
          {"HELDAT"},
          {"WEBSITE", formatDe13},
          {"CONTACTINFO", formatDe13},
          {"ACCESSINFO", formatDe13},
          {"INITIALBAL"},
          {"FAVORITEACCT"},
          {"CURRENCYID"},
          {"STATEMENTLOCKED", formatDe13},
          {"STATEMENTDATE", formatDe13}}},
        {"ASSETS_V1",
         formatDe13,
         0,
         derniere,
         {{"ASSETID"},
          {"STARTDATE", formatDe13},
          {"ASSETNAME"},
          {"VALUE"},
          {"VALUECHANGE", formatDe13},
          {"NOTES"},
          {"VALUECHANGERATE", formatDe13},
          {"ASSETTYPE", formatDe13}}},
        {"CHECKINGACCOUNT_V1",
         0,
         0,
         derniere,
         {{"TRANSID"},
          {"ACCOUNTID"},
          {"TOACCOUNTID"},
          {"PAYEEID"},
          {"TRANSCODE"},
          {"TRANSAMOUNT"},
          {"STATUS"},
          {"TRANSACTIONNUMBER"},
          {"NOTES"},
          {"CATEGID"},
          sousCategorie,
          {"TRANSDATE"},
          {"FOLLOWUPID", formatDe13},
          {"TOTRANSAMOUNT"},
          {"DELETEDTIME", corbeille, corbeille}}},
        {"SPLITTRANSACTIONS_V1",
         formatDe13,
         0,
         derniere,
         {{"SPLITTRANSID"}, {"TRANSID"}, {"CATEGID"}, sousCategorie, {"SPLITTRANSAMOUNT"}}},
        {"BILLSDEPOSITS_V1",
         formatDe13,
         0,
         derniere,
         {{"BDID"},
          {"ACCOUNTID"},
          {"TOACCOUNTID"},
          {"PAYEEID"},
          {"TRANSCODE"},
          {"TRANSAMOUNT"},
          {"STATUS", formatDe13},
          {"TRANSACTIONNUMBER"},
          {"NOTES"},
          {"CATEGID"},
          sousCategorie,
          {"TRANSDATE"},
          {"FOLLOWUPID", formatDe13},
          {"TOTRANSAMOUNT"},
          {"REPEATS"},
          {"NEXTOCCURRENCEDATE", formatDe13},
          {"NUMOCCURRENCES"}}},
        {"BUDGETSPLITTRANSACTIONS_V1",
         formatDe13,
         0,
         derniere,
         {{"SPLITTRANSID"}, {"TRANSID"}, {"CATEGID"}, sousCategorie, {"SPLITTRANSAMOUNT"}}},
    };
    return tables;
}

} // namespace orvane
