#include "pages/KeyInfoPanel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "document/Documents.h"
#include "document/Text.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"
#include "ZovClasses/zovWidgets.h"

namespace zov {

KeyInfoPanel::KeyInfoPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED | wxTAB_TRAVERSAL, "panel") {
    SetBackgroundColour(panel_grey());
    index_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, 20), 0, "staticText");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(index_, 0, wxEXPAND | wxALL, 5);
    SetSizer(column);
}

void KeyInfoPanel::refresh() {
    EditorObjects& o = editor_objects();
    const AppData& a = *o.documents()->A;
    const std::int32_t c = a.current_key;
    if (c >= 1 && c <= a.key_count && static_cast<std::size_t>(c) < a.keys.size())
        index_->SetLabel(wxString::Format("%d  ", c) + field_to_wx(a.keys[static_cast<std::size_t>(c)].name));
    else
        index_->SetLabel(wxEmptyString);
    if (EditDrawWin* d = o.edit_drawing()) d->redraw_all();
}

void KeyInfoPanel::record_key_undo() {
    EditorObjects& o = editor_objects();
    AppData& a = *o.documents()->A;
    a.key_before = before;
    if (UndoStore* undo = o.undo()) undo->push_undo(EditorPage::Key, a.current_key, 0);
}

}  // namespace zov
