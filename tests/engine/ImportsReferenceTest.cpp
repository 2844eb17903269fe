// The six reference-data importers inside a whole run: the count lines and captions the run
// writes, and what a source shaped like a real Money Manager EX file gives.
#include "support/Banc.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using test::Requete;
using Lignes = std::vector<std::vector<std::string>>;

// The count lines of the log ("... importées" or "... importés"), in order.
std::vector<std::string> LignesDeCompte(const std::vector<std::string>& log)
{
    // Keeps the count lines of the log in their original order. The two suffixes cover both
    // grammatical agreements of the importers' lines.
    std::vector<std::string> lignes;
    std::copy_if(log.begin(), log.end(), std::back_inserter(lignes), [](const std::string& ligne) {
        return ligne.ends_with(" importées") || ligne.ends_with(" importés");
    });
    return lignes;
}

// The captions from the first one equal to `debut` to the one before `fin`.
std::vector<std::string> Legendes(const std::vector<std::string>& etapes, const std::string& debut,
                                  const std::string& fin)
{
    // If debut is absent, premier is end and the result is empty. fin is searched only from
    // premier onward, so an earlier fin does not cut the range.
    const auto premier = std::find(etapes.begin(), etapes.end(), debut);
    return {premier, std::find(premier, etapes.end(), fin)};
}

// The defaults of Money Manager EX: 16 categories, 41 sub-categories, some names repeated.
void CategoriesParDefaut(test::SourceTest& s)
{
    const char* categories[]
        = {"Bills",      "Food",         "Leisure",        "Automobile", "Education",     "Homeneeds",
           "Healthcare", "Insurance",    "Vacation",       "Taxes",      "Miscellaneous", "Gifts",
           "Income",     "Other Income", "Other Expenses", "Transfer"};
    // Category ids run from 1 to 16 in array order.
    for (int i = 0; i < 16; ++i)
        s.categorie(i + 1, categories[i]);
    const std::pair<int, const char*> sousCategories[] = {{1, "Telephone"},
                                                          {1, "Electricity"},
                                                          {1, "Gas"},
                                                          {1, "Internet"},
                                                          {1, "Rent"},
                                                          {1, "Cable TV"},
                                                          {1, "Water"},
                                                          {2, "Groceries"},
                                                          {2, "Dining out"},
                                                          {3, "Movies"},
                                                          {3, "Video Rental"},
                                                          {3, "Magazines"},
                                                          {4, "Maintenance"},
                                                          {4, "Gas"},
                                                          {4, "Parking"},
                                                          {4, "Registration"},
                                                          {5, "Books"},
                                                          {5, "Tuition"},
                                                          {5, "Others"},
                                                          {6, "Clothing"},
                                                          {6, "Furnishing"},
                                                          {6, "Others"},
                                                          {7, "Health"},
                                                          {7, "Dental"},
                                                          {7, "Eyecare"},
                                                          {7, "Physician"},
                                                          {7, "Prescriptions"},
                                                          {8, "Auto"},
                                                          {8, "Life"},
                                                          {8, "Home"},
                                                          {8, "Health"},
                                                          {9, "Travel"},
                                                          {9, "Lodging"},
                                                          {9, "Sightseeing"},
                                                          {10, "Income Tax"},
                                                          {10, "House Tax"},
                                                          {10, "Water Tax"},
                                                          {10, "Others"},
                                                          {13, "Salary"},
                                                          {13, "Reimbursement/Refunds"},
                                                          {13, "Investment Income"}};
    // Sub-category ids run from 1 to 41 across all categories in listed order. Gas under
    // Automobile therefore gets 14, and Salary under Income gets 39.
    int id = 0;
    for (const auto& [categorie, nom] : sousCategories)
        s.sousCategorie(++id, categorie, nom);
}

