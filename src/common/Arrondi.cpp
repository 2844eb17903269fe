#include "common/Arrondi.h"

#include "common/Erreurs.h"

#include <array>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace orvane {

namespace {

// The shortest text that reads back as the same number: 1e308 stays "1e+308", not 309 digits.
std::string TexteMontant(double x)
{
    char tampon[32];
    const auto resultat = std::to_chars(tampon, tampon + sizeof tampon, x);
    return std::string(tampon, resultat.ptr);
}

// 10^n in single precision, as std::pow gives it; the usual ones computed once.
float Echelle(int n)
{
    static const auto puissances = [] {
        std::array<float, 16> p{};
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = std::pow(10.0f, static_cast<float>(i));
        return p;
    }();
    return n >= 0 && n < static_cast<int>(puissances.size()) ? puissances[static_cast<std::size_t>(n)]
                                                             : std::pow(10.0f, static_cast<float>(n));
}

// To the nearest integer, halfway cases to the even one. rintl rounds as nearbyintl does, without
// saving and restoring the floating-point environment on every call; the rounding mode is only
// changed when something has changed it.
long double AuPlusProche(long double x)
{
    const int mode = std::fegetround();
    if (mode == FE_TONEAREST)
        return std::rintl(x);
    std::fesetround(FE_TONEAREST);
    const long double entier = std::rintl(x);
    std::fesetround(mode);
    return entier;
}

} // namespace

double Arrondi(double x, int n)
{
    // The scale is taken in single precision and the product in extended precision,
    // so that results match the accounts program bit for bit.
    const float echelle = Echelle(n);
    const long double produit = static_cast<long double>(x) * static_cast<long double>(echelle);
    constexpr long double limite = 9223372036854775808.0L; // 2^63
    if (!std::isfinite(produit) || produit >= limite || produit < -limite)
        throw ErreurOperation("Opération invalide : le montant " + TexteMontant(x)
                              + " est trop grand pour être arrondi.");
    const long double entier = AuPlusProche(produit);
    if (entier >= limite || entier < -limite)
        throw ErreurOperation("Opération invalide : le montant " + TexteMontant(x)
                              + " est trop grand pour être arrondi.");
    const auto i = static_cast<std::int64_t>(entier);
    return static_cast<double>(static_cast<long double>(i) / static_cast<long double>(echelle));
}

} // namespace orvane
