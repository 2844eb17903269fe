/*
 * Converts "YYYY-MM-DD" texts into Date values and back, and formats dates for display.
 * TexteVersDate cuts fixed-position fields with Partie, reads each one with LitEntier and checks
 * the calendar with EstDateValide. Any failure throws the ErreurConversion built by DateInvalide.
 * DateDepuisIso checks the length and dashes before taking the same path.
 */
#include "common/Dates.h"

#include "common/Erreurs.h"

#include <cstdio>

namespace orvane {

namespace {

// The part of s from position debut (counted from 1) over at most longueur characters,
// clipped to the text like the accounts program's Copy.
std::string_view Partie(std::string_view s, std::size_t debut, std::size_t longueur)
{
    // A start past the end gives an empty part, which LitEntier then refuses. substr clips the
    // length, so Partie("2017-03", 9, 2) is empty rather than an error.
    if (debut > s.size())
        return {};
    return s.substr(debut - 1, longueur);
}

bool LitEntier(std::string_view texte, int& valeur)
{
    // Only plain digits are accepted, so an empty field, a sign or a blank such as " 3" fails. At
    // most four digits reach it here, so v cannot overflow.
    if (texte.empty())
        return false;
    int v = 0;
    for (char c : texte) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    valeur = v;
    return true;
}

ErreurConversion DateInvalide(std::string_view s)
{
    return ErreurConversion("« " + std::string(s) + " » n'est pas une date valide : la forme AAAA-MM-JJ est attendue.");
}

} // namespace

bool EstDateValide(int annee, int mois, int jour)
{
    if (annee < 1 || annee > 9999 || mois < 1 || mois > 12 || jour < 1)
        return false;
    static constexpr int jours[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 and 2024 are leap years, 1900 is not.
    const bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
    const int max = (mois == 2 && bissextile) ? 29 : jours[mois - 1];
    return jour <= max;
}

Date TexteVersDate(std::string_view s)
{
    Date d;
    // A one-digit month, as in "2017-3-25", gives the part "3-", which fails on the dash.
    if (!LitEntier(Partie(s, 1, 4), d.annee) || !LitEntier(Partie(s, 6, 2), d.mois)
        || !LitEntier(Partie(s, 9, 2), d.jour) || !EstDateValide(d.annee, d.mois, d.jour))
        throw DateInvalide(s);
    return d;
}

std::string DateIso(const Date& d)
{
    // Every date of a run is written: digits are set by hand rather than through printf.
    if (d.annee >= 0 && d.annee <= 9999 && d.mois >= 0 && d.mois <= 99 && d.jour >= 0 && d.jour <= 99) {
        // Within the ranges tested above, every computed digit lies between 0 and 9. A default
        // Date writes "0000-00-00".
        const char texte[10] = {static_cast<char>('0' + d.annee / 1000),
                                static_cast<char>('0' + d.annee / 100 % 10),
                                static_cast<char>('0' + d.annee / 10 % 10),
                                static_cast<char>('0' + d.annee % 10),
                                '-',
                                static_cast<char>('0' + d.mois / 10),
                                static_cast<char>('0' + d.mois % 10),
                                '-',
                                static_cast<char>('0' + d.jour / 10),
                                static_cast<char>('0' + d.jour % 10)};
        return std::string(texte, sizeof texte);
    }
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, "%04d-%02d-%02d", d.annee, d.mois, d.jour);
    return tampon;
}

std::string DateHeureIso(const DateHeure& d)
{
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, " %02d:%02d:%02d", d.heure, d.minute, d.seconde);
    return DateIso(d.date) + tampon;
}

std::string DateCourte(const Date& d)
{
    char tampon[16];
    std::snprintf(tampon, sizeof tampon, "%02d/%02d/%04d", d.jour, d.mois, d.annee);
    return tampon;
}

Date DateDepuisIso(std::string_view s)
{
    // This is stricter than TexteVersDate: the text must have exactly ten characters, with dashes
    // in fifth and eighth place. "2017/03/25" and a trailing character are both refused here.
    if (s.size() != 10 || s[4] != '-' || s[7] != '-')
        throw DateInvalide(s);
    return TexteVersDate(s);
}

} // namespace orvane
