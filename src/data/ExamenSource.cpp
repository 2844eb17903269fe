#include "data/ExamenSource.h"

#include "common/Chemins.h"
#include "common/Erreurs.h"
#include "common/MessageSysteme.h"
#include "common/Texte.h"
#include "data/CategoriesImbriquees.h"
#include "data/CodesCategories.h"
#include "data/OuvertureSource.h"
#include "data/PresentationSource.h"
#include "data/SchemaSource.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <vector>

namespace orvane {

namespace {

constexpr const char* pasUneBase = "Ce fichier n'est pas une base de données Money Manager EX.";
// How to make a copy that the assistant reads: Money Manager EX asks for the password on opening,
// and its « Save as » offers both kinds of file.
constexpr const char* commentDechiffrer
    = "Ouvrez-le dans Money Manager EX avec son mot de passe, enregistrez-en une copie non chiffrée par « Fichier > "
      "Enregistrer la base de données sous… » en choisissant le type non chiffré (.mmb), puis choisissez cette "
      "copie ici.";
constexpr const char* commentDechiffrerSuite
    = "ouvrez-le dans Money Manager EX avec son mot de passe, enregistrez-en une copie non chiffrée par « Fichier > "
      "Enregistrer la base de données sous… » en choisissant le type non chiffré (.mmb), puis choisissez cette "
      "copie ici.";

// "3 000": groups of three digits parted by a no-break space.
std::string NombreGroupe(std::int64_t n)
{
    std::string chiffres = std::to_string(n < 0 ? -n : n);
    std::string texte;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0)
            texte += "\u00A0";
        texte += chiffres[i];
    }
    return (n < 0 ? "-" : "") + texte;
}

std::string Quantite(std::int64_t n, const std::string& singulier, const std::string& pluriel)
{
    return NombreGroupe(n) + " " + (n >= 2 || n <= -2 ? pluriel : singulier);
}

// The messages name no path: the wizard shows them under the file's name, the batch
// converter after it.
void VerifieFichier(const std::filesystem::path& fichier)
{
    std::error_code erreur;
    const auto etat = std::filesystem::status(fichier, erreur);
    if (!std::filesystem::exists(etat))
        throw ErreurDonnees("Ce fichier est introuvable.");
    if (!std::filesystem::is_regular_file(etat))
        throw ErreurDonnees("Ce chemin n'est pas un fichier : choisissez le fichier de données de Money Manager EX "
                            "(extension .mmb).");
    std::ifstream lecture(fichier, std::ios::binary);
    if (!lecture)
        throw ErreurDonnees("Ce fichier ne peut pas être lu (" + MessageSysteme(errno) + ").");
    std::string debut(4096, '\0');
    lecture.read(debut.data(), static_cast<std::streamsize>(debut.size()));
    debut.resize(static_cast<std::size_t>(lecture.gcount()));
    // Every SQLite database starts with these 16 bytes; an empty or foreign file does not.
    if (debut.compare(0, 16, std::string_view("SQLite format 3\0", 16)) != 0) {
        // Money Manager EX encrypts a whole file, its first bytes included: what is left looks
        // like noise, where a foreign document is most often text.
        if (MajusculesAscii(TexteChemin(fichier.extension())) == ".EMB")
            throw ErreurDonnees(
                std::string("Ce fichier Money Manager EX est chiffré (extension .emb) : cet assistant ne "
                            "lit que les fichiers non chiffrés. ")
                + commentDechiffrer);
        if (std::any_of(debut.begin(), debut.end(), [](char c) {
                const auto octet = static_cast<unsigned char>(c);
                return (octet < 0x20 && octet != '\t' && octet != '\n' && octet != '\r' && octet != '\f')
                       || octet == 0x7F;
            }))
            throw ErreurDonnees(std::string("Ce fichier est chiffré ou illisible : ce n'est pas une base de données "
                                            "en clair. S'il s'agit d'un fichier Money Manager EX chiffré (.emb), ")
                                + commentDechiffrerSuite);
        throw ErreurDonnees(pasUneBase);
    }
    const auto annexe = AnnexeEnAttente(fichier);
    if (!annexe.empty())
        throw ErreurDonnees(MessageAnnexeEnAttente("Ce fichier", annexe));
}

