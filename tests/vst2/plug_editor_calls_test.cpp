// What CPlug tells its editor, and when the editor goes. The host cannot
// see the editor, so this test links the plug-in class with a recording
// CEditorGUI of its own in place of the real one.
#include "vst2/CEditorGUI.h"
#include "sdk/vst2/vst2_opcodes.h"
#include "vst2/CPlug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {
// Every call into the recording editor, in order; SetUp empties it before and after building the
// plug-in, so each test sees only the calls its own steps cause.
std::vector<std::string> g_editor_log;

void log_call(const std::string& text) {
    g_editor_log.push_back(text);
}

// The host answers only the version query (2400) and returns 0 for everything else, so any
// notification the plug-in sends to the host has no effect here.
VstIntPtr VSTCALLBACK quiet_host(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float) {
    return opcode == audioMasterVersion ? 2400 : 0;
}
} // namespace

// The recording editor.
CEditorGUI::CEditorGUI(AudioEffect* e) : AEffEditor(e) {
    // The fixture expects this to be the only entry right after CPlug is built: the plug-in makes
    // its editor and tells it nothing more while constructing.
    log_call("created");
}

// Reading the program name here means the plug-in's programs must still exist when the editor is
// deleted; the last test checks the name it gets.
CEditorGUI::~CEditorGUI() {
    // A real editor may still ask the plug-in for its program while it goes.
    char name[kVstMaxProgNameLen + 1] = {};
    effect->getProgramName(name);
    log_call(std::string("deleted, program ") + name);
}

bool CEditorGUI::getRect(ERect** out) {
    // The rectangle is kept in the member, so the pointer handed out stays valid after return; a
    // right edge of 900 tells this rectangle apart from the real editor's.
    rect = ERect{0, 0, 200, 900};
    *out = &rect;
    log_call("getRect");
    // Returns false, yet the test expects the dispatcher to answer 1, so that answer does not
    // follow this return value.
    return false;
}

bool CEditorGUI::open(void* parent) {
    // The parent pointer is logged as an integer so a test can check it arrives unchanged, e.g. 77
    // as "open 77".
    log_call("open " + std::to_string(reinterpret_cast<uintptr_t>(parent)));
    return true; // a window opened: the dispatcher answers 1 only then
}

void CEditorGUI::close() {
    log_call("close");
}

void CEditorGUI::setParameter(int index, float value) {
    char text[64];
    // %g prints 0.25 as "0.25" and 1.0 as "1", the forms the expected strings use.
    std::snprintf(text, sizeof text, "setParameter %d %g", index, static_cast<double>(value));
    log_call(text);
}

void CEditorGUI::setProgram(int program) {
    log_call("setProgram " + std::to_string(program));
}

void CEditorGUI::set_plugin_name(char* name) {
    log_call(std::string("set_plugin_name ") + name);
}

void CEditorGUI::setHostEffEnable(float enable) {
    char text[64];
    // Logged as given; the bypass test expects bypass on to arrive here as 0 and bypass off as 1.
    std::snprintf(text, sizeof text, "setHostEffEnable %g", static_cast<double>(enable));
    log_call(text);
}

// Builds a CPlug directly and keeps only its AEffect; TearDown ends it through effClose, and a
// test that closes it itself sets effect to null so TearDown does not close it twice.
struct PlugEditorCalls : ::testing::Test {
    void SetUp() override {
        g_editor_log.clear();
        effect = (new CPlug(&quiet_host))->getAeffect();
        EXPECT_EQ(g_editor_log, std::vector<std::string>{"created"});
        g_editor_log.clear();
    }
    void TearDown() override {
        if (effect) effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
    }
    VstIntPtr dispatch(VstInt32 opcode, VstInt32 index = 0, VstIntPtr value = 0, void* ptr = nullptr) {
        return effect->dispatcher(effect, opcode, index, value, ptr, 0.0f);
    }
    AEffect* effect = nullptr;
};

// Out-of-range values reach the editor clamped to 0..1 (3.0 as 1, -1.0 as 0), while the NaN for
// index 2 and the unknown index 9 produce no call at all.
TEST_F(PlugEditorCalls, ParameterUpdatesReachTheEditorClamped) {
    effect->setParameter(effect, 0, 0.25f);
    effect->setParameter(effect, 8, 3.0f);
    effect->setParameter(effect, 6, -1.0f);
    effect->setParameter(effect, 2, NAN);
    effect->setParameter(effect, 9, 0.5f);
    EXPECT_EQ(g_editor_log, (std::vector<std::string>{"setParameter 0 0.25", "setParameter 8 1", "setParameter 6 0"}));
}

TEST_F(PlugEditorCalls, HostBypassReachesTheEditor) {
    // A bypass value of 1 reaches the editor as enable 0, and 0 as enable 1.
    dispatch(effSetBypass, 0, 1);
    dispatch(effSetBypass, 0, 0);
    EXPECT_EQ(g_editor_log, (std::vector<std::string>{"setHostEffEnable 0", "setHostEffEnable 1"}));
}

TEST_F(PlugEditorCalls, ProgramChangeSendsValuesThenNameThenProgram) {
    // Program 5 sends parameters 0 to 5, then 7 before 6, never 8, then the title, then the
    // program index last.
    dispatch(effSetProgram, 0, 5);
    EXPECT_EQ(g_editor_log, (std::vector<std::string>{"setParameter 0 0", "setParameter 1 0.25", "setParameter 2 0.59",
                                                      "setParameter 3 0.6", "setParameter 4 0.4", "setParameter 5 0.25",
                                                      "setParameter 7 1", "setParameter 6 1",
                                                      "set_plugin_name Dunmere: 06 Warm Vox", "setProgram 5"}));
}

TEST_F(PlugEditorCalls, RenameGivesTheEditorItsTitle) {
    char live[] = "Live";
    // A rename gives only the new title; no parameters and no program index are sent.
    dispatch(effSetProgramName, 0, 0, live);
    EXPECT_EQ(g_editor_log, std::vector<std::string>{"set_plugin_name Dunmere: Live"});
}

TEST_F(PlugEditorCalls, EditorOpcodesReachTheEditor) {
    ERect* rect = nullptr;
    // The dispatcher answers 1 and hands out the editor's own rectangle, shown by its right edge
    // of 900.
    EXPECT_EQ(dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->right, 900);
    EXPECT_EQ(dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t{77})), 1);
    EXPECT_EQ(dispatch(effEditClose), 1);
    EXPECT_EQ(g_editor_log, (std::vector<std::string>{"getRect", "open 77", "close"}));
}

// Program 6 is set and the log cleared first, so only the closing steps remain; effect is nulled
// because effClose has already ended the instance.
TEST_F(PlugEditorCalls, EditorIsClosedAndDeletedWhileTheProgramsStillExist) {
    dispatch(effSetProgram, 0, 6);
    g_editor_log.clear();
    dispatch(effClose);
    effect = nullptr;
    EXPECT_EQ(g_editor_log, (std::vector<std::string>{"close", "deleted, program 07 Vox Air"}));
}
