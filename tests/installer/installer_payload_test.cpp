// The embedded payload, its copy on disk and the per-user lock.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/mount.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "installer/fake_auth_programs.h"
#include "installer/other_users.h"
#include "installer_gui_main/installer_lock.h"
#include "installer_gui_main/installer_payload.h"
#include "installer_gui_main/payload_file.h"
#include "installer_gui_main/payload_leftovers.h"
#include "installer_gui_main/sha256.h"

namespace {

std::string hex(const uint8_t* d, size_t n) {
    std::string s;
    char b[3];
    for (size_t i = 0; i < n; ++i) {
        snprintf(b, sizeof b, "%02x", d[i]);
        s += b;
    }
    return s;
}

// Runs a shell command in the C locale (its output is read) and returns
// what it printed.
std::string run(const std::string& cmd) {
    std::string out;
    FILE* p = popen(("LC_ALL=C " + cmd).c_str(), "r");
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

std::string make_temp_dir() {
    char d[] = "/tmp/zelk-payload-test-XXXXXX";
    return mkdtemp(d) ? d : "";
}

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}};
    for (const Case& c : cases) {
        Sha256 h;
        // Fed in uneven pieces so block boundaries fall inside updates.
        for (size_t i = 0; i < c.input.size(); i += 37)
            h.update(c.input.data() + i, std::min<size_t>(37, c.input.size() - i));
        uint8_t d[32];
        h.finish(d);
        EXPECT_EQ(hex(d, 32), c.digest) << c.input.substr(0, 20);
    }
}

TEST(InstallerPayload, OneMemberDunmereSoOwnedByRootMode0644IdenticalToTheBuiltPlugin) {
    PayloadBytes p = installer_payload();
    Sha256 h;
    h.update(p.data, p.size);
    uint8_t d[32];
    h.finish(d);
    EXPECT_EQ(hex(d, 32), hex(p.sha256, 32));
    ASSERT_GE(p.size, 18u);
    EXPECT_EQ(p.data[0], 0x1f);
    EXPECT_EQ(p.data[1], 0x8b);

    PayloadFile file;
    ASSERT_EQ(file.write(p, nullptr, nullptr, nullptr), 0);
    ASSERT_TRUE(file.verify(p));
    std::string listing = run(std::string("tar --numeric-owner -tvzf '") + file.path() + "'");
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 1) << listing;
    EXPECT_EQ(listing.rfind("-rw-r--r-- 0/0 ", 0), 0u) << listing;
    EXPECT_NE(listing.find(" Dunmere.so\n"), std::string::npos) << listing;
    std::string names = run(std::string("tar -tvzf '") + file.path() + "'");
    EXPECT_NE(names.find("root/root"), std::string::npos) << names;

    std::string out = make_temp_dir();
    ASSERT_EQ(run(std::string("tar -xzf '") + file.path() + "' -C '" + out + "' && echo ok"), "ok\n");
    EXPECT_TRUE(read_file(out + "/Dunmere.so") == read_file(DUNMERE_PLUGIN_PATH))
        << "payload differs from the built plug-in";
    run("rm -rf '" + out + "'");
}

struct ProgressLog {
    std::vector<size_t> indexes;
    std::atomic<int>* abort_at_second = nullptr;
};

void record_progress(size_t index, size_t, void* data) {
    ProgressLog* log = static_cast<ProgressLog*>(data);
    log->indexes.push_back(index);
    if (log->abort_at_second && log->indexes.size() == 2) *log->abort_at_second = 1;
}

