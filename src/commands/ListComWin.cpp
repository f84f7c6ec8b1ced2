/*
 * Builds a frame with a narrow button column beside a read-only text control and fills the text
 * from the command listing. The constructor raises the opener's flag through a pointer it keeps.
 * Both ways out give that pointer up before Destroy, so the flag is written at most once on the
 * way down. Filling is a separate step and needs nothing but the finished constructor.
 */
#include "commands/ListComWin.h"

#include <wx/intl.h>
#include <wx/sizer.h>

#include "ZovClasses/zovWidgets.h"
#include "commands/CommandListing.h"
#include "document/Documents.h"
#include "document/EditorSettings.h"
#include "document/Text.h"
#include "editor/EditorObjects.h"

namespace zov {

ListComWin::ListComWin(wxWindow* page, const wxString& title, bool* open_flag)
    : wxFrame(page, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE, "frame"),
      open_flag_(open_flag) {
    if (open_flag_) *open_flag_ = true;
    const EditorSettings* settings = editor_settings();
    if (settings && settings->tool_font.IsOk()) SetFont(settings->tool_font);

    auto* outer = new zovPanel(this, wxTAB_TRAVERSAL);
    auto* buttons = new zovPanel(outer, wxBORDER_SUNKEN);
    buttons->SetMinSize(wxSize(110, 230));
    buttons->SetMaxSize(wxSize(110, -1));
    close_ = new zovButton(buttons, wxGetTranslation("close view"), 30, 20, wxID_ANY);
    close_->Move(10, 10);
    text_ = new wxTextCtrl(outer, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                           wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, "text");
    if (settings && settings->terminal_font.IsOk()) text_->SetFont(settings->terminal_font);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(buttons, 0, wxEXPAND | wxALL, 5);
    row->Add(text_, 1, wxEXPAND | wxALL, 5);
    outer->SetSizer(row);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(outer, 1, wxEXPAND);
    SetSizer(sizer);

    // Both ways of closing share one handler. The close event is not skipped, so the toolkit's own
    // handling does not run and on_close has to call Destroy itself.
    close_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { on_close(); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { on_close(); });
    SetSize(800, 240);
}

void ListComWin::fill_lines() {
    // With no document set the text stays as it was.
    if (const DocumentSet* docs = editor_objects().documents()) fill_lines(*docs->A);
}

void ListComWin::fill_lines(const AppData& doc) {
    const CommandListing listing = command_listing(doc);
    text_->ChangeValue(latin1_to_wx(listing.text));
    // The position counts into the listing just set, so the text has to be in place first.
    text_->ShowPosition(static_cast<long>(listing.current_position));
}

void ListComWin::on_close() {
    if (open_flag_) *open_flag_ = false;
    open_flag_ = nullptr;  // the page may open another listing before this one is gone
    Destroy();
}

void ListComWin::destroy() {
    // Destroy on a frame may delete it later, from the event loop; with the pointer null, a close
    // event arriving in between cannot touch the page's flag.
    open_flag_ = nullptr;
    Destroy();
}

CommandViewWindow* make_command_listing(ComMenue& page, const wxString& title, bool& list_open) {
    return new ListComWin(&page, title, &list_open);
}

}  // namespace zov
