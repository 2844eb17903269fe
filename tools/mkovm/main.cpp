// Writes the template dossier "Orvane10.ovm" from the dossier format defined in the code.
// Run by the build; the file is shipped beside the program.
#include "data/SchemaDossier.h"
#include "data/Sqlite.h"

#include <sqlite3.h>

#include <filesystem>
#include <iostream>

namespace {

// Rows every new dossier starts with, inserted after the schema inside the same transaction.
const char* const contenuInitial = R"SQL(
INSERT INTO Param (Code, Type, Lib, Vn1) VALUES ('DER_CODE_RUB', '', 'Dernier code rubrique utilisé', 0);
INSERT INTO Param (Code, Type, Lib, Vn1) VALUES ('AFF_CONTREVALEUR', '', 'Affichage de la contre-valeur', 1);
INSERT INTO Devise (Code, Lib, Abrev, Symb, Nbdec, CodeISO, Suppr) VALUES ('EUR', 'Euro', 'EUR', '€', 2, 'EUR', '0');
INSERT INTO Rubrique (Code, Lib, Categ, Affect, RubParent, Type) VALUES (1000, 'Divers', 'D', 1, 0, 'I');
INSERT INTO Dossier (Nom, Lib, Devise, Ver, Type) VALUES ('', 'Modèle de dossier', 'EUR', '10000', 'S');
)SQL";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage : mkovm FICHIER\n";
        return 2;
    }
    const std::filesystem::path cible = argv[1];
    std::filesystem::path provisoire = cible;
    // The dossier is built under the target name plus .part and renamed only once complete, so a
    // failed run leaves nothing half written under the target name.
    provisoire += ".part";
    try {
        // Removes a .part left by an earlier run; a missing one is no error.
        std::filesystem::remove(provisoire);
        {
            // The connection closes at the end of this block, before the rename.
            orvane::sqlite::Connexion base(provisoire.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            base.execute("BEGIN");
            for (const auto& instruction : orvane::InstructionsCreationSchema())
                base.execute(instruction);
            base.execute(contenuInitial);
            base.execute("COMMIT");
            // Run after COMMIT, since SQLite refuses VACUUM inside a transaction; it shrinks the
            // file that is shipped.
            base.execute("VACUUM");
        }
        std::filesystem::rename(provisoire, cible);
    } catch (const std::exception& e) {
        std::cerr << "mkovm : " << e.what() << '\n';
        // The target stays as it was.
        std::filesystem::remove(provisoire);
        return 1;
    }
    return 0;
}
