// The AudioUnit and AudioToolbox stand-in: listeners hear the changes of
// their parameters on their run loop, in their mode, coalesced, never their
// own; every call is logged and can be made to fail.
#include "sdk/macos/audio_unit_stand_in.h"
#include "support/cocoa/cocoa_app.h"
#include "support/cocoa/fake_audio_unit.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Heard {
    void* object;
    AudioUnitParameterID parameter;
    float value;
};

void record(void* refcon, void* object, const AudioUnitParameter* p, AudioUnitParameterValue value) {
    static_cast<std::vector<Heard>*>(refcon)->push_back(Heard{object, p->mParameterID, value});
}

class AudioToolboxStandIn : public testing::Test {
protected:
    AudioToolboxStandIn() {
        cocoa_test::application();
        dunmere_audio_unit_reset();
    }
    ~AudioToolboxStandIn() override { dunmere_audio_unit_reset(); }
    AUParameterListenerRef listen(std::vector<Heard>* heard, CFStringRef mode, int parameter, void* object) {
        AUParameterListenerRef l = NULL;
        EXPECT_EQ(AUListenerCreate(record, heard, CFRunLoopGetCurrent(), mode, 0.02f, &l), noErr);
        const AudioUnitParameter p = au.parameter(parameter);
        EXPECT_EQ(AUListenerAddParameter(l, object, &p), noErr);
        return l;
    }

    cocoa_test::FakeAudioUnit au;
};

TEST_F(AudioToolboxStandIn, ChangesArriveCoalescedOnTheListenersRunLoopAndNeverAtTheSender) {
    std::vector<Heard> heard, own;
    int object = 0;
    listen(&heard, kCFRunLoopDefaultMode, 3, &object);
    AUParameterListenerRef sender = listen(&own, kCFRunLoopDefaultMode, 3, NULL);
    const AudioUnitParameter p = au.parameter(3);
    ASSERT_EQ(AUParameterSet(sender, NULL, &p, 4.0f, 0), noErr);
    ASSERT_EQ(AUParameterSet(sender, NULL, &p, 6.0f, 0), noErr);
    EXPECT_TRUE(heard.empty()); // nothing on the caller's stack
    EXPECT_EQ(au.value(3), 6.0f);
    cocoa_test::pump_until([&] { return !heard.empty(); });
    cocoa_test::pump_for(0.05);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].object, &object);
    EXPECT_EQ(heard[0].value, 6.0f);
    EXPECT_TRUE(own.empty());
    // A notification reads the component's value; the sender is left out again.
    au.set_value(3, 2.0f);
    EXPECT_EQ(AUParameterListenerNotify(sender, NULL, &p), noErr);
    cocoa_test::pump_until([&] { return heard.size() == 2; });
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].value, 2.0f);
    EXPECT_TRUE(own.empty());
}

TEST_F(AudioToolboxStandIn, OnlyTheListenersModeDeliversAndADisposedListenerHearsNothing) {
    std::vector<Heard> heard, gone;
    listen(&heard, (CFStringRef)NSModalPanelRunLoopMode, 1, NULL);
    AUParameterListenerRef disposed = listen(&gone, kCFRunLoopDefaultMode, 1, NULL);
    au.host_change(1, 2.0f);
    ASSERT_EQ(AUListenerDispose(disposed), noErr);
    cocoa_test::pump_for(0.1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(gone.empty());
    cocoa_test::pump_until([&] { return !heard.empty(); }, 5.0, NSModalPanelRunLoopMode);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].value, 2.0f);
    EXPECT_EQ(AUListenerDispose(disposed), paramErr); // no longer a listener
}

TEST_F(AudioToolboxStandIn, EveryCallIsLoggedAndCanBeMadeToFail) {
    AudioUnitParameterValue v = 0;
    EXPECT_EQ(AudioUnitGetParameter(au.unit(), 8, kAudioUnitScope_Global, 0, &v), noErr);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(AudioUnitGetParameter(au.unit(), 9, kAudioUnitScope_Global, 0, &v), kAudioUnitErr_InvalidParameter);
    EXPECT_EQ(AudioUnitGetParameter(NULL, 0, kAudioUnitScope_Global, 0, &v), paramErr);
    dunmere_audio_unit_fail("AUEventListenerNotify", -1, 2);
    AudioUnitEvent event = {};
    event.mEventType = kAudioUnitEvent_BeginParameterChangeGesture;
    event.mArgument.mParameter = au.parameter(5);
    EXPECT_EQ(AUEventListenerNotify(NULL, NULL, &event), -1);
    EXPECT_EQ(AUEventListenerNotify(NULL, NULL, &event), -1);
    EXPECT_EQ(AUEventListenerNotify(NULL, NULL, &event), noErr);
    const std::vector<DunmereAudioUnitCall> gets = dunmere_audio_unit_calls("AudioUnitGetParameter");
    ASSERT_EQ(gets.size(), 3u);
    EXPECT_EQ(gets[1].parameter, 9u);
    EXPECT_EQ(gets[1].status, kAudioUnitErr_InvalidParameter);
    const std::vector<DunmereAudioUnitCall> events = dunmere_audio_unit_calls("AUEventListenerNotify");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].event, kAudioUnitEvent_BeginParameterChangeGesture);
    EXPECT_EQ(events[0].parameter, 5u);
    EXPECT_EQ(events[2].status, noErr);
}

} // namespace
