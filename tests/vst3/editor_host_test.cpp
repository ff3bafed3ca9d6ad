// The VST3 editors' host seam: edits reach the host as begin, perform and
// end through the controller (which also takes the value itself), presets
// are selected through the preset parameter, names are the controller's.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sdk/vst3/fobject.h"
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

class RecordingHandler : public FObject, public IComponentHandler {
public:
    DUNMERE_FOBJECT_REFCOUNT
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override {
        if (iid_equal(iid, IComponentHandler::iid)) {
            addRef();
            *obj = static_cast<IComponentHandler*>(this);
            return kResultOk;
        }
        return FObject::queryInterface(iid, obj);
    }
    tresult PLUGIN_API beginEdit(ParamID id) override { return record('b', id, 0.0); }
    tresult PLUGIN_API performEdit(ParamID id, ParamValue v) override { return record('p', id, v); }
    tresult PLUGIN_API endEdit(ParamID id) override { return record('e', id, 0.0); }
    tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }
    std::vector<Call> calls;

private:
    tresult record(char w, ParamID id, ParamValue v) {
        calls.push_back({w, id, v});
        return kResultOk;
    }
};

TEST(Vst3EditorHost, EditsArePerformedThroughTheControllerAndPresetsByTheirParameter) {
    CPlugController* controller =
        static_cast<CPlugController*>(static_cast<IEditController*>(CPlugController::createInstance(nullptr)));
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->initialize(nullptr), kResultOk);
    RecordingHandler* handler = new RecordingHandler;
    controller->setComponentHandler(handler);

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

    controller->terminate();
    controller->release();
    handler->release();
}

} // namespace
