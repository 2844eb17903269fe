#pragma once
// Process ids, for the names of a run's temporary files: a later run removes them only
// once the process that made them is gone.
#include <cstdint>

namespace orvane {

std::int64_t IdProcessus(); // this process's id

// False only when no process with that id is running any more.
bool ProcessusVivant(std::int64_t id);

} // namespace orvane
