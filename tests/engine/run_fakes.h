// Recording stand-ins for everything the run engine reaches outside itself, and small builders for the
// documents the engine tests play.
#pragma once

#include "engine/RunEngine.h"
#include "common/TempDir.h"
#include "document/FakePrompt.h"
#include "document/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace zov::test {

// Converts to UTF-8, so text with non-ASCII characters compares byte for byte with UTF-8 literals
// in a test.
inline std::string narrow(const wxString& s) { return std::string(s.utf8_str()); }

// Every call as one line of text, in order.
class RecordingSink : public RunDrawSink {
public:
    // Drawing and window calls land here. Terminal characters go to terminal_text instead, and the
    // queries screen_mode, display_size, frame_rect and down_point answer from the fields below
    // without leaving a line. A test sets those fields before the engine asks.
    std::vector<std::string> log;
    std::map<int, std::string> terminal_text;  // characters per terminal number
    PixelSize char_size{8, 16};
    ScreenMode mode = ScreenMode::Normal;
    PixelSize display{1024, 768};
    ScreenRect frame{};
    ScreenPoint down{};

    void draw_window(const WindowRecord& w) override {
        log.push_back("window " + std::string(field_text(w.name)) + " mode " + std::to_string(w.mode));
    }
    void draw_object(const ObjectRecord& o) override {
        log.push_back("object " + std::string(field_text(o.name)) + " index " + std::to_string(o.own_index));
    }
    // The three unnamed numbers are dropped, so a test cannot see them in the log. A key named OK
    // with field_colour 3 gives "key OK colour 3", or "key OK colour 3 rotated".
    void draw_key(const KeyRecord& k, bool rotate, int, int, int) override {
        log.push_back("key " + std::string(field_text(k.name)) + " colour " + std::to_string(k.field_colour) +
                      (rotate ? " rotated" : ""));
    }
    // The first character for a terminal creates its entry. Since nothing is logged, the order of
    // characters relative to other calls is not kept.
    void terminal_put_char(char c, int t) override { terminal_text[t] += c; }
    // Logs the point size asked for but returns the same char_size whatever it is, so layout
    // results depend on the field and not on installed fonts.
    PixelSize terminal_char_size(int point_size) override {
        log.push_back("measure " + std::to_string(point_size));
        return char_size;
    }
    void redraw_all() override { log.push_back("redraw_all"); }
    void resize_buffer(int w, int h) override { log.push_back("resize " + std::to_string(w) + "x" + std::to_string(h)); }
    void set_client_size(int w, int h) override {
        log.push_back("client " + std::to_string(w) + "x" + std::to_string(h));
    }
    void set_title(const wxString& title) override { log.push_back("title " + narrow(title)); }
    void request_repaint() override { log.push_back("repaint"); }
    ScreenMode screen_mode() const override { return mode; }
    PixelSize display_size() const override { return display; }
    // std::to_string prints floats with six decimals, so expected lines must too: 1.5 and 2 give
    // "set_scale 1.500000 2.000000".
    void set_scale(float fx, float fy) override {
        log.push_back("set_scale " + std::to_string(fx) + " " + std::to_string(fy));
    }
    void scale_elements(float fx, float fy) override {
        log.push_back("scale_elements " + std::to_string(fx) + " " + std::to_string(fy));
    }
    ScreenRect frame_rect() const override { return frame; }
    ScreenPoint down_point() const override { return down; }
    void close_window(bool force) override { log.push_back(force ? "close forced" : "close"); }

