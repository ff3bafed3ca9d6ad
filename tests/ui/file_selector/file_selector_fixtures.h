/*
 * Gives the file-selector tests direct reads of the selector's internal fields, a scratch
 * directory under /tmp that deletes its whole tree when destroyed, and a guard that returns the
 * process to the working directory it had when the guard was made. The tree is filled through
 * file, dir and link, each taking a name relative to root.
 */
#pragma once
// Shared by the file-selector tests: a look inside the selector, a scratch
// directory tree that removes itself, and a guard that restores the process's
// working directory (the selector changes it on purpose).
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ui/kvx_load_file_selector.h"

struct CLoadFileSelectorProbe {
    // Stops at the first entry with no name and leaves out hidden entries.
    static std::vector<std::string> listed_names(const CLoadFileSelector& s) {
        std::vector<std::string> names;
        for (const kvx_file_entry& e : s.entries) {
            if (!e.name) break;
            if (!e.hidden) names.push_back(e.name);
        }
        return names;
    }
    static const kvx_file_entry* entries(const CLoadFileSelector& s) { return s.entries; }
    static int visible_count(const CLoadFileSelector& s) { return s.visible_count; }
    static kvx_pixbuf* window_pixbuf(const CLoadFileSelector& s) { return s.window_pixbuf; }
    static kvx_pixmap* list_drawable(const CLoadFileSelector& s) { return s.list_drawable; }
    static int list_height(const CLoadFileSelector& s) { return s.list_height; }
    static int window(const CLoadFileSelector& s) { return s.window; }
    static CViewPort* viewport(const CLoadFileSelector& s) { return s.viewport; }
    static CVerticalScroller* scroller(const CLoadFileSelector& s) { return s.scroller; }
    static const char* selected_path(const CLoadFileSelector& s) { return s.selected_path; }
};

// A temporary directory; everything below it is removed at the end.
class ScratchTree {
public:
    ScratchTree() {
        // mkdtemp rewrites the X's in place, hence the writable array. If it fails, root_ stays
        // empty and the destructor removes nothing.
        char pattern[] = "/tmp/kvx_filesel_XXXXXX";
        const char* made = mkdtemp(pattern);
        if (made) root_ = made;
    }
    ~ScratchTree() {
        if (!root_.empty()) remove_all(root_);
    }
    const std::string& root() const { return root_; }
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    // Creates an empty file, or opens an existing one without truncating it; a failure is ignored.
    void file(const std::string& name) const {
        const int fd = ::open(path(name).c_str(), O_CREAT | O_WRONLY, 0644);
        if (fd >= 0) ::close(fd);
    }
    // mkdir's mode is reduced by the umask, so chmod then sets the requested mode exactly, such as
    // 0111.
    void dir(const std::string& name, mode_t mode = 0755) const {
        ::mkdir(path(name).c_str(), 0755);
        ::chmod(path(name).c_str(), mode);
    }
    void link(const std::string& target, const std::string& name) const {
        if (::symlink(target.c_str(), path(name).c_str()) != 0) ADD_FAILURE() << "symlink " << name;
    }

private:
    // Using lstat means a symlink is unlinked, never followed or descended. Each directory gets
    // 0755 first, so one made unreadable can still be listed and emptied. Names are gathered and
    // the directory closed before recursing, and errors are ignored.
    static void remove_all(const std::string& p) {
        struct stat st;
        if (lstat(p.c_str(), &st) != 0) return;
        if (S_ISDIR(st.st_mode)) {
            ::chmod(p.c_str(), 0755);
            if (DIR* d = opendir(p.c_str())) {
                std::vector<std::string> names;
                while (const dirent* e = readdir(d))
                    if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
                closedir(d);
                for (const std::string& n : names) remove_all(p + "/" + n);
            }
            ::rmdir(p.c_str());
        } else {
            ::unlink(p.c_str());
        }
    }
    std::string root_;
};

// Puts the process back into the directory it was in.
class WorkingDirectoryGuard {
public:
    // Holding a descriptor for "." lets fchdir return to that directory wherever the process has
    // since moved. If open fails, fd_ is −1 and the destructor does nothing.
    WorkingDirectoryGuard() : fd_(::open(".", O_RDONLY | O_DIRECTORY)) {}
    ~WorkingDirectoryGuard() {
        if (fd_ >= 0) {
            if (fchdir(fd_) != 0) ADD_FAILURE() << "could not restore the working directory";
            ::close(fd_);
        }
    }
    WorkingDirectoryGuard(const WorkingDirectoryGuard&) = delete;
    WorkingDirectoryGuard& operator=(const WorkingDirectoryGuard&) = delete;

private:
    int fd_;
};

inline std::string cwd_now() {
    // getcwd with a null buffer allocates the string. It returns null when the directory cannot be
    // named, such as after it has been removed, and that yields an empty string.
    char* p = getcwd(nullptr, 0);
    std::string s = p ? p : "";
    std::free(p);
    return s;
}