FormatMmex VerifieVersion(const SchemaSource& schema)
{
    const auto tables = {"INFOTABLE_V1", "ACCOUNTLIST_V1", "CHECKINGACCOUNT_V1", "CURRENCYFORMATS_V1"};
    if (std::none_of(tables.begin(), tables.end(), [&](const char* table) { return schema.aTable(table); }))
        throw ErreurDonnees(pasUneBase);
    const int version = schema.version();
    if (version > versionMmexLaPlusRecente)
        throw ErreurDonnees(
            "Ce fichier a été enregistré par une version de Money Manager EX plus récente que celles que "
            "cet assistant sait lire (base de données version "
            + std::to_string(version) + " ; versions lues : " + std::string(versionsMmexLues) + ").");
    const auto format = FormatDeVersion(version);
    if (!format)
        throw ErreurDonnees("Ce fichier indique la base de données version " + std::to_string(version)
                            + ", qu'aucune version de Money Manager EX n'a écrite (versions lues : "
                            + std::string(versionsMmexLues)
                            + ") : il est endommagé ou n'a pas été écrit par Money Manager EX.");
    const std::string manque = schema.PremierManque(*format);
    if (!manque.empty())
        throw ErreurDonnees("Ce fichier est incomplet : " + manque + ".");
    return *format;
}

[[noreturn]] void TropDeSousCategories(const std::string& nom, std::int64_t categ, const char* niveaux)
{
    throw ErreurDonnees("La catégorie « " + nom + " » (n° " + std::to_string(categ)
                        + ") du fichier Money Manager EX compte plus de 999 sous-catégories" + niveaux
                        + ", ce qu'un dossier Orvane ne peut pas recevoir. Regroupez-en dans Money Manager EX, puis "
                          "recommencez.");
}

// The dossier codes a category as its id × 1000 plus its number: at most 999 sub-categories.
void VerifieCategories(const std::vector<CategorieImbriquee>& categories)
{
    for (const PlaceCategorie& place : ReplieCategories(categories))
        if (place.sousCateg > sousCategoriesParCategorie) {
            std::string nom;
            for (const auto& c : categories)
                if (c.id == place.categ)
                    nom = c.nom;
            TropDeSousCategories(nom, place.categ, " à tous niveaux");
        }
}

// The same for a file with sub-categories of their own table.
void VerifieSousCategories(sqlite::Connexion& connexion)
{
    const auto [nombre, categ] = CodesCategories(connexion).plusGrandNombre();
    if (nombre <= sousCategoriesParCategorie)
        return;
    sqlite::Instruction nom(connexion, "select CATEGNAME from main.CATEGORY_V1 where cast(CATEGID as integer) = ?1");
    nom.lieEntier(1, categ);
    TropDeSousCategories(nom.pas() ? nom.texte(0) : std::string(), categ, "");
}

std::int64_t Nombre(sqlite::Connexion& connexion, const std::string& sql)
{
    sqlite::Instruction nombre(connexion, sql);
    nombre.pas();
    return nombre.entier64(0);
}

// The ids that identify a row for the migration. SQLite keeps an INTEGER PRIMARY KEY unique;
// any other declaration lets a damaged file repeat an id, and its rows would be read twice.
struct IdentifiantLu {
    const char* table;
    const char* colonne;
};
constexpr IdentifiantLu identifiants[] = {
    {"CURRENCYFORMATS_V1", "CURRENCYID"}, {"CATEGORY_V1", "CATEGID"},
    {"SUBCATEGORY_V1", "SUBCATEGID"},     {"PAYEE_V1", "PAYEEID"},
    {"ACCOUNTLIST_V1", "ACCOUNTID"},      {"ASSETS_V1", "ASSETID"},
    {"CHECKINGACCOUNT_V1", "TRANSID"},    {"BILLSDEPOSITS_V1", "BDID"},
};

