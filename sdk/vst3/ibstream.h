// The byte stream a host hands to getState and setState.
#pragma once

#include "sdk/vst3/funknown.h"

namespace Steinberg {

// read and write report the bytes actually moved through their out pointers, which may be fewer
// than asked.
struct IBStream : FUnknown {
    // The seek base is the start, the current position or the end of the stream, in that order.
    enum IStreamSeekMode : int32 { kIBSeekSet = 0, kIBSeekCur = 1, kIBSeekEnd = 2 };
    static constexpr UID iid = make_uid(0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B);
    virtual tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    virtual tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    virtual tresult PLUGIN_API seek(int64 pos, int32 mode, int64* result) = 0;
    virtual tresult PLUGIN_API tell(int64* pos) = 0;
};

// A separate interface that a stream may also offer, reached through queryInterface. It lets the
// caller read or change the stream's total size.
struct ISizeableStream : FUnknown {
    static constexpr UID iid = make_uid(0x04F9549E, 0xE02F4E6E, 0x87E86A87, 0x47F4E17F);
    virtual tresult PLUGIN_API getStreamSize(int64& size) = 0;
    virtual tresult PLUGIN_API setStreamSize(int64 size) = 0;
};

} // namespace Steinberg
