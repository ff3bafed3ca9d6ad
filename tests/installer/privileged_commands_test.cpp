// su and sudo driven through a pseudo-terminal, against fake programs that
// speak like the real ones: right and wrong answers, a second prompt, long
// output before the prompt, a localized refusal, programs that never prompt or
// never end, hostile folder names, a folder swapped for a link before root
// enters it, and the fixed program locations (in a private mount namespace, so
// nothing on the machine changes).
#include <dirent.h>
#include <crypt.h>
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "installer/fake_auth_programs.h"
#include "installer_gui_main/auth_common.h"
#include "installer_gui_main/installer_flags.h"
#include "installer_gui_main/secret_buffer.h"
#include "installer_gui_main/su_auth.h"
#include "installer_gui_main/sudo_auth.h"
#include "installer_gui_main/trusted_program.h"

namespace {

const char payload_content[] = "\x7f"
                               "ELF pretend plug-in bytes\n";

class PrivilegedCommands : public ::testing::Test {
protected:
    void SetUp() override {
        char d[] = "/tmp/zelk-auth-test-XXXXXX";
        ASSERT_NE(mkdtemp(d), nullptr);
        dir = d;
        chmod(dir.c_str(), 0755);
        log = dir + "/log";
        archive = dir + "/payload.tar.gz";
        make_test_archive(archive, payload_content);
        snprintf(G_su_path, sizeof G_su_path, "%s/su", dir.c_str());
        snprintf(G_sudo_path, sizeof G_sudo_path, "%s/sudo", dir.c_str());
        G_abort_requested = 0;
        saved_wait_steps = G_wait_after_extraction_steps;
        PtyDialogueOptions& o = auth_dialogue_options();
        saved = o;
        o.prompt_timeout_ms = 5000;
        o.finish_timeout_ms = 5000;
        o.hangup_grace_ms = 300;
        password.assign("correct horse");
        ASSERT_EQ(getcwd(old_cwd, sizeof old_cwd), old_cwd);
        ASSERT_EQ(chdir(dir.c_str()), 0); // a command that escaped would leave its file here
        setenv("ZELK_TEST_CANARY", "from-the-caller", 1);
    }
    void TearDown() override {
        auth_dialogue_options() = saved;
        G_wait_after_extraction_steps = saved_wait_steps;
        G_abort_requested = 0;
        ASSERT_EQ(chdir(old_cwd), 0);
        std::string cmd = "rm -rf '" + dir + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
    }
    void expect_clean_log() {
        std::string text = read_file(log);
        EXPECT_EQ(text.find("correct horse"), std::string::npos) << "secret in argv or environment";
        EXPECT_EQ(text.find("ECHO_ON"), std::string::npos) << text;
        EXPECT_EQ(text.find("ZELK_TEST_CANARY"), std::string::npos) << "caller's environment reached the child";
        EXPECT_NE(text.find("ENV LC_ALL=C"), std::string::npos) << text;
    }
    void expect_no_children() {
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }

