// Plays an application in the real runtime on an X server of its own and measures, from outside, how
// well the run keeps pace: cycles per second (the runtime counts the block's heartbeat up in every
// cycle, since this program owns the block), frames presented per second and the longest gap between
// two of them (the pixels of the window, read back from the X server, of a data key whose variable
// changes all the time), the runtime's CPU time per cycle, and the latency from a variable written
// into the block to its pixels changing on the screen.
//
//   cycle_bench [--runtime PATH] [--seconds N] [--cycle MS] [--demo] [--quiet-keys]
//               [--hogs N] [--baseline]
//   cycle_bench --flood N [--runtime PATH] [--seconds N] [--cycle MS]
//   cycle_bench --write FILE [--cycle MS]      (only stores the dense application as played)
//
// By default the dense application of redraw_bench is played with every data key and every object
// refreshed in each cycle, and this program gives every data key a new value all the time (a user
// program would do the same through the block). --demo plays the bundled demo instead, with the
// programs it starts; only its counter key is driven then. --quiet-keys leaves the data keys alone
// (only the two measured keys change). The runtime is zov_wxrun beside this program unless --runtime
// names another, so that two builds can be compared on the same machine.
//
// --hogs N keeps N processes busy on the processor beside it while it measures (contention). With
// --baseline, bare_frame (a minimal toolkit program beside this one: a timer at the same cycle that
// repaints the measured key's rectangle) is measured right after the runtime under the same load, on
// the same display, and the two longest gaps are printed side by side. Run it several times, since the
// longest gap is the figure a loaded machine scatters most. Goal under contention: the runtime's
// longest gap no worse than the baseline's.
//
// --flood N plays an application of ten terminal windows instead, N of whose rings (1..10) producers in
// this program keep full of text lines all the time; only the cycles are counted then.
//
// Goals on a desktop machine of today (Release build, dense screen, 10 ms): at least 95 cycles and 50
// frames a second, no gap over 50 ms, at most 5 ms of CPU per cycle, a variable on screen within two
// cycles. Ten flooded terminals at 50 ms: at least 19 cycles a second.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "dense_app.h"
#include "document/Documents.h"
#include "document/TextDataFile.h"
#include "engine/link/ComMem.h"

// Last: the X headers define names that clash with everything before.
#include "process_x.h"
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace zov;

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Starting, ending and finding programs, and the private X server, as the other outside benchmarks do.
using bench::cpu_seconds;
using bench::end_process;
using bench::PrivateX;
using bench::reaped;
using bench::spawn;
using bench::window_of;

// The pixels of a rectangle of the window as the X server holds them, boiled down to one number.
std::uint64_t pixels_hash(Display* d, Window w, const bench::DataKey& r) {
    XImage* image = XGetImage(d, w, r.x, r.y, static_cast<unsigned>(r.width), static_cast<unsigned>(r.height),
                              AllPlanes, ZPixmap);
    if (!image) return 0;
    std::uint64_t h = 1469598103934665603ull;
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) h = (h ^ XGetPixel(image, x, y)) * 1099511628211ull;
    XDestroyImage(image);
    return h;
}

struct Options {
    fs::path runtime;
    double seconds = 5;
    int cycle = 10;
    bool demo = false;
    bool quiet_keys = false;
    int flood = 0;  // rings kept full; 0: the dense screen or the demo
    fs::path write;
    int hogs = 0;
    bool baseline = false;
};

// Processes that keep a processor busy until they are ended.
class Hogs {
public:
    explicit Hogs(int count) {
        for (int i = 0; i < count; ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                volatile unsigned long n = 0;
                for (;;) n = n + 1;
            }
            if (pid > 0) pids_.push_back(pid);
        }
    }
    ~Hogs() {
        for (pid_t pid : pids_) end_process(pid);
    }
    Hogs(const Hogs&) = delete;
    Hogs& operator=(const Hogs&) = delete;

private:
    std::vector<pid_t> pids_;
};

// What one program showed while it was watched.
struct Watched {
    double seconds = 0;
    long cycles = 0;  // as the runtime counted them in the block; none for the baseline
    long frames = 0;
    double longest_gap = 0;
    double cpu = 0;
    std::vector<double> latency_ms, latency_cycles;
};

