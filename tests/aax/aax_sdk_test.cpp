// Pieces of our AAX layer the adapter relies on beyond what the host tests show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AAX_CEffectGUI.h"
#include "AAX_CString.h"
#include "Dunmere_Parameters.h"

namespace {

// AppendNumber keeps every integer digit: 1e100 adds 101 digits plus ".00", making 105 characters
// with the leading "x". Erase clips a count that runs past the end, and it does nothing when the
// start is beyond the length. Without a decimals argument, −7 is appended as "-7".
TEST(AaxString, NumbersKeepEveryDigitAndEraseStaysInBounds) {
    AAX_CString text("x");
    text.AppendNumber(1e100, 2);
    EXPECT_EQ(text.Length(), 1u + 101u + 3u);
    EXPECT_EQ(text.StdString().substr(text.Length() - 3), ".00");
    text.Erase(1, 1000);
    EXPECT_EQ(text.StdString(), "x");
    text.Erase(5, 1);
    EXPECT_EQ(text.StdString(), "x");
    text.AppendNumber(-7);
    EXPECT_EQ(text.StdString(), "x-7");
}

// An editor base that tells what the base calls on it.
class TracingGUI : public AAX_CEffectGUI {
public:
    // Records each update in call order so the test can compare the whole sequence.
    AAX_Result ParameterUpdated(AAX_CParamID id) override {
        trace.push_back(id);
        return 0;
    }
    std::vector<std::string> trace;

protected:
    void CreateViewContents() override { trace.push_back("contents"); }
    void CreateViewContainer() override { trace.push_back("create"); }
    void DeleteViewContainer() override { trace.push_back("delete"); }
};

// Minimal container that reports the NSView type and returns itself, so GetPtr is never null.
class NSViewContainer : public AAX_IViewContainer {
public:
    int32_t GetType() override { return AAX_eViewContainer_Type_NSView; }
    void* GetPtr() override { return this; }
    AAX_Result HandleParameterMouseDown(AAX_CParamID, uint32_t) override { return 1; }
};

// Initialize yields "contents". Each SetViewContainer yields "create" and then one update per
// parameter in index order, and the second call first deletes the old view. Uninitialize deletes
// the view and leaves no container.
TEST(AaxEffectGUI, AContainerCreatesTheViewThenEveryParameterIsUpdated) {
    Dunmere_Parameters parameters;
    ASSERT_EQ(parameters.Initialize(nullptr), 0);
    TracingGUI gui;
    NSViewContainer container;
    gui.Initialize(&parameters);
    gui.SetViewContainer(&container);
    gui.SetViewContainer(&container); // a second container: the first goes
    gui.Uninitialize();
    std::vector<std::string> open = {"create", "MasterBypassID", "EQIn",    "Power",  "LFPeak",
                                     "LFFreq", "MidDip",         "MidFreq", "HFPeak", "HFFreq"};
    std::vector<std::string> expected = {"contents"};
    expected.insert(expected.end(), open.begin(), open.end());
    expected.push_back("delete");
    expected.insert(expected.end(), open.begin(), open.end());
    expected.push_back("delete");
    EXPECT_EQ(gui.trace, expected);
    EXPECT_EQ(gui.GetViewContainer(), nullptr);
}

} // namespace
