// "Comand Listing View": a read-only snapshot of the command list, one "c:" record line per command as
// the text data file stores it, in the terminal font. Filled once after it is shown; later edits do not
// change it. Closing it by its own button or its close box clears the command page's flag. The page
// drives it as one of its view windows, made by make_command_listing.
#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "commands/CommandPages.h"

namespace zov {

struct AppData;

class ListComWin : public wxFrame, public CommandViewWindow {
public:
    // A frame owned by the page with the given title; sets *open_flag. Neither shown nor filled.
    ListComWin(wxWindow* page, const wxString& title, bool* open_flag);
    ~ListComWin() override = default;

    // The listing of document A, scrolled to the current command's line.
    void fill_lines();
    void fill_lines(const AppData& doc);
    // "close view" and the close box: the flag cleared, the frame destroyed.
    void on_close();

    // The command page drives it as its view window; update fills it.
    void move_to(int x, int y) override { Move(x, y); }
    void set_frame_size(int width, int height) override { SetSize(width, height); }
    wxPoint frame_position() const override { return GetPosition(); }
    wxSize frame_size() const override { return GetSize(); }
    void show() override { Show(); }
    void update() override { fill_lines(); }
    // The page's "list" while open: the page has cleared its flag itself.
    void destroy() override;

    wxTextCtrl* text() const { return text_; }
    wxButton* close_button() const { return close_; }

private:
    bool* open_flag_;
    wxTextCtrl* text_ = nullptr;
    wxButton* close_ = nullptr;
};

// The listing maker the editor gives the command page (ComMenue::set_listing_maker).
CommandViewWindow* make_command_listing(ComMenue& page, const wxString& title, bool& list_open);

}  // namespace zov
