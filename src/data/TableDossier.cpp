/*
 * Turns values into the form each dossier field accepts and writes rows with prepared INSERT,
 * UPDATE and SELECT statements. An Enregistrement holds one Valeur per field, in the format's
 * order. A TableDossier binds a row either from a whole Enregistrement (poste, modifie) or field
 * by field: fixeChamp calls by rising position, skipped positions bound empty, then posteLigne.
 * With more than one row per statement, rows wait in liees_ and go out when a batch is full. Every
 * other operation first writes waiting rows one by one through the single-row statement, so that
 * reads, counts and deletes see them. Bound values are remembered so an unchanged value is not
 * bound again.
 */
#include "data/TableDossier.h"

#include "common/Erreurs.h"
#include "common/Texte.h"
#include "data/BaseDossier.h"
#include "data/MessageSqlite.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orvane {

namespace {

std::string EnTexte(const Valeur& valeur)
{
    struct Visiteur {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::int64_t v) const { return std::to_string(v); }
        // to_chars writes the shortest text that reads back as the same double, so 0.1 gives
        // "0.1".
        std::string operator()(double v) const
        {
            char tampon[32];
            const auto resultat = std::to_chars(tampon, tampon + sizeof tampon, v);
            return std::string(tampon, resultat.ptr);
        }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const Date& v) const { return DateIso(v); }
        std::string operator()(const DateHeure& v) const { return DateHeureIso(v); }
    };
    return std::visit(Visiteur{}, valeur);
}

[[noreturn]] void Refuse(const DefTable& table, const DefChamp& champ, const std::string& raison)
{
    throw ErreurDonnees("Le champ " + champ.nom + " de la table " + table.nom + " " + raison + ".");
}

// A value outside the range of an integer field is refused, naming the field and the range.
void VerifiePlage(const DefTable& table, const DefChamp& champ, std::int64_t entier)
{
    // Petit takes -32768 to 32767, so 40000 is refused; Entier and AutoInc take the 32-bit range.
    const bool petit = champ.type == TypeChamp::Petit;
    const std::int64_t min
        = petit ? std::numeric_limits<std::int16_t>::min() : std::numeric_limits<std::int32_t>::min();
    const std::int64_t max
        = petit ? std::numeric_limits<std::int16_t>::max() : std::numeric_limits<std::int32_t>::max();
    if (entier < min || entier > max)
        throw ErreurDonnees("La valeur " + std::to_string(entier) + " ne tient pas dans le champ " + champ.nom
                            + " de la table " + table.nom + " (nombre entier de " + std::to_string(min) + " à "
                            + std::to_string(max) + ").");
}

Valeur EnEntier(const DefTable& table, const DefChamp& champ, const Valeur& valeur)
{
    std::int64_t entier = 0;
    if (const auto* v = std::get_if<std::int64_t>(&valeur)) {
        entier = *v;
    } else if (const auto* d = std::get_if<double>(&valeur)) {
        // A real passes only when it is finite, whole and within 9e18, which keeps the cast to 64
        // bits defined: 3.0 gives 3, while 3.5 and infinity are refused. The field's own range is
        // checked afterwards.
        if (!std::isfinite(*d) || std::trunc(*d) != *d || std::fabs(*d) > 9.0e18)
            Refuse(table, champ, "attend un nombre entier et non " + EnTexte(valeur));
        entier = static_cast<std::int64_t>(*d);
    } else if (const auto* s = std::get_if<std::string>(&valeur)) {
        // A text that Coupe leaves empty gives no value rather than 0. from_chars must consume the
        // whole text, so "12a" and "+5" are refused.
        const std::string texte = Coupe(*s);
        if (texte.empty())
            return std::monostate{};
        const auto resultat = std::from_chars(texte.data(), texte.data() + texte.size(), entier);
        if (resultat.ec != std::errc() || resultat.ptr != texte.data() + texte.size())
            Refuse(table, champ, "attend un nombre entier et non « " + *s + " »");
    } else {
        Refuse(table, champ, "attend un nombre entier");
    }
    VerifiePlage(table, champ, entier);
    return entier;
}

