/*
 * Small helpers over UTF-8 held in std::string: trimming, cleaning of stored text, character
 * counts and cuts, ASCII upper-casing and first-marker substitution. NettoieTexteDans validates
 * each multi-byte sequence with SequenceUtf8. NombreCaracteres, TexteCourt and the truncating
 * functions count characters by skipping the continuation bytes that EstSuite recognises.
 */
#include "common/Texte.h"

#include <charconv>

namespace orvane {

namespace {

// Space and every byte below it count as blank. Bytes of 0x80 and above never do, so Coupe leaves
// multi-byte characters intact.
bool EstBlanc(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

// Continuation bytes have the form 10xxxxxx, and every other byte starts a character.
bool EstSuite(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string RemplacePremier(std::string_view modele, std::string_view marque, std::string_view par)
{
    std::string resultat(modele);
    const auto position = resultat.find(marque);
    // Only the first marker is replaced. With no marker, the model comes back unchanged.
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

namespace {

// The length of the valid UTF-8 sequence at s[i], 0 when it is not one (overlong forms,
// surrogates and code points past U+10FFFF included).
std::size_t SequenceUtf8(std::string_view s, std::size_t i, char32_t& point)
{
    const auto octet = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = octet(i);
    std::size_t n = 0;
    // Lead bytes C0, C1 and F5 to FF are refused outright, along with any stray continuation byte.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        point = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        point = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        point = c & 0x07u;
    } else {
        return 0;
    }
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((octet(i + k) & 0xC0) != 0x80)
            return 0;
        point = (point << 6) | (octet(i + k) & 0x3Fu);
    }
    // Overlong forms pass the lead-byte test but fail here: E0 80 80 decodes to 0, below 0x800. ED
    // A0 80 decodes to 0xD800, a surrogate, and is refused too.
    const char32_t minimum = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return n;
}

} // namespace

std::string NettoieTexte(std::string_view s, bool multiligne)
{
    std::string resultat;
    NettoieTexteDans(s, multiligne, resultat);
    return resultat;
}

void NettoieTexteDans(std::string_view s, bool multiligne, std::string& resultat)
{
    const auto controle = [multiligne](char32_t c) {
        const bool sautOuTabulation = c == '\t' || c == '\n' || c == '\r';
        // Covers the C0 controls, DEL and the C1 range 0x80 to 0x9F. A C1 control arrives as a
        // two-byte sequence (C2 80 to C2 9F) and is judged by its code point.
        return (c < 0x20 && !(multiligne && sautOuTabulation)) || (c >= 0x7F && c <= 0x9F);
    };
    bool propre = true;
    // When every byte is printable ASCII, the text is copied as is, without decoding.
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            propre = false;
    if (propre) {
        resultat.assign(s);
        return;
    }
    // resultat is cleared before s is read, which is why s must not point into it.
    resultat.clear();
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            resultat += controle(c) ? ' ' : static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t point = 0;
        const std::size_t n = SequenceUtf8(s, i, point);
        // A bad byte gives one U+FFFD and decoding resumes at the next byte, so a lone C3 at the
        // end yields one replacement.
        if (n == 0) {
            resultat += "\xEF\xBF\xBD";
            ++i;
        } else {
            if (controle(point))
                resultat += ' ';
            else
                resultat.append(s.substr(i, n));
            i += n;
        }
    }
}

std::string TexteCourt(std::string_view s)
{
    constexpr std::size_t longueur = 40;
    // A text of 41 characters gives its first 40 followed by "…", while one of 40 is kept whole.
    return NombreCaracteres(s) > longueur ? TronqueCaracteres(s, longueur) + "…" : std::string(s);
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

namespace {

// The length in bytes of the first n characters of s.
std::size_t OctetsDesCaracteres(std::string_view s, std::size_t n)
{
    // Up to n bytes hold at most n characters.
    if (s.size() <= n)
        return s.size();
    std::size_t caracteres = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!EstSuite(s[i])) {
            // Returns the byte index where character n+1 starts. For "été" (5 bytes) and n = 2,
            // that index is 3, after é and t.
            if (caracteres == n)
                return i;
            ++caracteres;
        }
    }
    return s.size();
}

} // namespace

std::string TronqueCaracteres(std::string_view s, std::size_t n)
{
    return std::string(s.substr(0, OctetsDesCaracteres(s, n)));
}

void TronqueCaracteresDans(std::string& s, std::size_t n)
{
    s.resize(OctetsDesCaracteres(s, n));
}

std::string Formate(std::string_view modele, long long valeur)
{
    // Called for every row's caption: the text is made in one allocation.
    char chiffres[24];
    // 24 bytes hold any long long: at most 19 digits and a sign.
    const auto fin = std::to_chars(chiffres, chiffres + sizeof chiffres, valeur).ptr;
    const auto position = modele.find("%d");
    if (position == std::string_view::npos)
        return std::string(modele);
    std::string resultat;
    // The reserved size is exact: "%d lignes" with 1234 gives 9 − 2 + 4 = 11 bytes.
    resultat.reserve(modele.size() - 2 + static_cast<std::size_t>(fin - chiffres));
    resultat.append(modele.substr(0, position));
    resultat.append(chiffres, fin);
    resultat.append(modele.substr(position + 2));
    return resultat;
}

std::string Formate(std::string_view modele, std::string_view texte)
{
    return RemplacePremier(modele, "%s", texte);
}

} // namespace orvane
