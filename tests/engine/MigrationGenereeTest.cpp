// A whole migration of a generated source, checked through what must hold between the tables
// of the dossier and against the source, whatever the rows drawn.
#include "GenerateurMmex.h"
#include "support/Banc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using test::Requete;
using test::Valeur;

// Per account and direction, in the account's own currency.
std::map<std::pair<std::string, std::string>, double> Sommes(const std::vector<std::vector<std::string>>& lignes)
{
    // Each row must have at least three columns, account, direction and amount. Rows with the same
    // account and direction add up. The third column goes through std::stod, which throws if the
    // text is not a number.
    std::map<std::pair<std::string, std::string>, double> sommes;
    for (const auto& l : lignes)
        sommes[{l[0], l[1]}] += std::stod(l[2]);
    return sommes;
}

// The generated source is built and migrated once for the whole suite, in SetUpTestSuite. Every
// test reads the same dossier and log, so each one first checks erreur_.
class MigrationGeneree : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The bench is created with new because it is a static member, and TearDownTestSuite
        // deletes it.
        banc_ = new test::Banc;
        source_ = banc_->dossier / "genere.mmb";
        // 4000 transactions drawn with seed 11. bilan_ keeps the counts the generator reports,
        // which the first test checks against the log and the dossier.
        bilan_ = mmexgen::Genere(source_, {.transactions = 4000, .graine = 11});
        // The lambda captures nothing and reads the static source_, so source_ must already be
        // set, as it is two lines up.
        banc_->nouvelleMigration([](auto& p) { p.sNomFicMNY = source_.string(); });
        // Holds the failure message if the migration failed, and nothing if it succeeded.
        erreur_ = banc_->lance();
    }
    static void TearDownTestSuite() { delete banc_; }

    std::filesystem::path dossier() const { return banc_->cheminDossier(); }
    std::string dansDossier(const std::string& sql) const { return Valeur(dossier(), sql); }
    std::string dansSource(const std::string& sql) const { return Valeur(source_, sql); }

    static test::Banc* banc_;
    static std::filesystem::path source_;
    static mmexgen::Bilan bilan_;
    static std::optional<std::string> erreur_;
};

test::Banc* MigrationGeneree::banc_ = nullptr;
std::filesystem::path MigrationGeneree::source_;
mmexgen::Bilan MigrationGeneree::bilan_;
std::optional<std::string> MigrationGeneree::erreur_;

TEST_F(MigrationGeneree, VaJusquAuBoutEtCompteCeQueLaSourceContient)
{
    // The message *erreur_ is only built when the assertion fails, that is when erreur_ holds a
    // value, so dereferencing it here is sound.
    ASSERT_FALSE(erreur_) << *erreur_;
    // The source holds what a real file would: splits, transfers, some across two currencies.
    EXPECT_NEAR(static_cast<double>(bilan_.ventilees) / static_cast<double>(bilan_.transactions), 1.0 / 6, 0.03);
    // Transfers must make up 7% to 13% of the drawn transactions, so 280 to 520 of 4000.
    EXPECT_NEAR(static_cast<double>(bilan_.virements) / static_cast<double>(bilan_.transactions), 0.1, 0.03);
    EXPECT_GT(bilan_.virementsDevises, 0);
    EXPECT_GT(bilan_.echeances, 0);

    // A transfer yields two entries, so it counts twice. For example, 4000 rows with 400 transfers
    // expect 4400.
    const std::string operations
        = dansSource("SELECT count(*) + sum(upper(TRANSCODE) = 'TRANSFER') FROM CHECKINGACCOUNT_V1");
    const std::string echeances
        = dansSource("SELECT count(*) + sum(upper(TRANSCODE) = 'TRANSFER') FROM BILLSDEPOSITS_V1");
    // The log must contain exact lines built from these counts, so the counts printed must match
    // the source.
    const auto log = banc_->lignesLog();
    EXPECT_NE(std::find(log.begin(), log.end(), operations + " transactions importées"), log.end()) << operations;
    EXPECT_NE(std::find(log.begin(), log.end(), echeances + " échéances importées"), log.end()) << echeances;
    ASSERT_FALSE(log.empty());
    // The last log line must report that no transaction was rejected.
    EXPECT_EQ(log.back(), "Aucune transaction rejetée");
    // Entries from the account table and from the scheduled table both land in Ecri, each counted
    // with its transfers doubled.
    EXPECT_EQ(dansDossier("SELECT count(*) FROM Ecri"), std::to_string(std::stoll(operations) + std::stoll(echeances)));
    // Echeanc gets one row per generated schedule, with no doubling for transfers.
    EXPECT_EQ(dansDossier("SELECT count(*) FROM Echeanc"), std::to_string(bilan_.echeances));
}

