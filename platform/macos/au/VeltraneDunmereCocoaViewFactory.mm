#include "platform/macos/au/VeltraneDunmereCocoaViewFactory.h"

#include "editor/editor_geometry.h"
#include "editor/editor_layout.h"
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
    // The magnified panel with its unmagnified margin on each side.
    const float width = static_cast<float>(kEditorPanelWidth) * s + kEditorSideMargin + kEditorSideMargin;
    const NSRect frame = NSMakeRect(0, 0, static_cast<int>(width + 0.5f), editor_fixed_geometry(s).height);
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
