// One VST2 program: the eight EQ parameters (normalised, in parameter
// order 0-7) and a name.
#pragma once

// Parameter indexes, shared with the editor and the host.
enum CPlugParamIndex {
    kParamLFPeak = 0,
    kParamLFFreq = 1,
    kParamMidDip = 2,
    kParamMidFreq = 3,
    kParamHFPeak = 4,
    kParamHFFreq = 5,
    kParamEffect = 6, // 1 = EQ in
    kParamPower = 7,  // 1 = on
    kParamUISize = 8, // editor size only, not part of a program
    kNumParams = 9,
};

constexpr int kNumPrograms = 8;
constexpr int kProgramParams = 8;    // parameters 0-7
constexpr int kProgramNameSize = 24; // 23 characters and the terminator

struct CPlugProgram {
    CPlugProgram();

    float value[kProgramParams]; // indexed by CPlugParamIndex
    char name[kProgramNameSize];
};
