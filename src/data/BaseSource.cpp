/*
 * Reads the source file, a SQLite database, for the migration. OuvreBaseMNY checks the file's
 * header and any side file, opens the connection through OuvreSourceInstantane, and presents every
 * version through the statements of version 1.3. The fdt and fdq methods then hand out JeuSource
 * row sets; each holds its prepared select and counts its rows only when asked. Split rows are
 * read through RechercheVentilations: while parents are asked for in increasing order, it walks
 * all splits once in parent order, and otherwise it looks up one parent at a time. SQLite errors
 * are rethrown as ErreurDonnees naming the file and the table, through signaleErreur, which always
 * throws.
 */
#include "data/BaseSource.h"
#include "common/Chemins.h"

#include "common/Erreurs.h"
#include "common/Texte.h"
#include "data/OuvertureSource.h"
#include "data/PresentationSource.h"
#include "data/SchemaSource.h"

#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <limits>

namespace orvane {

namespace {

// Joins the items with the separator between them, none before the first or after the last.
std::string Joint(std::initializer_list<std::string_view> lignes, std::string_view separateur)
{
    std::string texte;
    bool premier = true;
    for (auto ligne : lignes) {
        if (!premier)
            texte += separateur;
        texte += ligne;
        premier = false;
    }
    return texte;
}

// A select list with each item on a line of its own, then the source clause.
std::string Requete(std::initializer_list<std::string_view> elements, std::initializer_list<std::string_view> source)
{
    // Requete({"a", "b"}, {"T t"}) gives the lines "select", "a,", "b", "from", "T t".
    return "select\n" + Joint(elements, ",\n") + "\nfrom\n" + Joint(source, "\n");
}

// The left outer join keeps a category without subcategories as one row whose SubCategId and
// SubCategName are null; rows come grouped by category.
const std::string sqlCategTree
    = Joint({"select c.CategId, c.CategName, sc.SubCategId, sc.SubCategName", "from",
             "Category_v1 c left outer join SubCategory_v1 sc on (sc.CategId = c.CategId)", "order by", "c.CategId"},
            "\n");

// Amounts and rates are cast to float, here and in the lists below, so a value stored as an
// integer or as numeric text is read as a real.
const std::string sqlCurrencyHistory
    = "select CurrHistId as CurrHistId, CurrencyId as CurrencyId, CurrDate as CurrDate, cast(CurrValue as Float) as "
      "CurrValue, CurrUpdType as CurrUpdType\nfrom CurrencyHistory_V1";

const std::string sqlAccountList
    = Requete({"al.AccountId as AccountId", "al.AccountName as AccountName", "al.AccountType as AccountType",
               "al.AccountNum as AccountNum", "al.Status as Status", "al.Notes as Notes", "al.Heldat as Heldat",
               "al.Website as Website", "al.ContactInfo as ContactInfo", "al.AccessInfo as AccessInfo",
               "cast(al.InitialBal + 0 as float) as InitialBal", "al.FavoriteAcct as FavoriteAcct",
               "al.CurrencyId as CurrencyId", "al.StatementLocked as StatementLocked",
               "al.StatementDate as StatementDate"},
              {"AccountList_V1 al"});

const std::string sqlAssets
    = Requete({"a.AssetId as AssetId", "a.StartDate as StartDate", "a.AssetName as AssetName",
               "cast(a.value as float) as Value", "a.ValueChange as ValueChange", "a.Notes as Notes",
               "a.ValueChangeRate as ValueChangeRate", "a.AssetType as AssetType"},
              {"Assets_V1 a"});

// The inner join drops entries whose account no longer exists; the outer join keeps transfers
// whose target account is gone, with ToCurrencyId null.
const std::string sqlCheckingAccount
    = Requete({"ca.TransId as TransId", "ca.AccountId as AccountId", "ca.ToAccountId as ToAccountId",
               "ca.PayeeId as PayeeId", "ca.TransCode as TransCode", "cast(ca.TransAmount as float) as TransAmount",
               "ca.Status as Status", "ca.TransactionNumber as TransactionNumber", "ca.Notes as Notes",
               "ca.CategId as CategId", "ca.SubCategId as SubCategId", "ca.TransDate as TransDate",
               "ca.FollowUpId as FollowUpId", "cast(ca.ToTransAmount as float) as ToTransAmount",
               "alf.CurrencyId as FromCurrencyId", "alt.CurrencyId as ToCurrencyId"},
              {"CheckingAccount_V1 ca", "join AccountList_V1 alf on (alf.AccountId = ca.AccountId)",
               "left outer join AccountList_V1 alt on (alt.AccountId = ca.ToAccountId)"});

const std::string sqlBillsDeposits
    = Requete({"bd.BdId as BdId", "bd.TransCode as TransCode", "bd.AccountId as AccountId",
               "bd.ToAccountId as ToAccountId", "bd.PayeeId as PayeeId", "cast(bd.TransAmount as float) as TransAmount",
               "bd.Status as Status", "bd.TransactionNumber as TransactionNumber", "bd.Notes as Notes",
               "bd.CategId as CategId", "bd.SubCategId as SubCategId", "bd.TransDate as TransDate",
               "bd.FollowUpId as FollowUpId", "cast(bd.ToTransAmount as float) as ToTransAmount",
               "bd.Repeats as Repeats", "bd.NextOccurrenceDate as NextOccurrenceDate",
               "bd.NumOccurrences as NumOccurrences", "alf.CurrencyId as FromCurrencyId",
               "alt.CurrencyId as ToCurrencyId"},
              {"BillsDeposits_v1 bd", "join AccountList_V1 alf on (alf.AccountId = bd.AccountId)",
               "left outer join AccountList_V1 alt on (alt.AccountId = bd.ToAccountId)"});

std::string SqlVentilations(std::string_view table, std::string_view alias)
{
    const std::string a(alias);
    // The lookup has a single named parameter, :TransId, which RechercheVentilations::ouvre binds
    // by position 1.
    return "select\n" + a + ".SplitTransId as SplitTransId,\n" + a + ".TransId as TransId,\n" + a
           + ".CategId as CategId,\n" + a + ".SubCategId as SubCategId,\ncast(" + a
           + ".SplitTransAmount as float) as SplitTransAmount\nfrom\n" + std::string(table) + " " + a + "\nwhere " + a
           + ".TransId = :TransId";
}

// The same rows for every parent, in the order in which the lookup by parent id gives them.
std::string SqlToutesVentilations(std::string_view table, std::string_view alias)
{
    const std::string a(alias);
    // Ordered by parent id, then by insertion order, so one forward pass meets each parent's rows
    // together.
    return "select " + a + ".SplitTransId, " + a + ".TransId, " + a + ".CategId, " + a + ".SubCategId, cast(" + a
           + ".SplitTransAmount as float) from " + std::string(table) + " " + a + " order by " + a + ".TransId, " + a
           + ".rowid";
}

} // namespace

std::int32_t En32Bits(std::int64_t valeur, const std::string& ou)
{
    // Dossier ids and codes are 32-bit: 2147483648 (2^31) throws, while 2147483647 is returned
    // unchanged.
    if (valeur < std::numeric_limits<std::int32_t>::min() || valeur > std::numeric_limits<std::int32_t>::max())
        throw ErreurDonnees(ou + " contient le nombre " + std::to_string(valeur)
                            + ", trop grand pour un identifiant ou un code du dossier Orvane.");
    return static_cast<std::int32_t>(valeur);
}

void BaseSource::signaleErreur(std::string_view contexte, const std::exception& e) const
{
    // Always throws, so callers' catch blocks end with it and need no return.
    throw ErreurDonnees("Lecture du fichier Money Manager EX « " + nomFichier_ + " » impossible ("
                        + std::string(contexte) + ") : " + e.what());
}

sqlite::Connexion& BaseSource::connexion()
{
    if (!connexion_.ouverte())
        throw ErreurDonnees("Le fichier Money Manager EX n'est pas ouvert.");
    return connexion_;
}

void BaseSource::OuvreBaseMNY(const std::filesystem::path& sNomFicMny)
{
    // A file that is already open is closed first; the file name is kept for every later message.
    FermeBaseMNY();
    nomFichier_ = TexteChemin(sNomFicMny);
    std::error_code erreur;
    // The error_code form reports a missing or unreadable path as false instead of throwing.
    if (!std::filesystem::is_regular_file(sNomFicMny, erreur))
        throw ErreurDonnees("Le fichier Money Manager EX « " + nomFichier_ + " » est introuvable.");
    {
        std::ifstream essai(sNomFicMny, std::ios::binary);
        char entete[16] = {};
        // A file shorter than 16 bytes cannot be read this far and is refused.
        if (!essai.read(entete, sizeof entete))
            throw ErreurDonnees("Le fichier « " + nomFichier_
                                + " » ne peut pas être lu ou n'est pas un fichier Money Manager EX.");
        // Every SQLite database begins with this 15-character text followed by a zero byte.
        if (std::string_view(entete, 15) != "SQLite format 3")
            throw ErreurDonnees("Le fichier « " + nomFichier_ + " » n'est pas un fichier Money Manager EX.");
    }
    // A journal or write-ahead log beside the file holds changes not yet in it: reading the file
    // alone would miss them.
    if (const auto annexe = AnnexeEnAttente(sNomFicMny); !annexe.empty())
        throw ErreurDonnees(MessageAnnexeEnAttente("Le fichier Money Manager EX « " + nomFichier_ + " »", annexe));
    try {
        // Only ErreurDonnees from the opening steps is caught; the connection is then closed so
        // nothing stays half open.
        connexion_ = OuvreSourceInstantane(sNomFicMny);
        // Every version is read through the statements of a 1.3 file.
        const FormatMmex format = PresenteEnVersion13(connexion_);
        // Read once here, with the format found by PresenteEnVersion13.
        nombreOperationsCorbeille_ = NombreOperationsCorbeille(connexion_, format);
    } catch (const ErreurDonnees& e) {
        connexion_.ferme();
        throw ErreurDonnees("Le fichier « " + nomFichier_
                            + " » n'est pas un fichier Money Manager EX lisible : " + e.what());
    }
}

void BaseSource::FermeBaseMNY()
{
    connexion_.ferme();
}

std::string BaseSource::InfoTable(std::string_view sParam)
{
    try {
        // The name is bound as a parameter, not pasted into the text, so any name is matched
        // exactly.
        sqlite::Instruction requete(connexion(), "select InfoValue\nfrom InfoTable_V1\nwhere InfoName = :InfoName");
        requete.lieTexte("InfoName", sParam);
        if (!requete.pas())
            return {};
        std::string valeur = requete.texte(0);
        // A name with more than one row is treated as absent and gives an empty string, as does a
        // name with no row.
        return requete.pas() ? std::string() : valeur;
    } catch (const ErreurDonnees& e) {
        signaleErreur("InfoTable_V1", e);
    }
}

std::string BaseSource::DeviseDeBase()
{
    try {
        // The name compared without regard to case, as the examination found the row.
        sqlite::Instruction lecture(connexion(), "select cast(INFOVALUE as integer) from InfoTable_V1 where "
                                                 "upper(INFONAME) = 'BASECURRENCYID'");
        // SQLite's cast turns numeric text such as '2' into "2", and text that is not a number
        // into "0"; no row gives an empty string.
        return lecture.pas() ? std::to_string(lecture.entier64(0)) : std::string();
    } catch (const ErreurDonnees& e) {
        signaleErreur("InfoTable_V1", e);
    }
}

JeuSource BaseSource::fdtCurrencyFormats()
{
    // select * keeps whatever columns the file has; JeuSource::colonne finds them by name.
    return JeuSource(*this, "CURRENCYFORMATS_V1", "select * from CURRENCYFORMATS_V1 order by CURRENCYID");
}

JeuSource BaseSource::fdtPayee()
{
    return JeuSource(*this, "PAYEE_V1", "select * from PAYEE_V1 order by PAYEEID");
}

JeuSource BaseSource::fdqCategTree()
{
    return JeuSource(*this, "Category_v1, SubCategory_v1", sqlCategTree);
}

JeuSource BaseSource::fdqCurrencyHistory()
{
    return JeuSource(*this, "CurrencyHistory_V1", sqlCurrencyHistory);
}

JeuSource BaseSource::fdqAccountList()
{
    return JeuSource(*this, "AccountList_V1", sqlAccountList);
}

JeuSource BaseSource::fdqAssets()
{
    return JeuSource(*this, "Assets_V1", sqlAssets);
}

JeuSource BaseSource::fdqCheckingAccount()
{
    // Account ids are unique: the rows whose account exists, counted on the index of their account.
    return JeuSource(*this, "CheckingAccount_V1", sqlCheckingAccount,
                     "select count(*) from CheckingAccount_V1 ca where ca.AccountId in (select AccountId from "
                     "AccountList_V1)");
}

JeuSource BaseSource::fdqBillsDeposits()
{
    return JeuSource(*this, "BillsDeposits_v1", sqlBillsDeposits);
}

namespace {

// The rows of a table whose account does not exist. The table is only read row by row when the
// counts on the index of the accounts say that there is such a row: usually there is none.
std::string SqlSansCompte(const std::string& table, const std::string& id)
{
    // Example: with 500 rows, all of them with an existing account, the two counts are equal, the
    // condition is false and no row is read. A row whose AccountId is null is left out of the
    // second count and passes not exists, so it is listed.
    return "select t." + id
           + " as Id, t.TransDate as TransDate, cast(t.TransAmount as float) as TransAmount, "
             "t.AccountId as AccountId from "
           + table + " t where (select count(*) from " + table + ") <> (select count(*) from " + table
           + " where AccountId in (select AccountId from AccountList_V1)) "
             "and not exists (select 1 from AccountList_V1 al where al.AccountId = t.AccountId) order by t."
           + id;
}

} // namespace

JeuSource BaseSource::fdqOperationsSansCompte()
{
    return JeuSource(*this, "CheckingAccount_V1", SqlSansCompte("CheckingAccount_V1", "TransId"));
}

JeuSource BaseSource::fdqEcheancesSansCompte()
{
    return JeuSource(*this, "BillsDeposits_V1", SqlSansCompte("BillsDeposits_V1", "BdId"));
}

const std::vector<MontantSource>& MontantsSource()
{
    // Each entry's position is the Sorte value that LitMontantsNonNumeriques returns, so entries
    // must keep their order; a table with two amount columns appears twice.
    static const std::vector<MontantSource> montants = {
        {"Transaction", "CHECKINGACCOUNT_V1", "TRANSID", "TRANSAMOUNT"},
        {"Transaction", "CHECKINGACCOUNT_V1", "TRANSID", "TOTRANSAMOUNT"},
        {"Ventilation", "SPLITTRANSACTIONS_V1", "SPLITTRANSID", "SPLITTRANSAMOUNT"},
        {"Échéance", "BILLSDEPOSITS_V1", "BDID", "TRANSAMOUNT"},
        {"Échéance", "BILLSDEPOSITS_V1", "BDID", "TOTRANSAMOUNT"},
        {"Ventilation d'échéance", "BUDGETSPLITTRANSACTIONS_V1", "SPLITTRANSID", "SPLITTRANSAMOUNT"},
        {"Compte", "ACCOUNTLIST_V1", "ACCOUNTID", "INITIALBAL"},
        {"Bien", "ASSETS_V1", "ASSETID", "VALUE"},
        {"Cours", "CURRENCYHISTORY_V1", "CURRHISTID", "CURRVALUE"},
    };
    return montants;
}

namespace {

std::string SqlMontantsNonNumeriques()
{
    // Each table is read once: its rows with an amount stored as text or bytes are kept aside (there
    // are seldom any), then listed amount column by amount column.
    const auto& montants = MontantsSource();
    // Tables are kept in first-seen order: CHECKINGACCOUNT_V1 is T0, SPLITTRANSACTIONS_V1 T1,
    // BILLSDEPOSITS_V1 T2, and so on up to CURRENCYHISTORY_V1 as T6.
    std::vector<std::string> tables;
    for (const auto& m : montants)
        if (std::find(tables.begin(), tables.end(), m.table) == tables.end())
            tables.emplace_back(m.table);
    // Stored as text or bytes: SQLite orders numbers before any text, and text before bytes, so
    // this is typeof(c) in ('text', 'blob') without a function call on every row.
    const auto nonNumerique = [](const std::string& colonne) { return colonne + " >= ''"; };
    std::string avec;
    for (std::size_t t = 0; t < tables.size(); ++t) {
        std::string colonnes, condition;
        for (const auto& m : montants) {
            if (m.table != tables[t])
                continue;
            // The id column comes first, then each amount column of the table: for T0, "TRANSID,
            // TRANSAMOUNT, TOTRANSAMOUNT".
            if (colonnes.empty())
                colonnes = m.id;
            colonnes += std::string(", ") + m.colonne;
            // A row is kept aside when any of its amounts is text or bytes; a null amount compares
            // as null and is left out.
            condition += (condition.empty() ? "" : " or ") + nonNumerique(m.colonne);
        }
        // materialized makes SQLite build each set once, even when two selects below read it, as
        // they do for T0 and T2.
        avec += (avec.empty() ? "with " : ",\n") + std::string("T") + std::to_string(t) + " as materialized (select "
                + colonnes + " from " + tables[t] + " where " + condition + ")";
    }
    std::string sql;
    for (std::size_t i = 0; i < montants.size(); ++i) {
        const auto& m = montants[i];
        // Index of the entry's table among the deduplicated ones, which names its set T<t>.
        const auto t = static_cast<std::size_t>(std::find(tables.begin(), tables.end(), m.table) - tables.begin());
        const std::string c(m.colonne);
        // For entry 0 this gives: select 0 as Sorte, TRANSID as Id, TRANSAMOUNT as Valeur,
        // cast(TRANSAMOUNT as float) as Lu from T0 where TRANSAMOUNT >= ''. A row kept aside only
        // for its other column is filtered out again here.
        sql += (sql.empty() ? "" : "\nunion all\n") + std::string("select ") + std::to_string(i) + " as Sorte, " + m.id
               + " as Id, " + c + " as Valeur, cast(" + c + " as float) as Lu from T" + std::to_string(t) + " where "
               + nonNumerique(c);
    }
    return avec + "\n" + sql;
}

} // namespace

std::vector<MontantNonNumerique> LitMontantsNonNumeriques(sqlite::Connexion& source)
{
    std::vector<MontantNonNumerique> montants;
    sqlite::Instruction lecture(source, SqlMontantsNonNumeriques());
    while (lecture.pas())
        montants.push_back({lecture.entier64(0), lecture.entier64(1), lecture.texte(2), lecture.reel(3)});
    return montants;
}

RechercheVentilations BaseSource::fdqSplitTransactions()
{
    return RechercheVentilations(*this, "SplitTransactions_V1");
}

RechercheVentilations BaseSource::fdqBudgetSplitTransactions()
{
    return RechercheVentilations(*this, "BudgetSplitTransactions_V1");
}

JeuSource::JeuSource(BaseSource& base, std::string_view nom, std::string_view sql, std::string_view sqlNombre)
    : base_(&base), nom_(nom),
      sqlNombre_(sqlNombre.empty() ? "select count(*) from (" + std::string(sql) + ")" : std::string(sqlNombre))
{
    try {
        // Column names are kept in ASCII capitals so colonne() finds them whatever their case in
        // the file.
        instruction_ = sqlite::Instruction(base.connexion(), sql);
        for (int i = 0; i < instruction_.nombreColonnes(); ++i)
            colonnes_.push_back(MajusculesAscii(instruction_.nomColonne(i)));
    } catch (const ErreurDonnees& e) {
        // signaleErreur throws, so no row set is returned without its statement.
        base.signaleErreur(nom_, e);
    }
}

int JeuSource::nombreLignes() const
{
    // Counted on the first call only and cached; a negative value means not yet counted. The count
    // runs as a statement of its own, apart from the row walk, and is narrowed to int.
    if (nombreLignes_ < 0) {
        try {
            sqlite::Instruction nombre(base_->connexion(), sqlNombre_);
            nombre.pas();
            nombreLignes_ = static_cast<int>(nombre.entier64(0));
        } catch (const ErreurDonnees& e) {
            base_->signaleErreur(nom_, e);
        }
    }
    return nombreLignes_;
}

bool JeuSource::suivante()
{
    try {
        return instruction_.pas();
    } catch (const ErreurDonnees& e) {
        throw ErreurDonnees("Lecture du fichier Money Manager EX impossible (" + nom_ + ") : " + e.what());
    }
}

int JeuSource::colonne(std::string_view nom) const
{
    // Compared in capitals, so colonne("TransId") and colonne("TRANSID") give the same index; a
    // missing column throws.
    const std::string cherche = MajusculesAscii(nom);
    for (std::size_t i = 0; i < colonnes_.size(); ++i)
        if (colonnes_[i] == cherche)
            return static_cast<int>(i);
    throw ErreurDonnees("Le fichier Money Manager EX n'a pas de colonne " + std::string(nom) + " (" + nom_ + ").");
}

std::int32_t JeuSource::entier(int colonne) const
{
    const std::int64_t valeur = instruction_.entier64(colonne);
    // The range test is repeated here so the message text is built only for a value out of range;
    // En32Bits then throws.
    if (valeur >= std::numeric_limits<std::int32_t>::min() && valeur <= std::numeric_limits<std::int32_t>::max())
        return static_cast<std::int32_t>(valeur);
    return En32Bits(valeur, "La colonne " + colonnes_[static_cast<std::size_t>(colonne)] + " de " + nom_);
}

double JeuSource::reel(int colonne) const
{
    return instruction_.reel(colonne);
}

std::string JeuSource::texte(int colonne) const
{
    // Cleaned as the dossier will store it, so that label lookups compare what is stored.
    return NettoieTexte(instruction_.texte(colonne), true);
}

void JeuSource::texte(int colonne, std::string& dans) const
{
    // The same cleaning as above, written into a string the caller owns instead of being returned.
    NettoieTexteDans(instruction_.texteEnPlace(colonne), true, dans);
}

bool JeuSource::estNull(int colonne) const
{
    return instruction_.estNull(colonne);
}

namespace {

// True when some index of the table has TransId as its first column.
bool IndexeSurTransId(sqlite::Connexion& connexion, std::string_view table)
{
    // Only an index whose first column is TransId serves a lookup on it; the column name is
    // compared in capitals.
    sqlite::Instruction index(connexion, "select 1 from pragma_index_list(?1) il join pragma_index_info(il.name) ii "
                                         "where ii.seqno = 0 and upper(ii.name) = 'TRANSID'");
    index.lieTexte(1, table);
    return index.pas();
}

} // namespace

RechercheVentilations::RechercheVentilations(BaseSource& base, std::string_view table)
{
    try {
        auto& connexion = base.connexion();
        std::string source(table);
        // A file brought up from an older version may lack the index on TransId that Money
        // Manager EX creates now, and every lookup would read the whole table. The rows are then
        // copied once into an indexed table of the connection's temporary database, away from
        // the source file, and come back in the same order.
        if (!IndexeSurTransId(connexion, table)) {
            // A second construction for the same table drops the earlier copy and builds it again.
            source = "temp.Copie_" + std::string(table);
            connexion.execute("drop table if exists " + source + ";\ncreate table " + source
                              + " as select SplitTransId, TransId, CategId, SubCategId, SplitTransAmount from "
                              + std::string(table) + " order by rowid;\ncreate index " + source + "_TransId on Copie_"
                              + std::string(table) + " (TransId)");
        }
        // BudgetSplitTransactions_V1 gets the alias bst, any other table st.
        const char* alias = table.front() == 'B' ? "bst" : "st";
        instruction_ = sqlite::Instruction(connexion, SqlVentilations(source, alias));
        // Two statements: a lookup for one parent, and a single walk over all rows ordered by
        // parent.
        parcours_ = sqlite::Instruction(connexion, SqlToutesVentilations(source, alias));
    } catch (const ErreurDonnees& e) {
        base.signaleErreur(table, e);
    }
}

void RechercheVentilations::avanceParcours()
{
    // parcoursFini_ is set once the walk passes its last row; nothing shown here restarts the
    // walk.
    parcoursFini_ = !parcours_.pas();
}

void RechercheVentilations::ouvre(std::int64_t transId)
{
    // The walk only goes forward: a parent at or before the last one is looked up.
    enParcours_ = !parcoursCommence_ || transId > parent_;
    finParent_ = false;
    // Example: with parents asked for in the order 5, 9, 7, parents 5 and 9 use the walk and 7
    // uses the lookup. A later 12 resumes the walk where 9 left it, since only the walk sets
    // parent_.
    if (!enParcours_) {
        instruction_.reinitialise();
        instruction_.lieEntier(1, transId); // :TransId, the statement's only parameter
        return;
    }
    if (!parcoursCommence_) {
        parcoursCommence_ = true;
        // The first walk request places the walk on its first row.
        avanceParcours();
    }
    parent_ = transId;
    // Only an integer parent id equals the id asked for, as in the lookup.
    while (!parcoursFini_ && (!parcours_.estEntier(1) || parcours_.entier64(1) < transId))
        avanceParcours();
    // The walk already stands on the candidate first row, so the first suivante reads it without
    // advancing.
    premiere_ = true;
}

bool RechercheVentilations::suivante()
{
    // Past the parent's last row, nothing more: the walk stays on the next parent's first one.
    if (finParent_)
        return false;
    if (!enParcours_) {
        // In lookup mode the rows come straight from the statement bound in ouvre.
        finParent_ = !instruction_.pas();
        return !finParent_;
    }
    // Example: with rows for parents 5, 5, 9, after ouvre(5) the first two calls return true. The
    // third advances to the row for 9 and returns false, leaving that row current for ouvre(9).
    if (!premiere_ && !parcoursFini_)
        avanceParcours();
    premiere_ = false;
    // A row whose parent id is not an integer ends the parent, as it would never match in the
    // lookup.
    finParent_ = parcoursFini_ || !parcours_.estEntier(1) || parcours_.entier64(1) != parent_;
    return !finParent_;
}

std::int32_t RechercheVentilations::categId() const
{
    // An id beyond 32 bits throws, with the column named in the message.
    return En32Bits(courante().entier64(2), "La colonne CATEGID des ventilations");
}

std::int32_t RechercheVentilations::subCategId() const
{
    return En32Bits(courante().entier64(3), "La colonne SUBCATEGID des ventilations");
}

double RechercheVentilations::montant() const
{
    return courante().reel(4);
}

void RechercheVentilations::ferme()
{
    // The walk keeps its place for the next parent.
    if (!enParcours_)
        instruction_.reinitialise();
}

} // namespace orvane
