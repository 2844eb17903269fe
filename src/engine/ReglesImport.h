#pragma once
// Rules that several importers share: the category code, the free label of a row that keeps
// its source id, and the last code stored in the dossier's parameters after an import.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

class BaseDossier;
class CodesCategories;
class TableDossier;
struct DefRequete;

// The code of a category, CategId × 1000, plus SubCategId when it is greater than 0 (the
// code of a sub-category). Computed on 64 bits: a code the dossier cannot hold is refused
// when the row is posted.
inline std::int64_t CodeRubrique(std::int64_t categId, std::int64_t subCategId)
{
    return categId * 1000 + (subCategId > 0 ? subCategId : 0);
}

// The category a row (transaction, split, scheduled transaction, payee) takes, as Money Manager
// EX shows it: its category and sub-category when the file has that pair; its category alone
// when the sub-category is missing or belongs to another category; no category when the
// category is missing or none (0 or -1). `avertissement` says why when the row changes meaning.
struct RubriqueLigne {
    std::optional<std::int64_t> code;
    std::string avertissement; // empty when the row is taken as it stands
};
RubriqueLigne RubriqueDeLaLigne(const CodesCategories& codes, std::int64_t categ, std::int64_t sousCateg);

// The label of a new Tiers, Compte or Immo row: the name without surrounding blanks, or, when
// a row of the table already carries exactly that label (case counts), that name, one blank
// and the source id.
std::string LibelleLibre(TableDossier& table, std::string_view nom, std::int64_t id);

// Runs the statement that stores an importer's last code (its one parameter).
void EnregistreDerCode(BaseDossier& dossier, const DefRequete& requete, std::int64_t code);

} // namespace orvane
