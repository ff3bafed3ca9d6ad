/*
 * A random-access byte stream over a vector and an int64 cursor. Reads copy from the cursor and
 * stop at the end. Writes grow the vector, and any gap left by seeking past the end is filled by
 * resize. seek only moves the cursor, and may leave it beyond the data. Every size and position is
 * capped at the int32 maximum, so counts fit the int32 byte arguments.
 */
#include "sdk/vst3/memorystream.h"

#include <cstring>
#include <limits>

namespace Steinberg {

namespace {
// A stream larger than this is refused rather than grown.
constexpr int64 kMaxStreamSize = std::numeric_limits<int32>::max();
} // namespace

// Null data, a size of zero or less, or a size past the cap gives an empty stream instead of an
// error.
MemoryStream::MemoryStream(const void* data, int64 size) {
    if (data != nullptr && size > 0 && size <= kMaxStreamSize) {
        const auto* p = static_cast<const uint8*>(data);
        bytes.assign(p, p + size);
    }
}

tresult PLUGIN_API MemoryStream::queryInterface(const TUID iid, void** obj) {
    if (obj == nullptr) return kInvalidArgument;
    if (answer<IBStream>(iid, this, obj)) return kResultOk;
    if (answer<ISizeableStream>(iid, this, obj)) return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead) {
    // The count is zeroed first, so every early return reports 0 bytes.
    if (numBytesRead != nullptr) *numBytesRead = 0;
    if (numBytes < 0 || (numBytes > 0 && buffer == nullptr)) return kInvalidArgument;
    // After a seek past the end, available is 0. With size 10 and cursor 7, a request for 5 copies
    // 3 bytes and leaves the cursor at 10.
    const int64 available = cursor < getSize() ? getSize() - cursor : 0;
    const int32 n = static_cast<int32>(numBytes < available ? numBytes : available);
    if (n > 0) std::memcpy(buffer, bytes.data() + cursor, static_cast<size_t>(n));
    cursor += n;
    if (numBytesRead != nullptr) *numBytesRead = n;
    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten) {
    if (numBytesWritten != nullptr) *numBytesWritten = 0;
    if (numBytes < 0 || (numBytes > 0 && buffer == nullptr)) return kInvalidArgument;
    // Both terms are at most the int32 maximum, so the int64 sum cannot overflow before the check.
    if (cursor + numBytes > kMaxStreamSize) return kOutOfMemory;
    // Growing value-initialises the new bytes. For example, with size 4 and cursor 10, a 2-byte
    // write leaves bytes 4 to 9 at zero.
    if (cursor + numBytes > getSize()) bytes.resize(static_cast<size_t>(cursor + numBytes));
    if (numBytes > 0) std::memcpy(bytes.data() + cursor, buffer, static_cast<size_t>(numBytes));
    cursor += numBytes;
    if (numBytesWritten != nullptr) *numBytesWritten = numBytes;
    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result) {
    int64 base = 0;
    switch (mode) {
    case kIBSeekSet: base = 0; break;
    case kIBSeekCur: base = cursor; break;
    case kIBSeekEnd: base = getSize(); break;
    default: return kInvalidArgument;
    }
    // Bounding pos first keeps base + pos from overflowing. With kIBSeekEnd, size 100 and pos
    // -150, the target is -50 and is refused.
    if (pos > kMaxStreamSize || pos < -kMaxStreamSize) return kInvalidArgument;
    const int64 target = base + pos;
    if (target < 0 || target > kMaxStreamSize) return kInvalidArgument;
    cursor = target;
    if (result != nullptr) *result = cursor;
    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos) {
    if (pos == nullptr) return kInvalidArgument;
    *pos = cursor;
    return kResultTrue;
}

tresult PLUGIN_API MemoryStream::getStreamSize(int64& size) {
    size = getSize();
    return kResultTrue;
}

// The cursor is not moved, so after a shrink it can lie past the new end.
tresult PLUGIN_API MemoryStream::setStreamSize(int64 size) {
    if (size < 0 || size > kMaxStreamSize) return kInvalidArgument;
    bytes.resize(static_cast<size_t>(size));
    return kResultTrue;
}

} // namespace Steinberg
