// Keys reach the installer through the X input method on a real server, typed
// through XTest: UTF-8 text into the password entry, a key without text, text
// the input method commits after a compose sequence, and the C locale.
//
// XTest keys go to the focused window, so each key sets the focus first and
// is typed again if another client took the focus in between.
// gtest goes before Xlib, whose macros clash with its names.
#include "tests/platform/linux/kvx_engine_test_support.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "installer_control_fixtures.h"
#include "installer_gui_main/installer_password_entry.h"

namespace {

constexpr char kLongCommit[] = "a commit longer than sixteen bytes";

// A compose sequence of our own, in a folder of the test's own under TMPDIR.
// remove() takes both away and says whether nothing else was left there.
class ComposeFile {
public:
    ComposeFile() {
        std::string pattern = ::testing::TempDir() + "zelk_installer_keys_XXXXXX";
        if (!mkdtemp(pattern.data())) return;
        dir_ = pattern;
        path_ = dir_ + "/compose";
        std::ofstream(path_) << "<Multi_key> <a> <b> : \"" << kLongCommit << "\"\n";
    }
    ~ComposeFile() { remove(); }
    ComposeFile(const ComposeFile&) = delete;
    ComposeFile& operator=(const ComposeFile&) = delete;
    const std::string& path() const { return path_; }
    bool remove() {
        if (dir_.empty()) return true;
        unlink(path_.c_str());
        const bool emptied = rmdir(dir_.c_str()) == 0;
        dir_.clear();
        return emptied;
    }

private:
    std::string dir_, path_;
};

// The environment every test starts its engine in: the local input method,
// with the compose sequence given, and the locale given.
void prepare_environment(const ComposeFile& compose, const char* lang, const char* modifiers) {
    setenv("XCOMPOSEFILE", compose.path().c_str(), 1);
    setenv("XMODIFIERS", modifiers, 1);
    setenv("LANG", lang, 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
}

// Spare keycodes (no symbols) of the server, given symbols for the test's
// life and emptied again afterwards.
class SpareKeys {
public:
    explicit SpareKeys(Display* d) : d_(d) {}
    ~SpareKeys() {
        for (int code : codes_) {
            KeySym none = NoSymbol;
            XChangeKeyboardMapping(d_, code, 1, &none, 1);
        }
        XSync(d_, False);
    }
    int map(KeySym sym) {
        int min = 0, max = 0, per = 0;
        XDisplayKeycodes(d_, &min, &max);
        KeySym* syms = XGetKeyboardMapping(d_, (KeyCode)min, max - min + 1, &per);
        int code = 0;
        for (int k = max; k >= min && !code; --k) {
            bool empty = true;
            for (int i = 0; i < per; ++i) empty = empty && syms[(k - min) * per + i] == NoSymbol;
            bool taken = false;
            for (int c : codes_) taken = taken || c == k;
            if (empty && !taken) code = k;
        }
        XFree(syms);
        if (!code) return 0;
        XChangeKeyboardMapping(d_, code, 1, &sym, 1);
        XSync(d_, False);
        codes_.push_back(code);
        return code;
    }

private:
    Display* d_;
    std::vector<int> codes_;
};

struct KeyLog {
    std::mutex mutex;
    std::vector<std::string> texts;
    std::vector<unsigned> keysyms;
    CPasswordEntry* entry = nullptr;
    size_t size() {
        std::lock_guard<std::mutex> lock(mutex);
        return texts.size();
    }
};

void on_key(char* text, unsigned keysym, unsigned, int, void* data) {
    KeyLog* log = static_cast<KeyLog*>(data);
    std::lock_guard<std::mutex> lock(log->mutex);
    log->texts.push_back(text);
    log->keysyms.push_back(keysym);
    if (log->entry) log->entry->send_keypress((int)keysym, text);
}

// An installer engine with one shown window that logs its keys.
class InstallerKeys : public ::testing::Test {
protected:
    void start(const char* lang, const char* modifiers = "@im=none") {
        compose = std::make_unique<ComposeFile>();
        ASSERT_FALSE(compose->path().empty()) << "no folder for the compose file in " << ::testing::TempDir();
        prepare_environment(*compose, lang, modifiers);
        other = std::make_unique<OtherClient>();
        ASSERT_NE(other->get(), nullptr);
        keys = std::make_unique<SpareKeys>(other->get());
        // Symbols first: the engine's connection then reads the new mapping.
        eacute = keys->map(XK_eacute);
        multi = keys->map(XK_Multi_key);
        ASSERT_NE(eacute, 0);
        ASSERT_NE(multi, 0);

        testing::internal::CaptureStdout();
        engine = std::make_unique<KVX_engine>();
        const int opened = engine->open_display_connection();
        font = std::make_unique<KVX_font_engine>(engine.get());
        start_output = testing::internal::GetCapturedStdout();
        ASSERT_EQ(opened, 1);

        window = engine->create_new_kvx_window(10, 10, 120, 40, 1.0f, &log);
        ASSERT_GE(window, 0);
        engine->register_keypress_callback(window, on_key);
        engine->select_kvx_input_events(window);
        engine->show_kvx_window(window);
        xw = KVXEngineProbe::x_window(*engine, window);
        ASSERT_TRUE(wait_until([&] {
            XWindowAttributes a;
            return XGetWindowAttributes(other->get(), xw, &a) && a.map_state == IsViewable;
        }));
        gui = std::make_unique<GuiThread>(*engine);
    }
    void TearDown() override {
        if (gui) gui->stop();
        gui.reset();
        font.reset();
        if (engine) engine->close_display_connection();
        engine.reset();
        keys.reset();
        other.reset();
        if (compose) {
            EXPECT_TRUE(compose->remove()) << "the test's folder under " << ::testing::TempDir() << " kept files";
        }
    }

    // Types the keys (press and release, in order) until `callbacks` key
    // callbacks more than before have arrived.
    bool type(const std::vector<int>& codes, size_t callbacks) {
        const size_t before = log.size();
        for (int attempt = 0; attempt < 3; ++attempt) {
            Display* d = other->get();
            XSetInputFocus(d, xw, RevertToPointerRoot, CurrentTime);
            XSync(d, False);
            for (int code : codes) {
                XTestFakeKeyEvent(d, (unsigned)code, True, CurrentTime);
                XTestFakeKeyEvent(d, (unsigned)code, False, CurrentTime);
            }
            XSync(d, False);
            if (wait_until([&] { return log.size() >= before + callbacks; }, 2000)) {
                sleep_ms(100); // nothing more arrives
                return log.size() == before + callbacks;
            }
            if (log.size() != before) return false; // part of it arrived: no retry
        }
        return false;
    }
    int code_of(KeySym sym) { return XKeysymToKeycode(other->get(), sym); }

    std::unique_ptr<ComposeFile> compose;
    std::unique_ptr<OtherClient> other;
    std::unique_ptr<SpareKeys> keys;
    std::unique_ptr<KVX_engine> engine;
    std::unique_ptr<KVX_font_engine> font;
    std::unique_ptr<GuiThread> gui;
    std::string start_output;
    KeyLog log;
    int window = -1;
    Window xw = 0;
    int eacute = 0, multi = 0;
};

TEST_F(InstallerKeys, UTF8TypingReachesTheEntryAsOneMaskedCharacter) {
    REQUIRE_X_SERVER();
    ASSERT_NO_FATAL_FAILURE(start("C.UTF-8"));
    EXPECT_NE(start_output.find("\nZELK-UI: UI text - Using UTF-8 encoding\n"), std::string::npos);
    ASSERT_EQ(start_output.find("Could not open Input Method"), std::string::npos) << start_output;
    ASSERT_TRUE(KVXEngineProbe::has_input_context(*engine, window));

    CPasswordEntry entry(engine.get(), font.get());
    entry.set_password_entry_size_x(100);
    entry.set_password_entry_size_y(16);
    entry.set_password_entry_has_focus(true);
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        log.entry = &entry;
    }
    ASSERT_TRUE(type({eacute}, 1));
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        EXPECT_EQ(log.texts[0], "\xc3\xa9");
        EXPECT_EQ(log.keysyms[0], (unsigned)XK_eacute);
        EXPECT_STREQ(entry.get_text_string(), "\xc3\xa9");
        log.entry = nullptr;
    }
    // One '*': the entry draws exactly as with one plain character.
    CPasswordEntry one(engine.get(), font.get());
    one.set_password_entry_size_x(100);
    one.set_password_entry_size_y(16);
    one.set_password_entry_has_focus(true);
    one.set_text("x");
    test_pixbuf typed(120, 30), plain(120, 30);
    entry.draw_password_entry(typed.get());
    one.draw_password_entry(plain.get());
    EXPECT_EQ(typed.bytes, plain.bytes);

