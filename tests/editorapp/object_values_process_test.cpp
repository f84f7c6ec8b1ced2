// The object panel's "values" in zov_wx as a process, tried as a new user would with real clicks and
// keys on an X server of the test's own:
// - a round instrument: max 50, "set scale", "new", "long" unticked (the drawing loses the long ticks
//   while the scale dialog is still open), OK, OK, stored through the main page: the stored object
//   holds 00050.00 and points at a user scale without the long-tick flag; the same edits cancelled at
//   the value dialog store the object line as it was;
// - an oscilloscope without a set-up record: "set ini", in its set-up dialog "continous", a time base,
//   a trigger level and the first channel's colour through the colour picker, OK, OK, stored: the
//   set-up line comes before the object's line with the object's id, data index and words; played by
//   zov_wxrun, the twenty shared variables from the data index hold those words.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <boost/interprocess/shared_memory_object.hpp>

#include "document/AppData.h"

namespace {

using namespace editor_process;

// Places in a 700 x 600 main frame.
constexpr int kObjTab[] = {297, 23};
constexpr int kKindBox[] = {560, 67};  // white on the obj page, grey on the main page
constexpr int kValuesButton[] = {627, 326};
constexpr int kStoreFile[] = {577, 431};  // on the main page

// Places in the value dialog of a round instrument and of an oscilloscope, from its top left.
constexpr int kMaxField[] = {150, 47};
constexpr int kSetScale[] = {110, 224};
constexpr int kSetIni[] = {103, 22};
// White places in a field of each dialog, beside the field's text: the dialog is painted.
constexpr int kGaugeValuesPainted[] = {98, 40};
constexpr int kScopeValuesPainted[] = {133, 222};
constexpr int kScalePainted[] = {673, 72};
constexpr int kSetUpPainted[] = {151, 110};
// OK and Cancel of every dialog on the frame, from the dialog's bottom right.
constexpr int kOkFromCorner[] = {60, 23};
constexpr int kCancelFromCorner[] = {152, 23};

// In the scale dialog, from its top left.
constexpr int kNewScale[] = {239, 32};
constexpr int kLongBox[] = {28, 200};

// In the diagram set-up dialog, from its top left.
constexpr int kContinous[] = {146, 43};
constexpr int kTriggerLevel[] = {326, 91};
constexpr int kTimeBase[] = {164, 116};
constexpr int kChannel1Colour[] = {329, 187};

// In the toolkit's colour chooser, from its top left: "+" of the palette view; the hexadecimal entry
// of the custom view it opens, and "Select" from the bottom right of the grown chooser.
constexpr int kCustomColour[] = {36, 236};
constexpr int kColourEntry[] = {289, 28};
constexpr int kSelectFromCorner[] = {50, 25};

// The instrument of gauge.ndat in the drawing: 180 x 180 at (100, 10).
constexpr int kGauge[] = {100, 10, 180, 180};

constexpr std::uint32_t kPicked = 0x10C0F0;  // as the screen gives it: red 0x10, green 0xC0, blue 0xF0
constexpr std::int32_t kTimeBaseValue = 250;
constexpr std::int32_t kTriggerLevelValue = -30;

// The lines `zovfile dump` lists of a stored file, in file order; none while it is missing or unreadable.
std::vector<std::string> dumped(const fs::path& file) {
    std::vector<std::string> lines;
    if (!fs::exists(file)) return lines;
    const spawn::Result dump = spawn::run((spawn::bin_dir() / "zovfile").string(), {"dump", file.string()});
    if (dump.exit != 0) return lines;
    std::istringstream in(dump.out);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}
std::vector<std::string> starting(const std::vector<std::string>& lines, const char* prefix) {
    std::vector<std::string> found;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0) found.push_back(l);
    return found;
}

std::string listing(const fs::path& folder) {
    std::string names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) names += " " + e.path().filename().string();
    return names;
}

bool block_exists(const std::string& name) {
    try {
        boost::interprocess::shared_memory_object shm(boost::interprocess::open_only, name.c_str(),
                                                      boost::interprocess::read_only);
        return true;
    } catch (const boost::interprocess::interprocess_exception&) {
        return false;
    }
}

