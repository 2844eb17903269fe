/*
 * Checks VersionFichier, which yields four version numbers from a program file, or zeros when it
 * finds none. BlocVersion builds the fixed block by hand so the search can be tried on chosen
 * bytes. On Windows the number comes from the version resource instead, so that test is skipped
 * there.
 */
#include "common/InfoVersion.h"
#include "support/DossierTemporaire.h"

#include <gtest/gtest.h>

namespace {

std::string BlocVersion(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d)
{
    // Each word is written least significant byte first; (10, 2, 65535, 7) gives 0x000A0002 and
    // 0xFFFF0007 as the last two words.
    const std::uint32_t mots[]
        = {0xFEEF04BDu, 0x00010000u, static_cast<std::uint32_t>(a) << 16 | b, static_cast<std::uint32_t>(c) << 16 | d};
    std::string octets;
    for (std::uint32_t mot : mots)
        for (int i = 0; i < 4; ++i)
            octets += static_cast<char>((mot >> (8 * i)) & 0xFF);
    return octets;
}

void ExpectVersion(const orvane::VersionFichierInfo& v, int a, int b, int c, int d)
{
    EXPECT_EQ(v.majeure, a);
    EXPECT_EQ(v.mineure, b);
    EXPECT_EQ(v.revision, c);
    EXPECT_EQ(v.construction, d);
}

TEST(VersionFichier, LitLesQuatreNombresDuBlocFixe)
{
#ifdef _WIN32
    GTEST_SKIP() << "Sous Windows la version est lue dans la ressource de version du programme, pas dans le bloc seul.";
#endif
    test::DossierTemporaire dossier;
    // Placed across the boundary of the first megabyte read, after a lookalike signature.
    const std::string debut(1048576 - 6, 'x');
    // The 1048570-byte filler puts the lookalike signature at offset 1048570, followed by "zz"
    // instead of a block, and the real block at offset 1048576.
    test::EcritFichier(dossier / "prog",
                       debut + std::string("\xBD\x04\xEF\xFE", 4) + "zz" + BlocVersion(10, 2, 65535, 7) + "fin");
    ExpectVersion(orvane::VersionFichier(dossier / "prog"), 10, 2, 65535, 7);
}

TEST(VersionFichier, SansBlocOuSansFichierDonneZero)
{
    test::DossierTemporaire dossier;
    test::EcritFichier(dossier / "vide", std::string(100, '\0'));
    ExpectVersion(orvane::VersionFichier(dossier / "vide"), 0, 0, 0, 0);
    ExpectVersion(orvane::VersionFichier(dossier / "absent"), 0, 0, 0, 0);
    // A block cut short by the end of the file is no version.
    test::EcritFichier(dossier / "coupe", BlocVersion(1, 2, 3, 4).substr(0, 12));
    ExpectVersion(orvane::VersionFichier(dossier / "coupe"), 0, 0, 0, 0);
}

TEST(VersionFichier, LesProgrammesDuProjetPortentLeurVersion)
{
    const auto v = orvane::VersionFichier(std::string(ORVANE_BIN_DIR) + "/migrmmex-cli" + ORVANE_EXE_SUFFIX);
    EXPECT_EQ(v.majeure, 1);
    EXPECT_EQ(v.mineure, 0);
}

} // namespace
