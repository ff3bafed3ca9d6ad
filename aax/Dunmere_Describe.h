// Entry point the module's registration calls to learn the module's effects.
#pragma once

#include "AAX.h"

class AAX_ICollection;

AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection);
