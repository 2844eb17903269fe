#pragma once
#include "data/BaseSource.h"
#include "engine/RapportAnomalies.h"

#include <string_view>

namespace orvane {

// Lists as rejected every row of a dataset of fdqOperationsSansCompte's shape.
void RejetteSansCompte(JeuSource&& source, std::string_view nomLigne, RapportAnomalies& anomalies);

} // namespace orvane
