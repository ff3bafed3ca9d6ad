#include "installer_gui_main/pty_dialogue.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "installer_gui_main/secret_buffer.h"
#include "installer_gui_main/session_state.h"

namespace {

// The child's whole environment: nothing of the user's reaches root.
const char* const child_environment[] = {"PATH=/usr/bin:/bin:/usr/sbin:/sbin", "LC_ALL=C", nullptr};

long long now_ms() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// Lower-case text seen since the last answer (or since the start), cut to its
// tail, with the line still open (the bytes after the last newline) and the
// time the last byte came.
class OutputWindow {
public:
    OutputWindow() = default;
    OutputWindow(const OutputWindow&) = delete;
    OutputWindow& operator=(const OutputWindow&) = delete;
    // Whatever the terminal gave back is wiped, the buffers' spare room too:
    // a program that echoed the answer must leave no copy of it behind.
    ~OutputWindow() {
        for (std::string* s : {&raw, &text, &open_line}) {
            s->resize(s->capacity());
            explicit_bzero(&(*s)[0], s->size());
        }
    }
    void add(const char* bytes, size_t n) {
        raw.append(bytes, n);
        if (raw.size() > keep_raw) raw.erase(0, raw.size() - keep_raw);
        for (size_t i = 0; i < n; ++i) {
            char c = (char)tolower((unsigned char)bytes[i]);
            text.push_back(c);
            if (c == '\n')
                open_line.clear();
            else
                open_line.push_back(c);
        }
        if (text.size() > keep) text.erase(0, text.size() - keep);
        if (open_line.size() > keep) open_line.erase(0, open_line.size() - keep);
        if (n > 0) last_output_ms = now_ms();
    }
    bool contains(const char* needle) const { return text.find(needle) != std::string::npos; }
    bool open_line_contains(const char* needle) const { return open_line.find(needle) != std::string::npos; }
    long long quiet_ms() const { return now_ms() - last_output_ms; }
    void reset() {
        text.clear();
        open_line.clear();
        raw.clear();
    }
    // The raw bytes, unless the password is among them.
    std::string printed(const SecretBuffer* password) const {
        if (password && password->size() > 0 && memmem(raw.data(), raw.size(), password->data(), password->size()))
            return std::string();
        return raw;
    }

private:
    static constexpr size_t keep = 4096;
    static constexpr size_t keep_raw = 2048;
    std::string raw;
    std::string text;
    std::string open_line;
    long long last_output_ms = now_ms();
};

// A prompt is a line that waits for its answer: it names the password, no
// newline has ended it, and since then the program has printed nothing and
// sat asleep (reading the terminal) all along, not just for a moment between
// two steps of its work. A message that merely names the password, such as a
// warning that it will expire, ends with its newline. "All along" is what the
// processes' context switches tell between the first look that found them
// asleep and the last: a loaded machine lets the dialogue look seldom, and a
// command working in short naps is asleep at most looks.
class PromptWatch {
public:
    bool waiting(const OutputWindow& seen, pid_t session, int settle_ms) {
        // A look reads the processes at some moment between its start and
        // its end: the time slept counts from the end of the first look that
        // found them asleep to the start of the last.
        const long long look_start = now_ms();
        SessionLook look;
        if (seen.open_line_contains("password")) look = look_at_session(session);
        if (!look.asleep) {
            asleep_since_ms = -1;
            return false;
        }
        if (asleep_since_ms < 0 || !slept_throughout(first_asleep, look)) {
            first_asleep = std::move(look);
            asleep_since_ms = now_ms();
            return false;
        }
        return seen.quiet_ms() >= settle_ms && look_start - asleep_since_ms >= settle_ms;
    }

private:
    SessionLook first_asleep;
    long long asleep_since_ms = -1;
};

bool write_all(int fd, const char* bytes, size_t n) {
    while (n > 0) {
        ssize_t w = write(fd, bytes, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                poll(&p, 1, 100);
                continue;
            }
            return false;
        }
        bytes += w;
        n -= (size_t)w;
    }
    return true;
}

