// The built-in images: GdkPixdata headers, sizes and frame counts, and the
// pixel facts the controls rely on (opaque keys, transparent strip borders,
// a lamp that reads as lit or dark).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "editor/editor_inline_images.h"
#include "editor/editor_layout.h"
#include "resources/dunmere_images.h"

namespace {

uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

struct View {
    int width, height;
    const uint8_t* px;
    const uint8_t* at(int x, int y) const { return px + (static_cast<size_t>(y) * width + x) * 4; }
};

View view(const uint8_t* pixdata) {
    return {int(be32(pixdata + 16)), int(be32(pixdata + 20)), pixdata + 24};
}

const dunmere_image_info* find(const std::string& name) {
    for (int i = 0; i < dunmere_image_table_size; ++i)
        if (name == dunmere_image_table[i].name) return &dunmere_image_table[i];
    return nullptr;
}

// An image outside the editor's layout (the installer's, the file selector's).
constexpr int kNotInTheLayout = -1;

struct Expected {
    const uint8_t* pixdata;
    int width, height, frames, resource_id;
    int editor_image; // its EditorImage, or kNotInTheLayout
};

// Each image's bytes, its sizes, every editor and the installer are laid out
// for, and the editor's image it is.
const std::map<std::string, Expected>& expected() {
    static const std::map<std::string, Expected> table = {
        {"front_panel", {dunmere_front_panel_image, 828, 143, 1, 128, kImageFrontPanel}},
        {"peak_knob", {dunmere_peak_knob_image, 86, 4214, 49, 129, kImagePeakKnob}},
        {"knob_5_position", {dunmere_knob_5_position_image, 85, 425, 5, 130, kImageKnob5}},
        {"knob_11_position", {dunmere_knob_11_position_image, 85, 935, 11, 131, kImageKnob11}},
        {"bypass_switch", {dunmere_bypass_switch_image, 25, 52, 2, 133, kImageBypassSwitch}},
        {"left_button", {dunmere_left_button_image, 32, 32, 2, 136, kImageLeftButton}},
        {"right_button", {dunmere_right_button_image, 32, 32, 2, 137, kImageRightButton}},
        {"lamp", {dunmere_lamp_image, 36, 72, 2, 138, kImageLamp}},
        {"power_switch", {dunmere_power_switch_image, 48, 96, 2, 139, kImagePowerSwitch}},
        {"status_button", {dunmere_status_button_image, 32, 32, 2, 144, kImageStatusButton}},
        {"power_button", {dunmere_power_button_image, 32, 32, 2, 0, kImagePowerButton}},
        {"window_icon", {dunmere_window_icon_image, 32, 32, 1, 0, kImageWindowIcon}},
        {"file_selector_icon", {dunmere_file_selector_icon_image, 32, 32, 1, 0, kNotInTheLayout}},
        {"installer_icon", {dunmere_installer_icon_image, 64, 64, 1, 0, kNotInTheLayout}},
        {"folder_chooser_icon", {dunmere_folder_chooser_icon_image, 64, 64, 1, 0, kNotInTheLayout}},
        {"installer_background", {dunmere_installer_background_image, 600, 336, 1, 0, kNotInTheLayout}},
        {"installer_splash", {dunmere_installer_splash_image, 600, 400, 1, 0, kNotInTheLayout}},
    };
    return table;
}

// Each built image is the size listed, and each of the editor's is the size
// and frames its layout cuts it by.
TEST(BuiltInImages, HeadersSizesAndFramesMatchTheLayout) {
    ASSERT_EQ(dunmere_image_table_size, static_cast<int>(expected().size()));
    std::set<int> editor_images;
    for (const auto& [name, want] : expected()) {
        SCOPED_TRACE(name);
        const dunmere_image_info* info = find(name);
        ASSERT_NE(info, nullptr);
        const uint8_t* p = want.pixdata;
        EXPECT_EQ(info->pixdata, p);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p), 4), "GdkP");
        EXPECT_EQ(be32(p + 8), 0x01010002u);
        EXPECT_EQ(be32(p + 12), 4u * want.width);
        EXPECT_EQ(be32(p + 16), uint32_t(want.width));
        EXPECT_EQ(be32(p + 20), uint32_t(want.height));
        EXPECT_EQ(be32(p + 4), 24u + 4u * want.width * want.height);
        EXPECT_EQ(info->length, be32(p + 4));
        EXPECT_EQ(info->width, want.width);
        EXPECT_EQ(info->height, want.height);
        EXPECT_EQ(info->frames, want.frames);
        EXPECT_EQ(info->resource_id, want.resource_id);
        EXPECT_EQ(want.height % want.frames, 0);
        if (want.editor_image == kNotInTheLayout) continue;
        editor_images.insert(want.editor_image);
        const EditorImageSpec& layout = kEditorImages[want.editor_image];
        EXPECT_EQ(info->width, layout.width);
        EXPECT_EQ(info->height, layout.height());
        EXPECT_EQ(info->frames, layout.frames);
    }
    EXPECT_EQ(editor_images.size(), size_t{kEditorImageCount});
}

// Each of the editor's images is the one drawn under its name, as the
// editors load it (editor_inline_image), so two images of one size, as the
// left and right buttons are, cannot change places.
TEST(BuiltInImages, EachEditorImageIsTheOneDrawnUnderItsName) {
    for (const auto& [name, want] : expected()) {
        if (want.editor_image == kNotInTheLayout) continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(editor_inline_pixdata(static_cast<EditorImage>(want.editor_image)), want.pixdata);
    }
    EXPECT_EQ(editor_inline_pixdata(kEditorImageCount), nullptr);
}