TEST_F(MigrationGeneree, ChaqueVirementJointDeuxEcrituresConsecutivesDeSensOpposes)
{
    ASSERT_FALSE(erreur_) << *erreur_;
    // The LEFT JOINs turn a missing entry into NULL, which this query counts. A transfer row also
    // fails if its credit code is not its debit code plus one, if its two sides are not D then C,
    // if their Nr or Genre differ, or if either side is not of type V.
    EXPECT_EQ(dansDossier("SELECT count(*) FROM Viremnt v LEFT JOIN Ecri d ON d.Code = v.EcriD "
                          "LEFT JOIN Ecri c ON c.Code = v.EcriC WHERE d.Code IS NULL OR c.Code IS NULL "
                          "OR v.EcriC <> v.EcriD + 1 OR d.Sens <> 'D' OR c.Sens <> 'C' OR d.Nr <> c.Nr "
                          "OR d.Genre <> c.Genre OR d.Type <> 'V' OR c.Type <> 'V'"),
              "0");
    // There is one Viremnt row per transfer row in either source table.
    EXPECT_EQ(dansDossier("SELECT count(*) FROM Viremnt"),
              dansSource("SELECT (SELECT count(*) FROM CHECKINGACCOUNT_V1 WHERE upper(TRANSCODE) = 'TRANSFER') "
                         "+ (SELECT count(*) FROM BILLSDEPOSITS_V1 WHERE upper(TRANSCODE) = 'TRANSFER')"));
    // Currency details belong to the destination side of a transfer between two currencies.
    EXPECT_EQ(dansDossier("SELECT count(*) FROM Ecridv x LEFT JOIN Viremnt v ON v.EcriC = x.Ecri "
                          "WHERE v.EcriC IS NULL"),
              "0");
    // At least one currency detail must exist, so the join check above has something to test.
    EXPECT_GT(std::stoi(dansDossier("SELECT count(*) FROM Ecridv")), 0);
}

TEST_F(MigrationGeneree, ChaqueEcritureVentileeAExactementSesLignesNumeroteesDeUnAN)
{
    ASSERT_FALSE(erreur_) << *erreur_;
    // Ventil and Nrventil are either both zero or both nonzero. When set, the lines with that code
    // are compared as "count/min/max" against "n/1/n". For example, three lines numbered 1 to 3
    // give "3/1/3".
    EXPECT_EQ(dansDossier("SELECT count(*) FROM Ecri e WHERE (e.Ventil = 0) <> (e.Nrventil = 0) OR (e.Ventil > 0 AND "
                          "(SELECT count(*) || '/' || min(Nr) || '/' || max(Nr) FROM Ventil v WHERE v.Code = e.Ventil) "
                          "<> e.Nrventil || '/1/' || e.Nrventil)"),
              "0");
    // Each breakdown code belongs to exactly one entry.
    EXPECT_EQ(dansDossier(
                  "SELECT count(*) FROM (SELECT DISTINCT Code FROM Ventil) v LEFT JOIN "
                  "(SELECT Ventil, count(*) n FROM Ecri WHERE Ventil > 0 GROUP BY Ventil) e ON e.Ventil = v.Code "
                  "WHERE e.n IS NOT 1"),
              "0");
    // One line per split row of a non-transfer, or one for its own category when it has none.
    const std::string attendu = dansSource(
        "SELECT (SELECT count(*) FROM SPLITTRANSACTIONS_V1 s JOIN CHECKINGACCOUNT_V1 c ON c.TRANSID = s.TRANSID "
        "WHERE upper(c.TRANSCODE) <> 'TRANSFER') "
        "+ (SELECT count(*) FROM CHECKINGACCOUNT_V1 c WHERE upper(c.TRANSCODE) <> 'TRANSFER' AND c.CATEGID > 0 "
        "AND NOT EXISTS (SELECT 1 FROM SPLITTRANSACTIONS_V1 s WHERE s.TRANSID = c.TRANSID)) "
        "+ (SELECT count(*) FROM BUDGETSPLITTRANSACTIONS_V1 s JOIN BILLSDEPOSITS_V1 b ON b.BDID = s.TRANSID "
        "WHERE upper(b.TRANSCODE) <> 'TRANSFER') "
        "+ (SELECT count(*) FROM BILLSDEPOSITS_V1 b WHERE upper(b.TRANSCODE) <> 'TRANSFER' AND b.CATEGID > 0 "
        "AND NOT EXISTS (SELECT 1 FROM BUDGETSPLITTRANSACTIONS_V1 s WHERE s.TRANSID = b.BDID))");
    // This is the sum of the four counts above: split rows and category-only rows, for both
    // account and scheduled non-transfers.
    EXPECT_EQ(dansDossier("SELECT count(*) FROM Ventil"), attendu);
}

