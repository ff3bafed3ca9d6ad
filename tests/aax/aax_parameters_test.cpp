// Dunmere_Parameters through the host: the nine parameters, their texts, the
// packets they post and the private block reset.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "AAX_Errors.h"
#include "Dunmere_Alg.h"
#include "Dunmere_EngineBlock.h"
#include "Dunmere_DisplayDelegates.h"
#include "Dunmere_Parameters.h"
#include "aax/aax_fixture.h"
#include "eq/CLFx.h"

namespace {

using aax_test::AaxHostTest;

// One expected row per parameter: discrete switches have 2 steps and continuous controls 0, and
// defaultText is what the host reads at the default value.
struct ParameterRow {
    const char* id;
    const char* name;
    double defaultValue;
    int32_t steps;
    AAX_EParameterType type;
    const char* defaultText;
};

// Rows must follow the plug-in's index order, because the first test pairs kParameters[i] with
// GetParameterIDFromIndex(i).
const ParameterRow kParameters[] = {
    {"MasterBypassID", "Master Bypass", 0.0, 2, AAX_eParameterType_Discrete, "bypass"},
    {"EQIn", "EQ In", 1.0, 2, AAX_eParameterType_Discrete, "On"},
    {"Power", "Power", 0.0, 2, AAX_eParameterType_Discrete, "Off"},
    {"LFPeak", "LF Peak", 0.0, 0, AAX_eParameterType_Continuous, "0.00"},
    {"LFFreq", "LF Freq", 0.0, 0, AAX_eParameterType_Continuous, "200 CPS"},
    {"MidDip", "Mid Dip", 0.0, 0, AAX_eParameterType_Continuous, "0.00"},
    {"MidFreq", "Mid Freq", 0.0, 0, AAX_eParameterType_Continuous, "200 CPS"},
    {"HFPeak", "HF Peak", 0.0, 0, AAX_eParameterType_Continuous, "0.00"},
    {"HFFreq", "HF Freq", 0.0, 0, AAX_eParameterType_Continuous, "1.5 KCS"},
};

TEST_F(AaxHostTest, NineParametersInOrderWithNamesDefaultsAndSteps) {
    auto instance = MakeInstance(true);
    AAX_IEffectParameters& parameters = instance->Parameters();
    int32_t count = 0;
    ASSERT_EQ(parameters.GetNumberOfParameters(&count), AAX_SUCCESS);
    // Checking the count first keeps the loop inside the nine-row table; a larger count would read
    // past kParameters.
    ASSERT_EQ(count, 9);
    AAX_CString bypass;
    parameters.GetMasterBypassParameter(&bypass);
    EXPECT_EQ(bypass.StdString(), "MasterBypassID");

    for (int32_t i = 0; i < count; ++i) {
        const ParameterRow& row = kParameters[i];
        SCOPED_TRACE(row.id);
        AAX_CString id, name, text;
        ASSERT_EQ(parameters.GetParameterIDFromIndex(i, &id), AAX_SUCCESS);
        EXPECT_EQ(id.StdString(), row.id);
        ASSERT_EQ(parameters.GetParameterName(row.id, &name), AAX_SUCCESS);
        EXPECT_EQ(name.StdString(), row.name);
        // -1.0 matches no default, so a getter that leaves its output unwritten fails the
        // comparison instead of passing by chance.
        double value = -1.0, defaultValue = -1.0;
        parameters.GetParameterNormalizedValue(row.id, &value);
        parameters.GetParameterDefaultNormalizedValue(row.id, &defaultValue);
        EXPECT_EQ(value, row.defaultValue);
        EXPECT_EQ(defaultValue, row.defaultValue);
        int32_t steps = -1;
        parameters.GetParameterNumberOfSteps(row.id, &steps);
        EXPECT_EQ(steps, row.steps);
        AAX_EParameterType type;
        parameters.GetParameterType(row.id, &type);
        EXPECT_EQ(type, row.type);
        // Starting from false means the check passes only if the call really writes true.
        bool automatable = false;
        parameters.GetParameterIsAutomatable(row.id, &automatable);
        EXPECT_TRUE(automatable);
        ASSERT_EQ(parameters.GetParameterValueString(row.id, &text, 32), AAX_SUCCESS);
        EXPECT_EQ(text.StdString(), row.defaultText);
    }
}

// Both paths must give the same text: a text computed from a value, and the current text after
// that value is set. Amounts show value times ten, so 0.59 gives "5.90". Switches pick position
// value × (n − 1): LFFreq 0.25 × 4 = 1 gives "300 CPS", MidFreq 0.6 × 10 = 6 gives "2.0 KCS", and
// HFFreq 0.75 × 4 = 3 gives "4.0 KCS".
TEST_F(AaxHostTest, HostShowsTheDelegatesTexts) {
    struct Case {
        const char* id;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"MasterBypassID", 1.0, "on"}, {"EQIn", 0.0, "Off"},        {"Power", 1.0, "On"},
        {"LFPeak", 0.59, "5.90"},      {"MidDip", 1.0, "10.00"},    {"HFPeak", 0.25, "2.50"},
        {"LFFreq", 0.25, "300 CPS"},   {"LFFreq", 1.0, "1000 CPS"}, {"MidFreq", 0.6, "2.0 KCS"},
        {"MidFreq", 1.0, "7.0 KCS"},   {"HFFreq", 0.75, "4.0 KCS"},
    };
    auto instance = MakeInstance(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.value));
        AAX_CString fromValue, current;
        ASSERT_EQ(instance->Parameters().GetParameterStringFromValue(c.id, c.value, &fromValue, 32), AAX_SUCCESS);
        EXPECT_EQ(fromValue.StdString(), c.text);
        ASSERT_EQ(instance->Parameters().SetParameterNormalizedValue(c.id, c.value), AAX_SUCCESS);
        ASSERT_EQ(instance->Parameters().GetParameterValueString(c.id, &current, 32), AAX_SUCCESS);
        EXPECT_EQ(current.StdString(), c.text);
    }
}

