#pragma once
// Whether every process of a terminal session slept from one look to the
// next: how a program that printed a prompt and waits to read the answer
// looks from outside.
#include <sys/types.h>

#include <utility>
#include <vector>

// The processes of a session at one look, and how often each had left the
// processor by then (its context switches): a process asleep at two looks
// that woke in between, however briefly, has left it once more.
struct SessionLook {
    bool asleep = false; // a live process at least, none running or in uninterruptible wait
    std::vector<std::pair<long, unsigned long long>> switches; // (pid, context switches), by pid
};

// Looks at the session whose leader is session.
SessionLook look_at_session(pid_t session);

// True when both looks found the session asleep, with the same processes,
// none of which woke in between.
bool slept_throughout(const SessionLook& first, const SessionLook& last);
