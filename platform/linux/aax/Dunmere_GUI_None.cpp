// Builds without an editor (Linux): the host gets no editor object.
#include "Dunmere_GUI.h"

AAX_IEffectGUI* AAX_CALLBACK Dunmere_GUI_Create() {
    return nullptr;
}
