// The module's list of effects, filled by GetEffectDescriptions.
#pragma once

#include "AAX.h"

class AAX_IEffectDescriptor;

class AAX_ICollection {
public:
    virtual ~AAX_ICollection() {}

    // Descriptors come from NewDescriptor and are handed back, once filled, through AddEffect
    // under an effect identifier.
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual AAX_Result AddEffect(const char* inEffectID, AAX_IEffectDescriptor* inEffectDescriptor) = 0;
    virtual AAX_Result SetManufacturerName(const char* inPackageName) = 0;
    virtual AAX_Result AddPackageName(const char* inPackageName) = 0;
    virtual AAX_Result SetPackageVersion(uint32_t inVersion) = 0;
};