class ObjectValuesProcess : public EditorProcessHome {
protected:
    ObjectValuesProcess() : EditorProcessHome("objv") {
        configure(home_dir(), {{"comwin_width", "700"}, {"comwin_height", "600"}});
        for (const char* name : {"gauge.ndat", "scope.ndat"})
            fs::copy_file(fs::path(std::getenv("ZOV_TEST_DATA")) / "editorapp/fixtures" / name, work_dir() / name);
    }

    std::uint32_t screen_at(int x, int y) const {
        const std::vector<std::uint32_t> p = xwin::screen_pixels(x, y, 1, 1);
        return p.empty() ? 0xFFFFFFFFu : p[0];
    }
    void in_frame(const int (&place)[2]) const { click(editor.frame->x + place[0], editor.frame->y + place[1]); }
    static void in(const xwin::Window& w, const int (&place)[2]) { click(w.x + place[0], w.y + place[1]); }
    static void from_corner(const xwin::Window& w, const int (&place)[2]) {
        click(w.x + w.width - place[0], w.y + w.height - place[1]);
    }
    // A dialog of the editor once it is mapped and painted: white at `field` (in one of its text fields).
    xwin::Window dialog(const char* title, const int (&field)[2]) const {
        std::optional<xwin::Window> w;
        EXPECT_TRUE(spawn::eventually([&] { return (w = window_titled(editor.process->pid(), title)).has_value(); }))
            << "no dialog \"" << title << "\"";
        if (!w) return {};
        EXPECT_TRUE(spawn::eventually([&] { return screen_at(w->x + field[0], w->y + field[1]) == kMenuWhite; }))
            << "\"" << title << "\" was not painted";
        return *w;
    }
    void closed(const char* title) const {
        ASSERT_TRUE(spawn::eventually([&] { return !window_titled(editor.process->pid(), title); }))
            << "\"" << title << "\" stayed open";
    }
    // Replaces a field's text, as a user would.
    static void retype(int x, int y, const std::string& text) {
        click(x, y);
        wxUIActionSimulator keys;
        keys.Char(WXK_END);
        for (int i = 0; i < 12; ++i) keys.Char(WXK_BACK);
        keys.Text(text.c_str());
    }

    void open_values(const char* file) {
        ASSERT_NO_FATAL_FAILURE(editor.start(work_dir() / file, options()));
        in_frame(kObjTab);
        ASSERT_TRUE(spawn::eventually([&] {
            return screen_at(editor.frame->x + kKindBox[0], editor.frame->y + kKindBox[1]) == kMenuWhite;
        })) << "the obj page did not come up";
        in_frame(kValuesButton);
    }
    // Through the main page under a new name; the lines once the file is there whole.
    std::vector<std::string> store(const char* name) {
        editor.main_page();
        EXPECT_TRUE(spawn::eventually([&] {
            return screen_at(editor.frame->x + kKindBox[0], editor.frame->y + kKindBox[1]) != kMenuWhite;
        })) << "the main page did not come up";
        in_frame(kStoreFile);
        editor.save_as(name);
        std::vector<std::string> lines;
        EXPECT_TRUE(spawn::eventually([&] { return !starting(lines = dumped(work_dir() / name), "o:").empty(); }))
            << name << " was not stored; the editor's windows:" << editor.open_windows() << "; the folder holds:"
            << listing(work_dir());
        return lines;
    }

    // "values" on the gauge, max 50, "set scale", "new", "long" unticked, OK; the value dialog is left open.
    xwin::Window edit_gauge() {
        open_values("gauge.ndat");
        const xwin::Window values = dialog("set round inst values", kGaugeValuesPainted);
        retype(values.x + kMaxField[0], values.y + kMaxField[1], "50");
        in(values, kSetScale);
        const xwin::Window scale = dialog("Scale Diag Entry", kScalePainted);
        const auto long_box = [&] { return xwin::screen_pixels(scale.x + kLongBox[0] - 8, scale.y + kLongBox[1] - 8, 17, 17); };
        const std::vector<std::uint32_t> greyed = long_box();
        in(scale, kNewScale);
        // The copy is a user definition: its boxes are offered.
        EXPECT_TRUE(spawn::eventually([&] { return long_box() != greyed; })) << "\"long\" stayed greyed after \"new\"";
        const std::vector<std::uint32_t> with_long = editor.pixels(kGauge[0], kGauge[1], kGauge[2], kGauge[3]);
        in(scale, kLongBox);
        EXPECT_TRUE(spawn::eventually([&] {
            return editor.pixels(kGauge[0], kGauge[1], kGauge[2], kGauge[3]) != with_long;
        })) << "the drawing kept the long ticks while the scale dialog was open";
        from_corner(scale, kOkFromCorner);
        closed("Scale Diag Entry");
        return values;
    }