constexpr const char* endommage = "Ce fichier est endommagé : ";

// A database error while reading: the file is damaged.
template <typename Lecture> auto Lit(Lecture lecture)
{
    try {
        return lecture();
    } catch (const ErreurDonnees& e) {
        throw ErreurDonnees("Ce fichier est endommagé : il ne peut pas être lu comme une base de données Money Manager "
                            "EX. ("
                            + std::string(e.what()) + ")");
    }
}

// The first row of a statement, its columns as texts; none when it has no row.
std::optional<std::vector<std::string>> PremiereLigne(sqlite::Connexion& connexion, const std::string& sql)
{
    return Lit([&]() -> std::optional<std::vector<std::string>> {
        sqlite::Instruction instruction(connexion, sql);
        if (!instruction.pas())
            return std::nullopt;
        std::vector<std::string> ligne;
        ligne.reserve(static_cast<std::size_t>(instruction.nombreColonnes()));
        for (int i = 0; i < instruction.nombreColonnes(); ++i)
            ligne.push_back(instruction.texte(i));
        return ligne;
    });
}

// "le compte « Livret » (n° 3)", leaving out what the row does not have.
std::string NomCompte(const std::string& id, const std::string& nom)
{
    std::string texte = "le compte";
    if (!Coupe(nom).empty())
        texte += " « " + TexteCourt(nom) + " »";
    if (!id.empty())
        texte += (Coupe(nom).empty() ? " n° " : " (n° ") + TexteCourt(id) + (Coupe(nom).empty() ? "" : ")");
    else
        texte += " sans numéro";
    return texte;
}

constexpr const char* choixDeviseDeBase
    = "Choisissez la devise de base dans Money Manager EX (menu Outils > Options, onglet Général, « Devise de "
      "base »), enregistrez le fichier, puis recommencez.";

// The dossier's currency is the file's base currency: one row of INFOTABLE_V1 naming a currency
// row, its id read as every id of the file is read.
void VerifieDeviseDeBase(sqlite::Connexion& connexion)
{
    const auto base = PremiereLigne(
        connexion, "select count(*), max(i.INFOVALUE), max(trim(i.INFOVALUE) <> '' and exists (select 1 from "
                   "main.CURRENCYFORMATS_V1 c where cast(c.CURRENCYID as integer) = cast(i.INFOVALUE as integer) and "
                   "cast(i.INFOVALUE as integer) > 0)) from main.INFOTABLE_V1 i where upper(i.INFONAME) = "
                   "'BASECURRENCYID'");
    if (!base || (*base)[0] != "1" || Coupe((*base)[1]).empty())
        throw ErreurDonnees(std::string("Ce fichier n'indique pas sa devise de base, qui sera celle du dossier. ")
                            + choixDeviseDeBase);
    if ((*base)[2] != "1")
        throw ErreurDonnees(endommage + std::string("sa devise de base, n° ") + TexteCourt((*base)[1])
                            + ", n'existe pas dans sa table des devises. " + choixDeviseDeBase);
}

