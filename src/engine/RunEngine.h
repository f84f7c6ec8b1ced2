// The run engine: plays the application of the current document. Start commands, a cycle that keeps
// the heartbeat, redraws what asks for it, drains the terminals, repeats held keys and runs the loop
// commands, the follow-up of chain and sub-menu commands, and the end of the program.
//
// Everything here runs without a display: the toolkit side (TestMenue) only adds the cycle timer.
// What differs between the editor and the runtime, and everything that reaches outside the process,
// comes in through RunServices.
#pragma once

#include <array>
#include <cstdint>

#include <wx/string.h>

#include "engine/builtins/BuiltinFunctions.h"
#include "engine/link/ComMem.h"
#include "document/Documents.h"
#include "document/UserPrompt.h"
#include "engine/Platform.h"
#include "ZovClasses/RunDrawSink.h"
#include "engine/RunHost.h"
#include "engine/RunRules.h"

namespace zov {

// The timer that drives run_cycle; the toolkit's timer in the programs, a recorder in tests.
class CycleTimer {
public:
    virtual ~CycleTimer() = default;
    virtual void start_cycle_timer(int milliseconds) = 0;  // repeating
    virtual void stop_cycle_timer() = 0;
};

// Everything the engine works on besides its own state. All but the drawing window must be given;
// the editor creates its drawing window after the engine and attaches it then.
struct RunServices {
    DocumentSet* documents = nullptr;
    ComMem* link = nullptr;
    RunHost* host = nullptr;
    AppFileReader* files = nullptr;
    UserPrompt* prompt = nullptr;
    ProcessStarter* processes = nullptr;
    ShutdownLayer* shutdown = nullptr;
    RunDrawSink* drawing = nullptr;
};

class RunEngine {
public:
    // Throws std::invalid_argument when a required service is missing.
    RunEngine(const RunServices& services, CycleTimer& timer);
    virtual ~RunEngine() = default;
    RunEngine(const RunEngine&) = delete;
    RunEngine& operator=(const RunEngine&) = delete;

    // No key pressed, held-key repetition from the start, cycle time of the current document, no exit.
    void init_timer();

    // Starts a run of the current document: terminals, start commands, first drawing, the timer.
    void start_run();
    // Ends a test run (only while document A is on the test page) and returns to the previous page.
    void stop_run();
    // The set-up again after "chain to programm"; the timer keeps its period.
    void restart_run();

    // One timer tick; true when the program ended in it.
    bool run_cycle();
    // What the timer calls: a cycle unless none is due (no run, a cycle or the error box in progress).
    bool tick();

    // Draws every window, object and key of the current document layer by layer.
    void draw_all_layers(bool terminals_active);
    // draw_all_layers once document A allows drawing.
    void redraw_layers(bool terminals_active);

    // Runs the commands of the current document that the trigger selects for this key code.
    void execute_commands(std::uint32_t key_code, std::uint32_t trigger);
    // What the last pass asked for: a sub-menu's start, leaving it, a chain. Once; not followed again.
    void follow_up_run_result();

    // A left press and its release in the drawing window, on the test page only. The release comes
    // with the point of the press.
    void key_down(int x, int y);
    void key_up(int x, int y);

    void attach_drawing(RunDrawSink* drawing) { drawing_ = drawing; }
    RunDrawSink* drawing() const { return drawing_; }

    // The program "start programm" starts: this program's own executable.
    void set_executable_path(const wxString& path) { executable_path_ = path; }
    const wxString& executable_path() const { return executable_path_; }

    // The runtime's "programm quit" asks all programs to end; the next cycle acts on it.
    void request_exit(ExitRequest request) { exit_request_ = request; }
    ExitRequest exit_request() const { return exit_request_; }
    RunResult run_result() const { return run_result_; }
    bool running() const { return running_; }
    int cycle_time() const { return cycle_time_; }
    bool key_held() const { return key_held_; }
    const HeldKeyRepeat& held_key_repeat() const { return repeat_; }
    wxString chain_file() const;
    BuiltinFunctionTable& function_table() { return functions_; }

    // 1-based index of the key last found under the pointer; 0 none.
    int pressed_key() const { return pressed_key_; }
    void set_pressed_key(int index) { pressed_key_ = index; }

protected:
    DocumentSet& documents() const { return *documents_; }
    AppData& current() const { return *documents_->current; }
    SharedBlock& block() const { return *link_->block(); }
    void request_repaint();

private:
    void terminal_setup();
    void close_terminals(AppData& document);
    void copy_setup_values(AppData& document);
    void scale_to_display(AppData& document);
    void end_program();
    // Takes from each terminal's ring while its budget for this cycle lasts.
    void drain_terminals(AppData& document, std::array<TerminalBudget, kTerminalCount>& budgets);
    void draw_action_keys(AppData& document, int layer);
    // The commands of a pressed or released key and their follow-up; false when the run stopped or
    // the pass changed the document shown.
    bool run_key_commands(std::uint32_t key_code, std::uint32_t trigger);
    // The error box for a missing file; true when the user stopped the run.
    bool missing_file(const wxString& name);
    // A command of a pass; false when the pass ends after it.
    bool run_system_command(const CommandRecord& command, std::uint32_t trigger);

    DocumentSet* documents_;
    ComMem* link_;
    RunHost* host_;
    AppFileReader* files_;
    UserPrompt* prompt_;
    ProcessStarter* processes_;
    ShutdownLayer* shutdown_;
    RunDrawSink* drawing_;
    CycleTimer& timer_;

    int pressed_key_ = 0;
    bool key_held_ = false;
    HeldKeyRepeat repeat_;
    int cycle_time_ = kMinCycleTime;
    ExitRequest exit_request_ = ExitRequest::None;
    RunResult run_result_ = RunResult::None;
    wxString executable_path_;
    std::array<char, kTextFieldSize> chain_file_{};
    BuiltinFunctionTable functions_;

    bool running_ = false;
    std::uint64_t stop_count_ = 0;  // stops so far; a pass that sees it change goes no further
    bool in_cycle_ = false;
    bool prompt_open_ = false;
};

}  // namespace zov
