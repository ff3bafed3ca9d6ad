// Images from "BINARY" resources: the editors' images by id, the same bytes
// as the built-in images, and the failures (absent: silent; not an image: the
// toolkit's message).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/dunmere_windows_images.h"
#include "platform/win32/kvx_win32_images.h"
#include "resources/dunmere_images.h"
#include "ui/kvx_engine.h"

namespace {

// Each row gives an editor image, its resource id, its size and the built-in copy whose bytes it
// must equal. The window value 7 must come back in the pixbuf.
TEST(KvxWin32Images, EveryEditorImageComesFromItsResource) {
    struct Row {
        EditorImage image;
        unsigned id;
        int width, height;
        const uint8_t* inline_image;
    };
    const Row rows[] = {
        {kImageFrontPanel, 128, 828, 143, dunmere_front_panel_image},
        {kImagePeakKnob, 129, 86, 4214, dunmere_peak_knob_image},
        {kImageKnob5, 130, 85, 425, dunmere_knob_5_position_image},
        {kImageKnob11, 131, 85, 935, dunmere_knob_11_position_image},
        {kImageBypassSwitch, 133, 25, 52, dunmere_bypass_switch_image},
        {kImageLeftButton, 136, 32, 32, dunmere_left_button_image},
        {kImageRightButton, 137, 32, 32, dunmere_right_button_image},
        {kImageLamp, 138, 36, 72, dunmere_lamp_image},
        {kImagePowerSwitch, 139, 48, 96, dunmere_power_switch_image},
        {kImageStatusButton, 144, 32, 32, dunmere_status_button_image},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(dunmere_windows_image_id(r.image), r.id);
        kvx_pixbuf* p = dunmere_windows_editor_image(r.image, 7);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->width, r.width);
        EXPECT_EQ(p->height, r.height);
        EXPECT_EQ(p->rowstride, 4 * r.width);
        EXPECT_EQ(p->window, 7);
        EXPECT_EQ(p->aux, nullptr);
        // Byte for byte the built-in image, read in place.
        EXPECT_EQ(std::memcmp(p->data, r.inline_image + 24, size_t(p->rowstride) * size_t(p->height)), 0);
        KVX_engine::kvx_pixbuf_destroy(p);
    }
    // These two editor images have no resource, so the call yields null.
    EXPECT_EQ(dunmere_windows_editor_image(kImageWindowIcon, 0), nullptr);
    EXPECT_EQ(dunmere_windows_editor_image(kImagePowerButton, 0), nullptr);
}

TEST(KvxWin32Images, AnAbsentResourceIsNullWithoutAMessage) {
    // Capturing stdout checks that a missing id fails silently.
    testing::internal::CaptureStdout();
    EXPECT_EQ(kvx_win32_pixbuf_from_resource(999, 0), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// Plain text and a header whose length is out of range are both rejected, with the same single
// message line.
TEST(KvxWin32Images, AResourceThatIsNoImageIsNullWithTheMessage) {
    // 900: text; 901: a GdkPixdata header whose length reaches beyond the resource.
    for (unsigned id : {900u, 901u}) {
        SCOPED_TRACE(id);
        testing::internal::CaptureStdout();
        EXPECT_EQ(kvx_win32_pixbuf_from_resource(id, 0), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "kvx_pixbuf_new_from_inline - pixbuf is not a pixbuf test failed\n");
    }
}

} // namespace
