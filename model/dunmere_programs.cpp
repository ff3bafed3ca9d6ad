/*
 * Turns a program set and an index into parameter values and a name. Indexes below flat_count, and
 * any outside the set, are flat programs with the set's power; the rest map in order onto the
 * factory table. dunmere_fill_program writes both into one record, and dunmere_fill_programs does
 * so for each record of a table.
 */
#include "model/dunmere_programs.h"

#include <cstdio>
#include <cstring>

// Dials become dial × 0.1 and positions position / (n - 1); Warm Vox's mid position 6 of 11 gives
// 0.6.
const DunmereFactorySetting kDunmereFactorySettings[kDunmereFactorySettingCount] = {
    {"Warm Acoustic", 8.0f, 1, 4.0f, 0, 4.0f, 1},
    {"Warm Vox", 0.0f, 1, 5.9f, 6, 4.0f, 1},
    {"Vox Air", 0.0f, 1, 0.0f, 6, 6.0f, 3},
    {"Bass Direct", 7.0f, 0, 0.0f, 0, 7.0f, 3},
};

// Four flat programs and four factory settings make eight, named from "05" on; this set sends
// power (7) before the effect switch (6).
const DunmereProgramSet kDunmereVst2Programs = {4, "%02d User Preset %d", 5, 1.0f, {0, 1, 2, 3, 4, 5, 7, 6}};
const DunmereProgramSet kDunmereVst2WindowsPrograms = {4, "%02d User Preset %d", 5, 1.0f, {0, 1, 2, 3, 4, 5, 6, 7}};
const DunmereProgramSet kDunmereVst2MacPrograms = {4, "%02d User Preset %d", 5, 0.0f, {0, 1, 2, 3, 4, 5, 6, 7}};
// One flat preset, with factory names unnumbered since first_factory_number is 0.
const DunmereProgramSet kDunmereVst3Presets = {1, "Factory Defaults", 0, 1.0f, {0, 1, 2, 3, 4, 5, 6, 7}};
const DunmereProgramSet kDunmereAaxEditorPrograms = {1, "Manual", 1, 1.0f, {0, 1, 2, 3, 4, 5, 6, 7}};

namespace {

// The factory setting of program index, or null for a flat program.
const DunmereFactorySetting* factory_setting(const DunmereProgramSet& set, int index) {
    // For a VST2 set index 5 gives f = 1, Warm Vox; a negative index gives f < 0 and so a flat
    // program.
    const int f = index - set.flat_count;
    if (index >= set.count() || f < 0 || f >= kDunmereFactorySettingCount) return nullptr;
    return &kDunmereFactorySettings[f];
}

} // namespace

void dunmere_program_values(const DunmereProgramSet& set, int index, float (&values)[kDunmereProgramParams]) {
    const DunmereFactorySetting* f = factory_setting(set, index);
    // Flat programs take the set's power; factory settings are on.
    for (int p = 0; p < kDunmereProgramParams; ++p) values[p] = dunmere_start_value(p, f ? 1.0f : set.flat_power);
    if (!f) return;
    values[kDunmereParamLFPeak] = dunmere_dial_value(f->lf_peak_dial);
    values[kDunmereParamLFFreq] = dunmere_position_value(f->lf_position, dunmere_switch_positions(kDunmereParamLFFreq));
    values[kDunmereParamMidDip] = dunmere_dial_value(f->mid_dip_dial);
    values[kDunmereParamMidFreq] =
        dunmere_position_value(f->mid_position, dunmere_switch_positions(kDunmereParamMidFreq));
    values[kDunmereParamHFPeak] = dunmere_dial_value(f->hf_peak_dial);
    values[kDunmereParamHFFreq] = dunmere_position_value(f->hf_position, dunmere_switch_positions(kDunmereParamHFFreq));
}

void dunmere_program_name(const DunmereProgramSet& set, int index, char* name, size_t size) {
    if (size == 0) return;
    const DunmereFactorySetting* f = factory_setting(set, index);
    // The flat format takes the number twice: index 0 gives "01 User Preset 1".
    if (!f)
        std::snprintf(name, size, set.flat_name_format, index + 1, index + 1);
    else if (set.first_factory_number > 0)
        std::snprintf(name, size, "%02d %s", set.first_factory_number + index - set.flat_count, f->name);
    else
        std::snprintf(name, size, "%s", f->name);
}

CPlugProgram::CPlugProgram() {
    for (int p = 0; p < kDunmereProgramParams; ++p) value[p] = dunmere_start_value(p, 1.0f);
    // Zeroing first leaves every byte after the terminator zero in the stored record.
    std::memset(name, 0, sizeof name);
    std::strcpy(name, "Default");
}

void dunmere_fill_program(const DunmereProgramSet& set, int index, CPlugProgram& program) {
    dunmere_program_values(set, index, program.value);
    std::memset(program.name, 0, sizeof program.name);
    dunmere_program_name(set, index, program.name, sizeof program.name);
}

void dunmere_fill_programs(const DunmereProgramSet& set, CPlugProgram* table, int count) {
    // Records past the set's count get flat programs.
    for (int i = 0; i < count; ++i) dunmere_fill_program(set, i, table[i]);
}
