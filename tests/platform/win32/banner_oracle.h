#pragma once
// What an editor's banner looks like with a given text and font style: the
// editor core of this test program draws its panel with that text on the
// banner, independently of the DLL under test, whose window must show the
// same pixels.
#include <cstdint>
#include <vector>

#include "editor/editor_profile.h"
#include "ui/kvx_font_engine.h"

// The banner's area of the panel, row by row, as 0xRRGGBB.
std::vector<uint32_t> drawn_banner(const EditorProfile& profile, const kvx_font_style& style, const char* text);

// The banner's panel rectangle as the editor core places it for the profile:
// left, top, width, height.
struct BannerArea {
    int x, y, width, height;
};
BannerArea banner_area(const EditorProfile& profile);
