// AudioUnit stand-in: the parameter calls, answered by the component behind
// the instance record.
#include <AudioUnit/AudioUnit.h>

#include "audio_unit_calls.h"

OSStatus AudioUnitGetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                               AudioUnitElement inElement, AudioUnitParameterValue* outValue) {
    DunmereAudioUnitCall call("AudioUnitGetParameter");
    call.unit = inUnit;
    call.parameter = inID;
    call.scope = inScope;
    call.element = inElement;
    return dunmere_audio_unit_logged(call, [&]() -> OSStatus {
        if (inUnit == NULL || outValue == NULL || inUnit->get_parameter == NULL) return paramErr;
        return inUnit->get_parameter(inUnit->component, inID, inScope, inElement, outValue);
    });
}

OSStatus AudioUnitSetParameter(AudioUnit inUnit, AudioUnitParameterID inID, AudioUnitScope inScope,
                               AudioUnitElement inElement, AudioUnitParameterValue inValue,
                               UInt32 inBufferOffsetInFrames) {
    DunmereAudioUnitCall call("AudioUnitSetParameter");
    call.unit = inUnit;
    call.parameter = inID;
    call.scope = inScope;
    call.element = inElement;
    call.value = inValue;
    return dunmere_audio_unit_logged(call, [&]() -> OSStatus {
        if (inUnit == NULL || inUnit->set_parameter == NULL) return paramErr;
        return inUnit->set_parameter(inUnit->component, inID, inScope, inElement, inValue, inBufferOffsetInFrames);
    });
}