    Editor editor;
};

TEST_F(ObjectValuesProcess, AMaximumAndANewScaleWithoutLongTicksAreStoredAndTheirCancelStoresTheObjectAsItWas) {
    {
        SCOPED_TRACE("OK");
        const xwin::Window values = edit_gauge();
        from_corner(values, kOkFromCorner);
        closed("set round inst values");
        const std::vector<std::string> lines = store("edited.ndat");
        const std::vector<std::string> objects = starting(lines, "o:");
        const std::vector<std::string> scales = starting(lines, "j:");
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_NE(objects[0].find(" 00050.00 "), std::string::npos) << objects[0];
        zov::ObjectRecord o{};
        ASSERT_TRUE(zov::AppData::parse_object_line(o, objects[0]));
        EXPECT_EQ(o.maximum_value, 50.0f);
        // The first user definition, the first "j:" line of the file.
        ASSERT_EQ(o.scale_index, zov::kScalePresetCount) << objects[0];
        ASSERT_EQ(scales.size(), 1u);
        zov::ScaleDefinition s{};
        ASSERT_TRUE(zov::AppData::parse_scale_line(s, scales[0]));
        EXPECT_EQ(s.flags & zov::ScaleFlags::kLongTicks, 0u) << scales[0];
        EXPECT_NE(s.flags & zov::ScaleFlags::kShortTicks, 0u) << scales[0];  // the rest of the copy stays
        EXPECT_NE(s.flags & zov::ScaleFlags::kPointer, 0u) << scales[0];
        editor.process.reset();
    }
    {
        SCOPED_TRACE("Cancel");
        // The fixture holds the id a store gives its only object, so its line is what a store writes.
        const std::vector<std::string> original = starting(dumped(work_dir() / "gauge.ndat"), "o:");
        ASSERT_EQ(original.size(), 1u);
        const xwin::Window values = edit_gauge();
        from_corner(values, kCancelFromCorner);
        closed("set round inst values");
        const std::vector<std::string> lines = store("cancelled.ndat");
        EXPECT_EQ(starting(lines, "o:"), original);
        EXPECT_TRUE(starting(lines, "j:").empty()) << "a definition no instrument uses was stored";
    }
}

