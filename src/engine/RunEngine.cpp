/*
 * Plays the application held in the current document. start_run sets up terminals and key states,
 * runs the start commands, draws once and starts the timer; from then on tick drives run_cycle,
 * which redraws what asks for it, drains the terminals and runs the loop commands. Commands leave
 * their wish for another screen in run_result_, and follow_up_run_result carries it out after the
 * pass has ended. A stop can happen deep inside a command pass, so callers save stop_count_ before
 * the pass and give up when it has changed. Several processes share one block, whose heartbeat,
 * quitAll and processMask decide in each cycle whether this one goes on.
 */
#include "engine/RunEngine.h"

#include <algorithm>
#include <stdexcept>

#include <wx/defs.h>
#include <wx/filename.h>

#include "document/Text.h"
#include "engine/KeyRules.h"

namespace zov {

namespace {

// Layers run from 0 to 7 and are drawn in that order, so a higher layer covers a lower one. A
// record with a layer outside this range matches no pass of the loops and is not drawn by them.
constexpr int kLayers = 8;

// Key records are 1-based, so the loop starts at 1 and includes the last one. Only the run-state
// bits go; the rest of key_code stays, because commands are selected by it.
void clear_key_run_state(AppData& document) {
    const int keys = bounded_count(document.key_count, kMaxKeys);
    for (int i = 1; i <= keys; ++i) document.keys[i].key_code &= ~KeyCode::kRunStateMask;
}

// The held-key test includes the left and top edges.
bool contains(const KeyRecord& key, std::int32_t px, std::int32_t py) {
    // Widened to 64 bits so that x + width cannot overflow. The right and bottom edges are
    // outside: x = 10 with width 20 holds 10 to 29, and a width of 0 holds nothing.
    const std::int64_t x = key.x, y = key.y;
    return x <= px && px < x + key.width && y <= py && py < y + key.height;
}

// A directory does not count as a file here, and an empty name is answered without asking the file
// system.
bool file_exists(const wxString& name) { return !name.empty() && wxFileName::FileExists(name); }

// The program exactly as checked: a bare name would otherwise be searched along the PATH.
wxString program_path(const wxString& name) {
    wxFileName file(name);
    file.MakeAbsolute();
    return file.GetFullPath();
}

// Single elements drawn in one drawing context; ended only on the drawing window it began on.
class DrawPass {
public:
    explicit DrawPass(RunDrawSink* const& drawing) : drawing_(drawing), began_(drawing) {
        if (began_) began_->begin_pass();
    }
    ~DrawPass() {
        // A command run during the pass may lead to another drawing window being attached or to
        // none; the pass is then left alone rather than ended on a window that never began it.
        if (began_ && drawing_ == began_) began_->end_pass();
    }
    DrawPass(const DrawPass&) = delete;
    DrawPass& operator=(const DrawPass&) = delete;

private:
    // A reference to the engine's own pointer, so the destructor sees a later change; began_ is
    // the copy taken at the start to compare with.
    RunDrawSink* const& drawing_;
    RunDrawSink* began_;
};

// Holds a flag true for one scope and clears it on every way out, early returns and exceptions
// included. It sets false rather than the earlier value, so two of them must not be nested on the
// same flag.
class Flag {
public:
    explicit Flag(bool& flag) : flag_(flag) { flag_ = true; }
    ~Flag() { flag_ = false; }
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

private:
    bool& flag_;
};

}  // namespace

void RuntimeRunHost::close_program(RunDrawSink* drawing) {
    if (drawing) drawing->close_window(true);
}

RunEngine::RunEngine(const RunServices& services, CycleTimer& timer)
    : documents_(services.documents),
      link_(services.link),
      host_(services.host),
      files_(services.files),
      prompt_(services.prompt),
      processes_(services.processes),
      shutdown_(services.shutdown),
      drawing_(services.drawing),
      timer_(timer) {
    // The block is tested along with the link because block() dereferences it without a check. The
    // drawing window is left out: it may be attached later, so each use of drawing_ tests it
    // first. The throw has to come before init_timer, which already reads the current document.
    if (!documents_ || !link_ || !link_->block() || !host_ || !files_ || !prompt_ || !processes_ || !shutdown_)
        throw std::invalid_argument("run engine: a required service is missing");
    init_function_table(functions_);
    init_timer();
}

// Resets the engine's own values only; the timer itself is started in start_run.
void RunEngine::init_timer() {
    pressed_key_ = 0;
    repeat_.reset();
    cycle_time_ = effective_cycle_time(current().cycle_time);
    exit_request_ = ExitRequest::None;
}

wxString RunEngine::chain_file() const { return latin1_to_wx(field_text(chain_file_.data(), chain_file_.size())); }

void RunEngine::request_repaint() {
    if (drawing_) drawing_->request_repaint();
}

// ---- terminals ----

void RunEngine::terminal_setup() {
    AppData& a = *documents_->A;
    SharedBlock& b = block();
    // Slots fill from 0 in window order and are independent of the fifo number. If windows 2 and 5
    // ask for fifos 3 and 1, slot 0 reads fifo 3 and slot 1 reads fifo 1. The slot number is what
    // the drawing window gets with each character.
    a.terminal_count = 0;
    for (int t = 0; t < kTerminalCount; ++t) {
        a.terminals[t].active = 0;
        // The rings lie in the shared block, so only its owner closes them all; another process
        // resets just its own slots.
        if (link_->owner()) b.terminals[t].flags = 0;
    }
    const int windows = bounded_count(a.window_count, kMaxWindows);
    for (int i = 1; i <= windows && a.terminal_count < kTerminalCount; ++i) {
        const WindowRecord& window = a.windows[i];
        if (!(window.mode & WindowModeBits::kActivateTerminal)) continue;
        if (!valid_terminal(window.fifo_number)) continue;  // a fifo outside the block: no terminal
        const PixelSize chars = drawing_ ? drawing_->terminal_char_size(terminal_point_size(window)) : PixelSize{};
        const std::optional<TerminalState> layout = terminal_layout(window, chars);
        if (!layout) continue;  // no font to measure: the terminal stays closed
        a.terminals[a.terminal_count] = *layout;
        // Opened only after the layout succeeded, so no ring is opened for a window that gets no
        // terminal slot.
        fifo_open(*terminal(&b, window.fifo_number));
        ++a.terminal_count;
    }
}

void RunEngine::close_terminals(AppData& document) {
    for (TerminalState& state : document.terminals) {
        if (!state.active) continue;
        if (TerminalFifo* fifo = terminal(&block(), state.fifo_number)) fifo->flags = 0;
        state.active = 0;
    }
}

// Called once for each layer with the same budgets, so the limits hold for the whole cycle. With a
// budget of 100 characters, 60 taken at layer 0 leave 40 for layers 1 to 7.
void RunEngine::drain_terminals(AppData& document, std::array<TerminalBudget, kTerminalCount>& budgets) {
    if (!drawing_) return;
    for (int t = 0; t < kTerminalCount; ++t) {
        const TerminalState& state = document.terminals[t];
        if (!state.active) continue;
        TerminalFifo* fifo = terminal(&block(), state.fifo_number);
        if (!fifo) continue;
        TerminalBudget& budget = budgets[static_cast<std::size_t>(t)];
        char c = 0;
        // The budget is tested before fifo_take, so no character is removed from the ring without
        // being shown. What is left waits for a later cycle. A newline costs one character and one
        // line.
        while (budget.chars > 0 && budget.lines > 0 && fifo_take(*fifo, c)) {
            --budget.chars;
            if (c == '\n') --budget.lines;
            drawing_->terminal_put_char(c, t);
        }
    }
}

// ---- set-up values and scaling ----

void RunEngine::copy_setup_values(AppData& document) {
    // Set-ups count from 0 and the last index is included, unlike keys, windows and commands,
    // which start at 1.
    const int last = bounded_count(document.setup_count, kMaxSetupIndex);
    for (int r = 0; r <= last; ++r) {
        const DiagramSetupRecord& setup = document.setups[r];
        if (setup.owner_id == 0 || !setup_block_fits(setup.data_index)) continue;
        // The values go to consecutive variables: with data_index 40, values[0] lands in variable
        // 40 and values[1] in 41. The test above has made sure that the whole block fits.
        for (int k = 0; k < kSetupValueCount; ++k) set_var(&block(), setup.data_index + k, setup.values[k]);
    }
}

// Scales the current document to the display while the drawing window shows it scaled.
void RunEngine::scale_to_display(AppData& document) {
    if (!drawing_ || drawing_->screen_mode() != ScreenMode::FullScreenScaled) return;
    const PixelSize display = drawing_->display_size();
    document.display_width = display.width;
    document.display_height = display.height;
    const std::optional<ScaleFactors> factors = display_scale_factors(display, document.windows[1]);
    if (!factors) return;
    drawing_->set_scale(factors->fx, factors->fy);
    drawing_->scale_elements(factors->fx, factors->fy);
    drawing_->resize_buffer(documents_->A->display_width, documents_->A->display_height);
}

// ---- start, stop, restart ----

void RunEngine::start_run() {
    AppData& document = current();
    cycle_time_ = effective_cycle_time(document.cycle_time);
    terminal_setup();
    clear_key_run_state(document);
    // stop_run leaves quitAll at 1. Without this reset by the owner the first cycle of the next
    // run would end the program.
    if (link_->owner()) atomic_store(block().quitAll, 0);
    if (host_->program() == RunProgram::Runtime) copy_setup_values(document);

    running_ = true;
    // A missing file in the start commands can lead to stop_run before execute_commands returns;
    // the changed counter is how that is noticed here.
    const std::uint64_t stops = stop_count_;
    execute_commands(0, CommandTrigger::ON_START);
    if (stop_count_ != stops) return;  // the error box stopped the run: no timer, the main frame stays
    // Drawn after the start commands, so the first picture already shows the values they have set.
    redraw_layers(false);
    request_repaint();
    timer_.start_cycle_timer(cycle_time_);
    host_->hide_main_frame();
}

void RunEngine::stop_run() {
    AppData& a = *documents_->A;
    if (a.editor_page != EditorPage::Test) return;
    timer_.stop_cycle_timer();
    running_ = false;
    // Tells every pass still on the call stack that its run is over. They compare this count after
    // each call that can stop a run.
    ++stop_count_;
    // A sub-menu may be showing; document A must be current again before the editor gets its page
    // back.
    documents_->use_A();
    a.editor_page = a.previous_page;
    host_->show_page(a.editor_page);
    // Ends the other programs on this block as well: their next run_cycle finds quitAll set or
    // their own process bit cleared. Only the owner may do this.
    if (link_->owner()) {
        atomic_store(block().quitAll, 1);
        atomic_store(block().processMask, 0u);
    }
    clear_key_run_state(a);
    close_terminals(a);
    host_->show_main_frame();
}

void RunEngine::restart_run() {
    AppData& document = current();
    documents_->A->terminal_count = 0;
    cycle_time_ = effective_cycle_time(document.cycle_time);
    terminal_setup();
    clear_key_run_state(document);
    if (link_->owner()) atomic_store(block().quitAll, 0);
    // The terminals and key states are ready by now; the rest concerns the window alone. Its size
    // and title come from the newly loaded document.
    if (!drawing_) return;
    drawing_->resize_buffer(document.application_width, document.application_height);
    drawing_->set_client_size(document.application_width, document.application_height);
    drawing_->set_title(document.file_path);
    drawing_->request_repaint();
}

// ---- the cycle ----

bool RunEngine::tick() {
    // A box or command can let timer events through while it waits. Such ticks are dropped, not
    // queued. prompt_open_ is needed besides in_cycle_ because key_down and key_up run commands
    // outside a cycle.
    if (!running_ || in_cycle_ || prompt_open_) return false;
    return run_cycle();
}

bool RunEngine::run_cycle() {
    Flag cycle(in_cycle_);
    // Kept for the whole drawing pass, even if a held key's command makes another document current
    // meanwhile.
    AppData& document = current();
    SharedBlock& b = block();
    key_held_ = false;
    document.draw_incrementally = true;

    // The owner sets the count back to 0 in each of its cycles and the others add to it. Once it
    // passes 100 the owner counts as gone and all programs are told to quit. The count is shared,
    // so with four such programs that takes about 25 cycles of each.
    if (link_->owner()) atomic_store(b.heartbeat, 0);
    else if (atomic_add(b.heartbeat, 1) > 100) atomic_store(b.quitAll, 1);

    // Another program ends this one by clearing its bit in processMask. A process number without a
    // bit gives 0 here and is left out of the test.
    const std::uint32_t own_bit = own_process_bit(document.process_number);
    if (own_bit != 0 && (atomic_load(b.processMask) & own_bit) == 0) exit_request_ = ExitRequest::ThisProcess;

    // Tested before any drawing. An exit requested by a command during one cycle therefore takes
    // effect at the start of the next, after the rest of the pass has run.
    if (atomic_load(b.quitAll) != 0 || exit_request_ != ExitRequest::None) {
        document.draw_incrementally = false;
        end_program();
        return true;
    }

    // A command may have switched documents since the flag was set, so it is cleared in the
    // document the cycle began with and in the one that is current now.
    auto finish = [&] {
        document.draw_incrementally = false;
        current().draw_incrementally = false;
    };

    std::array<TerminalBudget, kTerminalCount> budgets = terminal_cycle_budgets(document.terminals);

    const int windows = bounded_count(document.window_count, kMaxWindows);
    const int objects = bounded_count(document.object_count, kMaxObjects);
    const int keys = bounded_count(document.key_count, kMaxKeys);
    {
        // The enclosing block ends this pass before the loop commands run, since their follow-up
        // may draw whole screens in a pass of its own.
        DrawPass pass(drawing_);
        for (int layer = 0; layer < kLayers; ++layer) {
            for (int i = 1; i <= windows; ++i) {
                const WindowRecord& window = document.windows[i];
                if (window.layer == layer && is_refresh_window(window.mode) && drawing_) drawing_->draw_window(window);
            }
            drain_terminals(document, budgets);
            for (int i = 1; i <= objects; ++i) {
                const ObjectRecord& object = document.objects[i];
                if (object.layer == layer && (object.mode & ObjectModeBits::kRefreshMode) && drawing_)
                    drawing_->draw_object(object);
            }
            draw_action_keys(document, layer);
            for (int i = 1; i <= keys; ++i) {
                const KeyRecord& key = document.keys[i];
                if (key.layer != layer) continue;
                const bool pressed = (key.key_code & KeyCode::kPressed) != 0;
                if ((key.mode & KeyModeBits::kRefreshMode) && drawing_) {
                    // The look is built in key_drawing, so the record keeps its normal look for
                    // the time after the release.
                    document.key_drawing = pressed ? alternate_look(key) : key;
                    drawing_->draw_key(document.key_drawing, false, 0, 0, 0);
                }
                // Only while the button is down: after a release the pointer position is (0, 0), which
                // may lie inside a switch that stays on.
                if ((key.mode & KeyModeBits::kActivatePick) && pressed && document.left_button_held &&
                    contains(key, document.mouse_x, document.mouse_y)) {
                    key_held_ = true;
                    // Called once per cycle for a held key; it decides whether the commands run in
                    // this cycle or the key only counts as held.
                    if (repeat_.step()) {
                        const std::uint64_t stops = stop_count_;
                        execute_commands(key.key_code, CommandTrigger::ON_ACTIVE);
                        if (stop_count_ != stops) {
                            finish();
                            return false;
                        }
                    }
                }
            }
        }
    }
    // With no key held, the next hold begins its repetition from the start instead of going on
    // where the last one ended.
    if (!key_held_) repeat_.reset();

    const std::uint64_t stops = stop_count_;
    execute_commands(0, CommandTrigger::IN_LOOP);
    // After a stop the editor's page is back, so neither the follow-up nor the repaint may happen.
    if (stop_count_ == stops) follow_up_run_result();
    finish();
    if (stop_count_ == stops) request_repaint();
    return false;
}

void RunEngine::follow_up_run_result() {
    const std::uint64_t stops = stop_count_;
    auto stopped = [&] { return stop_count_ != stops; };
    // The result is read once here. The passes started below reset run_result_ and may set it anew
    // without affecting the chosen case.
    switch (run_result_) {
        case RunResult::None:
            break;
        case RunResult::SubmenuCalled:
            // The sub-menu was loaded and drawn by the command itself, so only its start commands
            // remain.
            execute_commands(0, CommandTrigger::ON_START);
            break;
        case RunResult::ExitSubmenu:
            // The end commands must run while the sub-menu is still current; after use_A the pass
            // would select from document A's commands.
            execute_commands(0, CommandTrigger::ON_END);
            if (stopped()) return;
            documents_->use_A();
            if (drawing_) drawing_->redraw_all();
            break;
        case RunResult::ChainToSubmenu:
            execute_commands(0, CommandTrigger::ON_END);
            if (stopped()) return;
            files_->read_file_by_extension(chain_file());
            scale_to_display(current());
            redraw_layers(false);
            execute_commands(0, CommandTrigger::ON_START);
            break;
        case RunResult::ChainToProgramm: {
            execute_commands(0, CommandTrigger::ON_END);
            if (stopped()) return;
            const wxString file = chain_file();
            documents_->use_A();
            AppData& a = *documents_->A;
            // load_program expects document A to be current and already cleared, which fixes the
            // order of these steps.
            a.clear();
            files_->load_program(file);
            // Set after clear and before restart_run, which shows it as the window title.
            a.file_path = file;
            scale_to_display(a);
            // Comes before the redraw, so the terminals of the new program are set up when their
            // windows are drawn as active.
            restart_run();
            redraw_layers(true);
            execute_commands(0, CommandTrigger::ON_START);
            break;
        }
    }
}

void RunEngine::end_program() {
    SharedBlock& b = block();
    // End commands run only when the exit was requested for this process. If quitAll alone ended
    // the cycle, the program closes without them.
    if (exit_request_ != ExitRequest::None) {
        if (const std::uint32_t bit = own_process_bit(current().process_number)) atomic_clear_bits(b.processMask, bit);
        execute_commands(0, CommandTrigger::ON_END);
        close_terminals(current());
        if (exit_request_ == ExitRequest::AllPrograms) atomic_store(b.quitAll, 1);
    }
    // Comes after the last use of the shared block; the timer is stopped right after it, so no
    // further cycle reaches for the block.
    link_->detach();
    timer_.stop_cycle_timer();
    running_ = false;
    host_->close_program(drawing_);
}

// ---- keys in a run ----

void RunEngine::draw_action_keys(AppData& document, int layer) {
    const int actions = bounded_count(document.action_count, kMaxActions);
    for (int a = 1; a <= actions; ++a) {
        const ActionRecord& action = document.actions[a];
        // An action with neither source nor rotation changes nothing, so its key is left to the
        // ordinary drawing.
        if (action.action1 == 0 && action.action2 == 0 && action.rotation == 0) continue;
        const int k = action_key(document, action.key_code);
        if (k < 1 || document.keys[k].layer != layer) continue;
        // The look is worked out anew from the unchanged record and the current shared values each
        // time, so movements do not add up from cycle to cycle.
        const ActionLook look = action_look(document.keys[k], action, block());
        document.key_drawing = look.key;
        if (drawing_) drawing_->draw_key(document.key_drawing, look.rotate, look.angle, look.dx, look.dy);
    }
}

bool RunEngine::run_key_commands(std::uint32_t key_code, std::uint32_t trigger) {
    const std::uint64_t stops = stop_count_;
    execute_commands(key_code, trigger);
    if (stop_count_ != stops) return false;
    // Saved because the follow-up's own passes reset run_result_. After a press that calls a
    // sub-menu it may read None again, while the saved value still tells that the screen has
    // changed.
    const RunResult result = run_result_;
    follow_up_run_result();
    return stop_count_ == stops && result == RunResult::None;
}

void RunEngine::key_down(int x, int y) {
    if (documents_->A->editor_page != EditorPage::Test) return;
    AppData& document = current();
    const int k = key_at(document, x, y);
    if (k == 0) return;
    // Remembered even for a key that cannot be picked; the test for that comes after it.
    pressed_key_ = k;
    KeyRecord& key = document.keys[k];
    if (!(key.mode & KeyModeBits::kActivatePick)) return;

    const std::uint32_t code = key.key_code;
    switch (key_behaviour(key.mode)) {
        case KeyBehaviour::PushButton: {
            // A second press without a release in between does not run the press commands again.
            if (code & KeyCode::kPressed) break;
            document.key_drawing = alternate_look(key);
            // Marked before the commands run, so they are selected with the pressed code, and the
            // cycle can find the key held.
            key.key_code = code | KeyCode::kPressed;
            if (drawing_) drawing_->draw_key(document.key_drawing, false, 0, 0, 0);
            const std::uint32_t pressed = key.key_code;
            run_key_commands(pressed, CommandTrigger::ON_PRESS);
            // Another document is shown now: no release will reach this key there.
            if (current().keys[k].key_code != pressed) key.key_code &= ~KeyCode::kPressed;
            break;
        }
        case KeyBehaviour::Switch: {
            const bool on = (code & KeyCode::kPressed) == 0;
            // A copy taken before the commands run, since a chain may load other data over this
            // record.
            const KeyRecord look = on ? alternate_look(key) : key;
            // The new state is stored first: a switch that was off runs its press commands with
            // the pressed bit set, one that was on its release commands with the bit cleared.
            key.key_code = on ? (code | KeyCode::kPressed) : (code & ~KeyCode::kPressed);
            const bool same_screen =
                run_key_commands(key.key_code, on ? CommandTrigger::ON_PRESS : CommandTrigger::ON_RELEASE);
            // Drawn only over the screen it belongs to: a sub-menu or chain has drawn its own by now.
            if (same_screen && drawing_) {
                document.key_drawing = look;
                drawing_->draw_key(document.key_drawing, false, 0, 0, 0);
            }
            break;
        }
        case KeyBehaviour::Plain:
            // Keeps no pressed state, so key_up has nothing to do for it and the held-key test
            // passes it by.
            run_key_commands(code, CommandTrigger::ON_PRESS);
            break;
    }
    request_repaint();
}

void RunEngine::key_up(int x, int y) {
    if (documents_->A->editor_page != EditorPage::Test) return;
    AppData& document = current();
    const int k = key_at(document, x, y);
    if (k == 0) return;
    pressed_key_ = k;
    KeyRecord& key = document.keys[k];
    if (!(key.mode & KeyModeBits::kActivatePick)) return;
    // Only a push button still marked as pressed has something to release. A press that changed
    // the document has already cleared its mark.
    if (key_behaviour(key.mode) != KeyBehaviour::PushButton || !(key.key_code & KeyCode::kPressed)) return;
    key.key_code &= ~KeyCode::kPressed;
    if (drawing_) drawing_->draw_key(key, false, 0, 0, 0);
    request_repaint();
    // Last, because the commands may stop the run or load another document; the key record is not
    // used after them.
    run_key_commands(key.key_code, CommandTrigger::ON_RELEASE);
}

// ---- drawing by layer ----

void RunEngine::draw_all_layers(bool terminals_active) {
    AppData& document = current();
    // Comes first so that objects are drawn with the set-up values already in the shared
    // variables. Each full draw writes them again, over whatever a run has put there.
    copy_setup_values(document);
    const bool editor = host_->program() == RunProgram::Editor;
    const int windows = bounded_count(document.window_count, kMaxWindows);
    const int objects = bounded_count(document.object_count, kMaxObjects);
    const int keys = bounded_count(document.key_count, kMaxKeys);
    DrawPass pass(drawing_);
    for (int layer = 0; layer < kLayers; ++layer) {
        for (int i = 1; i <= windows; ++i) {
            WindowRecord& window = document.windows[i];
            if (window.layer != layer) continue;
            window.mode = with_terminal_mark(window.mode, terminals_active);
            if (drawing_) drawing_->draw_window(window);
        }
        for (int i = 1; i <= objects; ++i) {
            ObjectRecord& object = document.objects[i];
            if (object.layer != layer) continue;
            // A full draw starts each object afresh: positions and state gathered by the cycles
            // are dropped, and the object learns its own 1-based index.
            object.own_index = i;
            object.sweep_position = 0.0f;
            std::fill(std::begin(object.state_words), std::end(object.state_words), 0.0f);
            std::fill(std::begin(object.last_y_position), std::end(object.last_y_position), 0.0f);
            if (drawing_) drawing_->draw_object(object);
        }
        for (int i = 1; i <= keys; ++i) {
            const KeyRecord& key = document.keys[i];
            if (key.layer != layer || !drawing_) continue;
            // Only the editor previews alternate looks: on the key page for the selected key, on
            // the group page for every key of the group selected in document A.
            const bool alternate =
                editor && document.show_alternate &&
                ((document.editor_page == EditorPage::Key && i == document.current_key) ||
                 (document.editor_page == EditorPage::Grp && key.group == documents_->A->current_group));
            if (alternate) {
                document.key_drawing = alternate_look(key);
                drawing_->draw_key(document.key_drawing, false, 0, 0, 0);
            } else {
                drawing_->draw_key(key, false, 0, 0, 0);
            }
        }
    }
}

void RunEngine::redraw_layers(bool terminals_active) {
    // Document A's switch counts even while a sub-menu in document B is shown.
    if (documents_->A->drawing_enabled) draw_all_layers(terminals_active);
}

// ---- the command interpreter ----

bool RunEngine::missing_file(const wxString& name) {
    bool stop = false;
    {
        Flag open(prompt_open_);  // the timer must not run a cycle while the box waits
        stop = prompt_->ask(missing_file_message(name), missing_file_caption(), QuestionButtons::OkCancel);
    }
    if (!stop) return false;
    stop_run();
    return true;
}

void RunEngine::execute_commands(std::uint32_t key_code, std::uint32_t trigger) {
    // Each pass starts without a result, so a caller must read run_result_ before it starts
    // another pass.
    run_result_ = RunResult::None;
    // Wide index: a condition may skip up to 2^31 commands.
    for (std::int64_t i = 1; i <= bounded_count(current().command_count, kMaxCommands); ++i) {
        // A copy, because a system command may clear or reload the document this record lies in.
        const CommandRecord command = current().commands[static_cast<std::size_t>(i)];
        if (!command_selected(command, key_code, trigger)) continue;
        const auto p1 = static_cast<std::int32_t>(command.p1);
        const auto p2 = static_cast<std::int32_t>(command.p2);
        const auto p3 = static_cast<std::int32_t>(command.p3);
        const auto p4 = static_cast<std::int32_t>(command.p4);
        switch (command_kind(command.code_word)) {
            case CommandKind::INTERNAL:
                // The low six bits give the function number, 0 to 63.
                functions_.call(static_cast<int>(command.code_word & 0x3F), &block(), p1, p2, p3, p4);
                break;
            case CommandKind::EXTERNAL: {
                const wxString program = field_to_wx(command.file);
                // For a missing program the box decides: the pass either ends or goes on with the
                // next command.
                if (file_exists(program))
                    processes_->start_process(external_command_argv(program_path(program), field_to_wx(command.text), p1));
                else if (missing_file(program))
                    return;
                break;
            }
            case CommandKind::SYSTEM:
                if (!run_system_command(command, trigger)) return;
                break;
            case CommandKind::CONDITION:
                // The skip counts all records, also those this trigger would not select. With a
                // skip of 2 at command 5, i becomes 7 and the loop goes on at 8. A skip past the
                // end finishes the pass.
                if (condition_true(block(), command.code_word & 0xF, p1, p2)) i += condition_skip(p3);
                break;
            default:
                break;
        }
    }
}

bool RunEngine::run_system_command(const CommandRecord& command, std::uint32_t trigger) {
    const wxString file = field_to_wx(command.file);
    const auto p1 = static_cast<std::int32_t>(command.p1);
    const auto p2 = static_cast<std::int32_t>(command.p2);
    const auto p3 = static_cast<std::int32_t>(command.p3);
    const auto p4 = static_cast<std::int32_t>(command.p4);
    // Keeps the name in a member, since the follow-up needs it after this command and its document
    // may be gone.
    auto take_chain_file = [&] { set_field_text(chain_file_.data(), chain_file_.size(), field_text(command.file)); };
    SharedBlock& b = block();

    switch (static_cast<SystemCommand>(command.code_word & 0xFF)) {
        case SystemCommand::ChainToProgramm:
            if (!file_exists(file)) return !missing_file(file);
            take_chain_file();
            // The pass goes on, so the commands after this one still run before the chain is
            // followed, and a later one may replace the result. The sub-menu commands end the pass
            // at once.
            run_result_ = RunResult::ChainToProgramm;
            return true;
        case SystemCommand::CallSubmenue: {
            if (!file_exists(file)) return !missing_file(file);
            take_chain_file();
            documents_->use_B();
            // Cleared here because the reader adds to the current document without clearing it.
            documents_->B->clear();
            files_->read_file_by_extension(file);
            scale_to_display(*documents_->B);
            redraw_layers(false);
            run_result_ = RunResult::SubmenuCalled;
            // Document B is current now; going on would run its commands from the middle of the
            // list.
            return false;
        }
        case SystemCommand::ExitSubmenue:
            run_result_ = RunResult::ExitSubmenu;
            return false;
        case SystemCommand::ChainToSubmenue:
            if (!file_exists(file)) return !missing_file(file);
            take_chain_file();
            run_result_ = RunResult::ChainToSubmenu;
            return false;
        case SystemCommand::ExitProgramm: {
            // Either this process is meant, which leaves at its next cycle, or the bits of others
            // are cleared in the shared mask, where those find them in theirs.
            const ExitProgrammEffect effect = exit_programm_effect(p1);
            if (effect.this_process) exit_request_ = ExitRequest::ThisProcess;
            else atomic_clear_bits(b.processMask, effect.clear_bits);
            return true;
        }
        case SystemCommand::StartProgramm: {
            if (!file_exists(file)) return !missing_file(file);
            const ScreenRect frame = drawing_ ? drawing_->frame_rect() : ScreenRect{};
            const ScreenPoint down = drawing_ ? drawing_->down_point() : ScreenPoint{};
            const WindowPlacement placement = start_placement(p2, p3, p4, trigger == CommandTrigger::ON_START, frame,
                                                              down, atomic_load(b.nextWindowFlags));
            // The placement is published in the shared block before the process starts, so it is
            // in place when the new program looks for it.
            atomic_store(b.nextWindowFlags, placement.flags);
            atomic_store(b.nextWindowX, placement.x);
            atomic_store(b.nextWindowY, placement.y);
            atomic_store(b.nextWindowSize, placement.size);
            processes_->start_process(start_programm_argv(executable_path_, file, p1));
            return true;
        }
        case SystemCommand::ExitAllProgramms:
            exit_request_ = ExitRequest::AllPrograms;
            return true;
        case SystemCommand::SystemShutdown:
            system_shutdown(*shutdown_, static_cast<int>(ShutdownKind::PowerOff));
            return true;
        case SystemCommand::SystemRestart:
            system_shutdown(*shutdown_, static_cast<int>(ShutdownKind::Restart));
            return true;
    }
    return true;  // numbers above 8 do nothing
}

}  // namespace zov
