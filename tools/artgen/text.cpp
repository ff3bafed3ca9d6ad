/*
 * Wraps one FreeType library and face so legends can be measured and drawn into a Canvas. The
 * constructor leaves either handle null when FreeType fails, and the destructor frees only what
 * exists. Every measuring or drawing call sets the pixel size first and falls back to zero width,
 * an estimated cap height or no drawing when there is no face. draw measures the text to place it
 * by its alignment, then blends each glyph's coverage into the canvas, and draw_centred derives a
 * baseline from the cap height before calling draw.
 */
#include "text.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H

Typeface::Typeface(const std::string& font_file) {
    // On failure both handles stay null, so the destructor skips them and ok() reports false.
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        return;
    }
    if (FT_New_Face(library_, font_file.c_str(), 0, &face_) != 0) face_ = nullptr;
}

Typeface::~Typeface() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

bool Typeface::set_size(int pixel_size) {
    return face_ && FT_Set_Pixel_Sizes(face_, 0, pixel_size) == 0;
}

// Measuring and rendering share these light-hinting flags, so the advances width() adds up match
// the ones draw() steps by.
static const FT_Int32 load_flags = FT_LOAD_TARGET_LIGHT;

int Typeface::width(const std::string& text, int pixel_size, int tracking) {
    if (!set_size(pixel_size)) return 0;
    int w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes are looked up one at a time as character codes; a glyph that fails to load adds
        // neither advance nor tracking.
        if (FT_Load_Char(face_, static_cast<unsigned char>(text[i]), load_flags) != 0) continue;
        // The advance is in 26.6 fixed point; adding 32 before shifting rounds to the nearest
        // pixel, e.g. 448 becomes 480 >> 6 = 7.
        w += static_cast<int>((face_->glyph->advance.x + 32) >> 6);
        if (i + 1 < text.size()) w += tracking;
    }
    return w;
}

int Typeface::cap_height(int pixel_size) {
    // Without a usable 'H' the cap height is estimated as 70% of the size, e.g. 12 px gives 8.
    if (!set_size(pixel_size) || FT_Load_Char(face_, 'H', load_flags) != 0) return pixel_size * 7 / 10;
    return static_cast<int>((face_->glyph->metrics.horiBearingY + 32) >> 6);
}

void Typeface::draw(Canvas& canvas, const std::string& text, float x, float baseline, int pixel_size, Colour colour,
                    Align align, int tracking) {
    // Width is measured before set_size here because width() sets the same size itself.
    int w = width(text, pixel_size, tracking);
    float start = x;
    if (align == Align::centre) start = x - w / 2.0f;
    if (align == Align::right) start = x - w;
    // The pen and baseline are rounded once so every glyph bitmap lands on whole pixels.
    int pen = static_cast<int>(std::lround(start));
    int base = static_cast<int>(std::lround(baseline));
    if (!set_size(pixel_size)) return;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face_, ch, load_flags | FT_LOAD_RENDER) != 0) continue;
        FT_GlyphSlot g = face_->glyph;
        const FT_Bitmap& bm = g->bitmap;
        for (unsigned row = 0; row < bm.rows; ++row) {
            for (unsigned col = 0; col < bm.width; ++col) {
                float cov = bm.buffer[row * bm.pitch + col] / 255.0f;
                if (cov > 0.0f)
                    canvas.blend_pixel(pen + g->bitmap_left + static_cast<int>(col),
                                       base - g->bitmap_top + static_cast<int>(row), colour, cov);
            }
        }
        pen += static_cast<int>((g->advance.x + 32) >> 6) + tracking;
    }
}

void Typeface::draw_centred(Canvas& canvas, const std::string& text, float cx, float cy, int pixel_size, Colour colour,
                            int tracking) {
    // Puts the baseline half a cap height below cy, rounded, e.g. cy 20 with cap height 9 gives
    // floor(25) = 25.
    float baseline = std::floor(cy + cap_height(pixel_size) / 2.0f + 0.5f);
    draw(canvas, text, cx, baseline, pixel_size, colour, Align::centre, tracking);
}