TEST_F(ObjectValuesProcess, ASetUpMadeInTheEditorReachesTheSharedVariablesOfTheRuntime) {
    open_values("scope.ndat");
    const xwin::Window values = dialog("set scope values", kScopeValuesPainted);
    in(values, kSetIni);
    const xwin::Window setup = dialog("Ini Diagram Entry", kSetUpPainted);
    in(setup, kContinous);
    retype(setup.x + kTimeBase[0], setup.y + kTimeBase[1], std::to_string(kTimeBaseValue));
    retype(setup.x + kTriggerLevel[0], setup.y + kTriggerLevel[1], std::to_string(kTriggerLevelValue));

    // The first channel's colour through the picker: the chooser's custom view, a colour typed, "Select".
    in(setup, kChannel1Colour);
    std::optional<xwin::Window> chooser;
    ASSERT_TRUE(spawn::eventually([&] {
        return (chooser = window_titled(editor.process->pid(), "Pick a Color")).has_value() &&
               screen_at(chooser->x + kCustomColour[0], chooser->y + kCustomColour[1]) != kMenuWhite;
    })) << "no colour chooser";
    const int palette_height = chooser->height;
    in(*chooser, kCustomColour);
    ASSERT_TRUE(spawn::eventually([&] {
        chooser = window_titled(editor.process->pid(), "Pick a Color");
        return chooser && chooser->height != palette_height &&
               screen_at(chooser->x + kColourEntry[0], chooser->y + kColourEntry[1]) == kMenuWhite;
    })) << "the chooser's custom view did not come up";
    in(*chooser, kColourEntry);
    wxUIActionSimulator keys;
    keys.Char('a', wxMOD_CONTROL);
    keys.Text("#10C0F0");
    keys.Char(WXK_RETURN);
    from_corner(*chooser, kSelectFromCorner);
    closed("Pick a Color");
    ASSERT_TRUE(spawn::eventually([&] {
        return screen_at(setup.x + kChannel1Colour[0], setup.y + kChannel1Colour[1]) == kPicked;
    })) << "the picker does not show the picked colour";

    from_corner(setup, kOkFromCorner);
    closed("Ini Diagram Entry");
    from_corner(values, kOkFromCorner);
    closed("set scope values");

    const std::vector<std::string> lines = store("played.ndat");
    std::size_t setup_at = lines.size(), object_at = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("i:", 0) == 0 && setup_at == lines.size()) setup_at = i;
        if (lines[i].rfind("o:", 0) == 0 && object_at == lines.size()) object_at = i;
    }
    ASSERT_LT(object_at, lines.size());
    ASSERT_LT(setup_at, object_at) << "no set-up line before the object's line";
    ASSERT_EQ(starting(lines, "i:").size(), 1u);
    zov::ObjectRecord o{};
    ASSERT_TRUE(zov::AppData::parse_object_line(o, lines[object_at]));
    zov::DiagramSetupRecord r{};
    ASSERT_TRUE(zov::AppData::parse_setup_line(r, lines[setup_at]));
    EXPECT_EQ(r.owner_id, o.object_id);
    EXPECT_EQ(r.owner_id, 2);  // the only object after no keys
    EXPECT_EQ(r.data_index, 100);
    // Word 0: "continous" alone (the ticked "disable" is not stored), trigger channel 0; the colour word
    // 0xBBGGRR; every other word as a new record has it.
    std::array<std::int32_t, zov::kSetupValueCount> words{};
    words[0] = 1;
    words[1] = kTimeBaseValue;
    words[2] = kTriggerLevelValue;
    words[7] = 0xF0C010;
    for (int k = 0; k < zov::kSetupValueCount; ++k)
        EXPECT_EQ(r.values[k], words[static_cast<std::size_t>(k)]) << "word " << k << " of " << lines[setup_at];
    editor.process.reset();

    // Played with a block of its own: the run copies the record into variables 100 to 119 at its start.
    const std::string run_block = another_block("run");
    spawn::Options run_options = options_for(home_dir(), run_block);
    run_options.env.push_back({"ZOV_SHUTDOWN_CMD", "false"});
    spawn::Process runtime((spawn::bin_dir() / "zov_wxrun").string(), {(work_dir() / "played.ndat").string()},
                           run_options);
    ASSERT_TRUE(runtime.started());
    spawn::Options shm;
    shm.env = {{"ZOV_SHM_NAME", run_block}};
    const auto var = [&](int n) -> std::optional<std::int32_t> {
        const spawn::Result r = spawn::run((spawn::bin_dir() / "zovshm").string(), {"get", "var:" + std::to_string(n)}, shm);
        if (r.exit != 0) return std::nullopt;
        return static_cast<std::int32_t>(std::stoll(r.out));
    };
    ASSERT_TRUE(spawn::eventually([&] { return var(101) == kTimeBaseValue; })) << runtime.err();
    for (int k = 0; k < zov::kSetupValueCount; ++k)
        EXPECT_EQ(var(100 + k), words[static_cast<std::size_t>(k)]) << "variable " << 100 + k;
    EXPECT_EQ(var(120), 0);  // twenty and no more

    // Closed as a window manager would: the owner ends and takes its block with it.
    std::optional<xwin::Window> window;
    ASSERT_TRUE(spawn::eventually([&] {
        return (window = window_titled(runtime.pid(), (work_dir() / "played.ndat").string())).has_value();
    }));
    ASSERT_TRUE(xwin::request_close(window->id));
    EXPECT_EQ(runtime.wait_exit(), 0) << runtime.err();
    EXPECT_FALSE(block_exists(run_block));
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "object values process"); }