    // Shift alone: one callback, no text.
    ASSERT_TRUE(type({code_of(XK_Shift_L)}, 1));
    {
        std::lock_guard<std::mutex> lock(log.mutex);
        EXPECT_EQ(log.texts[1], "");
        EXPECT_EQ(log.keysyms[1], (unsigned)XK_Shift_L);
    }

    // No key text is left in the engine once the keys are handled.
    gui->stop();
    size_t size = 0;
    const char* key_text = KVXEngineProbe::key_text(*engine, &size);
    for (size_t i = 0; i < size; ++i) EXPECT_EQ(key_text[i], 0) << i;
}

TEST_F(InstallerKeys, ComposedTextIsCommittedWholeAndItsKeysAreConsumed) {
    REQUIRE_X_SERVER();
    ASSERT_NO_FATAL_FAILURE(start("C.UTF-8"));
    ASSERT_EQ(start_output.find("Could not open Input Method"), std::string::npos) << start_output;
    // Multi_key, a, b: the input method takes the three keys and commits a
    // text without a key symbol, longer than the engine's key buffer.
    ASSERT_TRUE(type({multi, code_of(XK_a), code_of(XK_b)}, 1));
    std::lock_guard<std::mutex> lock(log.mutex);
    EXPECT_EQ(log.texts[0], kLongCommit);
    EXPECT_EQ(log.keysyms[0], (unsigned)NoSymbol);
}

