// The privileged copy step: root is asked for nothing unless the user chose a
// folder and the archive on disk is still exactly the payload.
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

// Each test gets a fresh folder with a fake sudo that logs its arguments to `log` and asks no
// password, and the payload file is freshly written, so an empty log proves root was never asked.
class CopyStep : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so the template must be a writable array.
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
        // The abort flag is global and would otherwise carry over from an earlier test.
        G_abort_requested = 0;
        ASSERT_EQ(G_payload_file.write(installer_payload(), nullptr, nullptr, nullptr), 0);
    }
    void TearDown() override {
        G_payload_file.remove();
        // free of null does nothing, so tests that leave no chosen folder tear down the same way.
        free(G_install_dir);
        G_install_dir = nullptr;
        G_password_copy.clear();
        ASSERT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
    }
    std::string dir, log;
};

TEST_F(CopyStep, NoChosenFolderInstallsNowhere) {
    G_install_dir = nullptr;
    EXPECT_EQ(copy_installer_files(), 1);
    EXPECT_EQ(read_file(log), "") << "sudo ran without a chosen folder";
}

TEST_F(CopyStep, AChangedArchiveIsNeverHandedToRoot) {
    G_install_dir = strdup(dir.c_str());
    int fd = open(G_payload_file.path(), O_WRONLY);
    ASSERT_GE(fd, 0);
    // Changes one byte at offset 100 in place, so the archive on disk no longer matches the
    // payload.
    ASSERT_EQ(pwrite(fd, "X", 1, 100), 1);
    close(fd);
    EXPECT_EQ(copy_installer_files(), 1);
    EXPECT_EQ(read_file(log), "") << "sudo ran on a changed archive";
}

TEST_F(CopyStep, TheVerifiedArchiveIsExtractedIntoTheChosenFolder) {
    G_install_dir = strdup(dir.c_str());
    // Calls the extraction directly with the verified payload, bypassing the folder and archive
    // checks.
    EXPECT_EQ(sudo_extract(G_payload_file.path(), G_install_dir, G_password_copy), 0);
    EXPECT_TRUE(read_file(dir + "/Dunmere.so") == read_file(DUNMERE_PLUGIN_PATH));
    // The fake sudo logs each argument in brackets, so tar's flags must appear in this order.
    EXPECT_NE(read_file(log).find("[--no-same-owner] [--no-same-permissions] [-xzf]"), std::string::npos)
        << read_file(log);
}

} // namespace
