/*
 * Connects the Dunmere parameters to a CLFx engine. Each input's stored value is turned into that
 * input's engine call: the frequency switches become a position index, and the effect and host
 * switches are combined into one eq-in value. DunmereEngineDriver keeps the current values and a
 * mailbox. The post_ methods only queue commands, and apply carries each one out as a value
 * change, a sample-rate reinit or a clear. Compile-time checks tie the labels of the frequency
 * switches to the engine's band tables.
 */
#include "model/dunmere_engine_driver.h"

#include "eq/CLFx_band_tables.h"

namespace {

// The frequency a position label names, in Hz: "200 CPS", "1.5 KCS" and
// the banner's " Mid Frequency  1.5K Cycles" alike; -1 without a number.
constexpr long label_hz(const char* label) {
    while (*label && (*label < '0' || *label > '9')) ++label;
    // A label with no digit at all names no frequency.
    if (!*label) return -1;
    // The digits are gathered with the point skipped, so 1.5 gives 15 tenths, and a whole number
    // is multiplied by ten afterwards.
    long tenths = 0;
    bool decimal = false;
    for (; (*label >= '0' && *label <= '9') || *label == '.'; ++label) {
        if (*label == '.') {
            decimal = true;
            continue;
        }
        tenths = tenths * 10 + (*label - '0');
    }
    if (!decimal) tenths *= 10;
    // A K right after the number, or after one blank, multiplies by 1000: 1.5 KCS gives 15 * 1000
    // / 10 = 1500, and 200 CPS gives 2000 / 10 = 200.
    const bool kilo = label[0] == 'K' || (label[0] == ' ' && label[1] == 'K');
    return tenths * (kilo ? 1000 : 1) / 10;
}

// A switch's rows and the engine's table have the same positions, and each
// label names its position's centre frequency.
template <unsigned N> constexpr bool steps_fit(DunmereParam param, const clfx_band_point (&table)[N]) {
    const DunmereParamInfo& row = kDunmereParams[param];
    // The switch must have exactly as many positions as the table has rows. Each row's frequency,
    // cut to whole Hz, must then equal both the switch label and the banner label.
    if (row.positions != static_cast<int>(N)) return false;
    for (unsigned p = 0; p < N; ++p) {
        const long hz = static_cast<long>(table[p].freq);
        if (label_hz(row.labels.text[p]) != hz || label_hz(row.banner_labels.text[p]) != hz) return false;
    }
    return true;
}
// A mismatch stops compilation, so a label that disagrees with its table row cannot be built.
static_assert(steps_fit(kDunmereParamLFFreq, kClfxLfTable), "the LF Freq positions are not the engine's LF table");
static_assert(steps_fit(kDunmereParamMidFreq, kClfxMidTable), "the Mid Freq positions are not the engine's mid table");
static_assert(steps_fit(kDunmereParamHFFreq, kClfxHfTable), "the HF Freq positions are not the engine's HF table");

} // namespace

void dunmere_engine_set(CLFx& engine, const DunmereBinding& binding, const DunmereEngineValues& values,
                        DunmereEngineInput input) {
    const float* v = values.value;
    switch (input) {
    case kDunmereInputLFPeak: engine.vqs_lf_peak(dunmere_amount(v[input])); break;
    case kDunmereInputMidDip: engine.vqs_mid_dip(dunmere_amount(v[input])); break;
    case kDunmereInputHFPeak: engine.vqs_hf_peak(dunmere_amount(v[input])); break;
    case kDunmereInputLFFreq:
    case kDunmereInputMidFreq:
    case kDunmereInputHFFreq: {
        // The stored value becomes a switch position. The checks above match these positions row
        // by row to the engine's tables, so each of the three frequency calls gets a table row.
        const int position =
            dunmere_switch_position(dunmere_switch_positions(input), v[input], kDunmereSwitchClampedToUnit);
        if (input == kDunmereInputLFFreq)
            engine.vqs_lf_freq(position);
        else if (input == kDunmereInputMidFreq)
            engine.vqs_mid_freq(position);
        else
            engine.vqs_hf_freq(position);
        break;
    }
    case kDunmereInputEffect:
    case kDunmereInputHostSwitch:
        // Both switches feed one engine value, so a change to either one recomputes it from the
        // two stored values.
        engine.vqs_eq_in_value(dunmere_eq_in(binding, v[kDunmereInputEffect], v[kDunmereInputHostSwitch]));
        break;
    case kDunmereInputPower: engine.vqs_power_on_value(dunmere_power_on(v[input])); break;
    // Any other input has no engine call and changes nothing.
    default: break;
    }
}

