/*
 * Checks TexteVersDate, which reads a year, month and day at fixed positions and throws
 * ErreurConversion for any text that does not give a real date. It also checks the formats that
 * DateIso, DateHeureIso and DateCourte write. The valid cases show what is tolerated, and the
 * invalid ones what is refused.
 */
#include "common/Dates.h"
#include "common/Erreurs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

struct CasDate {
    const char* nom;
    const char* texte;
    orvane::Date attendue;
};

class TexteVersDateValide : public testing::TestWithParam<CasDate> { };

// Valid cases are named by nom, since their texts hold characters a test name cannot.
std::string NomDate(const testing::TestParamInfo<CasDate>& info)
{
    return info.param.nom;
}

TEST_P(TexteVersDateValide, LitAnneeMoisJourAuxPositionsFixes)
{
    EXPECT_EQ(orvane::TexteVersDate(GetParam().texte), GetParam().attendue);
}

INSTANTIATE_TEST_SUITE_P(Cas, TexteVersDateValide,
                         testing::Values(CasDate{"iso", "2018-04-26", {2018, 4, 26}},
                                         // Characters 5 and 8 are not looked at.
                                         CasDate{"barres", "2018/04/26", {2018, 4, 26}},
                                         CasDate{"lettres", "2018x04y26", {2018, 4, 26}},
                                         // Anything after the tenth character is ignored.
                                         CasDate{"avecHeure", "2018-04-26T10:00:00", {2018, 4, 26}},
                                         CasDate{"bissextile", "2016-02-29", {2016, 2, 29}},
                                         CasDate{"bissextileSeculaire", "2000-02-29", {2000, 2, 29}},
                                         // A one-digit day at the end is still a decimal integer.
                                         CasDate{"jourAUnChiffre", "2018-04-5", {2018, 4, 5}}),
                         NomDate);

class TexteVersDateInvalide : public testing::TestWithParam<const char*> { };

// A refused text is its own name, each character that a name cannot hold made "_": "2018_13_01".
std::string NomTexte(const testing::TestParamInfo<const char*>& info)
{
    std::string nom;
    for (const char* c = info.param; *c; ++c)
        nom += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return nom.empty() ? "vide" : nom;
}

TEST_P(TexteVersDateInvalide, EstUneErreurDeConversion)
{
    EXPECT_THROW(orvane::TexteVersDate(GetParam()), orvane::ErreurConversion);
}

INSTANTIATE_TEST_SUITE_P(Cas, TexteVersDateInvalide,
                         testing::Values("", "26/04/2018", "2018-4-26", "2018-13-01", "2018-00-10", "2018-04-31",
                                         "2017-02-29", "1900-02-29", "0000-01-01", "2018-04-", "abcd-01-01",
                                         "2018-04-2 ", "2018- 4-26"),
                         NomTexte);

TEST(TexteVersDate, LeMessageCiteLeTexteFautif)
{
    try {
        orvane::TexteVersDate("26/04/2018");
        // FAIL() is reached only when no exception was thrown.
        FAIL();
    } catch (const orvane::ErreurConversion& e) {
        EXPECT_NE(std::string(e.what()).find("« 26/04/2018 »"), std::string::npos);
    }
}

TEST(Dates, FormatsEcrits)
{
    EXPECT_EQ(orvane::DateIso({2017, 3, 5}), "2017-03-05");
    // Years below 1000 get leading zeros up to four digits; a five-digit year is written whole.
    EXPECT_EQ(orvane::DateIso({1, 12, 31}), "0001-12-31");
    EXPECT_EQ(orvane::DateIso({9999, 1, 1}), "9999-01-01");
    EXPECT_EQ(orvane::DateIso({12345, 1, 1}), "12345-01-01");
    EXPECT_EQ(orvane::DateHeureIso({{2017, 3, 5}, 9, 4, 0}), "2017-03-05 09:04:00");
    EXPECT_EQ(orvane::DateCourte({2017, 3, 25}), "25/03/2017");
}

} // namespace
