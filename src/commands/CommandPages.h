// The command page ("com") of the editor's notebook: the button panel with the list operations, the
// properties panel of the current command, the follow-key box with the current key's fields and the key
// "+" and "-", and the flags and geometry of the two views of the list (the graph and the listing).
// The list operations themselves are the display-free CommandList; the page joins them to the buttons,
// the drawing window's command popup and the clipboard, and refreshes. The views are made through
// settable makers, so that the page knows only the small window interface below. What the page shares
// with the action page (key row, button panel, graph geometry, copy and paste) is ListPage.h.
#pragma once

#include <functional>

#include <wx/gdicmn.h>

#include "commands/CommandList.h"
#include "commands/ListPage.h"

namespace zov {

class ComInfoPanel;

// A view window of the command list (the graph or the listing) as the page drives it.
class CommandViewWindow {
public:
    virtual ~CommandViewWindow() = default;
    virtual void move_to(int x, int y) = 0;  // keeps the size
    virtual void set_frame_size(int width, int height) = 0;
    virtual wxPoint frame_position() const = 0;
    virtual wxSize frame_size() const = 0;
    virtual void show() = 0;
    // The graph draws itself anew (its update_buttons); the listing fills its lines (fill_lines).
    virtual void update() = 0;
    virtual void destroy() = 0;
};

class ComMenue;
// Makes the graph for the page under the title; it sets graph_open (and clears it when it closes
// itself, after storing its geometry in the page) and reads view_all.
using CommandGraphMaker =
    std::function<CommandViewWindow*(ComMenue& page, const wxString& title, bool& graph_open, bool& view_all)>;
// Makes the listing for the page under the title; it sets list_open and clears it when it closes itself.
using CommandListingMaker = std::function<CommandViewWindow*(ComMenue& page, const wxString& title, bool& list_open)>;

class ComComandPanel : public ListComandPanel {
public:
    explicit ComComandPanel(wxWindow* parent);

    // Settles the current index, with follow makes the current command's key current, and enables the
    // buttons by the rule of command_buttons.
    void update_buttons(bool follow);

    zovButton* new_command;
};

class ComMenue : public ListPage {
public:
    ComMenue(wxWindow* parent, const SettingsRect& graph_rect);

    // The key fields, the buttons, the properties panel and an open graph brought up to date; with
    // follow the current command's key becomes the current key first.
    void refresh_page(bool follow);
    // The drawing window's left click on this page, once the clicked key is current.
    void select_command_of_key();
    void record_command_undo();
    void insert_command();

    void on_new_command(wxCommandEvent& event);
    void on_insert_command(wxCommandEvent& event);
    void on_delete_command(wxCommandEvent& event);
    void on_move_down(wxCommandEvent& event);
    void on_move_up(wxCommandEvent& event);
    void on_copy_previous(wxCommandEvent& event);
    void on_assign_to_key(wxCommandEvent& event);
    void on_first_command(wxCommandEvent& event);
    void on_last_command(wxCommandEvent& event);
    void on_previous_command(wxCommandEvent& event);
    void on_next_command(wxCommandEvent& event);
    void on_undo(wxCommandEvent& event);
    void on_redo(wxCommandEvent& event);
    void on_next_key(wxCommandEvent& event);
    void on_previous_key(wxCommandEvent& event);
    void on_list_view(wxCommandEvent& event);
    void on_graph_view(wxCommandEvent& event);
    // The popups' entries (copy 2023, paste 2025; the graph's "open file" 2030).
    void on_copy(wxCommandEvent& event);
    void on_paste(wxCommandEvent& event);
    void on_open_file(wxCommandEvent& event);

    ComComandPanel* command_panel() const { return command_; }
    ComInfoPanel* info_panel() const { return info_; }

    // The listing's state, which the window itself also writes when it closes.
    bool list_open() const { return list_open_; }
    bool& list_open_flag() { return list_open_; }
    // Who makes the views; without one its button opens nothing.
    void set_graph_maker(CommandGraphMaker maker) { graph_maker_ = std::move(maker); }
    void set_listing_maker(CommandListingMaker maker) { listing_maker_ = std::move(maker); }

private:
    void connect();

    ComInfoPanel* info_;
    ComComandPanel* command_;
    bool list_open_ = false;
    CommandViewWindow* graph_window_ = nullptr;
    CommandViewWindow* list_window_ = nullptr;
    CommandRecord before_{};
    CommandGraphMaker graph_maker_;
    CommandListingMaker listing_maker_;
};

// The working document's command list with the page's before-image; false when the editor has no
// undo store.
bool with_command_list(CommandRecord& before, const std::function<void(CommandList&)>& work);

}  // namespace zov
