// Stand-in for GNUstep builds: the basic Mac types the audio interfaces use.
// Our own declarations with Apple's names.
#pragma once

#include <stdint.h>

typedef uint8_t UInt8;
typedef int16_t SInt16;
typedef uint16_t UInt16;
typedef int32_t SInt32;
typedef uint32_t UInt32;
typedef int64_t SInt64;
typedef uint64_t UInt64;
typedef float Float32;
typedef double Float64;
typedef SInt32 OSStatus;

enum {
    noErr = 0,
    paramErr = -50,
};
