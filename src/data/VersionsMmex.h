#pragma once
// What each database version of Money Manager EX changed in the tables that the migration
// reads: the one place where versions differ. The source check and the readers both use it,
// so a new version is one entry more.
#include <optional>
#include <string_view>
#include <vector>

namespace orvane {

// The newest database version this program reads.
constexpr int versionMmexLaPlusRecente = 21;
// The versions read, for the messages: « 0 à 7 et 15 à 21 ».
constexpr std::string_view versionsMmexLues = "0 à 7 et 15 à 21";

// How a file of one database version stores what the migration reads.
struct FormatMmex {
    int version;
    bool categoriesImbriquees; // one CATEGORY_V1 with PARENTID, no SUBCATEGORY_V1 nor SUBCATEGID
    bool corbeille;            // CHECKINGACCOUNT_V1.DELETEDTIME: a deleted transaction waits there
    bool datesAvecHeure;       // TRANSDATE "YYYY-MM-DDTHH:MM:SS"
};

// The format of a database version; none for a version no Money Manager EX has written.
std::optional<FormatMmex> FormatDeVersion(int version);

// A column the migration reads. It belongs to the files of versions [de, a]; in a file older
// than requiseDe it may be missing and then reads as NULL.
struct ColonneLue {
    std::string_view nom;
    int requiseDe = 0;
    int de = 0;
    int a = versionMmexLaPlusRecente;
};

// A table the migration reads. In a file older than requiseDe it may be missing and then has
// no rows.
struct TableLue {
    std::string_view nom;
    int requiseDe;
    int de;
    int a;
    std::vector<ColonneLue> colonnes;

    bool lueEn(int version) const { return version >= de && version <= a; }
};

const std::vector<TableLue>& TablesLues();

// A column that holds an id (of its row or of another table's row): its name ends in ID.
inline bool EstIdentifiant(const ColonneLue& colonne)
{
    return colonne.nom.size() > 2 && colonne.nom.substr(colonne.nom.size() - 2) == "ID";
}

inline bool ColonneLueEn(const ColonneLue& colonne, int version)
{
    return version >= colonne.de && version <= colonne.a;
}

} // namespace orvane
