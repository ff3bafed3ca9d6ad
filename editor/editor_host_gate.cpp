/*
 * Forwards each editor call to the adapter while neither closing bit of `state` is set, with bits
 * 0..29 recording begun edits. begin_edit and end_edit change their bit only in the
 * compare-exchange that sees the gate open, and close_with sets a closing bit while clearing every
 * mark in one exchange, so each begun edit's end comes from the core or from shut()/close(), never
 * both.
 */
#include "editor/editor_host_gate.h"

#include "editor/dunmere_log.h"

namespace {

std::atomic<EditorHostGate::Probe> g_probe{nullptr};

constexpr uint32_t kShut = 1u << 31;
constexpr uint32_t kClosed = 1u << 30;
constexpr uint32_t kNotPassing = kShut | kClosed;
// Bits 30 and 31 hold the flags, so only 30 parameters get a mark; edits of others still pass but
// are not tracked.
constexpr int kTrackedEdits = 30; // parameters 0..29 have a bit of their own

// A parameter's bit; 0 for one no edit of the editor's begins.
uint32_t edit_bit(int parameter) {
    return parameter >= 0 && parameter < kTrackedEdits ? 1u << parameter : 0u;
}

} // namespace

void EditorHostGate::set_probe(Probe probe) {
    g_probe.store(probe);
}

uint32_t EditorHostGate::close_with(uint32_t flag) {
    uint32_t s = state.load();
    // Keeps only the flags, adds `flag` and drops every edit bit; returns the word seen before, so
    // an open gate holding 0b101 hands edits 0 and 2 to end_edits.
    while (!state.compare_exchange_weak(s, (s & kNotPassing) | flag)) {}
    return s;
}

void EditorHostGate::end_edits(uint32_t begun) {
    for (int p = 0; p < kTrackedEdits; ++p)
        if (begun & edit_bit(p)) adapter.end_edit(p);
}

void EditorHostGate::shut() {
    const uint32_t was = close_with(kShut);
    end_edits(was & ~kNotPassing);
    // Only the first shut tells the adapter: a later one finds kShut already in `was`.
    if (!(was & kShut)) adapter.gate_shut();
}

void EditorHostGate::close() {
    end_edits(close_with(kClosed) & ~kNotPassing);
}

void EditorHostGate::reopen() {
    // Clears kClosed alone, so a shut gate stays shut.
    state.fetch_and(~kClosed);
}

bool EditorHostGate::passes(uint32_t seen) {
    const bool passing = !(seen & kNotPassing);
    if (Probe probe = g_probe.load()) probe(passing);
    if (passing) return true;
    // Only a shut gate is reported, once per gate; calls into a closed window go nowhere silently.
    if ((seen & kShut) && !told.exchange(true))
        log_stdout("** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
    return false;
}

bool EditorHostGate::passes() {
    return passes(state.load());
}

void EditorHostGate::begin_edit(int parameter) {
    const uint32_t bit = edit_bit(parameter);
    uint32_t s = state.load();
    // Stops without marking once a flag is seen, and passes() judges that same word, so a begin
    // that goes nowhere leaves no mark.
    while (!(s & kNotPassing) && !state.compare_exchange_weak(s, s | bit)) {}
    if (passes(s)) adapter.begin_edit(parameter);
}

void EditorHostGate::perform_edit(int parameter, float value) {
    if (passes()) adapter.perform_edit(parameter, value);
}

void EditorHostGate::end_edit(int parameter) {
    const uint32_t bit = edit_bit(parameter);
    uint32_t s = state.load();
    // When shut or close took the mark first, `s` carries the flag and this end goes nowhere.
    while (!(s & kNotPassing) && !state.compare_exchange_weak(s, s & ~bit)) {}
    if (passes(s)) adapter.end_edit(parameter);
}

bool EditorHostGate::offer_press(int parameter, uint32_t modifiers) {
    return passes() ? adapter.offer_press(parameter, modifiers) : EditorHost::offer_press(parameter, modifiers);
}

void EditorHostGate::select_program(int program) {
    if (passes()) adapter.select_program(program);
}

void EditorHostGate::program_selected() {
    if (passes()) adapter.program_selected();
}

bool EditorHostGate::program_name(int program, char* name, size_t size) {
    return passes() ? adapter.program_name(program, name, size) : EditorHost::program_name(program, name, size);
}

void EditorHostGate::request_size(int width, int height) {
    if (passes()) adapter.request_size(width, height);
}
