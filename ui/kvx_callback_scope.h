#pragma once
// Marks a callback of an engine as running on the calling thread for as long
// as the scope lasts (KVX_engine::callback_runs_on_this_thread). Callbacks
// may nest, also across engines: the marks form a chain on the thread.
class KVX_engine;

class KVXCallbackScope {
public:
    explicit KVXCallbackScope(const KVX_engine* engine);
    ~KVXCallbackScope();
    KVXCallbackScope(const KVXCallbackScope&) = delete;
    KVXCallbackScope& operator=(const KVXCallbackScope&) = delete;

    // True while a scope of `engine` is open on the calling thread.
    static bool open_for(const KVX_engine* engine);

private:
    const KVX_engine* engine;
    const KVXCallbackScope* outer;
};
