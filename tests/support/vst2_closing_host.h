// A VST2 host that closes the plug-in while the editor's handler is inside
// one of its calls (the begin of an edit unless a test says otherwise): either
// on a thread of its own that holds the host's lock the call waits for
// (ClosingHostThread), or inside that very call, on the handler's thread. The
// calls that reach the host once the plug-in is closed are counted.
//
// A VST2 host callback is a plain function: it reaches the one host a test
// has made, which must be the only one alive in the program at a time (each
// test makes its own, so a program's tests pass in any order).
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

#include "sdk/vst2/AEffect.h"
#include "sdk/vst2/vst2_opcodes.h"
#include "tests/support/closing_host_thread.h"

class Vst2ClosingHost {
public:
    explicit Vst2ClosingHost(VstInt32 waiting_opcode = audioMasterBeginEdit) : waiting_opcode(waiting_opcode) {
        current().store(this);
    }
    ~Vst2ClosingHost() {
        thread.join();
        current().store(nullptr);
    }
    Vst2ClosingHost(const Vst2ClosingHost&) = delete;
    Vst2ClosingHost& operator=(const Vst2ClosingHost&) = delete;

    // The host's thread: it holds the lock, and runs `close` once the
    // handler's call waits for the lock.
    void close_on_own_thread(std::function<void()> close) { thread.start(std::move(close)); }
    // Instead, the handler's call itself runs `close`, once.
    void close_inside_the_call(std::function<void()> close) {
        std::lock_guard<std::mutex> lock(mutex);
        inside = std::move(close);
    }

    bool handler_waited() const { return thread.handler_waited() || closed_inside.load(); }
    bool closed() const { return thread.closed() || closed_inside.load(); }
    int calls_after_close() const { return after_close.load(); }
    void join() { thread.join(); }

    static VstIntPtr VSTCALLBACK callback(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
        if (opcode == audioMasterVersion) return 2400;
        Vst2ClosingHost* host = current().load();
        if (!host) return 0;
        if (host->closed()) ++host->after_close;
        if (opcode == host->waiting_opcode) host->in_the_call();
        return 0;
    }

private:
    static std::atomic<Vst2ClosingHost*>& current() {
        static std::atomic<Vst2ClosingHost*> host{nullptr};
        return host;
    }

    void in_the_call() {
        std::function<void()> close;
        {
            std::lock_guard<std::mutex> lock(mutex);
            close = std::move(inside);
            inside = nullptr;
        }
        if (!close) {
            thread.handler_waits();
            return;
        }
        close();
        closed_inside.store(true);
    }

    const VstInt32 waiting_opcode;
    ClosingHostThread thread;
    std::mutex mutex;
    std::function<void()> inside;
    std::atomic<bool> closed_inside{false};
    std::atomic<int> after_close{0};
};