// What this program drives and watches.
struct Layout {
    fs::path file;
    fs::path cwd;
    int frame_var;            // changed all the time; its key shows every presented frame
    bench::DataKey frame_key;
    int probe_var;            // -1: no latency measured
    bench::DataKey probe_key;
};

// The dense application with every data key and object refreshed in each cycle, stored as file; the
// block gets its start values and full sample buffers.
void write_dense(const fs::path& file, SharedBlock& block, int cycle) {
    DocumentSet docs;
    AppData& a = *docs.A;
    bench::fill_dense(a, block);
    a.cycle_time = cycle;
    for (int i = 1; i <= a.key_count; ++i)
        if (a.keys[static_cast<std::size_t>(i)].mode & KeyModeBits::kData)
            a.keys[static_cast<std::size_t>(i)].mode |= KeyModeBits::kRefreshMode;
    for (int i = 1; i <= a.object_count; ++i) a.objects[static_cast<std::size_t>(i)].mode |= ObjectModeBits::kRefreshMode;
    std::strcpy(a.font_block.application_font, "DejaVu Sans 9");
    std::strcpy(a.font_block.alternate_font, "DejaVu Sans 9");
    std::strcpy(a.font_block.terminal_font, "DejaVu Sans Mono 9");
    write_text_data_file(wxString(file.string()), a, *docs.C, nullptr);
}

Layout lay_out_dense(const fs::path& folder, SharedBlock& block, int cycle) {
    Layout layout{folder / "dense.ndat", folder, 0, bench::dense_data_key(0), 99, bench::dense_data_key(99)};
    write_dense(layout.file, block, cycle);
    return layout;
}

// Ten terminal windows of 420 x 250 (fifos 0..9) over a 1280 x 1000 screen.
Layout lay_out_terminals(const fs::path& folder, int cycle) {
    DocumentSet docs;
    AppData& a = *docs.A;
    a.clear();
    a.application_width = 1280;
    a.application_height = 1000;
    a.cycle_time = cycle;
    WindowRecord& screen = a.windows[++a.window_count];
    screen.width = 1280, screen.height = 1000;
    screen.field_colour = 0xD0D0D0;
    screen.mode = WindowModeBits::kFillWindow;
    for (int f = 0; f < kTerminalCount; ++f) {
        WindowRecord& w = a.windows[++a.window_count];
        w.x = 5 + (f % 3) * 425, w.y = 5 + (f / 3) * 250;
        w.width = 420, w.height = 245;
        w.field_colour = 0x202020;
        w.text_colour = 0x40FF40;
        w.mode = WindowModeBits::kFillWindow | WindowModeBits::kActivateTerminal;
        w.fifo_number = f;
        w.text_zoom = 8;
    }
    std::strcpy(a.font_block.application_font, "DejaVu Sans 9");
    std::strcpy(a.font_block.alternate_font, "DejaVu Sans 9");
    std::strcpy(a.font_block.terminal_font, "DejaVu Sans Mono 9");
    Layout layout{folder / "terminals.ndat", folder, -1, {}, -1, {}};
    write_text_data_file(wxString(layout.file.string()), a, *docs.C, nullptr);
    return layout;
}

// Keeps the rings 0..n-1 full of numbered lines, as n user programs writing flat out would.
class Flood {
public:
    Flood(SharedBlock& block, int n) {
        for (int f = 0; f < n; ++f)
            producers_.emplace_back([this, &block, f] {
                TerminalFifo& fifo = block.terminals[f];
                long line = 0;
                std::string text;
                std::size_t at = 0;
                while (!stop_.load()) {
                    if (at == text.size()) {
                        text = "ring " + std::to_string(f) + " line " + std::to_string(++line) + " of the flood\r\n";
                        at = 0;
                    }
                    if ((atomic_load(fifo.flags) & kFifoOpen) != 0 && fifo_put(fifo, text[at])) ++at;
                    else std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
            });
    }
    ~Flood() {
        stop_.store(true);
        for (std::thread& t : producers_) t.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::vector<std::thread> producers_;
};

// The bundled demo as a fresh clone has it (examples/ beside build/bin), at the cycle asked for.
std::optional<Layout> lay_out_demo(const fs::path& folder, const fs::path& bin, int cycle) {
    fs::path source = fs::path(ZOV_SOURCE_DIR) / "examples" / "demo.ndat";
    std::ifstream in(source);
    if (!in) return std::nullopt;
    fs::create_directories(folder / "examples");
    fs::create_directories(folder / "build");
    fs::create_directory_symlink(bin, folder / "build" / "bin");
    std::ofstream out(folder / "examples" / "demo.ndat");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("s:rt!", 0) == 0) line = "s:rt! " + std::to_string(cycle);
        out << line << '\n';
    }
    // The counter key "Zaehler" (variable 203); nothing here is probed.
    return Layout{folder / "examples" / "demo.ndat", folder / "examples", 203, {205, 94, 185, 28}, -1, {}};
}

