/*
 * Turns mouse, key and menu events on the editor's drawing window into edits of document A and
 * calls to the notebook pages. A left press, the drag steps and the release go through mouse_,
 * which answers with the page to refresh; call_page passes that on. A right click builds a popup
 * for the current page, and the chosen entry comes back through on_menu. The key and mouse
 * handlers share ctrl_, which set_ctrl keeps up to date. The pages, undo store and end handler are
 * optional pointers, so their uses allow for null.
 */
#include "editor/EditDrawWin.h"

#include <memory>

#include <wx/display.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include "document/EditorSettings.h"
#include "editor/PreviewFields.h"
#include "editor/UndoStore.h"
#include "engine/RunEngine.h"
#include "engine/link/ComMem.h"

namespace zov {

namespace {

namespace Id = EditMenuId;

// Called in the base class's initialiser, because the look and buffer size must be in the setup
// before EngineDrawWin is constructed. The setup is a copy, so the caller's stays as it was; its
// documents and their A must already exist.
DrawWinSetup editor_look(DrawWinSetup setup) {
    setup.look = DrawLook::Editor;
    const AppData& a = *setup.documents->A;
    setup.buffer_size = wxSize(a.application_width, a.application_height);
    return setup;
}

EditPoint point_of(const wxMouseEvent& event) {
    const wxPoint p = event.GetPosition();
    return {p.x, p.y};
}

// label is the untranslated text and also the key of the translation lookup in append, so a
// reworded label needs its catalogue entry reworded too.
struct Entry {
    int id;
    const char* label;
};

constexpr Entry kReferenceEntries[] = {
    {Id::kSetReference, "set as reference"}, {Id::kRefFieldColour, "ref field color"},
    {Id::kRefTextColour, "ref text color"},  {Id::kRefX, "ref x position"},
    {Id::kRefY, "ref y position"},           {Id::kRefWidth, "ref breite"},
    {Id::kRefHeight, "ref hoehe"},           {Id::kRefMode, "ref mode"},
    {Id::kRefLayer, "ref layer"},
};

void append(wxMenu& menu, const Entry& e) { menu.Append(e.id, wxGetTranslation(e.label)); }

// Greys an entry whose depth is zero: with 2 undo steps and 0 redo steps, undo stays usable and
// redo is grey. Both entries must already be in the menu.
void grey_history(wxMenu& menu, std::int32_t undo_steps, std::int32_t redo_steps) {
    menu.Enable(Id::kElementUndo, undo_steps > 0);
    menu.Enable(Id::kElementRedo, redo_steps > 0);
}

// The window, key and object popups: the same entries, the reference sub-menu under its id, and the
// window's detail entry.
wxMenu* element_menu(int reference_id, bool detail, std::int32_t undo_steps, std::int32_t redo_steps) {
    auto* menu = new wxMenu;
    append(*menu, {Id::kElementCancel, "cancel"});
    append(*menu, {Id::kElementCopy, "copy"});
    auto* reference = new wxMenu;
    for (const Entry& e : kReferenceEntries) append(*reference, e);
    // The item takes over the sub-menu and the popup takes over the item, so deleting the popup
    // frees all three.
    menu->Append(new wxMenuItem(menu, reference_id, wxGetTranslation("reference"), wxString(), wxITEM_NORMAL,
                                reference));
    for (const Entry& e : {Entry{Id::kElementCopyGraphics, "copy graphics"}, Entry{Id::kElementPaste, "paste"},
                           Entry{Id::kElementDelete, "delete"}, Entry{Id::kElementUndo, "undo"},
                           Entry{Id::kElementRedo, "redo"}})
        append(*menu, e);
    if (detail) append(*menu, {Id::kDetailView, "Window detail info view"});
    grey_history(*menu, undo_steps, redo_steps);
    return menu;
}

wxMenu* list_menu(std::int32_t undo_steps, std::int32_t redo_steps) {
    auto* menu = new wxMenu;
    for (const Entry& e : {Entry{Id::kElementCancel, "cancel"}, Entry{Id::kElementCopy, "copy"},
                           Entry{Id::kElementPaste, "paste"}, Entry{Id::kElementDelete, "delete"},
                           Entry{Id::kElementUndo, "undo"}, Entry{Id::kElementRedo, "redo"}})
        append(*menu, e);
    grey_history(*menu, undo_steps, redo_steps);
    return menu;
}

// The page operation of an element, command or action popup's entry; nothing for the others.
std::optional<PageOperation> element_operation(int id) {
    // Copy graphics, the detail view and the group entries have no case here, so on_menu must deal
    // with them before it asks.
    switch (id) {
        case Id::kElementCopy: return PageOperation::Copy;
        case Id::kElementPaste: return PageOperation::Paste;
        case Id::kElementDelete: return PageOperation::Delete;
        case Id::kElementUndo: return PageOperation::Undo;
        case Id::kElementRedo: return PageOperation::Redo;
        case Id::kSetReference: return PageOperation::SetReference;
        case Id::kRefFieldColour: return PageOperation::RefFieldColour;
        case Id::kRefTextColour: return PageOperation::RefTextColour;
        case Id::kRefX: return PageOperation::RefX;
        case Id::kRefY: return PageOperation::RefY;
        case Id::kRefWidth: return PageOperation::RefWidth;
        case Id::kRefHeight: return PageOperation::RefHeight;
        case Id::kRefMode: return PageOperation::RefMode;
        case Id::kRefLayer: return PageOperation::RefLayer;
        default: return std::nullopt;
    }
}

}  // namespace

EditDrawWin::EditDrawWin(const DrawWinSetup& setup, ComMem& link, const RuntimeSettings& settings)
    : EngineDrawWin(editor_look(setup)), link_(link), settings_(settings) {
    if (settings_.tool_font.IsOk()) SetFont(settings_.tool_font);
    set_stock_cursor(wxCURSOR_CROSS);
    const wxSize display = wxGetDisplaySize();
    documents().A->display_width = display.GetWidth();
    documents().A->display_height = display.GetHeight();

    Bind(wxEVT_MOTION, &EditDrawWin::on_mouse_move, this);
    Bind(wxEVT_RIGHT_DOWN, &EditDrawWin::on_right_down, this);
    Bind(wxEVT_LEFT_DOWN, &EditDrawWin::on_left_down, this);
    // The second press of a double click arrives as LEFT_DCLICK instead of LEFT_DOWN; without this
    // binding two quick presses would count as one.
    Bind(wxEVT_LEFT_DCLICK, &EditDrawWin::on_left_down, this);
    Bind(wxEVT_LEFT_UP, &EditDrawWin::on_left_up, this);
    // An empty handler that does not skip the event ends it here, so the frame's default handling
    // of a resize does not follow.
    Bind(wxEVT_SIZE, [](wxSizeEvent&) {});  // not redrawn on resizing
    Bind(wxEVT_KEY_DOWN, &EditDrawWin::on_key_down, this);
    Bind(wxEVT_KEY_UP, &EditDrawWin::on_key_up, this);
    Bind(wxEVT_KILL_FOCUS, &EditDrawWin::on_kill_focus, this);
    Bind(wxEVT_CLOSE_WINDOW, &EditDrawWin::on_close, this);
    // Covers ids 2022 to 2055; a new popup entry needs an id in this range, or kFirst and kLast
    // adjusted, to reach on_menu.
    Bind(wxEVT_MENU, &EditDrawWin::on_menu, this, Id::kFirst, Id::kLast);
}

EditDrawWin::~EditDrawWin() {
    // Withdraws the preview only when it is this window: a pointer left behind would dangle, while
    // clearing it regardless could drop a preview installed by someone else.
    if (edit_preview() == this) install_edit_preview(nullptr);
}

void EditDrawWin::set_stock_cursor(wxStockCursor cursor) {
    cursor_ = cursor;
    SetCursor(wxCursor(cursor));
}

// ---- mouse ----

void EditDrawWin::call_page(MouseEdit::PageCall call) {
    if (!call) return;
    if (!pages_) {
        redraw_all();  // what every page refresh ends with
        return;
    }
    switch (*call) {
        case EditorPage::Com: pages_->select_command_of_key(); break;
        case EditorPage::Act: pages_->select_action_of_key(); break;
        default: pages_->refresh_page(*call); break;
    }
}

void EditDrawWin::on_left_down(wxMouseEvent& event) {
    // On GTK the frame gives the keyboard away to whatever had it; Escape and Ctrl must reach this window.
    SetFocus();
    press_on_test_page(event);
    if (on_test_page()) return;
    // Ctrl held while the keyboard was elsewhere counts as well.
    if (event.ControlDown()) set_ctrl(true);
    AppData& a = *documents().A;
    // press names the page to refresh; grab follows once that refresh has run, so it works on
    // document A as the page left it.
    call_page(mouse_.press(a, point_of(event), ctrl_));
    mouse_.grab(a);
}

void EditDrawWin::on_mouse_move(wxMouseEvent& event) {
    follow_motion(event);
    mouse_.follow(point_of(event));
    if (!event.Dragging() || !event.LeftIsDown() || on_test_page()) return;
    AppData& a = *documents().A;
    const MouseEdit::PageCall call = mouse_.drag(a, point_of(event), ctrl_);
    // A step moves elements and the marks, nothing else: the page's redraw draws only where they were
    // and are.
    const MovesOnly moves_only(*this);
    // moves_only lives until the handler returns, so the page's redraw and the rubber band's both
    // run under it.
    if (call) {
        call_page(call);
    } else if (a.editor_page == EditorPage::Grp && ctrl_ && mouse_.pressed()) {
        redraw_all();  // the rubber band's red frame follows the pointer
    }
}

void EditDrawWin::on_left_up(wxMouseEvent& event) {
    if (on_test_page()) {
        release_on_test_page();
        return;
    }
    AppData& a = *documents().A;
    // Read before finish_drag and release, so it tells whether a rubber band was open when the
    // button came up.
    const bool band = a.editor_page == EditorPage::Grp && ctrl_ && mouse_.pressed();
    // The release point counts as a last drag step and is applied before release gets the undo
    // store, which may be null.
    const MouseEdit::PageCall step = mouse_.finish_drag(a, point_of(event), ctrl_);
    const MouseEdit::PageCall recorded = mouse_.release(a, undo_);
    // At most one page call is made, and a recorded edit wins over the last step. When neither
    // asks for a page, an open band still needs a redraw of its own.
    if (recorded || step) {
        call_page(recorded ? recorded : step);
    } else if (band) {
        redraw_all();  // the rubber band ends at the release point
    }
}

void EditDrawWin::move_window_content() { mouse_.move_window_content(*documents().A); }

// ---- keys ----

void EditDrawWin::set_ctrl(bool held) {
    // The flag and the base window's rubber band switch change together; setting ctrl_ alone would
    // let drawing and mouse editing disagree.
    ctrl_ = held;
    set_group_rubber_band(held);
}

// The modifiers are tested first, so Escape stops a run only with neither Ctrl nor Shift held. The
// event is skipped in each case, so default key handling goes on.
void EditDrawWin::on_key_down(wxKeyEvent& event) {
    // GTK reports the Ctrl key's own press without the Ctrl state.
    if (event.ControlDown() || event.GetKeyCode() == WXK_CONTROL) {
        set_ctrl(true);
    } else if (event.ShiftDown()) {
        // Shift with Escape does not stop a run.
    } else if (event.GetKeyCode() == WXK_ESCAPE) {
        if (engine_) engine_->stop_run();  // acts on the test page only
    }
    event.Skip();
}

void EditDrawWin::on_key_up(wxKeyEvent& event) {
    set_ctrl(false);
    event.Skip();
}

// A Ctrl released over another window never comes here.
void EditDrawWin::on_kill_focus(wxFocusEvent& event) {
    set_ctrl(false);
    event.Skip();
}

// ---- live preview ----

void EditDrawWin::preview_value(std::int32_t value) {
    // The write goes straight into document A without an undo step; an edit run through RecordEdit
    // gets its earlier record back from cancel.
    AppData& a = *documents().A;
    write_preview_value(a, a.edit_context, value);
    redraw_all();
}

void EditDrawWin::preview_text(const wxString& text, std::uint32_t mode) {
    AppData& a = *documents().A;
    write_preview_text(a, a.edit_context, text, mode);
    redraw_all();
}

// ---- popups ----

wxMenu* EditDrawWin::make_window_menu(std::int32_t undo_steps, std::int32_t redo_steps) {
    return element_menu(wxID_ANY, true, undo_steps, redo_steps);
}

wxMenu* EditDrawWin::make_detail_menu() {
    auto* menu = new wxMenu;
    append(*menu, {Id::kElementCancel, "cancel"});
    append(*menu, {Id::kDetailView, "Window detail info view"});
    return menu;
}

wxMenu* EditDrawWin::make_key_menu(std::int32_t undo_steps, std::int32_t redo_steps) {
    return element_menu(Id::kReferenceMenu, false, undo_steps, redo_steps);
}

wxMenu* EditDrawWin::make_object_menu(std::int32_t undo_steps, std::int32_t redo_steps) {
    return element_menu(Id::kReferenceMenu, false, undo_steps, redo_steps);
}

wxMenu* EditDrawWin::make_group_menu() {
    auto* menu = new wxMenu;
    for (const Entry& e : {Entry{Id::kGroupCopy, "copy"}, Entry{Id::kGroupPaste, "paste"},
                           Entry{Id::kGroupCopyGraphics, "copy graphics"}, Entry{Id::kGroupDelete, "delete"},
                           Entry{Id::kGroupUndo, "undo"}, Entry{Id::kGroupRedo, "redo"}})
        append(*menu, e);
    return menu;
}

wxMenu* EditDrawWin::make_command_menu(std::int32_t undo_steps, std::int32_t redo_steps) {
    return list_menu(undo_steps, redo_steps);
}

wxMenu* EditDrawWin::make_action_menu(std::int32_t undo_steps, std::int32_t redo_steps) {
    return list_menu(undo_steps, redo_steps);
}

// With Alt, only the window page has a popup. Without an undo store both depths are 0, which greys
// undo and redo on the element, command and action popups.
wxMenu* EditDrawWin::make_page_menu(EditorPage page, bool alt) const {
    if (alt) return page == EditorPage::Win ? make_detail_menu() : nullptr;
    const std::int32_t u = undo_ ? undo_->undo_steps() : 0;
    const std::int32_t r = undo_ ? undo_->redo_steps() : 0;
    switch (page) {
        case EditorPage::Main:
        case EditorPage::Test: return make_main_menu();
        case EditorPage::Win: return make_window_menu(u, r);
        case EditorPage::Key: return make_key_menu(u, r);
        case EditorPage::Obj: return make_object_menu(u, r);
        case EditorPage::Grp: return make_group_menu();
        case EditorPage::Com: return make_command_menu(u, r);
        case EditorPage::Act: return make_action_menu(u, r);
        default: return nullptr;  // the system page has none
    }
}

// Takes ownership of the menu; null shows nothing. PopupMenu returns only after the menu has
// closed, so deleting it on leaving is in time.
void EditDrawWin::show_menu(wxMenu* menu) {
    const std::unique_ptr<wxMenu> owned(menu);
    if (owned) PopupMenu(owned.get());
}

void EditDrawWin::popup_main_menu() { show_menu(make_page_menu(EditorPage::Main, false)); }
void EditDrawWin::popup_window_menu() { show_menu(make_page_menu(EditorPage::Win, false)); }
void EditDrawWin::popup_detail_menu() { show_menu(make_detail_menu()); }
void EditDrawWin::popup_key_menu() { show_menu(make_page_menu(EditorPage::Key, false)); }
void EditDrawWin::popup_object_menu() { show_menu(make_page_menu(EditorPage::Obj, false)); }
void EditDrawWin::popup_group_menu() { show_menu(make_group_menu()); }
void EditDrawWin::popup_command_menu() { show_menu(make_page_menu(EditorPage::Com, false)); }
void EditDrawWin::popup_action_menu() { show_menu(make_page_menu(EditorPage::Act, false)); }

void EditDrawWin::popup_page_menu(bool alt) { show_menu(make_page_menu(documents().A->editor_page, alt)); }

void EditDrawWin::on_right_down(wxMouseEvent& event) {
    // Noted before the popup opens, because pasting a group from that popup works at the
    // right-click point.
    note_right_click(event);
    popup_page_menu(event.AltDown());
}

void EditDrawWin::on_menu(wxCommandEvent& event) {
    const int id = event.GetId();
    if (main_menu_action(id)) return;
    const EditorPage page = documents().A->editor_page;
    // Without pages an entry does nothing. The page is a parameter because the detail and group
    // entries belong to a fixed page, whichever one is current.
    auto run = [&](EditorPage on, PageOperation op) {
        if (pages_) pages_->run_page_operation(on, op);
    };
    switch (id) {
        case Id::kProgramQuit:
            if (engine_) engine_->stop_run();  // ends a test run
            return;
        case Id::kElementCopyGraphics:
            copy_element_graphics(page);
            return;
        case Id::kDetailView: run(EditorPage::Win, PageOperation::DetailView); return;
        case Id::kGroupCopy: run(EditorPage::Grp, PageOperation::CopyGroup); return;
        case Id::kGroupPaste: run(EditorPage::Grp, PageOperation::PasteGroupHere); return;
        case Id::kGroupCopyGraphics: copy_group_area(); return;
        case Id::kGroupDelete: run(EditorPage::Grp, PageOperation::DeleteGroup); return;
        case Id::kGroupUndo: run(EditorPage::Grp, PageOperation::Undo); return;
        case Id::kGroupRedo: run(EditorPage::Grp, PageOperation::Redo); return;
        default: break;
    }
    const std::optional<PageOperation> op = element_operation(id);
    if (!op) return;  // "cancel" only closes the menu
    // Element pages take every operation that element_operation knows. List pages take ids up to
    // kElementRedo: redo (2028) passes, "set as reference" (2047) is dropped, so the ids must keep
    // this numeric order.
    const bool element_page = page == EditorPage::Win || page == EditorPage::Key || page == EditorPage::Obj;
    const bool list_page = page == EditorPage::Com || page == EditorPage::Act;
    if (element_page || (list_page && id <= Id::kElementRedo)) run(page, *op);
}

// ---- copy graphics ----

bool EditDrawWin::copy_element_graphics(EditorPage kind) {
    AppData& a = *documents().A;
    const std::int32_t current = kind == EditorPage::Win   ? a.current_window
                                 : kind == EditorPage::Key ? a.current_key
                                                           : a.current_object;
    const std::int32_t i = element_index(a, kind, current);
    // Index 0 stands for no element; returning here leaves the selection flag and the clipboard as
    // they were.
    if (i == 0) return false;
    const auto at = static_cast<std::size_t>(i);
    const ElementBox b = kind == EditorPage::Win   ? box_of(a.windows[at])
                         : kind == EditorPage::Key ? box_of(a.keys[at])
                                                   : box_of(a.objects[at]);
    const bool shown = a.show_selection;
    a.show_selection = false;
    redraw_all();  // no marks in the copy
    const bool copied = copy_area_to_clipboard({b.x, b.y, b.width, b.height});
    // Restored and redrawn whether or not the copy succeeded, or the marks would stay hidden.
    a.show_selection = shown;
    redraw_all();
    return copied;
}

bool EditDrawWin::copy_window_graphics() { return copy_element_graphics(EditorPage::Win); }
bool EditDrawWin::copy_key_graphics() { return copy_element_graphics(EditorPage::Key); }
bool EditDrawWin::copy_object_graphics() { return copy_element_graphics(EditorPage::Obj); }

bool EditDrawWin::copy_group_area() {
    const WindowRecord& bounds = documents().current->group_frame;
    return copy_area_to_clipboard({bounds.x, bounds.y, bounds.width, bounds.height});
}

// ---- placement and close ----

void EditDrawWin::place_window() {
    if (link_.owner()) {
        // With wxSIZE_AUTO, a stored width or height of -1 makes wxWidgets choose a default for
        // it.
        const SettingsRect& r = settings_.draw_window_rect;
        SetSize(r.x, r.y, r.width, r.height, wxSIZE_AUTO);
        return;
    }
    place_from_block(link_);
}

// Handling the event without Skip replaces the default destruction of the frame. With an end
// handler set, closing is left entirely to it; otherwise the engine is detached while the window
// still exists, and then the window is destroyed.
void EditDrawWin::on_close(wxCloseEvent& /*event*/) {
    if (end_) {
        end_->end_editor();
        return;
    }
    detach_engine();
    Destroy();
}

}  // namespace zov