// Damage to the file as a whole, which no row of the dossier could be right with.
void VerifieCoherence(sqlite::Connexion& connexion, const SchemaSource& schema, const FormatMmex& format)
{
    for (const auto& id : identifiants) {
        if (!schema.aColonne(id.table, id.colonne) || schema.estCleEntiere(id.table, id.colonne))
            continue;
        const std::string t(id.table), c(id.colonne);
        if (const auto double_
            = PremiereLigne(connexion, "select " + c + " from main." + t + " where " + c + " is not null group by " + c
                                           + " having count(*) > 1 limit 1"))
            throw ErreurDonnees(endommage + std::string("l'identifiant ") + (*double_)[0]
                                + " figure plusieurs fois dans la colonne " + c + " de la table " + t
                                + ". Réparez-le avec Money Manager EX ou reprenez une sauvegarde, puis recommencez.");
    }
    VerifieDeviseDeBase(connexion);
    if (const auto compte
        = PremiereLigne(connexion,
                        "select a.ACCOUNTID, a.ACCOUNTNAME, a.CURRENCYID from main.ACCOUNTLIST_V1 a where not exists "
                        "(select 1 from main.CURRENCYFORMATS_V1 c where cast(c.CURRENCYID as integer) = "
                        "cast(a.CURRENCYID as integer)) order by a.ACCOUNTID limit 1"))
        throw ErreurDonnees(
            endommage + NomCompte((*compte)[0], (*compte)[1]) + " a pour devise "
            + ((*compte)[2].empty() ? std::string("un numéro vide") : "le n° " + TexteCourt((*compte)[2]))
            + ", qui n'existe pas dans sa table des devises. Choisissez sa devise dans Money Manager "
              "EX, puis recommencez.");
    // A category is coded by its id × 1000 plus the number of its sub-category, on 32 bits. A
    // nested category below the top is numbered under its top category: its own id is no code.
    const std::string enTete = format.categoriesImbriquees
                                   ? " and (c.PARENTID is null or cast(c.PARENTID as integer) = cast(c.CATEGID as "
                                     "integer) or not exists (select 1 from main.CATEGORY_V1 p where cast(p.CATEGID as "
                                     "integer) = cast(c.PARENTID as integer)))"
                                   : "";
    if (const auto categorie
        = PremiereLigne(connexion,
                        "select c.CATEGID, c.CATEGNAME from main.CATEGORY_V1 c where cast(c.CATEGID as integer) not "
                        "between -2147483 and 2147482"
                            + enTete + " order by c.CATEGID limit 1"))
        throw ErreurDonnees("La catégorie « " + TexteCourt((*categorie)[1])
                            + " » du fichier Money Manager EX (table CATEGORY_V1, colonne CATEGID) porte le numéro « "
                            + TexteCourt((*categorie)[0])
                            + " », trop grand pour un dossier Orvane, qui code une catégorie par son numéro × 1000 "
                              "(numéros de -2147483 à 2147482). Regroupez ses opérations dans une autre catégorie "
                              "dans Money Manager EX, puis recommencez.");
}

// The tables of Money Manager EX that the dossier has no place for, in the order they are said.
struct GenreNonRepris {
    const char* table;
    const char* pluriel;
    const char* singulier;
};
constexpr GenreNonRepris genresNonRepris[] = {
    {"STOCK_V1", "titres", "titre"},
    {"STOCKHISTORY_V1", "cours historiques de titres", "cours historique de titre"},
    {"SHAREINFO_V1", "détails d'opérations sur titres (parts, prix, commission)",
     "détail d'opération sur titres (parts, prix, commission)"},
    {"TRANSLINK_V1", "liens d'opérations vers des titres ou des biens", "lien d'opération vers un titre ou un bien"},
    {"ASSETCLASS_V1", "classes d'actifs", "classe d'actifs"},
    {"ASSETCLASS_STOCK_V1", "titres rattachés à une classe d'actifs", "titre rattaché à une classe d'actifs"},
    {"BUDGETYEAR_V1", "budgets", "budget"},
    {"BUDGETTABLE_V1", "lignes de budget", "ligne de budget"},
    {"ATTACHMENT_V1", "pièces jointes", "pièce jointe"},
    {"TAG_V1", "étiquettes", "étiquette"},
    {"TAGLINK_V1", "étiquettes posées", "étiquette posée"},
    {"CUSTOMFIELD_V1", "champs personnalisés", "champ personnalisé"},
    {"CUSTOMFIELDDATA_V1", "valeurs de champs personnalisés", "valeur de champ personnalisé"},
    {"REPORT_V1", "rapports personnalisés", "rapport personnalisé"},
};
// The program's own settings and usage figures: nothing a user enters or would miss.
constexpr const char* tablesDuProgramme[] = {"SETTING_V1", "USAGE_V1"};

