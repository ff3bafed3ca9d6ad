/*
 * Turns a FakeAuthBehaviour into the text of a fake sudo or su script, and provides the file,
 * archive and mount-namespace helpers the installer tests use. Each script is script_head, which
 * logs the call and defines check_answer and the hook functions, followed by an argument parser
 * for that program. Every string from the behaviour is quoted with shell_quote except
 * before_command, which is spliced in as shell code. check_answer compares the hex dump of one
 * typed line against answer_hex.
 */
#include "installer/fake_auth_programs.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Wraps the text in single quotes and replaces each embedded quote with '\'' (close the quotes,
// add an escaped quote, reopen). For example, it's becomes 'it'\''s', and an empty string becomes
// ''.
std::string shell_quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// Shared part: logging and the answer check. Sets $ok to 1 for a right answer.
std::string script_head(const std::string& log, const FakeAuthBehaviour& b) {
    // The line given to check_answer keeps its newline after head -n 1, so the hex it is compared
    // with must end in 0a.
    std::ostringstream s;
    s << "#!/bin/sh\n"
      << "LOG=" << shell_quote(log) << "\n"
      << "{ printf 'ARGV'; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; printf '\\n';\n"
      << "  env | sed 's/^/ENV /'; printf 'FDS %s\\n' \"$(ls /proc/$$/fd | tr '\\n' ' ')\"; } >> \"$LOG\"\n"
      << "check_answer() {\n"
      << "  case \"$(stty -a)\" in *' -echo '*) echo ECHO_OFF >> \"$LOG\";; *) echo ECHO_ON >> \"$LOG\";; esac\n"
      << "  got=$(head -n 1 | od -An -tx1 | tr -d ' \\n')\n"
      << "  printf '\\r\\n'\n"
      << "  [ \"$got\" = " << shell_quote(answer_hex(b.password)) << " ]\n"
      << "}\n"
      << "before_command() {\n"
      << "  :\n"
      << b.before_command << "\n"
      << "}\n"
      << "after_answer() {\n";
    if (!b.after_accept.empty()) s << "  printf '%s' " << shell_quote(b.after_accept) << "\n";
    // A signal ignored with trap '' stays ignored across exec, so the sleep that replaces the
    // shell also ignores HUP and TERM.
    if (b.never_exit_after_answer)
        s << "  trap '' HUP TERM; exec sleep 600\n";
    else
        s << "  :\n";
    s << "}\n";
    return s.str();
}

void write_script(const std::string& path, const std::string& text) {
    write_file(path, text, 0755);
}

} // namespace

// The bytes are read as unsigned char, so a byte of 0x80 or above prints as two digits and is not
// sign-extended. For example, "ab" gives 61620a.
std::string answer_hex(const std::string& password) {
    std::string hex;
    char b[3];
    for (unsigned char c : password + "\n") {
        snprintf(b, sizeof b, "%02x", c);
        hex += b;
    }
    return hex;
}

std::string write_fake_sudo(const std::string& path, const std::string& log, const FakeAuthBehaviour& b) {
    std::ostringstream s;
    // -k exits 0 and -u exits with probe_status. Any other call must be -S -p prompt, or the
    // script exits 2.
    s << script_head(log, b) << "case \"$1\" in\n"
      << "  -k) exit 0 ;;\n"
      << "  -u) exit " << b.probe_status << " ;;\n"
      << "esac\n"
      << "[ \"$1\" = -S ] && [ \"$2\" = -p ] || exit 2\n"
      << "prompt=$3; shift 3; [ \"$1\" = -- ] && shift\n"
      << "printf '%s' " << shell_quote(b.before_prompt) << "\n";
    // On a right answer, exec replaces the script, so the command's status becomes the script's
    // exit status. After attempts wrong answers it exits 1, and if attempts is 0 or less it exits
    // 1 without prompting.
    if (b.ask_password) {
        s << "n=0\n"
          << "while [ $n -lt " << b.attempts << " ]; do\n"
          << "  printf '%s' \"$prompt\"\n"
          << "  if check_answer; then after_answer; before_command \"$*\"; exec \"$@\"; fi\n"
          << "  printf '%s\\r\\n' " << shell_quote(b.failure_text) << "\n"
          << "  n=$((n+1))\n"
          << "done\n"
          << "exit 1\n";
    } else {
        s << "before_command \"$*\"\n"
          << "exec \"$@\"\n";
    }
    write_script(path, s.str());
    return s.str();
}

std::string write_fake_su(const std::string& path, const std::string& log, const FakeAuthBehaviour& b) {
    std::ostringstream s;
    // The script gives a single try whatever attempts says. Arguments after root become $0 and the
    // positional parameters of shell -c.
    s << script_head(log, b) << "shell=/bin/sh\n"
      << "[ \"$1\" = -s ] && { shell=$2; shift 2; }\n"
      << "[ \"$1\" = -c ] || exit 2\n"
      << "cmd=$2; shift 2\n"
      << "[ \"$1\" = -- ] && shift\n"
      << "[ \"$1\" = root ] || exit 2\n"
      << "shift\n"
      << "printf '%s' " << shell_quote(b.before_prompt) << "\n"
      << "printf 'Password: '\n"
      << "if check_answer; then after_answer; before_command \"$cmd\"; exec \"$shell\" -c \"$cmd\" \"$@\"; fi\n"
      << "sleep 0.2\n"
      << "printf 'su: %s\\r\\n' " << shell_quote(b.failure_text) << "\n"
      << "exit 1\n";
    write_script(path, s.str());
    return s.str();
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const std::string& path, const std::string& bytes, int mode) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    chmod(path.c_str(), mode);
}

void make_test_archive(const std::string& archive, const std::string& content) {
    char dir[] = "/tmp/zelk-archive-XXXXXX";
    if (!mkdtemp(dir)) throw std::runtime_error("mkdtemp");
    write_file(std::string(dir) + "/Dunmere.so", content, 0644);
    // The temporary folder is removed only when tar succeeds.
    std::string cmd = "tar --owner=root:0 --group=root:0 --mode=0644 -czf '" + archive + "' -C '" + dir +
                      "' Dunmere.so && rm -rf '" + dir + "'";
    if (system(cmd.c_str()) != 0) throw std::runtime_error("tar");
}

int in_private_mounts(const std::function<int()>& body) {
    pid_t pid = fork();
    // The child exits with _exit, so the parent's stdio buffers and atexit handlers are not run a
    // second time.
    if (pid == 0) {
        if (unshare(CLONE_NEWNS) != 0) _exit(77);
        // The root mount is made recursively private, so mounts made by body do not spread back to
        // the parent's namespace.
        if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The function returns 99 when the child was ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}
