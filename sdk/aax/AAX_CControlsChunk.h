// The default controls chunk: every saved parameter's identifier with its
// normalised value. Layout (little-endian): int32 version, uint32 count, then
// per entry uint8 identifier length, the identifier bytes, float64 value.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "AAX.h"

// 'elck'
constexpr AAX_CTypeID AAX_cControlsChunkID = 0x656C636Bu;
constexpr int32_t AAX_cControlsChunkVersion = 1;

class AAX_CParameterManager;

namespace AAX_ControlsChunk {

typedef std::vector<std::pair<std::string, double>> Entries;

// The saved parameters are all of the manager's except inSkippedID.
std::vector<unsigned char> Build(const AAX_CParameterManager& inParameters, AAX_CParamID inSkippedID);
// False for a malformed or truncated block, a wrong version or trailing bytes.
bool Parse(const void* inData, uint32_t inSize, Entries* outEntries);

} // namespace AAX_ControlsChunk
