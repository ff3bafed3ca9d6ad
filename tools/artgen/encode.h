#pragma once
// Output formats of the artwork: GdkPixdata bytes (raw 8-bit RGBA), PNG
// previews and C++ sources that carry the GdkPixdata bytes as an array.
#include <cstdint>
#include <string>
#include <vector>

// The serialised GdkPixdata image: "GdkP", length, type 0x01010002,
// rowstride, width, height (big-endian), then the RGBA rows.
std::vector<uint8_t> encode_pixdata(int width, int height, const std::vector<uint8_t>& rgba);

// A straight-alpha RGBA PNG. Returns false when the file cannot be written.
bool write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);

// A C++ source defining `const uint8_t <symbol>[]` with the bytes.
bool write_array_source(const std::string& path, const std::string& symbol, const std::vector<uint8_t>& bytes);