void drive_data_keys(SharedBlock& block, int step, const Layout& layout) {
    for (int v = 0; v < 100; ++v)
        if (v != layout.frame_var && v != layout.probe_var) set_var(&block, v, v * 37 + step);
    for (int v = 100; v < 200; ++v)
        if (v != layout.probe_var) set_fvar(&block, v, static_cast<float>(v) * 0.37f + 0.01f * static_cast<float>(step));
}

// The cycles the runtime counted since the last call.
long take_cycles(SharedBlock& block) { return std::atomic_ref<std::int32_t>(block.heartbeat).exchange(0); }

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The top-level window of the process, waited for up to 30 s while the block's heartbeat is taken.
Window wait_for_window(Display* d, pid_t pid, SharedBlock& block) {
    Window w = 0;
    for (auto end = Clock::now() + std::chrono::seconds(30); d && !w && Clock::now() < end;) {
        take_cycles(block);  // above 100 the runtime would take its owner for gone
        w = window_of(d, pid);
        if (!w) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return w;
}

// Watches the frame key of the window (and, for the runtime, the cycles and the probe) for the
// options' seconds after a second of warming up, driving the block as a user program would.
Watched watch(Display* d, Window w, pid_t pid, SharedBlock& block, const Layout& layout, const Options& options,
              bool probe) {
    int step = 0;
    for (auto end = Clock::now() + std::chrono::seconds(1); Clock::now() < end;) {
        if (!options.quiet_keys) drive_data_keys(block, ++step, layout);
        set_var(&block, layout.frame_var, ++step);
        take_cycles(block);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    Watched result;
    std::uint64_t frame_pixels = pixels_hash(d, w, layout.frame_key);
    bool probing = false;
    std::uint64_t probe_before = 0;
    long probe_cycles = 0;
    int probe_value = 0;
    Clock::time_point probe_start, next_probe = Clock::now();

    const double cpu_start = cpu_seconds(pid);
    const Clock::time_point start = Clock::now();
    Clock::time_point last_frame = start;
    const Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.seconds));
    while (Clock::now() < end && ::waitpid(pid, nullptr, WNOHANG) == 0) {
        if (!options.quiet_keys) drive_data_keys(block, ++step, layout);
        set_var(&block, layout.frame_var, ++step);
        result.cycles += take_cycles(block);

        const std::uint64_t now_pixels = pixels_hash(d, w, layout.frame_key);
        const Clock::time_point now = Clock::now();
        if (now_pixels != frame_pixels) {
            ++result.frames;
            result.longest_gap = std::max(result.longest_gap, ms_between(last_frame, now));
            last_frame = now;
            frame_pixels = now_pixels;
        }

        if (probe && layout.probe_var >= 0) {
            if (!probing && now >= next_probe) {
                probe_before = pixels_hash(d, w, layout.probe_key);
                set_var(&block, layout.probe_var, probe_value = (probe_value + 7919) % 100000);
                probe_start = Clock::now();
                probe_cycles = result.cycles;
                probing = true;
            } else if (probing && pixels_hash(d, w, layout.probe_key) != probe_before) {
                const Clock::time_point seen = Clock::now();
                result.latency_ms.push_back(ms_between(probe_start, seen));
                result.latency_cycles.push_back(
                    static_cast<double>(result.cycles + atomic_load(block.heartbeat) - probe_cycles));
                probing = false;
                next_probe = seen + std::chrono::milliseconds(50);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    result.seconds = ms_between(start, Clock::now()) / 1000.0;
    result.cycles += take_cycles(block);
    result.cpu = cpu_seconds(pid) - cpu_start;
    result.longest_gap = std::max(result.longest_gap, ms_between(last_frame, Clock::now()));
    return result;
}

void print_runtime(const Watched& r, const Options& options, const Layout& layout) {
    std::printf("%s at %d ms, %.1f s, runtime %s%s\n", options.demo ? "demo" : "dense screen (1024 x 768)",
                options.cycle, r.seconds, options.runtime.string().c_str(),
                options.hogs ? (", " + std::to_string(options.hogs) + " processor hogs beside it").c_str() : "");
    std::printf("cycles per second:        %7.1f (nominal %.1f)\n", r.cycles / r.seconds, 1000.0 / options.cycle);
    std::printf("frames presented per s:   %7.1f\n", r.frames / r.seconds);
    std::printf("longest gap between frames: %5.0f ms\n", r.longest_gap);
    std::printf("CPU per cycle:            %7.2f ms (%.0f %% of one processor)\n",
                r.cycles ? 1000.0 * r.cpu / r.cycles : 0.0, 100.0 * r.cpu / r.seconds);
    if (!r.latency_ms.empty())
        std::printf("variable to pixels:       %7.1f ms median, %.1f ms worst; %.0f cycles median, %.0f worst (%zu probes)\n",
                    median(r.latency_ms), *std::max_element(r.latency_ms.begin(), r.latency_ms.end()),
                    median(r.latency_cycles), *std::max_element(r.latency_cycles.begin(), r.latency_cycles.end()),
                    r.latency_ms.size());
    else if (layout.probe_var >= 0)
        std::printf("variable to pixels:       never seen\n");
}

void print_baseline(const Watched& r) {
    std::printf("baseline bare_frame, %.1f s: frames presented per s %.1f, longest gap %.0f ms, CPU %.0f %% of one processor\n",
                r.seconds, r.frames / r.seconds, r.longest_gap, 100.0 * r.cpu / r.seconds);
}

std::string gaps_text(std::vector<double> gaps) {
    std::sort(gaps.begin(), gaps.end());
    std::string text;
    for (double g : gaps) text += (text.empty() ? "" : " / ") + std::to_string(static_cast<long>(g + 0.5));
    return text + " ms";
}

// Ten terminal windows, `options.flood` of whose rings are kept full: only the cycles count.
void measure_flood(SharedBlock& block, pid_t runtime, const Options& options) {
    const Flood flood(block, options.flood);
    for (auto end = Clock::now() + std::chrono::seconds(1); Clock::now() < end;) {
        take_cycles(block);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    long cycles = 0;
    const double cpu_start = cpu_seconds(runtime);
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(options.seconds));
    while (Clock::now() < end && ::waitpid(runtime, nullptr, WNOHANG) == 0) {
        cycles += take_cycles(block);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const double elapsed = ms_between(start, Clock::now()) / 1000.0;
    cycles += take_cycles(block);
    const double cpu = cpu_seconds(runtime) - cpu_start;
    std::printf("%d flooded terminal rings at %d ms, %.1f s, runtime %s\n", options.flood, options.cycle, elapsed,
                options.runtime.string().c_str());
    std::printf("cycles per second:        %7.1f (nominal %.1f)\n", cycles / elapsed, 1000.0 / options.cycle);
    std::printf("CPU per cycle:            %7.2f ms (%.0f %% of one processor)\n",
                cycles ? 1000.0 * cpu / cycles : 0.0, 100.0 * cpu / elapsed);
}

int run(const Options& options) {
    PrivateX x;
    if (!x.start()) {
        std::fputs("cycle_bench: cannot start Xvfb\n", stderr);
        return 1;
    }
    const std::string block_name = "zov_cycle_bench_" + std::to_string(::getpid());
    const fs::path folder = fs::temp_directory_path() / block_name;
    fs::create_directories(folder);
    int result = 1;
    {
        ComMem link(block_name);  // owner: the runtime counts the heartbeat up
        SharedBlock& block = *link.block();
        std::optional<Layout> layout;
        if (options.flood > 0) layout = lay_out_terminals(folder, options.cycle);
        else if (options.demo) layout = lay_out_demo(folder, options.runtime.parent_path(), options.cycle);
        else layout = lay_out_dense(folder, block, options.cycle);
        if (!layout) {
            std::fputs("cycle_bench: the demo file is missing\n", stderr);
            fs::remove_all(folder);
            return 1;
        }
        Display* d = XOpenDisplay(nullptr);
        // A window that goes while it is looked at is no reason to end.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        std::vector<double> runtime_gaps, baseline_gaps;
        const pid_t runtime =
            spawn({options.runtime.string(), layout->file.string()},
                  {"ZOV_SHM_NAME=" + block_name, "HOME=" + folder.string(), "ZOV_SHUTDOWN_CMD=false",
                   "ZOV_BOARD_LIBRARY=" + (options.runtime.parent_path() / "libzov_simboard.so").string()},
                  layout->cwd);
        const Window w = wait_for_window(d, runtime, block);
        if (w && options.flood > 0) {
            measure_flood(block, runtime, options);
            result = 0;
        } else if (w) {
            {
                const Hogs hogs(options.hogs);
                const Watched r = watch(d, w, runtime, block, *layout, options, true);
                print_runtime(r, options, *layout);
                runtime_gaps.push_back(r.longest_gap);
            }
            result = 0;
        } else {
            std::fputs("cycle_bench: the runtime showed no window\n", stderr);
        }
        atomic_store(block.quitAll, 1);
        if (!reaped(runtime, std::chrono::seconds(5))) end_process(runtime);

        if (options.baseline && options.flood == 0 && result == 0) {
            const bench::DataKey& k = layout->frame_key;
            const pid_t bare = spawn({(options.runtime.parent_path() / "bare_frame").string(), "--cycle",
                                      std::to_string(options.cycle), "--rect", std::to_string(k.x),
                                      std::to_string(k.y), std::to_string(k.width), std::to_string(k.height)},
                                     {}, folder);
            if (const Window bw = wait_for_window(d, bare, block)) {
                const Hogs hogs(options.hogs);
                const Watched r = watch(d, bw, bare, block, *layout, options, false);
                print_baseline(r);
                baseline_gaps.push_back(r.longest_gap);
            } else {
                std::fputs("cycle_bench: bare_frame showed no window\n", stderr);
                result = 1;
            }
            end_process(bare);
        }
        if (options.baseline && !runtime_gaps.empty() && !baseline_gaps.empty())
            std::printf("longest gap%s: runtime %s, baseline bare_frame %s\n",
                        options.hogs ? (" with " + std::to_string(options.hogs) + " hogs").c_str() : "",
                        gaps_text(runtime_gaps).c_str(), gaps_text(baseline_gaps).c_str());
        if (d) XCloseDisplay(d);
        atomic_store(block.quitAll, 1);
        link.detach();
    }
    fs::remove_all(folder);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    options.runtime = fs::canonical("/proc/self/exe").parent_path() / "zov_wxrun";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runtime" && i + 1 < argc) options.runtime = fs::absolute(argv[++i]);
        else if (arg == "--seconds" && i + 1 < argc) options.seconds = std::max(0.5, std::atof(argv[++i]));
        else if (arg == "--cycle" && i + 1 < argc) options.cycle = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--demo") options.demo = true;
        else if (arg == "--quiet-keys") options.quiet_keys = true;
        else if (arg == "--flood" && i + 1 < argc) options.flood = std::clamp(std::atoi(argv[++i]), 1, kTerminalCount);
        else if (arg == "--write" && i + 1 < argc) options.write = argv[++i];
        else if (arg == "--hogs" && i + 1 < argc) options.hogs = std::max(0, std::atoi(argv[++i]));
        else if (arg == "--baseline") options.baseline = true;
        else {
            std::fputs("usage: cycle_bench [--runtime PATH] [--seconds N] [--cycle MS] [--demo] [--quiet-keys]\n"
                       "                   [--hogs N] [--baseline]\n"
                       "       cycle_bench --flood N [--runtime PATH] [--seconds N] [--cycle MS]\n"
                       "       cycle_bench --write FILE [--cycle MS]\n",
                       stderr);
            return 2;
        }
    }
    if (!options.write.empty()) {
        auto block = std::make_unique<SharedBlock>();
        std::memset(block.get(), 0, sizeof(SharedBlock));
        write_dense(options.write, *block, options.cycle);
        return 0;
    }
    return run(options);
}
