// Sources with rows the run cannot take as they stand: each row either reaches the dossier as
// the source means it, with a warning when the run had to read or change it, or the run says
// it left it out, or the run stops naming it.
#include "support/Banc.h"
#include "support/SourceOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

namespace fs = std::filesystem;
using test::OperationSource;

// One entry of the table below: prepare changes the source, then either erreur is non-empty and
// the run must fail with that text, or the run must complete and its log lines and query answer
// are checked; nom becomes the test's name.
struct CasDouteux {
    const char* nom;
    // Called on the source after the currency and both accounts exist and before the file is
    // closed, so it can add rows, reshape tables or store raw values.
    std::function<void(test::SourceTest&)> prepare;
    // Completed runs: texts expected in the log, and a query on the dossier with its answer.
    std::vector<std::string> dansLeLog;
    std::string requete;
    std::string reponse;
    // Failed runs: a text expected in the error, and no dossier kept.
    std::string erreur;
};

// Holds no state: every check lives in the single TEST_P, and each case comes from GetParam.
class SourceDouteuse : public testing::TestWithParam<CasDouteux> { };

TEST_P(SourceDouteuse, LaLigneEstRepriseSignaleeOuLeRunSArrete)
{
    const CasDouteux& cas = GetParam();
    test::Banc banc;
    // Every case starts from currency 1 and accounts 1 and 2, so the self-check line expected
    // below always counts 2 accounts; the accounts 7, 8 and 9 that cases use do not exist.
    banc.source.devise(1, "Euro", "EUR");
    // The fourth argument acts as the opening balance: the last test expects 80,00 from 100 after
    // a withdrawal of 20.
    banc.source.compte(1, "Compte courant", 1, 100);
    banc.source.compte(2, "Livret A", 1);
    // The case's rows come after the shared ones so they can point at accounts 1 and 2, and before
    // ferme so the file is complete when it is read.
    cas.prepare(banc.source);
    banc.source.ferme();
    // The source's bytes before the run, compared after it: whatever the case, the run may only
    // read its source.
    const std::string avant = test::LitFichier(banc.source.chemin());

    // An empty optional means a completed run; otherwise it holds the text shown to the user.
    const auto erreur = banc.lance();

    EXPECT_EQ(test::LitFichier(banc.source.chemin()), avant);
    // A case with an expected error stops here: neither its log nor a dossier is inspected.
    if (!cas.erreur.empty()) {
        ASSERT_TRUE(erreur.has_value());
        EXPECT_NE(erreur->find(cas.erreur), std::string::npos) << *erreur;
        // The temporary copy goes first, so the next check shows that nothing was left at the
        // dossier path.
        banc.migration->SupprimeDossierProvisoire();
        EXPECT_FALSE(fs::exists(banc.cheminDossier()));
        return;
    }
    // The streamed message is built only when the assertion fails, that is when erreur holds a
    // value, so dereferencing it there is valid.
    ASSERT_FALSE(erreur.has_value()) << *erreur;
    // std::find compares whole strings, so each dansLeLog entry must equal a log line exactly, not
    // just a part of it.
    const auto log = banc.lignesLog();
    for (const auto& attendu : cas.dansLeLog)
        EXPECT_NE(std::find(log.begin(), log.end(), attendu), log.end()) << "absent du compte rendu : " << attendu;
    // Expected in every completed case: the balances in the dossier match the source's, whatever
    // was warned about, rejected or rewritten.
    EXPECT_NE(std::find(log.begin(), log.end(), "Vérification : 2 comptes, soldes identiques à la source."), log.end());
    // The transactions' writer checks the format's constraints itself: what it kept meets them.
    EXPECT_EQ(test::Valeur(banc.cheminDossier(), "PRAGMA quick_check"), "ok");
    // Answers come back as text: reals as 30.0, group_concat joined by commas, a NULL shown
    // through coalesce where a case needs to see it.
    if (!cas.requete.empty()) {
        EXPECT_EQ(test::Valeur(banc.cheminDossier(), cas.requete), cas.reponse);
    }
}