Valeur EnReel(const DefTable& table, const DefChamp& champ, const Valeur& valeur)
{
    if (const auto* d = std::get_if<double>(&valeur))
        return *d;
    if (const auto* v = std::get_if<std::int64_t>(&valeur))
        return static_cast<double>(*v);
    // As for integers, a text that Coupe leaves empty gives no value, and the whole text must
    // parse: "1,5" stops at the comma and is refused.
    if (const auto* s = std::get_if<std::string>(&valeur)) {
        const std::string texte = Coupe(*s);
        if (texte.empty())
            return std::monostate{};
        double reel = 0;
        const auto resultat = std::from_chars(texte.data(), texte.data() + texte.size(), reel);
        if (resultat.ec == std::errc() && resultat.ptr == texte.data() + texte.size())
            return reel;
        Refuse(table, champ, "attend un nombre et non « " + *s + " »");
    }
    Refuse(table, champ, "attend un nombre");
}

Valeur EnDate(const DefTable& table, const DefChamp& champ, const Valeur& valeur)
{
    // A date is stored as ISO text, and a day with a time keeps only its day. From a text only the
    // first ten characters are parsed, so anything after the day is dropped; a parse failure
    // becomes a refusal naming the field.
    if (const auto* d = std::get_if<Date>(&valeur))
        return DateIso(*d);
    if (const auto* dh = std::get_if<DateHeure>(&valeur))
        return DateIso(dh->date);
    if (const auto* s = std::get_if<std::string>(&valeur)) {
        if (s->empty())
            return std::monostate{};
        try {
            return DateIso(DateDepuisIso(s->substr(0, 10)));
        } catch (const ErreurConversion&) {
            Refuse(table, champ, "attend une date et non « " + *s + " »");
        }
    }
    Refuse(table, champ, "attend une date");
}

Valeur EnDateHeure(const DefTable& table, const DefChamp& champ, const Valeur& valeur)
{
    if (const auto* dh = std::get_if<DateHeure>(&valeur))
        return DateHeureIso(*dh);
    // A date alone becomes midnight. A text must be exactly ten characters (midnight) or nineteen,
    // with a space and two colons in their places. Any other length, or a part stoi cannot read,
    // is caught as std::exception and refused.
    if (const auto* d = std::get_if<Date>(&valeur))
        return DateHeureIso(DateHeure{*d, 0, 0, 0});
    if (const auto* s = std::get_if<std::string>(&valeur)) {
        if (s->empty())
            return std::monostate{};
        try {
            DateHeure dh{DateDepuisIso(s->substr(0, 10)), 0, 0, 0};
            if (s->size() == 19 && (*s)[10] == ' ' && (*s)[13] == ':' && (*s)[16] == ':') {
                dh.heure = std::stoi(s->substr(11, 2));
                dh.minute = std::stoi(s->substr(14, 2));
                dh.seconde = std::stoi(s->substr(17, 2));
            } else if (s->size() != 10) {
                throw ErreurConversion(*s);
            }
            return DateHeureIso(dh);
        } catch (const std::exception&) {
            Refuse(table, champ, "attend une date et une heure et non « " + *s + " »");
        }
    }
    Refuse(table, champ, "attend une date et une heure");
}

} // namespace

