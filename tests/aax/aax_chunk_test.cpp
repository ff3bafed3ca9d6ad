// Saving and restoring the controls chunk as a host does, and refusing
// damaged chunks.
#include <cmath>
#include <cstring>
#include <limits>

#include "AAX_CControlsChunk.h"
#include "AAX_Errors.h"
#include "Dunmere_Alg.h"
#include "aax/aax_fixture.h"

namespace {

using aax_test::AaxHostTest;
using Values = std::vector<std::pair<std::string, double>>;

// The value starts at -1.0 so that a read that fails shows up as -1 in the comparison that
// follows, rather than as a value a parameter could hold; EXPECT_EQ records the failure but lets
// the test carry on.
double ValueOf(aax_test::Instance& instance, const char* id) {
    double value = -1.0;
    EXPECT_EQ(instance.Parameters().GetParameterNormalizedValue(id, &value), AAX_SUCCESS);
    return value;
}

// A stored chunk (header and data) with the given entries, written by hand.
std::vector<unsigned char> StoredChunk(const Values& entries, uint32_t version = 1, int32_t extraCount = 0) {
    // The data is laid out as a 4-byte version, then a 4-byte entry count, then for each entry a
    // one-byte name length, the name's bytes and the double's 8 bytes; extraCount is added to the
    // stated count without adding entries, so a nonzero value makes the count disagree with the
    // data.
    std::vector<unsigned char> data;
    // Bytes go out least significant first, so a version of 1 is written as 01 00 00 00.
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) data.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    put32(version);
    put32(static_cast<uint32_t>(entries.size() + extraCount));
    for (const auto& entry : entries) {
        data.push_back(static_cast<unsigned char>(entry.first.size()));
        data.insert(data.end(), entry.first.begin(), entry.first.end());
        uint64_t bits;
        // The double's bit pattern is copied into an integer so that the shifts below can split it
        // into bytes without converting the value; a NaN keeps its bits this way.
        std::memcpy(&bits, &entry.second, 8);
        for (int i = 0; i < 8; ++i) data.push_back(static_cast<unsigned char>(bits >> (8 * i)));
    }
    // Value-initialising the header zeroes every field not set below; fSize counts only the data
    // after the header, and the header's own fVersion stays 1 even when the data's version
    // differs.
    AAX_SPlugInChunkHeader header{};
    header.fSize = static_cast<int32_t>(data.size());
    header.fVersion = 1;
    header.fChunkID = AAX_cControlsChunkID;
    // The stored chunk is the header's raw bytes followed directly by the data, as a host hands it
    // back.
    std::vector<unsigned char> stored(sizeof header + data.size());
    std::memcpy(stored.data(), &header, sizeof header);
    std::copy(data.begin(), data.end(), stored.begin() + sizeof header);
    return stored;
}

// The source is the stereo effect and the target the mono one, so the chunk must restore across
// the two variants.
TEST_F(AaxHostTest, ChunkRoundTripsEverySavedParameter) {
    const Values settings = {{"EQIn", 0.0},    {"Power", 1.0},   {"LFPeak", 0.8}, {"LFFreq", 0.25},
                             {"MidDip", 0.59}, {"MidFreq", 0.6}, {"HFPeak", 0.4}, {"HFFreq", 0.75}};
    auto source = MakeInstance(true, 48000.0f, settings);
    // Bypass is switched on in the source before saving, so a restored 0.0 below shows that it was
    // neither saved nor applied.
    source->Parameters().SetParameterNormalizedValue("MasterBypassID", 1.0);
    const std::vector<unsigned char> stored = source->SaveChunk();
    ASSERT_GT(stored.size(), sizeof(AAX_SPlugInChunkHeader));

    auto target = MakeInstance(false);
    ASSERT_EQ(target->RestoreChunk(stored), AAX_SUCCESS);
    // The expected value is narrowed to float, so 0.59 is compared as the float nearest 0.59
    // widened back to double, not as the double 0.59.
    for (const auto& setting : settings)
        EXPECT_EQ(ValueOf(*target, setting.first.c_str()), static_cast<float>(setting.second)) << setting.first;
    // The host's bypass belongs to the session, not to the plug-in's state.
    EXPECT_EQ(ValueOf(*target, "MasterBypassID"), 0.0);

    // The restored values reach the algorithm.
    target->Parameters().GenerateCoefficients();
    // GenerateCoefficients pushes the restored values into the algorithm's ports, and PortFloat
    // reads them back from there.
    EXPECT_EQ(target->PortFloat(eAlgFieldID_Power), 1.0f);
    EXPECT_EQ(target->PortFloat(eAlgFieldID_MidDip), 0.59f);

    // Saving again gives the same bytes.
    EXPECT_EQ(target->SaveChunk(), stored);
}

