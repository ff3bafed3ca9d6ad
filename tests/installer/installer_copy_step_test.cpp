// The privileged copy step: root is asked for nothing unless the user chose a
// folder and the archive on disk is still exactly the payload, and the
// password is wiped as soon as the step is over, whatever its outcome.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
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
    void choose(const std::string& folder) {
        G_install_dir = strdup(folder.c_str());
        G_install_dir_identity = folder_identity(G_install_dir);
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
