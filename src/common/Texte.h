#pragma once
// Small text helpers. Texts are UTF-8 throughout the program.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvane {

// Removes leading and trailing blanks and control characters, as the accounts program's Trim.
std::string Coupe(std::string_view s);

// Every text that reaches the dossier goes through this: an invalid UTF-8 sequence becomes
// U+FFFD and a control character (NUL included) a space, so that nothing unreadable or
// invisible is stored. A multi-line text keeps its tabs and line breaks.
std::string NettoieTexte(std::string_view s, bool multiligne = false);
// The same into `resultat`, whose storage is reused: rows written one after another allocate
// nothing once their texts have grown. s must not lie inside resultat.
void NettoieTexteDans(std::string_view s, bool multiligne, std::string& resultat);

// A stored value quoted in a message: at most 40 characters, "…" marking a cut.
std::string TexteCourt(std::string_view s);

// Upper-cases the letters a to z only, leaving every other character as it is.
std::string MajusculesAscii(std::string_view s);

// Number of characters (not bytes) of a UTF-8 text.
std::size_t NombreCaracteres(std::string_view s);

// The first n characters (not bytes) of a UTF-8 text.
std::string TronqueCaracteres(std::string_view s, std::size_t n);
// The same, in place.
void TronqueCaracteresDans(std::string& s, std::size_t n);

// Replaces the first "%d" of modele with the decimal value: the count lines and captions.
std::string Formate(std::string_view modele, long long valeur);

// Replaces the first "%s" of modele with the text.
std::string Formate(std::string_view modele, std::string_view texte);

} // namespace orvane
