#include "tools/testhosts/macos_bundle_loader.h"

#import <Foundation/Foundation.h>
#include <dlfcn.h>

MacPluginBundle::MacPluginBundle(const std::string& path) {
    NSAutoreleasePool* pool = [[NSAutoreleasePool alloc] init];
    NSBundle* bundle = [[NSBundle alloc] initWithPath:[NSString stringWithUTF8String:path.c_str()]];
    if (bundle == nil || ![bundle load]) {
        error_ = "cannot load the bundle " + path;
        [bundle release];
        [pool release];
        return;
    }
    bundle_ = bundle;
    NSString* executable = [bundle executablePath];
    // Only finds what NSBundle loaded (glibc wants RTLD_LAZY beside RTLD_NOLOAD).
    handle_ = executable != nil ? dlopen([executable fileSystemRepresentation], RTLD_NOLOAD | RTLD_LAZY) : nullptr;
    if (handle_ == nullptr) error_ = "the executable of " + path + " is not loaded";
    [pool release];
}

MacPluginBundle::~MacPluginBundle() {
    if (handle_ != nullptr) dlclose(handle_);
    [(NSBundle*)bundle_ release];
}

void* MacPluginBundle::symbol(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}
