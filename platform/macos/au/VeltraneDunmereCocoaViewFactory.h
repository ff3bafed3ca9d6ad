#pragma once
// The view factory the Audio Unit effect component names as its Cocoa view,
// and the principal class of the VeltraneDunmereCocoaView bundle.
#import <AppKit/AppKit.h>
#include <AudioUnit/AUCocoaUIView.h>

@class VeltraneDunmereCocoaView;

@interface VeltraneDunmereCocoaViewFactory : NSObject <AUCocoaUIBase> {
    VeltraneDunmereCocoaView* PluginMainView; // the view being made; nil otherwise
}
- (unsigned)interfaceVersion;
- (NSString*)description;
// A new view at the AU's UI size (parameter 8), bound to the AU and running;
// autoreleased. The size argument is not used.
- (NSView*)uiViewForAudioUnit:(AudioUnit)inAudioUnit withSize:(NSSize)inPreferredSize;
@end
