#pragma once
// The principal class of the VeltraneDunmereGUI bundle: the AAX plug-in's GUI
// glue makes one and asks it for the editor view.
#import <AppKit/AppKit.h>

#include "platform/macos/aax/aax_view_selectors.h"

@class VeltraneDunmere_AAX_CocoaView;

@interface VeltraneDunmere_AAX_ViewFactory : NSObject <DunmereAaxViewFactory> {
    VeltraneDunmere_AAX_CocoaView* PluginMainView; // the view being made; nil otherwise
}
- (unsigned)interfaceVersion;
- (NSString*)description;
// A new view of the panel's size in points, autoreleased; the factory keeps none.
- (NSView*)uiViewForAAX;
@end
