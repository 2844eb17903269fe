/*
 * Builds, in the connection's temp database, tables and views that carry the names of the file's
 * tables but have the 1.3 columns. Statements that name no schema find the temp objects before the
 * file's own. For each table the readers know, PresenteTable builds every column through
 * Expression, and makes nothing when every expression is the bare column. Nested categories are
 * folded first into temp tables that those expressions join.
 */
#include "data/PresentationSource.h"

#include "common/Erreurs.h"
#include "data/VersionsMmex.h"

#include <algorithm>
#include <string>

namespace orvane {

namespace {

constexpr int version13 = 7;

// Split rows are looked up by parent id: presented as indexed tables rather than views.
bool EstTableDeVentilations(std::string_view table)
{
    return table == "SPLITTRANSACTIONS_V1" || table == "BUDGETSPLITTRANSACTIONS_V1";
}

std::string ListeColonnes(const TableLue& table)
{
    std::string liste;
    for (const ColonneLue& colonne : table.colonnes)
        if (ColonneLueEn(colonne, version13))
            liste += (liste.empty() ? "" : ", ") + std::string(colonne.nom);
    return liste;
}

// An id of the file, as Money Manager EX reads it: through SQLite's reading of an integer,
// which takes '1', '1.0', ' 11' and 1.0 as 1 or 11 and a text that is no number as 0.
std::string IdLu(const std::string& colonne, bool aRelire)
{
    // Example: with aRelire, t.CATEGID becomes cast(t.CATEGID as integer); without it, t.CATEGID
    // is returned unchanged.
    return aRelire ? "cast(" + colonne + " as integer)" : colonne;
}

// Whether some id of the table is stored otherwise than as an integer (a text, a real): its
// ids are then presented read by IdLu, so that every reader (the importers, their joins, the
// self-check) meets integers only. A file written by Money Manager EX has none, and its tables
// are read as they are.
bool IdsARelire(sqlite::Connexion& connexion, const TableLue& table, const SchemaSource& schema)
{
    // One typeof test is added per identifier column that the file has and that is not an integer
    // key. Two such columns A and B give "typeof(A) not in (...) or typeof(B) not in (...)".
    std::string condition;
    for (const ColonneLue& colonne : table.colonnes)
        if (EstIdentifiant(colonne) && schema.aColonne(table.nom, colonne.nom)
            && !schema.estCleEntiere(table.nom, colonne.nom))
            condition += (condition.empty() ? "" : " or ") + std::string("typeof(") + std::string(colonne.nom)
                         + ") not in ('integer', 'null')";
    // With no column to test, no query runs and the ids are read as they are.
    if (condition.empty())
        return false;
    sqlite::Instruction lecture(connexion, "select exists (select 1 from main." + std::string(table.nom) + " where "
                                               + condition + ")");
    lecture.pas();
    return lecture.entier64(0) != 0;
}

// The expression that gives one column of the 1.3 shape from the file's table "t".
std::string Expression(const TableLue& table, const ColonneLue& colonne, const SchemaSource& schema,
                       const FormatMmex& format, bool categoriesRepliees, bool idsARelire)
{
    const std::string nom(colonne.nom);
    // CATEGID comes from the mapping row found by the join in PresenteTable, and falls back to the
    // file's own id when no row matches. SUBCATEGID defaults to -1.
    if (categoriesRepliees && nom == "CATEGID")
        return "coalesce(m.CATEGID, " + IdLu("t.CATEGID", idsARelire) + ")";
    if (categoriesRepliees && nom == "SUBCATEGID")
        return "coalesce(m.SUBCATEGID, -1)";
    if (!schema.aColonne(table.nom, colonne.nom))
        return "NULL";
    if (format.datesAvecHeure && nom == "TRANSDATE")
        return "case when substr(t.TRANSDATE, 11, 1) = 'T' then substr(t.TRANSDATE, 1, 10) else t.TRANSDATE end";
    if (EstIdentifiant(colonne))
        return IdLu("t." + nom, idsARelire);
    return "t." + nom;
}

void PresenteTable(sqlite::Connexion& connexion, const TableLue& table, const SchemaSource& schema,
                   const FormatMmex& format)
{
    const std::string nom(table.nom);
    if (!schema.aTable(table.nom)) {
        // A table the version predates is created empty, so the readers' statements still compile;
        // a table the version should have is left missing.
        if (format.version < table.requiseDe)
            connexion.execute("create table temp." + nom + " (" + ListeColonnes(table) + ")");
        return; // a needed table that is missing: the source check has refused the file
    }
    // Folding applies to each table whose 1.3 columns include SUBCATEGID, except CATEGORY_V1,
    // which the folding replaces whole.
    const bool categoriesRepliees = format.categoriesImbriquees && table.nom != "CATEGORY_V1"
                                    && std::any_of(table.colonnes.begin(), table.colonnes.end(),
                                                   [](const ColonneLue& c) { return c.nom == "SUBCATEGID"; });
    const bool corbeille = format.corbeille && table.nom == "CHECKINGACCOUNT_V1";
    const bool idsARelire = IdsARelire(connexion, table, schema);
    bool identique = !categoriesRepliees && !corbeille && !idsARelire;
    std::string selection;
    for (const ColonneLue& colonne : table.colonnes) {
        if (!ColonneLueEn(colonne, version13))
            continue;
        const std::string expression = Expression(table, colonne, schema, format, categoriesRepliees, idsARelire);
        // Stays true only while each expression is the bare t.<name>; then the file's table
        // already has the 1.3 shape and nothing is created.
        identique = identique && expression == "t." + std::string(colonne.nom);
        selection += (selection.empty() ? "" : ", ") + expression + " as " + std::string(colonne.nom);
    }
    if (identique)
        return;
    std::string sql = "select " + selection + " from main." + nom + " t";
    if (categoriesRepliees)
        sql += " left outer join temp.CorrespondanceCategories m on (m.ID = " + IdLu("t.CATEGID", idsARelire) + ")";
    if (corbeille)
        sql += " where coalesce(t.DELETEDTIME, '') = ''";
    if (EstTableDeVentilations(table.nom)) {
        // Split tables are copied in file order and indexed on TRANSID, since a view over the file
        // offers no such index.
        connexion.execute("create table temp." + nom + " as " + sql + " order by t.rowid");
        connexion.execute("create index temp." + nom + "_TRANSID on " + nom + " (TRANSID)");
    } else {
        connexion.execute("create view temp." + nom + " as " + sql);
    }
}

void ReplieCategoriesImbriquees(sqlite::Connexion& connexion)
{
    // Each place gives one row in either the category table or, when sousCateg >= 0, the
    // sub-category table, and always one mapping row from the file's id to the pair.
    const auto places = ReplieCategories(LitCategoriesImbriquees(connexion));
    connexion.execute("create table temp.CATEGORY_V1 (CATEGID integer, CATEGNAME text);\n"
                      "create table temp.SUBCATEGORY_V1 (SUBCATEGID integer, SUBCATEGNAME text, CATEGID integer);\n"
                      "create table temp.CorrespondanceCategories (ID integer primary key, CATEGID integer, "
                      "SUBCATEGID integer)");
    sqlite::Instruction categorie(connexion, "insert into temp.CATEGORY_V1 values (?1, ?2)");
    sqlite::Instruction sousCategorie(connexion, "insert into temp.SUBCATEGORY_V1 values (?1, ?2, ?3)");
    sqlite::Instruction correspondance(connexion, "insert into temp.CorrespondanceCategories values (?1, ?2, ?3)");
    for (const PlaceCategorie& place : places) {
        if (place.sousCateg < 0) {
            categorie.lieEntier(1, place.categ);
            categorie.lieTexte(2, place.nom);
            categorie.executeEtReinitialise();
        } else {
            sousCategorie.lieEntier(1, place.sousCateg);
            sousCategorie.lieTexte(2, place.nom);
            sousCategorie.lieEntier(3, place.categ);
            sousCategorie.executeEtReinitialise();
        }
        correspondance.lieEntier(1, place.id);
        correspondance.lieEntier(2, place.categ);
        correspondance.lieEntier(3, place.sousCateg);
        correspondance.executeEtReinitialise();
    }
}

} // namespace

std::vector<CategorieImbriquee> LitCategoriesImbriquees(sqlite::Connexion& connexion)
{
    std::vector<CategorieImbriquee> categories;
    sqlite::Instruction lecture(connexion, "select CATEGID, CATEGNAME, PARENTID from main.CATEGORY_V1 "
                                           "where CATEGID is not null order by CATEGID");
    while (lecture.pas())
        categories.push_back({lecture.entier64(0), lecture.texte(1), lecture.estNull(2) ? -1 : lecture.entier64(2)});
    return categories;
}

void PresenteEnVersion13(sqlite::Connexion& connexion, const SchemaSource& schema, const FormatMmex& format)
{
    // Folding comes first, so the mapping table exists before any view that joins it.
    if (format.categoriesImbriquees && schema.aTable("CATEGORY_V1"))
        ReplieCategoriesImbriquees(connexion);
    for (const TableLue& table : TablesLues()) {
        // Tables not in the 1.3 shape are skipped. With nested categories, so are tables that the
        // file's version does not read.
        if (!table.lueEn(version13) || (format.categoriesImbriquees && !table.lueEn(format.version)))
            continue;
        if (format.categoriesImbriquees && table.nom == "CATEGORY_V1")
            continue;
        PresenteTable(connexion, table, schema, format);
    }
}

FormatMmex PresenteEnVersion13(sqlite::Connexion& connexion)
{
    const SchemaSource schema(connexion);
    const auto format = FormatDeVersion(schema.version());
    if (!format)
        throw ErreurDonnees("base de données version " + std::to_string(schema.version())
                            + ", que cet assistant ne sait pas lire (versions lues : " + std::string(versionsMmexLues)
                            + ")");
    PresenteEnVersion13(connexion, schema, *format);
    return *format;
}

std::int64_t NombreOperationsCorbeille(sqlite::Connexion& connexion, const FormatMmex& format)
{
    // A format with no trash leaves nothing out.
    if (!format.corbeille)
        return 0;
    sqlite::Instruction nombre(connexion, "select count(*) from main.CHECKINGACCOUNT_V1 "
                                          "where coalesce(DELETEDTIME, '') <> ''");
    nombre.pas();
    return nombre.entier64(0);
}

} // namespace orvane
