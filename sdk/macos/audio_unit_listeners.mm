// AudioToolbox stand-in: parameter listeners and change notifications.
//
// A listener is bound to the run loop and mode of its creation. A change of a
// parameter it registered is kept as the latest value for each registration
// and delivered by a one-shot timer on that run loop, in that mode, one
// notification interval after the first change that found nothing pending:
// so changes arrive on the listener's thread, coalesced, and only while its
// run loop runs in its mode. A call from another thread hands the scheduling
// to the listener's thread.
#import <Foundation/Foundation.h>
#include <AudioToolbox/AudioToolbox.h>

#include <algorithm>
#include <mutex>
#include <vector>

#include "audio_unit_calls.h"

@class DunmereAUListenerDelivery;

namespace {

struct Registration {
    void* object;
    AudioUnitParameter parameter;
};

struct Pending {
    void* object;
    AudioUnitParameter parameter;
    AudioUnitParameterValue value;
};

bool same_parameter(const AudioUnitParameter& a, const AudioUnitParameter& b) {
    return a.mAudioUnit == b.mAudioUnit && a.mParameterID == b.mParameterID && a.mScope == b.mScope &&
           a.mElement == b.mElement;
}

std::mutex& listeners_mutex() {
    static std::mutex m;
    return m;
}

} // namespace

struct AUListenerBase {
    AUParameterListenerProc proc;
    void* refcon;
    NSRunLoop* run_loop; // the listener thread's, owned by that thread
    NSString* mode;      // retained
    NSThread* thread;    // retained
    NSTimeInterval interval;
    std::vector<Registration> registrations;
    std::vector<Pending> pending;
    bool scheduled;
    DunmereAUListenerDelivery* delivery; // retained
};

namespace {

// Every listener alive (under listeners_mutex).
std::vector<AUListenerBase*>& listeners() {
    static std::vector<AUListenerBase*> all;
    return all;
}

bool alive(AUListenerBase* l) {
    return l != NULL && std::find(listeners().begin(), listeners().end(), l) != listeners().end();
}

} // namespace

@interface DunmereAUListenerDelivery : NSObject {
@public
    AUListenerBase* listener; // null once the listener is disposed (under listeners_mutex)
    NSTimer* timer;           // the delivery pending on the run loop, or nil
}
- (void)schedule;
- (void)deliver:(NSTimer*)fired;
@end

@implementation DunmereAUListenerDelivery

- (void)schedule {
    NSTimeInterval interval;
    NSRunLoop* loop;
    NSString* mode;
    {
        std::lock_guard<std::mutex> lock(listeners_mutex());
        if (listener == NULL || timer != nil) return;
        interval = listener->interval;
        loop = listener->run_loop;
        mode = listener->mode;
        timer = [NSTimer timerWithTimeInterval:interval
                                        target:self
                                      selector:@selector(deliver:)
                                      userInfo:nil
                                       repeats:NO];
    }
    [loop addTimer:timer forMode:mode];
}

- (void)deliver:(NSTimer*)fired {
    std::vector<Pending> due;
    AUParameterListenerProc proc;
    void* refcon;
    {
        std::lock_guard<std::mutex> lock(listeners_mutex());
        timer = nil;
        if (listener == NULL) return;
        due.swap(listener->pending);
        listener->scheduled = false;
        proc = listener->proc;
        refcon = listener->refcon;
    }
    for (const Pending& p : due) {
        // A callback may dispose of the listener: nothing more reaches it then.
        {
            std::lock_guard<std::mutex> lock(listeners_mutex());
            if (listener == NULL) return;
        }
        proc(refcon, p.object, &p.parameter, p.value);
    }
}

@end

