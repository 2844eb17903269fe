#pragma once
// The registry's interface lives with the system services that need no toolkit.
#include "systeme/Registre.h"
