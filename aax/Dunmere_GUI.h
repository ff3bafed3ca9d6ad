// Factory of the effect's editor, provided by the platform layer of each build.
#pragma once

#include "AAX.h"

class AAX_IEffectGUI;

AAX_IEffectGUI* AAX_CALLBACK Dunmere_GUI_Create();
