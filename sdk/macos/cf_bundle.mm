// CoreFoundation stand-in: bundles (NSBundle underneath) and file URLs.
#import <Foundation/Foundation.h>
#include <CoreFoundation/CoreFoundation.h>

CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID) {
    if (bundleID == NULL) return NULL;
    return (CFBundleRef)[NSBundle bundleWithIdentifier:(NSString*)bundleID];
}

CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle) {
    if (bundle == NULL) return NULL;
    NSString* path = [(NSBundle*)bundle executablePath];
    return path != nil ? (CFURLRef)[[NSURL alloc] initFileURLWithPath:path] : NULL;
}

CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle) {
    if (anURL == NULL || pathStyle != kCFURLPOSIXPathStyle) return NULL;
    return (CFStringRef)[[(NSURL*)anURL path] copy];
}
