// What the command page and the action page share: the working document's list with a page's
// before-image, the button panel (its frame, its buttons and their states), the page's key row (the
// follow-key box, the current key's four fields, "+" and "-") and layout, copy and paste of one record
// line through the page's clipboard, and opening and closing the graph at the geometry the page keeps.
// Each page keeps its own handlers and its own order of refresh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <wx/checkbox.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/panel.h>

#include "ZovClasses/zovWidgets.h"
#include "commands/RecordList.h"
#include "document/SettingsRecord.h"
#include "editor/ClipboardPort.h"

namespace zov {

AppData& working_document();
// The editor's undo store; null while the editor has none.
UndoStore* editor_undo();

// The working document's list of the given kind with a before-image; false when the editor has no
// undo store.
template <class List, class Work>
bool with_list(typename List::Record& before, Work&& work) {
    UndoStore* undo = editor_undo();
    if (!undo) return false;
    List list(working_document(), *undo, before);
    work(list);
    return true;
}

// Undo or redo through the editor's store; true when the page is to be refreshed.
bool step_history(bool undo_side);

// Where a graph view was last, and its two sizes (all records, one key's records).
struct GraphPlace {
    int x = 0;
    int y = 0;
    int all_width = 0;
    int all_height = 0;
    int single_width = 0;
    int single_height = 0;
};
GraphPlace graph_place_of(const SettingsRect& rect);
// What the editor stores at quit: the position and the size of the all-records view.
SettingsRect graph_rect_of(const GraphPlace& place);
// A graph's present size kept as the size of the mode it shows (all records or one key's).
void store_view_size(GraphPlace& place, bool view_all, const wxSize& size);

// The current index and count of a list, and the undo store's depths, after the refresh's first step
// (and with follow, the current record's key made current).
struct ListState {
    std::int32_t current = 0;
    std::int32_t count = 0;
    std::int32_t undo_depth = 0;
    std::int32_t redo_depth = 0;
};

template <class List>
ListState settle_list(bool follow) {
    ListState s;
    if (const UndoStore* u = editor_undo()) {
        s.undo_depth = u->undo_steps();
        s.redo_depth = u->redo_steps();
    }
    typename List::Record unused{};
    with_list<List>(unused, [&](List& l) {
        l.settle_current();
        l.follow_key(follow);
    });
    AppData& a = working_document();
    s.current = List::ListTraits::current(a);
    s.count = List::ListTraits::count(a);
    return s;
}

// The button panel of a list page: a sunken column of seven buttons above a grid of six, "list" and
// "graphic" in a row at the bottom. The pages name the record's own buttons.
class ListComandPanel : public wxPanel {
public:
    zovButton* list;
    zovButton* graphic;
    zovButton* move_up;
    zovButton* move_down;
    zovButton* remove;
    zovButton* insert;
    zovButton* copy_previous;
    zovButton* assign;
    zovButton* first;
    zovButton* last;
    zovButton* previous;
    zovButton* next;
    zovButton* undo;
    zovButton* redo;

protected:
    struct Labels {
        const char* add;       // "new ..."
        const char* insert;    // "insert ..."
        const char* previous;  // "... -"
        const char* next;      // "... +"
    };
    ListComandPanel(wxWindow* parent, const Labels& labels);
    zovButton* add_button() const { return add_; }
    // Enables the buttons both pages have by the list's rule ("new", "list" and "graphic" are the pages').
    void show_states(const RecordButtons& b);

private:
    zovButton* add_;
};

// The page: the key row above the button panel and the properties panel, and the graph's state.
class ListPage : public wxPanel {
public:
    wxCheckBox* check_box() const { return check_; }
    zovTextCtrl* key_index_field() const { return key_index_; }
    zovTextCtrl* key_code_field() const { return key_code_; }
    zovTextCtrl* key_name_field() const { return key_name_; }
    zovTextCtrl* key_text_field() const { return key_text_; }
    zovButton* key_plus_button() const { return key_plus_; }
    zovButton* key_minus_button() const { return key_minus_; }

    // The graph's state, which the graph window itself also writes when it closes.
    const GraphPlace& graph_place() const { return graph_; }
    GraphPlace& graph_geometry() { return graph_; }
    bool graph_open() const { return graph_open_; }
    bool view_all() const { return view_all_; }
    bool& graph_open_flag() { return graph_open_; }
    bool& view_all_flag() { return view_all_; }
    // The clipboard of copy and paste; null: the desktop's.
    void set_text_clipboard(TextClipboard* clipboard) { clipboard_ = clipboard; }

protected:
    ListPage(wxWindow* parent, const SettingsRect& graph_rect);
    // Makes the key row and lays out the page: the key row above the two panels side by side.
    void lay_out(wxWindow* buttons, wxWindow* info);
    // The current key's index, code, name and text in the key fields (slot 0's with no current key).
    void show_current_key();
    TextClipboard& clipboard() const;

    // The current record's line onto the clipboard; nothing when the list has none to copy.
    template <class List>
    void copy_record(typename List::Record& before) {
        std::string line;
        bool copied = false;
        with_list<List>(before, [&](List& l) { copied = l.copy_line(line); });
        if (copied) put_record_text(clipboard(), line);
    }
    // The clipboard's record line inserted after the current record (the caller refreshes).
    template <class List>
    void paste_record(typename List::Record& before) {
        if (const std::optional<std::string> text = take_record_text(clipboard()))
            with_list<List>(before, [&](List& l) { l.paste_line(*text); });
    }

    // "graphic": closed, a graph is made at the stored place in the size of its mode and drawn; open,
    // its size (by mode) and place are stored and it is destroyed.
    template <class Page, class Maker, class Window>
    void toggle_graph(Page& page, const Maker& maker, const char* title, Window*& window, void (Window::*draw)()) {
        if (!graph_open_) {
            if (!maker) return;
            window = maker(page, wxGetTranslation(title), graph_open_, view_all_);
            if (!window) return;
            window->move_to(graph_.x, graph_.y);
            if (view_all_) window->set_frame_size(graph_.all_width, graph_.all_height);
            else window->set_frame_size(graph_.single_width, graph_.single_height);
            window->show();
            (window->*draw)();
            return;
        }
        graph_open_ = false;
        if (window) {
            store_view_size(graph_, view_all_, window->frame_size());
            const wxPoint at = window->frame_position();
            graph_.x = at.x;
            graph_.y = at.y;
            window->destroy();
        }
        window = nullptr;
    }

    wxCheckBox* check_ = nullptr;
    zovTextCtrl* key_index_ = nullptr;
    zovTextCtrl* key_code_ = nullptr;
    zovTextCtrl* key_name_ = nullptr;
    zovTextCtrl* key_text_ = nullptr;
    zovButton* key_plus_ = nullptr;
    zovButton* key_minus_ = nullptr;
    bool graph_open_ = false;
    bool view_all_ = false;
    GraphPlace graph_;

private:
    TextClipboard* clipboard_ = nullptr;
};

}  // namespace zov
