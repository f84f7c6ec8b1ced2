// zov_wx ended by SIGTERM, SIGINT and SIGHUP as a process, in the states where a modal loop runs: a box
// waiting for its answer (the first start's, before the frames exist) and each kind of property
// dialog of the key page open over the drawing. Every time: exit status 0, no sanitizer report, and the
// block it made is gone.
#include "common/PrivateDisplay.h"
#include "editorapp/editor_process_home.h"

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace editor_process;

bool block_exists(const std::string& name) { return fs::exists(spawn::kBlockFolder / name); }

// A clean end: status 0, nothing reported by the sanitizers, the block removed.
void expect_clean_end(spawn::Process& p, const std::string& block) {
    EXPECT_EQ(p.wait_exit(spawn::kStartPatience), 0) << p.err();
    EXPECT_FALSE(p.end_signal().has_value()) << "ended by signal " << p.end_signal().value_or(0) << "\n" << p.err();
    EXPECT_EQ(p.err().find("ERROR: AddressSanitizer"), std::string::npos) << p.err();
    EXPECT_EQ(p.err().find("runtime error"), std::string::npos) << p.err();
    EXPECT_FALSE(block_exists(block));
}

// The windows of the process other than these two.
std::vector<xwin::Window> others(pid_t pid, const xwin::Window& frame, const xwin::Window& drawing) {
    std::vector<xwin::Window> found;
    for (const xwin::Window& w : xwin::windows_of(pid))
        if (w.id != frame.id && w.id != drawing.id) found.push_back(w);
    return found;
}

class EditorSignalProcess : public EditorProcessHome {
protected:
    EditorSignalProcess() : EditorProcessHome("esig") {
        // New keys are 100 x 40, filled red.
        configure(home_dir(), {{"default_key_mode", "2"}, {"default_key_fcolor", "255"}, {"default_key_dx", "100"},
                               {"default_key_dy", "40"}});
        fs::copy_file(fs::path(std::getenv("ZOV_TEST_DATA")) / "runtime/fixtures/small.ndat", work_dir() / "s.ndat");
    }
};

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

TEST_F(EditorSignalProcess, ASignalWhileTheFirstStartsBoxWaitsEndsTheEditorCleanly) {
    for (const int sig : kSignals) {
        SCOPED_TRACE(sig);
        fs::remove(home_dir() / ".zov_wx");  // a first start: the box comes before the frames
        spawn::Process editor((spawn::bin_dir() / "zov_wx").string(), {}, options());
        ASSERT_TRUE(editor.started());
        ASSERT_TRUE(spawn::eventually([&] { return window_titled(editor.pid(), "weiter ?").has_value(); },
                                      spawn::kStartPatience))
            << editor.err();
        ASSERT_TRUE(block_exists(block_name));
        editor.signal(sig);
        expect_clean_end(editor, block_name);
        EXPECT_FALSE(fs::exists(home_dir() / ".zov_wx"));  // a signal writes no configuration
    }
}

// The key page's property buttons, from the main frame's top left, with the new key selected.
struct PropertyButton {
    const char* label;
    int x, y;
};
constexpr PropertyButton kPropertyButtons[] = {
    {"name", 191, 345}, {"mode", 233, 249}, {"text zoom", 191, 273}, {"x-pos", 191, 129}, {"field color", 233, 201},
};

TEST_F(EditorSignalProcess, ASignalWithAPropertyDialogOpenEndsTheEditorCleanly) {
    int n = 0;
    for (const PropertyButton& button : kPropertyButtons) {
        const int sig = kSignals[n++ % 3];
        SCOPED_TRACE(std::string(button.label) + " " + std::to_string(sig));
        Editor editor;
        ASSERT_NO_FATAL_FAILURE(editor.start(work_dir() / "s.ndat", options()));
        ASSERT_TRUE(block_exists(block_name));  // it made the block, so it removes it
        editor.key_page();
        editor.new_key();
        ASSERT_TRUE(spawn::eventually([&] { return editor.colour_at(190, 110) == 0xFF0000; })) << "no key drawn";
        std::vector<xwin::Window> open;
        ASSERT_TRUE(spawn::eventually([&] {
            if ((open = others(editor.process->pid(), *editor.frame, *editor.drawing)).empty())
                click(editor.frame->x + button.x, editor.frame->y + button.y);
            return !open.empty();
        })) << "no dialog for " << button.label << ";" << editor.open_windows();
        editor.process->signal(sig);
        expect_clean_end(*editor.process, block_name);
    }
}

}  // namespace

int main(int argc, char** argv) { return run_on_private_display(argc, argv, "editor signal process"); }
