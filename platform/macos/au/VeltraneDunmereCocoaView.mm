// The Audio Unit view: the view shell with the Audio Unit view's rules, and
// its parameter glue: the listener that brings the AU's changes in, the sync
// of all nine values when the view is bound, and the assertion-handler
// reports of failed calls.
#include "platform/macos/au/VeltraneDunmereCocoaView.h"

#include "editor/editor_core.h"
#include "editor/editor_profile.h"
#include "model/dunmere_parameters.h"
#include "platform/macos/au/au_parameter_units.h"

namespace {

const DunmereCocoaViewRules kAudioUnitViewRules = {
    &kEditorProfileAudioUnit,  "Dunmere-AU", "Dunmere-AU",
    /*backing_scale*/ true,
    /*guarded*/ true,
    /*always_stretch*/ false,
    /*no_interpolation*/ true,
};

// A failed call, as the platform reports it: the current assertion handler
// raises its exception, which leaves the method. The callers return right
// after, so a handler that only records leaves the method the same way.
void report_failure(id view, SEL method, int line, NSString* text) {
    [[NSAssertionHandler currentHandler] handleFailureInMethod:method
                                                        object:view
                                                          file:[NSString stringWithUTF8String:__FILE__]
                                                    lineNumber:line
                                                   description:@"%@", text];
}

// An AU parameter listener's callback: the view is the refCon.
void ParameterListenerDispatcher(void* refCon, void* object, const AudioUnitParameter* parameter,
                                 AudioUnitParameterValue value) {
    [(VeltraneDunmereCocoaView*)refCon _parameterListener:object parameter:parameter value:value];
}

} // namespace

@implementation VeltraneDunmereCocoaView

- (id)initWithFrame:(NSRect)frame {
    mAU = NULL;
    mParameterListener = NULL;
    for (int i = 0; i < kDunmereParamCount; ++i)
        parameter[i] = AudioUnitParameter{NULL, static_cast<AudioUnitParameterID>(i), kAudioUnitScope_Global, 0};
    edit_sink.bind(&mAU, &mParameterListener, parameter, self);
    return [super initWithFrame:frame rules:&kAudioUnitViewRules host:&edit_sink];
}

- (void)dealloc {
    // A view that never got an AU has no listener to remove. A failed removal
    // is reported, but the teardown goes on: the host's release must not end
    // in an exception with the timer and the engines left alive.
    if (mParameterListener != NULL) {
        @try {
            [self _removeListeners];
        } @catch (NSException* reported) {}
    }
    [super dealloc];
}

// ---- Binding ----

- (void)setAU:(AudioUnit)au {
    if (mParameterListener != NULL) [self _removeListeners];
    mAU = au;
    [self _addListeners];
    [self _synchronizeUIWithParameterValues];
}

- (void)_addListeners {
    OSStatus status = AUListenerCreate(ParameterListenerDispatcher, self, CFRunLoopGetCurrent(), kCFRunLoopDefaultMode,
                                       0.02f, &mParameterListener);
    if (status != noErr) {
        report_failure(self, _cmd, __LINE__, @"[VeltraneDunmere_CocoaView _addListeners] AUListenerCreate()");
        return;
    }
    for (int i = 0; i < kDunmereParamCount; ++i) {
        parameter[i].mAudioUnit = mAU;
        status = AUListenerAddParameter(mParameterListener, NULL, &parameter[i]);
        if (status != noErr) {
            report_failure(self, _cmd, __LINE__, @"[VeltraneDunmere_CocoaView _addListeners] AUListenerAddParameter()");
            return;
        }
    }
}

- (void)_removeListeners {
    // Every call is made before a failure is reported, so the listener is
    // gone even then and no change can reach a view being freed.
    int failed_remove_line = 0;
    for (int i = 0; i < kDunmereParamCount; ++i)
        if (AUListenerRemoveParameter(mParameterListener, NULL, &parameter[i]) != noErr && failed_remove_line == 0)
            failed_remove_line = __LINE__;
    const OSStatus disposed = AUListenerDispose(mParameterListener);
    mParameterListener = NULL;
    if (failed_remove_line != 0) {
        report_failure(self, _cmd, failed_remove_line,
                       @"[VeltraneDunmere_CocoaView _removeListeners] AUListenerRemoveParameter()");
        return;
    }
    if (disposed != noErr)
        report_failure(self, _cmd, __LINE__, @"[VeltraneDunmere_CocoaView _removeListeners] AUListenerDispose()");
}

- (void)_synchronizeUIWithParameterValues {
    for (int i = 0; i < kDunmereParamCount; ++i) {
        AudioUnitParameterValue value = 0;
        OSStatus status =
            AudioUnitGetParameter(mAU, static_cast<AudioUnitParameterID>(i), kAudioUnitScope_Global, 0, &value);
        if (status != noErr) {
            report_failure(self, _cmd, __LINE__, @"[VeltraneDunmere_CocoaView synchronizeUIWithParameterValues] (x.1)");
            return;
        }
        status = AUParameterSet(mParameterListener, self, &parameter[i], value, 0);
        if (status != noErr) {
            report_failure(self, _cmd, __LINE__, @"[VeltraneDunmere_CocoaView synchronizeUIWithParameterValues] (x.2)");
            return;
        }
        status = AUParameterListenerNotify(mParameterListener, self, &parameter[i]);
        if (status != noErr) {
            report_failure(self, _cmd, __LINE__, @"[VeltraneDunmere_CocoaView synchronizeUIWithParameterValues] (x.3)");
            return;
        }
        [self _parameterListener:nil parameter:&parameter[i] value:value];
    }
}

// ---- Host changes ----

- (void)_parameterListener:(void*)object
                 parameter:(const AudioUnitParameter*)changed
                     value:(AudioUnitParameterValue)value {
    const AudioUnitParameterID index = changed->mParameterID;
    if (index >= static_cast<AudioUnitParameterID>(kDunmereParamCount) || !_editor_ready) return;
    // A control the user holds keeps the user's value; the UI size applies at
    // the next resize. Nothing here writes the banner or sends gestures.
    const int p = static_cast<int>(index);
    core->host_parameter(p, au_fraction_of_value(p, value));
    core->redraw_dirty();
}

// ---- The edit sink ----

- (void)setParameterAutomated:(int)index:(float)fraction {
    edit_sink.perform_edit(index, fraction);
}

- (void)beginEdit:(int)index {
    edit_sink.begin_edit(index);
}

- (void)endEdit:(int)index {
    edit_sink.end_edit(index);
}

@end