namespace {

// The text held by v, which becomes an empty text when it holds something else: its storage
// is reused from one row to the next.
std::string& TexteDe(Valeur& v)
{
    if (auto* texte = std::get_if<std::string>(&v))
        return *texte;
    return v.emplace<std::string>();
}

// ConvertitPourChamp into `resultat`, whose text storage is reused; the required check only
// when `obligation`.
void ConvertitDans(const DefTable& table, const DefChamp& champ, const Valeur& valeur, Valeur& resultat,
                   bool obligation)
{
    // An empty value becomes null for every field type; the required check below then decides
    // whether null is allowed.
    if (EstVide(valeur)) {
        resultat = std::monostate{};
    } else {
        switch (champ.type) {
        case TypeChamp::Texte:
        case TypeChamp::Memo: {
            const bool memo = champ.type == TypeChamp::Memo;
            // Other values are first written out by EnTexte, so the integer 42 in a Texte field
            // becomes "42". Only Texte is cut to largeur characters; Memo keeps any length.
            if (const auto* s = std::get_if<std::string>(&valeur))
                NettoieTexteDans(*s, memo, TexteDe(resultat));
            else
                NettoieTexteDans(EnTexte(valeur), memo, TexteDe(resultat));
            if (!memo)
                TronqueCaracteresDans(std::get<std::string>(resultat), static_cast<std::size_t>(champ.largeur));
            break;
        }
        case TypeChamp::Entier:
        case TypeChamp::Petit:
        case TypeChamp::AutoInc: resultat = EnEntier(table, champ, valeur); break;
        case TypeChamp::Reel:
            // Fast paths: a real is taken as it is, and a Date writes its ISO text straight into
            // the reused string.
            if (const auto* d = std::get_if<double>(&valeur))
                resultat = *d;
            else
                resultat = EnReel(table, champ, valeur);
            break;
        case TypeChamp::Date:
            if (const auto* d = std::get_if<Date>(&valeur))
                TexteDe(resultat) = DateIso(*d);
            else
                resultat = EnDate(table, champ, valeur);
            break;
        case TypeChamp::DateHeure: resultat = EnDateHeure(table, champ, valeur); break;
        }
    }
    // The check runs on the converted value, so a blank number or a text that comes out empty is
    // refused just as a missing value is.
    if (obligation && champ.requis) {
        const auto* texte = std::get_if<std::string>(&resultat);
        if (EstVide(resultat) || (texte && texte->empty()))
            Refuse(table, champ, "doit être renseigné");
    }
}

// Binds a converted value; a text is not copied, so it must stay as it is until the statement
// has run.
void Lie(sqlite::Instruction& instruction, int index, const Valeur& v)
{
    // Texts are bound without a copy, so callers pass values held in liees_ or autres_, which stay
    // in place until the next conversion into them. Any value that is not an integer, a real or a
    // text is bound as null.
    if (const auto* e = std::get_if<std::int64_t>(&v))
        instruction.lieEntier(index, *e);
    else if (const auto* d = std::get_if<double>(&v))
        instruction.lieReel(index, *d);
    else if (const auto* s = std::get_if<std::string>(&v))
        instruction.lieTexteSansCopie(index, *s);
    else
        instruction.lieNull(index);
}

// Whether binding b in place of a would bind the same value: a real compares by its bits.
bool MemeValeur(const Valeur& a, const Valeur& b)
{
    // Different alternatives never match, so integer 1 and real 1.0 count as different and are
    // bound anew.
    if (a.index() != b.index())
        return false;
    switch (a.index()) {
    case 0: return true;
    case 1: return *std::get_if<std::int64_t>(&a) == *std::get_if<std::int64_t>(&b);
    case 2:
        // By bits, 0.0 and -0.0 differ and are rebound, while a NaN equals itself and is not
        // rebound.
        return std::bit_cast<std::uint64_t>(*std::get_if<double>(&a))
               == std::bit_cast<std::uint64_t>(*std::get_if<double>(&b));
    case 3: return *std::get_if<std::string>(&a) == *std::get_if<std::string>(&b);
    default: return a == b;
    }
}

// Whether converting `valeur` for the field would give `lie`, a value converted for this field
// before and so accepted by it: false when that takes more than a comparison to tell. A text
// equal to an accepted one is already clean and short enough.
bool ConversionDejaLiee(const DefChamp& champ, const Valeur& valeur, const Valeur& lie)
{
    switch (valeur.index()) {
    // An empty value matches a bound null only for a field that is not required: a required field
    // must go through ConvertitDans to be refused.
    case 0: return EstVide(lie) && !champ.requis;
    case 1:
        // Only integer fields qualify: the bound integer passed the range check when it was bound,
        // so an equal one needs no check.
        return (champ.type == TypeChamp::Entier || champ.type == TypeChamp::Petit || champ.type == TypeChamp::AutoInc)
               && std::holds_alternative<std::int64_t>(lie)
               && std::get<std::int64_t>(valeur) == std::get<std::int64_t>(lie);
    case 2: return champ.type == TypeChamp::Reel && MemeValeur(valeur, lie);
    // For a text field, a text equal to the bound one was already cleaned and cut to width.
    case 3: return (champ.type == TypeChamp::Texte || champ.type == TypeChamp::Memo) && MemeValeur(valeur, lie);
    case 4:
        if (const auto* texte = std::get_if<std::string>(&lie); texte && champ.type == TypeChamp::Date) {
            const Date& d = std::get<Date>(valeur);
            // The common dates, compared without making their text.
            if (d.annee < 1000 || d.annee > 9999 || d.mois < 1 || d.mois > 12 || d.jour < 1 || d.jour > 31
                || texte->size() != 10)
                return false;
            const char* t = texte->data();
            // Digits are read without being checked. The dashes and all three numbers must match;
            // any mismatch only means a full conversion follows, as for a year below 1000.
            const auto nombre = [t](int debut, int longueur) {
                int n = 0;
                for (int k = debut; k < debut + longueur; ++k)
                    n = n * 10 + (t[k] - '0');
                return n;
            };
            return t[4] == '-' && t[7] == '-' && nombre(0, 4) == d.annee && nombre(5, 2) == d.mois
                   && nombre(8, 2) == d.jour;
        }
        return false;
    default: return false;
    }
}

} // namespace

