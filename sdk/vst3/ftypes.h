// Basic types, calling convention, result codes and 16-byte ids of the VST 3
// binary interface, written for this project.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(_WIN32)
#define DUNMERE_VST3_COM_COMPATIBLE 1
#define PLUGIN_API __stdcall
// A Windows DLL's .def file names its exports: a dllexport here would add the
// decorated 32-bit name (GetPluginFactory@0) beside them.
#define DUNMERE_VST3_EXPORT extern "C"
#else
#define DUNMERE_VST3_COM_COMPATIBLE 0
#define PLUGIN_API
#define DUNMERE_VST3_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace Steinberg {

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using char8 = char;
using char16 = char16_t;
using TChar = char16;
using TBool = uint8;
using tresult = int32;
using TUID = char8[16];
using FIDString = const char8*;
using CString = const char8*;

#if DUNMERE_VST3_COM_COMPATIBLE
constexpr tresult kNoInterface = static_cast<tresult>(0x80004002L);
constexpr tresult kResultOk = 0;
constexpr tresult kResultTrue = kResultOk;
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = static_cast<tresult>(0x80070057L);
constexpr tresult kNotImplemented = static_cast<tresult>(0x80004001L);
constexpr tresult kInternalError = static_cast<tresult>(0x80004005L);
constexpr tresult kNotInitialized = static_cast<tresult>(0x8000FFFFL);
constexpr tresult kOutOfMemory = static_cast<tresult>(0x8007000EL);
#else
constexpr tresult kNoInterface = -1;
constexpr tresult kResultOk = 0;
constexpr tresult kResultTrue = kResultOk;
constexpr tresult kResultFalse = 1;
constexpr tresult kInvalidArgument = 2;
constexpr tresult kNotImplemented = 3;
constexpr tresult kInternalError = 4;
constexpr tresult kNotInitialized = 5;
constexpr tresult kOutOfMemory = 6;
#endif

// An interface or class id as the 16 bytes that cross the binary interface.
// Built from the four 32-bit words of the id: plain big-endian words on
// Linux and macOS, the GUID memory order on Windows.
struct UID {
    char8 bytes[16];

    constexpr const char8* data() const { return bytes; }
    bool equals(const void* other) const { return other != nullptr && std::memcmp(bytes, other, 16) == 0; }
};

constexpr char8 uid_byte(uint32 word, int shift) {
    return static_cast<char8>(static_cast<uint8>((word >> shift) & 0xFFu));
}

constexpr UID make_uid(uint32 l1, uint32 l2, uint32 l3, uint32 l4) {
#if DUNMERE_VST3_COM_COMPATIBLE
    return UID{{uid_byte(l1, 0), uid_byte(l1, 8), uid_byte(l1, 16), uid_byte(l1, 24), uid_byte(l2, 16),
                uid_byte(l2, 24), uid_byte(l2, 0), uid_byte(l2, 8), uid_byte(l3, 24), uid_byte(l3, 16), uid_byte(l3, 8),
                uid_byte(l3, 0), uid_byte(l4, 24), uid_byte(l4, 16), uid_byte(l4, 8), uid_byte(l4, 0)}};
#else
    return UID{{uid_byte(l1, 24), uid_byte(l1, 16), uid_byte(l1, 8), uid_byte(l1, 0), uid_byte(l2, 24),
                uid_byte(l2, 16), uid_byte(l2, 8), uid_byte(l2, 0), uid_byte(l3, 24), uid_byte(l3, 16), uid_byte(l3, 8),
                uid_byte(l3, 0), uid_byte(l4, 24), uid_byte(l4, 16), uid_byte(l4, 8), uid_byte(l4, 0)}};
#endif
}

inline bool iid_equal(const void* a, const UID& b) {
    return b.equals(a);
}

static_assert(sizeof(TBool) == 1, "TBool is one byte");
static_assert(sizeof(char16) == 2, "char16 is one UTF-16 code unit");
static_assert(sizeof(UID) == 16, "an id is 16 bytes");

} // namespace Steinberg
