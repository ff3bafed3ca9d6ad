// Sends parameter values to the algorithm's context fields as packets. Each
// registered parameter is turned into a 4-byte single-value packet (a float,
// or a bool as a 32-bit 0/1) whenever it has changed since the last dispatch.
#pragma once

#include <string>
#include <vector>

#include "AAX.h"

class AAX_IController;
class AAX_CParameterManager;

class AAX_CPacketDispatcher {
public:
    void Initialize(AAX_IController* inController, const AAX_CParameterManager* inParameterManager);

    // Registered packets start dirty, so the first dispatch sends every value.
    AAX_Result RegisterPacket(AAX_CParamID inParameterID, AAX_CFieldIndex inFieldIndex);
    AAX_Result SetDirty(AAX_CParamID inParameterID, bool inDirty = true);
    // Posts every dirty packet, in registration order.
    AAX_Result Dispatch();

private:
    struct Packet {
        std::string parameterID;
        AAX_CFieldIndex fieldIndex;
        bool dirty;
    };

    AAX_IController* mController = nullptr;
    const AAX_CParameterManager* mParameterManager = nullptr;
    std::vector<Packet> mPackets;
};