    std::string dir, log, archive;
    SecretBuffer password;
    PtyDialogueOptions saved;
    int saved_wait_steps = 0;
    char old_cwd[4096];
};

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

TEST_F(PrivilegedCommands, SudoCheckAcceptsTheRightPasswordAfterForgettingCachedCredentials) {
    write_fake_sudo(G_sudo_path, log, {});
    EXPECT_EQ(sudo_check_password(password), AuthOutcome::accepted);
    std::string text = read_file(log);
    size_t reset = text.find("ARGV [-k]");
    size_t run = text.find("ARGV [-S] [-p] [password] [--] [echo]");
    ASSERT_NE(reset, std::string::npos) << text;
    ASSERT_NE(run, std::string::npos) << text;
    EXPECT_LT(reset, run);
    EXPECT_NE(text.find("ECHO_OFF"), std::string::npos);
    expect_clean_log();
    expect_no_children();
}

TEST_F(PrivilegedCommands, WrongAnswersFailQuicklyWhateverTheProgramPrints) {
    struct Case {
        const char* name;
        bool su;
        FakeAuthBehaviour b;
    };
    FakeAuthBehaviour sorry; // "Sorry, try again." then a second prompt
    FakeAuthBehaviour localized;
    localized.failure_text = "D\xc3\xa9sol\xc3\xa9, essayez de nouveau.";
    FakeAuthBehaviour silent; // asks again without a word
    silent.failure_text = "";
    FakeAuthBehaviour su_refusal;
    su_refusal.failure_text = "Authentication failure";
    std::vector<Case> cases = {{"sudo sorry", false, sorry},
                               {"sudo localized", false, localized},
                               {"sudo second prompt", false, silent},
                               {"su refusal", true, su_refusal}};
    SecretBuffer wrong;
    wrong.assign("battery staple");
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto start = Clock::now();
        if (c.su) {
            write_fake_su(G_su_path, log, c.b);
            EXPECT_EQ(su_check_password(wrong), AuthOutcome::wrong_password);
        } else {
            write_fake_sudo(G_sudo_path, log, c.b);
            EXPECT_EQ(sudo_check_password(wrong), AuthOutcome::wrong_password);
        }
        EXPECT_LT(seconds_since(start), 4.0) << "waited for a deadline instead of seeing the refusal";
        expect_no_children();
    }
}

TEST_F(PrivilegedCommands, LongOutputBeforeThePromptIsDrainedAndTheChecksPass) {
    FakeAuthBehaviour b;
    b.before_prompt = std::string(5000, 'L') + "\r\nWe trust you have received the usual lecture.\r\n";
    write_fake_sudo(G_sudo_path, log, b);
    EXPECT_EQ(sudo_check_password(password), AuthOutcome::accepted);
    write_fake_su(G_su_path, log, b);
    EXPECT_EQ(su_check_password(password), AuthOutcome::accepted);
    expect_clean_log();
}

// A message naming the password after a right answer (su's expiry warning) is
// no second prompt: it ends with its newline, or nobody waits for input after
// it. The command ran, so the check and the extraction succeed.
TEST_F(PrivilegedCommands, AMessageNamingThePasswordAfterTheRightAnswerIsNoSecondPrompt) {
    struct Case {
        const char* name;
        std::string message;
        std::string before_command; // runs before the command, asleep or busy
    };
    const Case cases[] = {
        {"expiry warning, then a command that sleeps", "Warning: your password will expire in 5 days.\r\n",
         "sleep 0.5"},
        {"unended notice, then a busy command",
         "password notice: ", "i=0; while [ $i -lt 100000 ]; do i=$((i+1)); done"},
        // Asleep at almost every look, but never for long: each nap wakes the
        // shell, however rarely a loaded machine lets the dialogue look.
        {"unended notice, then a command of short naps",
         "password notice: ", "i=0; while [ $i -lt 8 ]; do sleep 0.1; i=$((i+1)); done"},
    };
    int n = 0;
    for (const Case& c : cases) {
        FakeAuthBehaviour b;
        b.after_accept = c.message;
        b.before_command = c.before_command;
        write_fake_su(G_su_path, log, b);
        write_fake_sudo(G_sudo_path, log, b);
        for (bool use_su : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (use_su ? ", su" : ", sudo"));
            EXPECT_EQ(use_su ? su_check_password(password) : sudo_check_password(password), AuthOutcome::accepted);
            const std::string folder = dir + "/target" + std::to_string(n++);
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
            FolderIdentity id = folder_identity(folder.c_str());
            EXPECT_EQ(use_su ? su_extract(archive.c_str(), folder.c_str(), id, password)
                             : sudo_extract(archive.c_str(), folder.c_str(), id, password),
                      0);
            EXPECT_EQ(read_file(folder + "/Dunmere.so"), payload_content);
        }
    }
    expect_no_children();
}

TEST_F(PrivilegedCommands, WithoutAPromptTheExitStatusAloneDecides) {
    FakeAuthBehaviour b;
    b.ask_password = false;
    write_fake_sudo(G_sudo_path, log, b);
    EXPECT_TRUE(sudo_run({"true"}, password));
    EXPECT_FALSE(sudo_run({"false"}, password));
}

