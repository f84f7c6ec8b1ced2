// Starts the editor and the runtime on an X server of its own, side by side with a bare toolkit program
// (start_bench_bare, built beside this one), and measures from outside how long each takes from its
// start until every window it shows carries its drawing (first paint), the CPU time it used until then,
// and its peak memory (the largest resident set, from the kernel when it has ended). The cases run
// alternated, round after round, so that a busy machine weighs on all alike.
//
//   start_bench [--rounds N] [--callgrind] [--bin FOLDER]
//   start_bench --write FOLDER      (only stores the dense screen and the two key screens)
//
// Cases: the bare program; the editor and the runtime on the bundled demo; the runtime on the dense
// application of redraw_bench; the runtime and the editor on a screen of 10 and of 4,095 keys, whose
// difference gives the start-up per key. --callgrind runs each case once under callgrind and prints the
// instructions counted until the first paint instead (the steady figure on a busy machine; slow).
//
// Goals: the editor's first paint on the demo at most 1.5 times the bare program's, the runtime's at
// most 1.2 times; at most 10 us of start-up per key; peak memory at most 1.3 times the bare program's.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "dense_app.h"
#include "document/Documents.h"
#include "document/ModeBits.h"
#include "document/Text.h"
#include "document/TextDataFile.h"
#include "engine/link/ComMem.h"
// Last: the X headers define names that clash with everything before.
#include "process_x.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using namespace zov;

double ms_between(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

double load_average() {
    double load[1] = {0};
    return ::getloadavg(load, 1) == 1 ? load[0] : 0.0;
}

struct Case {
    std::string name;
    std::vector<std::string> args;  // args[0]: the program
    fs::path cwd;
    std::size_t windows;  // top-level windows that must show their drawing
};

struct Sample {
    double wall_ms = 0;
    double cpu_ms = 0;
    double peak_mb = 0;
    double instructions = 0;  // --callgrind only
};

// A screen of n keys (n <= 4095) in a grid on two windows filling 1024 x 768, each with a frame, a bevel
// and a short text, as screens of many small keys have.
void write_key_screen(const fs::path& file, int n) {
    DocumentSet docs;
    AppData& a = *docs.A;
    a.clear();
    a.application_width = 1024;
    a.application_height = 768;
    a.cycle_time = 100;
    // Two halves of two greys: every row of the drawing holds two colours, whatever the keys cover.
    for (int half = 0; half < 2; ++half) {
        WindowRecord& w = a.windows[static_cast<std::size_t>(++a.window_count)];
        w.x = half * 512, w.width = 512, w.height = 768;
        w.field_colour = half ? 0xB0B0B0 : 0xD0D0D0, w.mode = WindowModeBits::kFillWindow;
    }
    for (int i = 0; i < n; ++i) {
        KeyRecord& k = a.keys[static_cast<std::size_t>(++a.key_count)];
        k.x = (i % 64) * 16, k.y = (i / 64) * 12, k.width = 15, k.height = 11;
        k.key_code = static_cast<std::uint32_t>(i + 1);
        k.field_colour = 0xA0A0A0 + static_cast<std::uint32_t>(i % 7) * 0x000F0F00;
        k.text_zoom = 6;
        k.layer = 1;
        k.mode = KeyModeBits::kFillPick | KeyModeBits::kShowText | KeyModeBits::kOuterFrame |
                 KeyModeBits::kButtonLike | bench::frame(1);
        set_field_text(k.text, std::to_string(i + 1));
    }
    std::strcpy(a.font_block.application_font, "DejaVu Sans 9");
    std::strcpy(a.font_block.alternate_font, "DejaVu Sans 9");
    std::strcpy(a.font_block.terminal_font, "DejaVu Sans Mono 9");
    write_text_data_file(wxString(file.string()), a, *docs.C, nullptr);
}

void write_dense(const fs::path& file) {
    auto block = std::make_unique<SharedBlock>();
    std::memset(block.get(), 0, sizeof(SharedBlock));
    DocumentSet docs;
    AppData& a = *docs.A;
    bench::fill_dense(a, *block);
    std::strcpy(a.font_block.application_font, "DejaVu Sans 9");
    std::strcpy(a.font_block.alternate_font, "DejaVu Sans 9");
    std::strcpy(a.font_block.terminal_font, "DejaVu Sans Mono 9");
    write_text_data_file(wxString(file.string()), a, *docs.C, nullptr);
}

// The bundled demo as a fresh clone has it (examples/ beside build/bin), so that the programs it starts
// are found.
bool lay_out_demo(const fs::path& folder, const fs::path& bin) {
    const fs::path source = fs::path(ZOV_SOURCE_DIR) / "examples" / "demo.ndat";
    if (!fs::exists(source)) return false;
    fs::create_directories(folder / "examples");
    fs::create_directories(folder / "build");
    fs::create_directory_symlink(bin, folder / "build" / "bin");
    fs::copy_file(source, folder / "examples" / "demo.ndat");
    return true;
}

// A complete configuration of the editor (a missing key would stop the start with a message): the
// drawing window top left, the main frame right of the widest application drawn here.
void write_editor_configuration(const fs::path& home) {
    std::ofstream out(home / ".zov_wx");
    for (const char* key : {"ToolFont", "LastFile", "PixMapDir", "BitMapDir", "ImageDir", "MusterDir", "PlottDir",
                            "FunctionDir", "UserDir"})
        out << key << "=\n";
    out << "default_key_dx=100\ndefault_key_dy=40\ndefault_key_mode=0\ndefault_key_fcolor=0\n"
           "default_key_tcolor=0\ndefault_key_amode=0\ndefault_key_afcolor=0\ndefault_key_atcolor=0\n"
           "default_win_dx=200\ndefault_win_dy=100\ndefault_win_fcolor=0\ndefault_win_tcolor=0\n"
           "default_win_mode=4\ndefault_obj_dx=100\ndefault_obj_dy=100\ndefault_obj_fcolor=0\n"
           "default_obj_tcolor=0\ndefault_obj_mode=0\nZovStartmode=0\n"
           "comwin_xposition=1100\ncomwin_yposition=0\ncomwin_width=460\ncomwin_height=380\n"
           "drawwin_xposition=0\ndrawwin_yposition=0\ndrawwin_width=300\ndrawwin_height=200\n";
    for (const char* graph : {"comgra", "actgra"})
        out << graph << "_xposition=100\n" << graph << "_yposition=50\n" << graph << "_width=200\n" << graph
            << "_height=200\n";
    out << "systxt_xposition=300\nsystxt_yposition=600\nsystxt_width=900\nsystxt_height=300\n";
}

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }  // a window may go while it is read