TEST_F(MigrationGeneree, LesDerniersCodesSontLesPlusGrandsCodesEcrits)
{
    ASSERT_FALSE(erreur_) << *erreur_;
    // The stored last code must equal the highest Ecri code, and that code must also equal the row
    // count.
    EXPECT_EQ(dansDossier("SELECT (SELECT Vn1 FROM Param WHERE Code = 'DER_CODE_ECRI') = max(Code) AND max(Code) = "
                          "count(*) FROM Ecri"),
              "1");
    // Only the maximum is checked here, since several Ventil lines share one breakdown code and a
    // count would exceed it.
    EXPECT_EQ(dansDossier("SELECT (SELECT Vn1 FROM Param WHERE Code = 'DER_CODE_VENTIL') = max(Code) FROM Ventil"),
              "1");
    // The scheduled table follows the same rule as Ecri: the last code equals the highest code,
    // which equals the row count.
    EXPECT_EQ(dansDossier("SELECT (SELECT Vn1 FROM Param WHERE Code = 'DER_CODE_ECHEANC') = max(Code) AND max(Code) = "
                          "count(*) FROM Echeanc"),
              "1");
}

TEST_F(MigrationGeneree, ParCompteLesMontantsEtLesTotauxSontCeuxDeLaSource)
{
    ASSERT_FALSE(erreur_) << *erreur_;
    // The origin account takes withdrawals and transfers as debits and everything else as credits.
    // A transfer's destination is credited with TOTRANSAMOUNT, in its own currency. UNION ALL
    // keeps identical rows, so each one adds to the sum.
    const auto source = Sommes(
        Requete(source_,
                "SELECT ACCOUNTID, CASE WHEN upper(TRANSCODE) IN ('WITHDRAWAL', 'TRANSFER') THEN 'D' ELSE 'C' END, "
                "TRANSAMOUNT FROM CHECKINGACCOUNT_V1 "
                "UNION ALL SELECT TOACCOUNTID, 'C', TOTRANSAMOUNT FROM CHECKINGACCOUNT_V1 "
                "WHERE upper(TRANSCODE) = 'TRANSFER' "
                "UNION ALL SELECT ACCOUNTID, CASE WHEN upper(TRANSCODE) IN ('WITHDRAWAL', 'TRANSFER') THEN 'D' "
                "ELSE 'C' END, TRANSAMOUNT FROM BILLSDEPOSITS_V1 "
                "UNION ALL SELECT TOACCOUNTID, 'C', TOTRANSAMOUNT FROM BILLSDEPOSITS_V1 "
                "WHERE upper(TRANSCODE) = 'TRANSFER'"));
    // The migrated entries are summed the same way, by account and direction, from Cpte, Sens and
    // Mt.
    const auto ecritures = Sommes(Requete(dossier(), "SELECT Cpte, Sens, Mt FROM Ecri"));
    // Equal sizes, plus finding every source key below, mean both maps hold the same keys.
    ASSERT_EQ(ecritures.size(), source.size());
    for (const auto& [cle, somme] : source) {
        const auto trouve = ecritures.find(cle);
        ASSERT_NE(trouve, ecritures.end()) << cle.first << " " << cle.second;
        // The tolerance is relative and never below 1e-6. A sum of 250000 allows 0.25, while a sum
        // of 0.5 allows 1e-6.
        EXPECT_NEAR(trouve->second, somme, 1e-6 * std::max(1.0, std::fabs(somme))) << cle.first << " " << cle.second;
    }
    // The sign of the currency amount must agree with the direction: no positive debit and no
    // negative credit.
    EXPECT_EQ(dansDossier("SELECT count(*) FROM Ecri WHERE (Sens = 'D' AND Mtdvd > 0) OR (Sens = 'C' AND Mtdvd < 0)"),
              "0");

    // Each account counts every entry on it, scheduled ones included, and keeps the highest
    // source id among them.
    const auto totaux
        = Requete(source_,
                  "SELECT a, count(*), max(n) FROM (SELECT ACCOUNTID a, TRANSID n FROM CHECKINGACCOUNT_V1 "
                  "UNION ALL SELECT TOACCOUNTID, TRANSID FROM CHECKINGACCOUNT_V1 WHERE upper(TRANSCODE) = 'TRANSFER' "
                  "UNION ALL SELECT ACCOUNTID, BDID FROM BILLSDEPOSITS_V1 "
                  "UNION ALL SELECT TOACCOUNTID, BDID FROM BILLSDEPOSITS_V1 WHERE upper(TRANSCODE) = 'TRANSFER') "
                  "GROUP BY a ORDER BY a");
    // Rows are compared as strings in account order, so each Compte Code must equal the source
    // ACCOUNTID. Its count and highest source id must match exactly.
    EXPECT_EQ(Requete(dossier(), "SELECT Code, Nboper, Dernecr FROM Compte WHERE Nboper > 0 ORDER BY Code"), totaux);
    // More than three accounts must appear, so the comparison is not trivially satisfied.
    EXPECT_GT(totaux.size(), 3u);
}

