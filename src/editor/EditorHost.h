// The editor's side of the seam around a run: the main frame hidden while it plays, the previous page
// selected when it stops, the editor ended when the program ends.
#pragma once

#include "engine/RunHost.h"

class wxFrame;
class wxNotebook;

namespace zov {

class EditorEnd;

class EditorRunHost final : public RunHost {
public:
    // The frame and notebook may be missing in tests; end closes the editor when a run ends it.
    EditorRunHost(wxFrame* main_frame, wxNotebook* notebook, EditorEnd* end)
        : main_frame_(main_frame), notebook_(notebook), end_(end) {}

    RunProgram program() const override { return RunProgram::Editor; }
    void hide_main_frame() override;
    // Raises the main frame and selects the page with notification, so the page is refreshed.
    void show_page(EditorPage page) override;
    void show_main_frame() override;
    void close_program(RunDrawSink* drawing) override;

private:
    wxFrame* main_frame_;
    wxNotebook* notebook_;
    EditorEnd* end_;
};

}  // namespace zov