// Whether the window shows a drawing: three rows across it hold more than one colour (a window not yet
// painted shows the black root behind it).
bool painted(Display* d, Window w) {
    XWindowAttributes at;
    if (!XGetWindowAttributes(d, w, &at) || at.map_state != IsViewable || at.width < 2 || at.height < 4) return false;
    for (int k = 1; k <= 3; ++k) {
        XImage* image = XGetImage(d, w, 0, at.height * k / 4, static_cast<unsigned>(at.width), 1, AllPlanes, ZPixmap);
        if (!image) return false;
        const unsigned long first = XGetPixel(image, 0, 0);
        bool mixed = false;
        for (int x = 1; x < at.width && !mixed; ++x) mixed = XGetPixel(image, x, 0) != first;
        XDestroyImage(image);
        if (mixed) return true;
    }
    return false;
}

// The instructions of a callgrind dump: its "summary:" (or "totals:") line.
double dump_instructions(const fs::path& file) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0)
            return std::atof(line.substr(line.find(':') + 1).c_str());
    return 0;
}

// One start of a case: until the first paint, then two seconds more (what a start builds and loads
// late stays: the peak is the settled size), then the request to end.
std::optional<Sample> run_once(const Case& c, const fs::path& folder, Display* d, bool callgrind, int serial) {
    const std::string block_name = "zov_start_bench_" + std::to_string(::getpid()) + "_" + std::to_string(serial);
    ComMem link(block_name);  // owner: a runtime counts the heartbeat up and would take it for gone above 100
    SharedBlock& block = *link.block();
    const auto take_cycles = [&] { std::atomic_ref<std::int32_t>(block.heartbeat).store(0); };
    std::vector<std::string> args = c.args;
    const fs::path dump = folder / ("callgrind." + std::to_string(serial));
    if (callgrind)
        args.insert(args.begin(), {"valgrind", "--tool=callgrind", "--callgrind-out-file=" + dump.string(),
                                   "--dump-instr=no", "--compress-strings=no"});
    const fs::path home = folder / ("home" + std::to_string(serial));
    fs::create_directories(home);
    write_editor_configuration(home);
    const fs::path bin = fs::path(c.args.front()).parent_path();

    const Clock::time_point start = Clock::now();
    const pid_t pid = bench::spawn(args,
                                   {"ZOV_SHM_NAME=" + block_name, "HOME=" + home.string(), "ZOV_SHUTDOWN_CMD=false",
                                    "ZOV_BOARD_LIBRARY=" + (bin / "libzov_simboard.so").string()},
                                   c.cwd);
    if (pid <= 0) return std::nullopt;
    std::optional<Sample> sample;
    const auto patience = std::chrono::seconds(callgrind ? 300 : 60);
    while (Clock::now() - start < patience && ::waitpid(pid, nullptr, WNOHANG) == 0) {
        take_cycles();
        const std::vector<Window> shown = bench::windows_of(d, pid);
        if (shown.size() >= c.windows &&
            std::all_of(shown.begin(), shown.end(), [&](Window w) { return painted(d, w); })) {
            sample = Sample{ms_between(start, Clock::now()), 1000.0 * bench::cpu_seconds(pid), 0, 0};
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (sample && callgrind) {
        const pid_t control = bench::spawn({"callgrind_control", "--dump=first-paint", std::to_string(pid)}, {}, {},
                                           ::open("/dev/null", O_WRONLY));
        if (control > 0) ::waitpid(control, nullptr, 0);
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().rfind(dump.filename().string() + ".", 0) == 0)
                sample->instructions = std::max(sample->instructions, dump_instructions(e.path()));
    }
    for (auto end = Clock::now() + std::chrono::seconds(2); sample && Clock::now() < end;) {
        take_cycles();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    rusage usage{};
    bench::end_process(pid, &usage);
    if (sample) sample->peak_mb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    atomic_store(block.quitAll, 1);  // the programs the demo started
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    link.detach();
    return sample;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Series {
    std::vector<double> wall, cpu, peak, instructions;
    void add(const Sample& s) {
        wall.push_back(s.wall_ms);
        cpu.push_back(s.cpu_ms);
        peak.push_back(s.peak_mb);
        instructions.push_back(s.instructions);
    }
};

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    bool callgrind = false;
    fs::path bin = fs::canonical("/proc/self/exe").parent_path();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--callgrind") callgrind = true;
        else if (arg == "--bin" && i + 1 < argc) bin = fs::absolute(argv[++i]);
        else if (arg == "--write" && i + 1 < argc) {
            const fs::path to = argv[++i];
            fs::create_directories(to);
            write_dense(to / "dense.ndat");
            write_key_screen(to / "keys10.ndat", 10);
            write_key_screen(to / "keys4095.ndat", kMaxKeys);
            return 0;
        } else {
            std::fputs("usage: start_bench [--rounds N] [--callgrind] [--bin FOLDER]\n"
                       "       start_bench --write FOLDER      (only stores the applications it starts)\n",
                       stderr);
            return 2;
        }
    }
    if (callgrind) rounds = 1;

    bench::PrivateX x;
    if (!x.start("2048x1536x24", {"-br"})) {  // room for the editor's two frames side by side
        std::fputs("start_bench: cannot start Xvfb\n", stderr);
        return 1;
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d) {
        std::fputs("start_bench: cannot open the display\n", stderr);
        return 1;
    }
    XSetErrorHandler(ignore_x_errors);

    const fs::path folder = fs::temp_directory_path() / ("zov_start_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    if (!lay_out_demo(folder, bin)) {
        std::fputs("start_bench: the demo file is missing\n", stderr);
        return 1;
    }
    write_dense(folder / "dense.ndat");
    write_key_screen(folder / "keys10.ndat", 10);
    write_key_screen(folder / "keys4095.ndat", kMaxKeys);

    const std::string editor = (bin / "zov_wx").string(), runtime = (bin / "zov_wxrun").string();
    const fs::path examples = folder / "examples";
    const fs::path demo = examples / "demo.ndat";
    const std::vector<Case> cases = {
        {"bare toolkit program", {(bin / "start_bench_bare").string()}, folder, 1},
        {"editor, demo", {editor, demo.string()}, examples, 2},
        {"runtime, demo", {runtime, demo.string()}, examples, 1},
        {"runtime, dense screen", {runtime, (folder / "dense.ndat").string()}, folder, 1},
        {"runtime, 10 keys", {runtime, (folder / "keys10.ndat").string()}, folder, 1},
        {"runtime, 4095 keys", {runtime, (folder / "keys4095.ndat").string()}, folder, 1},
        {"editor, 10 keys", {editor, (folder / "keys10.ndat").string()}, folder, 2},
        {"editor, 4095 keys", {editor, (folder / "keys4095.ndat").string()}, folder, 2},
    };

    const double load_before = load_average();
    std::map<std::string, Series> series;
    int serial = 0;
    for (const Case& c : cases) run_once(c, folder, d, false, ++serial);  // warm the file cache
    for (int r = 0; r < rounds; ++r)
        for (const Case& c : cases) {
            if (const std::optional<Sample> s = run_once(c, folder, d, callgrind, ++serial)) series[c.name].add(*s);
            else std::fprintf(stderr, "start_bench: %s showed no drawing\n", c.name.c_str());
        }
    const double load_after = load_average();
    XCloseDisplay(d);
    fs::remove_all(folder);

    const Series& base = series[cases.front().name];
    std::printf("start to first paint, %d round%s alternated; load average %.1f before, %.1f after\n", rounds,
                rounds == 1 ? "" : "s", load_before, load_after);
    if (callgrind) {
        const double b = median(base.instructions);
        std::printf("%-24s %16s %10s\n", "case", "instructions", "x bare");
        for (const Case& c : cases) {
            const double i = median(series[c.name].instructions);
            std::printf("%-24s %16.0f %9.2fx\n", c.name.c_str(), i, b > 0 ? i / b : 0.0);
        }
        for (const char* program : {"runtime", "editor"}) {
            const double per_key = (median(series[std::string(program) + ", 4095 keys"].instructions) -
                                    median(series[std::string(program) + ", 10 keys"].instructions)) /
                                   (kMaxKeys - 10);
            std::printf("start-up per key, %-8s %10.0f instructions\n", program, per_key);
        }
        return 0;
    }
    const auto fmt3 = [](const std::vector<double>& v) {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        char text[64];
        std::snprintf(text, sizeof text, "%5.0f /%5.0f /%5.0f", s.front(), median(s), s.back());
        return std::string(text);
    };
    std::printf("%-24s %-24s %10s %10s   %s\n", "case", "wall ms min/median/max", "CPU ms med", "peak MB", "x bare (wall, CPU, peak)");
    for (const Case& c : cases) {
        const Series& s = series[c.name];
        if (s.wall.empty()) continue;
        std::printf("%-24s %-24s %10.0f %10.1f   %.2fx %.2fx %.2fx\n", c.name.c_str(), fmt3(s.wall).c_str(), median(s.cpu),
                    median(s.peak), median(s.wall) / median(base.wall), median(s.cpu) / median(base.cpu),
                    median(s.peak) / median(base.peak));
    }
    for (const char* program : {"runtime", "editor"}) {
        const Series& many = series[std::string(program) + ", 4095 keys"];
        const Series& few = series[std::string(program) + ", 10 keys"];
        std::printf("start-up per key, %-8s %6.1f us wall, %6.1f us CPU\n", program,
                    1000.0 * (median(many.wall) - median(few.wall)) / (kMaxKeys - 10),
                    1000.0 * (median(many.cpu) - median(few.cpu)) / (kMaxKeys - 10));
    }
    std::puts("goals: editor on the demo at most 1.5x bare, runtime at most 1.2x; at most 10 us a key; peak at most 1.3x");
    return 0;
}
