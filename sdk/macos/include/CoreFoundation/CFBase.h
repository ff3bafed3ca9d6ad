// CoreFoundation stand-in for GNUstep builds: base types and reference counting.
// Our own declarations with Apple's names and signatures. Every CF object here
// is a Foundation object underneath (a string is an NSString, a URL an NSURL,
// a bundle an NSBundle), so CFRetain and CFRelease are retain and release.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define DUNMERE_CF_EXTERN_C_BEGIN extern "C" {
#define DUNMERE_CF_EXTERN_C_END }
#else
#define DUNMERE_CF_EXTERN_C_BEGIN
#define DUNMERE_CF_EXTERN_C_END
#endif

typedef const void* CFTypeRef;
typedef signed long CFIndex;
typedef unsigned char Boolean;
typedef const struct __CFString* CFStringRef;

DUNMERE_CF_EXTERN_C_BEGIN

// As on a Mac, a null argument is a programming error: the process stops
// with a message naming the call.
CFTypeRef CFRetain(CFTypeRef cf);
void CFRelease(CFTypeRef cf);

DUNMERE_CF_EXTERN_C_END