// The amount text is cut to maxChars, and a point left at the end is dropped. With 0.59 and a
// maximum of 2, "5.90" is cut to "5." and shown as "5". With 1.0 and a maximum of 3, "10.00"
// becomes "10". A maximum of zero or below gives an empty text.
TEST(AaxDisplayDelegates, AmountTextIsCutToTheMaximumWithoutATrailingPoint) {
    struct Case {
        float value;
        int32_t maxChars;
        const char* text;
    };
    const Case cases[] = {
        {0.59f, 32, "5.90"}, {0.59f, 4, "5.90"}, {0.59f, 3, "5.9"}, {0.59f, 2, "5"},   {0.59f, 1, "5"},
        {0.59f, 0, ""},      {0.59f, -5, ""},    {1.0f, 3, "10"},   {1.0f, 4, "10.0"}, {0.0f, 32, "0.00"},
    };
    Dunmere_GenDisplayDelegate<float, 2, 0> delegate;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " max " + std::to_string(c.maxChars));
        // "stale" proves the delegate overwrites the output rather than appending to it or leaving
        // it alone.
        AAX_CString text("stale");
        EXPECT_TRUE(delegate.ValueToString(c.value, c.maxChars, &text));
        EXPECT_EQ(text.StdString(), c.text);
    }
    // The overload without a maximum returns the full two-decimal text.
    AAX_CString full;
    EXPECT_TRUE(delegate.ValueToString(0.59f, &full));
    EXPECT_EQ(full.StdString(), "5.90");
}

