#include "common/Arrondi.h"

#include "common/Erreurs.h"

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

} // namespace

double Arrondi(double x, int n)
{
    // The scale is taken in single precision and the product in extended precision,
    // so that results match the accounts program bit for bit.
    const float echelle = std::pow(10.0f, static_cast<float>(n));
    const long double produit = static_cast<long double>(x) * static_cast<long double>(echelle);
    constexpr long double limite = 9223372036854775808.0L; // 2^63
    if (!std::isfinite(produit) || produit >= limite || produit < -limite)
        throw ErreurOperation("Opération invalide : le montant " + TexteMontant(x)
                              + " est trop grand pour être arrondi.");
    const int ancienMode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long double entier = std::nearbyintl(produit);
    std::fesetround(ancienMode);
    if (entier >= limite || entier < -limite)
        throw ErreurOperation("Opération invalide : le montant " + TexteMontant(x)
                              + " est trop grand pour être arrondi.");
    const auto i = static_cast<std::int64_t>(entier);
    return static_cast<double>(static_cast<long double>(i) / static_cast<long double>(echelle));
}

} // namespace orvane
