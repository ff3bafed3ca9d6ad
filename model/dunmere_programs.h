#pragma once
// Programs and presets. One table of the four factory settings (dials and
// switch positions) feeds every program list: the VST2 plug-in's eight
// programs, the VST3 controller's five presets and the AAX editors' five
// programs, each a row of DunmereProgramSet built by the same arithmetic.
#include <cstddef>
#include <cstdio>

#include "model/dunmere_parameters.h"

// A factory setting as the panel shows it: dials 0..10 and switch positions.
struct DunmereFactorySetting {
    const char* name;
    float lf_peak_dial;
    int lf_position; // of 5
    float mid_dip_dial;
    int mid_position; // of 11
    float hf_peak_dial;
    int hf_position; // of 5
};

constexpr int kDunmereFactorySettingCount = 4;
extern const DunmereFactorySetting kDunmereFactorySettings[kDunmereFactorySettingCount];

// A program list: some flat programs, then the factory settings.
struct DunmereProgramSet {
    int flat_count;               // flat programs before the factory settings
    const char* flat_name_format; // takes the program number 1..n twice
    // Factory names are "%02d <name>" from this number on, or the plain name at 0.
    int first_factory_number;
    float flat_power; // power of the flat programs; factory settings are on
    // The order in which applying a program sends parameters 0-7.
    int apply_order[kDunmereProgramParams];

    constexpr int count() const { return flat_count + kDunmereFactorySettingCount; }
};

// Linux VST2: eight programs, power sent before the effect switch.
extern const DunmereProgramSet kDunmereVst2Programs;
// Windows VST2: the same programs, sent in index order.
extern const DunmereProgramSet kDunmereVst2WindowsPrograms;
// macOS VST2: the user programs start with power off; sent in index order.
extern const DunmereProgramSet kDunmereVst2MacPrograms;
// The VST3 controller's presets.
extern const DunmereProgramSet kDunmereVst3Presets;
// The AAX editors' own programs ("Manual" and the factory settings).
extern const DunmereProgramSet kDunmereAaxEditorPrograms;

// Normalised values of parameters 0-7 of program index of a set (an index
// outside the set gives a flat program).
void dunmere_program_values(const DunmereProgramSet& set, int index, float (&values)[kDunmereProgramParams]);
// Name of program index of a set, into name (at most size bytes, terminated).
void dunmere_program_name(const DunmereProgramSet& set, int index, char* name, size_t size);

// The names a preset of the VST3 controller goes by besides its own: in
// the program list the flat preset by its name and the others by number
// ("Factory Preset 01"), and on an editor's banner its index with the name
// the controller gives ("Factory Preset 1 - Warm Acoustic"). Inline, so that
// each format is only where it is used.
inline void dunmere_preset_list_name(int index, char* name, size_t size) {
    if (index >= 0 && index < kDunmereVst3Presets.flat_count)
        dunmere_program_name(kDunmereVst3Presets, index, name, size);
    else if (size > 0)
        std::snprintf(name, size, "Factory Preset %02d", index);
}
inline void dunmere_preset_banner_name(int index, const char* preset_name, char* name, size_t size) {
    if (size > 0) std::snprintf(name, size, "Factory Preset %d - %s", index, preset_name);
}

// One program as a record: VST2's stored programs, the VST3 preset a recall
// applies.
constexpr int kDunmereProgramNameSize = 24; // 23 characters and the terminator

struct CPlugProgram {
    CPlugProgram(); // flat, EQ in, power on, "Default"

    float value[kDunmereProgramParams]; // indexed by DunmereParam
    char name[kDunmereProgramNameSize];
};

// Fills a program record with program index of a set.
void dunmere_fill_program(const DunmereProgramSet& set, int index, CPlugProgram& program);
// Fills the first `count` records of a table with the set's programs.
void dunmere_fill_programs(const DunmereProgramSet& set, CPlugProgram* table, int count);
