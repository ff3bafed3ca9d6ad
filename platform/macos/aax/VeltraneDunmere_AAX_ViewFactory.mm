#include "platform/macos/aax/VeltraneDunmere_AAX_ViewFactory.h"

#include "editor/editor_layout.h"
#include "platform/macos/aax/VeltraneDunmere_AAX_CocoaView.h"

@implementation VeltraneDunmere_AAX_ViewFactory

- (unsigned)interfaceVersion {
    return 0;
}

- (NSString*)description {
    return @"Dunmere";
}

- (NSView*)uiViewForAAX {
    PluginMainView =
        [[VeltraneDunmere_AAX_CocoaView alloc] initWithFrame:NSMakeRect(0, 0, kEditorPanelWidth, kEditorPanelHeight)];
    VeltraneDunmere_AAX_CocoaView* view = PluginMainView;
    PluginMainView = nil;
    return [view autorelease];
}

@end
