#include "platform/macos/aax/aax_gui_bundle.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>

namespace {

// The canonical path of a file; nil when it does not exist.
NSString* canonical_path(const char* path) {
    if (path == NULL) return nil;
    char* resolved = realpath(path, NULL);
    if (resolved == NULL) return nil;
    NSString* canonical = [[NSFileManager defaultManager] stringWithFileSystemRepresentation:resolved
                                                                                      length:strlen(resolved)];
    free(resolved);
    return canonical;
}

} // namespace

NSBundle* dunmere_bundle_containing(const void* address) {
    Dl_info image;
    if (dladdr(address, &image) == 0) return nil;
    NSString* executable = canonical_path(image.dli_fname);
    if (executable == nil) return nil;
    // The executable lies in the bundle's folder (GNUstep) or in its
    // Contents/MacOS (a Mac): the bundle is the folder that names it.
    NSString* folder = [executable stringByDeletingLastPathComponent];
    for (int up = 0; up < 3 && [folder length] > 1; ++up) {
        NSBundle* bundle = [NSBundle bundleWithPath:folder];
        NSString* named = [bundle executablePath];
        if (named != nil && [canonical_path([named fileSystemRepresentation]) isEqualToString:executable])
            return bundle;
        folder = [folder stringByDeletingLastPathComponent];
    }
    return nil;
}

id dunmere_make_principal_instance(NSBundle* bundle, NSString* name, SEL selector) {
    NSString* path = [[bundle resourcePath] stringByAppendingPathComponent:name];
    NSBundle* inner = path != nil ? [NSBundle bundleWithPath:path] : nil;
    const BOOL loadable = inner != nil && [inner preflightAndReturnError:NULL];
    NSLog(@"%d", loadable ? 1 : 0);
    if (!loadable) return nil;
    Class principal = [inner principalClass];
    if (principal == Nil || ![principal instancesRespondToSelector:selector]) {
        NSLog(@"** ERROR ** %@: no principal class that answers %@", path, NSStringFromSelector(selector));
        return nil;
    }
    return [[principal alloc] init];
}
