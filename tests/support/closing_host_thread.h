// A host that holds its lock while it closes a plug-in (or frees its editor)
// on a thread of its own, while the editor's handler waits for that lock
// inside a host call: the case an editor's teardown gives up on.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

class ClosingHostThread {
public:
    ClosingHostThread() = default;
    ~ClosingHostThread() { join(); }
    ClosingHostThread(const ClosingHostThread&) = delete;
    ClosingHostThread& operator=(const ClosingHostThread&) = delete;

    // Starts the host's thread and returns once it holds the lock. Once a
    // handler waits for the lock (or after 30 s) the thread runs `close`,
    // then lets the lock go.
    void start(std::function<void()> close) {
        thread = std::thread([this, close] {
            std::lock_guard<std::mutex> hold(lock);
            holding.store(true);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!waiting.load() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            close();
            closed_flag.store(true);
        });
        while (!holding.load()) std::this_thread::yield();
    }
    void join() {
        if (thread.joinable()) thread.join();
    }

    // The host call the handler makes: waits for the lock.
    void handler_waits() {
        waiting.store(true);
        std::lock_guard<std::mutex> wait(lock);
    }

    bool handler_waited() const { return waiting.load(); }
    // True once `close` has returned.
    bool closed() const { return closed_flag.load(); }

private:
    std::mutex lock;
    std::atomic<bool> holding{false}, waiting{false}, closed_flag{false};
    std::thread thread;
};