namespace {

// Tells every listener but the sender of a parameter's new value.
void notify(AUListenerBase* sender, const AudioUnitParameter& parameter, AudioUnitParameterValue value) {
    std::vector<DunmereAUListenerDelivery*> to_schedule;
    std::vector<NSThread*> threads;
    std::vector<NSString*> modes;
    {
        std::lock_guard<std::mutex> lock(listeners_mutex());
        for (AUListenerBase* l : listeners()) {
            if (l == sender) continue;
            bool heard = false;
            for (const Registration& r : l->registrations) {
                if (!same_parameter(r.parameter, parameter)) continue;
                heard = true;
                auto same = [&](const Pending& p) {
                    return p.object == r.object && same_parameter(p.parameter, r.parameter);
                };
                auto it = std::find_if(l->pending.begin(), l->pending.end(), same);
                if (it != l->pending.end())
                    it->value = value;
                else
                    l->pending.push_back(Pending{r.object, r.parameter, value});
            }
            if (!heard || l->scheduled) continue;
            l->scheduled = true;
            to_schedule.push_back([l->delivery retain]);
            threads.push_back([l->thread retain]);
            modes.push_back([l->mode retain]);
        }
    }
    for (size_t i = 0; i < to_schedule.size(); ++i) {
        if ([NSThread currentThread] == threads[i])
            [to_schedule[i] schedule];
        else
            [to_schedule[i] performSelector:@selector(schedule)
                                   onThread:threads[i]
                                 withObject:nil
                              waitUntilDone:NO
                                      modes:[NSArray arrayWithObject:modes[i]]];
        [to_schedule[i] release];
        [threads[i] release];
        [modes[i] release];
    }
}

void destroy(AUListenerBase* l) {
    NSTimer* timer;
    {
        std::lock_guard<std::mutex> lock(listeners_mutex());
        listeners().erase(std::find(listeners().begin(), listeners().end(), l));
        l->delivery->listener = NULL;
        timer = l->delivery->timer;
        l->delivery->timer = nil;
    }
    // A timer of another thread's run loop finds the delivery detached.
    if (timer != nil && [NSThread currentThread] == l->thread) [timer invalidate];
    [l->delivery release];
    [l->mode release];
    [l->thread release];
    delete l;
}

DunmereAudioUnitCall parameter_call(const char* name, const void* listener, const void* object,
                                    const AudioUnitParameter* p) {
    DunmereAudioUnitCall call(name);
    call.listener = listener;
    call.object = object;
    if (p != NULL) {
        call.unit = p->mAudioUnit;
        call.parameter = p->mParameterID;
        call.scope = p->mScope;
        call.element = p->mElement;
    }
    return call;
}

} // namespace

OSStatus AUListenerCreate(AUParameterListenerProc inProc, void* inUserData, CFRunLoopRef inRunLoop,
                          CFStringRef inRunLoopMode, Float32 inNotificationInterval,
                          AUParameterListenerRef* outListener) {
    DunmereAudioUnitCall call("AUListenerCreate");
    call.object = inUserData;
    call.value = inNotificationInterval;
    return dunmere_audio_unit_logged(call, [&]() -> OSStatus {
        if (inProc == NULL || outListener == NULL) return paramErr;
        AUListenerBase* l = new AUListenerBase();
        l->proc = inProc;
        l->refcon = inUserData;
        l->run_loop = inRunLoop != NULL ? (NSRunLoop*)inRunLoop : [NSRunLoop currentRunLoop];
        l->mode = [(inRunLoopMode != NULL ? (NSString*)inRunLoopMode : NSDefaultRunLoopMode) copy];
        l->thread = [[NSThread currentThread] retain];
        l->interval = inNotificationInterval > 0 ? inNotificationInterval : 0;
        l->scheduled = false;
        l->delivery = [[DunmereAUListenerDelivery alloc] init];
        l->delivery->listener = l;
        {
            std::lock_guard<std::mutex> lock(listeners_mutex());
            listeners().push_back(l);
        }
        *outListener = l;
        return noErr;
    });
}

OSStatus AUListenerDispose(AUParameterListenerRef inListener) {
    return dunmere_audio_unit_logged(parameter_call("AUListenerDispose", inListener, NULL, NULL), [&]() -> OSStatus {
        {
            std::lock_guard<std::mutex> lock(listeners_mutex());
            if (!alive(inListener)) return paramErr;
        }
        destroy(inListener);
        return noErr;
    });
}

OSStatus AUListenerAddParameter(AUParameterListenerRef inListener, void* inObject,
                                const AudioUnitParameter* inParameter) {
    const DunmereAudioUnitCall call = parameter_call("AUListenerAddParameter", inListener, inObject, inParameter);
    return dunmere_audio_unit_logged(call, [&]() -> OSStatus {
        std::lock_guard<std::mutex> lock(listeners_mutex());
        if (!alive(inListener) || inParameter == NULL) return paramErr;
        inListener->registrations.push_back(Registration{inObject, *inParameter});
        return noErr;
    });
}

