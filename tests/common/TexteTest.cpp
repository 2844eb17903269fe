#include "common/Texte.h"
#include "common/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Texte, CoupeOteLesBlancsDesDeuxBouts)
{
    EXPECT_EQ(orvane::Coupe("  Livret A \t"), "Livret A");
    EXPECT_EQ(orvane::Coupe("   "), "");
    EXPECT_EQ(orvane::Coupe("Épargne"), "Épargne");
}

TEST(Texte, TronqueCompteLesCaracteresEtNonLesOctets)
{
    EXPECT_EQ(orvane::TronqueCaracteres("€uro", 2), "€u");
    EXPECT_EQ(orvane::TronqueCaracteres("abc", 5), "abc");
    EXPECT_EQ(orvane::NombreCaracteres("грн."), 4u);
}

TEST(Texte, MajusculesSeulementDeAaZ)
{
    EXPECT_EQ(orvane::MajusculesAscii("transfer é"), "TRANSFER é");
}

TEST(Windows1252, ConvertitEtRemplaceCeQuIlNePeutTenir)
{
    EXPECT_EQ(orvane::VersWindows1252("Créé € œ"), "Cr\xE9\xE9 \x80 \x9C");
    EXPECT_EQ(orvane::VersWindows1252("грн."), "???.");
    EXPECT_EQ(orvane::VersWindows1252("a\xFF" "b"), "a?b");
    EXPECT_EQ(orvane::VersWindows1252("😀!"), "?!");
}

} // namespace
