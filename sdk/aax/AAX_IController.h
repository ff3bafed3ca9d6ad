// The host's side of one effect instance as the parameter object sees it.
#pragma once

#include "AAX.h"

class AAX_IController {
public:
    virtual ~AAX_IController() {}

    // Copies a packet into the context field of the instance's algorithm.
    virtual AAX_Result PostPacket(AAX_CFieldIndex inFieldIndex, const void* inPayload, uint32_t inPayloadSize) = 0;
    virtual AAX_Result GetSampleRate(AAX_CSampleRate* outSampleRate) const = 0;
};
