#include "pages/ObjInfoPanel.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "document/Documents.h"
#include "document/Text.h"
#include "editor/EditDrawWin.h"
#include "editor/EditorObjects.h"
#include "ZovClasses/zovWidgets.h"

namespace zov {

ObjInfoPanel::ObjInfoPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_RAISED | wxTAB_TRAVERSAL, "panel") {
    SetBackgroundColour(panel_grey());
    index_ = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(200, 20), 0, "staticText");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(index_, 0, wxEXPAND | wxALL, 5);
    SetSizer(column);
}

void ObjInfoPanel::refresh() {
    EditorObjects& o = editor_objects();
    const AppData& a = *o.documents()->A;
    const std::int32_t c = a.current_object;
    if (c >= 1 && c <= a.object_count && static_cast<std::size_t>(c) < a.objects.size())
        index_->SetLabel(wxString::Format("%d  ", c) + field_to_wx(a.objects[static_cast<std::size_t>(c)].name));
    else
        index_->SetLabel(wxEmptyString);
    if (EditDrawWin* d = o.edit_drawing()) d->redraw_all();
}

void ObjInfoPanel::record_object_undo() {
    EditorObjects& o = editor_objects();
    AppData& a = *o.documents()->A;
    a.object_before = before;
    if (UndoStore* undo = o.undo()) undo->push_undo(EditorPage::Obj, a.current_object, 0);
}

}  // namespace zov