std::string IdentifiantSql(const std::string& nom)
{
    std::string texte = "\"";
    for (const char c : nom)
        texte += c == '"' ? std::string("\"\"") : std::string(1, c);
    return texte + "\"";
}

// What the file holds that no importer reads, counted table by table: the known kinds in their
// order, the trash, then every other table with rows, by name.
std::vector<ContenuNonRepris> NonRepris(sqlite::Connexion& connexion, const FormatMmex& format,
                                        std::int64_t operationsCorbeille)
{
    std::vector<std::string> tables;
    {
        sqlite::Instruction liste(connexion, "select name from main.sqlite_schema where type = 'table' and name not "
                                             "like 'sqlite\\_%' escape '\\' order by upper(name)");
        while (liste.pas())
            tables.push_back(liste.texte(0));
    }
    const auto lue = [&](const std::string& majuscules) {
        return std::any_of(TablesLues().begin(), TablesLues().end(),
                           [&](const TableLue& t) { return t.nom == majuscules && t.lueEn(format.version); })
               || std::any_of(std::begin(tablesDuProgramme), std::end(tablesDuProgramme),
                              [&](const char* t) { return majuscules == t; });
    };
    const auto lignes = [&](const std::string& table) {
        return Nombre(connexion, "select count(*) from main." + IdentifiantSql(table));
    };
    std::vector<ContenuNonRepris> contenus;
    std::vector<std::string> autres;
    for (const auto& genre : genresNonRepris)
        for (const auto& table : tables)
            if (MajusculesAscii(table) == genre.table && !lue(genre.table))
                if (const std::int64_t n = lignes(table); n > 0)
                    contenus.push_back({genre.pluriel, n, genre.singulier});
    if (operationsCorbeille > 0)
        contenus.push_back({"opérations de la corbeille", operationsCorbeille, "opération de la corbeille"});
    for (const auto& table : tables) {
        const std::string majuscules = MajusculesAscii(table);
        if (lue(majuscules)
            || std::any_of(std::begin(genresNonRepris), std::end(genresNonRepris),
                           [&](const GenreNonRepris& g) { return majuscules == g.table; }))
            continue;
        if (const std::int64_t n = lignes(table); n > 0)
            contenus.push_back({"lignes de la table " + table, n, "ligne de la table " + table});
    }
    return contenus;
}

} // namespace

std::string ContenuNonRepris::Texte() const
{
    return Quantite(nombre, singulier.empty() ? quoi : singulier, quoi);
}

std::string ExamenSource::Resume() const
{
    return "Money Manager EX, base de données version " + std::to_string(version) + " : "
           + Quantite(nombreComptes, "compte", "comptes") + ", " + Quantite(nombreOperations, "opération", "opérations")
           + ".";
}

std::string ExamenSource::ResumeNonRepris() const
{
    if (nonRepris.empty())
        return {};
    std::string texte = "Non repris : ";
    for (std::size_t i = 0; i < nonRepris.size(); ++i) {
        if (i > 0)
            texte += ", ";
        texte += nonRepris[i].Texte();
    }
    return texte + ".";
}

