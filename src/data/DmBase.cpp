#include "data/DmBase.h"

namespace orvane {

TdmBase::~TdmBase()
{
    FermeBaseMNY();
    try {
        FermeBaseOVD();
    } catch (...) {
        // Nothing can be reported from here; runs close the dossier themselves.
    }
}

} // namespace orvane
