// A growable in-memory byte stream. Like host streams, a read past the end
// succeeds with fewer bytes than asked: callers check the byte count.
#pragma once

#include <vector>

#include "sdk/vst3/fobject.h"
#include "sdk/vst3/ibstream.h"

namespace Steinberg {

class MemoryStream : public FObject, public IBStream, public ISizeableStream {
public:
    MemoryStream() = default;
    MemoryStream(const void* data, int64 size);

    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;

    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override;
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override;
    tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) override;
    tresult PLUGIN_API tell(int64* pos) override;
    tresult PLUGIN_API getStreamSize(int64& size) override;
    tresult PLUGIN_API setStreamSize(int64 size) override;

    const uint8* getData() const { return bytes.data(); }
    int64 getSize() const { return static_cast<int64>(bytes.size()); }

private:
    std::vector<uint8> bytes;
    int64 cursor = 0;
};

} // namespace Steinberg
