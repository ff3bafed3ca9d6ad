// The plug-in class of the Windows VST2 DLL, as a host reaches it through the
// DLL: where it differs from the Linux build.
#include <gtest/gtest.h>

#include "tests/support/factory_program_values.h"
#include "tools/testhosts/vst2_test_host.h"

namespace {

TEST(Vst2WindowsPlug, AnswersVendorVersion2010) {
    Vst2Module module(DUNMERE_VST2_MODULE_PATH);
    ASSERT_TRUE(module.loaded()) << module.error();
    Vst2TestHost host(module);
    ASSERT_NE(host.effect(), nullptr);
    EXPECT_EQ(host.dispatch(effGetVendorVersion), 2010);
}

// The Linux build sends the power switch (7) before the effect switch (6).
TEST(Vst2WindowsPlug, AppliesAProgramInParameterOrder) {
    Vst2Module module(DUNMERE_VST2_MODULE_PATH);
    ASSERT_TRUE(module.loaded()) << module.error();
    Vst2TestHost host(module);
    ASSERT_NE(host.effect(), nullptr);
    for (int program : {5, 0}) {
        SCOPED_TRACE(program);
        host.clearCalls();
        host.dispatch(effSetProgram, 0, program);
        const std::vector<Vst2HostCall> automated = host.calls(audioMasterAutomate);
        const float flat[kDunmereProgramParams] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f};
        const float* values = program == 0 ? flat : kFactoryProgramValues[program - 4];
        ASSERT_EQ(automated.size(), 8u);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(automated[i].index, i);
            EXPECT_EQ(automated[i].opt, values[i]) << i;
        }
    }
}

} // namespace
