/*
 * Four bounded copies share one loop. It copies up to count - 1 units, stops at a terminator and
 * always writes one at the stop. A null source gives an empty string. A null destination or a
 * count of 0 or less writes nothing.
 */
#include "sdk/vst3/ustring.h"

namespace Steinberg {

void str8_to_16(char16* dst, const char8* src, int32 count) {
    if (dst == nullptr || count <= 0) return;
    int32 i = 0;
    for (; src != nullptr && i < count - 1 && src[i] != 0; ++i)
        dst[i] = static_cast<char16>(static_cast<uint8>(src[i]));
    dst[i] = 0;
}

void str16_to_8(char8* dst, const char16* src, int32 count) {
    if (dst == nullptr || count <= 0) return;
    int32 i = 0;
    for (; src != nullptr && i < count - 1 && src[i] != 0; ++i)
        dst[i] = src[i] < 0x80 ? static_cast<char8>(src[i]) : '?';
    dst[i] = 0;
}

void str16_copy(char16* dst, const char16* src, int32 count) {
    if (dst == nullptr || count <= 0) return;
    int32 i = 0;
    for (; src != nullptr && i < count - 1 && src[i] != 0; ++i) dst[i] = src[i];
    dst[i] = 0;
}

void str8_copy(char8* dst, const char8* src, int32 count) {
    if (dst == nullptr || count <= 0) return;
    int32 i = 0;
    for (; src != nullptr && i < count - 1 && src[i] != 0; ++i) dst[i] = src[i];
    dst[i] = 0;
}

} // namespace Steinberg
