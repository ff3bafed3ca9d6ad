#pragma once
// The Audio Unit's editor view: the shared Cocoa view shell with the Audio
// Unit view's rules, bound to an AU effect instance through the AudioUnit
// parameter calls and a parameter listener.
#import <AppKit/AppKit.h>
#include <AudioToolbox/AudioToolbox.h>

#include "model/dunmere_parameters.h"
#include "platform/macos/au/au_editor_host.h"
#include "platform/macos/dunmere_cocoa_view.h"

@interface VeltraneDunmereCocoaView : DUNMERE_COCOA_VIEW {
    AudioUnit mAU;                                    // null until setAU:
    AUParameterListenerRef mParameterListener;        // null while no listener exists
    AudioUnitParameter parameter[kDunmereParamCount]; // {mAudioUnit, i, global scope, element 0}
    AuEditorHost edit_sink;                           // the core's host: edits and gestures to mAU
}
- (id)initWithFrame:(NSRect)frame;
// Binds the view to an AU instance: a listener for parameters 0-8, and the
// AU's values into the controls.
- (void)setAU:(AudioUnit)au;
- (void)_addListeners;
- (void)_removeListeners;
- (void)_synchronizeUIWithParameterValues;
// One change of the AU's parameter, in the AU's units.
- (void)_parameterListener:(void*)object
                 parameter:(const AudioUnitParameter*)changed
                     value:(AudioUnitParameterValue)value;
// The edit sink, in normalised values.
- (void)setParameterAutomated:(int)index:(float)fraction;
- (void)beginEdit:(int)index;
- (void)endEdit:(int)index;
@end
