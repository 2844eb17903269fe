/*
 * Lists, for each row of a dossier table picked by an SQL condition, the fields that hold a value,
 * in the order the table's definition gives them, as "Field=value" texts a test can compare whole.
 */
#include "support/ChampsDossier.h"

#include "data/SchemaDossier.h"
#include "support/Banc.h"

namespace test {

std::vector<std::vector<std::string>> ChampsRenseignes(const std::filesystem::path& fichier, const std::string& table,
                                                       const std::string& condition)
{
    const auto& champs = orvane::DefinitionTable(table).champs;
    std::string colonnes;
    for (const auto& champ : champs)
        colonnes += (colonnes.empty() ? "\"" : ", \"") + champ.nom + "\"";
    std::vector<std::vector<std::string>> resultat;
    for (const auto& ligne :
         Requete(fichier, "SELECT " + colonnes + " FROM \"" + table + "\" WHERE " + condition + " ORDER BY rowid")) {
        std::vector<std::string> renseignes;
        for (std::size_t i = 0; i < champs.size(); ++i)
            if (ligne[i] != "<null>")
                renseignes.push_back(champs[i].nom + "=" + ligne[i]);
        resultat.push_back(std::move(renseignes));
    }
    return resultat;
}

} // namespace test
