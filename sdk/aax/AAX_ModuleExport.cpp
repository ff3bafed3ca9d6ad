#include "AAX_ModuleExport.h"

// Defined by the module: its effects, described into the collection.
AAX_Result GetEffectDescriptions(AAX_ICollection* outCollection);

extern "C" AAX_Result AAX_CALLBACK AAX_DescribeModule(AAX_ICollection* ioCollection) {
    return GetEffectDescriptions(ioCollection);
}
