// The VST3 editor view of the Windows DLL in a host window under Wine: size
// negotiation, zoom and offsets, the size channel, preset stepping, host
// bypass greying and double clicks, driven through window messages with the
// pixels read back from the window.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "banner_oracle.h"
#include "import_hook.h"
#include "private_copy.h"
#include "tests/support/closing_host_thread.h"
#include "tests/support/factory_program_values.h"
#include "tools/testhosts/plugin_module.h"
#include "vst3_editor_fixture.h"

namespace vst3test {
namespace {

using Vst3WindowsEditor = Vst3EditorTest;

// Counts a module's requests to stay loaded for the rest of the process
// (GetModuleHandleExW with GET_MODULE_HANDLE_EX_FLAG_PIN) while it lives.
class PinRecorder {
public:
    explicit PinRecorder(HMODULE module)
        : hook(module, "kernel32.dll", "GetModuleHandleExW", reinterpret_cast<void*>(&recording)) {
        original = reinterpret_cast<decltype(&GetModuleHandleExW)>(hook.original());
        pins = 0;
    }
    bool installed() const { return hook.installed(); }
    int count() const { return pins.load(); }

private:
    static BOOL WINAPI recording(DWORD flags, LPCWSTR name, HMODULE* module) {
        if (flags & GET_MODULE_HANDLE_EX_FLAG_PIN) ++pins;
        return original(flags, name, module);
    }
    static inline std::atomic<int> pins{0};
    static inline decltype(&GetModuleHandleExW) original = nullptr;
    ImportHook hook;
};

TEST_F(Vst3WindowsEditor, OnSizeZoomsAndCentresThePanelAndReportsTheSize) {
    AttachedView& v = *attached;
    struct Case {
        int width, height, x_offset, zoom;
    } cases[] = {{1736, 161, 454, 1}, {1736, 322, 40, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        v.resize(c.width, c.height);
        RECT client;
        GetClientRect(v.editor(), &client);
        EXPECT_EQ(client.right, c.width);
        EXPECT_EQ(client.bottom, c.height);
        // The panel starts at the offset: a press on the LF peak knob there
        // edits it, one where a panel at offset 20 would have had it does not.
        const EditorControlLayout& lf = kEditorLayout[kControlLFPeak];
        const int px = lf.pos_x + lf.offset_x(), py = lf.pos_y + lf.offset_y();
        size_t mark = plug.handler->calls.size();
        v.click(POINT{20 + px, py * c.zoom});
        EXPECT_FALSE(any_edit_from(mark));
        mark = plug.handler->calls.size();
        v.click(POINT{c.x_offset + px * c.zoom, py * c.zoom});
        ASSERT_FALSE(calls(mark).empty());
        EXPECT_EQ(calls(mark)[0].kind, HandlerCall::kBegin);
        EXPECT_EQ(calls(mark)[0].id, 0u);
        // Left of the panel the background: dots every 8 pixels.
        const WindowPixels shown = v.pixels();
        ASSERT_EQ(shown.width, c.width);
        EXPECT_EQ(shown.at(0, 0), 0x202020u);
        EXPECT_EQ(shown.at(1, 0), 0u);
        EXPECT_EQ(shown.at(8, 8), 0x202020u);
    }
    // Ids 98 and 99 told the controller: the next view starts at that size.
    Ref<IPlugView> next(plug.controller->createView("editor"));
    ViewRect r{};
    ASSERT_EQ(next->getSize(&r), kResultOk);
    EXPECT_EQ(r.right - r.left, 1736);
    EXPECT_EQ(r.bottom - r.top, 322);
}

TEST_F(Vst3WindowsEditor, RightShowsThePresetFirstAndStepsOnlyWhileItShows) {
    AttachedView& v = *attached;
    const POINT right = v.at(kControlRightButton);
    const BannerArea b = banner_area(kEditorProfileWindowsVst3);
    auto banner = [&] {
        const WindowPixels p = v.pixels();
        std::vector<uint32_t> row;
        const POINT from = v.panel_point(b.x, b.y);
        const POINT to = v.panel_point(b.x + b.width, b.y + b.height);
        for (int y = from.y; y < to.y; ++y)
            for (int x = from.x; x < to.x; ++x) row.push_back(p.at(x, y));
        return row;
    };
    const std::vector<uint32_t> title = banner();

    size_t mark = plug.handler->calls.size();
    v.click(right);
    v.settle();
    EXPECT_FALSE(any_edit_from(mark));
    EXPECT_EQ(plug.controller->getParamNormalized(8), 0.0);
    EXPECT_NE(banner(), title); // "Factory Preset 0 - Factory Defaults"

    mark = plug.handler->calls.size();
    v.click(right);
    v.settle();
    EXPECT_EQ(plug.controller->getParamNormalized(8), static_cast<double>(1.0f / 5.0f));
    const float* preset = kFactoryProgramValues[0];
    for (ParamID id = 0; id < 8; ++id)
        EXPECT_EQ(plug.controller->getParamNormalized(id), static_cast<double>(preset[id])) << id;
    EXPECT_TRUE(any_edit_from(mark));
}

// The banner speaks this build's words in this build's font: the effect
// switch turned on shows " Effect  In ", drawn through the 1.8 tone tables.
TEST_F(Vst3WindowsEditor, BannerShowsTheWindowsWordingInTheWindowsFont) {
    AttachedView& v = *attached;
    plug.controller->setParamNormalized(6, 0.0); // a fresh controller starts with the effect in
    v.settle();
    v.click(v.panel_point(103, 97)); // the effect switch
    v.settle();
    ASSERT_EQ(plug.controller->getParamNormalized(6), 1.0);
    const BannerArea b = banner_area(kEditorProfileWindowsVst3);
    const POINT from = v.panel_point(b.x, b.y), to = v.panel_point(b.x + b.width, b.y + b.height);
    const std::vector<uint32_t> shown = area(v.pixels(), RECT{from.x, from.y, to.x, to.y});
    EXPECT_EQ(shown, drawn_banner(kEditorProfileWindowsVst3, kvx_windows_font_style, " Effect  In "));
    EXPECT_NE(shown, drawn_banner(kEditorProfileWindowsVst3, kvx_default_font_style, " Effect  In "));
}

TEST_F(Vst3WindowsEditor, HostBypassGreysThePanelAndClearingItRestoresTheColours) {
    AttachedView& v = *attached;
    ASSERT_FALSE(all_grey(v.pixels()));
    plug.controller->setParamNormalized(97, 1.0);
    EXPECT_TRUE(v.wait_for_pixels(all_grey));
    plug.controller->setParamNormalized(97, 0.0);
    EXPECT_TRUE(v.wait_for_pixels([](const WindowPixels& p) { return !p.rgb.empty() && !all_grey(p); }));
}

TEST_F(Vst3WindowsEditor, DoubleClickBesideTheKnobsChangesNoParameter) {
    AttachedView& v = *attached;
    const size_t mark = plug.handler->calls.size();
    ParamValue before[8];
    for (ParamID id = 0; id < 8; ++id) before[id] = plug.controller->getParamNormalized(id);
    v.double_click(v.panel_point(40, 120));
    v.settle();
    EXPECT_FALSE(any_edit_from(mark));
    for (ParamID id = 0; id < 8; ++id) EXPECT_EQ(plug.controller->getParamNormalized(id), before[id]) << id;
}

// Calls that reach a view after its window went (the view removed, or the
// host's window destroyed first) touch nothing of it; a second view that took
// the freed slot in the meantime keeps working.
TEST_F(Vst3WindowsEditor, CallsAfterTheWindowWentTouchNothing) {
    AttachedView& first = *attached;
    DestroyWindow(first.host->hwnd()); // the editor's child goes with it
    pump_pending_messages();
    AttachedView second(plug.controller.get(), 60, 300);
    ASSERT_NE(second.editor(), nullptr);
    const HWND kept = second.editor();

    ASSERT_EQ(first.view->removed(), kResultOk);
    ViewRect r{0, 0, 1000, 200};
    EXPECT_EQ(first.view->onSize(&r), kResultOk);
    plug.controller->setParamNormalized(0, 0.5);
    plug.controller->setParamNormalized(97, 1.0);
    second.settle();
    EXPECT_TRUE(IsWindow(kept));
    const size_t mark = plug.handler->calls.size();
    second.click(second.at(kControlLFPeak));
    ASSERT_FALSE(calls(mark).empty());
    EXPECT_EQ(calls(mark)[0].kind, HandlerCall::kBegin);
}

// Host changes from another thread while the UI thread paints and ticks reach
// the panel at a tick, the last one winning.
TEST_F(Vst3WindowsEditor, ChangesFromAnotherThreadWhileTheWindowPaints) {
    AttachedView& v = *attached;
    std::atomic<bool> done{false};
    std::thread host_thread([&] {
        for (int i = 0; i < 2000; ++i) plug.controller->setParamNormalized(97, (i & 1) ? 1.0 : 0.0);
        plug.controller->setParamNormalized(97, 1.0);
        done = true;
    });
    while (!done) {
        InvalidateRect(v.editor(), nullptr, FALSE);
        pump_messages_until([] { return false; }, 10);
    }
    host_thread.join();
    EXPECT_TRUE(v.wait_for_pixels(all_grey));
}

// InitDll and ExitDll count as the SDK's exports do: a host that loads the
// module twice keeps the engine, its windows and its class until the last
// ExitDll; that one takes the windows of views still attached away, and the
// views' later calls, and an ExitDll too many, do nothing.
TEST_F(Vst3WindowsEditor, ModuleHooksCountAndTheLastUnloadTakesTheWindows) {
    ASSERT_TRUE(module().init()); // the second InitDll of this process
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    HMODULE dll = GetModuleHandleA(nullptr);
    ASSERT_TRUE(
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(module().getFactory), &dll));
    EXPECT_TRUE(GetClassInfoExA(dll, "5E9B87197C0B-UI", &info));

    ASSERT_TRUE(module().exit()); // one user left: the engine stays
    pump_pending_messages();
    ASSERT_NE(attached->editor(), nullptr);
    EXPECT_TRUE(GetClassInfoExA(dll, "5E9B87197C0B-UI", &info));
    AttachedView second(plug.controller.get(), 60, 300); // the same engine serves both
    ASSERT_NE(second.editor(), nullptr);
    const size_t mark = plug.handler->calls.size();
    second.click(second.at(kControlLFPeak));
    ASSERT_FALSE(calls(mark).empty());
    EXPECT_EQ(calls(mark)[0].kind, HandlerCall::kBegin);

    ASSERT_TRUE(module().exit()); // the last one
    pump_pending_messages();
    EXPECT_EQ(attached->editor(), nullptr);
    EXPECT_EQ(second.editor(), nullptr);
    EXPECT_FALSE(GetClassInfoExA(dll, "5E9B87197C0B-UI", &info));
    ViewRect r{0, 0, 1000, 200};
    EXPECT_EQ(attached->view->onSize(&r), kResultOk);
    plug.controller->setParamNormalized(0, 0.5);
    EXPECT_FALSE(module().exit()); // not matched by an InitDll
    attached.reset();
    ASSERT_TRUE(module().init()); // loads again as a host reloading it would
    AttachedView third(plug.controller.get());
    EXPECT_NE(third.editor(), nullptr);
}

// A host whose first beginEdit unloads the module (its ExitDll) on a thread
// of its own and returns within the unload's limit.
struct UnloadingHandler : ComponentHandler {
    explicit UnloadingHandler(std::function<bool()> exit) : exit(std::move(exit)) {}
    tresult PLUGIN_API beginEdit(ParamID id) override {
        if (!unload.joinable()) {
            unload = std::thread([this] {
                const bool result = exit();
                std::lock_guard<std::mutex> lock(mutex);
                exit_result = result;
                unloaded = true;
                changed.notify_all();
            });
            // Watched for a while: the unload must not end before this
            // handler has returned.
            std::unique_lock<std::mutex> lock(mutex);
            unloaded_in_handler = changed.wait_for(lock, std::chrono::milliseconds(500), [this] { return unloaded; });
        }
        return ComponentHandler::beginEdit(id);
    }

