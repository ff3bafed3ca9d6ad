// The effect's data model: nine parameters, their packets to the algorithm
// context, and the reset of the private block that holds the engine.
#pragma once

#include "AAX_CEffectParameters.h"

// ResetFieldData's answer for a missing engine block or one of the wrong size.
constexpr AAX_Result cDunmere_ResetFieldData_BadBlock = -9998;

class Dunmere_Parameters : public AAX_CEffectParameters {
public:
    Dunmere_Parameters() = default;
    ~Dunmere_Parameters() override = default;

    static AAX_CEffectParameters* AAX_CALLBACK Create();

    AAX_Result ResetFieldData(AAX_CFieldIndex inFieldIndex, void* outData, uint32_t inDataSize) const override;

protected:
    AAX_Result EffectInit() override;
};
