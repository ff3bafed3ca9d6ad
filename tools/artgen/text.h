#pragma once
// Legends drawn with FreeType from a packaged TrueType font, hinted for crisp
// small sizes and placed on whole pixels.
#include <string>

#include "canvas.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

enum class Align { left, centre, right };

class Typeface {
public:
    explicit Typeface(const std::string& font_file);
    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    bool ok() const { return face_ != nullptr; }

    // Advance width of the text in pixels, with `tracking` extra pixels
    // between letters.
    int width(const std::string& text, int pixel_size, int tracking = 0);
    // Height of a capital letter above the baseline.
    int cap_height(int pixel_size);

    // Draws the text with its baseline at `baseline`, aligned on x.
    void draw(Canvas& canvas, const std::string& text, float x, float baseline, int pixel_size, Colour colour,
              Align align = Align::centre, int tracking = 0);
    // Centres the text's capitals on (cx, cy).
    void draw_centred(Canvas& canvas, const std::string& text, float cx, float cy, int pixel_size, Colour colour,
                      int tracking = 0);

private:
    bool set_size(int pixel_size);

    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
};