    std::function<bool()> exit;
    std::thread unload;
    std::mutex mutex;
    std::condition_variable changed;
    bool unloaded = false, exit_result = false, unloaded_in_handler = false;
};

// A host may unload the module on another thread than the one the views'
// windows run on, even while a handler of a window is in a host call: the
// unload waits for the handler, then takes the windows away (the editors
// are that thread's once their windows are gone); the views' later calls do
// nothing, and the module loads again.
TEST_F(Vst3WindowsEditor, AnUnloadOnAnotherThreadWaitsForTheWindowsHandler) {
    Ref<UnloadingHandler> handler(new UnloadingHandler(module().exit));
    plug.controller->setComponentHandler(handler.get());
    const HWND editor = attached->editor();
    attached->click(attached->at(kControlLFPeak));
    ASSERT_TRUE(handler->unload.joinable());
    handler->unload.join();
    EXPECT_FALSE(handler->unloaded_in_handler);
    EXPECT_TRUE(handler->exit_result);
    EXPECT_TRUE(pump_messages_until([&] { return !IsWindow(editor); }));
    expect_the_view_answers_and_the_module_loads_again();
}

// The same unload, of a module loaded from a copy of its own (the one the
// other cases share stays loaded for the program's life): the handler that
// ran at the unload returned within the limit, so nothing was left that needs
// the module, and it goes once the host has let go of the plug-in and freed
// it.
TEST(Vst3WindowsEditorUnload, AHandlerThatReturnsWithinTheUnloadsLimitLeavesTheModuleFreeToGo) {
    const std::string& shipped = module().path;
    const PrivateCopy copy(shipped, "vst3-unload", shipped.substr(shipped.find_last_of("/\\") + 1));
    ASSERT_TRUE(copy.made());
    PluginModule library(copy.path());
    ASSERT_TRUE(library.loaded()) << library.error();
    const auto init = library.function<bool (*)()>("InitDll");
    const auto exit = library.function<bool (*)()>("ExitDll");
    const auto get_factory = library.function<IPluginFactory*(PLUGIN_API*)()>("GetPluginFactory");
    ASSERT_TRUE(init && exit && get_factory);
    const HMODULE dll = static_cast<HMODULE>(library.handle());
    ASSERT_TRUE(init());
    {
        PluginPair plug{Ref<IPluginFactory>(get_factory())};
        Ref<UnloadingHandler> handler(new UnloadingHandler(exit));
        plug.controller->setComponentHandler(handler.get());
        AttachedView view(plug.controller.get());
        const HWND editor = view.editor();
        ASSERT_NE(editor, nullptr);
        view.click(view.at(kControlLFPeak));
        ASSERT_TRUE(handler->unload.joinable());
        handler->unload.join();
        EXPECT_FALSE(handler->unloaded_in_handler);
        EXPECT_TRUE(handler->exit_result);
        EXPECT_TRUE(pump_messages_until([&] { return !IsWindow(editor); }));
    }
    library.unload();
    EXPECT_FALSE(module_mapped(dll)) << "kept loaded, though nothing was left that needs it";
}

// A host that removes and releases the view inside a host call of the
// editor's handler, as a host does that closes the plug-in's window in answer
// to it: the begin of the effect switch's edit, or the first report of a
// preset step (RIGHT, once the banner shows the preset), inside its begin or
// its value. The edit under way ends (the effect switch's from the removal
// itself, the preset's report runs to its end), and nothing follows it: the
// handler's later calls (the effect switch's edit; the preset's other values
// and the program list's change) reach neither the controller nor the host,
// the log says so once, and the editor holds its reference to the
// controller, which the host may have let go of too, until the window has
// gone and the editor is freed.
struct RemovalCase {
    const char* name;
    bool preset_step;                     // RIGHT twice, else the effect switch
    HandlerCall::Kind removing;           // the first call of this kind removes the view
    std::vector<HandlerCall::Kind> heard; // from the removing call's begin on
};

class Vst3WindowsEditorRemoval : public Vst3WindowsEditor, public testing::WithParamInterface<RemovalCase> {};

TEST_P(Vst3WindowsEditorRemoval, AHandlerThatOutlastsTheRemovalEndsItsEditAndReachesNothingMore) {
    struct RemovingHandler : ComponentHandler {
        HandlerCall::Kind at = HandlerCall::kBegin;
        std::function<void()> remove;
        tresult PLUGIN_API beginEdit(ParamID id) override {
            const tresult result = ComponentHandler::beginEdit(id);
            if (at == HandlerCall::kBegin && remove) std::exchange(remove, nullptr)();
            return result;
        }
        tresult PLUGIN_API performEdit(ParamID id, ParamValue value) override {
            const tresult result = ComponentHandler::performEdit(id, value);
            if (at == HandlerCall::kPerform && remove) std::exchange(remove, nullptr)();
            return result;
        }
    };
    auto references = [](IEditController* c) {
        c->addRef();
        return c->release();
    };
    Ref<RemovingHandler> handler(new RemovingHandler);
    plug.controller->setComponentHandler(handler.get());
    const HWND editor = attached->editor();
    const POINT press = GetParam().preset_step ? attached->at(kControlRightButton) : attached->panel_point(103, 97);
    if (GetParam().preset_step) {
        attached->click(press); // the banner shows the preset
        attached->settle();
    }
    const std::vector<double> before = [&] {
        std::vector<double> values;
        for (ParamID id = 0; id < 9; ++id) values.push_back(plug.controller->getParamNormalized(id));
        return values;
    }();
    const size_t calls_before = handler->calls.size();
    uint32 references_at_removal = 0;
    handler->at = GetParam().removing;
    handler->remove = [&] {
        attached->view->removed();
        attached->view.reset();
        references_at_removal = references(plug.controller.get());
    };

    testing::internal::CaptureStdout();
    attached->click(press);
    EXPECT_TRUE(pump_messages_until([&] { return !IsWindow(editor); }));
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(handler->remove) << "the view was not removed";
    std::vector<HandlerCall::Kind> heard;
    std::vector<ParamID> ids;
    for (size_t i = calls_before; i < handler->calls.size(); ++i) {
        heard.push_back(handler->calls[i].kind);
        ids.push_back(handler->calls[i].id);
    }
    EXPECT_EQ(heard, GetParam().heard);
    const ParamID edited = GetParam().preset_step ? 8 : 6; // the preset, or the effect switch
    EXPECT_EQ(ids, std::vector<ParamID>(heard.size(), edited));
    EXPECT_EQ(log, "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
    // The effect switch's edit never reached the controller; the preset's
    // values did (the controller takes them all), only their reports stopped.
    if (!GetParam().preset_step) EXPECT_EQ(plug.controller->getParamNormalized(6), before[6]);

    // The module's unload frees the editors whose windows have gone.
    EXPECT_EQ(references(plug.controller.get()), references_at_removal);
    ASSERT_TRUE(module().exit());
    EXPECT_EQ(references(plug.controller.get()), references_at_removal - 1);
    ASSERT_TRUE(module().init());
}

constexpr HandlerCall::Kind kB = HandlerCall::kBegin, kP = HandlerCall::kPerform, kE = HandlerCall::kEnd;
INSTANTIATE_TEST_SUITE_P(Presses, Vst3WindowsEditorRemoval,
                         testing::Values(RemovalCase{"EffectSwitch", false, kB, {kB, kE}},
                                         RemovalCase{"PresetStepInItsBegin", true, kB, {kB, kP, kE}},
                                         RemovalCase{"PresetStepInItsValue", true, kP, {kB, kP, kE}}),
                         [](const testing::TestParamInfo<RemovalCase>& info) { return info.param.name; });

// The host removes the view while a knob is held (the press began its edit;
// a drag's motion needs the real button, which the input tests hold): the
// edit ends inside the removal, and nothing of the gesture follows it.
TEST_F(Vst3WindowsEditor, AKnobHeldWhileTheViewIsRemovedEndsItsEditInTheRemoval) {
    const HWND editor = attached->editor();
    const POINT knob = attached->at(kControlLFPeak);
    const size_t mark = plug.handler->calls.size();
    send_mouse(editor, WM_LBUTTONDOWN, knob.x, knob.y, MK_LBUTTON);
    ASSERT_EQ(calls(mark).size(), 1u); // the begin
    attached->view->removed();
    const std::vector<HandlerCall> at_removal = calls(mark);
    send_mouse(editor, WM_LBUTTONUP, knob.x, knob.y);
    pump_pending_messages();
    ASSERT_EQ(at_removal.size(), 2u);
    EXPECT_EQ(at_removal[0].kind, HandlerCall::kBegin);
    EXPECT_EQ(at_removal[1].kind, HandlerCall::kEnd);
    EXPECT_EQ(at_removal[1].id, 0u);
    EXPECT_EQ(calls(mark).size(), 2u) << "a call of the gesture came after the removal";
}

// A host that unloads the module (ExitDll) on a thread of its own while
// holding its lock, with a view still attached whose handler waits for that
// lock inside a host call. The unload tears the view's editor down, waits
// within its limit, gives up and says so; the edit the handler began ends
// from the unloading thread, the handler's later calls reach neither the
// controller nor the host, and its window goes once it has returned. Having
// given up, the unload keeps the module loaded. The view's own later calls
// reach nothing, and the module loads again.
TEST_F(Vst3WindowsEditor, AnUnloadThatGivesUpOnAnAttachedViewLeavesItsHandlerReachingNothing) {
    const PinRecorder pins(module_of(reinterpret_cast<const void*>(module().getFactory)));
    ASSERT_TRUE(pins.installed());
    struct WaitingHandler : ComponentHandler {
        ClosingHostThread* host = nullptr;
        tresult PLUGIN_API beginEdit(ParamID id) override {
            const tresult result = ComponentHandler::beginEdit(id);
            if (host) std::exchange(host, nullptr)->handler_waits();
            return result;
        }
    };
    Ref<WaitingHandler> handler(new WaitingHandler);
    plug.controller->setComponentHandler(handler.get());
    const HWND editor = attached->editor();
    const double effect_before = plug.controller->getParamNormalized(6);
    ClosingHostThread host;
    handler->host = &host;
    std::atomic<bool> exit_result{false};
    host.start([&] { exit_result = module().exit(); });

    testing::internal::CaptureStdout();
    attached->click(attached->panel_point(103, 97)); // the effect switch: returns once the handler has
    host.join();
    EXPECT_TRUE(pump_messages_until([&] { return !IsWindow(editor); }));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(host.handler_waited());
    EXPECT_TRUE(exit_result.load());
    EXPECT_EQ(log, "** ERROR ** Dunmere: editor still busy at teardown\n"
                   "** INFO ** Dunmere: editor torn down, its host calls go nowhere\n");
    // The begin of the edit, and its end from the unloading thread.
    ASSERT_EQ(handler->calls.size(), 2u);
    EXPECT_EQ(handler->calls[1].kind, HandlerCall::kEnd);
    EXPECT_EQ(handler->calls[1].id, 6u);
    EXPECT_EQ(plug.controller->getParamNormalized(6), effect_before);
    EXPECT_GE(pins.count(), 1) << "gave up, yet left the module free to go under the handler";
    expect_the_view_answers_and_the_module_loads_again();
}

// Run by hand for the README's picture, with DUNMERE_SCREENSHOT=<path>.png and
// --gtest_also_run_disabled_tests --gtest_filter='*Screenshot*', on the bench.
TEST_F(Vst3WindowsEditor, DISABLED_WritesTheScreenshot) {
    const char* path = std::getenv("DUNMERE_SCREENSHOT");
    ASSERT_NE(path, nullptr);
    const double values[] = {0.6, 0.5, 0.35, 0.6, 0.7, 0.75, 1.0, 1.0};
    for (ParamID id = 0; id < 8; ++id) plug.controller->setParamNormalized(id, values[id]);
    attached->settle();
    attached->click(attached->at(kControlLFPeak));
    attached->settle();
    EXPECT_TRUE(write_png(attached->pixels(), path));
}

} // namespace
} // namespace vst3test
