// macOS load hook of the VST3 bundle (bundleEntry): makes sure AppKit is
// loaded, pins the bundle's code in memory, so the host cannot unload it
// while Cocoa objects and timers of its views may still exist, and installs
// the Cocoa editor platform that the plug-view opens its views with.
#import <AppKit/AppKit.h>

#include "platform/macos/dunmere_bundle_pin.h"
#include "platform/macos/vst3/vst3_cocoa_editor_platform.h"
#include "vst3/CPlugEditorPlatform.h"
#include "vst3/module_hooks.h"

namespace {
bool g_module_initialised = false;
}

bool InitModule() {
    if (g_module_initialised) return true;
    g_module_initialised = true;
    NSApplicationLoad();
    // An image that cannot be found stays unpinned; the plug-in works all the same.
    dunmere_pin_loaded_image(reinterpret_cast<const void*>(&InitModule));
    Steinberg::Vst::set_editor_platform(&kVst3CocoaEditorPlatform);
    return true;
}

bool DeinitModule() {
    return true;
}
