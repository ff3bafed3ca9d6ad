#pragma once
// An Audio Unit effect component of the tests' own behind the AudioUnit
// stand-in: parameters 0-8 in the units the Dunmere component publishes
// (amounts 0..10, positions 0..4 or 0..10, effect bypass and power 0 or 1,
// UI size 1.0..2.0), global scope, element 0. It holds any value it is set
// to, as a component that trusts its host would, and can fail its reads.
#include <AudioUnit/AudioUnit.h>

#include "sdk/macos/audio_unit_stand_in.h"

namespace cocoa_test {

class FakeAudioUnit {
public:
    FakeAudioUnit();
    FakeAudioUnit(const FakeAudioUnit&) = delete;
    FakeAudioUnit& operator=(const FakeAudioUnit&) = delete;

    AudioUnit unit() { return &record_; }
    float value(int parameter) const { return values_[parameter]; }
    // Sets a value inside the component, telling no listener.
    void set_value(int parameter, float value) { values_[parameter] = value; }
    // The host changes a parameter, as automation does: AUParameterSet
    // without a sending listener, so every listener hears of it.
    OSStatus host_change(int parameter, float value);
    // Reads of parameters fail with this status (0: they succeed).
    void fail_reads(OSStatus status) { read_failure_ = status; }
    AudioUnitParameter parameter(int parameter);

private:
    static OSStatus get(void* self, AudioUnitParameterID index, AudioUnitScope scope, AudioUnitElement element,
                        AudioUnitParameterValue* value);
    static OSStatus set(void* self, AudioUnitParameterID index, AudioUnitScope scope, AudioUnitElement element,
                        AudioUnitParameterValue value, UInt32 offset);
    static OSStatus check(AudioUnitParameterID index, AudioUnitScope scope, AudioUnitElement element);

    ComponentInstanceRecord record_;
    float values_[9];
    OSStatus read_failure_ = noErr;
};

} // namespace cocoa_test
