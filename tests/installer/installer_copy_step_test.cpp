// The privileged copy step: root is asked for nothing unless the user chose a
// folder and the archive on disk is still exactly the payload, and the
// password is wiped as soon as the step is over, whatever its outcome.
#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "installer/fake_auth_programs.h"
#include "installer_gui_main/auth_common.h"
#include "installer_gui_main/installer_payload.h"
#include "installer_gui_main/installer_state.h"
#include "installer_gui_main/sudo_auth.h"

namespace {

class CopyStep : public ::testing::Test {
protected:
    void SetUp() override {
        char d[] = "/tmp/zelk-copy-test-XXXXXX";
        ASSERT_NE(mkdtemp(d), nullptr);
        dir = d;
        log = dir + "/log";
        FakeAuthBehaviour b;
        b.ask_password = false;
        snprintf(G_sudo_path, sizeof G_sudo_path, "%s/sudo", dir.c_str());
        write_fake_sudo(G_sudo_path, log, b);
        G_auth_method = auth_sudo;
        G_password_copy.assign("correct horse");
        G_abort_requested = 0;
        G_wait_after_extraction_steps = 0;
        ASSERT_EQ(G_payload_file.write(installer_payload(), nullptr, nullptr, nullptr), 0);
    }
    void TearDown() override {
        G_payload_file.remove();
        free(G_install_dir);
        G_install_dir = nullptr;
        G_password_copy.clear();
        G_wait_after_extraction_steps = 5000;
        ASSERT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    // Answers as the folder chooser does: it stands in the folder and OK
    // hands over the current directory's path. between runs after the path
    // is taken and before the answer arrives.
    std::string choose_current(const std::function<void()>& between = [] {}) {
        char* path = getcwd(nullptr, 0);
        between();
        testing::internal::CaptureStdout();
        dir_ok_callback(path, nullptr);
        std::string out = testing::internal::GetCapturedStdout();
        free(path);
        return out;
    }
    std::string choose(const std::string& folder, const std::function<void()>& between = [] {}) {
        char here[4096];
        EXPECT_EQ(getcwd(here, sizeof here), here);
        EXPECT_EQ(chdir(folder.c_str()), 0);
        std::string out = choose_current(between);
        EXPECT_EQ(chdir(here), 0);
        return out;
    }
    void expect_password_wiped() {
        EXPECT_EQ(G_password_copy.size(), 0u);
        for (size_t i = 0; i < SecretBuffer::capacity; ++i) ASSERT_EQ(G_password_copy.data()[i], 0) << "byte " << i;
    }
    std::string dir, log;
};

TEST_F(CopyStep, NoChosenFolderInstallsNowhere) {
    G_install_dir = nullptr;
    EXPECT_EQ(copy_installer_files(), 1);
    EXPECT_EQ(read_file(log), "") << "sudo ran without a chosen folder";
    expect_password_wiped();
}

TEST_F(CopyStep, AChangedArchiveIsNeverHandedToRoot) {
    choose(dir);
    int fd = open(G_payload_file.path(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, "X", 1, 100), 1);
    close(fd);
    EXPECT_EQ(copy_installer_files(), 1);
    EXPECT_EQ(read_file(log), "") << "sudo ran on a changed archive";
    expect_password_wiped();
}

// Someone owning the folder around the chosen one points its path at another
// folder just as OK answers it: the choice is refused and root is never asked.
TEST_F(CopyStep, APathPointedElsewhereAtTheMomentOfTheChoiceInstallsNothing) {
    const std::string shared = dir + "/shared", chosen = shared + "/plugins", elsewhere = dir + "/elsewhere";
    ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(chosen.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
    std::string out = choose(chosen, [&] {
        ASSERT_EQ(rename(chosen.c_str(), (shared + "/plugins.old").c_str()), 0);
        ASSERT_EQ(symlink(elsewhere.c_str(), chosen.c_str()), 0);
    });
    EXPECT_NE(out.find("pointed elsewhere while it was chosen"), std::string::npos) << out;
    EXPECT_EQ(copy_installer_files(), 1);
    EXPECT_NE(access((elsewhere + "/Dunmere.so").c_str(), F_OK), 0) << "installed through the link";
    EXPECT_NE(access((shared + "/plugins.old/Dunmere.so").c_str(), F_OK), 0);
    EXPECT_EQ(read_file(log), "") << "root was asked to copy";
    expect_password_wiped();
}

// A folder whose path is longer than the system follows is refused at the
// choice with that cause.
TEST_F(CopyStep, AnOverlongPathIsRefusedWithItsCause) {
    char here[4096];
    ASSERT_EQ(getcwd(here, sizeof here), here);
    ASSERT_EQ(chdir(dir.c_str()), 0);
    size_t length = dir.size();
    for (int i = 0; i < 18; ++i) { // made step by step: the whole path is too long for one call
        const std::string name(250, (char)('a' + i));
        ASSERT_EQ(mkdir(name.c_str(), 0755), 0);
        ASSERT_EQ(chdir(name.c_str()), 0);
        length += 1 + name.size();
    }
    ASSERT_GT(length, 4096u);
    std::string out = choose_current();
    ASSERT_EQ(chdir(here), 0);
    if (out.find("Installing to - ") == std::string::npos) GTEST_SKIP() << "getcwd gives no path this long here";
    EXPECT_NE(out.find("the chosen folder's path cannot be followed: File name too long"), std::string::npos) << out;
    EXPECT_EQ(copy_installer_files(), 1);
    EXPECT_EQ(read_file(log), "") << "root was asked to copy";
}

TEST_F(CopyStep, TheVerifiedArchiveIsExtractedIntoTheChosenFolderAndThePasswordWiped) {
    choose(dir);
    EXPECT_EQ(copy_installer_files(), 0);
    EXPECT_TRUE(read_file(dir + "/Dunmere.so") == read_file(DUNMERE_PLUGIN_PATH));
    // root's shell runs the fixed script; the folder is one of its parameters.
    std::string text = read_file(log);
    EXPECT_NE(text.find("[-c] [umask 022"), std::string::npos) << text;
    EXPECT_NE(text.find("--no-same-owner --no-same-permissions -xzf"), std::string::npos) << text;
    EXPECT_NE(text.find("[" + dir + "] [Dunmere.so]"), std::string::npos) << text;
    expect_password_wiped();
}

} // namespace
