/*
 * Passes the text clipboard calls on to wxTheClipboard; get_text and set_text need a successful
 * open before them and a close after.
 */
#include "editor/SystemTextClipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace zov {

bool SystemTextClipboard::open() {
    wxTheClipboard->UsePrimarySelection(false);  // the selection that copy and paste use, not the mouse's
    return wxTheClipboard->Open();
}

bool SystemTextClipboard::offers_text() {
    return wxTheClipboard->IsSupported(wxDataFormat(wxDF_UNICODETEXT)) || wxTheClipboard->IsSupported(wxDF_TEXT);
}

std::optional<wxString> SystemTextClipboard::get_text() {
    wxTextDataObject data;
    if (!wxTheClipboard->GetData(data)) return std::nullopt;
    return data.GetText();
}

// The clipboard takes ownership of the data object, so it must be created with new and not deleted
// here.
bool SystemTextClipboard::set_text(const wxString& text) { return wxTheClipboard->SetData(new wxTextDataObject(text)); }

void SystemTextClipboard::close() { wxTheClipboard->Close(); }

void flush_clipboard_at_exit() { wxTheClipboard->Flush(); }

}  // namespace zov
