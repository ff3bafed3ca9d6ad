#pragma once
// Helpers for editor tests on a real X server: a parent window as a host
// would make it, real pointer events through XTest, stdout capture for the
// log lines, and reading back what the server shows.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace x11test {

// Polls until pred() holds or the time is up.
inline bool wait_for(const std::function<bool()>& pred, int timeout_ms = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (std::chrono::steady_clock::now() < end) {
        if (pred()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return pred();
}

inline void pause_ms(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The host's side of the screen: its own connection and a parent window.
class HostScreen {
public:
    HostScreen(int width = 1600, int height = 360) {
        // The pointer is one per server: tests that use it run one at a
        // time, also when ctest starts them in parallel.
        lock_fd = open_pointer_lock();
        if (lock_fd >= 0) flock(lock_fd, LOCK_EX);
        // A server whose last client just left may still be resetting.
        wait_for([&] { return (display = XOpenDisplay(nullptr)) != nullptr; });
        if (!display) return;
        // A test whose process ended with the button held (a process that
        // exits from inside a press) left it down in the server.
        XTestFakeButtonEvent(display, 1, False, 0);
        const int screen = DefaultScreen(display);
        // Along the bottom edge, clear of the windows other tests map while
        // this one runs (the corners, the bottom-right strip past x 1640 and
        // the screen's centre, where a file selector opens), and kept above
        // them. Larger editors than the parent are clipped, not moved.
        XSetWindowAttributes attributes{};
        attributes.override_redirect = True;
        parent = XCreateWindow(display, RootWindow(display, screen), 40, 840, width, height, 0, CopyFromParent,
                               InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
        XMapRaised(display, parent);
        XSync(display, False);
    }
    ~HostScreen() {
        if (display) {
            XTestFakeButtonEvent(display, 1, False, 0);
            XDestroyWindow(display, parent);
            XCloseDisplay(display);
        }
        if (lock_fd >= 0) ::close(lock_fd); // releases the lock
    }
    HostScreen(const HostScreen&) = delete;
    HostScreen& operator=(const HostScreen&) = delete;

    bool ok() const { return display != nullptr; }

    // The lock file lives in a directory only this user can write to:
    // DUNMERE_TEST_LOCK_DIR (test.sh makes one private directory for every
    // tree it runs), else XDG_RUNTIME_DIR, else the build tree. Never a
    // fixed name in /tmp that another user could create first.
    static int open_pointer_lock() {
        const char* dir = std::getenv("DUNMERE_TEST_LOCK_DIR");
        if (!dir || !*dir) dir = std::getenv("XDG_RUNTIME_DIR");
        if (!dir || !*dir) dir = DUNMERE_TEST_BUILD_DIR;
        const char* name = std::getenv("DISPLAY");
        std::string display_name = name ? name : "";
        for (char& c : display_name)
            if (c == '/') c = '_';
        const std::string path = std::string(dir) + "/dunmere-editor-pointer" + display_name + ".lock";
        return ::open(path.c_str(), O_CREAT | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    }
    void* parent_handle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(parent)); }

    // The parent's children, bottom to top.
    std::vector<Window> children() const {
        Window root_return, parent_return, *list = nullptr;
        unsigned n = 0;
        std::vector<Window> out;
        XSync(display, False);
        if (XQueryTree(display, parent, &root_return, &parent_return, &list, &n)) {
            out.assign(list, list + n);
            if (list) XFree(list);
        }
        return out;
    }
    Window editor() const {
        const std::vector<Window> c = children();
        return c.empty() ? 0 : c.back();
    }
    void size_of(Window w, int* width, int* height) const {
        XWindowAttributes a{};
        XGetWindowAttributes(display, w, &a);
        *width = a.width;
        *height = a.height;
    }
    bool viewable(Window w) const {
        XWindowAttributes a{};
        return XGetWindowAttributes(display, w, &a) && a.map_state == IsViewable;
    }

    // Pointer at (x, y) of the editor window.
    void move_to(int x, int y) {
        XRaiseWindow(display, parent);
        int rx, ry;
        Window child;
        XTranslateCoordinates(display, editor(), DefaultRootWindow(display), x, y, &rx, &ry, &child);
        XTestFakeMotionEvent(display, -1, rx, ry, 0);
        XSync(display, False);
    }
    void button(unsigned b, bool down) {
        XTestFakeButtonEvent(display, b, down ? True : False, 0);
        XSync(display, False);
    }
    void click(int x, int y, unsigned b = 1) {
        move_to(x, y);
        button(b, true);
        button(b, false);
    }

    // RGB of the editor window's area as the server shows it.
    std::vector<uint8_t> grab(int x, int y, int w, int h) const { return grab_window(editor(), x, y, w, h); }
    std::vector<uint8_t> grab_window(Window win, int x, int y, int w, int h) const {
        std::vector<uint8_t> rgb;
        XImage* image = XGetImage(display, win, x, y, w, h, AllPlanes, ZPixmap);
        if (!image) return rgb;
        rgb.reserve(static_cast<size_t>(w) * h * 3);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                const unsigned long p = XGetPixel(image, i, j);
                rgb.push_back(static_cast<uint8_t>((p & image->red_mask) >> 16));
                rgb.push_back(static_cast<uint8_t>((p & image->green_mask) >> 8));
                rgb.push_back(static_cast<uint8_t>(p & image->blue_mask));
            }
        XDestroyImage(image);
        return rgb;
    }

    Display* display = nullptr;
    Window parent = 0;
    int lock_fd = -1;
};

// Everything written to standard output between construction and text().
class StdoutCapture {
public:
    StdoutCapture() {
        std::fflush(stdout);
        char name[] = "/tmp/dunmere_stdout_XXXXXX";
        fd = mkstemp(name);
        path = name;
        saved = dup(1);
        dup2(fd, 1);
    }
    ~StdoutCapture() {
        restore();
        ::close(fd);
        unlink(path.c_str());
    }
    std::string text() {
        restore();
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    void restore() {
        if (saved < 0) return;
        std::fflush(stdout);
        dup2(saved, 1);
        ::close(saved);
        saved = -1;
    }
    int fd = -1;
    int saved = -1;
    std::string path;
};

inline int count_of(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
}

} // namespace x11test
