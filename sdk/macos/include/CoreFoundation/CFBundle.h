// CoreFoundation stand-in for GNUstep builds: bundles.
//
// A CFBundleRef is the NSBundle of the same bundle. A bundle is known by its
// identifier once it has been opened through NSBundle (as hosts on a Mac open
// plug-ins through CFBundle); one that was only dlopen()ed is not.
#pragma once

#include <CoreFoundation/CFBase.h>
#include <CoreFoundation/CFURL.h>

typedef struct __CFBundle* CFBundleRef;

DUNMERE_CF_EXTERN_C_BEGIN

// The bundle with this CFBundleIdentifier, not retained, or null.
CFBundleRef CFBundleGetBundleWithIdentifier(CFStringRef bundleID);
// The URL of the bundle's executable as a new object (release it), or null.
CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle);

DUNMERE_CF_EXTERN_C_END
