// The images as "BINARY" resources of a DLL, by id, in English (United
// States): each one found with FindResourceA, loaded and locked in place, is
// byte for byte the GdkPixdata image the Linux build carries inline.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "resources/dunmere_images.h"

namespace {

// Reads four bytes as a big-endian value, so 01 01 00 02 gives 0x01010002.
uint32_t be32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Each test loads the probe DLL and asks the DLL for its own handle.
class ImageResources : public ::testing::Test {
protected:
    HMODULE dll = nullptr;
    HMODULE module = nullptr; // as the DLL finds itself

    void SetUp() override {
        dll = LoadLibraryA("dunmere_image_probe.dll");
        ASSERT_NE(dll, nullptr);
        using ModuleFunction = HMODULE(__stdcall*)();
        // FARPROC is cast through void* to the export's real signature.
        auto find_module =
            reinterpret_cast<ModuleFunction>(reinterpret_cast<void*>(GetProcAddress(dll, "DunmereImageModule")));
        ASSERT_NE(find_module, nullptr);
        module = find_module();
    }
    void TearDown() override {
        if (dll) FreeLibrary(dll);
    }
};

TEST_F(ImageResources, TheDllFindsItselfThroughBothExportNames) {
    // The handle from LoadLibrary must equal the one the DLL finds from its own address.
    EXPECT_EQ(module, dll);
    // Both export names must resolve to one function.
    EXPECT_EQ(GetProcAddress(dll, "ImageModule"), GetProcAddress(dll, "DunmereImageModule"));
}

TEST_F(ImageResources, EveryResourceIsTheLinuxImageByteForByte) {
    std::set<int> ids;
    for (int i = 0; i < dunmere_image_table_size; ++i) {
        const dunmere_image_info& image = dunmere_image_table[i];
        // An id of 0 marks an image that is not shipped as a resource.
        if (image.resource_id == 0) continue;
        ids.insert(image.resource_id);
        SCOPED_TRACE(image.name);
        HRSRC found = FindResourceExA(module, "BINARY", MAKEINTRESOURCEA(image.resource_id),
                                      MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        ASSERT_NE(found, nullptr);
        // A lookup without a language must find the same English resource.
        EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(image.resource_id), "BINARY"), found);
        HGLOBAL loaded = LoadResource(module, found);
        ASSERT_NE(loaded, nullptr);
        const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
        ASSERT_NE(bytes, nullptr);
        // The size is checked before memcmp so that the compare never reads past the resource.
        ASSERT_EQ(SizeofResource(module, found), image.length);
        EXPECT_EQ(std::memcmp(bytes, image.pixdata, image.length), 0);
        EXPECT_EQ(std::memcmp(bytes, "GdkP", 4), 0);
        // The header holds the magic at 0, the length at 4, the type at 8, the rowstride at 12,
        // the width at 16 and the height at 20. A 32-pixel width gives a rowstride of 128.
        EXPECT_EQ(be32(bytes + 8), 0x01010002u); // RGBA, 8 bits, raw
        EXPECT_EQ(be32(bytes + 12), 4u * image.width);
        EXPECT_EQ(int(be32(bytes + 16)), image.width);
        EXPECT_EQ(int(be32(bytes + 20)), image.height);
    }
    // The set must hold exactly these ids, and a duplicate id would collapse into one entry.
    EXPECT_EQ(ids, (std::set<int>{128, 129, 130, 131, 133, 136, 137, 138, 139, 144}));
}

TEST_F(ImageResources, AnAbsentIdIsNotFound) {
    // An unknown id and a known id under the wrong type are both not found.
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(999), "BINARY"), nullptr);
    EXPECT_EQ(FindResourceA(module, MAKEINTRESOURCEA(128), "PNG"), nullptr);
}

} // namespace
