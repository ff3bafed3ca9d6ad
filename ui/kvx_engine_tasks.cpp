// Work handed to the GUI thread: the asking thread waits until the loop has
// run it, so that what the GUI thread alone may touch (controls, the font
// engine) is only ever touched there.
#include <errno.h>
#include <time.h>

#include "ui/kvx_callback_scope.h"
#include "ui/kvx_engine.h"
#include "ui/kvx_platform.h"

namespace {

timespec deadline_after(int ms) {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    t.tv_sec += ms / 1000;
    t.tv_nsec += static_cast<long>(ms % 1000) * 1000000L;
    if (t.tv_nsec >= 1000000000L) {
        t.tv_sec += 1;
        t.tv_nsec -= 1000000000L;
    }
    return t;
}

} // namespace

void KVX_engine::keep_module_loaded() {
    kvx_platform_keep_module_loaded();
}

bool KVX_engine::run_on_gui_thread(kvx_gui_task task, void* data, int timeout_ms) {
    const timespec deadline = deadline_after(timeout_ms < 0 ? 0 : timeout_ms);
    pthread_mutex_lock(&table_mutex);
    // One task at a time.
    bool timed_out = false;
    while (loop_running && task_ticket != 0 && !pthread_equal(loop_thread, pthread_self()) && !timed_out)
        timed_out = pthread_cond_timedwait(&task_done, &table_mutex, &deadline) == ETIMEDOUT;
    if (!loop_running || pthread_equal(loop_thread, pthread_self())) {
        // No other thread serves the windows: this one is the GUI thread.
        pthread_mutex_unlock(&table_mutex);
        task(data);
        return true;
    }
    if (task_ticket != 0) {
        pthread_mutex_unlock(&table_mutex);
        return false;
    }
    const uint64_t ticket = ++tickets_issued;
    task_ticket = ticket;
    task_fn = task;
    task_data = data;
    task_taken = false;
    kvx_platform_wake(platform);
    while (task_ticket == ticket) {
        if (task_taken) {
            // Running: its end comes, however long it takes.
            pthread_cond_wait(&task_done, &table_mutex);
            continue;
        }
        if (!loop_running || pthread_cond_timedwait(&task_done, &table_mutex, &deadline) == ETIMEDOUT) {
            if (task_ticket == ticket && !task_taken) {
                // Not taken: withdrawn, it never runs.
                task_ticket = 0;
                task_fn = nullptr;
                task_data = nullptr;
                pthread_cond_broadcast(&task_done);
                pthread_mutex_unlock(&table_mutex);
                return false;
            }
        }
    }
    pthread_mutex_unlock(&table_mutex);
    return true;
}

void KVX_engine::run_gui_task() {
    // As an expose or GUI-update callback: the callback mutex, then the table mutex.
    pthread_mutex_lock(&callback_mutex);
    pthread_mutex_lock(&table_mutex);
    if (task_ticket != 0 && !task_taken) {
        task_taken = true;
        const kvx_gui_task task = task_fn;
        void* data = task_data;
        pthread_mutex_unlock(&table_mutex);
        {
            KVXCallbackScope running(this);
            task(data);
        }
        pthread_mutex_lock(&table_mutex);
        task_ticket = 0;
        task_fn = nullptr;
        task_data = nullptr;
        task_taken = false;
        pthread_cond_broadcast(&task_done);
    }
    pthread_mutex_unlock(&table_mutex);
    pthread_mutex_unlock(&callback_mutex);
}