TEST_F(AaxHostTest, ChunkValuesAreClampedAndUnknownEntriesSkipped) {
    auto instance = MakeInstance(true);
    // Out-of-range values are clamped (2.5 becomes 1.0, -1.0 becomes 0.0). The NaN, the unknown
    // name and the host bypass are each skipped. Power, which comes after them all, is still
    // applied, which shows that skipping an entry does not end the read.
    const Values entries = {
        {"LFPeak", 2.5},  {"MidDip", -1.0},        {"HFPeak", std::numeric_limits<double>::quiet_NaN()},
        {"Unknown", 0.5}, {"MasterBypassID", 1.0}, {"Power", 1.0}};
    ASSERT_EQ(instance->RestoreChunk(StoredChunk(entries)), AAX_SUCCESS);
    EXPECT_EQ(ValueOf(*instance, "LFPeak"), 1.0);
    EXPECT_EQ(ValueOf(*instance, "MidDip"), 0.0);
    EXPECT_EQ(ValueOf(*instance, "HFPeak"), 0.0); // NaN leaves the value as it was
    EXPECT_EQ(ValueOf(*instance, "MasterBypassID"), 0.0);
    EXPECT_EQ(ValueOf(*instance, "Power"), 1.0);
}

// Each damaged chunk must fail and leave both values at a fresh instance's 0.0, even though the
// first entry, LFPeak at 0.5, is well formed and lies before the damage.
TEST_F(AaxHostTest, DamagedChunksAreRefusedWhole) {
    const Values good = {{"LFPeak", 0.5}, {"Power", 1.0}};
    const std::vector<unsigned char> valid = StoredChunk(good);
    struct Case {
        const char* what;
        std::vector<unsigned char> stored;
    };
    std::vector<Case> cases;
    cases.push_back({"wrong version", StoredChunk(good, 2)});
    // The count says three while the data holds two entries, so the reader runs out of bytes on
    // the third.
    cases.push_back({"count beyond the data", StoredChunk(good, 1, 1)});
    // The stated count is far beyond what the data could hold.
    cases.push_back({"huge count", StoredChunk(good, 1, 0x7FFFFFF0)});
    {
        std::vector<unsigned char> trailing = valid;
        trailing.push_back(0);
        // fSize grows by one so that the header agrees with the longer data, leaving the extra
        // byte after the last entry as the only fault.
        reinterpret_cast<AAX_SPlugInChunkHeader*>(trailing.data())->fSize += 1;
        cases.push_back({"trailing byte", trailing});
    }
    // The last entry, Power, is 14 bytes: a length byte, 5 name bytes and 8 value bytes. A cut of
    // 1 clips its value, a cut of 8 removes the value exactly and leaves the name whole, and a cut
    // of 9 also takes the name's last character.
    for (size_t cut : {1u, 8u, 9u}) {
        std::vector<unsigned char> truncated(valid.begin(), valid.end() - static_cast<long>(cut));
        // fSize shrinks by the same amount, so that the header matches the shorter data and only
        // the content is short.
        reinterpret_cast<AAX_SPlugInChunkHeader*>(truncated.data())->fSize -= static_cast<int32_t>(cut);
        cases.push_back({"truncated", truncated});
    }
    {
        // This is a header alone with the right ID and fSize 0, so it has no version or count to
        // read.
        std::vector<unsigned char> empty(sizeof(AAX_SPlugInChunkHeader), 0);
        reinterpret_cast<AAX_SPlugInChunkHeader*>(empty.data())->fChunkID = AAX_cControlsChunkID;
        cases.push_back({"empty", empty});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto instance = MakeInstance(false);
        EXPECT_EQ(instance->RestoreChunk(c.stored), AAX_ERROR_INCORRECT_CHUNK_SIZE);
        EXPECT_EQ(ValueOf(*instance, "LFPeak"), 0.0);
        EXPECT_EQ(ValueOf(*instance, "Power"), 0.0);
    }

    auto instance = MakeInstance(false);
    std::vector<unsigned char> otherID = valid;
    // A wrong chunk ID gets its own error, distinct from the size error above.
    reinterpret_cast<AAX_SPlugInChunkHeader*>(otherID.data())->fChunkID = 0x61626364u;
    EXPECT_EQ(instance->RestoreChunk(otherID), AAX_ERROR_INVALID_CHUNK_ID);
    // The same instance then accepts the valid chunk, so the refused restore left it usable.
    ASSERT_EQ(instance->RestoreChunk(valid), AAX_SUCCESS);
    EXPECT_EQ(ValueOf(*instance, "LFPeak"), 0.5);
}

} // namespace
