#include "common/Texte.h"

namespace orvane {

namespace {

bool EstBlanc(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

bool EstSuite(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string RemplacePremier(std::string_view modele, std::string_view marque, std::string_view par)
{
    std::string resultat(modele);
    const auto position = resultat.find(marque);
    if (position != std::string::npos)
        resultat.replace(position, marque.size(), par);
    return resultat;
}

} // namespace

std::string Coupe(std::string_view s)
{
    std::size_t debut = 0;
    std::size_t fin = s.size();
    while (debut < fin && EstBlanc(s[debut]))
        ++debut;
    while (fin > debut && EstBlanc(s[fin - 1]))
        --fin;
    return std::string(s.substr(debut, fin - debut));
}

std::string MajusculesAscii(std::string_view s)
{
    std::string resultat(s);
    for (char& c : resultat)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return resultat;
}

std::size_t NombreCaracteres(std::string_view s)
{
    std::size_t n = 0;
    for (char c : s)
        if (!EstSuite(c))
            ++n;
    return n;
}

std::string TronqueCaracteres(std::string_view s, std::size_t n)
{
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!EstSuite(s[i])) {
            if (caracteres == n)
                return std::string(s.substr(0, i));
            ++caracteres;
        }
    }
    return std::string(s);
}

std::string Formate(std::string_view modele, long long valeur)
{
    return RemplacePremier(modele, "%d", std::to_string(valeur));
}

std::string Formate(std::string_view modele, std::string_view texte)
{
    return RemplacePremier(modele, "%s", texte);
}

} // namespace orvane
