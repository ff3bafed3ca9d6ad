// The toolkit core's and the editor's headers name no window system: none
// includes an X11, Win32 or Cocoa header, or a back-end's own header. Only
// the back-ends (platform/) may.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Include targets that belong to a window system or to a back-end.
const char* const kForbidden[] = {
    "X11/",     "Xlib.h", "xcb/",        "windows.h",       "Windows.h",       "winuser.h",
    "wingdi.h", "Cocoa/", "AppKit/",     "Foundation/",     "CoreGraphics/",   "ApplicationServices/",
    "Carbon/",  "objc/",  "QuartzCore/", "platform/linux/", "platform/win32/", "platform/macos/",
};

// The include lines of a header that name a forbidden target.
std::vector<std::string> forbidden_includes(const fs::path& header) {
    std::vector<std::string> found;
    std::ifstream in(header);
    std::string line;
    while (std::getline(in, line)) {
        const size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line[hash] != '#') continue;
        const size_t word = line.find_first_not_of(" \t", hash + 1);
        if (word == std::string::npos ||
            (line.compare(word, 7, "include") != 0 && line.compare(word, 6, "import") != 0))
            continue;
        for (const char* target : kForbidden) {
            if (line.find(target) == std::string::npos) continue;
            found.push_back(line);
            break;
        }
    }
    return found;
}

std::vector<fs::path> headers_in(const fs::path& dir, bool recurse) {
    std::vector<fs::path> headers;
    if (!fs::is_directory(dir)) return headers;
    auto take = [&](const fs::directory_entry& e) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".hpp")) headers.push_back(e.path());
    };
    if (recurse)
        for (const auto& e : fs::recursive_directory_iterator(dir)) take(e);
    else
        for (const auto& e : fs::directory_iterator(dir)) take(e);
    return headers;
}

} // namespace

TEST(PlatformFreeHeaders, ToolkitCoreAndEditorIncludeNoWindowSystem) {
    const fs::path root = DUNMERE_SOURCE_DIR;
    std::vector<fs::path> headers = headers_in(root / "ui", true);
    const std::vector<fs::path> editor = headers_in(root / "editor", true);
    headers.insert(headers.end(), editor.begin(), editor.end());
    ASSERT_GT(headers.size(), 20u) << "the source tree was not found at " << root;
    for (const fs::path& h : headers)
        for (const std::string& line : forbidden_includes(h)) ADD_FAILURE() << h.string() << ": " << line;
}

TEST(PlatformFreeHeaders, TheCheckSeesAnInclude) {
    const fs::path probe = fs::temp_directory_path() / "dunmere_platform_probe.h";
    std::ofstream(probe) << "#pragma once\n#  include <X11/Xlib.h>\n#include \"ui/kvx_rect.h\"\n";
    EXPECT_EQ(forbidden_includes(probe).size(), 1u);
    fs::remove(probe);
}
