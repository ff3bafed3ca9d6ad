// Renders the toolkit's built-in glyph set from a TrueType face through
// FreeType and writes it as a C++ source of static glyph records.
//
//   kvx_fontgen <font.ttf> <licence file> <output.cpp> [pixel size]
//
// Record layout: width, height, advance, 0, x offset (signed), y offset
// (signed, top row above the baseline), then width x height coverage bytes.
// Codes 32-126 and 160-255 come from the face (its Unicode map, which equals
// ISO 8859-1 there); every other code shares an outlined placeholder box.
// The output is committed: FreeType releases hint and render differently, so
// the build uses the stored table and never runs this program.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Glyph {
    int width = 0;
    int height = 0;
    int advance = 0;
    int x_offset = 0;
    int y_offset = 0;
    std::vector<uint8_t> coverage; // width x height, rows top to bottom
};

bool has_face_glyph(unsigned code) {
    return (code >= 32 && code <= 126) || code >= 160;
}

// Outlined box of 6 x 12, advance 6, top row 9 above the baseline.
Glyph placeholder_box() {
    Glyph g;
    g.width = 6;
    g.height = 12;
    g.advance = 6;
    g.x_offset = 0;
    g.y_offset = 9;
    g.coverage.assign(static_cast<size_t>(g.width * g.height), 0);
    for (int row = 0; row < g.height; ++row) {
        for (int col = 0; col < g.width; ++col) {
            bool edge = row == 0 || row == g.height - 1 || col == 0 || col == g.width - 1;
            if (edge) g.coverage[static_cast<size_t>(row * g.width + col)] = 255;
        }
    }
    return g;
}

bool render(FT_Face face, unsigned code, Glyph& out, std::string& error) {
    FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) {
        error = "the face has no glyph for U+" + std::to_string(code);
        return false;
    }
    // Default load flags: hinted outlines, rendered as 8-bit grey coverage.
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        error = "FreeType could not render U+" + std::to_string(code);
        return false;
    }
    FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.rows > 0 && bm.width > 0 && (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.num_grays != 256)) {
        error = "U+" + std::to_string(code) + " did not render as 8-bit grey";
        return false;
    }
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    out.x_offset = slot->bitmap_left;
    out.y_offset = slot->bitmap_top;
    if (out.width == 0 || out.height == 0) {
        out.width = out.height = 0;
        out.x_offset = out.y_offset = 0;
    }
    if (out.width > 255 || out.height > 255 || out.advance < 0 || out.advance > 255 || out.x_offset < -128 ||
        out.x_offset > 127 || out.y_offset < -128 || out.y_offset > 127) {
        error = "U+" + std::to_string(code) + " does not fit the record's byte fields";
        return false;
    }
    out.coverage.clear();
    for (int row = 0; row < out.height; ++row) {
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        out.coverage.insert(out.coverage.end(), src, src + out.width);
    }
    return true;
}

// The licence stanza of the font's copyright file (up to the next "Files:"
// stanza, which covers only packaging files), as C++ comment lines.
std::string licence_comment(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    std::string line;
    bool seen_files = false;
    while (std::getline(in, line)) {
        if (line.rfind("Files:", 0) == 0) {
            if (seen_files) break;
            seen_files = true;
        }
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        out << (line.empty() ? "//" : "// " + line) << '\n';
    }
    return out.str();
}

std::string printable(unsigned code) {
    if (code == '\\') return "'\\\\'";
    if (code >= 33 && code <= 126) return std::string("'") + static_cast<char>(code) + "'";
    return "";
}

void write_record(std::ostream& out, const std::string& name, const Glyph& g, const std::string& what) {
    out << "// " << what << ": " << g.width << " x " << g.height << ", advance " << g.advance << ", x offset "
        << g.x_offset << ", y offset " << g.y_offset << "\n";
    out << "static const uint8_t " << name << "[] = {\n    " << g.width << ", " << g.height << ", " << g.advance
        << ", 0, " << static_cast<unsigned>(static_cast<uint8_t>(g.x_offset)) << ", "
        << static_cast<unsigned>(static_cast<uint8_t>(g.y_offset)) << ",";
    for (int row = 0; row < g.height; ++row) {
        out << "\n   ";
        for (int col = 0; col < g.width; ++col) {
            char cell[8];
            std::snprintf(cell, sizeof cell, " %3u,", g.coverage[static_cast<size_t>(row * g.width + col)]);
            out << cell;
        }
    }
    out << "\n};\n\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fprintf(stderr, "usage: %s <font.ttf> <licence file> <output.cpp> [pixel size]\n", argv[0]);
        return 2;
    }
    const char* font_path = argv[1];
    const int pixel_size = argc == 5 ? std::atoi(argv[4]) : 12;
    if (pixel_size <= 0) {
        std::fprintf(stderr, "kvx_fontgen: bad pixel size\n");
        return 2;
    }
    std::string licence = licence_comment(argv[2]);
    if (licence.empty()) {
        std::fprintf(stderr, "kvx_fontgen: cannot read the licence file %s\n", argv[2]);
        return 1;
    }

    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "kvx_fontgen: FreeType did not start\n");
        return 1;
    }
    if (FT_New_Face(library, font_path, 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, pixel_size) != 0) {
        std::fprintf(stderr, "kvx_fontgen: cannot open %s at %d px\n", font_path, pixel_size);
        return 1;
    }

    std::vector<Glyph> glyphs(256);
    for (unsigned code = 0; code < 256; ++code) {
        if (!has_face_glyph(code)) continue;
        std::string error;
        if (!render(face, code, glyphs[code], error)) {
            std::fprintf(stderr, "kvx_fontgen: %s\n", error.c_str());
            return 1;
        }
    }
    int major, minor, patch;
    FT_Library_Version(library, &major, &minor, &patch);
    std::string family = face->family_name ? face->family_name : "?";
    std::string style = face->style_name ? face->style_name : "?";
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    std::ostringstream out;
    out << "// Generated by tools/fontgen (kvx_fontgen) from " << family << " " << style << " at " << pixel_size
        << " px,\n// hinted 8-bit grey rendering of FreeType " << major << "." << minor << "." << patch
        << ". Do not edit: regenerate with the\n// kvx_font_glyphs_regenerate target.\n//\n"
        << "// The glyph bitmaps are rendered from the DejaVu fonts, under this licence:\n//\n"
        << licence << "\n#include \"ui/kvx_font_glyphs.h\"\n\n"
        << "// The tables keep the generator's layout.\n// clang-format off\n\n";
    write_record(out, "placeholder", placeholder_box(), "placeholder box of the codes 0-31 and 127-159");
    for (unsigned code = 0; code < 256; ++code) {
        if (!has_face_glyph(code)) continue;
        char name[16], what[32];
        std::snprintf(name, sizeof name, "glyph_%03u", code);
        std::string shown = printable(code);
        std::snprintf(what, sizeof what, "%u%s%s", code, shown.empty() ? "" : " ", shown.c_str());
        write_record(out, name, glyphs[code], what);
    }
    out << "const uint8_t* const kvx_font_glyphs[256] = {";
    for (unsigned code = 0; code < 256; ++code) {
        if (code % 8 == 0) out << "\n   ";
        char cell[24];
        if (has_face_glyph(code))
            std::snprintf(cell, sizeof cell, " glyph_%03u,", code);
        else
            std::snprintf(cell, sizeof cell, " placeholder,");
        out << cell;
    }
    out << "\n};\n";

    std::ofstream file(argv[3], std::ios::binary);
    file << out.str();
    file.close();
    if (!file) {
        std::fprintf(stderr, "kvx_fontgen: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