OSStatus AUListenerRemoveParameter(AUParameterListenerRef inListener, void* inObject,
                                   const AudioUnitParameter* inParameter) {
    const DunmereAudioUnitCall call = parameter_call("AUListenerRemoveParameter", inListener, inObject, inParameter);
    return dunmere_audio_unit_logged(call, [&]() -> OSStatus {
        std::lock_guard<std::mutex> lock(listeners_mutex());
        if (!alive(inListener) || inParameter == NULL) return paramErr;
        auto matches = [&](const Registration& r) {
            return r.object == inObject && same_parameter(r.parameter, *inParameter);
        };
        std::vector<Registration>& regs = inListener->registrations;
        regs.erase(std::remove_if(regs.begin(), regs.end(), matches), regs.end());
        auto pending_matches = [&](const Pending& p) {
            return p.object == inObject && same_parameter(p.parameter, *inParameter);
        };
        std::vector<Pending>& pending = inListener->pending;
        pending.erase(std::remove_if(pending.begin(), pending.end(), pending_matches), pending.end());
        return noErr;
    });
}

OSStatus AUParameterSet(AUParameterListenerRef inSendingListener, void* inSendingObject,
                        const AudioUnitParameter* inParameter, AudioUnitParameterValue inValue,
                        UInt32 inBufferOffsetInFrames) {
    DunmereAudioUnitCall call = parameter_call("AUParameterSet", inSendingListener, inSendingObject, inParameter);
    call.value = inValue;
    return dunmere_audio_unit_logged(call, [&]() -> OSStatus {
        if (inParameter == NULL) return paramErr;
        const AudioUnit unit = inParameter->mAudioUnit;
        if (unit == NULL || unit->set_parameter == NULL) return paramErr;
        const OSStatus status = unit->set_parameter(unit->component, inParameter->mParameterID, inParameter->mScope,
                                                    inParameter->mElement, inValue, inBufferOffsetInFrames);
        if (status == noErr) notify(inSendingListener, *inParameter, inValue);
        return status;
    });
}

OSStatus AUParameterListenerNotify(AUParameterListenerRef inSendingListener, void* inSendingObject,
                                   const AudioUnitParameter* inParameter) {
    const DunmereAudioUnitCall call =
        parameter_call("AUParameterListenerNotify", inSendingListener, inSendingObject, inParameter);
    return dunmere_audio_unit_logged(call, [&]() -> OSStatus {
        if (inParameter == NULL) return paramErr;
        const AudioUnit unit = inParameter->mAudioUnit;
        if (unit == NULL || unit->get_parameter == NULL) return paramErr;
        AudioUnitParameterValue value = 0;
        const OSStatus status = unit->get_parameter(unit->component, inParameter->mParameterID, inParameter->mScope,
                                                    inParameter->mElement, &value);
        if (status == noErr) notify(inSendingListener, *inParameter, value);
        return status;
    });
}

OSStatus AUEventListenerNotify(AUEventListenerRef inSendingListener, void* inSendingObject,
                               const AudioUnitEvent* inEvent) {
    const AudioUnitParameter* parameter = inEvent != NULL && inEvent->mEventType != kAudioUnitEvent_PropertyChange
                                              ? &inEvent->mArgument.mParameter
                                              : NULL;
    DunmereAudioUnitCall call = parameter_call("AUEventListenerNotify", inSendingListener, inSendingObject, parameter);
    if (inEvent != NULL) call.event = inEvent->mEventType;
    // No event listeners exist in this stand-in: the gesture is only logged.
    return dunmere_audio_unit_logged(call, [&]() -> OSStatus { return inEvent != NULL ? noErr : paramErr; });
}

void dunmere_audio_unit_reset() {
    for (;;) {
        AUListenerBase* l;
        {
            std::lock_guard<std::mutex> lock(listeners_mutex());
            if (listeners().empty()) break;
            l = listeners().back();
        }
        destroy(l);
    }
    dunmere_audio_unit_clear_failures();
    dunmere_audio_unit_clear_calls();
}

int dunmere_audio_unit_pending_listeners() {
    std::lock_guard<std::mutex> lock(listeners_mutex());
    int pending = 0;
    for (const AUListenerBase* l : listeners()) pending += l->scheduled ? 1 : 0;
    return pending;
}

int dunmere_audio_unit_listener_count() {
    std::lock_guard<std::mutex> lock(listeners_mutex());
    return static_cast<int>(listeners().size());
}