TEST(ImportsReference, UneSourceCommeLEchantillonReelSeMigreEntierement)
{
    // The dossier currency is 11, the last currency in the list.
    test::Banc banc("11");
    auto& s = banc.source;
    // Each row gives a name, a code and two symbols. The expected Symb column below takes
    // whichever of the two symbols is non-empty.
    const char* devises[][4] = {{"US DOLLAR", "USD", "$", ""},   {"EURO-GERMANY", "DEM", "", "€"},
                                {"EURO-FRANCE", "FRF", "", "€"}, {"EURO-BELGIUM", "BEF", "€", ""},
                                {"EURO-ITALY", "ITL", "€", ""},  {"EURO-SPAIN", "ESP", "", "€"},
                                {"UK POUND", "GBP", "£", ""},    {"SWISS FRANC", "CHF", "CHF", ""},
                                {"RUB", "RUB", "", "р."},        {"UAH", "UAH", "", "грн."},
                                {"AUD", "AUD", "$", ""}};
    // Every currency gets 100 as its fourth argument.
    for (int i = 0; i < 11; ++i)
        s.devise(i + 1, devises[i][0], devises[i][1], 100, devises[i][2], devises[i][3]);
    CategoriesParDefaut(s);
    // The payee's default category is 13 with sub-category 39.
    s.tiers(1, "Test 1", 13, 39);
    s.compte(1, "Test Savings", 11);
    s.compte(2, "Test Cheque", 11);
    s.compte(3, "Test Tern", 11);
    s.compte(4, "Test Stocks", 11);

    // lance returns no error for a run that completes.
    EXPECT_EQ(banc.lance(), std::nullopt);
    EXPECT_TRUE(banc.migration->bTrtOK);
    const auto log = banc.lignesLog();
    const auto comptes = LignesDeCompte(log);
    // Only the first six count lines, those of the reference data, are compared.
    ASSERT_GE(comptes.size(), 6u);
    // 57 categories are the 16 categories plus the 41 sub-categories. With no history the rate
    // count is 0.
    EXPECT_EQ(std::vector<std::string>(comptes.begin(), comptes.begin() + 6),
              (std::vector<std::string>{"11 devises importées", "0 taux de change de devise importés",
                                        "57 catégories importées", "1 tiers importés", "4 comptes importés",
                                        "0 biens importés"}));
    // The run's last log line reports no rejected transaction.
    EXPECT_EQ(log.back(), "Aucune transaction rejetée");

    const auto fichier = banc.cheminDossier();
    // The cast sorts codes numerically, so 10 and 11 come after 9.
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib, Symb FROM Devise ORDER BY CAST(Code AS INTEGER)"),
              (Lignes{{"1", "US DOLLAR", "$"},
                      {"2", "EURO-GERMANY", "€"},
                      {"3", "EURO-FRANCE", "€"},
                      {"4", "EURO-BELGIUM", "€"},
                      {"5", "EURO-ITALY", "€"},
                      {"6", "EURO-SPAIN", "€"},
                      {"7", "UK POUND", "£"},
                      {"8", "SWISS FRANC", "CHF"},
                      {"9", "RUB", "р."},
                      {"10", "UAH", "грн."},
                      {"11", "AUD", "$"}}));
    EXPECT_EQ(test::Valeur(fichier, "SELECT count(*) FROM Rubrique"), "57");
    // A sub-category code is its category × 1000 + its own id: Gas under Automobile is 4 × 1000 +
    // 14 = 4014, with parent 4000. The four sub-categories whose name already appeared under an
    // earlier category get a "name, name" label.
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib, RubParent FROM Rubrique WHERE Lib LIKE '%,%' ORDER BY Code"),
              (Lignes{{"4014", "Gas, Gas", "4000"},
                      {"6022", "Others, Others", "6000"},
                      {"8031", "Health, Health", "8000"},
                      {"10038", "Others, Others", "10000"}}));
    // The first Gas (id 3, under Bills) keeps its plain label. Categories take RubParent 0.
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib, RubParent FROM Rubrique WHERE Code IN (1003, 13000, 16000)"),
              (Lignes{{"1003", "Gas", "1000"}, {"13000", "Income", "0"}, {"16000", "Transfer", "0"}}));
    // The payee's Rub is 13 × 1000 + 39 = 13039.
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib, Rub FROM Tiers"), (Lignes{{"1", "Test 1", "13039"}}));
    // Nrfavori follows the account order, and no account is locked.
    EXPECT_EQ(Requete(fichier, "SELECT Code, Lib, Devise, Verrouille, Nrfavori FROM Compte ORDER BY Code"),
              (Lignes{{"1", "Test Savings", "11", "0", "1"},
                      {"2", "Test Cheque", "11", "0", "2"},
                      {"3", "Test Tern", "11", "0", "3"},
                      {"4", "Test Stocks", "11", "0", "4"}}));
    EXPECT_EQ(test::Valeur(fichier, "SELECT count(*) FROM Immo"), "0");
    // DER_CODE_RUB is the largest category code, 16 × 1000 = 16000. The payee and account codes
    // follow the rows written, and no asset leaves DER_CODE_IMMO at 0.
    EXPECT_EQ(Requete(fichier, "SELECT Code, Vn1 FROM Param WHERE Code IN ('DER_CODE_RUB', 'DER_CODE_TIERS', "
                               "'DER_CODE_CPTE', 'DER_CODE_IMMO') ORDER BY Code"),
              (Lignes{{"DER_CODE_CPTE", "4.0"},
                      {"DER_CODE_IMMO", "0.0"},
                      {"DER_CODE_RUB", "16000.0"},
                      {"DER_CODE_TIERS", "1.0"}}));

    // The step captions of the run around the running counts of each importer.
    const auto& etapes = banc.affichage.etapes;
    // Each running count shows the rows written before the current source row. One payee gives
    // only "0 tiers", and four accounts give 0 to 3.
    EXPECT_EQ(Legendes(etapes, "Récupération des tiers...", "Récupération des opérations. Veuillez patienter..."),
              (std::vector<std::string>{"Récupération des tiers...", "Récupération des tiers: 0 tiers",
                                        "Récupération des comptes...", "Récupération des comptes: 0 comptes",
                                        "Récupération des comptes: 1 comptes", "Récupération des comptes: 2 comptes",
                                        "Récupération des comptes: 3 comptes", "Récupération des biens..."}));
    const auto devisesEtTaux = Legendes(etapes, "Récupération des devises...", "Récupération des catégories...");
    // The rates importer shows no running count, since there is no history.
    ASSERT_EQ(devisesEtTaux.size(), 13u); // two step captions, eleven running counts, no rate
    EXPECT_EQ(devisesEtTaux[1], "Récupération des devises: 0 devises");
    // The eleventh currency shows 10, because each count is taken before its row is written.
    EXPECT_EQ(devisesEtTaux[11], "Récupération des devises: 10 devises");
    EXPECT_EQ(devisesEtTaux[12], "Récupération des devises...");
    const auto categories = Legendes(etapes, "Récupération des catégories...", "Récupération des tiers...");
    ASSERT_EQ(categories.size(), 47u); // one per source row: 41 sub-categories, 5 categories without any
    // The last caption is one short of the 57 rows written, because the last source row writes one
    // row after its caption.
    EXPECT_EQ(categories.back(), "Récupération des catégories: 56 catégories");
}