// A check that cannot be made is no wrong password: su or sudo that never
// prompts, hangs after the answer, or ends without asking. Each is ended within
// its deadline, its cause goes to standard output, and no child is left.
TEST_F(PrivilegedCommands, ChecksThatCannotBeMadeFailWithTheirCauseNotAsWrongPasswords) {
    const std::string silent = "#!/bin/sh\ntrap '' HUP TERM\nexec sleep 600\n";
    FakeAuthBehaviour hangs;
    hangs.never_exit_after_answer = true;
    struct Case {
        const char* name;
        bool su;
        std::string script; // a fixed script, or empty for the fake with behaviour b
        FakeAuthBehaviour b;
        const char* cause;
    };
    const Case cases[] = {
        {"su never prompts", true, silent, {}, "su gave no password prompt and did not end within 1 s"},
        {"sudo never prompts", false, silent, {}, "sudo gave no password prompt and did not end within 1 s"},
        {"su hangs after the answer", true, "", hangs, "su did not end within 1 s of the password"},
        {"sudo hangs after the answer", false, "", hangs, "sudo did not end within 1 s of the password"},
        {"sudo ends without asking", false, "#!/bin/sh\nexit 1\n", {}, "sudo ended with status 1 without asking"},
    };
    auth_dialogue_options().prompt_timeout_ms = 1000;
    auth_dialogue_options().finish_timeout_ms = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.su ? G_su_path : G_sudo_path;
        if (!c.script.empty())
            write_file(path, c.script, 0755);
        else if (c.su)
            write_fake_su(path, log, c.b);
        else
            write_fake_sudo(path, log, c.b);
        auto start = Clock::now();
        testing::internal::CaptureStdout();
        AuthOutcome outcome = c.su ? su_check_password(password) : sudo_check_password(password);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(outcome, AuthOutcome::failed);
        EXPECT_NE(out.find(c.cause), std::string::npos) << out;
        EXPECT_LT(seconds_since(start), 20.0) << "the program was not ended";
        expect_no_children();
    }
}

TEST_F(PrivilegedCommands, AProgramThatNeverEndsIsHungUpKilledAndReaped) {
    FakeAuthBehaviour b;
    b.never_exit_after_answer = true;
    auth_dialogue_options().finish_timeout_ms = 500;
    write_fake_sudo(G_sudo_path, log, b);
    auto start = Clock::now();
    EXPECT_FALSE(sudo_run({"true"}, password));
    EXPECT_LT(seconds_since(start), 4.0);
    expect_no_children();

    // A prompt the caller has no password for (the probe) ends the run at once.
    write_fake_sudo(G_sudo_path, log, {});
    start = Clock::now();
    PtyDialogueResult r =
        run_pty_dialogue(G_sudo_path, {"-S", "-p", "password", "--", "true"}, nullptr, auth_dialogue_options());
    EXPECT_FALSE(r.succeeded());
    EXPECT_TRUE(r.refused);
    EXPECT_LT(seconds_since(start), 3.0);
    expect_no_children();
}

// No window is up while sudo is probed: a sudo that never answers holds the
// start for a few seconds at most, whatever the dialogue's own deadline.
TEST_F(PrivilegedCommands, TheSudoProbeEndsWithinTheQuickLimit) {
    write_file(G_sudo_path, "#!/bin/sh\ntrap '' HUP TERM\nexec sleep 600\n", 0755);
    auth_dialogue_options().prompt_timeout_ms = 30000;
    auto start = Clock::now();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(sudo_probe_user("root"));
    std::string out = testing::internal::GetCapturedStdout();
    double took = seconds_since(start);
    // Ended by the quick limit, far below the dialogue's 30 s (a loaded machine adds its delays).
    EXPECT_GE(took, auth_quick_run_limit_ms / 1000.0 - 0.5);
    EXPECT_LT(took, 20.0);
    EXPECT_NE(out.find("sudo gave no password prompt and did not end within 5 s"), std::string::npos) << out;
    expect_no_children();
}

