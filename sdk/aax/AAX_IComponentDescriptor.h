// Describes one algorithm component: its context fields and process procedure.
#pragma once

#include "AAX.h"

class AAX_IPropertyMap;

class AAX_IComponentDescriptor {
public:
    virtual ~AAX_IComponentDescriptor() {}

    // Each Add call places one item of the algorithm's context at the given field index, so every
    // index names one field of the context.
    virtual AAX_Result AddAudioIn(AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddAudioOut(AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex inFieldIndex) = 0;
    virtual AAX_Result AddSampleRate(AAX_CFieldIndex inFieldIndex) = 0;
    // inMeterIDs points to inMeterCount identifiers, all kept in the one field.
    virtual AAX_Result AddMeters(AAX_CFieldIndex inFieldIndex, const AAX_CTypeID* inMeterIDs,
                                 uint32_t inMeterCount) = 0;
    // AAX_CPacketDispatcher posts 4-byte payloads to the field indexes registered with it.
    virtual AAX_Result AddDataInPort(AAX_CFieldIndex inFieldIndex, uint32_t inPacketSize,
                                     AAX_EDataInPortType inPortType) = 0;
    // AAX_CEffectParameters::ResetFieldData is asked to clear such a field's block.
    virtual AAX_Result AddPrivateData(AAX_CFieldIndex inFieldIndex, int32_t inDataSize, uint32_t inOptions) = 0;
    // The map returned here is what is passed as inProperties to AddProcessProc_Native.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    // When outProcID is given, it receives the selector of the added procedure.
    virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc inProcessProc, AAX_IPropertyMap* inProperties,
                                             AAX_CInstanceInitProc inInstanceInitProc,
                                             AAX_CBackgroundProc inBackgroundProc, AAX_CSelector* outProcID) = 0;

    // Typed form: the callbacks take the effect's own context type.
    template <typename aContextType>
    AAX_Result AddProcessProc_Native(
        void(AAX_CALLBACK* inProcessProc)(aContextType* const inInstancesBegin[], const void* inInstancesEnd),
        AAX_IPropertyMap* inProperties,
        int32_t(AAX_CALLBACK* inInstanceInitProc)(const aContextType* inInstanceContextPtr,
                                                  AAX_EComponentInstanceInitAction inAction),
        AAX_CBackgroundProc inBackgroundProc = nullptr, AAX_CSelector* outProcID = nullptr) {
        // Casts both typed callbacks to the generic pointer types and forwards them. Nothing ties
        // aContextType to the fields added above, so the context type must be kept in step with
        // those field indexes by hand.
        return AddProcessProc_Native(reinterpret_cast<AAX_CProcessProc>(inProcessProc), inProperties,
                                     reinterpret_cast<AAX_CInstanceInitProc>(inInstanceInitProc), inBackgroundProc,
                                     outProcID);
    }
};
