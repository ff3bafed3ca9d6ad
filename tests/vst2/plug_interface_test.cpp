// Dunmere.so through the test host: identity, fixed answers, parameter
// names and display strings, host-string safety and the editor opcodes.
#include "vst2_test_support.h"

#include <cmath>
#include <cstring>
#include <memory>

using PlugInterface = PlugFixture;

// Checks the fixed fields of the instance the fixture loaded.
TEST_F(PlugInterface, AEffectDescribesTheStereoEq) {
    const AEffect* e = host->effect();
    EXPECT_EQ(e->magic, kEffectMagic);
    EXPECT_EQ(e->uniqueID, 0x44756e6d); // 'Dunm'
    EXPECT_EQ(e->numInputs, 2);
    EXPECT_EQ(e->numOutputs, 2);
    EXPECT_EQ(e->numPrograms, 8);
    EXPECT_EQ(e->numParams, 9);
    // An exact comparison, so any further flag makes the test fail.
    EXPECT_EQ(e->flags, effFlagsHasEditor | effFlagsCanReplacing); // no chunks, no doubles
    EXPECT_NE(e->dispatcher, nullptr);
    EXPECT_NE(e->process, nullptr);
    EXPECT_NE(e->processReplacing, nullptr);
    // The double-precision entry point is set although its flag is not.
    EXPECT_NE(e->processDoubleReplacing, nullptr);
    EXPECT_NE(e->setParameter, nullptr);
    EXPECT_NE(e->getParameter, nullptr);
    EXPECT_EQ(e->ioRatio, 1.0f);
}

TEST_F(PlugInterface, FixedAnswers) {
    EXPECT_EQ(host->string_call(effGetEffectName).text, "Dunmere");
    EXPECT_EQ(host->string_call(effGetVendorString).text, "VeltraneDSP");
    EXPECT_EQ(host->string_call(effGetProductString).text, "Stereo Program EQ");
    EXPECT_EQ(host->string_call(effGetEffectName).result, 1);
    EXPECT_EQ(host->string_call(effGetVendorString).result, 1);
    EXPECT_EQ(host->string_call(effGetProductString).result, 1);
    EXPECT_EQ(host->dispatch(effGetVendorVersion), 2011);
    EXPECT_EQ(host->dispatch(effGetVstVersion), 2400);
    // Parameter 3 is asked about; the answer is 1.
    EXPECT_EQ(host->dispatch(effCanBeAutomated, 3), 1);
    // Parameter 0 has an empty label.
    EXPECT_EQ(host->parameterLabel(0), "");
    // Opcodes only the 2.x base would answer stay unanswered.
    for (VstInt32 opcode : {effGetPlugCategory, effGetTailSize, effStartProcess, effGetParameterProperties,
                            effGetInputProperties, effSetProcessPrecision, effEditIdle, effGetChunk})
        EXPECT_EQ(host->dispatch(opcode), 0) << "opcode " << opcode;
}

