// CoreFoundation stand-in for GNUstep builds: file URLs.
#pragma once

#include <CoreFoundation/CFBase.h>

typedef const struct __CFURL* CFURLRef;
typedef CFIndex CFURLPathStyle;
enum {
    kCFURLPOSIXPathStyle = 0,
};

DUNMERE_CF_EXTERN_C_BEGIN

// The URL's path as a new string (release it), or null for a path style other
// than POSIX.
CFStringRef CFURLCopyFileSystemPath(CFURLRef anURL, CFURLPathStyle pathStyle);

DUNMERE_CF_EXTERN_C_END
