/*
 * Feeds the test page's left-button gestures to the run engine and serves the popup and the window
 * placement around a run. Presses, drags and releases are written into the current document;
 * presses and releases then also call the engine, while a drag leaves just the new position there.
 * The engine and timer arrive through attach_engine after construction, so both pointers are
 * checked before use.
 */
#include "engine/EngineDrawWin.h"

#include <wx/intl.h>
#include <wx/menu.h>

#include "engine/RunEngine.h"
#include "engine/StartRules.h"
#include "engine/link/ComMem.h"

namespace zov {

namespace {

struct MenuEntry {
    int id;
    const char* label;
};
constexpr MenuEntry kMainMenu[] = {
    {MainMenuId::kCancel, "cancel"},
    {MainMenuId::kCopyGraphics, "copy graphics"},
    {MainMenuId::kCopyWindow, "copy window"},
    {MainMenuId::kCopyObject, "copy object"},
    {MainMenuId::kFullScreen, "set full screen"},
    {MainMenuId::kFullScreenScaled, "set full screen scalled"},
    {MainMenuId::kNormalScreen, "set normal screen"},
    {MainMenuId::kProgramQuit, "programm quit"},
};

ScreenPoint point_of(const wxMouseEvent& event) {
    const wxPoint p = event.GetPosition();
    return {p.x, p.y};
}

}  // namespace

void EngineDrawWin::attach_engine(RunEngine* engine, CycleTimer* timer) {
    engine_ = engine;
    timer_ = timer;
}

// Labels are translated at each call, so a menu follows the language set at that time; the caller
// owns the result.
wxMenu* EngineDrawWin::make_main_menu() {
    auto* menu = new wxMenu;
    for (const MenuEntry& entry : kMainMenu) menu->Append(entry.id, wxGetTranslation(entry.label));
    return menu;
}

bool EngineDrawWin::on_test_page() const { return documents().A->editor_page == EditorPage::Test; }

void EngineDrawWin::press_on_test_page(const wxMouseEvent& event) {
    const ScreenPoint p = point_of(event);
    // Kept before the page test, whatever the page, since release_on_test_page reads it back.
    set_down_point(p);
    if (!on_test_page()) return;
    AppData& doc = *documents().current;
    doc.mouse_x = doc.press_x = p.x;
    doc.mouse_y = doc.press_y = p.y;
    doc.left_button_held = true;
    if (engine_) engine_->key_down(p.x, p.y);
}

// Reports where the button went down, not where it came up: pressed at (40, 30), dragged to (90,
// 30) and released, key_up gets (40, 30), while mouse_x and mouse_y return to 0.
void EngineDrawWin::release_on_test_page() {
    if (!on_test_page()) return;
    const ScreenPoint down = down_point();
    AppData& doc = *documents().current;
    doc.mouse_x = doc.mouse_y = 0;
    doc.left_button_held = false;
    doc.press_x = down.x;
    doc.press_y = down.y;
    if (engine_) engine_->key_up(down.x, down.y);
}

void EngineDrawWin::follow_motion(const wxMouseEvent& event) {
    motion_point_ = point_of(event);
    // motion_point_ is already updated here, so it follows the pointer on other pages and without
    // a button too.
    if (!event.Dragging() || !event.LeftIsDown() || !on_test_page()) return;
    AppData& doc = *documents().current;
    doc.mouse_x = motion_point_.x;
    doc.mouse_y = motion_point_.y;
    doc.left_button_held = true;
}

void EngineDrawWin::note_right_click(const wxMouseEvent& event) {
    const ScreenPoint p = point_of(event);
    documents().A->right_click_x = p.x;
    documents().A->right_click_y = p.y;
}

bool EngineDrawWin::main_menu_action(int id) {
    switch (id) {
        case MainMenuId::kCopyGraphics: copy_graphics_to_clipboard(); return true;
        case MainMenuId::kCopyWindow: copy_window_to_clipboard(); return true;
        case MainMenuId::kCopyObject: copy_object_to_clipboard(); return true;
        case MainMenuId::kFullScreen: set_full_screen(); return true;
        case MainMenuId::kFullScreenScaled: set_full_screen_scaled(); return true;
        case MainMenuId::kNormalScreen: set_normal_screen(); return true;
        default: return false;
    }
}

// The link must have a block, as it is dereferenced at once; document A must already hold the
// application and display sizes.
void EngineDrawWin::place_from_block(const ComMem& link) {
    const SharedBlock& b = *link.block();
    const AppData& a = *documents().A;
    const WindowSpot spot = place_window_spot(atomic_load(b.nextWindowX), atomic_load(b.nextWindowY),
                                              atomic_load(b.nextWindowSize), a.application_width,
                                              a.application_height, a.display_width, a.display_height);
    Move(spot.x, spot.y);
}

void EngineDrawWin::detach_engine() {
    if (timer_) timer_->stop_cycle_timer();
    if (engine_) engine_->attach_drawing(nullptr);
}

}  // namespace zov