TEST(PayloadFile, PrivateFolderProgressEveryEightKilobytesAndTamperDetection) {
    std::vector<uint8_t> bytes(20000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = (uint8_t)(i * 7);
    uint8_t digest[32];
    Sha256 h;
    h.update(bytes.data(), bytes.size());
    h.finish(digest);
    PayloadBytes p{bytes.data(), bytes.size(), digest};

    PayloadFile a, b;
    ProgressLog log;
    ASSERT_EQ(a.write(p, record_progress, &log, nullptr), 0);
    ASSERT_EQ(b.write(p, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(log.indexes, (std::vector<size_t>{0, 8192, 16384}));
    std::string folder = std::string(a.path()).substr(0, std::string(a.path()).rfind('/'));
    EXPECT_NE(std::string(a.path()), std::string(b.path())) << "each run gets a folder of its own";
    struct stat st;
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(stat(a.path(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(read_file(a.path()), std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(a.verify(p));

    // Any change of a byte or of the length is caught.
    int fd = open(a.path(), O_WRONLY);
    ASSERT_EQ(pwrite(fd, "X", 1, 12345), 1);
    close(fd);
    EXPECT_FALSE(a.verify(p));
    fd = open(b.path(), O_WRONLY | O_APPEND);
    ASSERT_EQ(write(fd, "", 1), 1);
    close(fd);
    EXPECT_FALSE(b.verify(p));

    a.remove();
    EXPECT_NE(access(folder.c_str(), F_OK), 0) << "folder left behind";
    EXPECT_EQ(a.path(), nullptr);
    EXPECT_FALSE(a.verify(p));
}

// Root's tar reads the archive by its path: the last checks before that
// refuse a folder others can reach or that is not this user's own directory,
// and an archive with a second name somewhere or that is not a plain file.
// Each change is undone before the next, and the file passes again.
TEST(PayloadFile, VerifyRefusesAFolderOthersReachAndAnArchiveWithMoreNames) {
    std::vector<uint8_t> bytes(3000, 5);
    uint8_t digest[32];
    Sha256 h;
    h.update(bytes.data(), bytes.size());
    h.finish(digest);
    PayloadBytes p{bytes.data(), bytes.size(), digest};
    PayloadFile file;
    ASSERT_EQ(file.write(p, nullptr, nullptr, nullptr), 0);
    const std::string archive = file.path();
    const std::string folder = archive.substr(0, archive.rfind('/'));
    const std::string aside = folder + "-aside", second_name = folder + "/second-name";
    const struct {
        const char* name;
        bool other_user; // made only where files can be given to another user
        std::function<int()> change, undo;
    } cases[] = {
        {"folder readable by its group", false, [&] { return chmod(folder.c_str(), 0750); },
         [&] { return chmod(folder.c_str(), 0700); }},
        {"folder open to others", false, [&] { return chmod(folder.c_str(), 0701); },
         [&] { return chmod(folder.c_str(), 0700); }},
        {"folder of another user", true, [&] { return chown(folder.c_str(), 4242, 4242); },
         [&] { return chown(folder.c_str(), geteuid(), getegid()); }},
        {"folder a link to a directory", false,
         [&] { return rename(folder.c_str(), aside.c_str()) || symlink(aside.c_str(), folder.c_str()); },
         [&] { return unlink(folder.c_str()) || rename(aside.c_str(), folder.c_str()); }},
        {"archive with a second name", false, [&] { return link(archive.c_str(), second_name.c_str()); },
         [&] { return unlink(second_name.c_str()); }},
        {"archive a link to the file", false,
         [&] { return rename(archive.c_str(), second_name.c_str()) || symlink(second_name.c_str(), archive.c_str()); },
         [&] { return unlink(archive.c_str()) || rename(second_name.c_str(), archive.c_str()); }},
    };
    std::string not_tried;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.other_user) {
            const int status = as_root_among_other_users(
                [&] {
                    if (c.change() != 0) return 3;
                    const bool refused = !file.verify(p);
                    if (c.undo() != 0) return 4;
                    return !refused ? 1 : file.verify(p) ? 0 : 2;
                },
                &not_tried);
            if (status >= 0) {
                EXPECT_EQ(status, 0) << "1: passed changed, 2: refused restored, 3: not changed, 4: not restored";
            }
            continue;
        }
        ASSERT_EQ(c.change(), 0);
        EXPECT_FALSE(file.verify(p));
        ASSERT_EQ(c.undo(), 0);
        EXPECT_TRUE(file.verify(p));
    }
    if (!not_tried.empty()) GTEST_SKIP() << "a folder of another user was not tried: " << not_tried;
}

TEST(PayloadFile, AbortStopsWritingAndLeavesNothing) {
    std::vector<uint8_t> bytes(50000, 1);
    uint8_t digest[32] = {};
    PayloadBytes p{bytes.data(), bytes.size(), digest};
    std::atomic<int> abort{0};
    ProgressLog log;
    log.abort_at_second = &abort;
    PayloadFile f;
    EXPECT_EQ(f.write(p, record_progress, &log, &abort), 1);
    EXPECT_EQ(log.indexes.size(), 2u);
    EXPECT_EQ(f.path(), nullptr);

    PayloadFile g; // already set before the first byte
    EXPECT_EQ(g.write(p, nullptr, nullptr, &abort), 1);
    EXPECT_EQ(g.path(), nullptr);
}

class Lock : public ::testing::Test {
protected:
    void SetUp() override {
        dir = make_temp_dir();
        chmod(dir.c_str(), 0700);
        path = dir + "/zelk-installer-lock";
    }
    void TearDown() override { run("rm -rf '" + dir + "'"); }
    std::string dir, path;
};

TEST_F(Lock, ARunningInstallerHoldsItAndOnlyTheHolderRemovesIt) {
    InstallerLock first, second;
    ASSERT_EQ(first.acquire(path.c_str()), LockState::acquired);
    EXPECT_EQ(read_file(path),
              "** ZELK installer lock file **\n\nThis file is automatically generated by the ZELK universal "
              "installer\ndo not remove this file if the installer is currently active\n\n");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(second.acquire(path.c_str()), LockState::held_elsewhere);
    second.release();
    EXPECT_EQ(access(path.c_str(), F_OK), 0) << "a refused run removed the lock";
    first.release();
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    EXPECT_EQ(second.acquire(path.c_str()), LockState::acquired);
}

// The refusal tells the user to delete the lock when no installer runs; one
// that does run still holds the deleted file. The next run makes a new lock,
// and the first run's end must leave that one alone, or a third run starts
// beside the second.
TEST_F(Lock, ARunWhoseLockWasDeletedLeavesTheNextRunsLock) {
    InstallerLock first, second, third;
    ASSERT_EQ(first.acquire(path.c_str()), LockState::acquired);
    ASSERT_EQ(unlink(path.c_str()), 0);
    ASSERT_EQ(second.acquire(path.c_str()), LockState::acquired);
    first.release();
    EXPECT_EQ(access(path.c_str(), F_OK), 0) << "the second run's lock was removed";
    EXPECT_EQ(third.acquire(path.c_str()), LockState::held_elsewhere);
    second.release();
    EXPECT_NE(access(path.c_str(), F_OK), 0);
}

TEST_F(Lock, AFileLeftByAnEndedRunIsTakenOver) {
    write_file(path, "old\n", 0600);
    InstallerLock lock;
    EXPECT_EQ(lock.acquire(path.c_str()), LockState::acquired);
    EXPECT_EQ(read_file(path).rfind("** ZELK installer lock file **\n", 0), 0u);
}

TEST_F(Lock, PlantedLinksAndForeignFilesAreNeitherFollowedNorRemoved) {
    // A symbolic or a hard link to a file of this user: the lock would write
    // into that file.
    const std::string target = dir + "/target";
    const struct {
        const char* name;
        int (*plant)(const char* target, const char* at);
    } links[] = {{"symbolic link", symlink}, {"hard link", link}};
    for (const auto& l : links) {
        SCOPED_TRACE(l.name);
        write_file(target, "precious", 0600);
        ASSERT_EQ(l.plant(target.c_str(), path.c_str()), 0);
        {
            InstallerLock lock;
            EXPECT_EQ(lock.acquire(path.c_str()), LockState::held_elsewhere);
        }
        EXPECT_EQ(read_file(target), "precious");
        EXPECT_EQ(access(path.c_str(), F_OK), 0) << "a refused run removed the link";
        unlink(path.c_str());
    }

    // A file of another user: made, and met by the lock, where that is possible.
    write_file(path, "someone else's", 0644);
    std::string why;
    const int status = as_root_among_other_users(
        [&] {
            if (chown(path.c_str(), 4242, 4242) != 0) return 3;
            InstallerLock lock;
            return lock.acquire(path.c_str()) == LockState::held_elsewhere ? 0 : 1;
        },
        &why);
    if (status < 0) GTEST_SKIP() << "another user's file at the lock's place was not tried: " << why;
    EXPECT_EQ(status, 0) << "3: not given to another user, 1: taken as the lock";
    EXPECT_EQ(read_file(path), "someone else's");
}

// Every run of a user meets the same lock, whatever its environment: the
// place comes from the password database alone.
TEST_F(Lock, PathIsTheSameForEveryEnvironmentOfTheUser) {
    const passwd* pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    const std::string expected = std::string(pw->pw_dir) + "/.zelk-installer-lock";
    const char* names[] = {"XDG_RUNTIME_DIR", "HOME"};
    std::vector<std::pair<std::string, bool>> saved;
    for (const char* n : names) saved.push_back({getenv(n) ? getenv(n) : "", getenv(n) != nullptr});
    std::vector<std::string> paths;
    char p[1024];
    for (int variant = 0; variant < 3; ++variant) {
        for (const char* n : names) {
            if (variant == 0)
                unsetenv(n);
            else
                setenv(n, variant == 1 ? dir.c_str() : "/tmp", 1);
        }
        paths.push_back(installer_lock_path(p, sizeof p) ? p : "<none>");
    }
    for (size_t i = 0; i < 2; ++i) {
        if (saved[i].second)
            setenv(names[i], saved[i].first.c_str(), 1);
        else
            unsetenv(names[i]);
    }
    EXPECT_EQ(paths[0], paths[1]);
    EXPECT_EQ(paths[0], paths[2]);
    struct stat st;
    if (lstat(pw->pw_dir, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() && !(st.st_mode & 022)) {
        EXPECT_EQ(paths[0], expected);
    }
}

// The lock lies in the user's home folder only when the folder is the user's
// own and no one else can write in it; otherwise there is no place for it.
TEST_F(Lock, OnlyAHomeFolderOfTheUsersOwnThatOthersCannotWriteHoldsIt) {
    const uid_t user = 4243, other = 4242;
    const std::string home = dir + "/home", lock_path = home + "/.zelk-installer-lock";
    // The test user, as the password database names it in the child.
    write_file(dir + "/passwd", read_file("/etc/passwd") + "zelklock:x:4243:4243::" + home + ":/bin/sh\n", 0644);
    chmod(dir.c_str(), 0711); // the user reaches the home folder
    const struct {
        const char* name;
        mode_t mode;
        uid_t owner;
        bool holds;
    } cases[] = {
        {"the user's own", 0700, user, true},         {"readable by all", 0755, user, true},
        {"writable by its group", 0770, user, false}, {"writable by others", 0703, user, false},
        {"another user's", 0700, other, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        const int status = as_root_among_other_users(
            [&] {
                if (mkdir(home.c_str(), 0700) != 0 || chown(home.c_str(), c.owner, c.owner) != 0 ||
                    chmod(home.c_str(), c.mode) != 0)
                    return 3;
                const int checked = in_private_mounts([&] {
                    if (mount((dir + "/passwd").c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0) return 77;
                    if (setgroups(0, nullptr) != 0 || setresgid(user, user, user) != 0 ||
                        setresuid(user, user, user) != 0)
                        return 77;
                    char p[1024];
                    const bool holds = installer_lock_path(p, sizeof p);
                    if (holds != c.holds) return 1;
                    return holds && p != lock_path ? 2 : 0;
                });
                return rmdir(home.c_str()) == 0 ? checked : 4;
            },
            &why);
        if (status < 0) GTEST_SKIP() << "home folders of other users were not tried: " << why;
        if (status == 77)
            GTEST_SKIP() << "private mount namespaces are not available here (unshare or a mount refused)";
        EXPECT_EQ(status, 0) << "1: the wrong answer, 2: the wrong place, 3: no such home made, 4: not removed";
    }
}

// ---- What killed runs left in /tmp ----

// The runs' folders are made in a sticky folder of the test's own, as in /tmp,
// so that no other process's folders are looked at.
class Leftovers : public ::testing::Test {
protected:
    void SetUp() override {
        base = make_temp_dir();
        chmod(base.c_str(), 01777);
    }
    void TearDown() override { run("rm -rf '" + base + "'"); }
    // A name mkdtemp gives, for a folder made by other means.
    std::string fresh_name() {
        std::string t = base + "/zelk-installer-XXXXXX";
        EXPECT_NE(mkdtemp(&t[0]), nullptr);
        rmdir(t.c_str());
        return t;
    }
    std::string base;
};

void count_removed(const char* path, void* data) {
    static_cast<std::vector<std::string>*>(data)->push_back(path);
}

TEST_F(Leftovers, OnlyTheUsersOwnFoldersOfDeadRunsGoAndNoLinkIsFollowed) {
    std::vector<uint8_t> bytes(5000, 7);
    uint8_t digest[32] = {};
    PayloadBytes p{bytes.data(), bytes.size(), digest};

    // A run killed after unpacking: its folder and archive stay.
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    pid_t dead = fork();
    if (dead == 0) {
        PayloadFile f(base.c_str());
        if (f.write(p, nullptr, nullptr, nullptr) != 0) _exit(1);
        std::string path = f.path();
        if (write(pipe_fds[1], path.c_str(), path.size()) != (ssize_t)path.size()) _exit(1);
        kill(getpid(), SIGKILL);
    }
    close(pipe_fds[1]);
    char buf[256] = {};
    ASSERT_GT(read(pipe_fds[0], buf, sizeof buf - 1), 0);
    close(pipe_fds[0]);
    waitpid(dead, nullptr, 0);
    const std::string dead_archive = buf, dead_folder = dead_archive.substr(0, dead_archive.rfind('/'));
    ASSERT_EQ(access(dead_archive.c_str(), F_OK), 0);

    PayloadFile live(base.c_str()); // a run still going
    ASSERT_EQ(live.write(p, nullptr, nullptr, nullptr), 0);
    const std::string live_archive = live.path();

    // A link named like a payload folder, to a folder shaped like one.
    const std::string target = base + "/elsewhere";
    ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
    write_file(target + "/zelk-installer-data.tar.gz", "precious", 0600);
    const std::string link = fresh_name();
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);

    // A folder of this user holding something else, and names of another shape.
    const std::string other_content = fresh_name();
    ASSERT_EQ(mkdir(other_content.c_str(), 0700), 0);
    write_file(other_content + "/notes", "mine", 0600);
    const std::string long_name = fresh_name() + "X";
    ASSERT_EQ(mkdir(long_name.c_str(), 0700), 0);

    // Another user's folder (only root can make one here).
    std::string foreign;
    if (getuid() == 0) {
        foreign = fresh_name();
        ASSERT_EQ(mkdir(foreign.c_str(), 0700), 0);
        write_file(foreign + "/zelk-installer-data.tar.gz", "theirs", 0600);
        ASSERT_EQ(chown(foreign.c_str(), 4242, 4242), 0);
    }

    std::vector<std::string> removed;
    EXPECT_EQ(remove_dead_payload_folders(base.c_str(), count_removed, &removed), 1);
    EXPECT_EQ(removed, std::vector<std::string>{dead_folder});
    EXPECT_NE(access(dead_folder.c_str(), F_OK), 0) << "a dead run's folder stayed";
    EXPECT_EQ(read_file(live_archive).size(), bytes.size()) << "a live run's archive was removed";
    EXPECT_EQ(read_file(target + "/zelk-installer-data.tar.gz"), "precious") << "the link was followed";
    struct stat st;
    EXPECT_EQ(lstat(link.c_str(), &st), 0);
    EXPECT_EQ(read_file(other_content + "/notes"), "mine");
    EXPECT_EQ(access(long_name.c_str(), F_OK), 0);
    if (!foreign.empty()) {
        EXPECT_EQ(read_file(foreign + "/zelk-installer-data.tar.gz"), "theirs");
    }
}

} // namespace
