// Counts the objects a module has handed to its host (effect parameter
// objects and editors): a module whose objects are alive must not be
// unloaded. Each such object holds one AAX_CModuleObject.
#pragma once

#include <cstdint>

class AAX_CModuleObject {
public:
    AAX_CModuleObject();
    AAX_CModuleObject(const AAX_CModuleObject&);
    AAX_CModuleObject& operator=(const AAX_CModuleObject&) { return *this; }
    ~AAX_CModuleObject();

    // Objects of this module alive now.
    static int32_t Count();
};
