/*
 * Sends registered parameters' values to the algorithm as 4-byte packets through the controller.
 * RegisterPacket records an identifier, a field index and a dirty flag. SetDirty marks entries by
 * identifier. Dispatch looks each dirty entry up in the parameter manager, builds its payload, and
 * clears the flag only after a successful post. Initialize must come first, or Dispatch returns
 * AAX_ERROR_NOT_INITIALIZED.
 */
#include "AAX_CPacketDispatcher.h"

#include "AAX_CParameterManager.h"
#include "AAX_Errors.h"
#include "AAX_IController.h"

namespace {

// Fills the 4-byte payload of a single-value packet from the parameter's value.
bool GenerateSingleValuePacket(const AAX_IParameter& inParameter, unsigned char outPayload[4]) {
    float asFloat = 0.0f;
    bool asBool = false;
    int32_t asInt = 0;
    const void* source = nullptr;
    // The typed reads succeed only for the parameter's exact type, so at most one branch applies.
    // A parameter of any other type, such as double, yields no payload.
    if (inParameter.GetValueAsFloat(&asFloat)) {
        source = &asFloat;
    } else if (inParameter.GetValueAsBool(&asBool)) {
        asInt = asBool ? 1 : 0;
        source = &asInt;
    } else if (inParameter.GetValueAsInt32(&asInt)) {
        source = &asInt;
    } else {
        return false;
    }
    const unsigned char* bytes = static_cast<const unsigned char*>(source);
    // Copies the value's bytes in the machine's own byte order.
    for (int i = 0; i < 4; ++i) outPayload[i] = bytes[i];
    return true;
}

} // namespace

void AAX_CPacketDispatcher::Initialize(AAX_IController* inController, const AAX_CParameterManager* inParameterManager) {
    mController = inController;
    mParameterManager = inParameterManager;
}

AAX_Result AAX_CPacketDispatcher::RegisterPacket(AAX_CParamID inParameterID, AAX_CFieldIndex inFieldIndex) {
    if (!inParameterID) return AAX_ERROR_INVALID_PARAMETER_ID;
    // Duplicates are not checked. Registering one identifier twice gives two packets, and both are
    // posted. The identifier is copied into a std::string, so the caller's text need not outlive
    // this call.
    mPackets.push_back(Packet{inParameterID, inFieldIndex, true});
    return AAX_SUCCESS;
}

AAX_Result AAX_CPacketDispatcher::SetDirty(AAX_CParamID inParameterID, bool inDirty) {
    if (!inParameterID) return AAX_ERROR_INVALID_PARAMETER_ID;
    bool found = false;
    // There is no break, so every packet of this identifier is marked.
    for (Packet& packet : mPackets) {
        if (packet.parameterID == inParameterID) {
            packet.dirty = inDirty;
            found = true;
        }
    }
    return found ? AAX_SUCCESS : AAX_ERROR_INVALID_PARAMETER_ID;
}

AAX_Result AAX_CPacketDispatcher::Dispatch() {
    if (!mController || !mParameterManager) return AAX_ERROR_NOT_INITIALIZED;
    AAX_Result result = AAX_SUCCESS;
    for (Packet& packet : mPackets) {
        if (!packet.dirty) continue;
        const AAX_IParameter* parameter = mParameterManager->GetParameterByID(packet.parameterID.c_str());
        unsigned char payload[4];
        // A parameter that is no longer in the manager, or that has an unsupported type, leaves
        // its packet dirty. It is retried on every later dispatch.
        if (!parameter || !GenerateSingleValuePacket(*parameter, payload)) {
            result = AAX_ERROR_INVALID_PARAMETER_ID;
            // Continues so that one bad packet does not hold back the rest. The returned result is
            // the last error seen.
            continue;
        }
        AAX_Result posted = mController->PostPacket(packet.fieldIndex, payload, sizeof payload);
        if (posted == AAX_SUCCESS)
            packet.dirty = false;
        else
            result = posted;
    }
    return result;
}
