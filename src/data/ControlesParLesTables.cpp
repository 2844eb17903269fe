#include "data/ControlesParLesTables.h"

#include "data/BaseDossier.h"

namespace orvane {

// The setting belongs to the connection; SQLite prepares its statements again when it changes.
ControlesParLesTables::ControlesParLesTables(BaseDossier& base) : base_(&base)
{
    base.connexion().execute("PRAGMA ignore_check_constraints = ON");
}

ControlesParLesTables::~ControlesParLesTables()
{
    try {
        if (base_->ouverte())
            base_->connexion().execute("PRAGMA ignore_check_constraints = OFF");
    } catch (...) {
        // Setting a flag on an open connection does not fail; a destructor could not report it.
    }
}

} // namespace orvane