    // Compares whole lines: count("redraw") does not count "redraw_all". Use has_prefix when the
    // rest of the line varies.
    int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
    bool has_prefix(const std::string& prefix) const {
        // rfind with position 0 can match only at the start of the line, so it serves as a
        // starts-with test.
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

class RecordingHost : public RunHost {
public:
    RunProgram kind = RunProgram::Editor;
    std::vector<std::string> log;
    RunProgram program() const override { return kind; }
    void hide_main_frame() override { log.push_back("hide"); }
    // The page is logged as the numeric value of its enumerator, so reordering EditorPage changes
    // the expected lines.
    void show_page(EditorPage page) override { log.push_back("page " + std::to_string(static_cast<int>(page))); }
    void show_main_frame() override { log.push_back("show"); }
    // Logs in the host first, then asks the sink to close without force, which a RecordingSink
    // logs as "close". Without a sink only the host's line appears.
    void close_program(RunDrawSink* drawing) override {
        log.push_back("close_program");
        if (drawing) drawing->close_window(false);
    }
};

// Reading a file fills the current document through a builder registered for its name.
class FakeFiles : public AppFileReader {
public:
    // Keeps a reference, so the document set must outlive this reader.
    explicit FakeFiles(DocumentSet& docs) : docs_(docs) {}
    // Keyed by bare file name without folder. Fill this before the engine reads the file.
    std::map<std::string, std::function<void(AppData&)>> builders;
    std::vector<std::string> log;

    void read_file_by_extension(const wxString& path) override { read("read", path); }
    void load_program(const wxString& path) override { read("load", path); }

private:
    // Both entry points end here and differ only in the logged word: loading "/tmp/x/next.abc"
    // while B is not current logs "load next.abc into A". The disk is never touched. The target is
    // whichever document is current at the time of the call, and it is not cleared first, so a
    // builder adds to what is there. A name without a builder is logged and leaves the document as
    // it was.
    void read(const std::string& how, const wxString& path) {
        const std::string name = std::filesystem::path(narrow(path)).filename().string();
        log.push_back(how + " " + name + (docs_.current == docs_.B.get() ? " into B" : " into A"));
        auto it = builders.find(name);
        if (it != builders.end()) it->second(*docs_.current);
    }
    DocumentSet& docs_;
};

using zov::testing::FakePrompt;  // the user's answers

class RecordingStarter : public ProcessStarter {
public:
    std::vector<std::vector<std::string>> starts;
    // Launches nothing and reports success. Arguments are stored one by one, so an argument
    // containing a space stays distinguishable from two arguments.
    bool start_process(const std::vector<wxString>& argv) override {
        std::vector<std::string> words;
        for (const auto& a : argv) words.push_back(narrow(a));
        starts.push_back(words);
        return true;
    }
};

class RecordingShutdown : public ShutdownLayer {
public:
    std::vector<ShutdownKind> requests;
    void request_shutdown(ShutdownKind kind) override { requests.push_back(kind); }
};

class ManualTimer : public CycleTimer {
public:
    // No real timer runs behind this; a test has to drive the cycles itself.
    bool running = false;
    int period = 0;
    int starts = 0;
    void start_cycle_timer(int ms) override {
        running = true;
        period = ms;
        ++starts;
    }
    // Leaves period and starts alone, so a test can still check them after the stop.
    void stop_cycle_timer() override { running = false; }
};

// ---- document builders ----

inline constexpr std::uint32_t fn(int slot, std::uint32_t trigger) {
    // The parts are merged with OR and no masking, so the slot must be non-negative and must not
    // overlap the kind or trigger bits.
    return CommandKind::INTERNAL | trigger | static_cast<std::uint32_t>(slot);
}
inline constexpr std::uint32_t sys(SystemCommand number, std::uint32_t trigger) {
    return CommandKind::SYSTEM | trigger | static_cast<std::uint32_t>(number);
}
inline constexpr std::uint32_t cond(ConditionKind kind, std::uint32_t trigger) {
    return CommandKind::CONDITION | trigger | static_cast<std::uint32_t>(kind);
}
inline constexpr std::uint32_t ext(std::uint32_t trigger) { return CommandKind::EXTERNAL | trigger; }

inline constexpr int kIncrement = 5;  // built-in slot: v[p1] += p2
inline constexpr int kSetwert = 1;    // v[p1] := p2
// The source comes first here, unlike kSetwert, whose target is p1: with p1 = 3 and p2 = 8, v[3]
// is copied to v[8].
inline constexpr int kCopy = 7;       // v[p2] := v[p1]

inline CommandRecord& add_command(AppData& d, std::uint32_t code_word, std::int32_t p1 = 0, std::int32_t p2 = 0,
                                  std::int32_t p3 = 0, std::int32_t p4 = 0, const std::string& file = "",
                                  std::uint32_t key_code = 0, const std::string& text = "") {
    // The count is raised before indexing, so in an empty document the first command sits at index
    // 1 and index 0 stays unused. The table must have room for the new index. The other add_
    // builders number their records the same way.
    CommandRecord& c = d.commands[++d.command_count];
    // Clears whatever the slot held before, so fields not set below have their defaults.
    c = CommandRecord{};
    c.code_word = code_word;
    c.key_code = key_code;
    // Parameters are taken as signed for convenience and stored by bit pattern: -1 becomes
    // 4294967295.
    c.p1 = static_cast<std::uint32_t>(p1);
    c.p2 = static_cast<std::uint32_t>(p2);
    c.p3 = static_cast<std::uint32_t>(p3);
    c.p4 = static_cast<std::uint32_t>(p4);
    set_field_text(c.file, file);
    set_field_text(c.text, text);
    return c;
}

// "increment v[var] by 1" under a trigger, the usual witness that a command ran.
inline CommandRecord& add_counter(AppData& d, int var, std::uint32_t trigger, std::uint32_t key_code = 0) {
    // Three runs raise v[var] by 3, so the variable tells how often the command ran, not just
    // whether it did.
    return add_command(d, fn(kIncrement, trigger), var, 1, 0, 0, "", key_code);
}

inline WindowRecord& add_window(AppData& d, const std::string& name, int x, int y, int w, int h, std::uint32_t mode = 0,
                                int layer = 0) {
    WindowRecord& r = d.windows[++d.window_count];
    r = WindowRecord{};
    set_name(r.name, name);
    r.x = x;
    r.y = y;
    r.width = w;
    r.height = h;
    r.mode = mode;
    r.layer = layer;
    // The reference points into the document's own table, so a test can set further fields on it
    // directly.
    return r;
}

inline KeyRecord& add_key(AppData& d, const std::string& name, int x, int y, int w, int h, std::uint32_t code,
                          std::uint32_t mode = 0, int layer = 0) {
    KeyRecord& k = d.keys[++d.key_count];
    k = KeyRecord{};
    set_name(k.name, name);
    k.x = x;
    k.y = y;
    k.width = w;
    k.height = h;
    // Matching this code is how a key ties to commands given the same key_code in add_command.
    k.key_code = code;
    k.mode = mode;
    k.layer = layer;
    return k;
}

inline ObjectRecord& add_object(AppData& d, const std::string& name, std::uint32_t mode = 0, int layer = 0) {
    ObjectRecord& o = d.objects[++d.object_count];
    o = ObjectRecord{};
    set_name(o.name, name);
    o.mode = mode;
    o.layer = layer;
    // own_index keeps its default here; set it through the returned reference if the number logged
    // by draw_object matters.
    return o;
}

// A folder of its own with empty files for the names the commands check.
class TempFolder {
public:
    explicit TempFolder(const std::string& tag) {
        // A space in the name, as in the folders users pick.
        path_ = spawn::make_own_folder("eng " + tag);
        // A constructor cannot use ASSERT_, which returns from the function, so a failure is
        // recorded and the test goes on. The errno text is evaluated only on failure.
        EXPECT_FALSE(path_.empty()) << std::strerror(errno);
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing, which inside a destructor
        // would end the test program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name, const std::string& content = "") const {
        const auto p = path_ / name;
        // Binary mode writes the content unchanged, and an existing file is overwritten. The
        // temporary stream closes at the end of this statement, so the file is complete before its
        // path is returned.
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    // Only composes the path and creates nothing, which suits names that should be absent or that
    // the tested code writes.
    std::string path(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& dir() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace zov::test
