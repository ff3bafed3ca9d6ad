#include "platform/macos/au/VeltraneDunmereCocoaViewFactory.h"

#include "model/dunmere_parameters.h"
#include "platform/macos/au/VeltraneDunmereCocoaView.h"

namespace {

// The magnification of a UI size value of the AU (1.0..2.0): values outside
// the component's range, and a value that is no number, are held to it.
float magnification_of(AudioUnitParameterValue v) {
    if (!(v >= 1.0f)) return 1.0f;
    return v > 2.0f ? 2.0f : v;
}

} // namespace

@implementation VeltraneDunmereCocoaViewFactory

- (unsigned)interfaceVersion {
    return 0;
}

- (NSString*)description {
    return @"Dunmere";
}

- (NSView*)uiViewForAudioUnit:(AudioUnit)inAudioUnit withSize:(NSSize)inPreferredSize {
    // A failed read is no error: the view opens at magnification 1.
    AudioUnitParameterValue v = 1.0f;
    if (AudioUnitGetParameter(inAudioUnit, kDunmereParamUISize, kAudioUnitScope_Global, 0, &v) != noErr) v = 1.0f;
    const float s = magnification_of(v);
    // 20 points each side of the magnified panel.
    const NSRect frame =
        NSMakeRect(0, 0, static_cast<int>(828.0f * s + 20.0f + 20.0f + 0.5f), static_cast<int>(161.0f * s + 0.5f));
    PluginMainView = [[VeltraneDunmereCocoaView alloc] initWithFrame:frame];
    @try {
        [PluginMainView setAU:inAudioUnit];
    } @catch (NSException* failure) {
        // The failure goes on to the host as reported; the view goes first.
        [PluginMainView release];
        PluginMainView = nil;
        @throw;
    }
    [PluginMainView setScale:s];
    [PluginMainView startEditorMain];
    VeltraneDunmereCocoaView* view = PluginMainView;
    PluginMainView = nil;
    return [view autorelease];
}

@end
