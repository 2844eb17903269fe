#include "common/Arrondi.h"
#include "common/Erreurs.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <limits>
#include <string>

namespace {

struct CasArrondi {
    double x;
    double attendu;
};

class ArrondiCinqDecimales : public testing::TestWithParam<CasArrondi> { };

// A case is named by the value it rounds: "0_015625", "moins1000".
std::string NomCas(const testing::TestParamInfo<CasArrondi>& info)
{
    char tampon[32];
    const auto fin = std::to_chars(tampon, tampon + sizeof tampon, info.param.x).ptr;
    std::string nom;
    for (const char* c = tampon; c != fin; ++c)
        nom += *c == '-' ? "moins" : *c == '.' ? "_" : std::string(1, *c);
    return nom;
}

TEST_P(ArrondiCinqDecimales, DonneLaValeurAttendue)
{
    EXPECT_DOUBLE_EQ(orvane::Arrondi(GetParam().x, 5), GetParam().attendu);
}

INSTANTIATE_TEST_SUITE_P(Cas, ArrondiCinqDecimales,
                         testing::Values(CasArrondi{0, 0}, CasArrondi{1234.5, 1234.5}, CasArrondi{-1000, -1000},
                                         CasArrondi{0.123456, 0.12346}, CasArrondi{-0.123456, -0.12346},
                                         // 0.015625 × 10^5 is exactly 1562.5: halfway cases go to the even neighbour.
                                         CasArrondi{0.015625, 0.01562}, CasArrondi{0.046875, 0.04688},
                                         CasArrondi{-0.015625, -0.01562}, CasArrondi{1.0 / 3.0, 0.33333},
                                         CasArrondi{92233720368547.0, 92233720368547.0}),
                         NomCas);

// Whatever rounding mode the program runs in, halfway cases go to the even neighbour, and the
// mode is left as it was.
TEST_P(ArrondiCinqDecimales, MemeValeurDansUnAutreModeDArrondi)
{
    const int mode = std::fegetround();
    ASSERT_EQ(std::fesetround(FE_UPWARD), 0);
    const double arrondi = orvane::Arrondi(GetParam().x, 5);
    EXPECT_EQ(std::fegetround(), FE_UPWARD);
    std::fesetround(mode);
    EXPECT_DOUBLE_EQ(arrondi, GetParam().attendu);
}

TEST(Arrondi, AutantDeDecimalesQueDemande)
{
    EXPECT_DOUBLE_EQ(orvane::Arrondi(2.345, 2), 2.35);
    EXPECT_DOUBLE_EQ(orvane::Arrondi(2.5, 0), 2);
    EXPECT_DOUBLE_EQ(orvane::Arrondi(3.5, 0), 4);
    EXPECT_THROW(orvane::Arrondi(1, 19), orvane::ErreurOperation); // 10^19 is past 2^63
}

TEST(Arrondi, UnProduitQuiNeTientPasSur64BitsEstUneErreur)
{
    EXPECT_THROW(orvane::Arrondi(1e15, 5), orvane::ErreurOperation);
    EXPECT_THROW(orvane::Arrondi(-1e15, 5), orvane::ErreurOperation);
    EXPECT_THROW(orvane::Arrondi(std::numeric_limits<double>::quiet_NaN(), 5), orvane::ErreurOperation);
    EXPECT_THROW(orvane::Arrondi(std::numeric_limits<double>::infinity(), 5), orvane::ErreurOperation);
}

} // namespace

namespace {

// The amount in the message is the shortest text that reads back as it: never 309 digits.
TEST(Arrondi, LeMontantDuMessageResteCourt)
{
    const auto message = [](double x) {
        try {
            orvane::Arrondi(x, 5);
        } catch (const orvane::ErreurOperation& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    EXPECT_EQ(message(1e308), "Opération invalide : le montant 1e+308 est trop grand pour être arrondi.");
    EXPECT_EQ(message(-123456789012345.67), "Opération invalide : le montant -123456789012345.67 est trop grand pour "
                                            "être arrondi.");
}

} // namespace
