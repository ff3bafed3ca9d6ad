// Conversions between the 8-bit texts of this plug-in and the UTF-16 texts
// of the binary interface. Plug-in texts are ASCII; anything else becomes '?'.
#pragma once

#include "sdk/vst3/ftypes.h"

namespace Steinberg {

// Copies at most count - 1 units and always terminates (count > 0).
void str8_to_16(char16* dst, const char8* src, int32 count);
void str16_to_8(char8* dst, const char16* src, int32 count);
void str16_copy(char16* dst, const char16* src, int32 count);
void str8_copy(char8* dst, const char8* src, int32 count);

} // namespace Steinberg
