#pragma once
// Runs one program (su or sudo) in a new pseudo-terminal and answers its
// password prompt. The dialogue never hangs: every phase has a deadline, the
// program's output is drained throughout, and a program that does not finish
// is hung up, killed and reaped. Success is the program's exit status alone.
#include <atomic>
#include <string>
#include <vector>

class SecretBuffer;

struct PtyDialogueOptions {
    int prompt_timeout_ms = 30000; // start until the prompt or the program's end
    int finish_timeout_ms = 60000; // answer until the program's end
    int hangup_grace_ms = 1000;    // each step of ending a program that stays
    int prompt_settle_ms = 150;    // silence and sleep after an unended line before it counts as a prompt
    // Polled every 10 ms; when set the program is hung up and the run fails.
    const std::atomic<int>* abort_flag = nullptr;
};

struct PtyDialogueResult {
    bool started = false; // the pseudo-terminal and the child were made
    bool exited = false;  // the child exited normally (not by a signal)
    int exit_status = -1;
    bool answered = false; // a prompt was seen and the password written
    bool refused = false;  // a second prompt, a refusal text, or a prompt with no password to give
    bool timed_out = false;
    bool aborted = false;
    // What the program printed after the answer (or from its start when it
    // asked nothing), its last 2 KB; empty should it hold the password.
    std::string output;
    bool succeeded() const { return started && exited && exit_status == 0 && !refused && !timed_out && !aborted; }
};

// path is the program (no search); args are its arguments after argv[0] (which
// is path). password may be null: a prompt then ends the run as refused.
PtyDialogueResult run_pty_dialogue(const char* path, const std::vector<std::string>& args, const SecretBuffer* password,
                                   const PtyDialogueOptions& options);