// The table recreated without declared types, as a damaged or hand-made file may have it: a value
// is then stored as it was written, '1' as a text.
void SansTypes(test::SourceTest& s, const std::string& table, const std::string& colonnes)
{
    // SELECT * copies by position, so the list given must name the old table's columns in their
    // order; updates storing odd values must run after this call.
    s.execute("ALTER TABLE " + table + " RENAME TO ANCIENNE; CREATE TABLE " + table + " (" + colonnes
              + "); INSERT INTO " + table + " SELECT * FROM ANCIENNE; DROP TABLE ANCIENNE");
}

const char* const colonnesOperations = "TRANSID, ACCOUNTID, TOACCOUNTID, PAYEEID, TRANSCODE, TRANSAMOUNT, STATUS, "
                                       "TRANSACTIONNUMBER, NOTES, CATEGID, SUBCATEGID, TRANSDATE, FOLLOWUPID, "
                                       "TOTRANSAMOUNT";

// Each entry is {nom, prepare, dansLeLog, requete, reponse, erreur}; when erreur is left out it is
// empty, and that run must complete.
const CasDouteux cas[] = {
    {"compteAbsentRejete",
     [](test::SourceTest& s) {
         // The transaction that stays: the expected answer is one row in Ecri, transaction 12
         // being left out.
         test::InsereOperation(s, {.id = 1, .montant = 20});
         // Account 9 does not exist; the rejection names it with its date and its amount, 45
         // written 45,00.
         test::InsereOperation(s, {.id = 12, .compte = 9, .montant = 45, .date = "2024-01-05"});
     },
     {"1 transaction rejetée",
      "Transaction n° 12 du 2024-01-05, montant 45,00 : son compte n° 9 n'existe pas dans le fichier Money Manager EX, "
      "qui ne la montre dans aucun compte."},
     "select count(*) from Ecri",
     "1"},
    {"echeanceSansCompteRejetee",
     [](test::SourceTest& s) { test::InsereEcheance(s, {.id = 3, .compte = 8, .montant = 9.5}); },
     {"1 transaction rejetée",
      "Échéance n° 3 du 2018-04-26, montant 9,50 : son compte n° 8 n'existe pas dans le fichier Money Manager EX, qui "
      "ne la montre dans aucun compte."},
     "select count(*) from Echeanc",
     "0"},
    {"virementVersUnCompteAbsentDevientUnRetrait",
     [](test::SourceTest& s) {
         // Account 7 does not exist: the answer 1ND30.0 is one row on account 1, type N, sense D,
         // amount 30.0.
         test::InsereOperation(s, {.id = 5, .code = "Transfer", .montant = 30, .versCompte = 7, .montantVers = 30});
     },
     {"1 avertissement",
      "Transaction n° 5 du 2018-04-26, montant 30,00 : le compte destinataire n° 7 du virement n'existe pas dans le "
      "fichier Money Manager EX ; le virement est repris comme un retrait de son compte.",
      "Aucune transaction rejetée"},
     "select group_concat(Cpte || Type || Sens || Mt) from Ecri",
     "1ND30.0"},
    {"montantEnTexteLuCommeMoneyManagerEx",
     [](test::SourceTest& s) {
         test::InsereOperation(s, {.id = 6});
         // The raw update after the insert stores a text where a number is expected; the warning
         // gives 1,00 and the dossier holds 1.0.
         s.execute("UPDATE CHECKINGACCOUNT_V1 SET TRANSAMOUNT = '1,5' WHERE TRANSID = 6");
     },
     {"Transaction n° 6 (table CHECKINGACCOUNT_V1, colonne TRANSAMOUNT) : la valeur enregistrée « 1,5 » n'est pas un "
      "nombre ; elle est lue comme 1,00, comme Money Manager EX la lit."},
     "select Mt from Ecri",
     "1.0"},
    {"montantVide",
     [](test::SourceTest& s) {
         test::InsereOperation(s, {.id = 7});
         // An empty text gives 0,00 by the same rule, the quotes in the warning enclosing nothing.
         s.execute("UPDATE CHECKINGACCOUNT_V1 SET TRANSAMOUNT = '' WHERE TRANSID = 7");
     },
     {"Transaction n° 7 (table CHECKINGACCOUNT_V1, colonne TRANSAMOUNT) : la valeur enregistrée «  » n'est pas un "
      "nombre ; elle est lue comme 0,00, comme Money Manager EX la lit."},
     "select Mt from Ecri",
     "0.0"},
    {"ventilationsQuiNeFontPasLeMontant",
     [](test::SourceTest& s) {
         // 600 + 500 = 1100 against a transaction of 1000: the run warns and keeps both split
         // amounts unchanged.
         test::InsereOperation(s, {.id = 8, .montant = 1000});
         test::InsereVentilation(s, 8, 1, -1, 600);
         test::InsereVentilation(s, 8, 2, -1, 500);
     },
     {"Transaction n° 8 : ses ventilations totalisent 1100,00 pour un montant de 1000,00 ; les montants sont repris "
      "tels quels."},
     "select group_concat(Mt) from Ventil",
     "600.0,500.0"},
    {"tiersAbsent",
     [](test::SourceTest& s) { test::InsereOperation(s, {.id = 9, .tiers = 44}); },
     {"Transaction n° 9 : le tiers n° 44 n'existe pas dans le fichier Money Manager EX ; elle est reprise sans tiers."},
     "select coalesce(CodeTiers, 'aucun') from Ecri",
     "aucun"},
    {"categorieAbsente",
     [](test::SourceTest& s) {
         // Codes in the answer are category × 1000 + subcategory: category 1 with subcategory 4 is
         // 1004, category 1 alone 1000, no category 0.
         s.categorie(1, "Maison");
         s.sousCategorie(4, 1, "Loyer");
         // Valid: its row is 1004:10.0, 10 being the helper's amount when none is given.
         test::InsereOperation(s, {.id = 14, .categ = 1, .sousCateg = 4});
         // Subcategory 9 is not under category 1, so the row falls back to 1000:10.0.
         test::InsereOperation(s, {.id = 15, .categ = 1, .sousCateg = 9});
         test::InsereOperation(s, {.id = 16, .montant = 30});
         // Category 6 does not exist: this split becomes 0:10.0 while the next one keeps
         // 1000:20.0.
         test::InsereVentilation(s, 16, 6, -1, 10);
         test::InsereVentilation(s, 16, 1, -1, 20);
     },
     {"Transaction n° 15 : la sous-catégorie n° 9 n'existe pas dans la catégorie n° 1 du fichier Money Manager EX ; le "
      "montant est repris dans la catégorie sans sous-catégorie, comme Money Manager EX le montre.",
      "Transaction n° 16 : la catégorie n° 6 n'existe pas dans le fichier Money Manager EX ; le montant est repris "
      "sans "
      "catégorie."},
     "select group_concat(coalesce(Rubrique, '-') || ':' || Mt) from Ventil",
     "1004:10.0,1000:10.0,0:10.0,1000:20.0"},
    {"nomsIllisiblesNettoyes",
     [](test::SourceTest& s) {
         // A blob cast to text becomes account 2's name; the answer before the bar is the name the
         // dossier keeps for it.
         s.execute("UPDATE ACCOUNTLIST_V1 SET ACCOUNTNAME = CAST(X'4300313243' AS TEXT) WHERE ACCOUNTID = 2");
         // Split in two because a hex escape takes in every hex digit after it: written together,
         // \xC3 and e would form one escape. The expected answer is split for the same reason.
         s.tiers(3, "Caf\xC3"
                    "e\xFF");
     },
     {},
     "select (select Lib from Compte where Code = 2) || '|' || (select Lib from Tiers where Code = 3)",
     "C 12C|Caf\xEF\xBF\xBD"
     "e\xEF\xBF\xBD"},
    // What the dossier has no place for: counted from the file, listed in a section of the log.
    {"nonReprisDansLeCompteRendu",
     [](test::SourceTest& s) {
         // Two stocks, one row of a budget table and one row of a table the run does not know:
         // each is only counted in the log, and Titre stays empty.
         s.execute("INSERT INTO STOCK_V1 (STOCKID, HELDAT, PURCHASEDATE, STOCKNAME, PURCHASEPRICE, CURRENTPRICE) "
                   "VALUES (1, 1, '2018-01-02', 'Air Liquide', 100, 120), (2, 1, '2018-01-02', 'Total', 50, 55); "
                   "CREATE TABLE BUDGETYEAR_V1 (BUDGETYEARID integer primary key, BUDGETYEARNAME TEXT); INSERT INTO "
                   "BUDGETYEAR_V1 VALUES (1, '2018'); CREATE TABLE MES_NOTES (TEXTE TEXT); INSERT INTO MES_NOTES "
                   "VALUES ('a')");
     },
     {"Non repris, faute de place dans un dossier Orvane (à ressaisir au besoin) :", "- 2 titres", "- 1 budget",
      "- 1 ligne de la table MES_NOTES"},
     "select count(*) from Titre",
     "0"},
    {"typeInconnuArreteLeRun",
     [](test::SourceTest& s) { test::InsereOperation(s, {.id = 10, .code = "Bogus"}); },
     {},
     "",
     "",
     "Transaction n° 10 du fichier Money Manager EX : le type « Bogus » (table CHECKINGACCOUNT_V1, colonne TRANSCODE) "
     "n'est pas l'un de ceux qu'écrit Money Manager EX (Withdrawal, Deposit, Transfer)."},
    {"typeVideSurUnVirementArreteLeRun",
     [](test::SourceTest& s) { test::InsereOperation(s, {.id = 11, .code = "", .versCompte = 2, .montantVers = 10}); },
     {},
     "",
     "",
     "Transaction n° 11 du fichier Money Manager EX : le type «  »"},
    {"typeTresLongCoupeDansLeMessage",
     [](test::SourceTest& s) { test::InsereOperation(s, {.id = 12, .code = std::string(300, 'x')}); },
     {},
     "",
     "",
     "le type « " + std::string(40, 'x') + "… »"},
    {"identifiantHorsDuDossierArreteLeRun",
     [](test::SourceTest& s) {
         // The payee is set here and overwritten by the raw update, so only the stored value is
         // out of range.
         test::InsereOperation(s, {.id = 13, .tiers = 7});
         // 5000000000 is above 2^32 = 4294967296, so it does not fit a 32-bit integer; the run
         // stops, naming the column and the number.
         s.execute("UPDATE CHECKINGACCOUNT_V1 SET PAYEEID = 5000000000 WHERE TRANSID = 13");
     },
     {},
     "",
     "",
     "Transaction n° 13 du fichier Money Manager EX : La colonne PAYEEID de CheckingAccount_V1 contient le nombre "
     "5000000000, trop grand pour un identifiant ou un code du dossier Orvane."},
    // Categories, ids and currencies, each read as Money Manager EX reads it.
    {"sousCategorieDUneAutreCategorieGardeSaCategorie",
     [](test::SourceTest& s) {
         // Subcategory 4 belongs to category 1 and 5 to category 2; each reference below pairs one
         // with the other category.
         s.categorie(1, "Maison");
         s.categorie(2, "Auto");
         s.sousCategorie(4, 1, "Loyer");
         s.sousCategorie(5, 2, "Essence");
         // The payee's default category goes through the same check: its Rub is 1000, not 1005.
         s.tiers(6, "Garage", 1, 5);
         // Category 2 with subcategory 4 gives 2000: the subcategory is dropped, the row's own
         // category kept.
         test::InsereOperation(s, {.id = 20, .categ = 2, .sousCateg = 4});
         test::InsereOperation(s, {.id = 21, .montant = 30});
         // The split does the same with category 1 and subcategory 5, giving 1000.
         test::InsereVentilation(s, 21, 1, 5, 30);
         // A schedule follows the same rule, and its row appears in the Ventil answer too: three
         // codes, 2000,1000,2000.
         test::InsereEcheance(s, {.id = 3, .categ = 2, .sousCateg = 4});
     },
     {"Transaction n° 20 : la sous-catégorie n° 4 n'existe pas dans la catégorie n° 2 du fichier Money Manager EX ; le "
      "montant est repris dans la catégorie sans sous-catégorie, comme Money Manager EX le montre.",
      "Transaction n° 21 : la sous-catégorie n° 5 n'existe pas dans la catégorie n° 1 du fichier Money Manager EX ; le "
      "montant est repris dans la catégorie sans sous-catégorie, comme Money Manager EX le montre.",
      "Échéance n° 3 : la sous-catégorie n° 4 n'existe pas dans la catégorie n° 2 du fichier Money Manager EX ; le "
      "montant est repris dans la catégorie sans sous-catégorie, comme Money Manager EX le montre.",
      "Tiers n° 6 « Garage », catégorie par défaut : la sous-catégorie n° 5 n'existe pas dans la catégorie n° 1 du "
      "fichier Money Manager EX ; le montant est repris dans la catégorie sans sous-catégorie, comme Money Manager EX "
      "le montre."},
     "select (select group_concat(Rubrique) from Ventil) || '|' || (select Rub from Tiers where Code = 6)",
     "2000,1000,2000|1000"},
    {"sousCategorieSansSaCategorieRepriseSansCategorie",
     [](test::SourceTest& s) {
         s.sousCategorie(4, 9, "Loyer"); // its category 9 was deleted
         // With no category left, the transaction keeps its amount 10.0 in Ecri and leaves no
         // Ventil row.
         test::InsereOperation(s, {.id = 22, .categ = 9, .sousCateg = 4});
     },
     {"Transaction n° 22 : la catégorie n° 9, sous-catégorie n° 4, n'existe pas dans le fichier Money Manager EX ; le "
      "montant est repris sans catégorie."},
     "select count(*) || '|' || (select Mt from Ecri where Nr = 22) from Ventil",
     "0|10.0"},
    {"sousCategorieSansCategorieRepriseSansCategorie",
     [](test::SourceTest& s) {
         s.categorie(1, "Maison");
         s.sousCategorie(4, 1, "Loyer");
         // Category -1 here and 0 on the split below are both read as no category.
         test::InsereOperation(s, {.id = 23, .categ = -1, .sousCateg = 4});
         test::InsereOperation(s, {.id = 24, .montant = 15});
         // Only this split leaves a Ventil row, 0:15.0; transaction 23, plain and without
         // category, leaves none.
         test::InsereVentilation(s, 24, 0, 4, 15);
     },
     {"Transaction n° 23 : la sous-catégorie n° 4 n'a pas de catégorie (n° -1) ; le montant est repris sans "
      "catégorie.",
      "Transaction n° 24 : la sous-catégorie n° 4 n'a pas de catégorie (n° 0) ; le montant est repris sans "
      "catégorie."},
     "select group_concat(Rubrique || ':' || Mt) from Ventil",
     "0:15.0"},
    {"sousCategoriesNumeroteesAuDelaDe999",
     [](test::SourceTest& s) {
         // One counter for the whole file: 1008 under category 1 would take the code of 2/8.
         s.categorie(1, "Alimentation");
         s.categorie(2, "Food");
         s.sousCategorie(8, 2, "Groceries");
         // Numbered per category in the order of their numbers, each becomes the first of its
         // category: 1008 under 1 gives 1001, 8 under 2 gives 2001, and references follow.
         s.sousCategorie(1008, 1, "Divers");
         test::InsereOperation(s, {.id = 25, .categ = 2, .sousCateg = 8});
         test::InsereOperation(s, {.id = 26, .categ = 1, .sousCateg = 1008});
         // The payee's default points to 2/8 and must follow the renumbering: Rub 2001.
         s.tiers(6, "Épicerie", 2, 8);
     },
     {"Des sous-catégories du fichier Money Manager EX portent un numéro de 1000 ou plus : les sous-catégories de "
      "chaque catégorie sont numérotées 1, 2, 3… dans l'ordre de leurs numéros."},
     "select (select group_concat(Code || '=' || Lib) from (select Code, Lib from Rubrique where Code % 1000 > 0 "
     "order by Code)) || '|' || (select group_concat(Rubrique) from Ventil) || '|' || (select Rub from Tiers where "
     "Code = 6)",
     "1001=Divers,2001=Groceries|2001,1001|2001"},
    {"identifiantsEnTexteOuEnReelLusCommeMoneyManagerEx",
     [](test::SourceTest& s) {
         s.categorie(1, "Maison");
         s.sousCategorie(4, 1, "Loyer");
         test::InsereOperation(s, {.id = 30});
         test::InsereOperation(s, {.id = 31, .code = "Transfer", .montant = 5, .versCompte = 2, .montantVers = 5});
         test::InsereOperation(s, {.id = 32, .montant = 7, .categ = 1, .sousCateg = 4});
         test::InsereOperation(s, {.id = 33, .montant = 20});
         test::InsereVentilation(s, 33, 1, 4, 20);
         // Both tables lose their declared types before the updates below, so the texts and reals
         // written next are stored as written.
         SansTypes(s, "CHECKINGACCOUNT_V1", colonnesOperations);
         SansTypes(s, "SPLITTRANSACTIONS_V1", "SPLITTRANSID, TRANSID, CATEGID, SUBCATEGID, SPLITTRANSAMOUNT");
         // Ids are written as texts, reals or texts with a leading blank; the answer expects the
         // integers 1, 2 and 4: 31 gives V rows on account 1 (D) and 2 (C), and 32 and 33 both
         // land under 1004.
         s.execute("UPDATE CHECKINGACCOUNT_V1 SET ACCOUNTID = '1' WHERE TRANSID = 30; UPDATE CHECKINGACCOUNT_V1 SET "
                   "ACCOUNTID = 1.0, TOACCOUNTID = ' 2' WHERE TRANSID = 31; UPDATE CHECKINGACCOUNT_V1 SET "
                   "CATEGID = '1.0', SUBCATEGID = ' 4' WHERE TRANSID = 32; UPDATE SPLITTRANSACTIONS_V1 SET "
                   "TRANSID = '33', CATEGID = '1'");
     },
     {"Aucune transaction rejetée"},
     "select (select group_concat(Cpte || Type || Sens || Mt) from Ecri) || '|' || (select group_concat(Rubrique) "
     "from Ventil)",
     "1ND10.0,1VD5.0,2VC5.0,1ND7.0,1ND20.0|1004,1004"},
    {"deviseDeBaseAvecUnBlanc",
     [](test::SourceTest& s) {
         // A blank before the number in the base currency setting still gives currency 1.
         s.execute("UPDATE INFOTABLE_V1 SET INFOVALUE = ' 1' WHERE INFONAME = 'BASECURRENCYID'");
     },
     {},
     "select Devise from Dossier",
     "1"},
    {"deviseDeBaseEnReel",
     [](test::SourceTest& s) {
         // A real written as text gives currency 1 as well.
         s.execute("UPDATE INFOTABLE_V1 SET INFOVALUE = '1.0' WHERE INFONAME = 'BASECURRENCYID'");
     },
     {},
     "select Devise from Dossier",
     "1"},
    {"echeanceVirementVersUnCompteAbsentDevientUneOperation",
     [](test::SourceTest& s) {
         // The schedule's TypeEcri becomes N and its entry N with sense D: the same fallback as
         // for an operation, seen in both tables.
         test::InsereEcheance(s, {.id = 4, .code = "Transfer", .montant = 12, .versCompte = 7, .montantVers = 12});
     },
     {"Échéance n° 4 du 2018-04-26, montant 12,00 : le compte destinataire n° 7 du virement n'existe pas dans le "
      "fichier Money Manager EX ; le virement est repris comme un retrait de son compte."},
     "select (select group_concat(TypeEcri) from Echeanc) || '|' || (select group_concat(Type || Sens) from Ecri)",
     "N|ND"},
    {"categorieDeNumeroTropGrandRefusee",
     [](test::SourceTest& s) { s.categorie(3000000, "Énorme"); },
     {},
     "",
     "",
     "La catégorie « Énorme » du fichier Money Manager EX (table CATEGORY_V1, colonne CATEGID) porte le numéro « "
     "3000000 », trop grand pour un dossier Orvane"},
    {"deviseSansNumeroRefusee",
     [](test::SourceTest& s) {
         // Made untyped first, so the insert below stores its NULL CURRENCYID as given.
         SansTypes(s, "CURRENCYFORMATS_V1",
                   "CURRENCYID, CURRENCYNAME, PFX_SYMBOL, SFX_SYMBOL, DECIMAL_POINT, GROUP_SEPARATOR, UNIT_NAME, "
                   "CENT_NAME, SCALE, BASECONVRATE, CURRENCY_SYMBOL");
         // The run stops; with no number to give, the message names the currency by its name.
         s.execute("INSERT INTO CURRENCYFORMATS_V1 (CURRENCYID, CURRENCYNAME, CURRENCY_SYMBOL) VALUES (NULL, "
                   "'Dollar', 'USD')");
     },
     {},
     "",
     "",
     "La devise « Dollar » du fichier Money Manager EX (table CURRENCYFORMATS_V1) n'a pas de numéro : sa colonne "
     "CURRENCYID est vide."},
    {"echelleTropGrandeRefusee",
     [](test::SourceTest& s) { s.execute("UPDATE CURRENCYFORMATS_V1 SET SCALE = 5000000000 WHERE CURRENCYID = 1"); },
     {},
     "",
     "",
     "La devise n° 1 « Euro » du fichier Money Manager EX (table CURRENCYFORMATS_V1) : La colonne SCALE de "
     "CURRENCYFORMATS_V1 contient le nombre 5000000000"},
    {"coursInfiniRefuse",
     [](test::SourceTest& s) {
         // 1e999 is beyond a double's range, so SQLite stores infinity, which the message writes
         // as Inf; an infinite rate stops the run.
         s.execute("INSERT INTO CURRENCYHISTORY_V1 (CURRHISTID, CURRENCYID, CURRDATE, CURRVALUE) VALUES (8, 1, "
                   "'2020-01-01', 1e999)");
     },
     {},
     "",
     "",
     "Cours n° 8 de la devise n° 1 du fichier Money Manager EX (table CURRENCYHISTORY_V1) : la valeur enregistrée « "
     "Inf » de la colonne CURRVALUE n'est pas un cours utilisable."},
};