namespace {

[[noreturn]] void RefuseAbime(const std::string& constat)
{
    throw ErreurDonnees(std::string(endommage) + "SQLite y trouve des pages ou des index abîmés (" + constat
                        + "). Ouvrez-le avec Money Manager EX ou reprenez une sauvegarde, puis recommencez.");
}

void VerifieIntegriteSansRefus(sqlite::Connexion& connexion)
{
    // A damaged page would only be met in the middle of the run, and SQLite would then speak
    // of memory or of a malformed image: the whole file is read once first.
    if (const auto controle = PremiereLigne(connexion, "pragma quick_check(1)"); !controle || (*controle)[0] != "ok")
        RefuseAbime(controle ? TexteCourt((*controle)[0]) : std::string("aucune réponse"));
    // An index that lacks rows of its table, or holds more, would make a reading through it
    // see other rows than the table holds, without a word; the quick check does not compare
    // them. Each index's rows are counted against its table's: SQLite's full check would compare
    // every entry, at about a tenth of the run's time at a million transactions.
    const auto indexes = Lit([&] {
        std::vector<std::pair<std::string, std::string>> liste;
        sqlite::Instruction instruction(
            connexion, "select i.name, i.tbl_name from main.sqlite_schema i where i.type = 'index' and "
                       "i.sql is not null and i.sql not like '% where %' order by i.tbl_name, i.name");
        while (instruction.pas())
            liste.emplace_back(instruction.texte(0), instruction.texte(1));
        return liste;
    });
    std::string table;
    std::int64_t lignesTable = 0;
    for (const auto& [index, tableIndex] : indexes) {
        if (tableIndex != table) {
            table = tableIndex;
            lignesTable = Lit([&] {
                return Nombre(connexion, "select count(*) from main." + IdentifiantSql(table) + " not indexed");
            });
        }
        const std::int64_t lignesIndex = Lit([&] {
            return Nombre(connexion, "select count(*) from main." + IdentifiantSql(table) + " indexed by "
                                         + IdentifiantSql(index));
        });
        if (lignesIndex != lignesTable)
            RefuseAbime("l'index " + index + " de la table " + table + " compte "
                        + Quantite(lignesIndex, "ligne", "lignes") + ", la table " + NombreGroupe(lignesTable));
    }
}

ExamenSource ExamineSansRefus(const std::filesystem::path& fichier,
                              const std::function<void(sqlite::Connexion&)>& integrite)
{
    VerifieFichier(fichier);
    sqlite::Connexion connexion = Lit([&] { return OuvreSourceLectureSeule(fichier); });
    const SchemaSource schema = Lit([&] { return SchemaSource(connexion); });
    const FormatMmex format = VerifieVersion(schema);
    integrite(connexion);
    if (format.categoriesImbriquees)
        VerifieCategories(Lit([&] { return LitCategoriesImbriquees(connexion); }));
    else
        Lit([&] { VerifieSousCategories(connexion); });
    VerifieCoherence(connexion, schema, format);
    ExamenSource examen;
    examen.version = format.version;
    examen.nombreComptes = Lit([&] { return Nombre(connexion, "select count(*) from main.ACCOUNTLIST_V1"); });
    const std::int64_t corbeille = Lit([&] { return NombreOperationsCorbeille(connexion, format); });
    examen.nombreOperations
        = Lit([&] { return Nombre(connexion, "select count(*) from main.CHECKINGACCOUNT_V1") - corbeille; });
    examen.nonRepris = Lit([&] { return NonRepris(connexion, format, corbeille); });
    return examen;
}

// Every error met while examining, a database error included, says why the file is refused.
template <typename Examen> auto Refuse(Examen examen)
{
    try {
        return examen();
    } catch (const SourceRefusee&) {
        throw;
    } catch (const ErreurDonnees& e) {
        throw SourceRefusee(e.what());
    }
}

} // namespace

ExamenSource ExamineSource(const std::filesystem::path& fichier,
                           const std::function<void(sqlite::Connexion&)>& integrite)
{
    return Refuse([&] { return ExamineSansRefus(fichier, integrite); });
}

void VerifieIntegrite(sqlite::Connexion& connexion)
{
    Refuse([&] { VerifieIntegriteSansRefus(connexion); });
}

} // namespace orvane