TEST(BuiltInImages, TopStripKeysAndBackgroundsAreFullyOpaque) {
    for (const char* name : {"status_button", "left_button", "right_button", "power_button", "front_panel",
                             "installer_background", "installer_splash"}) {
        SCOPED_TRACE(name);
        View v = view(expected().at(name).pixdata);
        int see_through = 0;
        for (int y = 0; y < v.height; ++y)
            for (int x = 0; x < v.width; ++x) see_through += v.at(x, y)[3] != 255;
        EXPECT_EQ(see_through, 0);
    }
}

TEST(BuiltInImages, StripFramesKeepATransparentBorderAndAnOpaqueCentre) {
    // Neighbouring control rectangles share a column, so no frame may paint
    // its outermost pixels.
    for (const char* name :
         {"peak_knob", "knob_5_position", "knob_11_position", "bypass_switch", "lamp", "power_switch"}) {
        SCOPED_TRACE(name);
        const Expected& e = expected().at(name);
        View v = view(e.pixdata);
        const int fh = e.height / e.frames;
        for (int f = 0; f < e.frames; ++f) {
            int top = f * fh, painted = 0;
            for (int x = 0; x < v.width; ++x) painted += v.at(x, top)[3] + v.at(x, top + fh - 1)[3];
            for (int y = top; y < top + fh; ++y) painted += v.at(0, y)[3] + v.at(v.width - 1, y)[3];
            EXPECT_EQ(painted, 0) << "frame " << f;
            EXPECT_EQ(v.at(v.width / 2, top + fh / 2)[3], 255) << "frame " << f;
        }
    }
}

TEST(BuiltInImages, EveryKnobFrameShowsItsOwnPointerPosition) {
    for (const char* name : {"peak_knob", "knob_5_position", "knob_11_position", "power_switch", "bypass_switch"}) {
        SCOPED_TRACE(name);
        const Expected& e = expected().at(name);
        const size_t frame_bytes = size_t(e.width) * (e.height / e.frames) * 4;
        const uint8_t* px = e.pixdata + 24;
        for (int f = 1; f < e.frames; ++f)
            EXPECT_NE(0, memcmp(px + (f - 1) * frame_bytes, px + f * frame_bytes, frame_bytes)) << "frame " << f;
    }
}

// The arrow of a key points to the side its base is not on: its legend's
// tallest column. Read as the editors load the key.
int tallest_legend_column(EditorImage image) {
    const uint8_t* pixdata = editor_inline_pixdata(image);
    if (!pixdata) return -1;
    View v = view(pixdata);
    const int frame_height = kEditorImages[image].frame_height;
    int tallest = -1, most = 0;
    for (int x = 0; x < v.width; ++x) {
        int orange = 0;
        for (int y = 0; y < frame_height; ++y) orange += v.at(x, y)[0] > v.at(x, y)[1] + 30; // frame 0 (off)
        if (orange > most) most = orange, tallest = x;
    }
    return tallest;
}

TEST(BuiltInImages, TheLeftKeyPointsLeftAndTheRightKeyRight) {
    const int centre = kEditorImages[kImageLeftButton].width / 2;
    EXPECT_GT(tallest_legend_column(kImageLeftButton), centre);
    const int right = tallest_legend_column(kImageRightButton);
    EXPECT_GE(right, 0);
    EXPECT_LT(right, centre);
}

TEST(BuiltInImages, LampCentreIsDarkRedWhenOffAndAmberWhenLit) {
    View v = view(dunmere_lamp_image);
    const uint8_t* off = v.at(18, 18);
    const uint8_t* lit = v.at(18, 36 + 18);
    EXPECT_LT(off[0] + off[1] + off[2], 200); // dark
    EXPECT_GT(off[0], 2 * off[1]);            // and red
    EXPECT_GT(off[0], 2 * off[2]);
    EXPECT_GT(lit[0], 230); // bright
    EXPECT_GT(lit[1], 120); // amber: strong green, little blue
    EXPECT_LT(lit[2], lit[1]);
    EXPECT_GT(lit[0] + lit[1] + lit[2], 3 * (off[0] + off[1] + off[2]));
}

TEST(BuiltInImages, GeneratorIsReproducible) {
    // A second run of the generator draws exactly the bytes that were built in.
    // A folder of this run's own, so concurrent runs from other build trees
    // cannot mix their files in.
    std::string pattern = ::testing::TempDir() + "dunmere_artgen_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string out = pattern;
    const std::string cmd = std::string("\"") + DUNMERE_ARTGEN_PATH + "\" \"" + out + "\"" DUNMERE_ARTGEN_FONTS;
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (int i = 0; i < dunmere_image_table_size; ++i) {
        const dunmere_image_info& info = dunmere_image_table[i];
        SCOPED_TRACE(info.name);
        std::ifstream f(out + "/pixdata/" + info.name + ".gdkp", std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        ASSERT_EQ(bytes.size(), info.length);
        EXPECT_EQ(0, memcmp(bytes.data(), info.pixdata, info.length));
    }
    std::system(("rm -rf \"" + out + "\"").c_str());
}

} // namespace