// Each case's nom becomes its test name, which gtest requires to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sources, SourceDouteuse, testing::ValuesIn(cas),
                         [](const testing::TestParamInfo<CasDouteux>& c) { return std::string(c.param.nom); });

// A dossier that does not match its source is not kept: the self-check stops the run.
TEST(VerificationDuDossier, UnEcartArreteLeRunEtGardeLAncienDossier)
{
    // One account this time, with a withdrawal of 20 and a deposit of 5: 100 - 20 + 5 = 85 in the
    // source.
    test::Banc banc;
    banc.source.devise(1, "Euro", "EUR");
    banc.source.compte(1, "Compte courant", 1, 100);
    test::InsereOperation(banc.source, {.id = 1, .montant = 20});
    test::InsereOperation(banc.source, {.id = 2, .code = "Deposit", .montant = 5});
    // Something already at the dossier path, which the failing run must leave byte for byte.
    test::EcritFichier(banc.cheminDossier(), "ancien dossier");
    // A fault of the importers, simulated: an entry lost once the transactions are in.
    banc.affichage.surEvenements = [&, fait = false](const std::string& etape) mutable {
        // By this step the transactions are written, so removing one now is what the self-check
        // must catch.
        if (!fait && etape == "Préparation pour une première utilisation...") {
            fait = true;
            // Removes the deposit of 5: the dossier then holds 100 - 20 = 80 with one entry,
            // against 85 with two in the source, the figures in the error below.
            banc.dm.dossier().connexion().execute("DELETE FROM Ecri WHERE Mt = 5");
        }
    };
    const auto erreur = banc.lance();
    ASSERT_TRUE(erreur.has_value());
    EXPECT_NE(erreur->find(
                  "Vérification du dossier : le compte n° 1 « Compte courant » a 1 opération pour un solde de "
                  "80,00 dans le dossier, et 2 opérations pour un solde de 85,00 dans le fichier Money Manager "
                  "EX."),
              std::string::npos)
        << *erreur;
    // The temporary copy goes, and the old dossier at the path is read back unchanged.
    banc.migration->SupprimeDossierProvisoire();
    EXPECT_EQ(test::LitFichier(banc.cheminDossier()), "ancien dossier");
}

} // namespace
