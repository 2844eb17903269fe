/*
 * Describes the dossier's tables in a compact text notation and parses it once into DefTable
 * records. From these it produces the SQL that creates the dossier: STRICT tables whose CHECK
 * constraints hold text widths, integer ranges and date shapes, then their indexes. Lookups by
 * table, field and index name throw ErreurDonnees when a table or a text field is unknown.
 */
#include "data/SchemaDossier.h"

#include "common/Erreurs.h"

#include <sstream>

namespace orvane {

namespace {

// Fields: "Name:Type" separated by commas. Types: T<n> text of n characters, I 32-bit
// integer, S 16-bit integer, F double, D date, DT date and time, M memo, A auto-increment.
// A trailing "!" marks a required field.
// Indexes: "Name(Field Field...)Options" separated by semicolons. Options: P primary,
// U unique, C case-insensitive, D descending.
struct Ecrit {
    const char* nom;
    // Fields use the notation above; an empty string yields no field.
    const char* champs;
    // An empty string, as for Dossier, gives the table no index.
    const char* index;
};

// Example: "Code:T3!" is a required text of at most 3 characters, and "idxPrimaryKey(Devise1
// Devise2 Dtmaj)PU" is a unique primary index over three fields. The order here becomes the order
// of creation.
constexpr Ecrit tables[] = {
    {"Devise", "Code:T3!,Lib:T30,Abrev:T5,Symb:T20,Pays:T30,Nbdec:S,CodeISO:T3,Suppr:T1",
     "idxPrimaryKey(Code)PU;I_Lib(Lib);I_Abrev(Abrev)"},
    {"Changedv", "Devise1:T3!,Devise2:T3!,Dtmaj:D,Cours:F", "idxPrimaryKey(Devise1 Devise2 Dtmaj)PU"},
    {"Rubrique", "Code:I!,Lib:T80,Abrev:T5,Categ:T1,Affect:S,Nature:T80,Rmq:M,RubParent:I,Type:T1",
     "idxPrimaryKey(Code)PU;I_RubParent(RubParent)C;I_Lib(Lib);I_Abrev(Abrev)"},
    {"Tiers",
     "Code:I!,Lib:T80,Abrev:T5,Rub:I,Adr1:T40,Adr2:T40,Adr3:T40,Cp:T10,Ville:T35,Tel:T15,Fax:T15,"
     "Email:T80,URL:T80,Rmq:M,Region:T40,Pays:T40,Tel2:T15,Fax2:T15,Mobile:T15,NomBqe:T40,"
     "Codebqe:T5,Guichetbqe:T5,NumCpte:T42,Clerib:T2,Libre1:T30,Libre2:T30,Libre3:T30,IBAN:T42,"
     "SWIFT:T11",
     "idxPrimaryKey(Code)PU;I_Lib(Lib);I_Abrev(Abrev)"},
    {"Compte",
     "Code:I!,Lib:T80,Abrev:T5,Intitule:T40,Adr1:T40,Adr2:T40,Adr3:T40,Cp:T10,Ville:T35,"
     "Codebqe:T5,NomBqe:T40,Guichetbqe:T5,Num:T42,Clerib:T2,Type:T1,Numchq1:I,Numchq2:I,"
     "Dtcreat:DT,Dtmodif:DT,Dtpoint:DT,Nboper:I,Nboperarch:I,Dernecr:I,Verrouille:S,Devise:T3,"
     "Paimnt:T20,Aff:S,Soldeinit:F,Soldemin:F,Soldemax:F,Soldereel:F,Soldebqe:F,Debitdiff:S,"
     "Rmq:M,Soldediff:F,Classeur:I,IBAN:T42,SWIFT:T11,WebURL:M,WebId:T80,WebIdCpte:S,Numchq3:I,"
     "NumChq4:I,LogoBanque:T80,FiltreDef:I,Nrfavori:S,Pays:T40,ExclTiersAuto:S,Soldearm:F,"
     "Dtouv:DT,Dtclo:DT,Rubrique:I,Soldearch:F,Soldepoint:F",
     "idxPrimaryKey(Code)P;I_NrFavori(Nrfavori);I_Lib(Lib);I_Abrev(Abrev)"},
    {"Immo",
     "Code:I!,Lib:T80,Abrev:T5,Devise:T3,Typimmo:I,Marque:T80,Numserie:T30,Modele:T80,Lieu:T80,"
     "Tiers:T80,Codetiers:I,Classeur:I,Etat:T1,Dtach:DT,Mtach:F,Mtachcalc:F,Mtacharch:F,Dtgar:DT,"
     "Alertgar:S,Dtval:DT,Mtval:F,Mtdep:F,Mtdepcalc:F,Mtdeparch:F,Mtrev:F,Mtrevcalc:F,"
     "Mtrevarch:F,Dtven:DT,Mtven:F,Mtvencalc:F,Mtvenarch:F,Rmq:M,Nblig:I,Nbligarch:I,"
     "Dtcreat:DT,Dtmodif:DT",
     "idxPrimaryKey(Code)P;I_Lib(Lib);I_Abrev(Abrev)"},
    {"Ecri",
     "Code:I!,Cpte:I,Nr:I,Dt:D,Genre:T1,Type:T1,Etat:T1,Devise:T3,Sens:T1,Mt:F,Nrventil:I,"
     "Ventil:I,Paimnt:T20,Tiers:T80,Nature:M,Dtpoint:D,Dtdeb:D,Mtdvd:F,Numchq:T20,CodeTiers:I,"
     "Point:S,Rappr:S",
     "idxPrimaryKey(Code)PU;I_Cptedtnrgenre(Cpte Dt Nr Genre)C;I_CpteDtdebNrGenre(Cpte Dtdeb Nr Genre)"},
    {"Ecridv", "Ecri:I!,Devise:T3,Cours:F,Mtdv:F", "idxPrimaryKey(Ecri)PU"},
    // Split lines of one entry share their Code and differ by Nr.
    {"Ventil", "Code:I!,Nr:I,Rubrique:I,Sens:T1,Mt:F,Nature:M,Classe:I,Mtdvd:F", "idxPrimaryKey(Code Nr)PU"},
    {"Viremnt", "EcriD:I,EcriC:I", "idxPrimaryKey(EcriD)PU;I_EcriC(EcriC)UC"},
    {"Echeanc",
     "Code:I,Lib:T80,Etat:T1,Ecri:I,Period:S,Dtfin:D,Nbech:S,Dtech:D,Rmq:M,AutoSai:T1,"
     "TypeEcri:T1,MoisValid:I,Emprunt:I,Calcech:S",
     "idxPrimaryKey(Code)P;I_DtEchInv(Dtech)DC;I_DtEch(Dtech)C;I_Lib(Lib)"},
    {"Dossier",
     "Nom:T30,Prenom:T30,Lib:T80,ID:I,Adr1:T40,Adr2:T40,Adr3:T40,Cp:T10,Ville:T35,Tel:T15,Rmq:M,"
     "Period:S,Devise:T3,Motpasse:T60,DtTransiEuro:D,DtPassEuro:D,DtCreat:DT,DtModif:DT,TmpOuv:I,"
     "NbOuv:I,DtSvg:DT,NbSvg:I,Ver:T5,Type:T1,Comp:S,Util:S,SavRecalc:S,SavReactu:S,SavCompact:S,"
     "SavRepair:S,SavInitPtr:S,Pays:T40,SavCorrVir:S,NumArch:I",
     ""},
    {"Param", "Code:T20!,Type:T1,Lib:T80,Vn1:F,Vn2:F,Alpha1:T80,Alpha2:T80", "idxPrimaryKey(Code)PU"},
    {"Ventildv", "Ventil:I!,Nr:I!,Devise:T3,Cours:F,Mtdv:F", "idxPrimaryKey(Ventil Nr)PU"},
    {"Titre",
     "Code:I,Lib:T80,Abrev:T5,Isin:T12,Type:S,Devise:T3,Rmq:M,Mnemo:T6,Modemaj:S,Servmaj:T50,"
     "Typerechmaj:S,Placebmaj:T3,Codesuppmaj:T20,Devisemaj:T3,Forcurlmaj:S,URLmaj:T128,"
     "Coursmin:F,Coursmax:F",
     "idxPrimaryKey(Code)P;I_ISIN(Isin);I_Lib(Lib);I_Abrev(Abrev)"},
    {"Portef",
     "Code:I!,Lib:T80,Abrev:T5,Intitule:T40,Adr1:T40,Adr2:T40,Adr3:T40,Cp:T10,Ville:T35,"
     "Codebqe:T5,NomBqe:T40,Guichetbqe:T5,Num:T42,Clerib:T2,IBAN:T42,SWIFT:T11,Cpte:I,"
     "Paimnt:T20,Verrouille:S,Devise:T3,Aff:S,Rmq:M,WebURL:T128,WebId:T80,WebIdCpte:S,"
     "LogoBanque:T80,Dtcreat:DT,Dtmodif:DT,Pays:T40,Classeur:I,Nrfavori:I,Dtouv:DT,Dtclo:DT",
     "idxPrimaryKey(Code)P;I_Lib(Lib);I_Abrev(Abrev);I_NrFavori(Nrfavori)"},
    {"Cours", "Titre:I,Dtmaj:DT,Mtouv:F,Mtpluh:F,Mtplub:F,Mtclo:F,Rmq:M", "idxPrimaryKey(Titre Dtmaj)P"},
    {"Titrehist",
     "Id:A,Titre:I,Dt:DT,Activ:T1,Ecri:I,Genre:T1,Etat:T1,Sens:T1,Mtfrais:F,Mtfraisdvt:F,"
     "Mtfraisdvd:F,Nbpart:F,Mtpart:F,Mtpartdvt:F,Mtpartdvd:F,Verrnbpart:S,Nature:M,Portef:I",
     "idxPrimaryKey(Id)P;I_Titre(Titre);I_TitreDt(Titre Dt);I_Ecri(Ecri)U;"
     "I_Porteftitre(Portef Titre);I_Porteftitredt(Portef Titre Dt Ecri)"},
    {"Porteftitr",
     "Portef:I,Titre:I,Mtfrais:F,Pourcfrais:F,Nbpartsinit:F,Prixrevinit:F,Rmq:M,Nbparts:F,"
     "Prixrev:F,Mtcfrais:F,Mtcrev:F,Mtcdep:F,Mtcdiv:F,Mtccpn:F,Nbpartsaj:F,Nbpartsdim:F,"
     "Nbpartsach:F,Nbpartsven:F,Mtcach:F,Mtcven:F,Mtcpmvrea:F,Nboper:I,Nboperarch:I,Dtmodif:DT,"
     "Dtcreat:DT,Id:A,Nbpartsarch:F,Prixrevarch:F,Mtcfraisarch:F,Mtcrevarch:F,Mtcdeparch:F,"
     "Mtcdivarch:F,Mtccpnarch:F,Nbpartsajarch:F,Nbpartsdimarch:F,Nbpartsacharch:F,"
     "Nbpartsvenarch:F,Mtcacharch:F,Mtcvenarch:F,Mtcpmvreaarch:F",
     "idxPrimaryKey(Portef Titre)P;I_Id(Id)U"},
    {"Classe", "Code:I!,Lib:T80,Abrev:T5,Rmq:M", "idxPrimaryKey(Code)PU;I_Lib(Lib);I_Abrev(Abrev)"},
    {"Banque",
     "Code:I!,Num:T5,Nom:T80,Guichet:T5,Abrev:T5,Adr1:T40,Adr2:T40,Adr3:T40,Cp:T10,Ville:T35,"
     "Tel:T15,Email:T80,URL:T128,Rmq:M,IBAN:T4,SWIFT:T11,WebURL:T128,WebIdCpte:S,LogoBanque:T80,"
     "Pays:T40",
     "idxPrimaryKey(Code)P;I_Nom(Nom);I_Abrev(Abrev)"},
};

// Splits at each separator and drops empty pieces, so "a;;b;" gives a and b, and an empty string
// gives nothing.
std::vector<std::string> Decoupe(std::string_view texte, char separateur)
{
    std::vector<std::string> parties;
    std::string partie;
    std::istringstream flux{std::string(texte)};
    while (std::getline(flux, partie, separateur))
        if (!partie.empty())
            parties.push_back(partie);
    return parties;
}

DefChamp LitChamp(const std::string& ecrit)
{
    // Example: "Lib:T80" gives the name Lib and the type T80, hence Texte of width 80; "Code:I!"
    // gives a required Entier.
    const auto deuxPoints = ecrit.find(':');
    DefChamp champ;
    champ.nom = ecrit.substr(0, deuxPoints);
    std::string type = ecrit.substr(deuxPoints + 1);
    // The '!' is removed before the type is matched, so "T3!" is read as T3.
    if (!type.empty() && type.back() == '!') {
        champ.requis = true;
        type.pop_back();
    }
    if (type == "I")
        champ.type = TypeChamp::Entier;
    else if (type == "S")
        champ.type = TypeChamp::Petit;
    else if (type == "F")
        champ.type = TypeChamp::Reel;
    else if (type == "D")
        champ.type = TypeChamp::Date;
    else if (type == "DT")
        champ.type = TypeChamp::DateHeure;
    else if (type == "M")
        champ.type = TypeChamp::Memo;
    else if (type == "A")
        champ.type = TypeChamp::AutoInc;
    else {
        // Any type not listed above lands here, and the digits after its first character become
        // the width: "T30" gives 30.
        champ.type = TypeChamp::Texte;
        champ.largeur = std::stoi(type.substr(1));
    }
    return champ;
}

DefIndex LitIndex(const std::string& ecrit)
{
    // Example: "I_Cptedtnrgenre(Cpte Dt Nr Genre)C" gives that name, four fields split at the
    // spaces, and only sansCasse set.
    const auto ouvrante = ecrit.find('(');
    const auto fermante = ecrit.find(')');
    DefIndex index;
    index.nom = ecrit.substr(0, ouvrante);
    index.champs = Decoupe(ecrit.substr(ouvrante + 1, fermante - ouvrante - 1), ' ');
    // Each option letter after ')' sets its own flag; other letters are ignored, and a repeated
    // letter changes nothing.
    for (char option : ecrit.substr(fermante + 1)) {
        index.primaire = index.primaire || option == 'P';
        index.unique = index.unique || option == 'U';
        index.sansCasse = index.sansCasse || option == 'C';
        index.descendant = index.descendant || option == 'D';
    }
    return index;
}

// Runs once, through SchemaDossier's static; each table keeps the field and index order of its
// text.
std::vector<DefTable> ConstruitSchema()
{
    std::vector<DefTable> schema;
    for (const auto& ecrit : tables) {
        DefTable table;
        table.nom = ecrit.nom;
        for (const auto& champ : Decoupe(ecrit.champs, ','))
            table.champs.push_back(LitChamp(champ));
        for (const auto& index : Decoupe(ecrit.index, ';'))
            table.index.push_back(LitIndex(index));
        schema.push_back(std::move(table));
    }
    return schema;
}

std::string DefinitionColonne(const DefChamp& champ)
{
    const std::string nom = Guillemets(champ.nom);
    std::string sql = nom;
    switch (champ.type) {
    // Example: Lib:T80 gives "Lib" TEXT CHECK (length("Lib") <= 80). A NULL passes a CHECK, so
    // optional fields may stay empty.
    case TypeChamp::Texte: sql += " TEXT CHECK (length(" + nom + ") <= " + std::to_string(champ.largeur) + ")"; break;
    case TypeChamp::Memo: sql += " TEXT"; break;
    // Entier is bounded to 32 bits and Petit to 16 bits, within SQLite's 64-bit INTEGER.
    case TypeChamp::Entier: sql += " INTEGER CHECK (" + nom + " BETWEEN -2147483648 AND 2147483647)"; break;
    case TypeChamp::Petit: sql += " INTEGER CHECK (" + nom + " BETWEEN -32768 AND 32767)"; break;
    // An INTEGER PRIMARY KEY is SQLite's rowid alias, numbered by SQLite when an insert gives no
    // value.
    case TypeChamp::AutoInc: sql += " INTEGER PRIMARY KEY"; break;
    case TypeChamp::Reel: sql += " REAL"; break;
    // A date must be exactly four digits, hyphen, two digits, hyphen, two digits; DateHeure adds a
    // space and hh:mm:ss.
    case TypeChamp::Date: sql += " TEXT CHECK (" + nom + " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]')"; break;
    case TypeChamp::DateHeure:
        sql += " TEXT CHECK (" + nom
               + " GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9][0-9]:[0-9][0-9]:[0-9][0-9]')";
        break;
    }
    // A required text must also be non-empty, since NOT NULL alone would accept ''.
    if (champ.requis) {
        sql += " NOT NULL";
        if (champ.type == TypeChamp::Texte || champ.type == TypeChamp::Memo)
            sql += " CHECK (" + nom + " <> '')";
    }
    return sql;
}

} // namespace

std::string Guillemets(std::string_view nom)
{
    return "\"" + std::string(nom) + "\"";
}

// Linear search by exact name; -1 when the table has no such field.
int DefTable::positionChamp(std::string_view nomChamp) const
{
    for (std::size_t i = 0; i < champs.size(); ++i)
        if (champs[i].nom == nomChamp)
            return static_cast<int>(i);
    return -1;
}

const DefIndex* DefTable::chercheIndex(std::string_view nomIndex) const
{
    // Points into this table's index vector, so it stays valid while the DefTable lives; null when
    // no index has that name.
    for (const auto& i : index)
        if (i.nom == nomIndex)
            return &i;
    return nullptr;
}

const std::vector<DefTable>& SchemaDossier()
{
    // A function-local static is built on the first call only, and the language makes that first
    // initialisation wait for concurrent callers.
    static const std::vector<DefTable> schema = ConstruitSchema();
    return schema;
}

const DefTable& DefinitionTable(std::string_view nom)
{
    for (const auto& table : SchemaDossier())
        if (table.nom == nom)
            return table;
    // An unknown name throws instead of giving a null result, so callers use the reference
    // directly.
    throw ErreurDonnees("La table " + std::string(nom) + " ne fait pas partie du format des dossiers Orvane.");
}

std::size_t LargeurChamp(std::string_view table, std::string_view champ)
{
    const DefTable& definition = DefinitionTable(table);
    const int position = definition.positionChamp(champ);
    // A width is given only for text fields: a missing field, or one of another type, throws
    // instead of giving 0.
    if (position < 0 || definition.champs[static_cast<std::size_t>(position)].type != TypeChamp::Texte)
        throw ErreurDonnees("La table " + definition.nom + " n'a pas de champ texte " + std::string(champ) + ".");
    return static_cast<std::size_t>(definition.champs[static_cast<std::size_t>(position)].largeur);
}

std::string NomIndexPhysique(std::string_view table, std::string_view index)
{
    // Example: "Ecri" and "idxPrimaryKey" give "Ecri.idxPrimaryKey". Index names are shared by the
    // whole SQLite database, so each table's primary index gets a distinct name although every
    // table names it alike.
    return std::string(table) + "." + std::string(index);
}

std::vector<std::string> InstructionsCreationSchema()
{
    std::vector<std::string> instructions;
    for (const auto& table : SchemaDossier()) {
        // Each CREATE TABLE comes before its own indexes, in the order of the description.
        std::string sql = "CREATE TABLE " + Guillemets(table.nom) + " (";
        for (std::size_t i = 0; i < table.champs.size(); ++i)
            sql += (i ? ", " : "") + DefinitionColonne(table.champs[i]);
        // STRICT makes SQLite refuse a value that cannot be stored as the column's declared type.
        sql += ") STRICT";
        instructions.push_back(sql);
        for (const auto& index : table.index) {
            // Example: I_EcriC(EcriC)UC on Viremnt gives CREATE UNIQUE INDEX "Viremnt.I_EcriC" ON
            // "Viremnt" ("EcriC" COLLATE NOCASE). The P flag plays no part here; only U makes an
            // index unique.
            std::string creation = index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ";
            creation += Guillemets(NomIndexPhysique(table.nom, index.nom)) + " ON " + Guillemets(table.nom) + " (";
            for (std::size_t i = 0; i < index.champs.size(); ++i) {
                creation += (i ? ", " : "") + Guillemets(index.champs[i]);
                // NOCASE and DESC are repeated after every field of the index, not chosen per
                // field.
                if (index.sansCasse)
                    creation += " COLLATE NOCASE";
                if (index.descendant)
                    creation += " DESC";
            }
            instructions.push_back(creation + ")");
        }
    }
    return instructions;
}

} // namespace orvane