// A 1.3 file numbers sub-categories with one counter for the whole file: past 1000, CategId × 1000 +
// SubCategId would take another category's codes. Each sub-category keeps a code of its own,
// under its own category, and every line names one.
TEST(Generateur, DesSousCategoriesAuDelaDe1000GardentChacuneSonCode)
{
    // A bench of its own, apart from the suite's shared one.
    test::Banc banc;
    const auto source = banc.dossier / "sous-categories.mmb";
    // The first sub-category id is 990, and 600 transactions push the ids past 1000. The next line
    // checks that they do straddle 1000, otherwise this test proves nothing.
    mmexgen::Genere(source, {.transactions = 600, .graine = 5, .premiereSousCategorie = 990});
    ASSERT_EQ(Valeur(source, "SELECT min(SUBCATEGID) < 1000 AND max(SUBCATEGID) >= 1000 FROM SUBCATEGORY_V1"), "1");
    // The lambda captures source by reference, which holds because banc.lance runs while source is
    // still in scope.
    banc.nouvelleMigration([&](auto& p) { p.sNomFicMNY = source.string(); });

    const auto erreur = banc.lance();

    ASSERT_FALSE(erreur) << *erreur;
    const auto log = banc.lignesLog();
    // rfind at position 0 tests for a prefix: some log line must begin with this text.
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l) { return l.rfind("Des sous-catégories du fichier", 0) == 0; }),
              log.end());
    const auto dossier = banc.cheminDossier();
    // Each source sub-category becomes exactly one Rubrique with a parent.
    EXPECT_EQ(Valeur(dossier, "SELECT count(*) FROM Rubrique WHERE RubParent > 0"),
              Valeur(source, "SELECT count(*) FROM SUBCATEGORY_V1"));
    // A child's code must sit in the same thousand as its parent's, using integer division. For
    // example, parent 3000 admits 3001 to 3999.
    EXPECT_EQ(Valeur(dossier, "SELECT count(*) FROM Rubrique WHERE RubParent > 0 AND Code / 1000 <> RubParent / 1000"),
              "0");
    // Every category a line names must exist in Rubrique.
    EXPECT_EQ(Valeur(dossier, "SELECT count(*) FROM Ventil WHERE Rubrique > 0 AND Rubrique NOT IN (SELECT Code FROM "
                              "Rubrique)"),
              "0");
    // A nonzero remainder mod 1000 marks a sub-category code. The expected count is split rows
    // with a sub-category, plus unsplit non-transfers with one, from both source tables.
    EXPECT_EQ(Valeur(dossier, "SELECT count(*) FROM Ventil WHERE Rubrique % 1000 > 0"),
              Valeur(source, "SELECT (SELECT count(*) FROM SPLITTRANSACTIONS_V1 WHERE SUBCATEGID > 0) + (SELECT "
                             "count(*) FROM BUDGETSPLITTRANSACTIONS_V1 WHERE SUBCATEGID > 0) + (SELECT count(*) FROM "
                             "CHECKINGACCOUNT_V1 t WHERE SUBCATEGID > 0 AND upper(TRANSCODE) <> 'TRANSFER' AND NOT "
                             "EXISTS (SELECT 1 FROM SPLITTRANSACTIONS_V1 s WHERE s.TRANSID = t.TRANSID)) + (SELECT "
                             "count(*) FROM BILLSDEPOSITS_V1 b WHERE SUBCATEGID > 0 AND upper(TRANSCODE) <> 'TRANSFER' "
                             "AND NOT EXISTS (SELECT 1 FROM BUDGETSPLITTRANSACTIONS_V1 s WHERE s.TRANSID = b.BDID))"));
}

// Generation is deterministic: the same seed gives the same bytes, and another seed gives
// different bytes.
TEST(Generateur, UneMemeGraineDonneLeMemeFichier)
{
    test::DossierTemporaire dossier;
    mmexgen::Genere(dossier / "a.mmb", {.transactions = 300, .graine = 3});
    mmexgen::Genere(dossier / "b.mmb", {.transactions = 300, .graine = 3});
    mmexgen::Genere(dossier / "c.mmb", {.transactions = 300, .graine = 4});
    EXPECT_EQ(test::LitFichier(dossier / "a.mmb"), test::LitFichier(dossier / "b.mmb"));
    EXPECT_NE(test::LitFichier(dossier / "a.mmb"), test::LitFichier(dossier / "c.mmb"));
    // Generating onto a path that already exists, here a.mmb, must throw std::runtime_error.
    EXPECT_THROW(mmexgen::Genere(dossier / "a.mmb", {.transactions = 10, .graine = 3}), std::runtime_error);
}

} // namespace