// The terminal must not echo what is written to it: the password would come
// back as the program's output.
bool echo_off(int fd) {
    termios t;
    if (tcgetattr(fd, &t) != 0) return false;
    if (!(t.c_lflag & (ECHO | ECHONL))) return true;
    t.c_lflag &= ~(tcflag_t)(ECHO | ECHONL);
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

bool answer(int master, const SecretBuffer& password) {
    if (!echo_off(master)) return false;
    return write_all(master, password.data(), password.size()) && write_all(master, "\n", 1);
}

// Waits up to ms for the child; true when reaped.
bool reap_within(pid_t pid, int ms, int* status) {
    long long end = now_ms() + ms;
    for (;;) {
        pid_t r = waitpid(pid, status, WNOHANG);
        if (r == pid) return true;
        if (r < 0 && errno != EINTR) {
            *status = -1; // not ours to reap: never counts as an exit
            return true;
        }
        if (now_ms() >= end) return false;
        usleep(5000);
    }
}

void close_all_descriptors_from(int first) {
#ifdef SYS_close_range
    if (syscall(SYS_close_range, (unsigned)first, ~0u, 0u) == 0) return;
#endif
    long max = sysconf(_SC_OPEN_MAX);
    if (max < 0 || max > 65536) max = 65536;
    for (int fd = first; fd < max; ++fd) close(fd);
}

} // namespace

PtyDialogueResult run_pty_dialogue(const char* path, const std::vector<std::string>& args, const SecretBuffer* password,
                                   const PtyDialogueOptions& options) {
    PtyDialogueResult result;

    // Everything the child needs is made before the fork.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int master = -1, slave = -1;
    termios settings;
    memset(&settings, 0, sizeof settings);
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return result;
    if (tcgetattr(slave, &settings) == 0) {
        settings.c_lflag &= ~(tcflag_t)(ECHO | ECHONL);
        tcsetattr(slave, TCSANOW, &settings);
    }
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);

    pid_t pid = fork();
    if (pid < 0) {
        close(master);
        close(slave);
        return result;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        close(master);
        if (login_tty(slave) != 0) _exit(255); // new session, the terminal as 0, 1, 2
        close_all_descriptors_from(3);
        umask(022);
        execve(path, argv.data(), const_cast<char* const*>(child_environment));
        _exit(255);
    }
    close(slave);
    result.started = true;
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);

    OutputWindow seen;
    PromptWatch prompt;
    bool reaped = false, output_closed = false;
    int status = 0;
    long long deadline = now_ms() + options.prompt_timeout_ms;
    char buffer[256];

    for (;;) {
        if (options.abort_flag && options.abort_flag->load()) {
            result.aborted = true;
            break;
        }
        if (!output_closed) {
            pollfd p{master, POLLIN, 0};
            int r = poll(&p, 1, 10);
            if (r > 0) {
                ssize_t n = read(master, buffer, sizeof buffer);
                if (n > 0) {
                    seen.add(buffer, (size_t)n);
                } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
                    output_closed = true; // every holder of the terminal is gone
                }
            }
            explicit_bzero(buffer, sizeof buffer);
        } else {
            usleep(10000);
        }

        if (!result.answered) {
            if (prompt.waiting(seen, pid, options.prompt_settle_ms)) {
                if (!password || !answer(master, *password)) {
                    result.refused = true;
                    break;
                }
                result.answered = true;
                seen.reset();
                deadline = now_ms() + options.finish_timeout_ms;
            }
        } else if (prompt.waiting(seen, pid, options.prompt_settle_ms) ||
                   (seen.contains("sorry") && seen.contains("try again"))) {
            result.refused = true; // asked again: the answer was wrong
            break;
        }

        if (waitpid(pid, &status, WNOHANG) == pid) {
            reaped = true;
            break;
        }
        if (output_closed && reap_within(pid, 50, &status)) {
            reaped = true;
            break;
        }
        if (now_ms() >= deadline) {
            result.timed_out = true;
            break;
        }
    }

    if (reaped) {
        // What the program printed just before it ended is still in the terminal.
        for (int i = 0; i < 64; ++i) {
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            seen.add(buffer, (size_t)n);
        }
        explicit_bzero(buffer, sizeof buffer);
    }
    result.output = seen.printed(password);
    close(master); // hangs the terminal up
    if (!reaped) {
        if (!reap_within(pid, options.hangup_grace_ms, &status)) {
            kill(pid, SIGTERM);
            if (!reap_within(pid, options.hangup_grace_ms, &status)) {
                kill(pid, SIGKILL);
                reap_within(pid, options.hangup_grace_ms, &status);
            }
        }
        result.exited = false;
        return result;
    }
    if (WIFEXITED(status)) {
        result.exited = true;
        result.exit_status = WEXITSTATUS(status);
    }
    return result;
}
