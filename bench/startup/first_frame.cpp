// first_frame: starts a program on the X display and reports, from the moment just before it
// is started, when its first top-level window is mapped and when the window's contents have
// been drawn in full; then closes the window through its close box (WM_DELETE_WINDOW), as a
// user would, and reports the program's peak resident set size.
//
//   first_frame [--timeout SECONDS] -- program [arguments...]
//
// Prints one line:
//   map_ms=<t> first_paint_ms=<t> frame_ms=<t> cpu_ms=<t> width=<w> height=<h> maxrss_kb=<kB>
//   exit=<code>
//
// The program is watched from outside, through the X server, so it runs unchanged: the
// watcher listens for windows created on the root window and puts a DAMAGE monitor on each as
// soon as it is created, long before the program can draw into it. frame_ms is the first time
// the damage reported since the window was mapped covers every pixel of the window. The peak
// resident set size is the kernel's ru_maxrss of the program, as /usr/bin/time reports it.
// cpu_ms is the processor time that the program (every thread of the started process and of
// its descendants) had used when its first frame was complete, from the kernel's scheduler
// statistics: unlike frame_ms it hardly grows when other work crowds the machine.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <dirent.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The DAMAGE extension's request code; its errors are expected and skipped (below).
int damageRequest = -1;

// A window that cannot be watched is no window of the program's drawing: one made for input
// only (as the session bus's launcher makes when a Qt program starts without a bus), or one
// gone before it was watched. Any other error ends the watcher as Xlib's own handler does.
int onXError(Display* display, XErrorEvent* error) {
    if (error->request_code == damageRequest) {
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "first_frame: X error: %s (request %d)\n", text, error->request_code);
    std::exit(2);
}

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Processor time, in ms, of every thread of process `pid` and of its descendants so far
// (/proc/<pid>/task/<tid>/schedstat, nanoseconds on the processor, and .../children).
double treeCpuMs(pid_t pid) {
    double ms = 0;
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr) {
        return 0;
    }
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string task = tasks + "/" + entry->d_name;
        std::ifstream schedstat(task + "/schedstat");
        double ns = 0;
        if (schedstat >> ns) {
            ms += ns / 1e6;
        }
        std::ifstream children(task + "/children");
        pid_t next = 0;
        while (children >> next) {
            ms += treeCpuMs(next);
        }
    }
    closedir(dir);
    return ms;
}

[[noreturn]] void die(const std::string& message) {
    std::fprintf(stderr, "first_frame: %s\n", message.c_str());
    std::exit(2);
}

// Which pixels of the window have been drawn since it was mapped.
class Coverage {
  public:
    void reset(int width, int height) {
        width_ = width;
        height_ = height;
        drawn_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        missing_ = drawn_.size();
    }
    void add(int x, int y, int w, int h) {
        const int x0 = std::max(x, 0), y0 = std::max(y, 0);
        const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
        for (int row = y0; row < y1; row++) {
            for (int col = x0; col < x1; col++) {
                auto& pixel = drawn_[static_cast<std::size_t>(row) * width_ + col];
                if (!pixel) {
                    pixel = 1;
                    missing_--;
                }
            }
        }
    }
    bool complete() const { return !drawn_.empty() && missing_ == 0; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> drawn_;
    std::size_t missing_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    double timeoutS = 60;
    int first = 1;
    for (; first < argc; first++) {
        if (std::strcmp(argv[first], "--timeout") == 0 && first + 1 < argc) {
            timeoutS = std::atof(argv[++first]);
        } else if (std::strcmp(argv[first], "--") == 0) {
            first++;
            break;
        } else {
            break;
        }
    }
    if (first >= argc) {
        die("usage: first_frame [--timeout SECONDS] -- program [arguments...]");
    }

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        die("cannot open the X display (DISPLAY is not set or the server is not running)");
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        die("the X server has no DAMAGE extension");
    }
    int firstEvent = 0, firstError = 0;
    XQueryExtension(display, "DAMAGE", &damageRequest, &firstEvent, &firstError);
    XSetErrorHandler(onXError);
    const Window root = DefaultRootWindow(display);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);
    fcntl(ConnectionNumber(display), F_SETFD, FD_CLOEXEC);

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) {
        die("fork failed");
    }
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::fprintf(stderr, "first_frame: cannot start %s: %s\n", argv[first],
                     std::strerror(errno));
        _exit(127);
    }

    std::vector<Window> created;
    Window main = None;
    double mapMs = -1, firstPaintMs = -1, frameMs = -1, cpuMs = -1;
    int width = 0, height = 0;
    Coverage coverage;
    bool exited = false;
    int status = 0;
    rusage usage{};
    const double deadline = start + timeoutS * 1e3;

    while (frameMs < 0 && nowMs() < deadline) {
        if (wait4(child, &status, WNOHANG, &usage) == child) {
            exited = true;
            break;
        }
        if (XPending(display) == 0) {
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        const double t = nowMs() - start;
        if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
            !event.xcreatewindow.override_redirect) {
            // Watch the drawing into every new top-level window from its creation on.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportRawRectangles);
            created.push_back(event.xcreatewindow.window);
        } else if (event.type == MapNotify && main == None && !event.xmap.override_redirect) {
            for (const Window w : created) {
                if (w == event.xmap.window) {
                    main = w;
                }
            }
            if (main != None) {
                mapMs = t;
                XWindowAttributes attributes;
                XGetWindowAttributes(display, main, &attributes);
                width = attributes.width;
                height = attributes.height;
                coverage.reset(width, height);
            }
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = *reinterpret_cast<XDamageNotifyEvent*>(&event);
            if (main != None && damage.drawable == main) {
                if (firstPaintMs < 0) {
                    firstPaintMs = t;
                }
                coverage.add(damage.area.x, damage.area.y, damage.area.width, damage.area.height);
                if (coverage.complete()) {
                    frameMs = t;
                    cpuMs = treeCpuMs(child);
                }
            }
        }
    }

    if (!exited && main != None) {
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = main;
        close.xclient.message_type = protocols;
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(deleteWindow);
        close.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, main, False, NoEventMask, &close);
        XFlush(display);
    }
    // The program is given ten seconds to end after its window was closed.
    const double endBy = nowMs() + 10e3;
    while (!exited) {
        if (wait4(child, &status, WNOHANG, &usage) == child) {
            exited = true;
            break;
        }
        if (nowMs() > endBy) {
            kill(child, SIGKILL);
            wait4(child, &status, 0, &usage);
            std::fprintf(stderr,
                         "first_frame: the program did not end after its window was "
                         "closed; killed\n");
            break;
        }
        usleep(1000);
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf(
        "map_ms=%.2f first_paint_ms=%.2f frame_ms=%.2f cpu_ms=%.2f width=%d height=%d "
        "maxrss_kb=%ld exit=%d\n",
        mapMs, firstPaintMs, frameMs, cpuMs, width, height, usage.ru_maxrss, code);
    XCloseDisplay(display);
    return frameMs < 0 || code != 0 ? 1 : 0;
}
