// What the flow tells the user when it cannot go on: the lock refusal names
// the lock the run found, and a password check that could not be made shows a
// failure of its own, never the wrong-password text. The panel and the
// controls are made without a display; su is a fake.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "dunmere_version.h"

#include "installer/fake_auth_programs.h"
#include "installer_gui_main/installer_message_panel.h"
#include "installer_gui_main/installer_password_entry.h"
#include "installer_gui_main/installer_progress_bar.h"
#include "installer_gui_main/installer_state.h"
#include "installer_gui_main/su_auth.h"

namespace {

// Each test gets fresh controls in the global G_gui that the flow functions draw into; TearDown
// deletes them and nulls the pointers, so no test sees another test's controls.
class FlowMessages : public ::testing::Test {
protected:
    void SetUp() override {
        // The font is made first because every control is built with it, and TearDown deletes it
        // only after the controls.
        font = new KVX_font_engine(nullptr);
        G_gui.panel = new CMessagePanel(nullptr, font);
        G_gui.entry = new CPasswordEntry(nullptr, font);
        G_gui.progress = new CProgressBar(nullptr, font);
        // Both flags are reset so that a refusal or an abort from one test does not carry into the
        // next; the lock test expects show_lock_refusal to set G_lock_is_foreign to 1.
        G_lock_is_foreign = 0;
        G_abort_requested = 0;
        snprintf(G_installer_header, sizeof G_installer_header,
                 "- Dunmere-VST V" DUNMERE_VERSION " Installer -"); // made by main
    }
    void TearDown() override {
        delete G_gui.panel;
        delete G_gui.entry;
        delete G_gui.progress;
        G_gui.panel = nullptr;
        G_gui.entry = nullptr;
        G_gui.progress = nullptr;
        delete font;
        // The password test expects this copy to be empty unless a password was accepted, so the
        // next test must start with it cleared.
        G_password_copy.clear();
    }
    // The panel's non-empty lines by index.
    std::map<int, std::string> panel_lines() {
        // Only lines with non-null, non-empty text are kept, so blank lines need no entry in the
        // expected maps.
        std::map<int, std::string> lines;
        for (int i = 0; i < MESSAGE_PANEL_LINES; ++i)
            if (const char* t = G_gui.panel->get_line_text(i); t && *t) lines[i] = t;
        return lines;
    }
    KVX_font_engine* font = nullptr;
};

TEST_F(FlowMessages, TheLockRefusalNamesTheLockThatRefusedTheRun) {
    struct Case {
        std::string lock;
        std::map<int, std::string> path_lines; // lines 5, 9, 10, 11
    };
    const std::string long_home = "/home/" + std::string(36, 'u');
    const Case cases[] = {
        {"/run/user/1000/zelk-installer-lock",
         {{5, "has been left in /run/user/1000."},
          {9, "zelk-installer-lock file"},
          {10, "from /run/user/1000 and restart the installer."}}},
        // A long folder name goes on at the next line rather than being cut.
        {long_home + "/.zelk-installer-lock",
         {{5, "has been left in " + long_home + "."},
          {9, ".zelk-installer-lock file"},
          {10, "from " + long_home + " and restart"},
          {11, "the installer."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lock);
        show_lock_refusal(c.lock.c_str());
        std::map<int, std::string> expected = {{0, G_installer_header},
                                               {2, "** ERROR **"},
                                               {3, "Another instance of the installer is"},
                                               {4, "already running or an orphan lock file"},
                                               {7, "If no other instances of the installer"},
                                               {8, "are running, remove the"}};
        // insert skips keys that already exist, but the path lines use keys 5, 9, 10 and 11, none
        // of which are in the base map, so all of them are added.
        expected.insert(c.path_lines.begin(), c.path_lines.end());
        EXPECT_EQ(panel_lines(), expected);
        for (int line = 3; line <= 11; ++line)
            if (!panel_lines()[line].empty()) {
                EXPECT_EQ(G_gui.panel->get_line_mode(line), 1) << line;
            }
        EXPECT_TRUE(G_gui.panel->get_panel_dim());
        EXPECT_EQ(G_lock_is_foreign.load(), 1);
    }
}

// A su that answers wrongly asks again; one that cannot be asked ends the
// password step with a failure, its cause on standard output.
TEST_F(FlowMessages, APasswordCheckThatCannotBeMadeIsNoWrongPassword) {
    // mkdtemp overwrites the XXXXXX in this array, so afterwards d holds the name of the folder it
    // made.
    char d[] = "/tmp/zelk-messages-test-XXXXXX";
    ASSERT_NE(mkdtemp(d), nullptr);
    const std::string dir = d;
    snprintf(G_su_path, sizeof G_su_path, "%s/su", dir.c_str());
    G_auth_method = auth_su;
    // The options are saved and restored at the end so that the shortened timeouts do not leak
    // into other tests; they let the hanging cases end quickly.
    PtyDialogueOptions saved = auth_dialogue_options();
    auth_dialogue_options().prompt_timeout_ms = 1000;
    auth_dialogue_options().finish_timeout_ms = 500;
    auth_dialogue_options().hangup_grace_ms = 300;
    FakeAuthBehaviour hangs;
    hangs.never_exit_after_answer = true;
    struct Case {
        const char* name;
        std::string script; // a fixed su, or empty for the fake with behaviour b
        FakeAuthBehaviour b;
        const char* typed;
        AuthOutcome outcome;
        std::map<int, std::string> panel;
        const char* logged;
    };
    const std::string header = G_installer_header;
    const Case cases[] = {
        {"wrong password",
         "",
         {},
         "battery staple",
         AuthOutcome::wrong_password,
         {{0, header}, {2, "** ERROR **"}, {3, "Incorrect Password"}, {5, "Please Try Again"}},
         ""},
        {"su never prompts",
         "#!/bin/sh\ntrap '' HUP TERM\nexec sleep 600\n",
         {},
         "correct horse",
         AuthOutcome::failed,
         {{0, header}, {2, "** FATAL ERROR **"}, {3, "Unable to verify the password"}},
         "su gave no password prompt"},
        {"su hangs after the answer",
         "",
         hangs,
         "correct horse",
         AuthOutcome::failed,
         {{0, header}, {2, "** FATAL ERROR **"}, {3, "Unable to verify the password"}},
         "su did not end within 1 s of the password"},
        {"right password", "", {}, "correct horse", AuthOutcome::accepted, {}, "Password OK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty script means the fake su is written with behaviour b and logs to dir/log;
        // otherwise the given script is written with mode 0755.
        if (c.script.empty())
            write_fake_su(G_su_path, dir + "/log", c.b);
        else
            write_file(G_su_path, c.script, 0755);
        // The panel is cleared so that each case sees only what check_password_step writes; the
        // accepted case expects an empty panel.
        G_gui.panel->clear_all_lines();
        G_gui.entry->set_password_entry_hidden(false);
        G_gui.entry->set_text(c.typed);
        // The cause of a failure is printed to standard output, so the output is captured around
        // the step alone.
        testing::internal::CaptureStdout();
        auto start = std::chrono::steady_clock::now();
        AuthOutcome outcome = check_password_step();
        double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(panel_lines(), c.panel);
        EXPECT_NE(out.find(c.logged), std::string::npos) << out;
        // The never-prompting script sleeps 600 s and ignores HUP and TERM, so a run under 20 s
        // shows that su was ended rather than waited out.
        EXPECT_LT(took, 20.0) << "su was not ended";
        // The entry is hidden only on failure, and the typed text is cleared unless it was
        // accepted.
        EXPECT_EQ(G_gui.entry->get_password_entry_hidden(), c.outcome == AuthOutcome::failed);
        EXPECT_STREQ(G_gui.entry->get_text_string(), c.outcome == AuthOutcome::accepted ? c.typed : "");
        EXPECT_EQ(G_password_copy.empty(), c.outcome != AuthOutcome::accepted);
    }
    auth_dialogue_options() = saved;
    // This removes the fake su, its log and the folder itself.
    ASSERT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
}

} // namespace
