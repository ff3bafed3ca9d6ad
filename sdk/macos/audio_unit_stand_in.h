// What the AudioUnit and AudioToolbox stand-in offers beyond Apple's calls
// (GNUstep builds only): the record behind an AudioUnit, through which a
// component of a test's own answers the parameter calls, and the log of every
// call the audio interfaces received, with failures a test can ask for.
//
// The stand-in is one shared library per process, as the system frameworks
// are, so the calls of every bundle and of the test meet in one log and one
// set of listeners.
#pragma once

#include <AudioToolbox/AudioToolbox.h>

#include <string>
#include <utility>
#include <vector>

// An AudioUnit: the component's own pointer and its parameter calls.
struct ComponentInstanceRecord {
    void* component;
    OSStatus (*get_parameter)(void* component, AudioUnitParameterID index, AudioUnitScope scope,
                              AudioUnitElement element, AudioUnitParameterValue* value);
    OSStatus (*set_parameter)(void* component, AudioUnitParameterID index, AudioUnitScope scope,
                              AudioUnitElement element, AudioUnitParameterValue value, UInt32 offset);
};

// One call into the audio interfaces, as made, with the status it returned.
// Fields a call has no use for stay 0.
struct DunmereAudioUnitCall {
    explicit DunmereAudioUnitCall(std::string call = "") : name(std::move(call)) {}

    std::string name; // "AUParameterSet", "AudioUnitGetParameter", ...
    const void* listener = nullptr;
    const void* object = nullptr;
    AudioUnit unit = nullptr;
    AudioUnitParameterID parameter = 0;
    AudioUnitScope scope = 0;
    AudioUnitElement element = 0;
    AudioUnitParameterValue value = 0;
    AudioUnitEventType event = 0;
    OSStatus status = 0;
};

std::vector<DunmereAudioUnitCall> dunmere_audio_unit_calls();
// The calls of one name, in order.
std::vector<DunmereAudioUnitCall> dunmere_audio_unit_calls(const std::string& name);
void dunmere_audio_unit_clear_calls();

// The next `times` calls of the named function fail with `status`, doing
// nothing else (they are logged with it).
void dunmere_audio_unit_fail(const std::string& name, OSStatus status, int times = 1);
// Forgets the calls and failures, and every listener still alive.
void dunmere_audio_unit_reset();
// Listeners alive now.
int dunmere_audio_unit_listener_count();
// Listeners with changes waiting for their run loop.
int dunmere_audio_unit_pending_listeners();
