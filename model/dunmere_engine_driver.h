#pragma once
// The one engine driver every binding runs the EQ engine through: the set-up
// order, the application of values by a binding's rules, the 64-frame chunk
// loop, and the ordered hand-off from host threads to the audio thread.
//
// Engine calling order: vq_srate, the setters, vq_init; then per chunk of at
// most 64 frames the setters for changed values, vq_recalc(n) once and vq_prc
// n times; vq_srate and vq_init after a rate change; vq_clear to restart the
// filters from silence.
#include <cstdint>
#include <memory>

#include "eq/CLFx.h"
#include "model/dunmere_engine_mailbox.h"
#include "model/dunmere_rules.h"
#include "model/dunmere_sample_rate.h"

// Frames over which the engine ramps its coefficients at most.
constexpr int32_t kDunmereChunkFrames = 64;

// Normalised values by DunmereEngineInput.
struct DunmereEngineValues {
    float value[kDunmereInputCount];
};

// Sets the engine from input of values by the binding's rules (the effect
// switch and the host's switch both give the EQ-in switch).
void dunmere_engine_set(CLFx& engine, const DunmereBinding& binding, const DunmereEngineValues& values,
                        DunmereEngineInput input);
// Sets every engine value; the setters ignore what has not changed.
void dunmere_engine_set_all(CLFx& engine, const DunmereBinding& binding, const DunmereEngineValues& values);
// vq_srate, every setter, vq_init: the engine designed at once for values.
// A rate that is not dunmere_sample_rate_usable keeps the engine's rate.
void dunmere_engine_set_up(CLFx& engine, const DunmereBinding& binding, float sample_rate,
                           const DunmereEngineValues& values);
// After a rate change: vq_srate (a usable rate only), vq_init.
void dunmere_engine_reinit(CLFx& engine, float sample_rate);

// The chunk loop: frames frames in chunks of at most 64, vq_recalc(n) for
// each, then chunk(start, n), which calls vq_prc once for each of the n
// frames from start (counted from the start of the block).
template <typename Chunk> inline void dunmere_engine_run_chunks(CLFx& engine, int32_t frames, Chunk&& chunk) {
    for (int32_t start = 0; start < frames; start += kDunmereChunkFrames) {
        const int32_t n = frames - start < kDunmereChunkFrames ? frames - start : kDunmereChunkFrames;
        engine.vq_recalc(n);
        chunk(start, n);
    }
}

// The same with frame(k) called for each frame k of the block.
template <typename Frame> inline void dunmere_engine_run(CLFx& engine, int32_t frames, Frame&& frame) {
    dunmere_engine_run_chunks(engine, frames, [&](int32_t start, int32_t n) {
        for (int32_t k = start; k < start + n; ++k) frame(k);
    });
}

// The stereo case. vq_prc takes a frame's inputs before it writes its
// outputs, so the buffers may be the same (processing in place).
void dunmere_engine_run_stereo(CLFx& engine, const float* in_left, const float* in_right, float* out_left,
                               float* out_right, int32_t frames);

// An engine owned with the values a binding gives it one at a time, from the
// audio thread or, through post_*, from host threads.
class DunmereEngineDriver {
public:
    // The engine set up at sample_rate with the binding's start values.
    DunmereEngineDriver(const DunmereBinding& binding, float sample_rate);
    DunmereEngineDriver(const DunmereEngineDriver&) = delete;
    DunmereEngineDriver& operator=(const DunmereEngineDriver&) = delete;

    // Host threads: reach the engine at the start of the next block, in the
    // order posted (apply_posted).
    void post_value(DunmereEngineInput input, float value);
    void post_sample_rate(float sample_rate);
    void post_clear();

    // Audio side: the audio thread, or a host thread at a time the format
    // guarantees no block runs. No lock, no allocation.
    void apply_posted() {
        mailbox_.drain([this](const DunmereEngineCommand& command) { apply(command); });
    }
    // The same, telling on_value(input, value) of every value applied.
    template <typename OnValue> void apply_posted(OnValue&& on_value) {
        mailbox_.drain([&](const DunmereEngineCommand& command) {
            if (command.op == kDunmereOpValue)
                on_value(static_cast<DunmereEngineInput>(command.input), dunmere_clamp_unit(command.value));
            apply(command);
        });
    }
    void apply(const DunmereEngineCommand& command);
    void apply_value(DunmereEngineInput input, float value); // value held to 0..1
    void reinit(float sample_rate) { dunmere_engine_reinit(*engine_, sample_rate); }
    void clear() { engine_->vq_clear(); }
    void run_stereo(const float* in_left, const float* in_right, float* out_left, float* out_right, int32_t frames) {
        dunmere_engine_run_stereo(*engine_, in_left, in_right, out_left, out_right, frames);
    }
    template <typename Frame> void run(int32_t frames, Frame&& frame) { dunmere_engine_run(*engine_, frames, frame); }

    CLFx& engine() { return *engine_; }
    // The values the engine runs with (audio side).
    const DunmereEngineValues& values() const { return values_; }

private:
    const DunmereBinding& binding_;
    std::unique_ptr<CLFx> engine_;
    DunmereEngineValues values_;
    DunmereEngineMailbox mailbox_;
};
