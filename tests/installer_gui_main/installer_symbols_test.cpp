// The installer's locale and input-method code stays out of the plug-in: the
// plug-in's toolkit library (and the plug-in module, when it is built) refer
// to none of its calls, while the installer's build of the toolkit does.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

const char* const kInstallerOnly[] = {"setlocale", "XSupportsLocale", "XSetLocaleModifiers", "XOpenIM",
                                      "XCreateIC", "XmbLookupString", "XFilterEvent"};

// Every symbol name nm lists for the file, without version suffixes.
std::set<std::string> symbols_of(const std::string& nm_arguments) {
    std::set<std::string> names;
    FILE* pipe = popen(("LC_ALL=C nm " + nm_arguments + " 2>/dev/null").c_str(), "r");
    if (!pipe) return names;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::istringstream words(line);
        std::string word, last;
        while (words >> word) last = word;
        const size_t at = last.find('@');
        if (at != std::string::npos) last.erase(at);
        if (!last.empty()) names.insert(last);
    }
    pclose(pipe);
    return names;
}

void expect_none_of_the_installer_calls(const std::set<std::string>& names, const char* what) {
    ASSERT_FALSE(names.empty()) << "nm listed nothing for " << what;
    for (const char* call : kInstallerOnly) EXPECT_EQ(names.count(call), 0u) << what << " refers to " << call;
}

TEST(InstallerSymbols, InputMethodAndLocaleOnlyInTheInstallerToolkit) {
    const std::set<std::string> installer = symbols_of(std::string("'") + KVX_INSTALLER_LIBRARY + "'");
    for (const char* call : kInstallerOnly) EXPECT_EQ(installer.count(call), 1u) << call;

    expect_none_of_the_installer_calls(symbols_of(std::string("'") + KVX_PLUGIN_LIBRARY + "'"), "libkvx");
#ifdef DUNMERE_PLUGIN_MODULE
    expect_none_of_the_installer_calls(symbols_of(std::string("-D '") + DUNMERE_PLUGIN_MODULE + "'"),
                                       "the plug-in module");
#endif
}

} // namespace
