#include "tools/testhosts/plugin_bundle_macos.h"

#import <Foundation/Foundation.h>

MacPluginBundle::MacPluginBundle(const std::string& path) {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    NSBundle* bundle = [[NSBundle alloc] initWithPath:[NSString stringWithUTF8String:path.c_str()]];
    if (bundle == nil || ![bundle load]) {
        fail("cannot load the bundle " + path);
        [bundle release];
    } else {
        bundle_ = bundle;
        NSString* executable = [bundle executablePath];
        if (executable != nil)
            take_loaded([executable fileSystemRepresentation]);
        else
            fail("the bundle " + path + " names no executable");
    }
    [pool release];
}

MacPluginBundle::~MacPluginBundle() {
    [(NSBundle*)bundle_ release];
}
