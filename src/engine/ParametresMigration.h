#pragma once
// What a front end asks of a run: the files and the dossier's owner. Given whole to the run
// when it is built, so that both programs hand over the same five values the same way.
#include <string>

namespace orvane {

struct ParametresMigration {
    std::string sNomFicMNY; // source file, only ever read
    std::string sNomFicOVD; // dossier to create
    std::string sNomFicLog; // run log, NomFichierLog(sNomFicOVD) in both programs
    std::string sNom;       // the dossier's owner
    std::string sPrenom;
};

} // namespace orvane
