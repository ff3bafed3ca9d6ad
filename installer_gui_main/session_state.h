#pragma once
// Whether every process of a terminal session is asleep: how a program that
// printed a prompt and waits to read the answer looks from outside.
#include <sys/types.h>

// True when the session (the id of its leader) has at least one live process
// and none of them is running or in uninterruptible wait.
bool session_is_asleep(pid_t session);
