// Entry point of the macOS VST2 bundle, VSTPluginMain, its only export, and
// the module initialiser that runs when the bundle is loaded.
#import <AppKit/AppKit.h>

#include "platform/macos/dunmere_bundle_pin.h"
#include "vst2/CPlug.h"

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback audioMaster) {
    // AppKit is ready for the editor also in a host that is no Cocoa application.
    NSApplicationLoad();
    // A failed construction frees what it built; the host only sees null.
    try {
        CPlug* plug = new CPlug(audioMaster, kDunmereVst2Mac);
        return plug->getAeffect();
    } catch (...) {
        return nullptr;
    }
}

// Pins the bundle's code: its views and timers may outlive what the host
// releases. Nothing of Objective-C runs here (the GNU runtime registers the
// bundle's classes and selectors in constructors of their own). Should the
// image not be found, nothing is pinned and the plug-in works all the same.
__attribute__((constructor)) static void mac_vst_module_init() {
    dunmere_pin_loaded_image(reinterpret_cast<const void*>(&VSTPluginMain));
}
