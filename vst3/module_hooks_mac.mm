// macOS load hook of the VST3 bundle: pins the bundle's code in memory, so
// the host cannot unload it while Cocoa objects and timers of its views may
// still exist. Built by the macOS bundle.
#import <AppKit/AppKit.h>
#include <CoreFoundation/CoreFoundation.h>
#include <dlfcn.h>

#include "vst3/module_hooks.h"

#ifndef DUNMERE_VST3_BUNDLE_ID
#define DUNMERE_VST3_BUNDLE_ID "com.veltrane-dsp.Dunmere-VST3"
#endif

namespace {
bool g_module_initialised = false;
}

bool InitModule() {
    if (g_module_initialised) return true;
    g_module_initialised = true;
    NSApplicationLoad();
    @autoreleasepool {
        char path[1024] = {};
        bool havePath = false;
        CFBundleRef bundle = CFBundleGetBundleWithIdentifier(CFSTR(DUNMERE_VST3_BUNDLE_ID));
        if (bundle != nullptr) {
            CFURLRef url = CFBundleCopyExecutableURL(bundle);
            if (url != nullptr) {
                CFStringRef text = CFURLCopyFileSystemPath(url, kCFURLPOSIXPathStyle);
                if (text != nullptr) {
                    havePath = CFStringGetCString(text, path, sizeof(path), kCFStringEncodingUTF8);
                    CFRelease(text);
                }
                CFRelease(url);
            }
        }
        // One more reference on the loaded image, never released.
        if (havePath) dlopen(path, RTLD_NOLOAD);
    }
    return true;
}

bool DeinitModule() {
    return true;
}