// Cancelling when "1 tiers" is shown still finishes payee 5. The run then stops after the payees'
// count line, and the accounts step never starts.
TEST(ImportsReference, UneAnnulationPendantLesTiersArreteLaMigrationApresLeurLigneDeCompte)
{
    test::Banc banc("1");
    banc.source.devise(1, "Euro", "EUR");
    banc.source.categorie(1, "Divers");
    banc.source.tiers(3, "Trois");
    banc.source.tiers(5, "Cinq");
    banc.source.tiers(8, "Huit");
    banc.source.compte(1, "Courant", 1);
    banc.affichage.surEvenements = [&](const std::string& etape) {
        if (!banc.migration->etat().bAnnulation && etape == "Récupération des tiers: 1 tiers")
            banc.migration->bAnnulerClick();
    };

    EXPECT_EQ(banc.lance(), std::nullopt);
    EXPECT_FALSE(banc.migration->bTrtOK);
    const auto log = banc.lignesLog();
    // The count lines stop at the payees, with the two payees written.
    EXPECT_EQ(LignesDeCompte(log),
              (std::vector<std::string>{"1 devises importées", "0 taux de change de devise importés",
                                        "1 catégories importées", "2 tiers importés"}));
    // The cancelled run's log ends with the payees' count, an empty line and the cancel line.
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"2 tiers importés", "", "Traitement annulé par l'utilisateur"}));
    // The accounts step caption never appears.
    EXPECT_EQ(std::count(banc.affichage.etapes.begin(), banc.affichage.etapes.end(), "Récupération des comptes..."), 0);

    // The dossier left for deletion holds the payees written and their last code, and nothing later.
    const auto fichier = banc.migration->fichierProvisoire();
    EXPECT_EQ(Requete(fichier, "SELECT Code FROM Tiers ORDER BY Code"), (Lignes{{"3"}, {"5"}}));
    // DER_CODE_RUB is set earlier by the categories import, so it is left out. The only other
    // last-code row is the payees' 5.
    EXPECT_EQ(Requete(fichier, "SELECT Code, Vn1 FROM Param WHERE Code LIKE 'DER_CODE_%' AND Code <> 'DER_CODE_RUB' "
                               "ORDER BY Code"),
              (Lignes{{"DER_CODE_TIERS", "5.0"}}));
}

TEST(ImportsReference, UneDateDeTauxInvalideArreteLaMigrationApresLesDevises)
{
    test::Banc banc("1");
    banc.source.devise(1, "Euro", "EUR");
    banc.source.devise(2, "Dollar", "USD");
    // A day-first date in the history makes the rates import fail right after the currencies.
    banc.source.insere("CURRENCYHISTORY_V1",
                       {{"CURRENCYID", 2}, {"CURRDATE", "26/04/2018"}, {"CURRVALUE", 0.8}, {"CURRUPDTYPE", 1}});

    const auto erreur = banc.lance();
    ASSERT_TRUE(erreur.has_value());
    // The error text quotes the offending date.
    EXPECT_NE(erreur->find("26/04/2018"), std::string::npos) << *erreur;
    EXPECT_FALSE(banc.migration->bTrtOK);
    // The failed run's log ends with an empty line and the error's message.
    const auto log = banc.lignesLog();
    ASSERT_GE(log.size(), 3u);
    // The log ends with the currencies' count, an empty line and the error. The failing rates
    // import logs no count.
    EXPECT_EQ(std::vector<std::string>(log.end() - 3, log.end()),
              (std::vector<std::string>{"2 devises importées", "", *erreur}));
}

} // namespace