void dunmere_engine_set_all(CLFx& engine, const DunmereBinding& binding, const DunmereEngineValues& values) {
    // The host's switch goes with the effect switch.
    for (int input = 0; input < kDunmereInputHostSwitch; ++input)
        dunmere_engine_set(engine, binding, values, static_cast<DunmereEngineInput>(input));
}

void dunmere_engine_set_up(CLFx& engine, const DunmereBinding& binding, float sample_rate,
                           const DunmereEngineValues& values) {
    // A rate the band design cannot serve leaves the engine's own.
    if (dunmere_sample_rate_usable(sample_rate)) engine.vq_srate(sample_rate);
    // The engine gets the rate and every value first, and vq_init runs last.
    dunmere_engine_set_all(engine, binding, values);
    engine.vq_init();
}

void dunmere_engine_reinit(CLFx& engine, float sample_rate) {
    // The same rate rule as at set-up, then a fresh vq_init; the stored values are not sent again.
    if (dunmere_sample_rate_usable(sample_rate)) engine.vq_srate(sample_rate);
    engine.vq_init();
}

void dunmere_engine_run_stereo(CLFx& engine, const float* in_left, const float* in_right, float* out_left,
                               float* out_right, int32_t frames) {
    // Each chunk is given by its offset into the buffers and its length, and its frames go one at
    // a time through vq_prc.
    dunmere_engine_run_chunks(engine, frames, [&](int32_t start, int32_t n) {
        const float* left = in_left + start;
        const float* right = in_right + start;
        float* out_l = out_left + start;
        float* out_r = out_right + start;
        for (int32_t k = 0; k < n; ++k) engine.vq_prc(left[k], right[k], &out_l[k], &out_r[k]);
    });
}

DunmereEngineDriver::DunmereEngineDriver(const DunmereBinding& binding, float sample_rate)
    : binding_(binding), engine_(new CLFx) {
    // Every input starts from the binding's start value as it stands, and the engine is set up
    // from these before any command arrives.
    for (int i = 0; i < kDunmereInputCount; ++i) values_.value[i] = binding.start[i];
    dunmere_engine_set_up(*engine_, binding_, sample_rate, values_);
}

void DunmereEngineDriver::post_value(DunmereEngineInput input, float value) {
    // An input out of range is dropped before it reaches the mailbox; apply_value checks again,
    // because commands carry the input as a byte.
    if (input < 0 || input >= kDunmereInputCount) return;
    // This method leaves the engine and values_ alone; apply carries the command out later.
    mailbox_.post(DunmereEngineCommand{kDunmereOpValue, static_cast<uint8_t>(input), value});
}

void DunmereEngineDriver::post_sample_rate(float sample_rate) {
    // A rate change uses no input, so the input byte is sent as 0.
    mailbox_.post(DunmereEngineCommand{kDunmereOpSampleRate, 0, sample_rate});
}

void DunmereEngineDriver::post_clear() {
    mailbox_.post(DunmereEngineCommand{kDunmereOpClear, 0, 0.0f});
}

void DunmereEngineDriver::apply(const DunmereEngineCommand& command) {
    switch (command.op) {
    case kDunmereOpValue: apply_value(static_cast<DunmereEngineInput>(command.input), command.value); break;
    case kDunmereOpSampleRate: reinit(command.value); break;
    case kDunmereOpClear: clear(); break;
    }
}

void DunmereEngineDriver::apply_value(DunmereEngineInput input, float value) {
    if (input < 0 || input >= kDunmereInputCount) return;
    // The clamped value is stored first, because dunmere_engine_set reads it from values_, and the
    // eq-in case also reads the other switch's stored value.
    values_.value[input] = dunmere_clamp_unit(value);
    dunmere_engine_set(*engine_, binding_, values_, input);
}
