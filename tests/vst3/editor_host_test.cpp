// The VST3 editors' host seam: edits reach the host as begin, perform and
// end through the controller (which also takes the value itself), presets
// are selected through the preset parameter, names are the controller's; once
// the editor's gate has shut, a preset step tells the host nothing more.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "editor/editor_host_gate.h"
#include "sdk/vst3/fobject.h"
#include "tests/support/factory_program_values.h"
#include "vst3/CPlugController.h"
#include "vst3/CPlugEditorHost.h"
#include "vst3/CPlugIDs.h"

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

struct Call {
    char what;
    ParamID id;
    ParamValue value;
    bool operator==(const Call& o) const { return what == o.what && id == o.id && value == o.value; }
};

std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << c.what << c.id;
}

// The host's handler: records the edits and the program list's changes
// ('n', with the list's id), and runs `inside` once, inside the first call
// of kind `at` for parameter `at_id`, as a host that removes the editor there.
class RecordingHandler : public FObject, public IComponentHandler, public IUnitHandler {
public:
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
        if (iid_equal(iid, IComponentHandler::iid)) {
            addRef();
            *obj = static_cast<IComponentHandler*>(this);
            return kResultOk;
        }
        if (iid_equal(iid, IUnitHandler::iid)) {
            addRef();
            *obj = static_cast<IUnitHandler*>(this);
            return kResultOk;
        }
        return FObject::queryInterface(iid, obj);
    }
    tresult PLUGIN_API beginEdit(ParamID id) override { return record('b', id, 0.0); }
    tresult PLUGIN_API performEdit(ParamID id, ParamValue v) override { return record('p', id, v); }
    tresult PLUGIN_API endEdit(ParamID id) override { return record('e', id, 0.0); }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }
    tresult PLUGIN_API notifyUnitSelection(UnitID) override { return kResultOk; }
    tresult PLUGIN_API notifyProgramListChange(ProgramListID list, int32) override { return record('n', list, 0.0); }
    std::vector<Call> calls;
    char at = 0;
    ParamID at_id = 0;
    std::function<void()> inside;

private:
    tresult record(char w, ParamID id, ParamValue v) {
        calls.push_back({w, id, w == 'p' ? v : 0.0});
        if (w == at && id == at_id && inside) std::exchange(inside, nullptr)();
        return kResultOk;
    }
};

// A controller, initialised, whose component handler records what it hears;
// both released at the end of the scope.
struct RecordedController {
    RecordedController()
        : controller(
              static_cast<CPlugController*>(static_cast<IEditController*>(CPlugController::createInstance(nullptr)))) {
        if (controller == nullptr || controller->initialize(nullptr) != kResultOk) return;
        handler = new RecordingHandler;
        controller->setComponentHandler(handler);
    }
    ~RecordedController() {
        if (controller == nullptr) return;
        controller->terminate();
        controller->release();
        if (handler) handler->release();
    }
    CPlugController* controller;
    RecordingHandler* handler = nullptr;
};

TEST(Vst3EditorHost, EditsArePerformedThroughTheControllerAndPresetsByTheirParameter) {
    RecordedController recorded;
    ASSERT_NE(recorded.handler, nullptr);
    CPlugController* controller = recorded.controller;
    RecordingHandler* handler = recorded.handler;

    CPlugEditorHost host(controller);
    host.begin_edit(3);
    host.perform_edit(3, 0.5f);
    host.end_edit(3);
    const std::vector<Call> expected = {{'b', 3, 0.0}, {'p', 3, 0.5}, {'e', 3, 0.0}};
    EXPECT_EQ(handler->calls, expected);
    EXPECT_EQ(controller->getParamNormalized(3), 0.5);

    host.select_program(2);
    EXPECT_EQ(controller->getParamNormalized(kParamPreset), static_cast<double>(2.0f / 5.0f));
    char name[64];
    EXPECT_TRUE(host.program_name(2, name, sizeof name));
    EXPECT_STREQ(name, "Warm Vox");

    CPlugEditorHost nobody(nullptr);
    nobody.perform_edit(3, 1.0f); // nothing to send to, nothing breaks
    EXPECT_FALSE(nobody.program_name(0, name, sizeof name));
    EXPECT_STREQ(name, "");
}

// An editor's preset step (the banner showing preset 2, RIGHT) whose gate
// shuts: before the step reaches the controller's recall (the adapter told
// directly, as a shut gate tells it), or from inside the host's beginEdit or
// performEdit of one of the recall's reports, as a host that removes the view
// there. The controller takes every value of the preset all the same; the
// host hears the edit under way to its end, then nothing: no other value,
// no change of the program list. An edit the editor had begun before ends
// from the shut itself.
TEST(Vst3EditorHost, APresetStepTellsTheHostNothingOnceTheGateHasShut) {
    const std::vector<Call> reports_to_3 = {{'b', 8, 0.0},
                                            {'p', 8, static_cast<double>(2.0f / 5.0f)},
                                            {'e', 8, 0.0},
                                            {'b', 0, 0.0},
                                            {'p', 0, 0.0},
                                            {'e', 0, 0.0},
                                            {'b', 1, 0.0},
                                            {'p', 1, static_cast<double>(0.25f)},
                                            {'e', 1, 0.0},
                                            {'b', 2, 0.0},
                                            {'p', 2, static_cast<double>(5.9f * 0.1f)},
                                            {'e', 2, 0.0}};
    auto with = [&](std::vector<Call> calls) {
        std::vector<Call> all = {{'b', 5, 0.0}};
        all.insert(all.end(), calls.begin(), calls.end());
        return all;
    };
    auto reported_to_3 = [&](std::vector<Call> tail) {
        std::vector<Call> calls = reports_to_3;
        calls.insert(calls.end(), tail.begin(), tail.end());
        return with(calls);
    };
    const struct {
        const char* name;
        char at; // 0: the adapter is told before the step
        std::vector<Call> heard;
    } cases[] = {
        {"before the step", 0, with({{'e', 5, 0.0}})},
        {"inside beginEdit", 'b',
         reported_to_3({{'b', 3, 0.0}, {'e', 5, 0.0}, {'p', 3, static_cast<double>(0.6f)}, {'e', 3, 0.0}})},
        {"inside performEdit", 'p',
         reported_to_3({{'b', 3, 0.0}, {'p', 3, static_cast<double>(0.6f)}, {'e', 5, 0.0}, {'e', 3, 0.0}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedController recorded;
        ASSERT_NE(recorded.handler, nullptr);
        CPlugController* controller = recorded.controller;
        RecordingHandler* handler = recorded.handler;
        CPlugEditorHost host(controller);
        EditorHostGate gate(host);

        testing::internal::CaptureStdout();
        gate.begin_edit(5);
        if (c.at == 0) {
            gate.shut();
            host.select_program(2); // a step that passed the gate before it shut
        } else {
            handler->at = c.at;
            handler->at_id = 3;
            handler->inside = [&] { gate.shut(); };
            gate.select_program(2);
        }
        gate.end_edit(5);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(handler->calls, c.heard);
        EXPECT_EQ(controller->getParamNormalized(kParamPreset), static_cast<double>(2.0f / 5.0f));
        for (ParamID id = 0; id < 8; ++id)
            EXPECT_EQ(controller->getParamNormalized(id), static_cast<double>(kFactoryProgramValues[1][id])) << id;
    }
}

} // namespace