Valeur ConvertitPourChamp(const DefTable& table, const DefChamp& champ, const Valeur& valeur)
{
    Valeur resultat;
    // Makes a fresh value with the required check on; a refusal throws ErreurDonnees naming the
    // table and the field.
    ConvertitDans(table, champ, valeur, resultat, true);
    return resultat;
}

int PositionDuChamp(const DefTable& table, std::string_view nom)
{
    const int position = table.positionChamp(nom);
    // A name that is not part of the table's format throws instead of giving -1.
    if (position < 0)
        throw ErreurDonnees("La table " + table.nom + " n'a pas de champ " + std::string(nom) + ".");
    return position;
}

// One empty value per field, in the format's order.
Enregistrement::Enregistrement(const DefTable& table) : table_(&table), valeurs_(table.champs.size())
{
}

void Enregistrement::fixe(std::string_view champ, Valeur valeur)
{
    fixe(PositionDuChamp(*table_, champ), std::move(valeur));
}

const Valeur& Enregistrement::valeur(std::string_view champ) const
{
    return valeur(PositionDuChamp(*table_, champ));
}

std::string Enregistrement::texte(std::string_view champ) const
{
    return EnTexte(valeur(champ));
}

std::int64_t Enregistrement::entier(std::string_view champ) const
{
    const Valeur& v = valeur(champ);
    // A real is truncated toward zero (2.9 gives 2); null or text gives 0 rather than throwing.
    if (const auto* e = std::get_if<std::int64_t>(&v))
        return *e;
    if (const auto* d = std::get_if<double>(&v))
        return static_cast<std::int64_t>(*d);
    return 0;
}

double Enregistrement::reel(std::string_view champ) const
{
    const Valeur& v = valeur(champ);
    // An integer is widened; null or text gives 0.
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    if (const auto* e = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*e);
    return 0;
}