// Frequency switches show one fixed text per position, and the character maximum never cuts it.
// Values above 1, below 0, NaN and infinity all show "[---]".
TEST(AaxDisplayDelegates, FrequencyTextsForEveryPositionAndOutsideTheList) {
    const Dunmere_FreqDisplayDelegate<float, 2, 0> lf(kDunmereParamLFFreq);
    const Dunmere_FreqDisplayDelegate<float, 2, 0> mid(kDunmereParamMidFreq);
    const Dunmere_FreqDisplayDelegate<float, 2, 0> hf(kDunmereParamHFFreq);
    struct Switch {
        const AAX_IDisplayDelegate<float>* delegate;
        std::vector<std::string> texts;
    };
    const Switch switches[] = {
        {&lf, {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1000 CPS"}},
        {&mid,
         {"200 CPS", "300 CPS", "500 CPS", "700 CPS", "1.0 KCS", "1.5 KCS", "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS",
          "7.0 KCS"}},
        {&hf, {"1.5 KCS", "2.0 KCS", "3.0 KCS", "4.0 KCS", "5.0 KCS"}},
    };
    const float outside[] = {
        1.5f, -1.0f, 1e30f, -1e30f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()};
    for (const Switch& s : switches) {
        const size_t n = s.texts.size();
        for (size_t p = 0; p < n; ++p) {
            // Position p sits at p / (n − 1); for example, the mid switch has n = 11, so p = 4
            // gives 0.4 and "1.0 KCS".
            const float value = static_cast<float>(p) / static_cast<float>(n - 1);
            AAX_CString text;
            EXPECT_TRUE(s.delegate->ValueToString(value, &text));
            EXPECT_EQ(text.StdString(), s.texts[p]) << "value " << value;
            // The maximum does not cut switch texts.
            EXPECT_TRUE(s.delegate->ValueToString(value, 3, &text));
            EXPECT_EQ(text.StdString(), s.texts[p]);
        }
        for (float value : outside) {
            AAX_CString text("stale");
            EXPECT_TRUE(s.delegate->ValueToString(value, &text));
            EXPECT_EQ(text.StdString(), "[---]") << "value " << value;
        }
        // The clone must give the same text as the original, checked at 1.0, the last position.
        std::unique_ptr<AAX_IDisplayDelegate<float>> clone(s.delegate->Clone());
        AAX_CString a, b;
        clone->ValueToString(1.0f, &a);
        s.delegate->ValueToString(1.0f, &b);
        EXPECT_EQ(a.StdString(), b.StdString());
    }
}

// On a 2001-point grid the shown text must equal the text for the position the engine's
// vq_convert_switch_value chooses, so display and engine round the same way at every boundary
// between positions.
TEST(AaxDisplayDelegates, ShownFrequencyIsThePositionTheEnginePlays) {
    const Dunmere_FreqDisplayDelegate<float, 2, 0> lf(kDunmereParamLFFreq);
    const Dunmere_FreqDisplayDelegate<float, 2, 0> mid(kDunmereParamMidFreq);
    const Dunmere_FreqDisplayDelegate<float, 2, 0> hf(kDunmereParamHFFreq);
    const struct {
        const AAX_IDisplayDelegate<float>* delegate;
        int param;
    } switches[] = {{&lf, kDunmereParamLFFreq}, {&mid, kDunmereParamMidFreq}, {&hf, kDunmereParamHFFreq}};
    for (const auto& s : switches) {
        for (int i = 0; i <= 2000; ++i) {
            const float value = static_cast<float>(i) / 2000.0f;
            const int played = CLFx::vq_convert_switch_value(dunmere_switch_positions(s.param), value);
            AAX_CString text;
            s.delegate->ValueToString(value, &text);
            EXPECT_EQ(text.StdString(), dunmere_frequency_text(kDunmereAaxTexts, s.param, played)) << value;
        }
    }
}

// Typed entry is refused: StringToValue returns false and still writes 0.0 to its output, which is
// visible because the value starts at 0.7.
TEST(AaxDisplayDelegates, TypedTextIsNotAccepted) {
    const Dunmere_GenDisplayDelegate<float, 2, 0> amount;
    const Dunmere_FreqDisplayDelegate<float, 2, 0> mid(kDunmereParamMidFreq);
    float value = 0.7f;
    EXPECT_FALSE(amount.StringToValue(AAX_CString("5.00"), &value));
    EXPECT_EQ(value, 0.0f);
    value = 0.7f;
    EXPECT_FALSE(mid.StringToValue(AAX_CString("7.0 KCS"), &value));
    EXPECT_EQ(value, 0.0f);
}

// Each set value reaches its algorithm field only through GenerateCoefficients. Float fields hold
// the value narrowed to float, and the bypass field holds an integer.
TEST_F(AaxHostTest, EachParameterPostsItsPacketToItsField) {
    auto instance = MakeInstance(true);
    // Initial packets: bypass as integer 0, EQ in 1.0, the rest 0.0.
    EXPECT_EQ(instance->PortBits(eAlgFieldID_MasterBypass), 0u);
    EXPECT_EQ(instance->PortFloat(eAlgFieldID_EQIn), 1.0f);
    EXPECT_EQ(instance->PortFloat(eAlgFieldID_Power), 0.0f);

    struct Case {
        const char* id;
        AAX_CFieldIndex field;
        double value;
    };
    // Field numbers do not follow parameter order: the six band controls take fields 1 to 6, then
    // EQIn field 7 and Power field 8, while bypass stays at field 0.
    const Case cases[] = {{"LFPeak", 1, 0.3}, {"LFFreq", 2, 0.25}, {"MidDip", 3, 0.59}, {"MidFreq", 4, 0.6},
                          {"HFPeak", 5, 0.4}, {"HFFreq", 6, 0.75}, {"EQIn", 7, 0.0},    {"Power", 8, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(instance->Parameters().SetParameterNormalizedValue(c.id, c.value), AAX_SUCCESS);
        // GenerateCoefficients is what posts the packet; without it the port would still hold the
        // previous value.
        ASSERT_EQ(instance->Parameters().GenerateCoefficients(), AAX_SUCCESS);
        EXPECT_EQ(instance->PortFloat(c.field), static_cast<float>(c.value));
    }
    // The host's bypass switch reaches field 0 as the integer 1.
    instance->Parameters().SetParameterNormalizedValue("MasterBypassID", 1.0);
    instance->Parameters().GenerateCoefficients();
    EXPECT_EQ(instance->PortBits(eAlgFieldID_MasterBypass), 1u);
}

// Out-of-range values are clamped to [0, 1], discrete switches included: 1.7 becomes 1.0, −0.5 and
// −2.0 become 0.0, and 1e300 and 3.0 become 1.0. The ports then carry the clamped values.
TEST_F(AaxHostTest, ValuesAreClampedAndUnknownIdentifiersRefused) {
    auto instance = MakeInstance(false);
    AAX_IEffectParameters& parameters = instance->Parameters();
    struct Case {
        const char* id;
        double set;
        double expected;
    };
    const Case cases[] = {
        {"LFPeak", 1.7, 1.0}, {"MidDip", -0.5, 0.0}, {"HFFreq", 1e300, 1.0}, {"Power", 3.0, 1.0}, {"EQIn", -2.0, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_EQ(parameters.SetParameterNormalizedValue(c.id, c.set), AAX_SUCCESS);
        double value = -1.0;
        parameters.GetParameterNormalizedValue(c.id, &value);
        EXPECT_EQ(value, c.expected);
    }
    parameters.GenerateCoefficients();
    EXPECT_EQ(instance->PortFloat(eAlgFieldID_LFPeak), 1.0f);
    EXPECT_EQ(instance->PortFloat(eAlgFieldID_MidDip), 0.0f);

    // NaN changes nothing.
    EXPECT_EQ(parameters.SetParameterNormalizedValue("LFPeak", std::nan("")), AAX_ERROR_INVALID_ARGUMENT);
    // LFPeak still holds the 1.0 it was clamped to above, which shows the refused NaN wrote
    // nothing.
    double value = -1.0;
    parameters.GetParameterNormalizedValue("LFPeak", &value);
    EXPECT_EQ(value, 1.0);

    // Typed entry is not supported: the host gets a conversion error.
    EXPECT_EQ(parameters.GetParameterValueFromString("LFPeak", &value, AAX_CString("5.00")),
              AAX_ERROR_INVALID_STRING_CONVERSION);

    AAX_CString text;
    // Identifier lookup is exact and case-sensitive, and it also accepts null: an unknown name, an
    // empty string, "lfpeak" and nullptr are all refused by every call.
    for (const char* id : {"Bogus", "", "lfpeak", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(id ? id : "(null)");
        EXPECT_EQ(parameters.SetParameterNormalizedValue(id, 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ(parameters.GetParameterNormalizedValue(id, &value), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ(parameters.TouchParameter(id), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ(parameters.ReleaseParameter(id), AAX_ERROR_INVALID_PARAMETER_ID);
        EXPECT_EQ(parameters.GetParameterValueString(id, &text, 32), AAX_ERROR_INVALID_PARAMETER_ID);
    }
}

// Private data is reset only when the size equals cDunmere_EngineBlockSize exactly. A null block,
// one byte short, one byte over and zero all return -9998. The block is filled with 0xA5 plus 16
// spare bytes, so a comparison with the copy catches any write at all.
TEST(AaxResetFieldData, EngineBlockMustHaveItsDescribedSize) {
    std::unique_ptr<AAX_CEffectParameters> parameters(Dunmere_Parameters::Create());
    const size_t size = cDunmere_EngineBlockSize;
    std::vector<unsigned char> block(size + 16, 0xA5);
    const std::vector<unsigned char> untouched = block;

    EXPECT_EQ(parameters->ResetFieldData(eAlgFieldID_PrivateData, nullptr, size), -9998);
    EXPECT_EQ(parameters->ResetFieldData(eAlgFieldID_PrivateData, block.data(), size - 1), -9998);
    EXPECT_EQ(parameters->ResetFieldData(eAlgFieldID_PrivateData, block.data(), size + 1), -9998);
    EXPECT_EQ(parameters->ResetFieldData(eAlgFieldID_PrivateData, block.data(), 0), -9998);
    EXPECT_EQ(block, untouched);

    // Other fields are the base's business: it clears them.
    EXPECT_EQ(parameters->ResetFieldData(eAlgFieldID_LFPeak, block.data(), 4), AAX_SUCCESS);
    EXPECT_EQ(std::vector<unsigned char>(block.begin(), block.begin() + 4), std::vector<unsigned char>(4, 0));
}

// The host picks the block's alignment: the engine is placed at its own
// alignment inside the block, wherever the block starts.
TEST(AaxResetFieldData, PlacesTheEngineInsideABlockAtAnyAlignment) {
    // The block starts at offsets 0, 1, 4, 8 and 12 from 16-aligned memory, and 16 spare bytes
    // keep every block inside the array. Dunmere_EngineIn must find an engine aligned to
    // alignof(CLFx) and lying wholly within the described size, so that size has to leave room for
    // alignment padding.
    std::unique_ptr<AAX_CEffectParameters> parameters(Dunmere_Parameters::Create());
    for (size_t offset : {0, 1, 4, 8, 12}) {
        SCOPED_TRACE(offset);
        alignas(16) unsigned char memory[16 + cDunmere_EngineBlockSize];
        unsigned char* block = memory + offset;
        ASSERT_EQ(parameters->ResetFieldData(eAlgFieldID_PrivateData, block, cDunmere_EngineBlockSize), AAX_SUCCESS);
        CLFx& engine = Dunmere_EngineIn(block);
        const auto at = reinterpret_cast<uintptr_t>(&engine);
        EXPECT_EQ(at % alignof(CLFx), 0u);
        EXPECT_GE(at, reinterpret_cast<uintptr_t>(block));
        EXPECT_LE(at + sizeof(CLFx), reinterpret_cast<uintptr_t>(block + cDunmere_EngineBlockSize));
        // The engine found at that address is then driven through vq_delegate_ctor and
        // vq_delegate_dctor.
        engine.vq_delegate_ctor();
        engine.vq_delegate_dctor();
    }
}

} // namespace
