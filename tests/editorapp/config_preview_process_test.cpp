// zov_wx as a process on an X server of the test's own: "configuration" with a size typed and OK
// pressed resizes the drawing window's X window and what it paints; "file preview" with a file clicked
// shows that file in the drawing window, and Cancel brings back the file opened before. Real clicks
// and key presses only.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace editor_process;

// Where the main page's buttons sit: the command column at the frame's right edge, counted up from
// "programm quit" at the bottom in steps of one button row.
constexpr int kColumnFromRight = 52;
constexpr int kQuitFromBottom = 26;
constexpr int kButtonRow = 30;
constexpr int kConfigurationFromBottom = kQuitFromBottom + kButtonRow;
constexpr int kFilePreviewFromBottom = kQuitFromBottom + 5 * kButtonRow;

constexpr std::uint32_t kGrey = 0xE0E0E0;

class ConfigPreviewProcess : public EditorProcessHome {
protected:
    ConfigPreviewProcess() : EditorProcessHome("cfgp") {
        // a.ndat is 300 x 200 with two keys, b.ndat 320 x 240.
        fs::copy_file(fs::path(std::getenv("ZOV_TEST_DATA")) / "editorapp/fixtures/keys.ndat", work_dir() / "a.ndat");
        fs::copy_file(fs::path(std::getenv("ZOV_TEST_DATA")) / "engine/fixtures/chain_b.ndat", work_dir() / "b.ndat");
    }

    // Starts zov_wx on a.ndat and waits for its main frame and drawing window.
    void start() {
        editor.emplace((spawn::bin_dir() / "zov_wx").string(), std::vector<std::string>{(work_dir() / "a.ndat").string()},
                       options());
        ASSERT_TRUE(editor->started());
        ASSERT_TRUE(spawn::eventually(
            [&] { return (frame = window_titled(editor->pid(), "Command Window")).has_value(); }, spawn::kStartPatience))
            << editor->err();
        ASSERT_TRUE(spawn::eventually([&] { return drawing_window().has_value(); }, spawn::kStartPatience))
            << editor->err();
        // Painted: a.ndat's window 1 is grey where no key is.
        ASSERT_TRUE(spawn::eventually([&] { return xwin::screen_pixels(5, 190, 1, 1) == std::vector{kGrey}; },
                                      spawn::kStartPatience));
    }

    std::optional<xwin::Window> drawing_window() const {
        for (const char* name : {"a.ndat", "b.ndat"})
            if (auto w = window_titled(editor->pid(), (work_dir() / name).string())) return w;
        return std::nullopt;
    }
    bool drawing_is(const char* name, int width, int height) const {
        const std::optional<xwin::Window> w = drawing_window();
        return w && w->title == (work_dir() / name).string() && w->width == width && w->height == height;
    }
    void click_main_button(int from_bottom) const {
        click(frame->x + frame->width - kColumnFromRight, frame->y + frame->height - from_bottom);
    }

    std::optional<spawn::Process> editor;
    std::optional<xwin::Window> frame;
};

// Replaces the text of the field under (x, y) with digits, as a user would.
void retype(int x, int y, const char* digits) {
    click(x, y);
    wxUIActionSimulator keys;
    keys.Char(WXK_END);
    for (int i = 0; i < 6; ++i) keys.Char(WXK_BACK);
    keys.Text(digits);
}

bool all_of_colour(const std::vector<std::uint32_t>& pixels, std::uint32_t colour) {
    if (pixels.empty()) return false;
    for (std::uint32_t p : pixels)
        if (p != colour) return false;
    return true;
}

TEST_F(ConfigPreviewProcess, ATypedSizeConfirmedWithOkResizesTheDrawingWindowAndItsPicture) {
    start();
    ASSERT_TRUE(drawing_is("a.ndat", 300, 200));
    ASSERT_FALSE(all_of_colour(xwin::screen_pixels(310, 210, 80, 180), kGrey));

    click_main_button(kConfigurationFromBottom);
    std::optional<xwin::Window> dialog;
    ASSERT_TRUE(spawn::eventually([&] { return (dialog = window_titled(editor->pid(), "Set configuration")).has_value(); }))
        << "no configuration dialog";
    // "whide" and "height" of the main window, then OK at the bottom right.
    retype(dialog->x + 262, dialog->y + 121, "500");
    retype(dialog->x + 436, dialog->y + 121, "400");
    click(dialog->x + dialog->width - 60, dialog->y + dialog->height - 23);

    ASSERT_TRUE(spawn::eventually([&] { return !window_titled(editor->pid(), "Set configuration"); }))
        << "OK left the dialog open";
    ASSERT_TRUE(spawn::eventually([&] { return drawing_is("a.ndat", 500, 400); }))
        << "the drawing window was not resized";
    // The grown part is painted from the grown picture, as the old part is.
    EXPECT_TRUE(spawn::eventually([&] { return all_of_colour(xwin::screen_pixels(310, 210, 80, 180), kGrey); }));
}

TEST_F(ConfigPreviewProcess, AClickedFileIsPreviewedAndCancelBringsBackTheFileOpenedBefore) {
    start();
    ASSERT_TRUE(drawing_is("a.ndat", 300, 200));
    // The left strip of the drawing stays uncovered by the preview dialog.
    const std::vector<std::uint32_t> before = xwin::screen_pixels(0, 0, 100, 200);
    ASSERT_FALSE(before.empty());

    click_main_button(kFilePreviewFromBottom);
    std::optional<xwin::Window> dialog;
    ASSERT_TRUE(spawn::eventually([&] { return (dialog = window_titled(editor->pid(), "file preview")).has_value(); }))
        << "no preview dialog";
    // The list opens in a.ndat's folder: "..", a.ndat, b.ndat, one row each.
    click(dialog->x + 62, dialog->y + 104);
    ASSERT_TRUE(spawn::eventually([&] { return drawing_is("b.ndat", 320, 240); })) << "b.ndat was not previewed";
    EXPECT_TRUE(spawn::eventually([&] { return xwin::screen_pixels(0, 0, 100, 200) != before; }));

    // Cancel, the right one of the three large buttons.
    click(dialog->x + dialog->width - 173, dialog->y + dialog->height - 131);
    ASSERT_TRUE(spawn::eventually([&] { return !window_titled(editor->pid(), "file preview"); }))
        << "Cancel left the dialog open";
    ASSERT_TRUE(spawn::eventually([&] { return drawing_is("a.ndat", 300, 200); })) << "a.ndat did not come back";
    EXPECT_TRUE(spawn::eventually([&] { return xwin::screen_pixels(0, 0, 100, 200) == before; }));
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "configuration and preview process"); }