// lot_ is at least 1, and liees_ holds lot_ rows of bound values: one slot for each parameter of
// the batch statement.
TableDossier::TableDossier(BaseDossier& base, std::string_view nom, int lignesParInstruction)
    : base_(&base), table_(&DefinitionTable(nom)),
      liees_(table_->champs.size() * static_cast<std::size_t>(std::max(lignesParInstruction, 1))),
      autres_(table_->champs.size()), convertis_(table_->champs.size()), lot_(std::max(lignesParInstruction, 1))
{
    // Positions of the fields whose converted text verifieDates checks.
    for (std::size_t i = 0; i < table_->champs.size(); ++i)
        if (table_->champs[i].type == TypeChamp::Date || table_->champs[i].type == TypeChamp::DateHeure)
            champsDates_.push_back(static_cast<int>(i));
    std::string colonnes;
    std::string marques;
    // Parameters are numbered ?1 to ?n in field order, so field i binds at i + 1.
    for (std::size_t i = 0; i < table_->champs.size(); ++i) {
        colonnes += (i ? ", " : "") + Guillemets(table_->champs[i].nom);
        marques += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    insertion_ = sqlite::Instruction(base.connexion(), "INSERT INTO " + Guillemets(table_->nom) + " (" + colonnes
                                                           + ") VALUES (" + marques + ")");
    if (lot_ > 1) {
        // OR FAIL: a row refused keeps the rows before it in the statement, as one statement per
        // row would, and SQLite needs no statement journal to undo them.
        std::string lignes;
        // Row r's field i is parameter r × fields + i + 1: with three fields and two rows this
        // gives "(?1, ?2, ?3), (?4, ?5, ?6)".
        for (int ligne = 0; ligne < lot_; ++ligne) {
            lignes += ligne ? ", (" : "(";
            for (std::size_t i = 0; i < table_->champs.size(); ++i)
                lignes += (i ? ", ?" : "?")
                          + std::to_string(static_cast<std::size_t>(ligne) * table_->champs.size() + i + 1);
            lignes += ")";
        }
        insertionLot_ = sqlite::Instruction(base.connexion(), "INSERT OR FAIL INTO " + Guillemets(table_->nom) + " ("
                                                                  + colonnes + ") VALUES " + lignes);
    }
}

void TableDossier::lieValeurs(sqlite::Instruction& instruction, const Enregistrement& ligne)
{
    for (std::size_t i = 0; i < table_->champs.size(); ++i) {
        // Converts into autres_, not liees_, so an UPDATE leaves the insertion's remembered
        // bindings as they are.
        ConvertitDans(*table_, table_->champs[i], ligne.valeur(static_cast<int>(i)), autres_[i], true);
        Lie(instruction, static_cast<int>(i) + 1, autres_[i]);
    }
}

void TableDossier::lieInsertion(const Enregistrement& ligne)
{
    // Each field goes through lieChamp, so values equal to the previous row's stay bound.
    for (std::size_t i = 0; i < table_->champs.size(); ++i)
        lieChamp(i, ligne.valeur(static_cast<int>(i)));
}

void TableDossier::lieChamp(std::size_t i, const Valeur& valeur)
{
    // A statement keeps its parameters from one run to the next: a value equal to the one
    // bound for the previous row (often the case: the same type, currency or empty text) is
    // left as it is. liees_ holds what is bound, for as long as it is bound.
    const std::size_t k = debutLigne() + i;
    // The cheap test first. When it cannot tell, the value is converted and compared with the
    // bound one, so integer 5 and text "5" given to an integer field bind only once.
    if (ConversionDejaLiee(table_->champs[i], valeur, liees_[k]))
        return;
    Valeur& converti = convertis_[i];
    ConvertitDans(*table_, table_->champs[i], valeur, converti, true);
    if (MemeValeur(converti, liees_[k]))
        return;
    // The swap leaves the new value in liees_, where it stays bound, and makes the old one this
    // field's scratch for the next conversion, with no copy and no freeing of a text SQLite still
    // points to.
    std::swap(converti, liees_[k]);
    Lie(insertionCourante(), static_cast<int>(k) + 1, liees_[k]);
}

void TableDossier::passeAutresChamps(int position)
{
    if (position < prochain_)
        prochain_ = 0; // a new row, the previous one left unfinished
    // prochain_ is the next position of the current row not yet bound: with prochain_ at 3,
    // passeAutresChamps(5) binds positions 3 and 4 as empty.
    static const Valeur vide;
    for (; prochain_ < position; ++prochain_)
        lieChamp(static_cast<std::size_t>(prochain_), vide);
}

void TableDossier::fixeChamp(int position, const Valeur& valeur)
{
    // Fields skipped since the last call are bound empty first; prochain_ then moves past this
    // field.
    passeA(position);
    lieChamp(static_cast<std::size_t>(position), valeur);
    prochain_ = position + 1;
}

void TableDossier::fixeChamp(int position, std::int64_t valeur)
{
    passeA(position);
    // prochain_ moves past the field before the range check, so a refused value still counts as
    // given.
    prochain_ = position + 1;
    const auto i = static_cast<std::size_t>(position);
    const DefChamp& champ = table_->champs.at(i);
    // Only integer fields take this shortcut; any other field gets the integer through the general
    // conversion.
    if (champ.type != TypeChamp::Entier && champ.type != TypeChamp::Petit && champ.type != TypeChamp::AutoInc) {
        lieChamp(i, valeur);
        return;
    }
    // As ConvertitDans does for an integer.
    const std::size_t k = debutLigne() + i;
    // Equality with the bound integer skips both the range check and the binding.
    if (const auto* lie = std::get_if<std::int64_t>(&liees_[k]); lie && *lie == valeur)
        return;
    VerifiePlage(*table_, champ, valeur);
    liees_[k] = valeur;
    insertionCourante().lieEntier(static_cast<int>(k) + 1, valeur);
}

void TableDossier::fixeChamp(int position, double valeur)
{
    passeA(position);
    prochain_ = position + 1;
    const auto i = static_cast<std::size_t>(position);
    // A real given to a non-real field goes through lieChamp, where an integer field turns 3.0
    // into 3 and refuses 3.5.
    if (table_->champs.at(i).type != TypeChamp::Reel) {
        lieChamp(i, valeur);
        return;
    }
    const std::size_t k = debutLigne() + i;
    // Bits are compared as in MemeValeur.
    if (const auto* lie = std::get_if<double>(&liees_[k]);
        lie && std::bit_cast<std::uint64_t>(*lie) == std::bit_cast<std::uint64_t>(valeur))
        return;
    liees_[k] = valeur;
    insertionCourante().lieReel(static_cast<int>(k) + 1, valeur);
}

void TableDossier::fixeChampTexte(int position, std::string_view texte)
{
    passeA(position);
    const auto i = static_cast<std::size_t>(position);
    const DefChamp& champ = table_->champs.at(i);
    prochain_ = position + 1;
    if (champ.type != TypeChamp::Texte && champ.type != TypeChamp::Memo) {
        lieChamp(i, std::string(texte));
        return;
    }
    // As ConvertitDans does for a text, without making a value of it first.
    const std::size_t k = debutLigne() + i;
    // The raw text is compared before cleaning: a text equal to the bound one is already clean and
    // within width.
    if (const auto* lie = std::get_if<std::string>(&liees_[k]); lie && *lie == texte)
        return;
    std::string& converti = TexteDe(convertis_[i]);
    NettoieTexteDans(texte, champ.type == TypeChamp::Memo, converti);
    if (champ.type == TypeChamp::Texte)
        TronqueCaracteresDans(converti, static_cast<std::size_t>(champ.largeur));
    // ConvertitDans is bypassed here, so the required check is repeated on the cleaned text.
    if (champ.requis && converti.empty())
        Refuse(*table_, champ, "doit être renseigné");
    if (MemeValeur(convertis_[i], liees_[k]))
        return;
    std::swap(convertis_[i], liees_[k]);
    Lie(insertionCourante(), static_cast<int>(k) + 1, liees_[k]);
}

namespace {

// The refusal of a row by the table, `raison` being SQLite's text for a constraint.
[[noreturn]] void RefuseLaLigne(const DefTable& table, const std::string& raison)
{
    std::string explication;
    // Each rfind(…, 0) tests for a prefix of SQLite's message; the message is kept in parentheses
    // after the French explanation.
    if (raison.rfind("UNIQUE constraint failed", 0) == 0)
        explication = "une autre ligne porte déjà la même clé";
    else if (raison.rfind("NOT NULL constraint failed", 0) == 0)
        explication = "un champ obligatoire est vide";
    else if (raison.rfind("CHECK constraint failed", 0) == 0)
        explication = "une valeur ne respecte pas le format du champ";
    else
        explication = "erreur de la base de données";
    throw ErreurDonnees("La table " + table.nom + " refuse la ligne : " + explication + " (" + raison + ").");
}

void ExecuteEcriture(sqlite::Instruction& instruction, const DefTable& table)
{
    try {
        instruction.executeEtReinitialise();
    } catch (const ErreurDonnees& e) {
        // For codes that CodeDitEnFrancais accepts, MessageSqlite already gave a French message,
        // which is kept; any other failure is explained as a refused row.
        if (const auto* sqlite = dynamic_cast<const sqlite::ErreurSqlite*>(&e);
            sqlite && sqlite::CodeDitEnFrancais(sqlite->code())) // the disk or the file, already in French
            throw ErreurDonnees("La table " + table.nom + " refuse la ligne : " + e.what() + ".");
        RefuseLaLigne(table, e.what());
    }
}

// Whether a converted date, or date and time, has the shape its field's CHECK constraint
// requires: digits where the pattern has a 0. Null passes, as it does the constraint.
bool AuFormatDate(const DefChamp& champ, const Valeur& valeur)
{
    const auto* texte = std::get_if<std::string>(&valeur);
    if (!texte)
        return true;
    const std::string_view modele = champ.type == TypeChamp::Date ? "0000-00-00" : "0000-00-00 00:00:00";
    // Each 0 of the pattern demands a digit and every other character must match, so a year with
    // five digits makes the text too long and is refused.
    if (texte->size() != modele.size())
        return false;
    for (std::size_t i = 0; i < modele.size(); ++i) {
        const char c = (*texte)[i];
        if (modele[i] == '0' ? (c < '0' || c > '9') : c != modele[i])
            return false;
    }
    return true;
}

} // namespace

// The values converted for a row meet the CHECK constraints of text widths and integer ranges
// by their conversion; a date made from a Date outside years 0 to 9999, or a time outside two
// digits, is the one left to see. It is refused before SQLite runs the statement, with the
// text SQLite gives, so that the row is refused the same way whether or not SQLite evaluates
// the constraints (ControlesParLesTables).
void TableDossier::verifieDates(const Valeur* valeurs) const
{
    // valeurs points at the row's first field. The refusal imitates SQLite's CHECK message, so
    // RefuseLaLigne explains it as a format fault.
    for (const int position : champsDates_) {
        const DefChamp& champ = table_->champs[static_cast<std::size_t>(position)];
        if (!AuFormatDate(champ, valeurs[position]))
            RefuseLaLigne(*table_, "CHECK constraint failed: " + champ.nom);
    }
}

void TableDossier::poste(const Enregistrement& ligne)
{
    // Waiting rows are written first, which keeps rows in the order they were posted. The row is
    // then rebound from position 0.
    ecritLignesEnAttente();
    insertion_.reinitialise();
    prochain_ = 0;
    lieInsertion(ligne);
    verifieDates(liees_.data());
    // With batches, the row becomes the one waiting row, and ecritLignesEnAttente writes it from
    // liees_ through the single-row statement.
    if (lot_ == 1) {
        ExecuteEcriture(insertion_, *table_);
    } else {
        enAttente_ = 1;
        ecritLignesEnAttente();
    }
}

void TableDossier::posteLigne()
{
    // Fields never given are bound empty, and the next row starts again at position 0.
    passeA(static_cast<int>(table_->champs.size()));
    prochain_ = 0;
    verifieDates(&liees_[debutLigne()]);
    if (lot_ == 1) {
        ExecuteEcriture(insertion_, *table_);
        return;
    }
    // Rows wait until lot_ of them are bound. The counter is cleared before the batch runs, so a
    // refused batch is not sent again at the next flush; under OR FAIL the rows before the refused
    // one stay.
    if (++enAttente_ < lot_)
        return;
    enAttente_ = 0;
    ExecuteEcriture(insertionLot_, *table_);
}

void TableDossier::ecritLignesEnAttente()
{
    // The counter is cleared before writing, so an exception leaves no row waiting. Row r is bound
    // from its slice of liees_, starting at r × fields.
    const std::size_t lignes = static_cast<std::size_t>(enAttente_);
    enAttente_ = 0;
    const std::size_t champs = table_->champs.size();
    for (std::size_t ligne = 0; ligne < lignes; ++ligne) {
        for (std::size_t i = 0; i < champs; ++i)
            Lie(insertion_, static_cast<int>(i) + 1, liees_[ligne * champs + i]);
        ExecuteEcriture(insertion_, *table_);
    }
}

void TableDossier::modifie(const Enregistrement& ligne)
{
    // Prepared on first use. The rowid takes the parameter after the fields: with three fields it
    // is ?4.
    if (!modification_.preparee()) {
        std::string affectations;
        for (std::size_t i = 0; i < table_->champs.size(); ++i)
            affectations += (i ? ", " : "") + Guillemets(table_->champs[i].nom) + " = ?" + std::to_string(i + 1);
        modification_ = sqlite::Instruction(base_->connexion(), "UPDATE " + Guillemets(table_->nom) + " SET "
                                                                    + affectations + " WHERE rowid = ?"
                                                                    + std::to_string(table_->champs.size() + 1));
    }
    ecritLignesEnAttente();
    modification_.reinitialise();
    lieValeurs(modification_, ligne);
    // The dates are checked in autres_, where lieValeurs put the converted row.
    verifieDates(autres_.data());
    modification_.lieEntier(static_cast<int>(table_->champs.size()) + 1, ligne.idLigne);
    ExecuteEcriture(modification_, *table_);
}

sqlite::Instruction& TableDossier::recherche(std::string_view nomIndex)
{
    // One statement per index name, prepared on first use and kept in recherches_.
    if (auto trouve = recherches_.find(nomIndex); trouve != recherches_.end())
        return trouve->second;
    const DefIndex* index = table_->chercheIndex(nomIndex);
    if (!index)
        throw ErreurDonnees("La table " + table_->nom + " n'a pas d'index " + std::string(nomIndex) + ".");
    std::string condition;
    for (std::size_t i = 0; i < index->champs.size(); ++i)
        condition += (i ? " AND " : "") + Guillemets(index->champs[i]) + " IS ?" + std::to_string(i + 1);
    auto [position, insere]
        = recherches_.emplace(std::string(nomIndex),
                              sqlite::Instruction(base_->connexion(), "SELECT rowid, * FROM " + Guillemets(table_->nom)
                                                                          + " WHERE " + condition + " LIMIT 1"));
    return position->second;
}

void TableDossier::lieCles(sqlite::Instruction& instruction, const DefIndex& index, std::initializer_list<Valeur> cles)
{
    // Throws unless there is exactly one key for each field of the index.
    if (cles.size() != index.champs.size())
        throw ErreurDonnees("L'index " + index.nom + " de la table " + table_->nom + " attend "
                            + std::to_string(index.champs.size()) + " valeur(s).");
    instruction.reinitialise();
    int i = 1;
    for (const auto& cle : cles) {
        const DefChamp& champ = table_->champs[static_cast<std::size_t>(
            table_->positionChamp(index.champs[static_cast<std::size_t>(i - 1)]))];
        Valeur& v = autres_[static_cast<std::size_t>(i - 1)];
        // The required check is off, so an empty key can still be looked up. Key j is converted
        // into autres_[j], which holds it while it is bound.
        ConvertitDans(*table_, champ, cle, v, false);
        Lie(instruction, i, v);
        ++i;
    }
}

Enregistrement TableDossier::litLigne(sqlite::Instruction& instruction)
{
    Enregistrement ligne(*table_);
    // "rowid, *" puts the rowid in column 0 and field i in column i + 1.
    ligne.idLigne = instruction.entier64(0);
    for (std::size_t i = 0; i < table_->champs.size(); ++i) {
        const int colonne = static_cast<int>(i) + 1;
        // A null column leaves the field empty.
        if (instruction.estNull(colonne))
            continue;
        switch (table_->champs[i].type) {
        case TypeChamp::Entier:
        case TypeChamp::Petit:
        case TypeChamp::AutoInc: ligne.fixe(static_cast<int>(i), instruction.entier64(colonne)); break;
        case TypeChamp::Reel: ligne.fixe(static_cast<int>(i), instruction.reel(colonne)); break;
        // A Date field is parsed back into a Date; DateHeure, Texte and Memo stay text.
        case TypeChamp::Date: ligne.fixe(static_cast<int>(i), DateDepuisIso(instruction.texte(colonne))); break;
        default: ligne.fixe(static_cast<int>(i), instruction.texte(colonne)); break;
        }
    }
    return ligne;
}

bool TableDossier::existe(std::string_view index, std::initializer_list<Valeur> cles)
{
    // Waiting rows are written first so the lookup sees them; the reset afterwards ends the read
    // and readies the statement for new keys.
    ecritLignesEnAttente();
    auto& instruction = recherche(index);
    lieCles(instruction, *table_->chercheIndex(index), cles);
    const bool trouve = instruction.pas();
    instruction.reinitialise();
    return trouve;
}

std::optional<Enregistrement> TableDossier::cherche(std::string_view index, std::initializer_list<Valeur> cles)
{
    ecritLignesEnAttente();
    auto& instruction = recherche(index);
    lieCles(instruction, *table_->chercheIndex(index), cles);
    std::optional<Enregistrement> resultat;
    if (instruction.pas())
        resultat = litLigne(instruction);
    instruction.reinitialise();
    return resultat;
}

void TableDossier::parcourt(const std::function<void(const Enregistrement&)>& action)
{
    ecritLignesEnAttente();
    std::string ordre;
    // Rows come in the order of the fields of the index named idxPrimaryKey; without it there is
    // no ORDER BY, and SQLite chooses the order. A new statement is prepared on each call.
    if (const DefIndex* primaire = table_->chercheIndex("idxPrimaryKey"))
        for (std::size_t i = 0; i < primaire->champs.size(); ++i)
            ordre += (i ? ", " : " ORDER BY ") + Guillemets(primaire->champs[i]);
    sqlite::Instruction lecture(base_->connexion(), "SELECT rowid, * FROM " + Guillemets(table_->nom) + ordre);
    while (lecture.pas())
        action(litLigne(lecture));
}

void TableDossier::vide()
{
    // Waiting rows are written first; otherwise they would be inserted after the DELETE and
    // survive it.
    ecritLignesEnAttente();
    sqlite::Instruction(base_->connexion(), "DELETE FROM " + Guillemets(table_->nom)).executeEtReinitialise();
}

std::int64_t TableDossier::nombreLignes()
{
    // Waiting rows are written first, so the count includes them.
    ecritLignesEnAttente();
    sqlite::Instruction nombre(base_->connexion(), "SELECT count(*) FROM " + Guillemets(table_->nom));
    // count(*) always gives one row.
    nombre.pas();
    return nombre.entier64(0);
}

} // namespace orvane