// Only the exact string "bypass" answers 1: a trailing space, a different case, a prefix and other
// capability names all answer 0, and a null pointer answers 0 rather than being read.
TEST_F(PlugInterface, CanDoOnlyBypass) {
    struct Case {
        const char* text;
        VstIntPtr expected;
    } cases[] = {{"bypass", 1}, {"bypass ", 0}, {"Bypass", 0},           {"bypas", 0},
                 {"by", 0},     {"", 0},        {"receiveVstEvents", 0}, {"sendVstMidiEvent", 0}};
    for (const Case& c : cases) {
        // Exactly sized heap copies, so a comparison past the terminator is an
        // overflow the address sanitizer reports.
        const size_t size = std::strlen(c.text) + 1;
        std::unique_ptr<char[]> text(new char[size]);
        std::memcpy(text.get(), c.text, size);
        EXPECT_EQ(host->dispatch(effCanDo, 0, 0, text.get()), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(host->dispatch(effCanDo, 0, 0, nullptr), 0);
}

// Names for 0 to 8; for -1, 9 and 1000, neither the name nor the display opcode writes any byte
// into the host's buffer.
TEST_F(PlugInterface, ParameterNames) {
    const char* names[] = {"LF Peak", "LF Freq", "Mid Dip", "Mid Freq", "HF Peak",
                           "HF Freq", "Effect",  "Power",   "UI Size"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(host->parameterName(i), names[i]) << i;
    for (int i : {-1, 9, 1000}) {
        EXPECT_EQ(host->string_call(effGetParamName, i).bytes_written, 0u) << i;
        EXPECT_EQ(host->string_call(effGetParamDisplay, i).bytes_written, 0u) << i;
    }
}

// Before any program is chosen, every parameter is 0 except 6 and 7 at 1; unknown indexes read as
// 0 and the current program is 0.
TEST_F(PlugInterface, DefaultsBeforeAnyProgram) {
    const float expected[] = {0, 0, 0, 0, 0, 0, 1, 1, 0};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(host->getParameter(i), expected[i]) << i;
    EXPECT_EQ(host->getParameter(9), 0.0f);
    EXPECT_EQ(host->getParameter(-1), 0.0f);
    EXPECT_EQ(host->dispatch(effGetProgram), 0);
}

// Each case sets a value and reads its display: 0, 2 and 4 show 0.0 to 10.0; 1 and 5 step through
// five frequencies and 3 through eleven, so 0.8 on index 1 shows the fourth step; 6 reads "In "
// only above 0.5; 8 shows one plus the value, so 2.0, clamped to 1, shows "X 2.00"; the last two
// cases show clamping before display.
TEST_F(PlugInterface, DisplayStrings) {
    struct Case {
        int index;
        float value;
        const char* text;
    } cases[] = {
        {0, 0.0f, "0.0"},      {0, 1.0f, "10.0"},     {2, 0.59f, "5.9"},    {4, 0.25f, "2.5"},     {1, 0.0f, "200 CPS"},
        {1, 0.25f, "300 CPS"}, {1, 0.5f, "500 CPS"},  {1, 0.8f, "700 CPS"}, {1, 1.0f, "1000 CPS"}, {3, 0.0f, "200 CPS"},
        {3, 0.1f, "300 CPS"},  {3, 0.2f, "500 CPS"},  {3, 0.3f, "700 CPS"}, {3, 0.4f, "1.0 KCS"},  {3, 0.5f, "1.5 KCS"},
        {3, 0.6f, "2.0 KCS"},  {3, 0.7f, "3.0 KCS"},  {3, 0.8f, "4.0 KCS"}, {3, 0.9f, "5.0 KCS"},  {3, 1.0f, "7.0 KCS"},
        {5, 0.0f, "1.5 KCS"},  {5, 0.25f, "2.0 KCS"}, {5, 0.5f, "3.0 KCS"}, {5, 0.75f, "4.0 KCS"}, {5, 1.0f, "5.0 KCS"},
        {6, 1.0f, "In "},      {6, 0.51f, "In "},     {6, 0.5f, "Out"},     {6, 0.0f, "Out"},      {7, 1.0f, "On "},
        {7, 0.5f, "Off"},      {8, 0.0f, "X 1.00"},   {8, 0.5f, "X 1.50"},  {8, 2.0f, "X 2.00"},   {0, 7.0f, "10.0"},
        {1, -3.0f, "200 CPS"},
    };
    for (const Case& c : cases) {
        host->setParameter(c.index, c.value);
        EXPECT_EQ(host->parameterDisplay(c.index), c.text) << c.index << " at " << c.value;
    }
}

TEST_F(PlugInterface, HostValuesAreClampedAndNaNIgnored) {
    struct Case {
        int index;
        float value;
        float stored;
    } cases[] = {{0, 1.5f, 1.0f},     {0, -0.2f, 0.0f}, {3, 1e30f, 1.0f},    {6, -1.0f, 0.0f},
                 {7, INFINITY, 1.0f}, {8, 2.0f, 1.0f},  {8, -INFINITY, 0.0f}};
    for (const Case& c : cases) {
        host->setParameter(c.index, c.value);
        EXPECT_EQ(host->getParameter(c.index), c.stored) << c.index << " at " << c.value;
    }
    host->setParameter(2, 0.4f);
    host->setParameter(2, NAN);
    EXPECT_EQ(host->getParameter(2), 0.4f);
    // The clamped value is what the program keeps.
    host->setParameter(4, 3.0f);
    host->dispatch(effSetProgram, 0, 1);
    host->dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(host->getParameter(4), 1.0f);
    // Unknown indexes change nothing.
    host->setParameter(9, 0.5f);
    host->setParameter(-1, 0.5f);
    EXPECT_EQ(host->getParameter(9), 0.0f);
}

// The host field checks treat 25 bytes as the program-name field, 9 for parameter strings, 32 for
// the effect name and 64 for vendor and product.
TEST_F(PlugInterface, StringsWrittenToTheHostAreBoundedAndTerminated) {
    // A name far longer than the host's field.
    char long_name[] = "A program name that runs on well past any host field";
    EXPECT_EQ(host->dispatch(effSetProgramName, 0, 0, long_name), 1);

    struct Case {
        VstInt32 opcode;
        VstInt32 index;
        size_t max_bytes;
    } cases[] = {{effGetProgramName, 0, 25}, {effGetProgramNameIndexed, 0, 25}, {effGetParamName, 3, 9},
                 {effGetParamDisplay, 1, 9}, {effGetParamDisplay, 8, 9},        {effGetParamLabel, 0, 9},
                 {effGetEffectName, 0, 32},  {effGetVendorString, 0, 64},       {effGetProductString, 0, 64}};
    // Index 1 at 1.0 gives the longest display text.
    host->setParameter(1, 1.0f); // "1000 CPS", the longest display
    for (const Case& c : cases) {
        Vst2HostString s = host->string_call(c.opcode, c.index);
        EXPECT_TRUE(s.terminated) << c.opcode;
        EXPECT_LE(s.bytes_written, c.max_bytes) << c.opcode;
        // At least the text and its terminator were written, so the terminator lies inside what
        // was written.
        EXPECT_GE(s.bytes_written, s.text.size() + 1) << c.opcode;
    }
    // The stored name keeps 23 characters, which with the terminator fill 24 bytes.
    EXPECT_EQ(host->programName(), "A program name that run"); // 23 characters
}

// 24 bytes with no terminator in a block of exactly that size: reading past it is an overflow the
// address sanitizer reports, and the stored name keeps 23 of the bytes.
TEST_F(PlugInterface, HostNameWithoutTerminatorIsReadNoFurtherThanItsField) {
    // 24 characters and no terminator, in an exactly sized heap block.
    std::unique_ptr<char[]> name(new char[24]);
    std::memset(name.get(), 'x', 24);
    EXPECT_EQ(host->dispatch(effSetProgramName, 0, 0, name.get()), 1);
    EXPECT_EQ(host->programName(), std::string(23, 'x'));
}

// Each listed opcode answers 0 with a null pointer, including effEditGetRect and effSetChunk, and
// the rename leaves the first program's name alone.
TEST_F(PlugInterface, NullPointersOnStringOpcodesAnswerZero) {
    for (VstInt32 opcode :
         {effSetProgramName, effGetProgramName, effGetParamLabel, effGetParamDisplay, effGetParamName, effEditGetRect,
          effGetProgramNameIndexed, effGetEffectName, effGetVendorString, effGetProductString, effCanDo, effSetChunk})
        EXPECT_EQ(host->dispatch(opcode, 0, 0, nullptr), 0) << "opcode " << opcode;
    EXPECT_EQ(host->programName(), "01 User Preset 1"); // nothing changed
}

TEST_F(PlugInterface, EditorOpcodes) {
    ERect* rect = nullptr;
    EXPECT_EQ(host->dispatch(effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    // The panel with its side margins, at the scale of a 96 dpi screen (or of
    // no screen at all). Opening needs an X server: the editor's own tests.
    EXPECT_EQ(rect->bottom, 161);
    EXPECT_EQ(rect->right, 868);
    // Idle answers 0, and close answers 1 though the editor was never opened.
    EXPECT_EQ(host->dispatch(effEditIdle), 0);
    EXPECT_EQ(host->dispatch(effEditClose), 1);
}

// Closes while processing runs and with the editor asked to open on a made-up window handle;
// afterwards the host holds no effect.
TEST_F(PlugInterface, ClosesWithTheEditorOpen) {
    host->start(48000.0f, 256);
    host->dispatch(effEditOpen, 0, 0, reinterpret_cast<void*>(uintptr_t{0x1234}));
    host->setParameter(0, 0.5f);
    host->close();
    EXPECT_EQ(host->effect(), nullptr);
}

// Two instances of one module share no state: a parameter and program change on a leaves b at its
// defaults.
TEST(PlugModule, InstancesAreIndependent) {
    ASSERT_TRUE(dunmere_module().loaded());
    Vst2TestHost a(dunmere_module()), b(dunmere_module());
    ASSERT_NE(a.effect(), nullptr);
    ASSERT_NE(b.effect(), nullptr);
    EXPECT_NE(a.effect(), b.effect());
    a.setParameter(0, 0.7f);
    a.dispatch(effSetProgram, 0, 5);
    EXPECT_EQ(b.getParameter(0), 0.0f);
    EXPECT_EQ(b.dispatch(effGetProgram), 0);
}
