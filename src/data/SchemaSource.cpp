/*
 * Reads the main database's schema once, when built: its user_version, every table's column names
 * in upper case, and, per table, the column that alone forms an INTEGER primary key. The queries
 * upper-case their arguments, so table and column names match without regard to ASCII case.
 * PremierManque then compares these names with what TablesLues() asks of a given format version.
 */
#include "data/SchemaSource.h"

#include "common/Texte.h"

namespace orvane {

SchemaSource::SchemaSource(sqlite::Connexion& connexion)
{
    sqlite::Instruction version(connexion, "pragma main.user_version");
    if (version.pas())
        version_ = static_cast<int>(version.entier64(0));
    // Only tables: a view with a known name is not the data Money Manager EX wrote.
    sqlite::Instruction colonnes(connexion, "select t.name, c.name, c.pk, upper(c.type), "
                                            "(select count(*) from pragma_table_info(t.name, 'main') k where k.pk > 0) "
                                            "from main.sqlite_schema t join pragma_table_info(t.name, 'main') c "
                                            "where t.type = 'table'");
    while (colonnes.pas()) {
        const std::string table = MajusculesAscii(colonnes.texte(0));
        colonnes_[table].insert(MajusculesAscii(colonnes.texte(1)));
        // Only a key made of this one column counts: in a table whose key has two columns the
        // count is 2 and nothing is recorded. The type is upper-cased first, so "integer" counts
        // but "INT" does not.
        if (colonnes.entier64(2) == 1 && colonnes.texte(3) == "INTEGER" && colonnes.entier64(4) == 1)
            clesEntieres_[table] = MajusculesAscii(colonnes.texte(1));
    }
}

bool SchemaSource::aTable(std::string_view table) const
{
    return colonnes_.find(MajusculesAscii(table)) != colonnes_.end();
}

bool SchemaSource::aColonne(std::string_view table, std::string_view colonne) const
{
    const auto t = colonnes_.find(MajusculesAscii(table));
    return t != colonnes_.end() && t->second.count(MajusculesAscii(colonne)) > 0;
}

bool SchemaSource::estCleEntiere(std::string_view table, std::string_view colonne) const
{
    const auto t = clesEntieres_.find(MajusculesAscii(table));
    return t != clesEntieres_.end() && t->second == MajusculesAscii(colonne);
}

std::string SchemaSource::PremierManque(const FormatMmex& format) const
{
    for (const TableLue& table : TablesLues()) {
        // Tables the format never reads are skipped whole.
        if (!table.lueEn(format.version))
            continue;
        // An absent table is only reported from the version that requires it; before that version,
        // its columns are not checked either.
        if (!aTable(table.nom)) {
            if (format.version >= table.requiseDe)
                return "la table " + std::string(table.nom) + " est absente";
            continue;
        }
        for (const ColonneLue& colonne : table.colonnes)
            if (ColonneLueEn(colonne, format.version) && format.version >= colonne.requiseDe
                && !aColonne(table.nom, colonne.nom))
                return "la colonne " + std::string(colonne.nom) + " de la table " + std::string(table.nom)
                       + " est absente";
    }
    // An empty text means nothing is missing.
    return {};
}

} // namespace orvane
