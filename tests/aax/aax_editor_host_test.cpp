// The AAX editors' host seam: identifiers, Touch/Set/Release on the host's
// parameter object, presses offered to the view container, the answers to
// host changes.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "AAX_IViewContainer.h"
#include "Dunmere_EditorHost.h"
#include "Dunmere_Parameters.h"

namespace {

struct Call {
    std::string what, id;
    double value;
    bool operator==(const Call& o) const { return what == o.what && id == o.id && value == o.value; }
};

class RecordingParameters : public Dunmere_Parameters {
public:
    AAX_Result TouchParameter(AAX_CParamID id) override {
        calls.push_back({"touch", id, 0.0});
        return Dunmere_Parameters::TouchParameter(id);
    }
    AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double v) override {
        calls.push_back({"set", id, v});
        return Dunmere_Parameters::SetParameterNormalizedValue(id, v);
    }
    AAX_Result ReleaseParameter(AAX_CParamID id) override {
        calls.push_back({"release", id, 0.0});
        return Dunmere_Parameters::ReleaseParameter(id);
    }
    std::vector<Call> calls;
};

class RecordingContainer : public AAX_IViewContainer {
public:
    int32_t GetType() override { return AAX_eViewContainer_Type_HWND; }
    void* GetPtr() override { return nullptr; }
    AAX_Result HandleParameterMouseDown(AAX_CParamID id, uint32_t modifiers) override {
        offers.push_back({id, modifiers});
        return takes ? 0 : 1;
    }
    std::vector<std::pair<std::string, uint32_t>> offers;
    bool takes = false;
};

TEST(AaxEditorHost, EditsTouchSetAndReleaseByIdentifier) {
    RecordingParameters parameters;
    ASSERT_EQ(parameters.Initialize(nullptr), 0);
    Dunmere_EditorHost host;
    host.begin_edit(6); // nothing without a parameter object
    host.set_parameters(&parameters);
    host.begin_edit(6);
    host.perform_edit(6, 0.0f);
    host.end_edit(6);
    host.perform_edit(8, 1.0f); // no AAX parameter
    const std::vector<Call> expected = {{"touch", "EQIn", 0.0}, {"set", "EQIn", 0.0}, {"release", "EQIn", 0.0}};
    EXPECT_EQ(parameters.calls, expected);
    float v = 1.0f;
    EXPECT_TRUE(host.read(6, &v));
    EXPECT_EQ(v, 0.0f);
}

TEST(AaxEditorHost, PressesGoToTheViewContainerFirst) {
    Dunmere_EditorHost host;
    EXPECT_TRUE(host.offer_press(3, 8)); // no container: the editor keeps it
    RecordingContainer container;
    host.set_view_container(&container);
    EXPECT_TRUE(host.offer_press(3, 8));
    container.takes = true;
    EXPECT_FALSE(host.offer_press(7, 16));
    const std::vector<std::pair<std::string, uint32_t>> expected = {{"MidFreq", 8}, {"Power", 16}};
    EXPECT_EQ(container.offers, expected);
}

TEST(AaxEditorHost, HostChangesAnswerForTheEightParametersOnly) {
    RecordingParameters parameters;
    ASSERT_EQ(parameters.Initialize(nullptr), 0);
    Dunmere_EditorHost host;
    EXPECT_EQ(host.update_result("Power"), -20001); // no parameter object yet
    host.set_parameters(&parameters);
    EXPECT_EQ(host.update_result("Power"), 0);
    EXPECT_EQ(host.update_result("LFPeak"), 0);
    EXPECT_EQ(host.update_result("MasterBypassID"), -20001);
    EXPECT_EQ(host.update_result(nullptr), -20001);
    EXPECT_EQ(Dunmere_EditorHost::parameter_of("HFFreq"), 5);
}

// The host's Uninitialize takes the parameter object away on a thread of its
// own while a handler on the window's thread is in the middle of its calls:
// no call sees half of that, and once it is gone, nothing reaches it. (A race
// on the object's pointer is what TSan reports here.)
TEST(AaxEditorHost, ThePointerTakenAwayOnAnotherThreadWhileAHandlerCalls) {
    RecordingParameters parameters;
    ASSERT_EQ(parameters.Initialize(nullptr), 0);
    Dunmere_EditorHost host;
    host.set_parameters(&parameters);
    std::atomic<bool> calling{false}, gone{false};
    std::thread uninitialize([&] {
        while (!calling) std::this_thread::yield();
        for (int i = 0; i < 2000; ++i) {
            host.set_parameters(nullptr);
            host.set_parameters(&parameters);
        }
        host.set_parameters(nullptr);
        gone = true;
    });
    do {
        host.begin_edit(6);
        host.perform_edit(6, 1.0f);
        host.end_edit(6);
        float v;
        host.read(6, &v);
        host.update_result("EQIn");
        calling = true;
    } while (!gone);
    uninitialize.join();
    parameters.calls.clear();
    host.begin_edit(6);
    host.perform_edit(6, 0.0f);
    host.end_edit(6);
    EXPECT_TRUE(parameters.calls.empty());
    EXPECT_EQ(host.update_result("EQIn"), -20001);
}

} // namespace
