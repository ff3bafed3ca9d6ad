// The Windows AAX editor under real input on the bench's input screen: the
// modifier flags of a press come from the real key state, and a wheel notch
// acts where the pointer is.
#include "aax_editor_fixture.h"

namespace aax_test {
namespace {

void key(WORD vk, bool down) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    if (vk == VK_RCONTROL) input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    ASSERT_EQ(SendInput(1, &input, sizeof input), 1u);
}

TEST_F(AaxWindowsEditor, ModifierKeysGoWithTheOfferedPress) {
    struct Case {
        WORD key;
        uint32_t flags;
    } const cases[] = {{VK_MENU, 4}, {VK_LCONTROL, 8}, {VK_RCONTROL, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        container.offers.clear();
        key(c.key, true);
        pump_messages_until([] { return false; }, 50);
        send_mouse(editor(), WM_LBUTTONDOWN, kLFPeak.x, kLFPeak.y, MK_LBUTTON);
        send_mouse(editor(), WM_LBUTTONUP, kLFPeak.x, kLFPeak.y);
        key(c.key, false);
        pump_messages_until([] { return false; }, 50);
        ASSERT_EQ(container.offers.size(), 1u);
        EXPECT_EQ(container.offers[0].modifiers, c.flags);
    }
}

TEST_F(AaxWindowsEditor, WheelNotchOverTheMidFrequencySwitch) {
    move_pointer(editor(), kMidFreq);
    pump_pending_messages();
    send_mouse_input(MOUSEEVENTF_WHEEL, WHEEL_DELTA);
    ASSERT_TRUE(pump_messages_until([&] { return !container.offers.empty(); }));
    const double position1 = static_cast<float>(1.0f / 10.0f * 99.0f / 99.0f);
    const std::vector<ParameterCall> expected = {
        {"touch", "MidFreq", 0.0}, {"set", "MidFreq", position1}, {"release", "MidFreq", 0.0}};
    EXPECT_EQ(edits(), expected);
    ASSERT_EQ(container.offers.size(), 1u);
    EXPECT_EQ(container.offers[0].id, "MidFreq");
}

} // namespace
} // namespace aax_test
