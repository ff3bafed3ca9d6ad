#pragma once
// What the AAX plug-in and its GUI bundle say to each other: the selectors
// the plug-in's GUI glue sends to the bundle's factory and to the view it
// makes. Besides these, only the two raw host interface pointers cross; both
// bundles are built against the same AAX interface layout.
#import <AppKit/AppKit.h>

class AAX_IEffectParameters;
class AAX_IViewContainer;

@protocol DunmereAaxViewFactory
- (NSView*)uiViewForAAX;
@end

@protocol DunmereAaxEditorView
- (void)setEffectParameterPtr:(AAX_IEffectParameters*)parameters;
- (void)setViewContainerPtr:(AAX_IViewContainer*)container;
- (void)setParameter:(int)index:(float)value;
- (void)startEditorMain;
- (void)closeEditor;
@end
