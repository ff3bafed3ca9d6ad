// AudioUnit stand-in for GNUstep builds: the protocol of an Audio Unit's Cocoa
// view factory, which the host instantiates from the class the component names.
#pragma once

#import <AppKit/AppKit.h>
#include <AudioUnit/AudioUnit.h>

@protocol AUCocoaUIBase
// The version of this protocol the factory implements: 0.
- (unsigned)interfaceVersion;
// A new view for the instance, autoreleased; the host adds it to its window.
- (NSView*)uiViewForAudioUnit:(AudioUnit)inAudioUnit withSize:(NSSize)inPreferredSize;
@end
