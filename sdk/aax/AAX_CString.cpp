/*
 * Number formatting and bounded erasing for AAX_CString, built on snprintf and std::string.
 */
#include "AAX_CString.h"

#include <cstdio>

void AAX_CString::AppendNumber(double inNumber, int32_t inPrecision) {
    if (inPrecision < 0) inPrecision = 0;
    // The precision is clamped to 0..16: for example, -3 becomes 0 and 20 becomes 16.
    if (inPrecision > 16) inPrecision = 16;
    char text[64];
    const int written = std::snprintf(text, sizeof text, "%.*f", static_cast<int>(inPrecision), inNumber);
    if (written <= 0) return;
    // snprintf returns the full length needed, without the terminator. If that fits in the 64-byte
    // buffer, the text is used directly. Otherwise, for example 1e100 at precision 2 needs 104
    // characters, so the value is formatted again into a buffer sized from that length.
    if (static_cast<size_t>(written) < sizeof text) {
        mString.append(text, static_cast<size_t>(written));
        return;
    }
    // Very large magnitudes need more room than the usual case.
    std::string wide(static_cast<size_t>(written) + 1, '\0');
    std::snprintf(&wide[0], wide.size(), "%.*f", static_cast<int>(inPrecision), inNumber);
    // Drops the slot that held the terminator.
    wide.resize(static_cast<size_t>(written));
    mString.append(wide);
}

void AAX_CString::AppendNumber(int32_t inNumber) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(inNumber));
    mString.append(text);
}

void AAX_CString::Erase(uint32_t inPosition, uint32_t inLength) {
    // A position at or past the end is ignored, which keeps std::string::erase from throwing. An
    // over-long length is cut at the end.
    if (inPosition >= mString.size()) return;
    mString.erase(inPosition, inLength);
}
