#pragma once
// Calendar dates as the dossier stores them, and the conversion of source date texts.
#include <compare>
#include <string>
#include <string_view>

namespace orvane {

struct Date {
    int annee = 0;
    int mois = 0;
    int jour = 0;
    auto operator<=>(const Date&) const = default;
};

struct DateHeure {
    Date date;
    int heure = 0;
    int minute = 0;
    int seconde = 0;
    auto operator<=>(const DateHeure&) const = default;
};

bool EstDateValide(int annee, int mois, int jour);

// "YYYY-MM-DD": year from characters 1-4, month from 6-7, day from 9-10; characters 5
// and 8 and anything after the tenth are not looked at. Throws ErreurConversion.
Date TexteVersDate(std::string_view s);

std::string DateIso(const Date& d);           // "2017-03-25"
std::string DateHeureIso(const DateHeure& d); // "2017-03-25 14:05:09"
std::string DateCourte(const Date& d);        // "25/03/2017", the French short date
Date DateDepuisIso(std::string_view s);       // reads back DateIso; throws ErreurConversion

} // namespace orvane
