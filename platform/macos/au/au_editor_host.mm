#include "platform/macos/au/au_editor_host.h"

#include "model/dunmere_parameters.h"
#include "platform/macos/au/au_parameter_units.h"

void AuEditorHost::bind(const AudioUnit* u, const AUParameterListenerRef* l, const AudioUnitParameter* p, void* s) {
    unit = u;
    listener = l;
    parameters = p;
    sender = s;
}

void AuEditorHost::gesture(AudioUnitEventType type, int parameter) {
    if (!unit || !*unit) return;
    AudioUnitEvent event = {};
    event.mEventType = type;
    event.mArgument.mParameter.mAudioUnit = *unit;
    event.mArgument.mParameter.mParameterID = static_cast<AudioUnitParameterID>(parameter);
    event.mArgument.mParameter.mScope = kAudioUnitScope_Global;
    event.mArgument.mParameter.mElement = 0;
    AUEventListenerNotify(NULL, NULL, &event);
}

void AuEditorHost::begin_edit(int parameter) {
    gesture(kAudioUnitEvent_BeginParameterChangeGesture, parameter);
}

void AuEditorHost::end_edit(int parameter) {
    gesture(kAudioUnitEvent_EndParameterChangeGesture, parameter);
}

void AuEditorHost::perform_edit(int parameter, float fraction) {
    if (!unit || !*unit || !parameters || parameter < 0 || parameter >= kDunmereParamCount) return;
    AUParameterSet(listener ? *listener : NULL, sender, &parameters[parameter],
                   au_value_of_fraction(parameter, fraction), 0);
}
