// "Comand Listing View": a read-only snapshot of the command list, one "c:" record line per command as
// the text data file stores it, in the terminal font. Filled once after it is shown; later edits do not
// change it. Closing it by its own button or its close box clears the command page's flag.
#pragma once

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace zov {

struct AppData;

class ListComWin : public wxFrame {
public:
    // A frame owned by the page with the given title; sets *open_flag. Neither shown nor filled.
    ListComWin(wxWindow* page, const wxString& title, bool* open_flag);
    ~ListComWin() override = default;

    // The listing of document A, scrolled to the current command's line.
    void fill_lines();
    void fill_lines(const AppData& doc);
    // "close view" and the close box: the flag cleared, the frame destroyed.
    void on_close();

    wxTextCtrl* text() const { return text_; }
    wxButton* close_button() const { return close_; }

private:
    bool* open_flag_;
    wxTextCtrl* text_ = nullptr;
    wxButton* close_ = nullptr;
};

}  // namespace zov