// Each abort comes once the step it must end is under way (the program has
// prompted; the plug-in is in place), and each step is given a deadline far
// beyond the bound, so only the abort can end it in time, however loaded the
// machine.
TEST_F(PrivilegedCommands, AbortEndsARunningDialogueAndTheWaitAfterExtraction) {
    std::atomic<bool> returned{false};
    auto abort_when = [&returned](std::function<bool()> under_way) {
        return std::thread([&returned, under_way] {
            while (!returned && !under_way()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            G_abort_requested = 1;
        });
    };
    FakeAuthBehaviour b;
    b.never_exit_after_answer = true;
    write_fake_sudo(G_sudo_path, log, b);
    auth_dialogue_options().finish_timeout_ms = 120000;
    std::thread aborter = abort_when([this] { return read_file(log).find("ECHO_OFF") != std::string::npos; });
    auto start = Clock::now();
    EXPECT_EQ(sudo_run_tar(archive.c_str(), dir.c_str(), folder_identity(dir.c_str()), password), 1);
    returned = true;
    aborter.join();
    EXPECT_LT(seconds_since(start), 60.0) << "the dialogue ran on to its deadline";
    expect_no_children();

    // A successful extraction still fails when the abort comes during the wait after it.
    G_abort_requested = 0;
    returned = false;
    G_wait_after_extraction_steps = 120000;
    write_fake_su(G_su_path, log, {});
    std::string target = dir + "/target";
    mkdir(target.c_str(), 0755);
    std::thread late = abort_when([&target] { return read_file(target + "/Dunmere.so") == payload_content; });
    start = Clock::now();
    password.assign("correct horse");
    EXPECT_EQ(su_run_tar(archive.c_str(), target.c_str(), folder_identity(target.c_str()), password), 1);
    returned = true;
    late.join();
    EXPECT_LT(seconds_since(start), 60.0) << "the wait after the extraction ran to its end";
    EXPECT_EQ(read_file(target + "/Dunmere.so"), payload_content) << "the extraction itself ran";
}

TEST_F(PrivilegedCommands, HostileFolderNamesGetExactlyThatFolderAndNothingElseRuns) {
    const std::vector<std::string> names = {
        "plain",         "with blanks",       "it's",       "say \"hi\"", "$(touch pwned)",
        "`touch pwned`", "semi; touch pwned", "trailing\\", "new\nline",  "$HOME and ${PATH}",
        "-dash"};
    write_fake_sudo(G_sudo_path, log, {});
    write_fake_su(G_su_path, log, {});
    for (bool use_su : {false, true}) {
        for (const std::string& name : names) {
            SCOPED_TRACE((use_su ? "su: " : "sudo: ") + name);
            std::string folder = dir + "/" + name;
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
            FolderIdentity id = folder_identity(folder.c_str());
            int r = use_su ? su_extract(archive.c_str(), folder.c_str(), id, password)
                           : sudo_extract(archive.c_str(), folder.c_str(), id, password);
            EXPECT_EQ(r, 0);
            std::string installed = folder + "/Dunmere.so";
            EXPECT_EQ(read_file(installed), payload_content);
            struct stat st;
            ASSERT_EQ(stat(installed.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0644u);
            EXPECT_NE(access((dir + "/pwned").c_str(), F_OK), 0) << "a command in the name ran";
            unlink(installed.c_str());
            rmdir(folder.c_str());
        }
    }
    expect_clean_log();
}

// Between the choice and root's work, the chosen folder is swapped for a link
// to another folder (as a user owning the folder around it could do): root
// installs nothing anywhere and the copy fails with its cause.
TEST_F(PrivilegedCommands, AFolderSwappedForALinkAfterTheChoiceGetsNothing) {
    write_fake_sudo(G_sudo_path, log, {});
    write_fake_su(G_su_path, log, {});
    const std::string chosen = dir + "/plugins", moved = dir + "/plugins.old", elsewhere = dir + "/elsewhere";
    for (bool use_su : {false, true}) {
        SCOPED_TRACE(use_su ? "su" : "sudo");
        ASSERT_EQ(mkdir(chosen.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
        const FolderIdentity id = folder_identity(chosen.c_str()); // taken at the choice
        ASSERT_TRUE(id.known);
        auto extract = [&] {
            return use_su ? su_extract(archive.c_str(), chosen.c_str(), id, password)
                          : sudo_extract(archive.c_str(), chosen.c_str(), id, password);
        };
        ASSERT_EQ(rename(chosen.c_str(), moved.c_str()), 0);
        ASSERT_EQ(symlink(elsewhere.c_str(), chosen.c_str()), 0);
        testing::internal::CaptureStdout();
        int r = extract();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(r, 1);
        EXPECT_NE(access((elsewhere + "/Dunmere.so").c_str(), F_OK), 0) << "installed through the link";
        EXPECT_NE(access((moved + "/Dunmere.so").c_str(), F_OK), 0);
        EXPECT_NE(out.find("no longer the folder chosen"), std::string::npos) << out;

        // The same folder, back in its place, receives the plug-in.
        ASSERT_EQ(unlink(chosen.c_str()), 0);
        ASSERT_EQ(rename(moved.c_str(), chosen.c_str()), 0);
        EXPECT_EQ(extract(), 0);
        EXPECT_EQ(read_file(chosen + "/Dunmere.so"), payload_content);
        ASSERT_EQ(system(("rm -rf '" + chosen + "' '" + elsewhere + "'").c_str()), 0);
    }
}

TEST_F(PrivilegedCommands, DescriptorsAreNotInherited) {
    int fd = open("/dev/null", O_RDONLY); // no close-on-exec
    ASSERT_GE(fd, 0);
    int high = dup2(fd, 57);
    ASSERT_EQ(high, 57);
    write_fake_sudo(G_sudo_path, log, {});
    EXPECT_EQ(sudo_check_password(password), AuthOutcome::accepted);
    close(fd);
    close(high);
    std::string text = read_file(log);
    size_t at = text.find("FDS ");
    ASSERT_NE(at, std::string::npos);
    std::string fds = text.substr(at, text.find('\n', at) - at);
    EXPECT_EQ(fds.find(" 57 "), std::string::npos) << fds;
}

TEST(SecretBuffer, CopiesAtMostItsCapacityAndWipes) {
    SecretBuffer s;
    std::string long_text(2000, 'x');
    s.assign(long_text.c_str());
    EXPECT_EQ(s.size(), SecretBuffer::capacity - 1);
    EXPECT_EQ(s.data()[s.size()], '\0');
    s.clear();
    EXPECT_EQ(s.size(), 0u);
    for (size_t i = 0; i < SecretBuffer::capacity; ++i) ASSERT_EQ(s.data()[i], 0);
    s.assign(nullptr);
    EXPECT_TRUE(s.empty());
}

// ---- Fixed program locations, in a private mount namespace ----

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Covers path with a file (bind mount) or, where none exists, puts one there
// by mounting a tmpfs on its folder. Returns false when that cannot be done.
bool place_at(const std::string& path, const std::string& source) {
    if (access(path.c_str(), F_OK) == 0) return mount(source.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
    std::string folder = path.substr(0, path.rfind('/'));
    static std::vector<std::string> mounted;
    bool done = false;
    for (auto& m : mounted) done = done || m == folder;
    if (!done) {
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "mode=0755") != 0) return false;
        mounted.push_back(folder);
    }
    std::string cmd = "cp -p '" + source + "' '" + path + "'";
    return system(cmd.c_str()) == 0;
}

TEST_F(PrivilegedCommands, ProgramsComeOnlyFromTheFixedLocationsAndOnlyWhenTrusted) {
    FakeAuthBehaviour b;
    std::string fake = dir + "/fake-sudo";
    write_fake_sudo(fake, log, b);
    std::string decoy = dir + "/decoy"; // not setuid: never trusted
    write_file(decoy, "#!/bin/sh\nexit 0\n", 0755);

    struct Case {
        const char* name;
        int mode;
        uid_t owner;
        int folder_mode;
        bool expect_found;
    };
    const Case cases[] = {
        {"root, setuid", 04755, 0, 0755, true},          {"not setuid", 0755, 0, 0755, false},
        {"writable by others", 04757, 0, 0755, false},   {"writable by group", 04775, 0, 0755, false},
        {"not owned by root", 04755, 4242, 0755, false}, {"folder writable by group", 04755, 0, 0775, false}};
    static const char* const sudo_locations[] = {"/usr/bin/sudo", "/usr/local/bin/sudo", "/usr/sbin/sudo", "/bin/sudo"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int status = in_private_mounts([&] {
            // Every standard location holds the decoy, except /usr/local/bin.
            for (const char* p : sudo_locations)
                if (std::string(p) != "/usr/local/bin/sudo" && access(p, F_OK) == 0 && !place_at(p, decoy)) return 77;
            if (!place_at("/usr/local/bin/sudo", fake)) return 77;
            if (chown("/usr/local/bin/sudo", c.owner, 0) != 0 || chmod("/usr/local/bin/sudo", c.mode) != 0) return 77;
            if (chmod("/usr/local/bin", c.folder_mode) != 0) return 77;
            setenv("PATH", dir.c_str(), 1); // no variable changes which program runs
            bool found = sudo_find_binary();
            if (found != c.expect_found) return 1;
            if (found && std::string(G_sudo_path) != "/usr/local/bin/sudo") return 2;
            return 0;
        });
        if (status == 77) GTEST_SKIP() << "private mount namespaces are not available (needs root and unshare)";
        EXPECT_EQ(status, 0);
    }
    EXPECT_NE(read_file(log).find("ARGV [-u] [root] [echo]"), std::string::npos) << "the probe ran";
}

TEST_F(PrivilegedCommands, SuIsFoundAtTheFirstTrustedLocation) {
    std::string fake = dir + "/fake-su";
    write_fake_su(fake, log, {});
    chmod(fake.c_str(), 04755);
    std::string decoy = dir + "/decoy";
    write_file(decoy, "#!/bin/sh\nexit 0\n", 0755);
    int status = in_private_mounts([&] {
        for (const char* p : {"/bin/su", "/usr/bin/su", "/usr/sbin/su"})
            if (access(p, F_OK) == 0 && !place_at(p, decoy)) return 77;
        if (!place_at("/usr/local/bin/su", fake)) return 77;
        if (!su_find_binary()) return 1;
        return std::string(G_su_path) == "/usr/local/bin/su" ? 0 : 2;
    });
    if (status == 77) GTEST_SKIP() << "private mount namespaces are not available (needs root and unshare)";
    EXPECT_EQ(status, 0);
}

// The system's own su, with a root password that expires in 5 days (a
// private copy of the shadow file in a private mount namespace): it warns
// after the right password and runs the command, which counts as success; a
// wrong password is still refused.
TEST_F(PrivilegedCommands, TheSystemSuWarningThatTheRootPasswordExpiresAcceptsIt) {
    const char* hash = crypt("s3cret-root", "$6$zelktestsalt$");
    if (!hash || hash[0] != '$') GTEST_SKIP() << "crypt cannot make a SHA-512 hash here";
    const long today = (long)(time(nullptr) / 86400);
    std::string shadow;
    for (const std::string& line : split_lines(read_file("/etc/shadow"))) {
        if (line.rfind("root:", 0) != 0) {
            shadow += line + "\n";
            continue;
        }
        // changed 25 days ago, at most 30 days old, warned 7 days ahead
        shadow += "root:" + std::string(hash) + ":" + std::to_string(today - 25) + ":0:30:7:::\n";
    }
    const std::string shadow_copy = dir + "/shadow", folder = dir + "/plugins";
    write_file(shadow_copy, shadow, 0640);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string report = dir + "/report";
    write_file(report, "", 0666); // the child writes it as nobody
    int status = in_private_mounts([&] {
        if (mount(shadow_copy.c_str(), "/etc/shadow", nullptr, MS_BIND, nullptr) != 0) return 77;
        if (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)
            return 77;
        testing::internal::CaptureStdout();
        if (!su_find_binary()) {
            testing::internal::GetCapturedStdout();
            return 77;
        }
        SecretBuffer right, wrong;
        right.assign("s3cret-root");
        wrong.assign("not the root password");
        std::string text = "wrong " + std::to_string((int)su_check_password(wrong)) + "\n";
        text += "right " + std::to_string((int)su_check_password(right)) + "\n";
        text += "extract " +
                std::to_string(su_extract(archive.c_str(), folder.c_str(), folder_identity(folder.c_str()), right)) +
                "\n";
        text += testing::internal::GetCapturedStdout();
        FILE* f = fopen(report.c_str(), "w");
        if (!f) return 1;
        fputs(text.c_str(), f);
        return fclose(f) == 0 ? 0 : 1;
    });
    if (status == 77) GTEST_SKIP() << "needs root, unshare and a trusted su";
    ASSERT_EQ(status, 0);
    const std::string text = read_file(report);
    EXPECT_NE(text.find("wrong " + std::to_string((int)AuthOutcome::wrong_password) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("right " + std::to_string((int)AuthOutcome::accepted) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find("extract 0\n"), std::string::npos) << text;
    EXPECT_EQ(read_file(folder + "/Dunmere.so"), payload_content);
}

// ---- Replacing an installed plug-in ----

// Names in a folder, sorted, each followed by ';'.
std::string folder_entries(const std::string& path) {
    std::vector<std::string> names;
    if (DIR* d = opendir(path.c_str())) {
        while (dirent* e = readdir(d))
            if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names.push_back(e->d_name);
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& n : names) text += n + ";";
    return text;
}

// Bytes no compressor shrinks, so the archive and the file are as large as asked.
std::string noise(size_t n) {
    std::string s(n, 0);
    uint32_t x = 2463534242u;
    for (char& c : s) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = (char)x;
    }
    return s;
}

// Whatever stops root's copy (a full disk, a read-only folder, a directory in
// the plug-in's place), the folder keeps its old plug-in, holds no part of the
// new one, and standard output names the cause.
TEST_F(PrivilegedCommands, AFailedCopyKeepsTheOldPluginLeavesNoPartAndLogsItsCause) {
    write_fake_sudo(G_sudo_path, log, {});
    write_fake_su(G_su_path, log, {});
    const std::string big = dir + "/big.tar.gz", old_plugin = "old plug-in " + noise(64 * 1024);
    make_test_archive(big, noise(256 * 1024));
    auto place_old = [&](const std::string& f) { write_file(f + "/Dunmere.so", old_plugin, 0755); };
    struct Case {
        const char* name;
        // Sets the folder up (in the private mounts) with what stands in the plug-in's place.
        std::function<bool(const std::string&)> prepare;
        std::string kept; // what must be left at Dunmere.so: the old plug-in, or a directory's entries
        std::vector<const char*> logged;
    };
    const Case cases[] = {
        {"full disk",
         [&](const std::string& f) {
             if (mount("tmpfs", f.c_str(), "tmpfs", 0, "size=128k,mode=0755") != 0) return false;
             place_old(f);
             return true;
         },
         old_plugin,
         {"could not be written into the chosen folder; the folder keeps what it had",
          "no space left on the chosen folder's file system", "tar: .Dunmere.so.new-"}},
        {"read-only folder",
         [&](const std::string& f) {
             place_old(f);
             return mount(f.c_str(), f.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                    mount(nullptr, f.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
         },
         old_plugin,
         {"could not be written into the chosen folder", "the chosen folder is on a read-only file system",
          "Read-only file system"}},
        {"a directory named like the plug-in",
         [&](const std::string& f) {
             if (mkdir((f + "/Dunmere.so").c_str(), 0755) != 0) return false;
             write_file(f + "/Dunmere.so/kept", "kept", 0644);
             return true;
         },
         "kept;",
         {"could not take the place of the old one", "cannot overwrite directory"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        for (bool use_su : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (use_su ? ", su" : ", sudo"));
            const std::string folder = dir + "/target" + std::to_string(n++);
            ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
            // The child reports what it found through a file: the folder lives only in its mounts.
            const std::string report = folder + ".report";
            int status = in_private_mounts([&] {
                if (!c.prepare(folder)) return 77;
                FolderIdentity id = folder_identity(folder.c_str());
                testing::internal::CaptureStdout();
                int r = use_su ? su_extract(big.c_str(), folder.c_str(), id, password)
                               : sudo_extract(big.c_str(), folder.c_str(), id, password);
                std::string out = testing::internal::GetCapturedStdout();
                const std::string at = folder + "/Dunmere.so";
                struct stat st;
                bool is_dir = lstat(at.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
                bool kept = is_dir ? folder_entries(at) == c.kept : read_file(at) == c.kept;
                write_file(report,
                           "result " + std::to_string(r) + "\nkept " + (kept ? "yes" : "no") + "\nentries " +
                               folder_entries(folder) + "\n" + out,
                           0644);
                return 0;
            });
            if (status == 77) GTEST_SKIP() << "private mount namespaces are not available (needs root and unshare)";
            ASSERT_EQ(status, 0);
            const std::string text = read_file(report);
            EXPECT_NE(text.find("result 1\n"), std::string::npos) << text;
            EXPECT_NE(text.find("kept yes\n"), std::string::npos) << "the old plug-in was lost\n" << text;
            EXPECT_NE(text.find("entries Dunmere.so;\n"), std::string::npos) << "a part of the new one was left\n"
                                                                             << text;
            for (const char* cause : c.logged) EXPECT_NE(text.find(cause), std::string::npos) << cause << "\n" << text;
        }
    }
}

// The installer is killed while root writes the new plug-in (the archive
// comes through a pipe that stalls half-way): root's copy ends with it, the
// old plug-in stays and no part of the new one is left.
TEST_F(PrivilegedCommands, AKillMidCopyKeepsTheOldPluginAndLeavesNoPart) {
    write_fake_sudo(G_sudo_path, log, {});
    const std::string archive_file = dir + "/big.tar.gz", pipe_path = dir + "/archive-pipe";
    const std::string folder = dir + "/plugins", old_plugin = "old plug-in";
    make_test_archive(archive_file, noise(1024 * 1024));
    const std::string bytes = read_file(archive_file);
    ASSERT_EQ(mkfifo(pipe_path.c_str(), 0644), 0);
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    write_file(folder + "/Dunmere.so", old_plugin, 0755);
    pid_t installer = fork();
    if (installer == 0) {
        int r = sudo_extract(pipe_path.c_str(), folder.c_str(), folder_identity(folder.c_str()), password);
        _exit(r);
    }
    int fd = open(pipe_path.c_str(), O_WRONLY); // until root's tar opens it
    ASSERT_GE(fd, 0);
    size_t half = bytes.size() / 2, written = 0;
    while (written < half) {
        ssize_t w = write(fd, bytes.data() + written, half - written);
        ASSERT_GT(w, 0);
        written += (size_t)w;
    }
    // Wait until the new file is being written, then kill the installer.
    auto writing = [&] {
        std::string entries = folder_entries(folder);
        return entries.find(".Dunmere.so.new-") != std::string::npos ||
               entries.find("Dunmere.so;") == std::string::npos || read_file(folder + "/Dunmere.so") != old_plugin;
    };
    auto end = Clock::now() + std::chrono::seconds(10);
    while (!writing() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(writing()) << "root's copy never started";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(installer, SIGKILL);
    waitpid(installer, nullptr, 0);
    end = Clock::now() + std::chrono::seconds(10);
    while (folder_entries(folder) != "Dunmere.so;" && Clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    close(fd);
    EXPECT_EQ(folder_entries(folder), "Dunmere.so;") << "a part of the new plug-in was left";
    EXPECT_EQ(read_file(folder + "/Dunmere.so"), old_plugin) << "the old plug-in was lost";
}

} // namespace
