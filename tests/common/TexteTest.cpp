/*
 * Checks the UTF-8 text helpers: trimming, cutting and counting by characters rather than bytes,
 * filling one format mark, ASCII-only capitals, cleaning, and conversion to Windows-1252. The
 * expected values spell out the rules: bytes that are not UTF-8 become U+FFFD, controls become
 * spaces, and what Windows-1252 cannot hold becomes "?".
 */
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
    // "€" is three bytes, so cutting to two characters keeps four bytes, not two.
    EXPECT_EQ(orvane::TronqueCaracteres("€uro", 2), "€u");
    EXPECT_EQ(orvane::TronqueCaracteres("abc", 5), "abc");
    std::string texte = "Épargne €";
    // Eight characters drop the "€" and keep the trailing space; one character keeps both bytes of
    // "É".
    orvane::TronqueCaracteresDans(texte, 8);
    EXPECT_EQ(texte, "Épargne ");
    orvane::TronqueCaracteresDans(texte, 1);
    EXPECT_EQ(texte, "É");
    EXPECT_EQ(orvane::NombreCaracteres("грн."), 4u);
}

TEST(Texte, FormateRemplaceLaPremiereMarque)
{
    EXPECT_EQ(orvane::Formate("%d transactions importées", 12345), "12345 transactions importées");
    EXPECT_EQ(orvane::Formate("Récupération des tiers: %d tiers", 0), "Récupération des tiers: 0 tiers");
    // Only the first mark is filled: the second "%d" stays as written, and a text with no mark
    // comes back unchanged.
    EXPECT_EQ(orvane::Formate("écart de %d, puis %d", -7), "écart de -7, puis %d");
    EXPECT_EQ(orvane::Formate("Initialisation...", 3), "Initialisation...");
    EXPECT_EQ(orvane::Formate("Dossier : %s", "é.ovd"), "Dossier : é.ovd");
}

TEST(Texte, MajusculesSeulementDeAaZ)
{
    // Only a to z change: "é" stays lowercase.
    EXPECT_EQ(orvane::MajusculesAscii("transfer é"), "TRANSFER é");
}

struct CasNettoyage {
    const char* nom;
    std::string entree;
    bool multiligne;
    std::string attendu;
};

class NettoieTexte : public testing::TestWithParam<CasNettoyage> { };

TEST_P(NettoieTexte, RienDIlisibleNiDInvisible)
{
    EXPECT_EQ(orvane::NettoieTexte(GetParam().entree, GetParam().multiligne), GetParam().attendu);
    // Into a text that held a longer value: nothing of it remains.
    std::string dans = "une valeur précédente, plus longue que toutes les autres";
    orvane::NettoieTexteDans(GetParam().entree, GetParam().multiligne, dans);
    EXPECT_EQ(dans, GetParam().attendu);
}

// NUL, tab, newline, DEL and the two-byte U+0085 each become one space. In multi-line text "\r\n"
// and tab stay, but \x01 still becomes a space. Each byte that cannot be used becomes one U+FFFD,
// so the overlong "\xC0\xAF" gives two and an encoded surrogate gives three.
INSTANTIATE_TEST_SUITE_P(Textes, NettoieTexte,
                         testing::Values(CasNettoyage{"asciiIntact", "Livret A", false, "Livret A"},
                                         CasNettoyage{"unicodeIntact", "Épargne € грн. 😀", false, "Épargne € грн. 😀"},
                                         CasNettoyage{"nulEnEspace", std::string("C\0ompte", 7), false, "C ompte"},
                                         CasNettoyage{"controlesEnEspaces",
                                                      "a\tb\nc\x7F"
                                                      "d\xC2\x85"
                                                      "e",
                                                      false, "a b c d e"},
                                         CasNettoyage{"sautsGardesEnMultiligne", "ligne 1\r\nligne\t2\x01", true,
                                                      "ligne 1\r\nligne\t2 "},
                                         CasNettoyage{"octetInvalide",
                                                      "a\xFF"
                                                      "b",
                                                      false,
                                                      "a\uFFFD"
                                                      "b"},
                                         CasNettoyage{"sequenceCoupee", "caf\xC3", false, "caf\uFFFD"},
                                         CasNettoyage{"formeTropLongue", "\xC0\xAF", false, "\uFFFD\uFFFD"},
                                         CasNettoyage{"surrogat", "\xED\xA0\x80", false, "\uFFFD\uFFFD\uFFFD"}),
                         [](const testing::TestParamInfo<CasNettoyage>& cas) { return std::string(cas.param.nom); });

TEST(Windows1252, ConvertitEtRemplaceCeQuIlNePeutTenir)
{
    // "é" and "€" each become one byte. Cyrillic letters, an invalid byte and an emoji each become
    // one "?", so "😀!" is "?!".
    EXPECT_EQ(orvane::VersWindows1252("Créé € œ"), "Cr\xE9\xE9 \x80 \x9C");
    EXPECT_EQ(orvane::VersWindows1252("грн."), "???.");
    EXPECT_EQ(orvane::VersWindows1252("a\xFF"
                                      "b"),
              "a?b");
    EXPECT_EQ(orvane::VersWindows1252("😀!"), "?!");
}

} // namespace
