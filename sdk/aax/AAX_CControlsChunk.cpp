/*
 * Writes and reads the controls chunk. Build gathers the manager's parameters, skipping one
 * identifier and any identifier longer than 255 bytes, then emits the version, the count and each
 * entry, with little-endian integers and the raw bits of each double. Parse walks the bytes with
 * Reader, a cursor that refuses any read past the remaining size. It fills the output only when
 * every counted entry decodes and no byte is left over, so a failed parse leaves the caller's
 * entries untouched.
 */
#include "AAX_CControlsChunk.h"

#include <cstring>

#include "AAX_CParameterManager.h"

namespace AAX_ControlsChunk {
namespace {

// Least significant byte first: the value 1 becomes 01 00 00 00.
void PutU32(std::vector<unsigned char>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// The double's bit pattern goes out byte by byte, least significant first, so F64 reads back
// exactly the same value.
void PutF64(std::vector<unsigned char>& out, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

class Reader {
public:
    Reader(const unsigned char* data, uint32_t size) : mData(data), mLeft(size) {}
    // On a short block it returns false without moving the cursor, so each reader stops at the
    // first missing byte.
    bool Bytes(const unsigned char** out, uint32_t n) {
        if (n > mLeft) return false;
        *out = mData;
        mData += n;
        mLeft -= n;
        return true;
    }
    bool U8(uint32_t* out) {
        const unsigned char* p;
        if (!Bytes(&p, 1)) return false;
        *out = p[0];
        return true;
    }
    bool U32(uint32_t* out) {
        const unsigned char* p;
        if (!Bytes(&p, 4)) return false;
        *out = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        return true;
    }
    bool F64(double* out) {
        const unsigned char* p;
        if (!Bytes(&p, 8)) return false;
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= uint64_t(p[i]) << (8 * i);
        std::memcpy(out, &bits, sizeof bits);
        return true;
    }
    uint32_t Left() const { return mLeft; }

private:
    const unsigned char* mData;
    uint32_t mLeft;
};

} // namespace

std::vector<unsigned char> Build(const AAX_CParameterManager& inParameters, AAX_CParamID inSkippedID) {
    std::vector<const AAX_IParameter*> saved;
    for (int32_t i = 0; i < inParameters.NumParameters(); ++i) {
        const AAX_IParameter* parameter = inParameters.GetParameter(i);
        if (inSkippedID && std::strcmp(parameter->Identifier(), inSkippedID) == 0) continue;
        // The identifier's length is stored in one byte, so a longer identifier could not be
        // written and is left out of both the count and the entries.
        if (std::strlen(parameter->Identifier()) > 255) continue;
        saved.push_back(parameter);
    }
    std::vector<unsigned char> out;
    PutU32(out, static_cast<uint32_t>(AAX_cControlsChunkVersion));
    PutU32(out, static_cast<uint32_t>(saved.size()));
    for (const AAX_IParameter* parameter : saved) {
        const char* id = parameter->Identifier();
        size_t length = std::strlen(id);
        out.push_back(static_cast<unsigned char>(length));
        out.insert(out.end(), id, id + length);
        PutF64(out, parameter->GetNormalizedValue());
    }
    return out;
}

bool Parse(const void* inData, uint32_t inSize, Entries* outEntries) {
    if (!inData || !outEntries) return false;
    Reader reader(static_cast<const unsigned char*>(inData), inSize);
    uint32_t version = 0, count = 0;
    if (!reader.U32(&version) || !reader.U32(&count)) return false;
    if (version != static_cast<uint32_t>(AAX_cControlsChunkVersion)) return false;
    // Each entry takes at least 9 bytes: refuse counts the block cannot hold
    // before reserving anything.
    if (count > reader.Left() / 9) return false;
    Entries entries;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t length = 0;
        const unsigned char* id = nullptr;
        double value = 0.0;
        // An entry is a length byte, that many identifier bytes and eight value bytes; a length of
        // 0 gives an empty identifier.
        if (!reader.U8(&length) || !reader.Bytes(&id, length) || !reader.F64(&value)) return false;
        entries.emplace_back(std::string(reinterpret_cast<const char*>(id), length), value);
    }
    if (reader.Left() != 0) return false;
    *outEntries = std::move(entries);
    return true;
}

} // namespace AAX_ControlsChunk