TEST_F(InstallerKeys, CLocaleStartsWithoutTheUTF8Notice) {
    REQUIRE_X_SERVER();
    ASSERT_NO_FATAL_FAILURE(start("C"));
    EXPECT_EQ(start_output.find("UTF-8"), std::string::npos) << start_output;
    // Plain keys still arrive, with or without an input method.
    ASSERT_TRUE(type({code_of(XK_a)}, 1));
    std::lock_guard<std::mutex> lock(log.mutex);
    EXPECT_EQ(log.texts[0], "a");
}

TEST_F(InstallerKeys, WithoutAnInputMethodKeysTakeThePlainLookup) {
    REQUIRE_X_SERVER();
    ASSERT_NO_FATAL_FAILURE(start("C.UTF-8", "@im=no-such-input-method-server"));
    EXPECT_NE(start_output.find("** ZELK-UI Engine: Could not open Input Method (XIM)\n"), std::string::npos);
    EXPECT_FALSE(KVXEngineProbe::has_input_context(*engine, window));
    ASSERT_TRUE(type({code_of(XK_a), code_of(XK_Shift_L)}, 2));
    std::lock_guard<std::mutex> lock(log.mutex);
    EXPECT_EQ(log.texts[0], "a");
    EXPECT_EQ(log.keysyms[1], (unsigned)XK_Shift_L);
    EXPECT_EQ(log.texts[1], "");
}

TEST_F(InstallerKeys, WindowManagerCloseReleasesTheInputContext) {
    REQUIRE_X_SERVER();
    ASSERT_NO_FATAL_FAILURE(start("C.UTF-8"));
    ASSERT_TRUE(KVXEngineProbe::has_input_context(*engine, window));
    XEvent close = {};
    close.xclient.type = ClientMessage;
    close.xclient.window = xw;
    close.xclient.message_type = XInternAtom(other->get(), "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = (long)XInternAtom(other->get(), "WM_DELETE_WINDOW", False);
    XSendEvent(other->get(), xw, False, NoEventMask, &close);
    XSync(other->get(), False);
    EXPECT_TRUE(wait_until([&] { return !KVXEngineProbe::in_use(*engine, window); }));
    EXPECT_FALSE(KVXEngineProbe::has_input_context(*engine, window));
}

} // namespace
