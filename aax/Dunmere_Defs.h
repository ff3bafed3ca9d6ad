// Identifiers the AAX host sees: four-character codes, effect identifiers and
// the master bypass identifier.
#pragma once

#include "AAX.h"

// First character in the most significant byte.
constexpr AAX_CTypeID Dunmere_FourCC(const char (&code)[5]) {
    return (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[0])) << 24) |
           (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[1])) << 16) |
           (static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[2])) << 8) |
           static_cast<AAX_CTypeID>(static_cast<unsigned char>(code[3]));
}

constexpr AAX_CTypeID cDunmere_ManufacturerID = Dunmere_FourCC("VLTR");
constexpr AAX_CTypeID cDunmere_ProductID = Dunmere_FourCC("e863");
constexpr AAX_CTypeID cDunmere_PlugInID_Native_Mono = Dunmere_FourCC("f7c4");
constexpr AAX_CTypeID cDunmere_PlugInID_AudioSuite_Mono = Dunmere_FourCC("810d");
constexpr AAX_CTypeID cDunmere_PlugInID_Native_Stereo = Dunmere_FourCC("9811");
constexpr AAX_CTypeID cDunmere_PlugInID_AudioSuite_Stereo = Dunmere_FourCC("9967");

// Input and output meters.
constexpr AAX_CTypeID cDunmere_MeterID[2] = {Dunmere_FourCC("mtrI"), Dunmere_FourCC("mtrO")};

#define kEffectID_DunmereMono "com.veltranedsp.aax.dunmere.mono"
#define kEffectID_DunmereStereo "com.veltranedsp.aax.dunmere.stereo"

// The host's bypass switch has the SDK's standard identifier; the others are
// the model's (kDunmereParams[...].names.aax_id).
#define DunmereID_MasterBypass cDefaultMasterBypassID
