// CoreFoundation stand-in for GNUstep builds: strings.
#pragma once

#include <CoreFoundation/CFBase.h>

typedef uint32_t CFStringEncoding;
enum {
    kCFStringEncodingASCII = 0x0600,
    kCFStringEncodingUTF8 = 0x08000100,
};

DUNMERE_CF_EXTERN_C_BEGIN

// Copies the string into buffer with its terminating 0. False when the buffer
// (bufferSize bytes, the 0 included) is too small or the encoding is neither
// UTF-8 nor ASCII or cannot hold the string.
Boolean CFStringGetCString(CFStringRef theString, char* buffer, CFIndex bufferSize, CFStringEncoding encoding);

// The constant string behind CFSTR: one object per text, never freed.
CFStringRef __CFStringMakeConstantString(const char* cStr);

DUNMERE_CF_EXTERN_C_END

#define CFSTR(cStr) __CFStringMakeConstantString("" cStr "")
