// The whole installer, run as an unprivileged user against fake su and sudo
// placed at the fixed locations inside a private mount namespace (nothing on
// the machine changes), on a private Xvfb driven through XTest. Everything the
// test user runs or reads is copied into a folder of the test's own, so the
// checkout may lie where that user cannot go (root's home folder). Each run
// has the flow's fixed waits (a 6 s splash among them), so the runs are few.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "dunmere_version.h"
#include "installer/fake_auth_programs.h"

#undef None
#undef Bool

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char title[] = "Dunmere-VST V" DUNMERE_VERSION " Installer";
const char secret[] = "correct horse";

// Runs a shell command in the C locale (its output is read) and returns
// what it printed.
std::string run_command(const std::string& cmd) {
    std::string out;
    FILE* p = popen(("LC_ALL=C " + cmd).c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// Names in a folder, each followed by ';'.
std::string folder_entries(const std::string& path) {
    std::string names;
    DIR* d = opendir(path.c_str());
    if (!d) return "<unreadable>";
    while (dirent* e = readdir(d)) {
        if (strcmp(e->d_name, ".") && strcmp(e->d_name, "..")) names += std::string(e->d_name) + ";";
    }
    closedir(d);
    return names;
}

// A private X server for one test: the runs move the pointer and type.
class PrivateXServer {
public:
    bool start() {
        stop();
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   "-noreset", (char*)nullptr);
            _exit(127);
        }
        close(fds[1]);
        char buf[32] = {};
        ssize_t n = 0;
        auto end = Clock::now() + 20s;
        while (Clock::now() < end) {
            n = read(fds[0], buf, sizeof buf - 1);
            if (n != 0) break;
        }
        close(fds[0]);
        if (n <= 0) return false;
        name = ":" + std::string(buf, strcspn(buf, "\n"));
        // Windows come and go while they are looked at (the splash): an error
        // about a window just destroyed is no reason to end the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        display = XOpenDisplay(name.c_str());
        return display != nullptr;
    }
    ~PrivateXServer() { stop(); }
    void stop() {
        if (display) XCloseDisplay(display);
        display = nullptr;
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }

    Window find_window(const char* wanted) {
        Window root = DefaultRootWindow(display), parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (!XQueryTree(display, root, &root, &parent, &children, &count)) return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            XWindowAttributes a;
            if (XFetchName(display, children[i], &name) && name) {
                if (strcmp(name, wanted) == 0 && XGetWindowAttributes(display, children[i], &a) &&
                    a.map_state == IsViewable)
                    found = children[i];
                XFree(name);
            }
        }
        if (children) XFree(children);
        return found;
    }
    // The window, or 0 after the limit or once `gone` says it cannot come.
    Window wait_for_window(const char* wanted, std::chrono::seconds limit, const std::function<bool()>& gone = {}) {
        auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (Window w = find_window(wanted)) return w;
            if (gone && gone()) return 0;
            std::this_thread::sleep_for(100ms);
        }
        return 0;
    }
    void move_to(Window w, int x, int y) {
        int rx = 0, ry = 0;
        Window child;
        XTranslateCoordinates(display, w, DefaultRootWindow(display), x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(display, DefaultScreen(display), rx, ry, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(50ms);
    }
    void click(Window w, int x, int y) {
        move_to(w, x, y);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(80ms);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(80ms);
    }
    void key(KeySym sym) {
        KeyCode code = XKeysymToKeycode(display, sym);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(30ms);
    }
    void type(const std::string& text) {
        for (char c : text) key(c == ' ' ? XK_space : XStringToKeysym(std::string(1, c).c_str()));
    }

    // Offers text as the CLIPBOARD, middle-clicks at (x, y) in w and serves the
    // request that follows; true when the text was handed over.
    bool paste(Window w, int x, int y, const std::string& text) {
        Window owner = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
        XSetSelectionOwner(display, clipboard, owner, CurrentTime);
        move_to(w, x, y);
        XTestFakeButtonEvent(display, 2, True, CurrentTime);
        XTestFakeButtonEvent(display, 2, False, CurrentTime);
        XSync(display, False);
        bool served = false;
        auto end = Clock::now() + 5s;
        while (!served && Clock::now() < end) {
            while (XPending(display)) {
                XEvent e;
                XNextEvent(display, &e);
                if (e.type != SelectionRequest) continue;
                XSelectionRequestEvent& r = e.xselectionrequest;
                XChangeProperty(display, r.requestor, r.property, XA_STRING, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text.data()), (int)text.size());
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = r.requestor;
                reply.xselection.selection = r.selection;
                reply.xselection.target = r.target;
                reply.xselection.property = r.property;
                reply.xselection.time = r.time;
                XSendEvent(display, r.requestor, False, 0, &reply);
                XSync(display, False);
                served = true;
            }
            std::this_thread::sleep_for(20ms);
        }
        XDestroyWindow(display, owner);
        XSync(display, False);
        return served;
    }
    // True when any property of w holds text.
    bool property_holds(Window w, const std::string& text) {
        int count = 0;
        Atom* atoms = XListProperties(display, w, &count);
        bool found = false;
        for (int i = 0; i < count && !found; ++i) {
            Atom type;
            int format;
            unsigned long n, after;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, w, atoms[i], 0, 1 << 20, False, AnyPropertyType, &type, &format, &n, &after,
                                   &data) == Success &&
                data) {
                size_t bytes = n * (format == 32 ? sizeof(long) : (size_t)format / 8);
                found = std::string(reinterpret_cast<char*>(data), bytes).find(text) != std::string::npos;
                XFree(data);
            }
        }
        if (atoms) XFree(atoms);
        return found;
    }

    std::string name;
    Display* display = nullptr;
    pid_t pid = -1;
};

