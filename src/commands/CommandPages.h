// The command page ("com") of the editor's notebook as far as the main frame and the drawing window
// need it today: built with the notebook as parent, holding the graph view's rectangle from the
// settings until the editor quits, refreshed on entry, and picking the first command of the key clicked
// in the drawing window while its "check" box is ticked, and undoing and redoing edits for the drawing
// window's popups. The graph rectangle's arithmetic is shared with the action page (ActMenue.h).
#pragma once

#include <wx/checkbox.h>
#include <wx/panel.h>

#include "document/SettingsRecord.h"

namespace zov {

struct AppData;

// The first record (1..count) whose key code is the key's; count + 1 when there is none.
int first_command_of_key(const AppData& a, std::uint32_t key_code);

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

class ComMenue : public wxPanel {
public:
    ComMenue(wxWindow* parent, const SettingsRect& graph_rect);
    void refresh_page(bool follow);
    void select_command_of_key();
    // One step of the history (or a whole compound step), then the page refreshed once any step ran.
    void on_undo(wxCommandEvent& event);
    void on_redo(wxCommandEvent& event);

    wxCheckBox* check_box() const { return check_; }
    const GraphPlace& graph_place() const { return graph_; }

private:
    wxCheckBox* check_;
    GraphPlace graph_;
};

}  // namespace zov
