#include "support/cocoa/fake_audio_unit.h"

namespace cocoa_test {

FakeAudioUnit::FakeAudioUnit() : record_{this, &FakeAudioUnit::get, &FakeAudioUnit::set} {
    // A fresh instance: flat, lowest positions, effect in, power on, smallest size.
    const float start[9] = {0, 0, 0, 0, 0, 0, 0, 1, 1};
    for (int i = 0; i < 9; ++i) values_[i] = start[i];
}

OSStatus FakeAudioUnit::check(AudioUnitParameterID index, AudioUnitScope scope, AudioUnitElement element) {
    if (scope != kAudioUnitScope_Global) return kAudioUnitErr_InvalidScope;
    if (element != 0) return kAudioUnitErr_InvalidElement;
    if (index >= 9) return kAudioUnitErr_InvalidParameter;
    return noErr;
}

OSStatus FakeAudioUnit::get(void* self, AudioUnitParameterID index, AudioUnitScope scope, AudioUnitElement element,
                            AudioUnitParameterValue* value) {
    FakeAudioUnit* au = static_cast<FakeAudioUnit*>(self);
    if (au->read_failure_ != noErr) return au->read_failure_;
    const OSStatus status = check(index, scope, element);
    if (status == noErr) *value = au->values_[index];
    return status;
}

OSStatus FakeAudioUnit::set(void* self, AudioUnitParameterID index, AudioUnitScope scope, AudioUnitElement element,
                            AudioUnitParameterValue value, UInt32) {
    FakeAudioUnit* au = static_cast<FakeAudioUnit*>(self);
    const OSStatus status = check(index, scope, element);
    if (status == noErr) au->values_[index] = value;
    return status;
}

AudioUnitParameter FakeAudioUnit::parameter(int p) {
    return AudioUnitParameter{unit(), static_cast<AudioUnitParameterID>(p), kAudioUnitScope_Global, 0};
}

OSStatus FakeAudioUnit::host_change(int p, float value) {
    const AudioUnitParameter param = parameter(p);
    return AUParameterSet(NULL, NULL, &param, value, 0);
}

} // namespace cocoa_test