enum class Method { sudo, su, none };

// One installer run as its own user (uid) in its own mount namespace. The
// target is a folder of that user, one level below the run's folder or, for
// "a/b", inside a folder a of that user. The run's /tmp is a folder of the
// test's own (tmp), so the payload folders it makes and the dead runs' ones
// it clears are this run's alone, whatever else runs on the machine.
class InstallerRun {
public:
    InstallerRun(uid_t uid_, Method method_, const std::string& target_name) : uid(uid_), method(method_) {
        char d[] = "/tmp/zelk-e2e-XXXXXX";
        if (!mkdtemp(d)) return;
        dir = d;
        chmod(dir.c_str(), 0755);
        target = dir + "/" + target_name;
        runtime = dir + "/run";
        home = dir + "/home";
        log = dir + "/fake.log";
        out = dir + "/stdout";
        tmp = dir + "/tmp";
        mkdir(tmp.c_str(), 0700);
        chmod(tmp.c_str(), 01777);
        // Where the run's folder and the X server's sockets show in its /tmp.
        mkdir(dir_in_tmp().c_str(), 0755);
        mkdir((tmp + "/.X11-unix").c_str(), 0755);
        installer = dir + "/zelk-installer"; // the build tree may be closed to the test user
        write_file(installer, read_file(ZELK_INSTALLER_PATH), 0755);
        std::string parent = target.substr(0, target.rfind('/'));
        if (parent != dir) {
            mkdir(parent.c_str(), 0755);
            chown(parent.c_str(), uid, uid);
        }
        for (const std::string& p : {target, runtime, home}) {
            mkdir(p.c_str(), 0700);
            chown(p.c_str(), uid, uid);
        }
        write_file(log, "", 0666);
        chown(log.c_str(), uid, uid);
        std::string passwd = read_file("/etc/passwd") + "zelktest" + std::to_string(uid) + ":x:" + std::to_string(uid) +
                             ":" + std::to_string(uid) + "::" + home + ":/bin/sh\n";
        write_file(dir + "/passwd", passwd, 0644);
        write_file(dir + "/decoy", "#!/bin/sh\nexit 1\n", 0755); // not setuid: never used
        use_fake({});
    }
    // Writes the fake su or sudo of this run (before start), acting as b says.
    void use_fake(FakeAuthBehaviour b) {
        b.password = secret;
        b.failure_text = method == Method::su ? "Authentication failure" : "Sorry, try again.";
        if (method == Method::sudo)
            write_fake_sudo(dir + "/fake", log, b);
        else
            write_fake_su(dir + "/fake", log, b);
        chmod((dir + "/fake").c_str(), 04755);
    }
    ~InstallerRun() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (!dir.empty()) run_command("rm -rf '" + dir + "'");
    }

    // Returns false when namespaces or the X server are not available.
    bool start(const std::string& display) {
        pid = fork();
        if (pid == 0) {
            if (unshare(CLONE_NEWNS) != 0 || mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
            if (mount(dir.c_str(), dir_in_tmp().c_str(), nullptr, MS_BIND, nullptr) != 0) _exit(77);
            if (access("/tmp/.X11-unix", F_OK) == 0 &&
                mount("/tmp/.X11-unix", (tmp + "/.X11-unix").c_str(), nullptr, MS_BIND, nullptr) != 0)
                _exit(77);
            if (mount(tmp.c_str(), "/tmp", nullptr, MS_BIND | MS_REC, nullptr) != 0) _exit(77);
            if (mount((dir + "/passwd").c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0) _exit(77);
            for (const char* p : {"/usr/bin/sudo", "/usr/sbin/sudo", "/bin/sudo"})
                if (access(p, F_OK) == 0 && mount((dir + "/decoy").c_str(), p, nullptr, MS_BIND, nullptr) != 0)
                    _exit(77);
            if (mount("tmpfs", "/usr/local/bin", "tmpfs", 0, "mode=0755") != 0) _exit(77);
            if (method == Method::sudo) {
                if (system(("cp -p '" + dir + "/fake' /usr/local/bin/sudo").c_str()) != 0) _exit(77);
            } else {
                std::string su = method == Method::su ? dir + "/fake" : dir + "/decoy";
                if (mount(su.c_str(), "/usr/bin/su", nullptr, MS_BIND, nullptr) != 0) _exit(77);
            }
            int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            if (chdir(target.c_str()) != 0) _exit(77); // the folder chooser opens here
            if (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 || setresuid(uid, uid, uid) != 0) _exit(77);
            clearenv();
            setenv("DISPLAY", display.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
            setenv("HOME", home_variable.empty() ? home.c_str() : home_variable.c_str(), 1);
            setenv("PATH", "/usr/bin:/bin", 1);
            setenv("LANG", "C.UTF-8", 1);
            setenv("ZELK_UI_DPI", "96", 1);
            setenv("ZELK_CANARY", secret, 1); // must not reach su or sudo
            execl(installer.c_str(), installer.c_str(), (char*)nullptr);
            _exit(78);
        }
        return pid > 0;
    }

    bool wait_for_output(const std::string& text, std::chrono::seconds limit) {
        auto end = Clock::now() + limit;
        while (Clock::now() < end) {
            if (read_file(out).find(text) != std::string::npos) return true;
            if (exited()) return read_file(out).find(text) != std::string::npos;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
    bool exited() {
        if (status_known) return true;
        int s = 0;
        if (waitpid(pid, &s, WNOHANG) == pid) {
            status_known = true;
            status = WIFEXITED(s) ? WEXITSTATUS(s) : 128 + WTERMSIG(s);
            pid = -1;
        }
        return status_known;
    }
    int wait_exit(std::chrono::seconds limit) {
        auto end = Clock::now() + limit;
        while (Clock::now() < end && !exited()) std::this_thread::sleep_for(50ms);
        return status_known ? status : -1;
    }
    // The run's folder lies in /tmp: in the run's /tmp it lies here.
    std::string dir_in_tmp() const { return tmp + dir.substr(dir.rfind('/')); }
    // The user's lock: in the home folder the password database names.
    std::string lock() const { return home + "/.zelk-installer-lock"; }
    // Leaves in the run's /tmp what a run of this user killed after
    // unpacking leaves: its private folder with the archive, locked by
    // nobody. Returns the folder's path as the run sees it.
    std::string plant_dead_run_folder() {
        std::string d = tmp + "/zelk-installer-XXXXXX";
        if (!mkdtemp(&d[0])) return "";
        write_file(d + "/zelk-installer-data.tar.gz", "archive of a killed run", 0600);
        chown((d + "/zelk-installer-data.tar.gz").c_str(), uid, uid);
        chown(d.c_str(), uid, uid);
        return "/tmp" + d.substr(tmp.size());
    }
    // Folders this user left in the run's /tmp (the payload's private folders).
    std::string leftovers() {
        return run_command("find '" + tmp + "' -maxdepth 1 -user " + std::to_string(uid) + " -name 'zelk-installer-*'");
    }

    uid_t uid;
    Method method;
    std::string dir, target, runtime, home, log, out, installer, tmp;
    std::string home_variable; // HOME in the run's environment, when not its home folder
    pid_t pid = -1;
    bool status_known = false;
    int status = -1;
};

class InstallerFlow : public ::testing::Test {
protected:
    void SetUp() override {
        if (getuid() != 0) GTEST_SKIP() << "needs root to run the installer as a test user in a private namespace";
        bool started = false;
        for (int attempt = 0; attempt < 5 && !started; ++attempt)
            started = x.start(); // another server may win the number
        if (!started) GTEST_SKIP() << "Xvfb could not be started";
    }
    // Starts the run and waits for its main window; skips when the namespace
    // cannot be made, which the run's child says at once (status 77).
    Window start(InstallerRun& run) {
        if (!run.start(x.name)) return 0;
        Window w = x.wait_for_window(title, 30s, [&] { return run.exited(); });
        if (!w && run.wait_exit(1s) == 77) {
            skipped = true;
            return 0;
        }
        std::this_thread::sleep_for(300ms);
        return w;
    }
    void type_password(Window w, const std::string& password) {
        x.move_to(w, 300, 368); // keys go to the window under the pointer
        x.type(password);
        x.key(XK_Return);
    }
    // Types the password until the installer accepts it: keys typed while a
    // check runs (the entry without focus) are ignored, so a busy machine may
    // need more goes. Two minutes at most: on a machine running several test
    // trees at once, four goes in 32 s were seen to end without the password
    // taken.
    bool enter_password(InstallerRun& run, Window w) {
        const auto end = Clock::now() + 120s;
        while (Clock::now() < end) {
            type_password(w, secret);
            if (run.wait_for_output("Password OK", 8s)) return true;
        }
        return false;
    }
    Window wait_for_chooser() { return x.wait_for_window("Select your VST plugins folder", 20s); }
    // Waits for the folder chooser and presses its OK: the folder it opened in
    // (the run's target). False when the chooser never came.
    bool choose_the_opened_folder() {
        Window chooser = wait_for_chooser();
        if (!chooser) return false;
        std::this_thread::sleep_for(300ms);
        x.click(chooser, 16 + 32, 368 + 8);
        return true;
    }

    void expect_in_order(const std::string& text, const std::vector<std::string>& lines) {
        size_t at = 0;
        for (const std::string& l : lines) {
            size_t found = text.find(l, at);
            EXPECT_NE(found, std::string::npos) << "missing or out of order: " << l << "\n" << text;
            if (found != std::string::npos) at = found + l.size();
        }
    }
    void expect_secret_nowhere(InstallerRun& run) {
        EXPECT_EQ(read_file(run.out).find(secret), std::string::npos);
        std::string log = read_file(run.log);
        EXPECT_EQ(log.find(secret), std::string::npos) << "secret in the argv or environment of su or sudo";
        EXPECT_EQ(log.find("ECHO_ON"), std::string::npos);
    }

    PrivateXServer x;
    bool skipped = false;
};

#define START_OR_SKIP(run, window)                                                                                     \
    Window window = start(run);                                                                                        \
    if (skipped)                                                                                                       \
        GTEST_SKIP() << "private mount namespaces or user switching are not available here (a plain chroot's / is "    \
                        "no mount point, so no mount under it can be made private)";                                   \
    ASSERT_NE(window, 0u) << read_file(run.out)

TEST_F(InstallerFlow, SudoInstallIntoAHostileFolderNameByteIdenticalAndClean) {
    InstallerRun run(4301, Method::sudo, "it's \"$(touch pwned)\" `id` \\");
    const std::string dead_run = run.plant_dead_run_folder();
    ASSERT_NE(dead_run, "");
    START_OR_SKIP(run, main_window);
    // Not dumpable: its /proc files belong to root although it runs as the test user.
    struct stat proc;
    ASSERT_EQ(stat(("/proc/" + std::to_string(run.pid) + "/environ").c_str(), &proc), 0);
    EXPECT_EQ(proc.st_uid, 0u);
    ASSERT_TRUE(enter_password(run, main_window)) << read_file(run.out);
    ASSERT_TRUE(choose_the_opened_folder()) << read_file(run.out);
    ASSERT_TRUE(run.wait_for_output("Installation Complete", 40s)) << read_file(run.out);
    std::this_thread::sleep_for(300ms);
    x.click(main_window, 268 + 32, 356 + 10); // the OK button
    EXPECT_EQ(run.wait_exit(10s), 0);

    std::string out = read_file(run.out);
    expect_in_order(out, {"Using 'sudo' for authentication",
                          "Removed the temporary files an earlier run left in " + dead_run, "Password OK",
                          "Unpacking Files - ", "Installing to - " + run.target, "Copying Files",
                          "Removing Temporary Files", "Installation Complete", "Exiting"});
    EXPECT_TRUE(read_file(run.target + "/Dunmere.so") == read_file(DUNMERE_PLUGIN_PATH)) << "installed file differs";
    struct stat st;
    ASSERT_EQ(stat((run.target + "/Dunmere.so").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_NE(access((run.target + "/pwned").c_str(), F_OK), 0);
    EXPECT_NE(access((run.dir + "/pwned").c_str(), F_OK), 0);
    EXPECT_EQ(folder_entries(run.target), "Dunmere.so;") << "only the plug-in lands in the folder";
    EXPECT_EQ(run.leftovers(), "") << "archive left behind, this run's or the killed one's";
    EXPECT_NE(access(run.lock().c_str(), F_OK), 0) << "lock left behind";
    expect_secret_nowhere(run);
}

TEST_F(InstallerFlow, SuWrongThenPastedRightPasswordInstallsAndReturnEnds) {
    InstallerRun run(4302, Method::su, "plugins");
    START_OR_SKIP(run, main_window);
    type_password(main_window, "wrong guess");
    EXPECT_FALSE(run.wait_for_output("Password OK", 2s));
    // The right password comes by a middle-click paste, replacing what was typed.
    bool accepted = false;
    for (int attempt = 0; attempt < 4 && !accepted; ++attempt) {
        x.type("typed");
        ASSERT_TRUE(x.paste(main_window, 300, 368, secret));
        std::this_thread::sleep_for(300ms);
        x.key(XK_Return);
        accepted = run.wait_for_output("Password OK", 8s);
    }
    ASSERT_TRUE(accepted) << read_file(run.out);
    EXPECT_FALSE(x.property_holds(main_window, secret)) << "the pasted password stayed on the window";
    ASSERT_TRUE(choose_the_opened_folder()) << read_file(run.out);
    ASSERT_TRUE(run.wait_for_output("Installation Complete", 40s)) << read_file(run.out);
    std::this_thread::sleep_for(300ms);
    x.move_to(main_window, 300, 200);
    x.key(XK_Return);
    EXPECT_EQ(run.wait_exit(10s), 0);
    expect_in_order(read_file(run.out),
                    {"Using 'su' for authentication", "Password OK", "Installing to - " + run.target, "Copying Files",
                     "Installation Complete", "Exiting"});
    EXPECT_TRUE(read_file(run.target + "/Dunmere.so") == read_file(DUNMERE_PLUGIN_PATH)) << "installed file differs";
    EXPECT_EQ(run.leftovers(), "");
    expect_secret_nowhere(run);
}

TEST_F(InstallerFlow, CancelAndAbortInTheChooserInstallNothingAndLeaveNothing) {
    for (bool abort : {false, true}) {
        SCOPED_TRACE(abort ? "SIGTERM during the chooser" : "CANCEL");
        InstallerRun run(abort ? 4304 : 4303, Method::sudo, "plugins");
        START_OR_SKIP(run, main_window);
        ASSERT_TRUE(enter_password(run, main_window)) << read_file(run.out);
        Window chooser = wait_for_chooser();
        ASSERT_NE(chooser, 0u) << read_file(run.out);
        std::this_thread::sleep_for(300ms);
        if (abort) {
            ASSERT_GT(run.pid, 0) << "the installer ended before its chooser was cancelled\n" << read_file(run.out);
            kill(run.pid, SIGTERM);
        } else {
            x.click(chooser, 96 + 32, 368 + 8); // CANCEL
            ASSERT_TRUE(run.wait_for_output("Install cancelled by user.", 10s)) << read_file(run.out);
            std::this_thread::sleep_for(300ms);
            x.move_to(main_window, 300, 200);
            x.key(XK_Return);
        }
        EXPECT_EQ(run.wait_exit(15s), 0);
        std::string out = read_file(run.out);
        if (abort) {
            EXPECT_NE(out.find("Caught SIGTERM"), std::string::npos) << out;
        }
        EXPECT_EQ(out.find("Copying Files"), std::string::npos) << out;
        EXPECT_NE(access((run.target + "/Dunmere.so").c_str(), F_OK), 0);
        EXPECT_EQ(run.leftovers(), "");
        EXPECT_NE(access(run.lock().c_str(), F_OK), 0);
    }
}

// The chosen folder lies in a folder its owner controls, who swaps it for a
// link to another folder after the choice, just before root's work begins:
// nothing is installed anywhere and the copy fails with its cause.
TEST_F(InstallerFlow, AFolderSwappedAfterTheChoiceReceivesNothing) {
    InstallerRun run(4307, Method::su, "shared/plugins");
    const std::string shared = run.dir + "/shared", elsewhere = run.dir + "/elsewhere";
    mkdir(elsewhere.c_str(), 0755);
    chown(elsewhere.c_str(), run.uid, run.uid);
    FakeAuthBehaviour swap; // the fake root runs as the test user, who owns shared/
    swap.before_command = "case \"$1\" in *umask*) mv '" + shared + "/plugins' '" + shared +
                          "/plugins.old' && ln -s '" + elsewhere + "' '" + shared + "/plugins' ;; esac";
    run.use_fake(swap);
    START_OR_SKIP(run, main_window);
    ASSERT_TRUE(enter_password(run, main_window)) << read_file(run.out);
    ASSERT_TRUE(choose_the_opened_folder()) << read_file(run.out);
    ASSERT_TRUE(run.wait_for_output("no longer the folder chosen", 40s)) << read_file(run.out);
    // The failure shows its OK after the wait that follows every extraction;
    // Return ends the run once it is there.
    x.move_to(main_window, 300, 200);
    int status = -1;
    for (int attempt = 0; attempt < 20 && status < 0; ++attempt) {
        x.key(XK_Return);
        status = run.wait_exit(1s);
    }
    EXPECT_EQ(status, 0);
    std::string out = read_file(run.out);
    expect_in_order(out, {"Installing to - " + run.target, "Copying Files", "no longer the folder chosen", "Exiting"});
    EXPECT_EQ(out.find("Installation Complete"), std::string::npos) << out;
    EXPECT_EQ(access((shared + "/plugins.old").c_str(), F_OK), 0) << "the swap did not happen";
    EXPECT_EQ(folder_entries(elsewhere), "") << "installed through the link";
    EXPECT_EQ(folder_entries(shared + "/plugins.old"), "");
    EXPECT_EQ(run.leftovers(), "");
}

// The running installer holds the user's lock; this run's environment names
// another runtime folder and another home, and still meets that lock.
TEST_F(InstallerFlow, AnInstallerAlreadyRunningRefusesWhateverTheEnvironmentAndLeavesItsLock) {
    InstallerRun run(4305, Method::sudo, "plugins");
    run.home_variable = run.runtime;
    // The running installer's lock: its file held with flock.
    std::string lock = run.lock();
    int fd = open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    fchown(fd, run.uid, run.uid);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    START_OR_SKIP(run, main_window);
    ASSERT_TRUE(run.wait_for_output("restart the installer\n", 10s)) << read_file(run.out);
    // The texts name the lock the run found, not a file in /tmp.
    expect_in_order(read_file(run.out),
                    {std::string(title) + " could not start\n\n",
                     "There appears to be another instance of the installer\n",
                     "already running, or an orphan lock file has been\n", "left in " + run.home + "\n\n",
                     "If there are no other instances of the installer running\n",
                     "remove the .zelk-installer-lock file from " + run.home + " and\n", "restart the installer\n"});
    std::this_thread::sleep_for(300ms);
    x.move_to(main_window, 300, 200);
    x.key(XK_Return);
    EXPECT_EQ(run.wait_exit(10s), 0);
    EXPECT_EQ(access(lock.c_str(), F_OK), 0) << "the running installer's lock was removed";
    close(fd);
}

// A byte of the plug-in it carries is wrong: the installer says it is damaged
// as soon as its window is up, asks for no password and writes nothing.
TEST_F(InstallerFlow, ADamagedInstallerSaysSoAtStartAndAsksForNothing) {
    InstallerRun run(4308, Method::sudo, "plugins");
    std::string binary = read_file(run.installer);
    const std::string payload = read_file(ZELK_PAYLOAD_ARCHIVE_PATH);
    size_t at = binary.find(payload);
    ASSERT_NE(at, std::string::npos) << "the payload is not in the installer";
    binary[at + payload.size() / 2] ^= 0x20;
    write_file(run.installer, binary, 0755);
    START_OR_SKIP(run, main_window);
    ASSERT_TRUE(run.wait_for_output("the installer is damaged", 10s)) << read_file(run.out);
    std::this_thread::sleep_for(300ms);
    x.move_to(main_window, 300, 200);
    x.key(XK_Return);
    EXPECT_EQ(run.wait_exit(10s), 0);
    std::string out = read_file(run.out);
    EXPECT_EQ(out.find("Unpacking Files"), std::string::npos) << out;
    EXPECT_EQ(read_file(run.log).find("ARGV [-S]"), std::string::npos) << "a password was asked for";
    EXPECT_EQ(folder_entries(run.target), "");
    EXPECT_EQ(run.leftovers(), "");
}

TEST_F(InstallerFlow, WithoutSuOrSudoItShowsTheErrorAndEndsOnItsOwnOrBySignal) {
    InstallerRun run(4306, Method::none, "plugins");
    START_OR_SKIP(run, main_window);
    std::this_thread::sleep_for(500ms);
    // An installer that has ended has no pid left: kill(-1) would reach every process.
    ASSERT_FALSE(run.exited()) << "the error text stays up for its wait\n" << read_file(run.out);
    kill(run.pid, SIGTERM);
    EXPECT_EQ(run.wait_exit(10s), 0);
    std::string out = read_file(run.out);
    EXPECT_EQ(out.find("for authentication"), std::string::npos) << out;
    EXPECT_NE(out.find("Caught SIGTERM"), std::string::npos) << out;
}

TEST(InstallerAsRoot, RefusesWithItsLinesAndStatus255) {
    if (getuid() != 0) GTEST_SKIP() << "runs only as root";
    char d[] = "/tmp/zelk-root-XXXXXX";
    ASSERT_NE(mkdtemp(d), nullptr);
    std::string dir = d;
    std::string out =
        run_command("env -i XDG_RUNTIME_DIR='" + dir + "' DISPLAY=:9999 " ZELK_INSTALLER_PATH "; echo status=$?");
    EXPECT_NE(out.find("You appear to be running the installer as root.\n"
                       "Restart the installer as a normal user and you\n"
                       "will be prompted for your password when required.\n\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("status=255"), std::string::npos) << out;
    EXPECT_EQ(folder_entries(dir), "") << "a lock was made";
    run_command("rm -rf '" + dir + "'");
}

} // namespace
