#pragma once
// What the import loop and the transaction writer share with the run: the values that change
// as rows are written, and the few parts of the run they report to. The run owns one and hands
// it over, so that neither reaches into the run itself.
#include "common/Dates.h"
#include "engine/AffichageProgression.h"
#include "engine/Horloge.h"
#include "engine/JournalRun.h"
#include "engine/RapportAnomalies.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

class TdmBase;

struct EtatRun {
    EtatRun(TdmBase& base, AffichageProgression& ecran, JournalRun& log, RapportAnomalies& rapport,
            const Horloge& pendule, Hasard& tirages)
        : dm(base), affichage(ecran), journal(log), anomalies(rapport), horloge(pendule), hasard(tirages)
    {
    }

    std::string sDeviseDossier; // the source's base currency, read once the source is open
    // The last code used in Ecri, Ventil and Echeanc: each row takes the next one.
    std::int32_t iDerCodeEcri = 0;
    std::int32_t iDerCodeVentil = 0;
    std::int32_t iDerCodeEch = 0;
    // Set when the user confirms the cancel request; every loop tests it before each row.
    bool bAnnulation = false;

    TdmBase& dm;
    AffichageProgression& affichage;
    JournalRun& journal;
    RapportAnomalies& anomalies;
    const Horloge& horloge;
    Hasard& hasard;

    void EcritLog(std::string_view ligne) { journal.ecrit(ligne); }
    Date aujourdhui() const { return horloge.maintenant().date; }
};

} // namespace orvane
